#include "area_defaults.h"

#include "applet.h"
#include "trigger_hooks.h"

namespace tevo::area {

using config::OrderRow;
using config::Role;

namespace {

constexpr Role Taken = Role::TakenUp;
constexpr Role SavedOnly = Role::SavedOnly;

constexpr int32_t kSimulatorMode = 200328;  // FG_CAMERASIMULATOR_SELECT_MODE
constexpr int32_t kLutType = 110017;        // FG_LUT_TYPE

constexpr auto kBayer = TEVO_WHEN(c.sensor == Sensor::Bayer);
constexpr auto kRgb = TEVO_WHEN(c.sensor == Sensor::Rgb);
constexpr auto kWhiteBalance = TEVO_WHEN(c.hasWhiteBalance());
constexpr auto kLutEnable = TEVO_WHEN(c.hasLutEnable);

// clang-format off
constexpr OrderRow kAreaOrder[] = {
    {600},                          // FG_TIMEOUT
    {200368},                       // FG_PIXELFORMAT
    {200369},                       // FG_CXP_TRIGGER_PACKET_MODE
    {900001, SavedOnly},            // FG_DEBUGSOURCE
    {900002, SavedOnly},            // FG_DEBUGINENABLE
    {900000},                       // FG_DEBUGFILE
    {900004, SavedOnly},            // FG_DEBUGOUTENABLE
    {300112},                       // FG_VANTAGEPOINT
    {200220},                       // FG_SENSORWIDTH
    {200221},                       // FG_SENSORHEIGHT
    {100},                          // FG_WIDTH
    {200},                          // FG_HEIGHT
    {300},                          // FG_XOFFSET
    {400},                          // FG_YOFFSET
    {700},                          // FG_FORMAT
    {4010},                         // FG_BITALIGNMENT
    {200396},                       // FG_CUSTOM_BIT_SHIFT_RIGHT
    {30099},                        // FG_CAMERASIMULATOR_ENABLE
    // The simulator's frame and rate, taken up by its speed mode.
    {30102, Taken, kSimulatorMode},   // FG_CAMERASIMULATOR_WIDTH
    {30105, Taken, kSimulatorMode},   // FG_CAMERASIMULATOR_LINE_GAP
    {200322, Taken, kSimulatorMode},  // FG_CAMERASIMULATOR_HEIGHT
    {200325, Taken, kSimulatorMode},  // FG_CAMERASIMULATOR_FRAME_GAP
    {200326},                       // FG_CAMERASIMULATOR_PATTERN
    {200356},                       // FG_CAMERASIMULATOR_PATTERN_OFFSET
    {200327},                       // FG_CAMERASIMULATOR_ROLL
    // Re-applies the simulator's frame and rate from what the process holds.
    {kSimulatorMode},               // FG_CAMERASIMULATOR_SELECT_MODE
    {30106, Taken, kSimulatorMode},   // FG_CAMERASIMULATOR_PIXEL_FREQUENCY
    {200329, Taken, kSimulatorMode},  // FG_CAMERASIMULATOR_LINERATE
    {200352, Taken, kSimulatorMode},  // FG_CAMERASIMULATOR_FRAMERATE
    {200355},                       // FG_CAMERASIMULATOR_TRIGGER_MODE
    {30101, SavedOnly},             // FG_CAMERASIMULATOR_ACTIVE
    {30100, SavedOnly},             // FG_CAMERASIMULATOR_PASSIVE
    {25110},                        // FG_IMG_SELECT_PERIOD
    {25111},                        // FG_IMG_SELECT
    {12030, Role::CacheFirst, 0, kLutEnable},  // FG_LUT_ENABLE
    {kLutType},                     // FG_LUT_TYPE
    // The custom file and the processing curve, taken up by the LUT type.
    {300000, Taken, kLutType},      // FG_LUT_CUSTOM_FILE
    {300004, Taken, kLutType},      // FG_PROCESSING_OFFSET
    {300002, Taken, kLutType},      // FG_PROCESSING_GAIN
    {300003, Taken, kLutType},      // FG_PROCESSING_GAMMA
    {300005, Taken, kLutType},      // FG_PROCESSING_INVERT
    // White balance in the order of the design block: Bayer green, red,
    // blue; RGB red, blue, green.
    {13030, Role::CacheFirst, 0, kBayer},  // FG_SCALINGFACTOR_GREEN
    {13000, Role::CacheFirst, 0, kWhiteBalance},  // FG_SCALINGFACTOR_RED
    {13010, Role::CacheFirst, 0, kWhiteBalance},  // FG_SCALINGFACTOR_BLUE
    {13030, Role::CacheFirst, 0, kRgb},    // FG_SCALINGFACTOR_GREEN
    {300200, Role::ApplyOnly},      // FG_AREATRIGGERMODE
    {300201, Role::ApplyOnly},      // FG_TRIGGERSTATE
    {90, Role::CacheFirst, 0, nullptr, applyDefaultFrameRate},  // FG_TRIGGER_FRAMESPERSECOND
    {300204},                       // FG_TRIGGERIN_DEBOUNCE (board-wide)
    {8110},                         // FG_TRIGGERIN_SRC
    {8116},                         // FG_TRIGGERIN_POLARITY
    {300205},                       // FG_TRIGGERIN_DOWNSCALE
    {300206},                       // FG_TRIGGERIN_DOWNSCALE_PHASE
    {200398},                       // FG_TRIGGERIN_STATS_SOURCE
    {200399},                       // FG_TRIGGERIN_STATS_POLARITY
    {300208, Role::StartUpOnly},    // FG_TRIGGERIN_STATS_PULSECOUNT_CLEAR
    {300213},                       // FG_TRIGGER_MULTIPLY_PULSES
    {300214},                       // FG_TRIGGERQUEUE_MODE
    {300240},                       // FG_TRIGGER_QUEUE_FILLLEVEL_EVENT_ON_THRESHOLD
    {300241},                       // FG_TRIGGER_QUEUE_FILLLEVEL_EVENT_OFF_THRESHOLD
    // FG_TRIGGER_PULSEFORMGEN<n>_DOWNSCALE, _DOWNSCALE_PHASE, _DELAY, _WIDTH
    {300216}, {300217}, {300218}, {300219},
    {300220}, {300221}, {300222}, {300223},
    {300224}, {300225}, {300226}, {300227},
    {300228}, {300229}, {300230}, {300231},
    {200338},                       // FG_TRIGGERCAMERA_OUT_SELECT
    // FG_TRIGGERCAMERA_GPO0 .. GPO7
    {200330}, {200331}, {200332}, {200333}, {200334}, {200335}, {200336}, {200337},
    // FG_TRIGGEROUT_SELECT_GPO_0 .. _7, FRONT_GPO_0, FRONT_GPO_1 (board-wide)
    {200384}, {200385}, {200386}, {200387}, {200388}, {200389}, {200390}, {200391},
    {200392}, {200393},
    {300236},                       // FG_TRIGGEROUT_STATS_SOURCE
    {300242},                       // FG_TRIGGER_OUTPUT_EVENT_SELECT
};
// clang-format on

}  // namespace

std::span<const OrderRow> areaOrder() { return kAreaOrder; }

}  // namespace tevo::area

void FgKxWrapperImpl::setDefaultValues() { applyDefaults(tevo::area::areaOrder()); }
void FgKxWrapperImpl::saveConfig(Fg_ConfigFileParser& parser) { saveSections(parser, tevo::area::areaOrder()); }
bool FgKxWrapperImpl::loadConfig(Fg_ConfigFileParser& parser) { return loadSections(parser, tevo::area::areaOrder()); }
