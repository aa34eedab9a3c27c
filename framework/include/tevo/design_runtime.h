/* The design runtime library: loads a design and describes its registers
 * and events. The plug-ins link against it; the simulated board provides a
 * stand-in with the same interface. */
#ifndef TEVO_DESIGN_RUNTIME_H
#define TEVO_DESIGN_RUNTIME_H

#include "tevo/host_types.h"

#ifdef __cplusplus
extern "C" {
#endif

fpga_design* GlivLoadDesignFromBuffer(const void* data, unsigned int size, int flags);
fpga_design* GlivLoadGlivFileWithType(const char* fileName, int designType, int flags);
void GlivUnloadGlivFile(fpga_design* design);
int GlivGetNrOfRegister(fpga_design* design);
const char* GlivGetRegisterName(fpga_design* design, int number);
int GlivGetRegisterByName(fpga_design* design, const char* name);
/* Width in bits of the register with that id, 0 when there is none. */
int GlivGetRegisterBitRange(fpga_design* design, int registerId);
/* 0 read-only, 2 write-only, 3 read-write, -1 when there is none. */
int GlivGetRegisterDirection(fpga_design* design, int registerId);
const GlivEvent* GlivGetEvent(fpga_design* design, int index);

#ifdef __cplusplus
}
#endif

#endif
