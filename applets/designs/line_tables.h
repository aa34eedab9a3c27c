// Register-binding tables of the line-scan applets: the trigger-module and
// board I/O names of the design list, the line trigger and I/O rows of the
// SDK table, their texts, and the events every camera binds. The image path
// and board names, and the SDK rows before the line trigger, are those of
// the area tables.
#ifndef TEVO_DESIGNS_LINE_TABLES_H
#define TEVO_DESIGNS_LINE_TABLES_H

#include "area_tables.h"

namespace tevo::designs::line {

using area::kOnce;
using area::kPerCamera;

// A loop over the letter n with eight values. kBoardIoRuns pairs it with the two GPO templates
// (select and invert), which matches the eight GPO source and polarity pairs in kSdkLineTrigger.
inline constexpr NameLoop kEight[] = {{'n', NameLoop::Numbers, 8}};
// The same loop with two values. kBoardIoRuns uses it for the front GPO pair, the six analyzer
// templates and the custom signal event pair, each of which has instances 0 and 1 in
// kSdkLineTrigger. Those runs consume 2 + 2 + 2 + 1 + 6 + 2 + 2 = 17 templates, the length of
// kBoardIoNames.
inline constexpr NameLoop kTwo[] = {{'n', NameLoop::Numbers, 2}};

// ---- Image window of each camera (after its LUT) ---------------------------------

inline constexpr NameTemplate kImageWindowNames[] = {
    {"Device1_Process{k}_Trigger_Trigger_YOffset"},
    {"Device1_Process{k}_Trigger_Trigger_YLength"},
    {"Device1_Process{k}_ImageHeight_ImageHeight"},
};

// ---- Camera trigger modules ------------------------------------------------------
//
// In the order the line trigger parameters write them, camera by camera. The
// board's one debounce prescaler is written by every camera's debounce time;
// it is listed with camera 0's.

inline constexpr NameTemplate kCameraTriggerNames[] = {
    {"Device1_Process{k}_Trigger_Trigger_LineTriggerMode"},
    {"Device1_Process{k}_Trigger_Trigger_ExsyncEnable"},
    {"Device1_Process{k}_Trigger_Trigger_LineTrgInSourceA"},
    {"Device1_Process{k}_Trigger_InputSignal_LineTrgInSourceA_Input_Select"},
    {"Device1_Process{k}_Trigger_Trigger_LineTrgInPolarity"},
    {"Device1_Process{k}_Trigger_Trigger_LineTrgDebouncingTime", 5},
    {"Device1_Process{N}_Trigger_Inputs_Debounce8_Prescale_Period", 2, 0, 0},
    {"Device1_Process{k}_Trigger_Trigger_LineTrgDownscaler"},
    {"Device1_Process{k}_Trigger_Trigger_LineTrgPhase"},
    {"Device1_Process{k}_Trigger_Trigger_EncoderABMode"},
    {"Device1_Process{k}_Trigger_Trigger_LineTrgInSourceB"},
    {"Device1_Process{k}_Trigger_InputSignal_LineTrgInSourceB_Input_Select"},
    {"Device1_Process{k}_Trigger_Trigger_EncoderABLead"},
    {"Device1_Process{k}_Trigger_Trigger_EncoderCompensation"},
    {"Device1_Process{k}_Trigger_Trigger_EncoderCompensationCount"},
    {"Device1_Process{k}_Trigger_Trigger_ExsyncPeriod", 5},
    {"Device1_Process{k}_Trigger_Trigger_ExsyncExposure", 5},
    {"Device1_Process{k}_Trigger_Trigger_ExsyncPolarity"},
    {"Device1_Process{k}_Trigger_Trigger_Exsync2Delay", 5},
    {"Device1_Process{k}_Trigger_Trigger_ImgTriggerMode"},
    {"Device1_Process{k}_Trigger_Trigger_MaxGatedHeight"},
    {"Device1_Process{k}_Trigger_Trigger_ImgTriggerEnable"},
    {"Device1_Process{k}_Trigger_Trigger_FlashEnable"},
    {"Device1_Process{k}_Trigger_Trigger_ImgTrgIsBusy"},
    {"Device1_Process{k}_Trigger_Trigger_ImgTrgInSource"},
    {"Device1_Process{k}_Trigger_InputSignal_ImgTrgInSource_Input_Select"},
    {"Device1_Process{k}_Trigger_Trigger_ImgTrgInPolarity"},
    {"Device1_Process{k}_Trigger_Trigger_ImgTrgDelay"},
    {"Device1_Process{k}_Trigger_Trigger_ImgTrgDebouncingTime", 5},
    {"Device1_Process{k}_Trigger_Trigger_FlashPolarity"},
    {"Device1_Process{k}_Trigger_Trigger_FlashDelay"},
    {"Device1_Process{k}_Trigger_Trigger_SoftwareTrgPulse"},
    {"Device1_Process{k}_Trigger_Trigger_SoftwareTrgInput"},
};
// Pairs written by one parameter stay together, camera by camera.
inline constexpr NameRun kCameraTriggerRuns[] = {
    {kPerCamera, 1}, {kPerCamera, 1}, {kPerCamera, 2}, {kPerCamera, 1},  // mode, ExSync on, source A, polarity
    {kPerCamera, 2},                                                     // debounce time (and prescaler)
    {kPerCamera, 1}, {kPerCamera, 1}, {kPerCamera, 1}, {kPerCamera, 2},  // downscale, phase, encoder, source B
    {kPerCamera, 1}, {kPerCamera, 1}, {kPerCamera, 1},                   // encoder lead and compensation
    {kPerCamera, 1}, {kPerCamera, 1}, {kPerCamera, 1}, {kPerCamera, 1},  // ExSync period, exposure, polarity, delay
    {kPerCamera, 2}, {kPerCamera, 1}, {kPerCamera, 1}, {kPerCamera, 1},  // image trigger mode, on, flash on, busy
    {kPerCamera, 2}, {kPerCamera, 1}, {kPerCamera, 1},                   // image trigger source, polarity, delay
    {kPerCamera, 1}, {kPerCamera, 1}, {kPerCamera, 1},                   // its debounce; flash polarity, delay
    {kPerCamera, 1}, {kPerCamera, 1},                                    // software trigger pulse and level
};

// ---- Board I/O in the trigger process ------------------------------------------------

inline constexpr NameTemplate kBoardIoNames[] = {
    {"Device1_Process{N}_Trigger_OutputMapping_CamTrigger{k}_SelectTrigger_SelectSignal_Select"},
    {"Device1_Process{N}_Trigger_OutputMapping_CamTrigger{k}_SelectTrigger_Polarity_Invert"},
    {"Device1_Process{N}_Trigger_OutputMapping_SelectGPO_Select{n}_SelectSignal_Select"},
    {"Device1_Process{N}_Trigger_OutputMapping_SelectGPO_Select{n}_Polarity_Invert"},
    {"Device1_Process{N}_Trigger_OutputMapping_SelectFrontGPO_Select{n}_SelectSignal_Select"},
    {"Device1_Process{N}_Trigger_OutputMapping_SelectFrontGPO_Select{n}_Polarity_Invert"},
    {"Device1_Process{N}_Trigger_Inputs_InputStatus_Status"},
    {"Device1_Process{N}_Trigger_Analyzer_Analyzer{n}_Select_SelectSignal_Select"},
    {"Device1_Process{N}_Trigger_Analyzer_Analyzer{n}_Select_Polarity_Invert"},
    {"Device1_Process{N}_Trigger_Analyzer_Analyzer{n}_PeriodCurrent", 5},
    {"Device1_Process{N}_Trigger_Analyzer_Analyzer{n}_PeriodMax", 5},
    {"Device1_Process{N}_Trigger_Analyzer_Analyzer{n}_PeriodMin", 5},
    {"Device1_Process{N}_Trigger_Analyzer_Analyzer{n}_PulseCountSignal_Status"},
    {"Device1_Process{N}_Trigger_Analyzer_Difference_Status", 3},
    {"Device1_Process{N}_Trigger_Analyzer_Clear_Value"},
    {"Device1_Process{N}_Trigger_Events_SelectCustomSignalEvent{n}_SelectSignal_Select"},
    {"Device1_Process{N}_Trigger_Events_SelectCustomSignalEvent{n}_Polarity_Invert"},
};
// A camera's own trigger output exists only for the cameras there are.
inline constexpr NameRun kBoardIoRuns[] = {
    {kPerCamera, 2}, {kEight, 2}, {kTwo, 2}, {kOnce, 1}, {kTwo, 6}, {kOnce, 2}, {kTwo, 2},
};

// ---- SDK parameters of the line trigger and I/O, in index order -------------------

inline constexpr SdkParameter kSdkLineTrigger[] = {
    {"FG_LINETRIGGERMODE", 8102},
    {"FG_EXSYNCON", 8300},
    {"FG_LINETRIGGERINSRC", 8112},
    {"FG_LINETRIGGERINPOLARITY", 8115},
    {"FG_LINETRIGGERDEBOUNCING", 110063},
    {"FG_LINE_DOWNSCALE", 24040},
    {"FG_LINE_DOWNSCALEINIT", 24050},
    {"FG_SHAFTENCODERON", 9110},
    {"FG_SHAFTENCODERMODE", 110065},
    {"FG_SHAFTENCODERINSRC", 9100},
    {"FG_SHAFTENCODERLEADING", 9120},
    {"FG_SHAFTENCODER_COMPENSATION_ENABLE", 200370},
    {"FG_SHAFTENCODER_COMPENSATION_COUNT", 200371},
    {"FG_LINEPERIODE", 96},
    {"FG_LINEEXPOSURE", 10030},
    {"FG_EXSYNCPOLARITY", 8420},
    {"FG_LINETRIGGERDELAY", 8900},
    {"FG_IMGTRIGGERMODE", 8104},
    {"FG_IMGTRIGGERON", 8106},
    {"FG_FLASHON", 8600},
    {"FG_IMGTRIGGER_ASYNC_HEIGHT", 110067},
    {"FG_IMGTRIGGER_IS_BUSY", 110066},
    {"FG_IMGTRIGGERINSRC", 8113},
    {"FG_IMGTRIGGERINPOLARITY", 8116},
    {"FG_IMGTRIGGERGATEDELAY", 8118},
    {"FG_IMGTRIGGERDEBOUNCING", 110064},
    {"FG_FLASH_POLARITY", 24060},
    {"FG_STROBEPULSEDELAY", 8700},
    {"FG_SENDSOFTWARETRIGGER", 8800},
    {"FG_SETSOFTWARETRIGGER", 8801},
    {"FG_TRIGGERCAMERA_SOURCE", 200338},
    {"FG_TRIGGERCAMERA_POLARITY", 200354},
    {"FG_TRIGGEROUT_GPO_0_SOURCE", 200384},
    {"FG_TRIGGEROUT_GPO_0_POLARITY", 200410},
    {"FG_TRIGGEROUT_GPO_1_SOURCE", 200385},
    {"FG_TRIGGEROUT_GPO_1_POLARITY", 200411},
    {"FG_TRIGGEROUT_GPO_2_SOURCE", 200386},
    {"FG_TRIGGEROUT_GPO_2_POLARITY", 200412},
    {"FG_TRIGGEROUT_GPO_3_SOURCE", 200387},
    {"FG_TRIGGEROUT_GPO_3_POLARITY", 200413},
    {"FG_TRIGGEROUT_GPO_4_SOURCE", 200388},
    {"FG_TRIGGEROUT_GPO_4_POLARITY", 200414},
    {"FG_TRIGGEROUT_GPO_5_SOURCE", 200389},
    {"FG_TRIGGEROUT_GPO_5_POLARITY", 200415},
    {"FG_TRIGGEROUT_GPO_6_SOURCE", 200390},
    {"FG_TRIGGEROUT_GPO_6_POLARITY", 200416},
    {"FG_TRIGGEROUT_GPO_7_SOURCE", 200391},
    {"FG_TRIGGEROUT_GPO_7_POLARITY", 200417},
    {"FG_TRIGGEROUT_FRONT_GPO_0_SOURCE", 200392},
    {"FG_TRIGGEROUT_FRONT_GPO_0_POLARITY", 200418},
    {"FG_TRIGGEROUT_FRONT_GPO_1_SOURCE", 200393},
    {"FG_TRIGGEROUT_FRONT_GPO_1_POLARITY", 200419},
    {"FG_DIGIO_OUTPUT", 14020},
    {"FG_DIGIO_INPUT", 14010},
    {"FG_SIGNAL_ANALYZER_0_SOURCE", 200420},
    {"FG_SIGNAL_ANALYZER_0_POLARITY", 200421},
    {"FG_SIGNAL_ANALYZER_0_PERIOD_CURRENT", 200422},
    {"FG_SIGNAL_ANALYZER_0_PERIOD_MAX", 200423},
    {"FG_SIGNAL_ANALYZER_0_PERIOD_MIN", 200424},
    {"FG_SIGNAL_ANALYZER_0_PULSE_COUNT", 200425},
    {"FG_SIGNAL_ANALYZER_1_SOURCE", 200430},
    {"FG_SIGNAL_ANALYZER_1_POLARITY", 200431},
    {"FG_SIGNAL_ANALYZER_1_PERIOD_CURRENT", 200432},
    {"FG_SIGNAL_ANALYZER_1_PERIOD_MAX", 200433},
    {"FG_SIGNAL_ANALYZER_1_PERIOD_MIN", 200434},
    {"FG_SIGNAL_ANALYZER_1_PULSE_COUNT", 200435},
    {"FG_SIGNAL_ANALYZER_PULSE_COUNT_DIFFERENCE", 200439},
    {"FG_SIGNAL_ANALYZER_CLEAR", 200438},
    {"FG_CUSTOM_SIGNAL_EVENT_0_SOURCE", 200440},
    {"FG_CUSTOM_SIGNAL_EVENT_0_POLARITY", 200441},
    {"FG_CUSTOM_SIGNAL_EVENT_1_SOURCE", 200442},
    {"FG_CUSTOM_SIGNAL_EVENT_1_POLARITY", 200443},
};

// ---- Descriptions ----------------------------------------------------------------------
//
// The texts in which the line-scan applets differ from the area ones; every
// other name takes the area text. Both analyzers share their texts.

inline constexpr const char kAnalyzerSource[] = "Select the signal source analyzer module 0";
// Like kAnalyzerSource, this text is stored once and referenced by both analyzer 0's and analyzer
// 1's rows in kDescriptions, so editing it changes the text of both analyzers.
inline constexpr const char kAnalyzerPolarity[] = "Select the signal analyzer module 0 polarity";
// Shared by both analyzers' current-period rows. The maximum and minimum texts below describe
// values collected since a reset; FG_SIGNAL_ANALYZER_CLEAR's entry describes that as clearing all
// measurement results.
inline constexpr const char kAnalyzerPeriodCurrent[] =
    "Will return the last meassured period of the selected souce and polarity.";
inline constexpr const char kAnalyzerPeriodMax[] =
    "Will return the maximum meassured period of the selected souce and polarity after reset.";
inline constexpr const char kAnalyzerPeriodMin[] =
    "Will return the minimum meassured period of the selected souce and polarity after reset.";
// Both analyzers' pulse counts feed FG_SIGNAL_ANALYZER_PULSE_COUNT_DIFFERENCE, which is analyzer 0
// minus analyzer 1. For example, 1000 ExSync pulses on analyzer 0 and 999 returned lines on
// analyzer 1 read as 1.
inline constexpr const char kAnalyzerPulseCount[] =
    "Returns the number of rising edges e.g. pulses of the selected source and polarity after reset.";

// Keyed by SDK parameter name. In a line design's Texts list this table comes first, so where it
// and a later table both name a parameter, this text is used; names missing here fall through to
// kRgbDescriptions and then area::kDescriptions. From FG_LINETRIGGERMODE on, the entries follow
// the order of kSdkLineTrigger. The entries before it name parameters that kSdkLineTrigger does
// not list.
inline constexpr ParameterText kDescriptions[] = {
    {"FG_DMASTATUS", "Returns the status of the DMA transmission."},
    {"FG_SYSTEMMONITOR_FPGA_TEMPERATURE", "Returns the current FPGA die temperature."},
    {"FG_SYSTEMMONITOR_FPGA_VCC_INT", "Returns the current FPGA internal Vcc."},
    {"FG_SYSTEMMONITOR_FPGA_VCC_AUX", "Returns the current FPGA auxiliary Vcc."},
    {"FG_SYSTEMMONITOR_FPGA_VCC_BRAM", "Returns the current FPGA BRAM Vcc."},
    {"FG_SYSTEMMONITOR_PCIE_TRAINED_PAYLOAD_SIZE", "Returns the PCIe trained payload size."},
    {"FG_SYSTEMMONITOR_EXTENSION_CONNECTOR_PRESENT", "Information if the extension connector is present."},
    {"FG_SYSTEMMONITOR_FPGA_DNA", "Returns the FPGA DNA."},
    {"FG_SYSTEMMONITOR_CHANNEL_CURRENT", "Returns the Channel Current."},
    {"FG_SYSTEMMONITOR_CHANNEL_VOLTAGE", "Returns the Channel Voltage."},
    {"FG_SYSTEMMONITOR_CHANNEL_STATE", "Returns the Channel State."},
    {"FG_FILLLEVEL", "Fill level of the buffers."},
    {"FG_OVERFLOW", "Signals if the image buffer is in overflow state."},
    {"FG_FORMAT", "Pixel format of the output image."},
    {"FG_PIXELDEPTH", "Internal processing bit depth of the applet."},
    {"FG_CAMERASIMULATOR_PATTERN", "Camera simulator pattern selector."},
    {"FG_CAMERASIMULATOR_PATTERN_OFFSET", "Adds the defined value as an offset to the generated patterns."},
    {"FG_CAMERASIMULATOR_ROLL", "Select rolling or static pattern."},
    {"FG_CAMERASIMULATOR_PIXEL_FREQUENCY", "Defines the pixel frequency of the camera simulator."},
    {"FG_CAMERASIMULATOR_LINERATE", "Defines the line rate of the camera simulator."},
    {"FG_CAMERASIMULATOR_FRAMERATE", "Camera simulator framerate."},
    {"FG_CAMERASIMULATOR_TRIGGER_MODE", "Select the trigger module to trigger the camera simulator."},
    {"FG_IMG_SELECT", "Defines which image in a sequence is grabbed."},
    {"FG_LUT_ENABLE", "Switch the LUT and processing functionality on or off."},
    {"FG_LUT_IMPLEMENTATION_TYPE", "Type of LUT implementation."},
    {"FG_LUT_IN_BITS", "Pixel bit depth at LUT input."},
    {"FG_LUT_OUT_BITS", "Pixel bit depth at LUT output."},
    {"FG_LUT_CUSTOM_FILE", "Filename with custom lookup table values."},
    {"FG_LUT_SAVE_FILE", "Save current LUT configuration."},
    {"FG_LINETRIGGERMODE",
     "This parameter selects the operation mode for the Exsync signal generation. The source for the external "
     "trigger input can be selected via the parameters SourceA and SourceB. Grabber_Controlled: Exsync is "
     "generated periodically by the internal signal generator. ASync_Trigger: Each external trigger signal "
     "from a peripheral device is used to generate an ExSync based on the defined exposure time. "
     "Grabber_Controlled_Gated: Exsync is generated periodically by the internal signal generator during the "
     "acquisition of a frame. Extern_Trigger_Gated: An external trigger signal from a peripheral device is "
     "used to generate the ExSync during the acquisition of a frame only."},
    {"FG_EXSYNCON",
     "Enables or disables the ExSync output to the camera. Please make sure that the camera is expecting this "
     "signal and interprets it in the expected way. The polarity of this signal is relevant for proper "
     "functionality."},
    {"FG_LINETRIGGERINSRC",
     "Trigger input signal source for the ExSync generation. This signal is also interpreted as source A when "
     "using a shaft encoder. This is only relevant if the TriggerMode is set to ASync_Trigger."},
    {"FG_LINETRIGGERINPOLARITY",
     "The parameter defines the polarity of the external input trigger signal encoder source A and source B. "
     "When set to LowActive, the Exsync generator starts on a falling edge of the signal specified by the "
     "parameter FG_IMGTRIGGERINSRC. Otherwise, the Exsync generation starts on a rising edge. This is only "
     "relevant if the TriggerMode is set to Extern_Trigger."},
    {"FG_LINETRIGGERDEBOUNCING",
     "This parameter specifies the debouncing time of the input line trigger, events, IO forwarwards and "
     "analyzers. Signals must keep the same state during the debounce time to be detected as such. Fast signal "
     "changes within the debounce time will be filtered out."},
    {"FG_LINE_DOWNSCALE",
     "Downscale factor of the trigger input signal. Specifies the number of external input trigger signals, "
     "which are needed to generate a single Exsync. This is only relevant if the TriggerMode is set to an "
     "external ASync_trigger mode."},
    {"FG_LINE_DOWNSCALEINIT",
     "Phase of the downscaling with respect to the image gate. Specifies the number of external input trigger "
     "signals, which are needed to generate the first Exsync of a frame. This is only relevant if the "
     "TriggerMode is set to ASync_Trigger_Gated."},
    {"FG_SHAFTENCODERON",
     "Switch shaft encoder filter enable switch. Specifies whether a single trigger input (off = A only) is "
     "used for the Exsync generation, or the signals A and B (on)."},
    {"FG_SHAFTENCODERMODE",
     "Select the shaft encoder mode. Filter_x1: Exsync is generated for a forward rotation of the shaft "
     "encoder in single resolution, i.e., a trigger pulse for a rising edge of LineTrgInSourceA. Filter_x2: "
     "Exsync is generated for a forward rotation of the shaft encoder in double resolution, i.e., a trigger "
     "pulse for a rising edge of LineTrgInSourceA and a rising edge of LineTrgInSourceB. Filter_x4: Exsync is "
     "generated for a forward rotation of the shaft encoder in quad resolution, i.e., a trigger pulse for a "
     "rising and a falling edge of LineTrgInSourceA and a rising and a falling edge of LineTrgInSourceB."},
    {"FG_SHAFTENCODERINSRC",
     "Trigger input signal source for the ExSync generation. This signal is also interpreted as source B when "
     "using a shaft encoder. This is only relevant if the TriggerMode is set to ASync_Trigger."},
    {"FG_SHAFTENCODERLEADING",
     "Defines the leading signal / direction for the shadt encoder. A foreward movement is defined by a rising "
     "edge of signal A before signal B if the parameter is set to Signal_AB. Source_A: Forward is defined by A "
     "before B. Source_B: Forward is defined by B before A."},
    {"FG_SHAFTENCODER_COMPENSATION_ENABLE",
     "Enables or disables the shaft encoder rollback compensation. Is relevant in case of a shaft encoder AB "
     "configuration. If switched to ON, in case of shaft encoder backward movement the operator counts how "
     "many shaft encoder steps the shaft encoder moves backwards. When the shaft encoder moves forwards again, "
     "this number of shaft encoder steps (now forward direction) is not transmitted as external trigger "
     "signals. Only after the transportation belt is back to the place where the backward movement started, "
     "the shaft encoder steps (forward direction) are transmitted as external trigger signals again. If "
     "switched to OFF, the operator simply doesn't transmit any trigger signals as long as the transportation "
     "belt moves backwards. As soon as the transport belt starts to move forwards again, the operator "
     "transmits the shaft encoder steps (forward direction) as trigger signals."},
    {"FG_SHAFTENCODER_COMPENSATION_COUNT",
     "Read or write the current compensation count. Value 0 refers to no compensation. You can reset the "
     "compensator by writing 0 to the parameter. Is based on a 20bit counter enabling a backward movement of "
     "up to 1048576 steps."},
    {"FG_LINEPERIODE",
     "Length of the ExSync period. It defines the line frequency when using the grabber controlled mode to "
     "send a trigger signal to the connected camera. Note that the value of the line period needs to be "
     "greater than the line delay."},
    {"FG_LINEEXPOSURE",
     "Length of the ExSync signal pulse. This parameter specifies the pulse width of the Exsync signal, which "
     "can be used by many cameras as externaly defined exposure time. By this it is possible to adjust the "
     "exposure time during runtime via software, even while grabbing."},
    {"FG_EXSYNCPOLARITY",
     "Polarity of the ExSync output signal. Adjusts the polarity of the Exsync signal genarator to the "
     "polarity accepted by the connected camera. Use LowActive, if the camera starts exposure on a falling "
     "edge, otherwise use HighActive."},
    {"FG_LINETRIGGERDELAY",
     "Delay of the ExSync signal with respect to the trigger input signal. Specifies the delay of the "
     "generated Exsync signal, with respect to an external trigger input. The resulting Exsync2 signal is a "
     "delayed clone of the Exsync. Polarity, period, etc. are the same as for Exsync. Note that the line delay "
     "needs to be less than the line period even for external trigger modes where the internal line period is "
     "not used."},
    {"FG_IMGTRIGGERMODE",
     "Trigger mode to the image generation. An image trigger can define the start and length of an image. "
     "FreeRun: All incoming lines received from camera are accepted. Image size is defined by ROI. "
     "ASync_External_Trigger: At the rising edge of an accepted image trigger input signal, a new frame is "
     "started and incoming lines are appended to an image up to ROI-Height. A new rising edge of the image "
     "trigger is only accepted after the current frame is finished. Gated_External_Trigger: In gated mode, the "
     "input signal active state defines the height of the resulting frame. ROI-Height is the maximum height. "
     "_Multibuffer modes can handle a certain number of lines for multiple frames of ROI size."},
    {"FG_IMGTRIGGERON", "Enable or disable the image trigger module. The off state corresponds to FreeRun."},
    {"FG_FLASHON",
     "Switch the flash signal on or off. The pulse width of the flash signal is equal to one line period. This "
     "will give a signal between the first Exsync rising edge and the following. A single Trigger is fired for "
     "a full frame. Flash Delay->Image Trigger will delay this by a given number of Exsync's."},
    {"FG_IMGTRIGGER_ASYNC_HEIGHT",
     "Total image height in lines in case of multi buffer mode. Only relevant if a Multibuffer image trigger "
     "mode is used."},
    {"FG_IMGTRIGGER_IS_BUSY",
     "Using this readonly value it is possible to check if the image trigger is busy. This means that a image "
     "is currently acquired. During this time an additional image trigger will be ignored."},
    {"FG_IMGTRIGGERINSRC",
     "Image trigger input signal source. Specifies the signal source which is used to trigger the image "
     "acquisition. This is only relevant if the Image Trigger Mode is set to Extern/Gate."},
    {"FG_IMGTRIGGERINPOLARITY", "Polarity of the image trigger input."},
    {"FG_IMGTRIGGERGATEDELAY",
     "Delay of the image gate in lines with respect to ExSync. The image trigger will be delayed by a defined "
     "number of lines."},
    {"FG_IMGTRIGGERDEBOUNCING",
     "This parameter specifies the debouncing time of the input image trigger. Signals must keep the same "
     "state during the debounce time to be detected as such. Fast signal changes within the debounce time will "
     "be filtered out."},
    {"FG_FLASH_POLARITY", "Defines the generated Flash signal polarity."},
    {"FG_STROBEPULSEDELAY",
     "Delay of the flash signal in lines with respect to the image trigger input signal with respect to ExSync."},
    {"FG_SENDSOFTWARETRIGGER",
     "Generates a software trigger pulse when applied (=1). Setting this parameter to 1 will generate a "
     "software trigger. This is only relevant if the TriggerMode is set to an external trigger mode and Image "
     "Trigger Source is set to SoftwareTrigger."},
    {"FG_SETSOFTWARETRIGGER",
     "Turn software trigger signal on or off. With this parameter a software gate can be produced in case of "
     "an extern gated image trigger mode."},
    {"FG_TRIGGERCAMERA_SOURCE", "Select the camera trigger source signal"},
    {"FG_TRIGGERCAMERA_POLARITY", "Camera trigger signal polarity"},
    {"FG_TRIGGEROUT_GPO_0_SOURCE", "Select the signal source for GPO 0 output"},
    {"FG_TRIGGEROUT_GPO_0_POLARITY", "GPO 0 signal polarity. Ignored if source is VCC or GND."},
    {"FG_TRIGGEROUT_GPO_1_SOURCE", "Select the signal source for GPO 1 output"},
    {"FG_TRIGGEROUT_GPO_1_POLARITY", "GPO 1 signal polarity. Ignored if source is VCC or GND."},
    {"FG_TRIGGEROUT_GPO_2_SOURCE", "Select the signal source for GPO 2 output"},
    {"FG_TRIGGEROUT_GPO_2_POLARITY", "GPO 2 signal polarity. Ignored if source is VCC or GND."},
    {"FG_TRIGGEROUT_GPO_3_SOURCE", "Select the signal source for GPO 3 output"},
    {"FG_TRIGGEROUT_GPO_3_POLARITY", "GPO 3 signal polarity. Ignored if source is VCC or GND."},
    {"FG_TRIGGEROUT_GPO_4_SOURCE", "Select the signal source for GPO 4 output"},
    {"FG_TRIGGEROUT_GPO_4_POLARITY", "GPO 4 signal polarity. Ignored if source is VCC or GND."},
    {"FG_TRIGGEROUT_GPO_5_SOURCE", "Select the signal source for GPO 5 output"},
    {"FG_TRIGGEROUT_GPO_5_POLARITY", "GPO 5 signal polarity. Ignored if source is VCC or GND."},
    {"FG_TRIGGEROUT_GPO_6_SOURCE", "Select the signal source for GPO 6 output"},
    {"FG_TRIGGEROUT_GPO_6_POLARITY", "GPO 6 signal polarity. Ignored if source is VCC or GND."},
    {"FG_TRIGGEROUT_GPO_7_SOURCE", "Select the signal source for GPO 7 output"},
    {"FG_TRIGGEROUT_GPO_7_POLARITY", "GPO 7 signal polarity. Ignored if source is VCC or GND."},
    {"FG_TRIGGEROUT_FRONT_GPO_0_SOURCE", "Select the signal source for front GPO 0 output"},
    {"FG_TRIGGEROUT_FRONT_GPO_0_POLARITY", "Front GPO 0 signal polarity. Ignored if source is VCC or GND."},
    {"FG_TRIGGEROUT_FRONT_GPO_1_SOURCE", "Select the signal source for front GPO 1 output"},
    {"FG_TRIGGEROUT_FRONT_GPO_1_POLARITY", "Front GPO 1 signal polarity. Ignored if source is VCC or GND."},
    {"FG_DIGIO_OUTPUT",
     "Set the output values on output number 3 and 7. This is a 2 bit value. One bit for each output. Bit 0 of "
     "the parameter refers to the value at output 3, while bit 1 refers to output 7. The parameter will "
     "overwrite parameters FG_TRIGGEROUT_GPO_0_SOURCE and FG_TRIGGEROUT_GPO_7_SOURCE. If these parameters are "
     "not set to VCC or GND this parameter will return value -1 as it cannot represent the value as a bitmask."},
    {"FG_DIGIO_INPUT",
     "Read the current state of all digital inputs. You can read the current state of these inputs using this "
     "parameter. LSB Bit 0 of the read value represents input 0, bit 1 represents input 1 and so on. Bits 0 to "
     "7 use GPI 0 to 7. Front GPI 0 to 3 are represented by bits 8 to 11."},
    {"FG_SIGNAL_ANALYZER_0_SOURCE", kAnalyzerSource},
    {"FG_SIGNAL_ANALYZER_0_POLARITY", kAnalyzerPolarity},
    {"FG_SIGNAL_ANALYZER_0_PERIOD_CURRENT", kAnalyzerPeriodCurrent},
    {"FG_SIGNAL_ANALYZER_0_PERIOD_MAX", kAnalyzerPeriodMax},
    {"FG_SIGNAL_ANALYZER_0_PERIOD_MIN", kAnalyzerPeriodMin},
    {"FG_SIGNAL_ANALYZER_0_PULSE_COUNT", kAnalyzerPulseCount},
    {"FG_SIGNAL_ANALYZER_1_SOURCE", kAnalyzerSource},
    {"FG_SIGNAL_ANALYZER_1_POLARITY", kAnalyzerPolarity},
    {"FG_SIGNAL_ANALYZER_1_PERIOD_CURRENT", kAnalyzerPeriodCurrent},
    {"FG_SIGNAL_ANALYZER_1_PERIOD_MAX", kAnalyzerPeriodMax},
    {"FG_SIGNAL_ANALYZER_1_PERIOD_MIN", kAnalyzerPeriodMin},
    {"FG_SIGNAL_ANALYZER_1_PULSE_COUNT", kAnalyzerPulseCount},
    {"FG_SIGNAL_ANALYZER_PULSE_COUNT_DIFFERENCE",
     "Use this read only parameter to check the difference of the signal analyzer 0 and 1 pulse counter values "
     "(Analyzer 0 - Analyzer 1 value). This can be used to check for trigger lost signals if analyzer 0 will "
     "count the exsyc pulses and analyzer 1 the returned camera lines. In this case the difference is between "
     "0 and 1 for sinle line cameras with no extra delay."},
    {"FG_SIGNAL_ANALYZER_CLEAR", "Clear all measurement results. "},
    {"FG_CUSTOM_SIGNAL_EVENT_0_SOURCE", "Select the signal source for the custom signal event 0"},
    {"FG_CUSTOM_SIGNAL_EVENT_0_POLARITY", "Select the signal polarity for the custom signal event 0"},
    {"FG_CUSTOM_SIGNAL_EVENT_1_SOURCE", "Select the signal source for the custom signal event 1"},
    {"FG_CUSTOM_SIGNAL_EVENT_1_POLARITY", "Select the signal polarity for the custom signal event 1"},
};

// ---- Events of camera {k} ----------------------------------------------------------------

inline constexpr InternalEvent kInternalEvents[] = {
    {"Device1_Process{k}_Overflow_Overflow", "FG_OVERFLOW_CAM{k}"},
    {"Device1_Process{N}_Trigger_Inputs_InputEvents_InputEvents_Pin0", "FG_TRIGGER_INPUT0_RISING"},
    {"Device1_Process{N}_Trigger_Inputs_InputEvents_InputEvents_NotPin0", "FG_TRIGGER_INPUT0_FALLING"},
    {"Device1_Process{N}_Trigger_Inputs_InputEvents_InputEvents_Pin1", "FG_TRIGGER_INPUT1_RISING"},
    {"Device1_Process{N}_Trigger_Inputs_InputEvents_InputEvents_NotPin1", "FG_TRIGGER_INPUT1_FALLING"},
    {"Device1_Process{N}_Trigger_Inputs_InputEvents_InputEvents_Pin2", "FG_TRIGGER_INPUT2_RISING"},
    {"Device1_Process{N}_Trigger_Inputs_InputEvents_InputEvents_NotPin2", "FG_TRIGGER_INPUT2_FALLING"},
    {"Device1_Process{N}_Trigger_Inputs_InputEvents_InputEvents_Pin3", "FG_TRIGGER_INPUT3_RISING"},
    {"Device1_Process{N}_Trigger_Inputs_InputEvents_InputEvents_NotPin3", "FG_TRIGGER_INPUT3_FALLING"},
    {"Device1_Process{N}_Trigger_Inputs_InputEvents_InputEvents_Pin4", "FG_TRIGGER_INPUT4_RISING"},
    {"Device1_Process{N}_Trigger_Inputs_InputEvents_InputEvents_NotPin4", "FG_TRIGGER_INPUT4_FALLING"},
    {"Device1_Process{N}_Trigger_Inputs_InputEvents_InputEvents_Pin5", "FG_TRIGGER_INPUT5_RISING"},
    {"Device1_Process{N}_Trigger_Inputs_InputEvents_InputEvents_NotPin5", "FG_TRIGGER_INPUT5_FALLING"},
    {"Device1_Process{N}_Trigger_Inputs_InputEvents_InputEvents_Pin6", "FG_TRIGGER_INPUT6_RISING"},
    {"Device1_Process{N}_Trigger_Inputs_InputEvents_InputEvents_NotPin6", "FG_TRIGGER_INPUT6_FALLING"},
    {"Device1_Process{N}_Trigger_Inputs_InputEvents_InputEvents_Pin7", "FG_TRIGGER_INPUT7_RISING"},
    {"Device1_Process{N}_Trigger_Inputs_InputEvents_InputEvents_NotPin7", "FG_TRIGGER_INPUT7_FALLING"},
    {"Device1_Process{N}_Trigger_Inputs_InputEvents_InputFrontEvents_FrontPin0", "FG_TRIGGER_FRONT_GPI0_RISING"},
    {"Device1_Process{N}_Trigger_Inputs_InputEvents_InputFrontEvents_FrontNotPin0", "FG_TRIGGER_FRONT_GPI0_FALLING"},
    {"Device1_Process{N}_Trigger_Inputs_InputEvents_InputFrontEvents_FrontPin1", "FG_TRIGGER_FRONT_GPI1_RISING"},
    {"Device1_Process{N}_Trigger_Inputs_InputEvents_InputFrontEvents_FrontNotPin1", "FG_TRIGGER_FRONT_GPI1_FALLING"},
    {"Device1_Process{N}_Trigger_Inputs_InputEvents_InputFrontEvents_FrontPin2", "FG_TRIGGER_FRONT_GPI2_RISING"},
    {"Device1_Process{N}_Trigger_Inputs_InputEvents_InputFrontEvents_FrontNotPin2", "FG_TRIGGER_FRONT_GPI2_FALLING"},
    {"Device1_Process{N}_Trigger_Inputs_InputEvents_InputFrontEvents_FrontPin3", "FG_TRIGGER_FRONT_GPI3_RISING"},
    {"Device1_Process{N}_Trigger_Inputs_InputEvents_InputFrontEvents_FrontNotPin3", "FG_TRIGGER_FRONT_GPI3_FALLING"},
    {"Device1_Process{N}_Trigger_Events_Events_LVAL_FVAL_Cam{k}FrameStart", "FG_START_OF_FRAME_CAM_PORT_{k}"},
    {"Device1_Process{N}_Trigger_Events_Events_LVAL_FVAL_Cam{k}FrameEnd", "FG_END_OF_FRAME_CAM_PORT_{k}"},
    {"Device1_Process{N}_Trigger_Events_Events_LVAL_FVAL_Cam{k}LineStart", "FG_START_OF_LINE_CAM_PORT_{k}"},
    {"Device1_Process{N}_Trigger_Events_Events_LVAL_FVAL_Cam{k}LineEnd", "FG_END_OF_LINE_CAM_PORT_{k}"},
    {"Device1_Process{N}_Trigger_Events_Events_LVAL_FVAL_CustomSignalEvent0", "FG_CUSTOM_SIGNAL_EVENT_0"},
    {"Device1_Process{N}_Trigger_Events_Events_LVAL_FVAL_CustomSignalEvent1", "FG_CUSTOM_SIGNAL_EVENT_1"},
};

}  // namespace tevo::designs::line

#endif
