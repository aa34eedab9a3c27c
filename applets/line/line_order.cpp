#include "line_order.h"

namespace tevo::line {

using config::OrderRow;
using config::savedOnly;
using config::step;
using config::stepPerProcess;
using config::takenUp;
using config::when;

namespace {

constexpr int32_t kSimulatorMode = 200328;  // FG_CAMERASIMULATOR_SELECT_MODE
constexpr int32_t kLutType = 110017;        // FG_LUT_TYPE

constexpr auto kColour = TEVO_WHEN(c.colour());
constexpr auto kLutEnable = TEVO_WHEN(c.hasLutEnable);

// Signal values of the output tables.
constexpr int32_t kVcc = 5;
constexpr int32_t kCam0ExSync = 2000, kCam0ExSync2 = 2001, kCam0Flash = 2002, kCam0LineStart = 2100;
constexpr int32_t kHigh = 1;  // FG_HIGH

// Every camera triggers from its own ExSync: FG_SIGNAL_CAM<k>_EXSYNC.
long double ownExSync(const AppletConstants&, int process) { return kCam0ExSync + 10 * process; }

// GPO 4 to 6 carry the second camera's flash, ExSync2 and ExSync in the
// two-camera applets, as GPO 0 to 2 carry the first camera's.
constexpr auto kGpo4 = TEVO_PER_APPLET(c.cameras == 2 ? 2012 : kVcc);
constexpr auto kGpo5 = TEVO_PER_APPLET(c.cameras == 2 ? 2011 : kVcc);
constexpr auto kGpo6 = TEVO_PER_APPLET(c.cameras == 2 ? 2010 : kVcc);

// clang-format off
constexpr OrderRow kLineOrder[] = {
    step(600, 1000000),                         // FG_TIMEOUT (seconds)
    step(200368, TEVO_PER_APPLET(c.defaultPixelFormat)),  // FG_PIXELFORMAT
    step(200369, 0),                            // FG_CXP_TRIGGER_PACKET_MODE
    savedOnly(900001),                          // FG_DEBUGSOURCE
    savedOnly(900002),                          // FG_DEBUGINENABLE
    {900000},                                   // FG_DEBUGFILE, empty
    savedOnly(900004),                          // FG_DEBUGOUTENABLE
    step(300112, 0),                            // FG_VANTAGEPOINT
    step(200220, 1024),                         // FG_SENSORWIDTH
    step(200221, 1024),                         // FG_SENSORHEIGHT
    step(100, 1024),                            // FG_WIDTH
    step(200, 1024),                            // FG_HEIGHT
    step(300, 0),                               // FG_XOFFSET
    step(400, 0),                               // FG_YOFFSET
    step(700, TEVO_PER_APPLET(c.defaultFormat)),  // FG_FORMAT
    step(4010, 1),                              // FG_BITALIGNMENT
    step(200396, 0),                            // FG_CUSTOM_BIT_SHIFT_RIGHT
    step(30099, 0),                             // FG_CAMERASIMULATOR_ENABLE
    // The simulator's frame and rates, taken up by its speed mode.
    takenUp(30102, kSimulatorMode),             // FG_CAMERASIMULATOR_WIDTH
    takenUp(30105, kSimulatorMode),             // FG_CAMERASIMULATOR_LINE_GAP
    takenUp(200322, kSimulatorMode),            // FG_CAMERASIMULATOR_HEIGHT
    takenUp(200325, kSimulatorMode),            // FG_CAMERASIMULATOR_FRAME_GAP
    step(200326, 3),                            // FG_CAMERASIMULATOR_PATTERN
    step(200356, 0),                            // FG_CAMERASIMULATOR_PATTERN_OFFSET
    step(200327, 1),                            // FG_CAMERASIMULATOR_ROLL
    step(kSimulatorMode, 1),                    // FG_CAMERASIMULATOR_SELECT_MODE
    takenUp(30106, kSimulatorMode),             // FG_CAMERASIMULATOR_PIXEL_FREQUENCY
    takenUp(200329, kSimulatorMode),            // FG_CAMERASIMULATOR_LINERATE
    takenUp(200352, kSimulatorMode),            // FG_CAMERASIMULATOR_FRAMERATE
    step(200355, 0),                            // FG_CAMERASIMULATOR_TRIGGER_MODE
    savedOnly(30101),                           // FG_CAMERASIMULATOR_ACTIVE
    savedOnly(30100),                           // FG_CAMERASIMULATOR_PASSIVE
    step(25110, 1),                             // FG_IMG_SELECT_PERIOD, before the phase below it
    step(25111, 0),                             // FG_IMG_SELECT
    when(step(13000, 1.0), kColour),            // FG_SCALINGFACTOR_RED
    when(step(13010, 1.0), kColour),            // FG_SCALINGFACTOR_BLUE
    when(step(13030, 1.0), kColour),            // FG_SCALINGFACTOR_GREEN
    when(step(12030, 0), kLutEnable),           // FG_LUT_ENABLE
    step(kLutType, 3),                          // FG_LUT_TYPE
    // The custom file and the processing curve, taken up by the LUT type.
    takenUp(300000, kLutType),                  // FG_LUT_CUSTOM_FILE
    takenUp(300004, kLutType),                  // FG_PROCESSING_OFFSET
    takenUp(300002, kLutType),                  // FG_PROCESSING_GAIN
    takenUp(300003, kLutType),                  // FG_PROCESSING_GAMMA
    takenUp(300005, kLutType),                  // FG_PROCESSING_INVERT
    // Line trigger and its input; the debounce time also sets the board's
    // prescaler.
    step(8102, 1),                              // FG_LINETRIGGERMODE, GRABBER_CONTROLLED
    step(8300, 1),                              // FG_EXSYNCON
    step(8112, 1),                              // FG_LINETRIGGERINSRC, GPI 1
    step(8115, 0),                              // FG_LINETRIGGERINPOLARITY
    step(110063, 0.112),                        // FG_LINETRIGGERDEBOUNCING
    step(24040, 1),                             // FG_LINE_DOWNSCALE
    step(24050, 1),                             // FG_LINE_DOWNSCALEINIT
    // Shaft encoder.
    step(9110, 0),                              // FG_SHAFTENCODERON
    step(110065, 1),                            // FG_SHAFTENCODERMODE, FILTER_X1
    step(9100, 2),                              // FG_SHAFTENCODERINSRC, GPI 2
    step(9120, 0),                              // FG_SHAFTENCODERLEADING
    step(200370, 1),                            // FG_SHAFTENCODER_COMPENSATION_ENABLE
    step(200371, 0),                            // FG_SHAFTENCODER_COMPENSATION_COUNT
    // ExSync: the period before the exposure and delay it bounds.
    step(96, 200.0),                            // FG_LINEPERIODE
    step(10030, 19.0),                          // FG_LINEEXPOSURE
    step(8420, kHigh),                          // FG_EXSYNCPOLARITY
    step(8900, 0.0),                            // FG_LINETRIGGERDELAY
    // Image trigger, flash and software trigger.
    step(8104, 0),                              // FG_IMGTRIGGERMODE, FREE_RUN
    step(8106, 1),                              // FG_IMGTRIGGERON
    step(8600, 1),                              // FG_FLASHON
    step(110067, 1024),                         // FG_IMGTRIGGER_ASYNC_HEIGHT
    step(8113, 0),                              // FG_IMGTRIGGERINSRC, GPI 0
    step(8116, 0),                              // FG_IMGTRIGGERINPOLARITY
    step(8118, 0),                              // FG_IMGTRIGGERGATEDELAY
    step(110064, 0.112),                        // FG_IMGTRIGGERDEBOUNCING
    step(24060, kHigh),                         // FG_FLASH_POLARITY
    step(8700, 0),                              // FG_STROBEPULSEDELAY
    step(8801, 0),                              // FG_SETSOFTWARETRIGGER, FG_LOW
    // Outputs, each source before its polarity. The board-wide ones are
    // written in every camera's pass.
    stepPerProcess(200338, ownExSync),          // FG_TRIGGERCAMERA_SOURCE
    step(200354, kHigh),                        // FG_TRIGGERCAMERA_POLARITY
    step(200384, kCam0Flash),   step(200410, kHigh),  // FG_TRIGGEROUT_GPO_0_SOURCE, _POLARITY
    step(200385, kCam0ExSync2), step(200411, kHigh),  // GPO 1
    step(200386, kCam0ExSync),  step(200412, kHigh),  // GPO 2
    step(200387, kVcc),         step(200413, kHigh),  // GPO 3
    step(200388, kGpo4),        step(200414, kHigh),  // GPO 4
    step(200389, kGpo5),        step(200415, kHigh),  // GPO 5
    step(200390, kGpo6),        step(200416, kHigh),  // GPO 6
    step(200391, kVcc),         step(200417, kHigh),  // GPO 7
    step(200392, kCam0Flash),   step(200418, kHigh),  // FG_TRIGGEROUT_FRONT_GPO_0_SOURCE, _POLARITY
    step(200393, kCam0ExSync2), step(200419, kHigh),  // front GPO 1
    // Sets GPO 3 and 7 again: both VCC.
    step(14020, 3),                             // FG_DIGIO_OUTPUT
    savedOnly(14010),                           // FG_DIGIO_INPUT
    step(200420, kCam0ExSync),                  // FG_SIGNAL_ANALYZER_0_SOURCE
    step(200421, kHigh),                        // FG_SIGNAL_ANALYZER_0_POLARITY
    // FG_SIGNAL_ANALYZER_0_PERIOD_CURRENT, _MAX, _MIN, _PULSE_COUNT
    savedOnly(200422), savedOnly(200423), savedOnly(200424), savedOnly(200425),
    step(200430, kCam0LineStart),               // FG_SIGNAL_ANALYZER_1_SOURCE
    step(200431, kHigh),                        // FG_SIGNAL_ANALYZER_1_POLARITY
    // FG_SIGNAL_ANALYZER_1_PERIOD_CURRENT, _MAX, _MIN, _PULSE_COUNT
    savedOnly(200432), savedOnly(200433), savedOnly(200434), savedOnly(200435),
    savedOnly(200439),                          // FG_SIGNAL_ANALYZER_PULSE_COUNT_DIFFERENCE
    step(200438, 1),                            // FG_SIGNAL_ANALYZER_CLEAR, FG_APPLY
    step(200440, kCam0ExSync),                  // FG_CUSTOM_SIGNAL_EVENT_0_SOURCE
    step(200441, kHigh),                        // FG_CUSTOM_SIGNAL_EVENT_0_POLARITY
    step(200442, kCam0Flash),                   // FG_CUSTOM_SIGNAL_EVENT_1_SOURCE
    step(200443, kHigh),                        // FG_CUSTOM_SIGNAL_EVENT_1_POLARITY
};
// clang-format on

}  // namespace

std::span<const OrderRow> lineOrder() { return kLineOrder; }

}  // namespace tevo::line
