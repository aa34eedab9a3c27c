// Trigger inputs and their statistics, camera control outputs, board
// trigger outputs, output statistics and the output event.
#include <algorithm>

#include "area_rows.h"
#include "enum_tables.h"
#include "signal_mapping.h"
#include "tevo/fg_error.h"
#include "trigger_hooks.h"
#include "trigger_state.h"
#include "trigger_timing.h"

namespace tevo::area {
namespace {
using namespace params;
using namespace designs;

// The per-applet clock rate in Hz is the upper bound of the three frequency rows, the rate that
// getFrequency would answer for the shortest period the counters can hold.
constexpr auto kClock = TEVO_PER_APPLET(c.clockHz);

// The board output selects start per applet; every process keeps a copy,
// and every process reads the board's one set.
template <int n>
constexpr auto kSelectStart = TEVO_PER_APPLET(c.outputSelectStart[n]);

// Every register is reached with the camera's DMA index, the board-wide
// ones too.
#define TEVO_TRIGGER "Device1_Process{N}_Trigger_"
// The debounce and the two input level registers have no {k} part, so one register serves the
// board and every camera's process reads and writes that same one.
const DesignName kDebounce(TEVO_TRIGGER "TriggerInput_Debounce8_Prescale_Period");
const DesignName kInputLevels(TEVO_TRIGGER "TriggerInput_InputStatus_Status");
const DesignName kFrontInputLevels(TEVO_TRIGGER "TriggerInput_InputStatusFrontGPI_Status");
// From here on each name carries {k}, so each camera reaches only its own block in the trigger
// process.
const DesignName kInputSelect(TEVO_TRIGGER "TriggerCam{k}_InputSelect_Select_Value");
const DesignName kInputInvert(TEVO_TRIGGER "TriggerCam{k}_InputSelect_Polarity_Invert");
const DesignName kStatisticsSelect(TEVO_TRIGGER "TriggerCam{k}_StatisticsSelect_Select_Value");
const DesignName kStatisticsInvert(TEVO_TRIGGER "TriggerCam{k}_StatisticsSelect_Polarity_Invert");
const DesignName kInputPulses(TEVO_TRIGGER "TriggerCam{k}_InputStatistics_ReadPulses_Status");
const DesignName kClearInputPulses(TEVO_TRIGGER "TriggerCam{k}_InputStatistics_ClearPulses_Mode");
const DesignName kInputPeriod(TEVO_TRIGGER "TriggerCam{k}_InputStatistics_ReadPeriod_Status");
// ReadMax holds the longest period and ReadMin the shortest, so ReadMax feeds the minimum
// frequency row and ReadMin the maximum frequency row.
const DesignName kLongestPeriod(TEVO_TRIGGER "TriggerCam{k}_InputStatistics_ReadMax_Status");
const DesignName kShortestPeriod(TEVO_TRIGGER "TriggerCam{k}_InputStatistics_ReadMin_Status");
const DesignName kClearMinMax(TEVO_TRIGGER "TriggerCam{k}_InputStatistics_ClearMinMax_Value");
const DesignName kOutputStatisticsSelect(TEVO_TRIGGER "TriggerCam{k}_OutputStatistics_Select_Select");
const DesignName kOutputPulses(TEVO_TRIGGER "TriggerCam{k}_OutputStatistics_ReadPulses_Status");
const DesignName kClearOutputPulses(TEVO_TRIGGER "TriggerCam{k}_OutputStatistics_ClearPulses_Mode");
const DesignName kOutputEventSelect(TEVO_TRIGGER "TriggerCam{k}_OutputEvent_Select_Select");
// Signal selectors: a source and an invert flag each.
const DesignName kCameraTriggerSelect(TEVO_TRIGGER "TriggerOutput_CameraControl{k}_SelectTrigger_Select_Select_Value");
const DesignName kCameraTriggerInvert(TEVO_TRIGGER "TriggerOutput_CameraControl{k}_SelectTrigger_Polarity_Invert");
// The trailing count gives the number of {i} instances; drive passes Selector::index as put's
// third argument to pick one of them.
const DesignName kCameraGpoSelect(TEVO_TRIGGER "TriggerOutput_CameraControl{k}_Select{i}_Select_Select_Value", 8);
const DesignName kCameraGpoInvert(TEVO_TRIGGER "TriggerOutput_CameraControl{k}_Select{i}_Polarity_Invert", 8);
const DesignName kGpoSelect(TEVO_TRIGGER "TriggerOutput_SelectOutput_Select{i}_Select_Select_Value", 8);
const DesignName kGpoInvert(TEVO_TRIGGER "TriggerOutput_SelectOutput_Select{i}_Polarity_Invert", 8);
const DesignName kFrontGpoSelect(TEVO_TRIGGER "TriggerOutput_SelectFrontOutput_Select{i}_Select_Select_Value", 2);
const DesignName kFrontGpoInvert(TEVO_TRIGGER "TriggerOutput_SelectFrontOutput_Select{i}_Polarity_Invert", 2);
#undef TEVO_TRIGGER

// These ids equal the row ids in kCameraOut and kDigitalOutput. cameraSignal and applyBoardOutput
// subtract them from the row id to get a register index, so the ids of those rows must stay
// consecutive.
constexpr int32_t kCameraTriggerId = 200338;     // FG_TRIGGERCAMERA_OUT_SELECT
constexpr int32_t kCameraGpoFirstId = 200330;    // FG_TRIGGERCAMERA_GPO0; GPO1 to GPO7 follow
constexpr int32_t kBoardOutputFirstId = 200384;  // FG_TRIGGEROUT_SELECT_GPO_0; GPO_1 to FRONT_GPO_1 follow
constexpr uint32_t kPulse = 2;                   // a mode register's single pulse

// ---- Trigger inputs --------------------------------------------------------------------------

// The debounce register counts units of three ticks.
int applyDebounce(Call& call, const Value& v) {
    // The clock turns the requested microseconds into debounce units. put throws a failing write's
    // error number, so 0 is returned only after the register holds the new value.
    const TriggerCamera camera(call);
    camera.design().put(kDebounce, camera.clock().debounceUnits(v.f64));
    return 0;
}

// What the board's debouncer holds, whichever camera set it last, within
// the published range: at 6.25 ns the unit the maximum writes lies above
// it, and a saved read must load back as the same unit.
void getDebounce(Call& call, void* value, FgParamTypes) {
    const TriggerCamera camera(call);
    // The board-wide register is read back, not the cached value, so another camera's later write
    // shows up here.
    const long double units = camera.design().word(kDebounce);
    // Each unit is three ticks. For example, 63 units at an 8 ns tick give 63 × 8 × 3 / 1000 =
    // 1.512 µs, the row's maximum, and 2 units give 0.048 µs, its minimum.
    const long double microseconds = units * camera.clock().tickNanoseconds() * 3.0L / 1000.0L;
    answer<double>(value, roundToDouble(std::clamp(microseconds, call.param.min, call.param.max)));
}

// The input Source row and the Statistics Source row share this setter and differ only in the
// register named by the template argument.
template <const DesignName& select>
int applyInputSource(Call& call, const Value& v) {
    // inputSelectIndex maps the enum value to the selector's register index. A value with no index
    // is refused before anything is written.
    const std::optional<uint32_t> index = inputSelectIndex(v.i32);
    if (!index) return FG_VALUE_OUT_OF_RANGE;
    TriggerCamera(call).design().put(select, *index);
    return 0;
}

// The written value is ignored. Every write sends the same single pulse, so the Apply rows clear
// the counter each time they are set.
template <const DesignName& name>
int writePulse(Call& call, const Value&) {
    TriggerCamera(call).design().put(name, kPulse);
    return 0;
}

// Each clear turns the register's level over.
int clearMinMax(Call& call, const Value&) {
    // This clear is a level, not a pulse. The current level is read and its opposite is written: 0
    // becomes 1, and the next clear writes 0 again.
    const TriggerCamera camera(call);
    camera.design().put(kClearMinMax, camera.design().word(kClearMinMax) == 0 ? 1u : 0u);
    return 0;
}

// Answers the raw 32-bit register word as it is, with no scaling, for the input level and pulse
// count rows.
template <const DesignName& name>
void getWord(Call& call, void* value, FgParamTypes) {
    answer<uint32_t>(value, TriggerCamera(call).design().word(name));
}

// The rate of a measured period in ticks. A period of 0 (nothing measured)
// answers 0 rather than an infinite rate outside the advertised range.
template <const DesignName& period>
void getFrequency(Call& call, void* value, FgParamTypes) {
    // For example, a period whose duration is 1000 µs answers 1,000,000 / 1000 = 1000 Hz; the long
    // double division is rounded to a double only at the end.
    const TriggerCamera camera(call);
    const uint32_t ticks = camera.design().word(period);
    answer<double>(value, ticks == 0 ? 0.0 : roundToDouble(1000000.0L / camera.clock().microsecondsOf(ticks)));
}

// ---- Signal selectors ------------------------------------------------------------------------

struct Selector {
    // The references point to the namespace-scope names; cameraSignal and boardOutput are the only
    // places a Selector is built.
    const DesignName& select;
    const DesignName& invert;
    // The instance passed to put. It is 0 for the camera trigger register, which has no {i}.
    int index;
};

// The trigger out id picks the single trigger register. Any other id is taken as a GPO: 200333
// gives index 3. No range is checked; only the kCameraOut rows, ids 200330 to 200338, reach here.
Selector cameraSignal(int32_t id) {
    if (id == kCameraTriggerId) return {kCameraTriggerSelect, kCameraTriggerInvert, 0};
    return {kCameraGpoSelect, kCameraGpoInvert, id - kCameraGpoFirstId};
}

// Indices 0 to 7 are the eight rear outputs; 8 and 9 become front outputs 0 and 1. For example, n
// = 9 gives the front selector with index 1.
Selector boardOutput(int n) {
    if (n < 8) return {kGpoSelect, kGpoInvert, n};
    return {kFrontGpoSelect, kFrontGpoInvert, n - 8};
}

// Source before invert; a failed source write leaves the invert flag alone.
void drive(const TriggerCamera& camera, const Selector& selector, SelectorSetting setting) {
    camera.design().put(selector.select, setting.select, selector.index);
    camera.design().put(selector.invert, setting.invert, selector.index);
}

// selectorSetting depends on the camera, since one enum value can name this camera's own signals.
// A value it refuses is thrown as FG_VALUE_OUT_OF_RANGE, the same int form that put uses for its
// failures.
SelectorSetting settingOf(int32_t value, int camera) {
    const auto setting = selectorSetting(value, camera);
    if (!setting) throw static_cast<int>(FG_VALUE_OUT_OF_RANGE);
    return *setting;
}

// The camera's own generators are the generators of this camera.
int applyCameraSignal(Call& call, const Value& v) {
    const TriggerCamera camera(call);
    drive(camera, cameraSignal(call.row().id), settingOf(v.i32, camera.camera()));
    return 0;
}

// The board keeps one absolute source per output, whichever camera wrote
// it; a failed write leaves the source the board had.
int applyBoardOutput(Call& call, const Value& v) {
    const TriggerCamera camera(call);
    // The kDigitalOutput ids run from 200384 to 200393, so n runs from 0 to 9. at() throws
    // std::out_of_range if the held list is shorter.
    const int n = call.row().id - kBoardOutputFirstId;
    // settingOf is called first, so an invalid value throws before the board's held copy changes.
    const SelectorSetting setting = settingOf(v.i32, camera.camera());
    int32_t& held = applet(call).boardOutputSelects().at(static_cast<std::size_t>(n));
    // The previous absolute source is saved so that a failed register write can put it back.
    const int32_t kept = held;
    // The value is stored as an absolute source, not as the camera-relative v.i32, so the getter
    // in every process answers the same source.
    held = absoluteSource(v.i32, camera.camera());
    try {
        drive(camera, boardOutput(n), setting);
    } catch (int) {
        // The error is rethrown unchanged after the restore, so the caller still gets the
        // register's error number.
        held = kept;
        throw;
    }
    return 0;
}

// The board's value, the same in every camera process.
void boardOutputSelect(Call& call, void* value, FgParamTypes) {
    // The value is read from the applet's shared list, not from a register or the row's cache.
    const BoardOutputSelects& selects = applet(call).boardOutputSelects();
    const int32_t n = call.row().id - kBoardOutputFirstId;
    // An id outside the list is refused with FG_INVALID_PARAMETER instead of reading past the end.
    if (n < 0 || n >= static_cast<int32_t>(selects.size())) throw static_cast<int>(FG_INVALID_PARAMETER);
    answer<int32_t>(value, selects[static_cast<std::size_t>(n)]);
}

// clang-format off
constexpr Row kExternalInput[] = {
    f64(External, "Input Debounce", "FG_TRIGGERIN_DEBOUNCE", 300204, 0.048, 1.512, 0.024, RWC, 1, "\xB5s").keep(1.0).apply(applyDebounce).getter(getDebounce),
    u32(External, "Digital Input at GPI", "FG_GPI", 140100, 0, 255, 1, RO, 1).getter(getWord<kInputLevels>),
    u32(External, "Digital Input at Front GPI", "FG_FRONT_GPI", 200382, 0, 15, 1, RO, 1).getter(getWord<kFrontInputLevels>),
    enumeration(External, "Source", "FG_TRIGGERIN_SRC", 8110, TriggerInSource8Plus4, RWC, 1).cache(0).apply(applyInputSource<kInputSelect>),
    enumeration(External, "Polarity", "FG_TRIGGERIN_POLARITY", 8116, TriggerPolarity, RWC, 1).cache(0).apply(writeWord<kInputInvert>),
    u32(External, "Input Downscale", "FG_TRIGGERIN_DOWNSCALE", 300205, 1, 2147483647, 1, RWC, 2).cache(1).check(checkDownscale).apply(applyDownscale).after(narrowPhase),
    u32(External, "Downscale Phase", "FG_TRIGGERIN_DOWNSCALE_PHASE", 300206, 0, 4294967294u, 1, RWC, 2).cache(0).check(checkPhase).apply(applyPhase).after(narrowDownscale),
};

// The three frequency rows share getFrequency and differ only in the period register: the latest,
// the longest or the shortest. Each is bounded above by kClock.
constexpr Row kInputStatistics[] = {
    enumeration(InputStatistics, "Statistics Source", "FG_TRIGGERIN_STATS_SOURCE", 200398, TriggerInSource8Plus4, RWC, 1).cache(0).apply(applyInputSource<kStatisticsSelect>),
    enumeration(InputStatistics, "Statistics Polarity", "FG_TRIGGERIN_STATS_POLARITY", 200399, TriggerPolarity, RWC, 1).cache(0).apply(writeWord<kStatisticsInvert>),
    u32(InputStatistics, "Input Pulses", "FG_TRIGGERIN_STATS_PULSECOUNT", 300207, 0, 65535, 1, RO, 1, "pulses").getter(getWord<kInputPulses>),
    enumeration(InputStatistics, "Clear Pulse Count", "FG_TRIGGERIN_STATS_PULSECOUNT_CLEAR", 300208, Apply, RWC, 1).cache(1).apply(writePulse<kClearInputPulses>),
    f64(InputStatistics, "Current Frequency", "FG_TRIGGERIN_STATS_FREQUENCY", 300209, 0.0, kClock, kAnyDoubleStep, RO, 1, "Hz").getter(getFrequency<kInputPeriod>),
    f64(InputStatistics, "Minimum Frequency", "FG_TRIGGERIN_STATS_MINFREQUENCY", 300210, 0.0, kClock, kAnyDoubleStep, RO, 1, "Hz").getter(getFrequency<kLongestPeriod>),
    f64(InputStatistics, "Maximum Frequency", "FG_TRIGGERIN_STATS_MAXFREQUENCY", 300211, 0.0, kClock, kAnyDoubleStep, RO, 1, "Hz").getter(getFrequency<kShortestPeriod>),
    enumeration(InputStatistics, "Clear MinMax Frequency", "FG_TRIGGERIN_STATS_MINMAXFREQUENCY_CLEAR", 300212, Apply, RWC, 1).cache(1).apply(clearMinMax),
};

// The trigger out row caches 0 and the eight GPO rows cache 4. applyCameraSignal reads the row id
// to tell which register a row drives.
constexpr Row kCameraOut[] = {
    enumeration(CameraOut, "Camera Trigger Out Mapping", "FG_TRIGGERCAMERA_OUT_SELECT", 200338, signalTable, RWC, 1).cache(0).apply(applyCameraSignal),
    enumeration(CameraOut, "Camera GPO0 Mapping", "FG_TRIGGERCAMERA_GPO0", 200330, signalTable, RWC, 1).cache(4).apply(applyCameraSignal),
    enumeration(CameraOut, "Camera GPO1 Mapping", "FG_TRIGGERCAMERA_GPO1", 200331, signalTable, RWC, 1).cache(4).apply(applyCameraSignal),
    enumeration(CameraOut, "Camera GPO2 Mapping", "FG_TRIGGERCAMERA_GPO2", 200332, signalTable, RWC, 1).cache(4).apply(applyCameraSignal),
    enumeration(CameraOut, "Camera GPO3 Mapping", "FG_TRIGGERCAMERA_GPO3", 200333, signalTable, RWC, 1).cache(4).apply(applyCameraSignal),
    enumeration(CameraOut, "Camera GPO4 Mapping", "FG_TRIGGERCAMERA_GPO4", 200334, signalTable, RWC, 1).cache(4).apply(applyCameraSignal),
    enumeration(CameraOut, "Camera GPO5 Mapping", "FG_TRIGGERCAMERA_GPO5", 200335, signalTable, RWC, 1).cache(4).apply(applyCameraSignal),
    enumeration(CameraOut, "Camera GPO6 Mapping", "FG_TRIGGERCAMERA_GPO6", 200336, signalTable, RWC, 1).cache(4).apply(applyCameraSignal),
    enumeration(CameraOut, "Camera GPO7 Mapping", "FG_TRIGGERCAMERA_GPO7", 200337, signalTable, RWC, 1).cache(4).apply(applyCameraSignal),
};

// The flag and clear rows here use the hooks declared in trigger_hooks.h; Source and the pulse
// rows reach the camera's output statistics registers directly.
constexpr Row kOutputStatistics[] = {
    enumeration(OutputStatistics, "Trigger Exceeded Period Limits", "FG_TRIGGER_EXCEEDED_PERIOD_LIMITS", 300202, YesNo, RO, 1).getter(getExceededPeriodLimits),
    enumeration(OutputStatistics, "Clear Exceeded Period Limits Register", "FG_TRIGGER_EXCEEDED_PERIOD_LIMITS_CLEAR", 300203, Apply, RWC, 1).cache(1).apply(clearExceededPeriodLimits),
    enumeration(OutputStatistics, "Source", "FG_TRIGGEROUT_STATS_SOURCE", 300236, TriggerOutStatsSources_Gen4, RWC, 1).cache(0).apply(writeWord<kOutputStatisticsSelect>),
    u32(OutputStatistics, "Pulse Count", "FG_TRIGGEROUT_STATS_PULSECOUNT", 300237, 0, 65535, 1, RO, 1, "pulses").getter(getWord<kOutputPulses>),
    enumeration(OutputStatistics, "Clear pulse counter", "FG_TRIGGEROUT_STATS_PULSECOUNT_CLEAR", 300238, Apply, RWC, 1).cache(1).apply(writePulse<kClearOutputPulses>),
    enumeration(OutputStatistics, "Missing Camera Frame Response", "FG_MISSING_CAMERA_FRAME_RESPONSE", 300248, YesNo, RO, 1).getter(getMissingFrameResponse),
    enumeration(OutputStatistics, "Clear Frame Response Register", "FG_MISSING_CAMERA_FRAME_RESPONSE_CLEAR", 300249, Apply, RWC, 1).cache(1).apply(clearMissingFrameResponse),
};

// Each row's id minus kBoardOutputFirstId is its index n, both into boardOutputSelects and into
// boardOutput. Its kept start value is the applet's select start for that same n.
constexpr Row kDigitalOutput[] = {
    enumeration(DigitalOutput, "Output GPO 0", "FG_TRIGGEROUT_SELECT_GPO_0", 200384, signalTable, RWC, 1).keep(kSelectStart<0>).apply(applyBoardOutput).getter(boardOutputSelect),
    enumeration(DigitalOutput, "Output GPO 1", "FG_TRIGGEROUT_SELECT_GPO_1", 200385, signalTable, RWC, 1).keep(kSelectStart<1>).apply(applyBoardOutput).getter(boardOutputSelect),
    enumeration(DigitalOutput, "Output GPO 2", "FG_TRIGGEROUT_SELECT_GPO_2", 200386, signalTable, RWC, 1).keep(kSelectStart<2>).apply(applyBoardOutput).getter(boardOutputSelect),
    enumeration(DigitalOutput, "Output GPO 3", "FG_TRIGGEROUT_SELECT_GPO_3", 200387, signalTable, RWC, 1).keep(kSelectStart<3>).apply(applyBoardOutput).getter(boardOutputSelect),
    enumeration(DigitalOutput, "Output GPO 4 (not available on Varnel)", "FG_TRIGGEROUT_SELECT_GPO_4", 200388, signalTable, RWC, 1).keep(kSelectStart<4>).apply(applyBoardOutput).getter(boardOutputSelect),
    enumeration(DigitalOutput, "Output GPO 5 (not available on Varnel)", "FG_TRIGGEROUT_SELECT_GPO_5", 200389, signalTable, RWC, 1).keep(kSelectStart<5>).apply(applyBoardOutput).getter(boardOutputSelect),
    enumeration(DigitalOutput, "Output GPO 6 (not available on Varnel)", "FG_TRIGGEROUT_SELECT_GPO_6", 200390, signalTable, RWC, 1).keep(kSelectStart<6>).apply(applyBoardOutput).getter(boardOutputSelect),
    enumeration(DigitalOutput, "Output GPO 7 (not available on Varnel)", "FG_TRIGGEROUT_SELECT_GPO_7", 200391, signalTable, RWC, 1).keep(kSelectStart<7>).apply(applyBoardOutput).getter(boardOutputSelect),
    enumeration(DigitalOutput, "Output Front GPO 0", "FG_TRIGGEROUT_SELECT_FRONT_GPO_0", 200392, signalTable, RWC, 1).keep(kSelectStart<8>).apply(applyBoardOutput).getter(boardOutputSelect),
    enumeration(DigitalOutput, "Output Front GPO 1", "FG_TRIGGEROUT_SELECT_FRONT_GPO_1", 200393, signalTable, RWC, 1).keep(kSelectStart<9>).apply(applyBoardOutput).getter(boardOutputSelect),
};

// The output event uses the same source table as the output statistics and writes the chosen value
// straight to its select register.
constexpr Row kOutputEvent[] = {
    enumeration(OutputEvent, "Output Event Select", "FG_TRIGGER_OUTPUT_EVENT_SELECT", 300242, TriggerOutStatsSources_Gen4, RWC, 1).cache(0).apply(writeWord<kOutputEventSelect>),
};
// clang-format on

}  // namespace

// These spans are the only names outside this file that reach the row tables; constinit makes them
// ready before any dynamic initialisation runs.
constinit const std::span<const Row> kExternalRows = kExternalInput;
constinit const std::span<const Row> kInputStatisticsRows = kInputStatistics;
constinit const std::span<const Row> kCameraOutRows = kCameraOut;
constinit const std::span<const Row> kOutputStatisticsRows = kOutputStatistics;
constinit const std::span<const Row> kDigitalOutputRows = kDigitalOutput;
constinit const std::span<const Row> kOutputEventRows = kOutputEvent;

}  // namespace tevo::area
