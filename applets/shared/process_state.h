// State of an applet object beside its value caches that the hooks of
// both families use: what the start-up routines learn from the design and
// the derived simulator values, per camera process.
#ifndef TEVO_PROCESS_STATE_H
#define TEVO_PROCESS_STATE_H

#include <array>
#include <cstdint>
#include <string>

#include "tevo/applet_constants.h"

namespace tevo {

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

struct ProcessState {
    DebugModules debug;
    OutputFormatTable outputFormats;
    SimulatorState simulator;
    int32_t bayerPatternIndex = 2;  // GB 0, BG 1, RG 2, GR 3
};

// The start values of a camera process's state: empty tables until the
// start-up routines have read the design, the simulator's start geometry
// and the applet's pixel rate.
inline ProcessState startState(const AppletConstants& c) {
    ProcessState state;
    state.simulator.maxPixelRate = c.simMaxMHz * 1e6;
    return state;
}

}  // namespace tevo

#endif
