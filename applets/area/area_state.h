// State of an area applet object beside its value caches and the state
// both families keep (process_state.h): the trigger in effect per camera
// and the board-wide output selects.
#ifndef TEVO_AREA_STATE_H
#define TEVO_AREA_STATE_H

#include <array>
#include <cstdint>

#include "process_state.h"
#include "tevo/applet_constants.h"

namespace tevo::area {

// The camera's trigger as its block in the design has it: the pair the
// mode machine last reached and the pulse multiplier last written. The
// value cache keeps the requests, which configuration loading fills first.
struct TriggerInEffect {
    int32_t mode = 1;   // ATM_GENERATOR
    int32_t state = 2;  // TS_SYNC_STOP
    uint32_t multiplier = 1;
};

// FG_TRIGGEROUT_SELECT_GPO_0 .. _7, FRONT_GPO_0 and _1: absolute values of
// the applet's signal table, one set for the board.
using BoardOutputSelects = std::array<int32_t, 10>;

inline BoardOutputSelects startOutputSelects(const AppletConstants& c) {
    BoardOutputSelects selects{};
    for (std::size_t n = 0; n < selects.size(); ++n) selects[n] = c.outputSelectStart[n];
    return selects;
}

}  // namespace tevo::area

#endif
