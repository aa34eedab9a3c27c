// Trigger inputs and their statistics, camera control outputs, board
// trigger outputs, output statistics and the output event.
#include "area_rows.h"
#include "enum_tables.h"
#include "trigger_hooks.h"
#include "trigger_outputs.h"

namespace tevo::area {
namespace {
using namespace params;
using namespace designs;

// This is the per-applet clock rate, used as the upper bound of the three read-only frequency
// statistics rows.
constexpr auto kClock = TEVO_PER_APPLET(c.clockHz);
// This is the step of the three frequency statistics rows, where the u32 rows pass 1.
constexpr long double kEpsilon = 2.220446049250313e-16;  // 2^-52

// The board output selects start per applet; every process keeps a copy,
// and every process reads the board's one set.
template <int n>
constexpr auto kSelectStart = TEVO_PER_APPLET(c.outputSelectStart[n]);

// clang-format off
constexpr Row kExternal[] = {
    f64(External, "Input Debounce", "FG_TRIGGERIN_DEBOUNCE", 300204, 0.048, 1.512, 0.024, RWC, 1, "\xB5s").keep(1.0),
    u32(External, "Digital Input at GPI", "FG_GPI", 140100, 0, 255, 1, RO, 1),
    u32(External, "Digital Input at Front GPI", "FG_FRONT_GPI", 200382, 0, 15, 1, RO, 1),
    enumeration(External, "Source", "FG_TRIGGERIN_SRC", 8110, TriggerInSource8Plus4, RWC, 1).cache(0),
    enumeration(External, "Polarity", "FG_TRIGGERIN_POLARITY", 8116, TriggerPolarity, RWC, 1).cache(0),
    u32(External, "Input Downscale", "FG_TRIGGERIN_DOWNSCALE", 300205, 1, 2147483647, 1, RWC, 2).cache(1).check(checkDownscale).apply(applyDownscale).after(narrowPhase),
    u32(External, "Downscale Phase", "FG_TRIGGERIN_DOWNSCALE_PHASE", 300206, 0, 4294967294u, 1, RWC, 2).cache(0).check(checkPhase).apply(applyPhase).after(narrowDownscale),
};

// Source and Polarity use the same tables as the External rows, but they are separate rows with
// their own ids and starting values. The pulse counter is capped at 65535, and each Clear row is
// an Apply enumeration that starts at 1, like the other clear rows in this file.
constexpr Row kInputStatistics[] = {
    enumeration(InputStatistics, "Statistics Source", "FG_TRIGGERIN_STATS_SOURCE", 200398, TriggerInSource8Plus4, RWC, 1).cache(0),
    enumeration(InputStatistics, "Statistics Polarity", "FG_TRIGGERIN_STATS_POLARITY", 200399, TriggerPolarity, RWC, 1).cache(0),
    u32(InputStatistics, "Input Pulses", "FG_TRIGGERIN_STATS_PULSECOUNT", 300207, 0, 65535, 1, RO, 1, "pulses"),
    enumeration(InputStatistics, "Clear Pulse Count", "FG_TRIGGERIN_STATS_PULSECOUNT_CLEAR", 300208, Apply, RWC, 1).cache(1),
    f64(InputStatistics, "Current Frequency", "FG_TRIGGERIN_STATS_FREQUENCY", 300209, 0.0, kClock, kEpsilon, RO, 1, "Hz"),
    f64(InputStatistics, "Minimum Frequency", "FG_TRIGGERIN_STATS_MINFREQUENCY", 300210, 0.0, kClock, kEpsilon, RO, 1, "Hz"),
    f64(InputStatistics, "Maximum Frequency", "FG_TRIGGERIN_STATS_MAXFREQUENCY", 300211, 0.0, kClock, kEpsilon, RO, 1, "Hz"),
    enumeration(InputStatistics, "Clear MinMax Frequency", "FG_TRIGGERIN_STATS_MINMAXFREQUENCY_CLEAR", 300212, Apply, RWC, 1).cache(1),
};

// Camera Trigger Out Mapping starts at 0, and each of the eight GPO mappings starts at 4, all
// drawn from signalTable. The ids run from 200330 for GPO0 to 200337 for GPO7, with 200338 for the
// trigger out.
constexpr Row kCameraOut[] = {
    enumeration(CameraOut, "Camera Trigger Out Mapping", "FG_TRIGGERCAMERA_OUT_SELECT", 200338, signalTable, RWC, 1).cache(0),
    enumeration(CameraOut, "Camera GPO0 Mapping", "FG_TRIGGERCAMERA_GPO0", 200330, signalTable, RWC, 1).cache(4),
    enumeration(CameraOut, "Camera GPO1 Mapping", "FG_TRIGGERCAMERA_GPO1", 200331, signalTable, RWC, 1).cache(4),
    enumeration(CameraOut, "Camera GPO2 Mapping", "FG_TRIGGERCAMERA_GPO2", 200332, signalTable, RWC, 1).cache(4),
    enumeration(CameraOut, "Camera GPO3 Mapping", "FG_TRIGGERCAMERA_GPO3", 200333, signalTable, RWC, 1).cache(4),
    enumeration(CameraOut, "Camera GPO4 Mapping", "FG_TRIGGERCAMERA_GPO4", 200334, signalTable, RWC, 1).cache(4),
    enumeration(CameraOut, "Camera GPO5 Mapping", "FG_TRIGGERCAMERA_GPO5", 200335, signalTable, RWC, 1).cache(4),
    enumeration(CameraOut, "Camera GPO6 Mapping", "FG_TRIGGERCAMERA_GPO6", 200336, signalTable, RWC, 1).cache(4),
    enumeration(CameraOut, "Camera GPO7 Mapping", "FG_TRIGGERCAMERA_GPO7", 200337, signalTable, RWC, 1).cache(4),
};

// Only the two flag rows read through getters, and only their two Clear rows carry apply hooks.
// The pulse counter, its Source and its Clear row have neither in this table. The counter is
// capped at 65535, like the input pulse counter.
constexpr Row kOutputStatistics[] = {
    enumeration(OutputStatistics, "Trigger Exceeded Period Limits", "FG_TRIGGER_EXCEEDED_PERIOD_LIMITS", 300202, YesNo, RO, 1).getter(getExceededPeriodLimits),
    enumeration(OutputStatistics, "Clear Exceeded Period Limits Register", "FG_TRIGGER_EXCEEDED_PERIOD_LIMITS_CLEAR", 300203, Apply, RWC, 1).cache(1).apply(clearExceededPeriodLimits),
    enumeration(OutputStatistics, "Source", "FG_TRIGGEROUT_STATS_SOURCE", 300236, TriggerOutStatsSources_Gen4, RWC, 1).cache(0),
    u32(OutputStatistics, "Pulse Count", "FG_TRIGGEROUT_STATS_PULSECOUNT", 300237, 0, 65535, 1, RO, 1, "pulses"),
    enumeration(OutputStatistics, "Clear pulse counter", "FG_TRIGGEROUT_STATS_PULSECOUNT_CLEAR", 300238, Apply, RWC, 1).cache(1),
    enumeration(OutputStatistics, "Missing Camera Frame Response", "FG_MISSING_CAMERA_FRAME_RESPONSE", 300248, YesNo, RO, 1).getter(getMissingFrameResponse),
    enumeration(OutputStatistics, "Clear Frame Response Register", "FG_MISSING_CAMERA_FRAME_RESPONSE_CLEAR", 300249, Apply, RWC, 1).cache(1).apply(clearMissingFrameResponse),
};

// These ids must stay contiguous from 200384 and in this order. boardOutputSelect turns id minus
// 200384 into an index, so Output Front GPO 1 (id 200393) reads slot 9, and each row's
// kSelectStart<n> uses that same n. Inserting, removing or reordering a row would make reads
// return another output's select or throw.
constexpr Row kDigitalOutput[] = {
    enumeration(DigitalOutput, "Output GPO 0", "FG_TRIGGEROUT_SELECT_GPO_0", 200384, signalTable, RWC, 1).keep(kSelectStart<0>).getter(boardOutputSelect),
    enumeration(DigitalOutput, "Output GPO 1", "FG_TRIGGEROUT_SELECT_GPO_1", 200385, signalTable, RWC, 1).keep(kSelectStart<1>).getter(boardOutputSelect),
    enumeration(DigitalOutput, "Output GPO 2", "FG_TRIGGEROUT_SELECT_GPO_2", 200386, signalTable, RWC, 1).keep(kSelectStart<2>).getter(boardOutputSelect),
    enumeration(DigitalOutput, "Output GPO 3", "FG_TRIGGEROUT_SELECT_GPO_3", 200387, signalTable, RWC, 1).keep(kSelectStart<3>).getter(boardOutputSelect),
    enumeration(DigitalOutput, "Output GPO 4 (not available on Varnel)", "FG_TRIGGEROUT_SELECT_GPO_4", 200388, signalTable, RWC, 1).keep(kSelectStart<4>).getter(boardOutputSelect),
    enumeration(DigitalOutput, "Output GPO 5 (not available on Varnel)", "FG_TRIGGEROUT_SELECT_GPO_5", 200389, signalTable, RWC, 1).keep(kSelectStart<5>).getter(boardOutputSelect),
    enumeration(DigitalOutput, "Output GPO 6 (not available on Varnel)", "FG_TRIGGEROUT_SELECT_GPO_6", 200390, signalTable, RWC, 1).keep(kSelectStart<6>).getter(boardOutputSelect),
    enumeration(DigitalOutput, "Output GPO 7 (not available on Varnel)", "FG_TRIGGEROUT_SELECT_GPO_7", 200391, signalTable, RWC, 1).keep(kSelectStart<7>).getter(boardOutputSelect),
    enumeration(DigitalOutput, "Output Front GPO 0", "FG_TRIGGEROUT_SELECT_FRONT_GPO_0", 200392, signalTable, RWC, 1).keep(kSelectStart<8>).getter(boardOutputSelect),
    enumeration(DigitalOutput, "Output Front GPO 1", "FG_TRIGGEROUT_SELECT_FRONT_GPO_1", 200393, signalTable, RWC, 1).keep(kSelectStart<9>).getter(boardOutputSelect),
};

// This uses the same TriggerOutStatsSources_Gen4 table as the output statistics Source row and
// starts at 0.
constexpr Row kOutputEvent[] = {
    enumeration(OutputEvent, "Output Event Select", "FG_TRIGGER_OUTPUT_EVENT_SELECT", 300242, TriggerOutStatsSources_Gen4, RWC, 1).cache(0),
};
// clang-format on

}  // namespace

// Input Debounce runs from 0.048 to 1.512 in steps of 0.024, that is from 2 to 63 steps. Input
// Downscale and Downscale Phase are linked: each has its own check and apply hooks, and each names
// the other's narrow hook (narrowPhase, narrowDownscale) as its after hook, so edits to one of
// them must keep the other in mind.
constinit const std::span<const Row> kExternalRows = kExternal;
constinit const std::span<const Row> kInputStatisticsRows = kInputStatistics;
constinit const std::span<const Row> kCameraOutRows = kCameraOut;
constinit const std::span<const Row> kOutputStatisticsRows = kOutputStatistics;
constinit const std::span<const Row> kDigitalOutputRows = kDigitalOutput;
constinit const std::span<const Row> kOutputEventRows = kOutputEvent;

}  // namespace tevo::area
