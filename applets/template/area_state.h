// State of an area applet object beside its value caches: what the
// start-up routines learn from the design and the derived simulator
// values, per camera process, and the board-wide output selects.
#ifndef TEVO_AREA_STATE_H
#define TEVO_AREA_STATE_H

#include <array>
#include <cstdint>
#include <string>

#include "tevo/applet_constants.h"

namespace tevo::area {

inline constexpr int kMaxTableRecords = 16;
// Names, paths and format words of the design fit records of this size,
// terminator included.
inline constexpr std::size_t kRecordTextSize = 128;

struct DebugModule {
    int32_t monitor = 0;  // 0 injects only, 1 injects and monitors
    std::string name;     // display name
    std::string path;     // place in the design: "Device1_Process<k>_" + path + suffix
};

struct DebugModules {
    int32_t count = 0;  // complete records only
    std::array<DebugModule, kMaxTableRecords> entries;
};

struct OutputFormatInput {
    int32_t format = 0;  // the SDK output format this input delivers
    int32_t bits = 0;    // bits per colour component
    bool hasSelect = false;
    int32_t selectId = 0;  // host id of the input's on/off switch
};

struct OutputFormatTable {
    int32_t inputCount = 0;  // complete records only
    int32_t maxBits = 0;
    std::array<OutputFormatInput, kMaxTableRecords> inputs;
};

// The camera simulator's values in effect; the value cache keeps the
// requested ones.
struct SimulatorState {
    uint32_t lineWidth = 1024;
    uint32_t lineGap = 0;
    uint32_t frameHeight = 1024;
    uint32_t frameGap = 0;
    double maxPixelRate = 0;  // pixels per second
    double frameRate = 10.0;  // hertz
};

// The camera's trigger as its block in the design has it: the pair the
// mode machine last reached and the pulse multiplier last written. The
// value cache keeps the requests, which configuration loading fills first.
struct TriggerInEffect {
    int32_t mode = 1;   // ATM_GENERATOR
    int32_t state = 2;  // TS_SYNC_STOP
    uint32_t multiplier = 1;
};

struct ProcessState {
    DebugModules debug;
    OutputFormatTable outputFormats;
    SimulatorState simulator;
    TriggerInEffect trigger;
    int32_t bayerPatternIndex = 2;  // GB 0, BG 1, RG 2, GR 3
};

// FG_TRIGGEROUT_SELECT_GPO_0 .. _7, FRONT_GPO_0 and _1: absolute values of
// the applet's signal table, one set for the board.
using BoardOutputSelects = std::array<int32_t, 10>;

// The start values of a camera process's state: empty tables until the
// start-up routines have read the design, the simulator's start geometry
// and the applet's pixel rate.
inline ProcessState startState(const AppletConstants& c) {
    ProcessState state;
    state.simulator.maxPixelRate = c.simMaxMHz * 1e6;
    return state;
}

inline BoardOutputSelects startOutputSelects(const AppletConstants& c) {
    BoardOutputSelects selects{};
    for (std::size_t n = 0; n < selects.size(); ++n) selects[n] = c.outputSelectStart[n];
    return selects;
}

}  // namespace tevo::area

#endif
