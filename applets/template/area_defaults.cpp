#include "area_defaults.h"

#include "applet.h"
#include "trigger_hooks.h"
#include "tevo/fg_error.h"
#include "tevo/locks.h"
#include "tevo/logging.h"

namespace tevo::area {

using params::Kind;
using params::Param;
using params::Value;

namespace {

// The board outputs start per camera count (applet constants).
template <int N>
constexpr auto kOutputStart = TEVO_PER_APPLET(c.outputSelectStart[N]);

constexpr auto kBayer = TEVO_WHEN(c.sensor == Sensor::Bayer);
constexpr auto kRgb = TEVO_WHEN(c.sensor == Sensor::Rgb);

// Pulse-form generator n: downscale 1, phase 0, no delay, 4 us wide.
#define TEVO_PULSE_FORM_DEFAULTS(n) \
    {300216 + 4 * (n), 1}, {300217 + 4 * (n), 0}, {300218 + 4 * (n), 0.0}, {300219 + 4 * (n), 4.0}

// clang-format off
constexpr InitRow kAreaInitOrder[] = {
    {600, 1000000},                                      // FG_TIMEOUT
    {200368, TEVO_PER_APPLET(c.defaultPixelFormat)},     // FG_PIXELFORMAT
    {200369, 0},                                         // FG_CXP_TRIGGER_PACKET_MODE
    {900000, 0},                                         // FG_DEBUGFILE: empty
    {300112, 0},                                         // FG_VANTAGEPOINT
    {200220, 1024},                                      // FG_SENSORWIDTH
    {200221, 1024},                                      // FG_SENSORHEIGHT
    {100, 1024},                                         // FG_WIDTH
    {200, 1024},                                         // FG_HEIGHT
    {300, 0},                                            // FG_XOFFSET
    {400, 0},                                            // FG_YOFFSET
    {700, TEVO_PER_APPLET(c.defaultFormat)},             // FG_FORMAT
    {4010, 1},                                           // FG_BITALIGNMENT: left aligned
    {200396, 0},                                         // FG_CUSTOM_BIT_SHIFT_RIGHT
    {30099, 0},                                          // FG_CAMERASIMULATOR_ENABLE: camera port
    {200326, 3},                                         // FG_CAMERASIMULATOR_PATTERN: diagonal
    {200356, 0},                                         // FG_CAMERASIMULATOR_PATTERN_OFFSET
    {200327, 1},                                         // FG_CAMERASIMULATOR_ROLL
    // Re-applies the simulator's frame and rate from what the process holds.
    {200328, 2},                                         // FG_CAMERASIMULATOR_SELECT_MODE: frame rate
    {200355, 0},                                         // FG_CAMERASIMULATOR_TRIGGER_MODE: free run
    {25110, 1},                                          // FG_IMG_SELECT_PERIOD
    {25111, 0},                                          // FG_IMG_SELECT
    {12030, 0},                                          // FG_LUT_ENABLE
    {110017, 3},                                         // FG_LUT_TYPE: processing
    // White balance in the order of the design block: Bayer green, red,
    // blue; RGB red, blue, green.
    {13030, 1.0, Load::CacheFirst, kBayer},              // FG_SCALINGFACTOR_GREEN
    {13000, 1.0},                                        // FG_SCALINGFACTOR_RED
    {13010, 1.0},                                        // FG_SCALINGFACTOR_BLUE
    {13030, 1.0, Load::CacheFirst, kRgb},                // FG_SCALINGFACTOR_GREEN
    {300200, 1, Load::ApplyOnly},                        // FG_AREATRIGGERMODE: generator
    {300201, 2, Load::ApplyOnly},                        // FG_TRIGGERSTATE: sync stop
    {90, 8.0, Load::CacheFirst, nullptr, applyDefaultFrameRate},  // FG_TRIGGER_FRAMESPERSECOND
    {300204, 1.0},                                       // FG_TRIGGERIN_DEBOUNCE (board-wide)
    {8110, 0},                                           // FG_TRIGGERIN_SRC
    {8116, 0},                                           // FG_TRIGGERIN_POLARITY: high active
    {300205, 1},                                         // FG_TRIGGERIN_DOWNSCALE
    {300206, 0},                                         // FG_TRIGGERIN_DOWNSCALE_PHASE
    {200398, 0},                                         // FG_TRIGGERIN_STATS_SOURCE
    {200399, 0},                                         // FG_TRIGGERIN_STATS_POLARITY
    {300208, 1, Load::Never},                            // FG_TRIGGERIN_STATS_PULSECOUNT_CLEAR: apply
    {300213, 1},                                         // FG_TRIGGER_MULTIPLY_PULSES
    {300214, 0},                                         // FG_TRIGGERQUEUE_MODE
    {300240, 2047},                                      // FG_TRIGGER_QUEUE_FILLLEVEL_EVENT_ON_THRESHOLD
    {300241, 2},                                         // FG_TRIGGER_QUEUE_FILLLEVEL_EVENT_OFF_THRESHOLD
    TEVO_PULSE_FORM_DEFAULTS(0),
    TEVO_PULSE_FORM_DEFAULTS(1),
    TEVO_PULSE_FORM_DEFAULTS(2),
    TEVO_PULSE_FORM_DEFAULTS(3),
    {200338, 0},                                         // FG_TRIGGERCAMERA_OUT_SELECT: pulse generator 0
    // FG_TRIGGERCAMERA_GPO0 .. GPO7: ground
    {200330, 4}, {200331, 4}, {200332, 4}, {200333, 4}, {200334, 4}, {200335, 4}, {200336, 4}, {200337, 4},
    // FG_TRIGGEROUT_SELECT_GPO_0 .. _7, FRONT_GPO_0, FRONT_GPO_1 (board-wide)
    {200384, kOutputStart<0>}, {200385, kOutputStart<1>}, {200386, kOutputStart<2>}, {200387, kOutputStart<3>},
    {200388, kOutputStart<4>}, {200389, kOutputStart<5>}, {200390, kOutputStart<6>}, {200391, kOutputStart<7>},
    {200392, kOutputStart<8>}, {200393, kOutputStart<9>},
    {300236, 0},                                         // FG_TRIGGEROUT_STATS_SOURCE
    {300242, 0},                                         // FG_TRIGGER_OUTPUT_EVENT_SELECT
};
// clang-format on
#undef TEVO_PULSE_FORM_DEFAULTS

}  // namespace

std::span<const InitRow> areaInitOrder() { return kAreaInitOrder; }

bool presentIn(const InitRow& row, const AppletConstants& c) { return !row.present || row.present(c); }

// Texts start empty; no field has a row.
Value initValue(const InitRow& row, const Param& param, const AppletConstants& c) {
    return params::ParameterSet::numberValue(param.row->kind, row.value(c));
}

int applyValue(params::ParameterSet& set, int process, const Param& param, const Value& value,
               params::ApplyFn apply) {
    if (!params::ParameterSet::takesValues(param)) return FG_INVALID_PARAMETER;
    try {
        return set.set(process, param, value, false, apply ? apply : param.row->applyHook, process);
    } catch (int error) {
        return error;
    }
}

}  // namespace tevo::area

// Process by process, under the applet's lock like every other road into
// the setters. A refused default leaves the start value and is logged; the
// last error stays as it was.
void FgKxWrapperImpl::setDefaultValues() {
    using namespace tevo::area;
    const tevo::AppletConstants& c = constants();
    for (int k = 0; k < parameters_->processes(); ++k) {
        tevo::templates::platform::CriticalSectionGuard guard(criticalSection());
        for (const InitRow& row : areaInitOrder()) {
            const tevo::params::Param* param = presentIn(row, c) ? parameters_->find(row.id) : nullptr;
            if (!param) continue;
            if (int error = applyValue(*parameters_, k, *param, initValue(row, *param, c), row.apply))
                tevo::tools::logging::logMessage(getDefaultLogger(), 4, "default of '", param->row->name,
                                                 "' on process ", k, " refused with error ", error);
        }
    }
}
