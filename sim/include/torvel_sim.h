/* Control interface of the simulated design runtime, for the simulated host
 * and tests; the runtime's own interface is tevo/design_runtime.h.
 *
 * Design description format, used both for the block embedded in a plug-in
 * and for "<applet name>.gliv" files. Plain text, one item per line; blank
 * lines and lines starting with '#' are ignored; fields are separated by
 * blanks:
 *
 *   design <name>
 *   design-uid <36-character identifier>
 *   bitstream-uid <36-character identifier>
 *   param <name> <type> <width> <ro|rw> [start value]
 *       type: int32 uint32 int64 uint64 double string, or a field of
 *       elements: uintfield intfield doublefield (width = element count);
 *       width otherwise in bits;
 *       the start value is the rest of the line (may be empty for strings,
 *       0 when missing for numbers)
 *   register <name> <id> <width> <ro|rw|wo>
 *       registers are numbered from 1 in the order of these lines
 *   event <index> <name> <kind>
 *       indices need not be contiguous; kind 1 marks a published event
 */
#ifndef TEVO_SIM_TORVEL_SIM_H
#define TEVO_SIM_TORVEL_SIM_H

#include "tevo/design_runtime.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Simulation extras: the simulated host reads the design's parameter
 * list through these, and tests steer and observe the runtime. ---- */
enum TorvelParamType {
    TORVEL_INT32 = 1,
    TORVEL_UINT32 = 2,
    TORVEL_INT64 = 3,
    TORVEL_UINT64 = 4,
    TORVEL_DOUBLE = 5,
    TORVEL_STRING = 6,
    TORVEL_UINT_FIELD = 7,
    TORVEL_INT_FIELD = 8,
    TORVEL_DOUBLE_FIELD = 9
};

typedef struct TorvelParam {
    const char* name;
    int type;     /* TorvelParamType */
    int width;    /* bits */
    int writable; /* 0 read-only, 1 read-write */
    const char* start;
} TorvelParam;

const char* torvelSimDesignName(fpga_design* design);
const char* torvelSimDesignUid(fpga_design* design);
const char* torvelSimBitstreamUid(fpga_design* design);
int torvelSimParameterCount(fpga_design* design);
const TorvelParam* torvelSimParameter(fpga_design* design, int index);

/* Make every following load fail (non-zero) or succeed again (0). */
void torvelSimFailLoads(int fail);
/* Designs loaded and not yet unloaded. */
int torvelSimLiveDesigns(void);
/* Unloads of a handle the runtime does not hold (never loaded, or
 * unloaded already) since the process started; the unload itself does
 * nothing, as a real runtime would at best. */
int torvelSimBadUnloads(void);
/* Number of GlivGetEvent / GlivGetNrOfRegister calls so far (tests check
 * that a switched-off feature never asks the runtime). */
int torvelSimEventQueries(void);
int torvelSimRegisterQueries(void);
/* The file name that the last file load was given. */
const char* torvelSimLastFileName(void);

#ifdef __cplusplus
}
#endif

#endif
