#include "line_order.h"

namespace tevo::line {

using config::OrderRow;
using config::savedOnly;
using config::step;
using config::takenUp;
using config::when;

namespace {

constexpr int32_t kSimulatorMode = 200328;  // FG_CAMERASIMULATOR_SELECT_MODE
constexpr int32_t kLutType = 110017;        // FG_LUT_TYPE

constexpr auto kColour = TEVO_WHEN(c.colour());
constexpr auto kLutEnable = TEVO_WHEN(c.hasLutEnable);

// Start-up gives each step its row's start value: the value caches start
// as the defaults leave them. Only the simulator's speed mode starts where
// the area applets start it and is set to the line rate here.
// clang-format off
constexpr OrderRow kLineOrder[] = {
    {600},                                  // FG_TIMEOUT (seconds)
    {200368},                               // FG_PIXELFORMAT
    {200369},                               // FG_CXP_TRIGGER_PACKET_MODE
    savedOnly(900001),                      // FG_DEBUGSOURCE
    savedOnly(900002),                      // FG_DEBUGINENABLE
    {900000},                               // FG_DEBUGFILE, empty
    savedOnly(900004),                      // FG_DEBUGOUTENABLE
    {300112},                               // FG_VANTAGEPOINT
    {200220},                               // FG_SENSORWIDTH
    {200221},                               // FG_SENSORHEIGHT
    {100},                                  // FG_WIDTH
    {200},                                  // FG_HEIGHT
    {300},                                  // FG_XOFFSET
    {400},                                  // FG_YOFFSET
    {700},                                  // FG_FORMAT
    {4010},                                 // FG_BITALIGNMENT
    {200396},                               // FG_CUSTOM_BIT_SHIFT_RIGHT
    {30099},                                // FG_CAMERASIMULATOR_ENABLE
    // The simulator's frame and rates, taken up by its speed mode.
    takenUp(30102, kSimulatorMode),         // FG_CAMERASIMULATOR_WIDTH
    takenUp(30105, kSimulatorMode),         // FG_CAMERASIMULATOR_LINE_GAP
    takenUp(200322, kSimulatorMode),        // FG_CAMERASIMULATOR_HEIGHT
    takenUp(200325, kSimulatorMode),        // FG_CAMERASIMULATOR_FRAME_GAP
    {200326},                               // FG_CAMERASIMULATOR_PATTERN
    {200356},                               // FG_CAMERASIMULATOR_PATTERN_OFFSET
    {200327},                               // FG_CAMERASIMULATOR_ROLL
    step(kSimulatorMode, 1),                // FG_CAMERASIMULATOR_SELECT_MODE
    takenUp(30106, kSimulatorMode),         // FG_CAMERASIMULATOR_PIXEL_FREQUENCY
    takenUp(200329, kSimulatorMode),        // FG_CAMERASIMULATOR_LINERATE
    takenUp(200352, kSimulatorMode),        // FG_CAMERASIMULATOR_FRAMERATE
    {200355},                               // FG_CAMERASIMULATOR_TRIGGER_MODE
    savedOnly(30101),                       // FG_CAMERASIMULATOR_ACTIVE
    savedOnly(30100),                       // FG_CAMERASIMULATOR_PASSIVE
    {25110},                                // FG_IMG_SELECT_PERIOD, before the phase below it
    {25111},                                // FG_IMG_SELECT
    when({13000}, kColour),                 // FG_SCALINGFACTOR_RED
    when({13010}, kColour),                 // FG_SCALINGFACTOR_BLUE
    when({13030}, kColour),                 // FG_SCALINGFACTOR_GREEN
    when({12030}, kLutEnable),              // FG_LUT_ENABLE
    {kLutType},                             // FG_LUT_TYPE
    // The custom file and the processing curve, taken up by the LUT type.
    takenUp(300000, kLutType),              // FG_LUT_CUSTOM_FILE
    takenUp(300004, kLutType),              // FG_PROCESSING_OFFSET
    takenUp(300002, kLutType),              // FG_PROCESSING_GAIN
    takenUp(300003, kLutType),              // FG_PROCESSING_GAMMA
    takenUp(300005, kLutType),              // FG_PROCESSING_INVERT
    // Line trigger and its input; the debounce time also sets the board's
    // prescaler.
    {8102},                                 // FG_LINETRIGGERMODE, GRABBER_CONTROLLED
    {8300},                                 // FG_EXSYNCON
    {8112},                                 // FG_LINETRIGGERINSRC, GPI 1
    {8115},                                 // FG_LINETRIGGERINPOLARITY
    {110063},                               // FG_LINETRIGGERDEBOUNCING
    {24040},                                // FG_LINE_DOWNSCALE
    {24050},                                // FG_LINE_DOWNSCALEINIT
    // Shaft encoder.
    {9110},                                 // FG_SHAFTENCODERON
    {110065},                               // FG_SHAFTENCODERMODE, FILTER_X1
    {9100},                                 // FG_SHAFTENCODERINSRC, GPI 2
    {9120},                                 // FG_SHAFTENCODERLEADING
    {200370},                               // FG_SHAFTENCODER_COMPENSATION_ENABLE
    {200371},                               // FG_SHAFTENCODER_COMPENSATION_COUNT
    // ExSync: the period before the exposure and delay it bounds.
    {96},                                   // FG_LINEPERIODE
    {10030},                                // FG_LINEEXPOSURE
    {8420},                                 // FG_EXSYNCPOLARITY
    {8900},                                 // FG_LINETRIGGERDELAY
    // Image trigger, flash and software trigger.
    {8104},                                 // FG_IMGTRIGGERMODE, FREE_RUN
    {8106},                                 // FG_IMGTRIGGERON
    {8600},                                 // FG_FLASHON
    {110067},                               // FG_IMGTRIGGER_ASYNC_HEIGHT
    {8113},                                 // FG_IMGTRIGGERINSRC, GPI 0
    {8116},                                 // FG_IMGTRIGGERINPOLARITY
    {8118},                                 // FG_IMGTRIGGERGATEDELAY
    {110064},                               // FG_IMGTRIGGERDEBOUNCING
    {24060},                                // FG_FLASH_POLARITY
    {8700},                                 // FG_STROBEPULSEDELAY
    {8801},                                 // FG_SETSOFTWARETRIGGER, FG_LOW
    // Outputs, each source before its polarity. The board-wide ones are
    // written in every camera's pass.
    {200338},                               // FG_TRIGGERCAMERA_SOURCE, the camera's own ExSync
    {200354},                               // FG_TRIGGERCAMERA_POLARITY
    {200384}, {200410},                     // FG_TRIGGEROUT_GPO_0_SOURCE, _POLARITY
    {200385}, {200411},                     // GPO 1
    {200386}, {200412},                     // GPO 2
    {200387}, {200413},                     // GPO 3
    {200388}, {200414},                     // GPO 4
    {200389}, {200415},                     // GPO 5
    {200390}, {200416},                     // GPO 6
    {200391}, {200417},                     // GPO 7
    {200392}, {200418},                     // FG_TRIGGEROUT_FRONT_GPO_0_SOURCE, _POLARITY
    {200393}, {200419},                     // front GPO 1
    // Sets GPO 3 and 7 again, to the levels they start with.
    {14020},                                // FG_DIGIO_OUTPUT
    savedOnly(14010),                       // FG_DIGIO_INPUT
    {200420},                               // FG_SIGNAL_ANALYZER_0_SOURCE
    {200421},                               // FG_SIGNAL_ANALYZER_0_POLARITY
    // FG_SIGNAL_ANALYZER_0_PERIOD_CURRENT, _MAX, _MIN, _PULSE_COUNT
    savedOnly(200422), savedOnly(200423), savedOnly(200424), savedOnly(200425),
    {200430},                               // FG_SIGNAL_ANALYZER_1_SOURCE
    {200431},                               // FG_SIGNAL_ANALYZER_1_POLARITY
    // FG_SIGNAL_ANALYZER_1_PERIOD_CURRENT, _MAX, _MIN, _PULSE_COUNT
    savedOnly(200432), savedOnly(200433), savedOnly(200434), savedOnly(200435),
    savedOnly(200439),                      // FG_SIGNAL_ANALYZER_PULSE_COUNT_DIFFERENCE
    {200438},                               // FG_SIGNAL_ANALYZER_CLEAR, FG_APPLY
    {200440},                               // FG_CUSTOM_SIGNAL_EVENT_0_SOURCE
    {200441},                               // FG_CUSTOM_SIGNAL_EVENT_0_POLARITY
    {200442},                               // FG_CUSTOM_SIGNAL_EVENT_1_SOURCE
    {200443},                               // FG_CUSTOM_SIGNAL_EVENT_1_POLARITY
};
// clang-format on

}  // namespace

std::span<const OrderRow> lineOrder() { return kLineOrder; }

}  // namespace tevo::line
