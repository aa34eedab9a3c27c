// Buffer and camera status, board monitor and applet information: getters
// that read the design on every call and keep nothing, the same in every
// applet family. Board-wide values are design parameters of process 0,
// read with the calling camera's DMA index; the power-over-CoaXPress
// channels are looked up by name at each read and read with DMA index 0.
#ifndef TEVO_BOARD_STATUS_H
#define TEVO_BOARD_STATUS_H

#include "tevo/param_set.h"

namespace tevo::board {

// The camera's buffer: overflow flag, fill level in percent over the
// applet's DRAM banks (100 after an overflow), and the extended status word.
void getOverflow(params::Call& call, void* value, FgParamTypes type);
void getFillLevel(params::Call& call, void* value, FgParamTypes type);
void getExtendedStatus(params::Call& call, void* value, FgParamTypes type);

// The scalar monitor values, each in its record's own type, by the row's id.
void getMonitor(params::Call& call, void* value, FgParamTypes type);
// On while the design reports no alternative board (0), off for 1.
void getBoardDetection(params::Call& call, void* value, FgParamTypes type);
// Current (in A), voltage and state of the four channels, by the row's id:
// one element, or a block when the type is 4096.
void getChannel(params::Call& call, void* value, FgParamTypes type);
// The design's applet id and build time, by the row's id.
void getAppletText(params::Call& call, params::TextOut& out);

}  // namespace tevo::board

#endif
