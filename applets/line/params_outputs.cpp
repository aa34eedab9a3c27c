// Output signal mapping, digital I/O, signal analyzers and custom signal events of the line-scan applets.
#include "enum_tables.h"
#include "line_enum_tables.h"
#include "line_rows.h"
#include "tevo/fg_error.h"
#include "tevo/logging.h"

namespace tevo::line {
namespace {
using namespace params;
using namespace designs;
using tools::logging::logMessage;

// Every selector lives in the trigger process and is reached with the
// writing camera's DMA index.
#define TEVO_TRIGGER "Device1_Process{N}_Trigger_"
const DesignName kCameraTriggerSelect(TEVO_TRIGGER "OutputMapping_CamTrigger{k}_SelectTrigger_SelectSignal_Select");
const DesignName kCameraTriggerInvert(TEVO_TRIGGER "OutputMapping_CamTrigger{k}_SelectTrigger_Polarity_Invert");
const DesignName kGpoSelect(TEVO_TRIGGER "OutputMapping_SelectGPO_Select{i}_SelectSignal_Select", 8);
const DesignName kGpoInvert(TEVO_TRIGGER "OutputMapping_SelectGPO_Select{i}_Polarity_Invert", 8);
const DesignName kFrontGpoSelect(TEVO_TRIGGER "OutputMapping_SelectFrontGPO_Select{i}_SelectSignal_Select", 2);
const DesignName kFrontGpoInvert(TEVO_TRIGGER "OutputMapping_SelectFrontGPO_Select{i}_Polarity_Invert", 2);
const DesignName kAnalyzerSelect(TEVO_TRIGGER "Analyzer_Analyzer{i}_Select_SelectSignal_Select", 2);
const DesignName kAnalyzerInvert(TEVO_TRIGGER "Analyzer_Analyzer{i}_Select_Polarity_Invert", 2);
const DesignName kCustomEventSelect(TEVO_TRIGGER "Events_SelectCustomSignalEvent{i}_SelectSignal_Select", 2);
const DesignName kCustomEventInvert(TEVO_TRIGGER "Events_SelectCustomSignalEvent{i}_Polarity_Invert", 2);
const DesignName kInputStatus(TEVO_TRIGGER "Inputs_InputStatus_Status");
const DesignName kPeriodCurrent(TEVO_TRIGGER "Analyzer_Analyzer{i}_PeriodCurrent", 2);
const DesignName kPeriodMax(TEVO_TRIGGER "Analyzer_Analyzer{i}_PeriodMax", 2);
const DesignName kPeriodMin(TEVO_TRIGGER "Analyzer_Analyzer{i}_PeriodMin", 2);
const DesignName kPulseCount(TEVO_TRIGGER "Analyzer_Analyzer{i}_PulseCountSignal_Status", 2);
const DesignName kDifference(TEVO_TRIGGER "Analyzer_Difference_Status");
const DesignName kClear(TEVO_TRIGGER "Analyzer_Clear_Value");
#undef TEVO_TRIGGER

constexpr int32_t kCameraTriggerSourceId = 200338;  // FG_TRIGGERCAMERA_SOURCE
constexpr int32_t kCameraTriggerPolarityId = 200354;
constexpr int32_t kGpoSourceId = 200384;  // FG_TRIGGEROUT_GPO_0_SOURCE; GPO 1 to 7 follow

// The signal tables of the design: the cameras it has, then the inputs.
const EnumTable* outputSignals(const AppletConstants& c, int) {
    return c.cameras >= 4 ? &SignalMappingLine_4Cam : c.cameras == 2 ? &SignalMappingLine_2Cam : &SignalMappingLine_1Cam;
}
const EnumTable* analyzerSignals(const AppletConstants& c, int) {
    return c.cameras >= 4   ? &SignalMappingAnalyzer_4Cam
           : c.cameras == 2 ? &SignalMappingAnalyzer_2Cam
                            : &SignalMappingAnalyzer_1Cam;
}

// ---- Selectors ----------------------------------------------------------------------------------

struct Selector {
    const DesignName& select;
    const DesignName& invert;
    int index;
};

constexpr Selector boardSelector(int n) {
    if (n < kFrontGpo0) return {kGpoSelect, kGpoInvert, n - kGpo0};
    if (n < kAnalyzer0) return {kFrontGpoSelect, kFrontGpoInvert, n - kFrontGpo0};
    if (n < kCustomEvent0) return {kAnalyzerSelect, kAnalyzerInvert, n - kAnalyzer0};
    return {kCustomEventSelect, kCustomEventInvert, n - kCustomEvent0};
}

// Select index before invert flag; a failed select write leaves the flag
// alone. When the flag fails after the select took, the old select is
// written back, so the selector does not run a signal its read-back denies.
int drive(const Call& call, const Selector& selector, SignalSelection before, SignalSelection after) {
    const int cameras = call.constants().cameras;
    const auto setting = outputMapping(after.source, after.polarity, cameras);
    if (!setting) return FG_HOST_UNUSABLE;
    const Design d = design(call);
    if (int error = d.set(selector.select, setting->select, selector.index)) return error;
    if (int error = d.set(selector.invert, setting->invert, selector.index)) {
        const auto old = outputMapping(before.source, before.polarity, cameras);
        if (old) d.set(selector.select, old->select, selector.index);
        logMessage(appletBase(call).getDefaultLogger(), 4, "writing '",
                   selector.invert.expand(call.process, cameras, selector.index), "' failed with ", error,
                   "; the signal select is set back to ", old ? static_cast<int64_t>(old->select) : -1);
        return error;
    }
    return 0;
}

// The camera's own trigger output: both halves from the camera's cache,
// which already holds the new value.
int applyCameraTrigger(Call& call, const Value&) {
    const SignalSelection after{call.set.slot(call.process, kCameraTriggerSourceId).i32,
                                call.set.slot(call.process, kCameraTriggerPolarityId).i32};
    SignalSelection before = after;
    (call.row().id == kCameraTriggerSourceId ? before.source : before.polarity) = call.previous->i32;
    return drive(call, {kCameraTriggerSelect, kCameraTriggerInvert, 0}, before, after);
}

enum class Half : uint8_t { Source, Polarity };

// A board-wide selector maps the new half with the board's other half,
// whichever camera gave it; the board keeps the pair once both writes took.
template <int n, Half half>
int applySelection(Call& call, const Value& v) {
    SignalSelection& board = applet(call).boardSignalSelections()[n];
    SignalSelection after = board;
    (half == Half::Source ? after.source : after.polarity) = v.i32;
    if (int error = drive(call, boardSelector(n), board, after)) return error;
    board = after;
    return 0;
}

template <int n, Half half>
void boardSelection(Call& call, void* value, FgParamTypes) {
    const SignalSelection& board = applet(call).boardSignalSelections()[n];
    answer<int32_t>(value, half == Half::Source ? board.source : board.polarity);
}

template <int n>
constexpr auto kStartSource = TEVO_PER_APPLET(startSource(c, n));
constexpr auto kCameraExsync = +[](const AppletConstants&, int process) -> long double { return 2000 + 10 * process; };

// ---- Digital I/O --------------------------------------------------------------------------------

constexpr int kLevelBits[] = {3, 7};  // bit 0 drives GPO 3, bit 1 GPO 7

// Each bit drives its GPO to a level the way the GPO's source setter does;
// -1 leaves the outputs to whatever drives them. A failure on GPO 7 leaves
// GPO 3 as it was set.
int applyDigitalOutput(Call& call, const Value& v) {
    if (v.i32 == -1) return 0;
    for (int bit = 0; bit < 2; ++bit) {
        Value level;
        level.i32 = (v.i32 >> bit) & 1 ? kVcc : kGnd;
        const Param* gpo = call.set.find(kGpoSourceId + kLevelBits[bit]);
        if (!gpo) return FG_INVALID_PARAMETER;
        call.set.set(call.process, *gpo, level, true, gpo->row->applyHook, call.dmaIndex);
    }
    return 0;
}

// 0 to 3 while both outputs are held at levels, else -1.
void getDigitalOutput(Call& call, void* value, FgParamTypes) {
    const BoardSelections& board = applet(call).boardSignalSelections();
    int32_t levels = 0;
    for (int bit = 0; bit < 2; ++bit) {
        const int32_t source = board[static_cast<std::size_t>(kGpo0 + kLevelBits[bit])].source;
        if (source != kGnd && source != kVcc) {
            levels = -1;
            break;
        }
        if (source == kVcc) levels |= 1 << bit;
    }
    answer<int32_t>(value, levels);
}

// The input word as the design delivers it.
void getInputs(Call& call, void* value, FgParamTypes) { answer<uint32_t>(value, design(call).word(kInputStatus)); }

// ---- Signal analyzers ---------------------------------------------------------------------------

// Periods come as the design delivers them for a double read.
template <const DesignName& name, int n>
void getPeriod(Call& call, void* value, FgParamTypes) {
    double period = 0;
    if (int error = design(call).get(name, period, n)) throw error;
    answer<double>(value, period);
}

template <int n>
void getPulseCount(Call& call, void* value, FgParamTypes) {
    answer<uint32_t>(value, design(call).word(kPulseCount, n));
}

// The difference register is 33 bits wide, two's complement: bit 32 is the
// sign, and nothing above it reaches the answer.
void getDifference(Call& call, void* value, FgParamTypes) {
    constexpr uint64_t kBits = (uint64_t{1} << 33) - 1;
    constexpr uint64_t kSign = uint64_t{1} << 32;
    int64_t read = 0;
    if (int error = design(call).get(kDifference, read)) throw error;
    const uint64_t word = static_cast<uint64_t>(read) & kBits;
    answer<int64_t>(value, static_cast<int64_t>(word & kSign ? word | ~kBits : word));
}

// One clear pulse for both analyzers. A failed release leaves them held in
// clear, which only a later clear ends.
int applyClear(Call& call, const Value&) {
    const Design d = design(call);
    if (int error = d.set(kClear, 1u)) return error;
    if (int error = d.set(kClear, 0u)) {
        logMessage(appletBase(call).getDefaultLogger(), 4, "releasing '",
                   kClear.expand(call.process, call.constants().cameras), "' failed with ", error,
                   "; the signal analyzers stay cleared");
        return error;
    }
    return 0;
}

// A selector's source and polarity rows; the pair of board selector n.
#define TEVO_SELECTOR(group, display, name, sourceId, polarityId, table, n)                                   \
    enumeration(group, display " Source", name "_SOURCE", sourceId, table, RWC, 1)                              \
        .keep(kStartSource<n>)                                                                                  \
        .apply(applySelection<n, Half::Source>)                                                                 \
        .getter(boardSelection<n, Half::Source>),                                                               \
        enumeration(group, display " Polarity", name "_POLARITY", polarityId, LowOnZero, RWC, 1)                \
            .keep(kHigh)                                                                                        \
            .apply(applySelection<n, Half::Polarity>)                                                           \
            .getter(boardSelection<n, Half::Polarity>)

#define TEVO_PERIODS(n, firstId)                                                                                \
    f64(SignalAnalyzer, "Signal Analyzer " #n " Current Period", "FG_SIGNAL_ANALYZER_" #n "_PERIOD_CURRENT",    \
        firstId, 0.008, 34359738.36, 0.008, RO, 1, "\xB5s").getter(getPeriod<kPeriodCurrent, n>),                \
    f64(SignalAnalyzer, "Signal Analyzer " #n " Max Period", "FG_SIGNAL_ANALYZER_" #n "_PERIOD_MAX",            \
        firstId + 1, 0.008, 34359738.36, 0.008, RO, 1, "\xB5s").getter(getPeriod<kPeriodMax, n>),                \
    f64(SignalAnalyzer, "Signal Analyzer " #n " Min Period", "FG_SIGNAL_ANALYZER_" #n "_PERIOD_MIN",            \
        firstId + 2, 0.008, 34359738.36, 0.008, RO, 1, "\xB5s").getter(getPeriod<kPeriodMin, n>),                \
    u32(SignalAnalyzer, "Signal Analyzer " #n " Pulse Count", "FG_SIGNAL_ANALYZER_" #n "_PULSE_COUNT",          \
        firstId + 3, 0, 4294967295u, 1, RO, 1, "pulses").getter(getPulseCount<n>)

// clang-format off
constexpr Row kCamera[] = {
    enumeration(DigitalIoCamera, "Camera Trigger Source", "FG_TRIGGERCAMERA_SOURCE", kCameraTriggerSourceId, outputSignals, RWC, 1).cache().startPerProcess(kCameraExsync).apply(applyCameraTrigger),
    enumeration(DigitalIoCamera, "Camera Trigger Output Polarity", "FG_TRIGGERCAMERA_POLARITY", kCameraTriggerPolarityId, LowOnZero, RWC, 1).cache(kHigh).apply(applyCameraTrigger),
};

constexpr Row kGpo[] = {
    TEVO_SELECTOR(Gpo, "GPO 0", "FG_TRIGGEROUT_GPO_0", 200384, 200410, outputSignals, 0),
    TEVO_SELECTOR(Gpo, "GPO 1", "FG_TRIGGEROUT_GPO_1", 200385, 200411, outputSignals, 1),
    TEVO_SELECTOR(Gpo, "GPO 2", "FG_TRIGGEROUT_GPO_2", 200386, 200412, outputSignals, 2),
    TEVO_SELECTOR(Gpo, "GPO 3", "FG_TRIGGEROUT_GPO_3", 200387, 200413, outputSignals, 3),
    TEVO_SELECTOR(Gpo, "GPO 4", "FG_TRIGGEROUT_GPO_4", 200388, 200414, outputSignals, 4),
    TEVO_SELECTOR(Gpo, "GPO 5", "FG_TRIGGEROUT_GPO_5", 200389, 200415, outputSignals, 5),
    TEVO_SELECTOR(Gpo, "GPO 6", "FG_TRIGGEROUT_GPO_6", 200390, 200416, outputSignals, 6),
    TEVO_SELECTOR(Gpo, "GPO 7", "FG_TRIGGEROUT_GPO_7", 200391, 200417, outputSignals, 7),
    TEVO_SELECTOR(Gpo, "Front GPO 0", "FG_TRIGGEROUT_FRONT_GPO_0", 200392, 200418, outputSignals, kFrontGpo0),
    TEVO_SELECTOR(Gpo, "Front GPO 1", "FG_TRIGGEROUT_FRONT_GPO_1", 200393, 200419, outputSignals, kFrontGpo0 + 1),
    i32(Gpo, "Legacy Digital Output", "FG_DIGIO_OUTPUT", 14020, -1, 3, 1, RWC, 1).keep(3).apply(applyDigitalOutput).getter(getDigitalOutput),
};

constexpr Row kGpi[] = {
    u32(Gpi, "Digital Input", "FG_DIGIO_INPUT", 14010, 0, 4095, 1, RO, 1).getter(getInputs),
};

constexpr Row kEventSource[] = {
    TEVO_SELECTOR(EventSource, "Custom Signal Event 0", "FG_CUSTOM_SIGNAL_EVENT_0", 200440, 200441, analyzerSignals, kCustomEvent0),
    TEVO_SELECTOR(EventSource, "Custom Signal Event 1", "FG_CUSTOM_SIGNAL_EVENT_1", 200442, 200443, analyzerSignals, kCustomEvent0 + 1),
};

constexpr Row kSignalAnalyzer[] = {
    TEVO_SELECTOR(SignalAnalyzer, "Signal Analyzer 0", "FG_SIGNAL_ANALYZER_0", 200420, 200421, analyzerSignals, kAnalyzer0),
    TEVO_PERIODS(0, 200422),
    TEVO_SELECTOR(SignalAnalyzer, "Signal Analyzer 1", "FG_SIGNAL_ANALYZER_1", 200430, 200431, analyzerSignals, kAnalyzer0 + 1),
    TEVO_PERIODS(1, 200432),
    i64(SignalAnalyzer, "Signal Analyzer Pulse Count Difference", "FG_SIGNAL_ANALYZER_PULSE_COUNT_DIFFERENCE", 200439, -4294967296LL, 4294967295LL, 1, RO, 1, "pulses").getter(getDifference),
    enumeration(SignalAnalyzer, "Signal Analyzer Clear", "FG_SIGNAL_ANALYZER_CLEAR", 200438, Apply, RWC, 1).cache(1).apply(applyClear),
};
// clang-format on
#undef TEVO_SELECTOR
#undef TEVO_PERIODS

}  // namespace

constinit const std::span<const Row> kDigitalIoCameraRows = kCamera;
constinit const std::span<const Row> kGpoRows = kGpo;
constinit const std::span<const Row> kGpiRows = kGpi;
constinit const std::span<const Row> kEventSourceRows = kEventSource;
constinit const std::span<const Row> kSignalAnalyzerRows = kSignalAnalyzer;

}  // namespace tevo::line
