// Register-binding tables shared by the area-scan applets. All nine designs
// follow one list; AreaDesign puts an applet's tables together from the
// slots in which its design differs.
#ifndef TEVO_DESIGNS_AREA_TABLES_H
#define TEVO_DESIGNS_AREA_TABLES_H

#include <iterator>

#include "design_binding.h"

namespace tevo::designs::area {

// ---- Run shapes --------------------------------------------------------------

inline constexpr NameLoop kPerCamera[] = {{'k', NameLoop::Cameras}};
// An empty loop list. Runs using it cover names without {k}, such as the fourteen board names and
// the trigger-process names ReadQueueStatus, Debounce8_Prescale_Period, InputStatus and
// InputStatusFrontGPI. kPerCamera above instead binds {k} to the Cameras loop.
inline constexpr std::span<const NameLoop> kOnce = {};

// These four words fill {l} of the pulse-form template. Their order matches DOWNSCALE,
// DOWNSCALE_PHASE, DELAY, WIDTH inside each FG_TRIGGER_PULSEFORMGEN group in kSdkTrigger, so keep
// the two lists in step.
inline constexpr const char* kPulseFormLeaves[] = {"Downscale_Downscale", "Downscale_SelectedPulse",
                                                   "Delay_Delay_Width", "Width_Width"};
// Three loops on one template: {g} takes four numbers, {l} the four leaf words and {k} the
// cameras. That gives 4 × 4 = 16 names per camera, the same as the sixteen
// FG_TRIGGER_PULSEFORMGEN0 to PULSEFORMGEN3 ids.
inline constexpr NameLoop kPulseFormLoops[] = {
    {'g', NameLoop::Numbers, 4}, {'l', NameLoop::Words, 0, kPulseFormLeaves}, {'k', NameLoop::Cameras}};

// Nine words: SelectTrigger, then Select0 to Select7. They line up with
// FG_TRIGGERCAMERA_OUT_SELECT followed by FG_TRIGGERCAMERA_GPO0 to GPO7 in kSdkTrigger.
inline constexpr const char* kCameraControlSelects[] = {"SelectTrigger", "Select0", "Select1", "Select2", "Select3",
                                                        "Select4",       "Select5", "Select6", "Select7"};
// The run with this shape covers two templates, the Select_Select_Value and Polarity_Invert names
// of CameraControl{k}_{s}. As in kPulseFormLoops, the camera loop comes last.
inline constexpr NameLoop kCameraControlLoops[] = {{'s', NameLoop::Words, 0, kCameraControlSelects},
                                                   {'k', NameLoop::Cameras}};
// Eight numbers fill {n} of the two SelectOutput templates, matching FG_TRIGGEROUT_SELECT_GPO_0 to
// GPO_7. There is no camera loop because those names have no {k}.
inline constexpr NameLoop kEightOutputs[] = {{'n', NameLoop::Numbers, 8}};
// Two numbers fill {n} of the SelectFrontOutput templates, matching
// FG_TRIGGEROUT_SELECT_FRONT_GPO_0 and FRONT_GPO_1.
inline constexpr NameLoop kTwoFrontOutputs[] = {{'n', NameLoop::Numbers, 2}};

// ---- Camera block: camera-process names, then trigger-process names ------------
//
// The slots in which the area designs differ are separate tables; an applet
// picks one of each (see AreaSlots below).

inline constexpr NameTemplate kBufferGeometryNames[] = {
    {"Device1_Process{k}_Buffer_0_SensorWidth"},
    {"Device1_Process{k}_Buffer_0_SensorHeight"},
    {"Device1_Process{k}_Buffer_0_XMirror"},
    {"Device1_Process{k}_Buffer_0_YMirror", 1},
    {"Device1_Process{k}_Buffer_0_PixelFormat"},
    {"Device1_Process{k}_Buffer_0_XLength"},
    {"Device1_Process{k}_Buffer_0_XOffset"},
    {"Device1_Process{k}_Buffer_0_YLength"},
    {"Device1_Process{k}_Buffer_0_YOffset"},
};

// DRAM width: one memory, or the first of several banks.
inline constexpr NameTemplate kPlainDramWidthNames[] = {
    {"Device1_Process{k}_Buffer_0_DRAM_RamAddressWidth"},
    {"Device1_Process{k}_Buffer_0_DRAM_RamDataWidth"},
};
// Both DRAM-width tables hold exactly two names, which is the fixed 2 that kCameraBlock adds for
// this slot. A width table of another length would leave that count wrong and fail the
// static_assert in AreaDesign.
inline constexpr NameTemplate kBankedDramWidthNames[] = {
    {"Device1_Process{k}_Buffer_0_DRAM_DRAM_A_0_RamAddressWidth"},
    {"Device1_Process{k}_Buffer_0_DRAM_DRAM_A_0_RamDataWidth"},
};

// Seven names that sit in kCameraBlock between the DRAM width and the LUT contents. The block's
// count adds this table's length to the lengths of the geometry, DRAM-width, LUT, Bayer-init and
// camera-trigger tables.
inline constexpr NameTemplate kFormatAndSimulatorNames[] = {
    {"Device1_Process{k}_OutputFormat_DynamicShift_Shift_Value"},
    {"Device1_Process{k}_CameraSimulator_Size_ImageWidth"},
    {"Device1_Process{k}_CameraSimulator_LineGap_Number"},
    {"Device1_Process{k}_CameraSimulator_Size_ImageHeight"},
    {"Device1_Process{k}_CameraSimulator_FrameGap_Number"},
    {"Device1_Process{k}_CameraSimulator_PixelFrequency_ActivePixel_Number"},
    {"Device1_Process{k}_CameraSimulator_PixelFrequency_SequenceLength_ImageWidth"},
};

// LUT contents take a field block (4096) or one element (4098).
inline constexpr NameTemplate kLutColourNames[] = {
    {"Device1_Process{k}_LookupTable_R_LUTcontent", 4096},
    {"Device1_Process{k}_LookupTable_G_LUTcontent", 4096},
    {"Device1_Process{k}_LookupTable_B_LUTcontent", 4096},
};
// Six names, R, G and B of table 0 and then of table 1, all with the 4096 field form. Only the
// Tetra mosaic design uses it, and its SDK list still takes the three kSdkLutColour values.
inline constexpr NameTemplate kLutColourTwoTablesNames[] = {
    {"Device1_Process{k}_LookupTable_R_0_LUTcontent", 4096},
    {"Device1_Process{k}_LookupTable_G_0_LUTcontent", 4096},
    {"Device1_Process{k}_LookupTable_B_0_LUTcontent", 4096},
    {"Device1_Process{k}_LookupTable_R_1_LUTcontent", 4096},
    {"Device1_Process{k}_LookupTable_G_1_LUTcontent", 4096},
    {"Device1_Process{k}_LookupTable_B_1_LUTcontent", 4096},
};
// A gray design has one LUT content name, and its SDK list takes the single FG_LUT_VALUE from
// kSdkLutGray instead of the three colour values.
inline constexpr NameTemplate kLutGrayNames[] = {
    {"Device1_Process{k}_LookupTable_LookupTable_LUTcontent", 4096},
};

// Present only when the bayerInit slot is set. Otherwise this slot of kTemplates is an empty span
// and kCameraBlock adds 0 for it.
inline constexpr NameTemplate kBayerInitNames[] = {
    {"Device1_Process{k}_Bayer_White_BayerInit", 1},
    {"Device1_Process{k}_Bayer_Bayer_BayerInit", 1},
};

// Although these names are in the trigger process, they close the camera block. The single
// per-camera run of kCameraBlock covers them together with the camera-process names above them.
inline constexpr NameTemplate kCameraTriggerNames[] = {
    {"Device1_Process{N}_Trigger_TriggerCam{k}_PulseFormGenerators_Clear_Mode"},
    {"Device1_Process{N}_Trigger_TriggerCam{k}_Synchronize_SlaveMode_Select", 2, 1},  // camera 0 leads
    {"Device1_Process{N}_Trigger_TriggerCam{k}_TriggerMode_SelectExternal_Select"},
    {"Device1_Process{N}_Trigger_TriggerCam{k}_PulseFormGenerators_Enable_Select"},
    {"Device1_Process{N}_Trigger_Monitoring_CheckForMissingFrame_Cam{k}_ResetMissing_Mode"},
    {"Device1_Process{N}_Trigger_TriggerCam{k}_Generators_ClearQueuePulse_Mode"},
    {"Device1_Process{N}_Trigger_TriggerCam{k}_Generators_EnableQueue_Select"},
    {"Device1_Process{N}_Trigger_TriggerCam{k}_Downscale_Clear_Mode"},
    {"Device1_Process{N}_Trigger_TriggerCam{k}_Generators_ClearDownscale_Mode"},
};

// ---- Board names, looked up once --------------------------------------------

inline constexpr NameTemplate kBoardNames[] = {
    {"Device1_Process0_AppletProperties_AppletUid", 6},
    {"Device1_Process0_AppletProperties_BuildTime", 6},
    {"Device1_Process0_BoardStatus_FpgaTemperature", 5},
    {"Device1_Process0_BoardStatus_FpgaVccInt", 5},
    {"Device1_Process0_BoardStatus_FpgaVccAux", 5},
    {"Device1_Process0_BoardStatus_FpgaVccBram", 5},
    {"Device1_Process0_BoardStatus_PcieCurrentLinkWidth"},
    {"Device1_Process0_BoardStatus_PcieCurrentLinkSpeed", 5},
    {"Device1_Process0_BoardStatus_PcieLinkGen2Capable"},
    {"Device1_Process0_BoardStatus_PcieLinkPartnerGen2Capable"},
    {"Device1_Process0_BoardStatus_PcieTrainedPayloadSize"},
    {"Device1_Process0_BoardStatus_ExtensionConnectorPresent"},
    {"Device1_Process0_BoardStatus_AlternativeBoardDetection"},
    {"Device1_Process0_BoardStatus_FpgaDNA", 4},
};
// One run, without loops, of 14 templates, equal to the fourteen board names. Adding or removing a
// board name needs this count changed too, or the static_assert in AreaDesign fails.
inline constexpr NameRun kBoardRun[] = {{kOnce, 14}};

// ---- Runs over the camera processes ----------------------------------------------

inline constexpr NameTemplate kCameraRunHeadNames[] = {
    {"Device1_Process{k}_Camera_Camera_TxTriggerPacketMode"},
    {"Device1_Process{k}_Buffer_0_LinkPixelSpace_Parallelism"},
    {"Device1_Process{k}_Overflow_OverflowOccurred"},  // starts the fill-level run
};
// Two single runs take only the first two head names. OverflowOccurred, the third, is taken by
// kFillLevelRun, which is why that run counts one more than the fill-level table.
inline constexpr NameRun kCameraHeadRuns[] = {{kPerCamera, 1}, {kPerCamera, 1}};

// Fill level: one memory, or every bank in turn.
inline constexpr NameTemplate kPlainFillLevelNames[] = {
    {"Device1_Process{k}_Buffer_0_DRAM_FillLevel"},
};
// AreaDesign takes only the first dramBanks entries, so two banks use A_0 and A_1. Four names
// allow at most four banks, which is why its static_assert admits only 1, 2 or 4.
inline constexpr NameTemplate kBankedFillLevelNames[] = {
    {"Device1_Process{k}_Buffer_0_DRAM_DRAM_A_0_FillLevel"},
    {"Device1_Process{k}_Buffer_0_DRAM_DRAM_A_1_FillLevel"},
    {"Device1_Process{k}_Buffer_0_DRAM_DRAM_A_2_FillLevel"},
    {"Device1_Process{k}_Buffer_0_DRAM_DRAM_A_3_FillLevel"},
};

// Twelve names, and the counts in kCameraTailRuns add up to the same 12: 1+1+2+1+1+1+1+2+1+1.
inline constexpr NameTemplate kCameraRunTailNames[] = {
    {"Device1_Process{k}_OutputFormat_FG_FORMAT_SelectSource"},
    {"Device1_Process{k}_CameraSimulator_Enable_SelectSource"},
    {"Device1_Process{k}_CameraSimulator_EnableX_Enable_Value"},
    {"Device1_Process{k}_CameraSimulator_Y_Divisor"},
    {"Device1_Process{k}_CameraSimulator_Offset_Value"},
    {"Device1_Process{k}_CameraSimulator_Frame_Divisor"},
    {"Device1_Process{k}_CameraSimulator_ControlPixelClock_Mode"},
    {"Device1_Process{k}_CameraSimulator_PixelFrequency_RepeatPat_Divisor"},
    {"Device1_Process{k}_CameraSimulator_TriggerValve_FreeRun_Select"},
    {"Device1_Process{k}_CameraSimulator_TriggerValve_TriggerValve_Mode"},
    {"Device1_Process{k}_ImageSelector_FG_IMG_SELECT_PERIOD_Divisor"},
    {"Device1_Process{k}_ImageSelector_FG_IMG_SELECT_PHASE_Number"},
};
// The two runs of 2 cover EnableX_Enable_Value with Y_Divisor, and TriggerValve_FreeRun_Select
// with TriggerValve_TriggerValve_Mode. Every other tail name has a run of its own.
inline constexpr NameRun kCameraTailRuns[] = {
    {kPerCamera, 1}, {kPerCamera, 1}, {kPerCamera, 2}, {kPerCamera, 1}, {kPerCamera, 1},
    {kPerCamera, 1}, {kPerCamera, 1}, {kPerCamera, 2}, {kPerCamera, 1}, {kPerCamera, 1},
};

// Included only for designs whose lutEnable slot is set. The same flag also chooses kLutEnableRun
// and kSdkLutEnable in AreaDesign, so name, run and SDK id appear or vanish together.
inline constexpr NameTemplate kLutEnableNames[] = {
    {"Device1_Process{k}_LookupTable_EnableLUT_Value"},
};
// A single per-camera run for the one LUT-enable name. Its length must stay equal to
// kLutEnableNames or the template count in AreaDesign no longer matches.
inline constexpr NameRun kLutEnableRun[] = {{kPerCamera, 1}};

// White-balance coefficients, one run each; the order differs per applet.
inline constexpr NameTemplate kBayerCoefficientNames[] = {
    {"Device1_Process{k}_Bayer_White_GreenCoefficient", 5},
    {"Device1_Process{k}_Bayer_White_RedCoefficient", 5},
    {"Device1_Process{k}_Bayer_White_BlueCoefficient", 5},
};
// The Rgb order is red, blue, green, while the Bayer order is green, red, blue. Each order matches
// its own scaling list, kSdkScalingRgb or kSdkScalingBayer.
inline constexpr NameTemplate kRgbCoefficientNames[] = {
    {"Device1_Process{k}_WhiteBalance_White_RedCoefficient", 5},
    {"Device1_Process{k}_WhiteBalance_White_BlueCoefficient", 5},
    {"Device1_Process{k}_WhiteBalance_White_GreenCoefficient", 5},
};
// Three single per-camera runs, shared by both coefficient tables because each table has three
// names. AreaDesign drops these runs when a design has no coefficient names.
inline constexpr NameRun kCoefficientRuns[] = {{kPerCamera, 1}, {kPerCamera, 1}, {kPerCamera, 1}};

// ---- Runs in the trigger process ----------------------------------------------------

inline constexpr NameTemplate kTriggerRunNames[] = {
    {"Device1_Process{N}_Trigger_TriggerCam{k}_Generators_Generator_MinimumPeriod_Number"},
    {"Device1_Process{N}_Trigger_Monitoring_ReadQueueStatus_Status"},
    {"Device1_Process{N}_Trigger_Monitoring_ClearOverrideCam{k}_Mode"},
    {"Device1_Process{N}_Trigger_TriggerInput_Debounce8_Prescale_Period"},
    {"Device1_Process{N}_Trigger_TriggerInput_InputStatus_Status"},
    {"Device1_Process{N}_Trigger_TriggerInput_InputStatusFrontGPI_Status"},
    {"Device1_Process{N}_Trigger_TriggerCam{k}_InputSelect_Select_Value"},
    {"Device1_Process{N}_Trigger_TriggerCam{k}_InputSelect_Polarity_Invert"},
    {"Device1_Process{N}_Trigger_TriggerCam{k}_Downscale_Downscale_Downscale"},
    {"Device1_Process{N}_Trigger_TriggerCam{k}_Downscale_Downscale_SelectedPulse"},
    {"Device1_Process{N}_Trigger_TriggerCam{k}_TriggerMode_SoftwareTrigger_Mode"},
    {"Device1_Process{N}_Trigger_TriggerCam{k}_Generators_Generator_MaximumReached_Status"},
    {"Device1_Process{N}_Trigger_TriggerCam{k}_Generators_QueueValue_Status"},
    {"Device1_Process{N}_Trigger_TriggerCam{k}_StatisticsSelect_Select_Value"},
    {"Device1_Process{N}_Trigger_TriggerCam{k}_StatisticsSelect_Polarity_Invert"},
    {"Device1_Process{N}_Trigger_TriggerCam{k}_InputStatistics_ReadPulses_Status"},
    {"Device1_Process{N}_Trigger_TriggerCam{k}_InputStatistics_ClearPulses_Mode"},
    {"Device1_Process{N}_Trigger_TriggerCam{k}_InputStatistics_ReadPeriod_Status"},
    {"Device1_Process{N}_Trigger_TriggerCam{k}_InputStatistics_ReadMax_Status"},
    {"Device1_Process{N}_Trigger_TriggerCam{k}_InputStatistics_ReadMin_Status"},
    {"Device1_Process{N}_Trigger_TriggerCam{k}_InputStatistics_ClearMinMax_Value"},
    {"Device1_Process{N}_Trigger_TriggerCam{k}_Generators_Sequence_Downscale"},
    {"Device1_Process{N}_Trigger_TriggerCam{k}_Generators_Sequence_SelectedPulse"},
    {"Device1_Process{N}_Trigger_TriggerCam{k}_Generators_Queue_QueueFullValue_Number"},
    {"Device1_Process{N}_Trigger_TriggerCam{k}_Generators_Queue_QueueEnabled_Select"},
    {"Device1_Process{N}_Trigger_TriggerCam{k}_Hysteresis_OnLevel_Number"},
    {"Device1_Process{N}_Trigger_TriggerCam{k}_Hysteresis_OffLevel_Number"},
    {"Device1_Process{N}_Trigger_TriggerCam{k}_PulseFormGenerators_PulseFormGenerator{g}_{l}"},
    {"Device1_Process{N}_Trigger_TriggerOutput_CameraControl{k}_{s}_Select_Select_Value"},
    {"Device1_Process{N}_Trigger_TriggerOutput_CameraControl{k}_{s}_Polarity_Invert"},
    {"Device1_Process{N}_Trigger_TriggerOutput_SelectOutput_Select{n}_Select_Select_Value"},
    {"Device1_Process{N}_Trigger_TriggerOutput_SelectOutput_Select{n}_Polarity_Invert"},
    {"Device1_Process{N}_Trigger_TriggerOutput_SelectFrontOutput_Select{n}_Select_Select_Value"},
    {"Device1_Process{N}_Trigger_TriggerOutput_SelectFrontOutput_Select{n}_Polarity_Invert"},
    {"Device1_Process{N}_Trigger_TriggerCam{k}_OutputStatistics_Select_Select"},
    {"Device1_Process{N}_Trigger_TriggerCam{k}_OutputStatistics_ReadPulses_Status"},
    {"Device1_Process{N}_Trigger_TriggerCam{k}_OutputStatistics_ClearPulses_Mode"},
    {"Device1_Process{N}_Trigger_Monitoring_ClearMissingFrame_Cam{k}_Mode"},
    {"Device1_Process{N}_Trigger_TriggerCam{k}_OutputEvent_Select_Select"},
};
// The counts add up to 39, the length of kTriggerRunNames. The four kOnce runs fall exactly on the
// four names without {k}. The runs of 2 pair MaximumReached with QueueValue, the two Sequence
// names, QueueFullValue with QueueEnabled, and the Select and Polarity names of each output loop.
inline constexpr NameRun kTriggerRuns[] = {
    {kPerCamera, 1},          {kOnce, 1},               {kPerCamera, 1},       {kOnce, 1},
    {kOnce, 1},               {kOnce, 1},               {kPerCamera, 1},       {kPerCamera, 1},
    {kPerCamera, 1},          {kPerCamera, 1},          {kPerCamera, 1},       {kPerCamera, 2},
    {kPerCamera, 1},          {kPerCamera, 1},          {kPerCamera, 1},       {kPerCamera, 1},
    {kPerCamera, 1},          {kPerCamera, 1},          {kPerCamera, 1},       {kPerCamera, 1},
    {kPerCamera, 2},          {kPerCamera, 2},          {kPerCamera, 1},       {kPerCamera, 1},
    {kPulseFormLoops, 1},     {kCameraControlLoops, 2}, {kEightOutputs, 2},    {kTwoFrontOutputs, 2},
    {kPerCamera, 1},          {kPerCamera, 1},          {kPerCamera, 1},       {kPerCamera, 1},
    {kPerCamera, 1},
};

// ---- FG_* names and ids, in index order --------------------------------------------

inline constexpr SdkParameter kSdkHead[] = {
    {"FG_TIMEOUT", 600},
    {"FG_APPLET_VERSION", 24020},
    {"FG_APPLET_REVISION", 24030},
    {"FG_APPLET_ID", 24010},
    {"FG_APPLET_BUILD_TIME", 24011},
    {"FG_GLIV_FILE", 24108},
    {"FG_DMASTATUS", 24092},
    {"FG_CAMSTATUS", 2000},
    {"FG_CAMSTATUS_EXTENDED", 2050},
    {"FG_SYSTEMMONITOR_FPGA_TEMPERATURE", 200341},
    {"FG_SYSTEMMONITOR_FPGA_VCC_INT", 200342},
    {"FG_SYSTEMMONITOR_FPGA_VCC_AUX", 200343},
    {"FG_SYSTEMMONITOR_FPGA_VCC_BRAM", 200372},
    {"FG_SYSTEMMONITOR_CURRENT_LINK_WIDTH", 200373},
    {"FG_SYSTEMMONITOR_CURRENT_LINK_SPEED", 200374},
    {"FG_SYSTEMMONITOR_PCIE_LINK_GEN2_CAPABLE", 200375},
    {"FG_SYSTEMMONITOR_PCIE_LINK_PARTNER_GEN2_CAPABLE", 200376},
    {"FG_SYSTEMMONITOR_PCIE_TRAINED_PAYLOAD_SIZE", 200377},
    {"FG_SYSTEMMONITOR_EXTENSION_CONNECTOR_PRESENT", 200378},
    {"FG_ALTERNATIVE_BOARD_DETECTION", 200381},
    {"FG_SYSTEMMONITOR_FPGA_DNA", 200349},
    {"FG_SYSTEMMONITOR_CHANNEL_CURRENT", 200350},
    {"FG_SYSTEMMONITOR_CHANNEL_VOLTAGE", 200351},
    {"FG_SYSTEMMONITOR_CHANNEL_STATE", 200353},
    {"FG_TRANSFER_LEN", 5210},
    {"FG_NR_OF_PROCESSES", 3070},
    {"FG_NR_OF_DMAS", 3050},
    {"FG_NR_OF_CAMS", 3060},
    {"FG_DMA_PORT", 3080},
    {"FG_CAM_PORT", 3090},
    {"FG_APC_STOP_TIMEOUT", 601},
    {"FG_PIXELFORMAT", 200368},
    {"FG_CXP_TRIGGER_PACKET_MODE", 200369},
    {"FG_DEBUGSOURCE", 900001},
    {"FG_DEBUGSOURCENAME", 900006},
    {"FG_DEBUGINENABLE", 900002},
    {"FG_DEBUGFILE", 900000},
    {"FG_DEBUGINSERT", 900003},
    {"FG_DEBUGWRITEPIXEL", 900010},
    {"FG_DEBUGWRITEFLAG", 900011},
    {"FG_DEBUGOUTENABLE", 900004},
    {"FG_DEBUGOUTXPOS", 900007},
    {"FG_DEBUGOUTYPOS", 900008},
    {"FG_DEBUGOUTPIXEL", 900009},
    {"FG_DEBUGREADY", 900012},
    {"FG_DEBUGSAVECONFIG", 900013},
    {"FG_VANTAGEPOINT", 300112},
    {"FG_SENSORWIDTH", 200220},
    {"FG_SENSORHEIGHT", 200221},
    {"FG_WIDTH", 100},
    {"FG_HEIGHT", 200},
    {"FG_XOFFSET", 300},
    {"FG_YOFFSET", 400},
    {"FG_FILLLEVEL", 110086},
    {"FG_OVERFLOW", 110087},
    {"FG_FORMAT", 700},
    {"FG_BITALIGNMENT", 4010},
    {"FG_PIXELDEPTH", 4000},
    {"FG_CUSTOM_BIT_SHIFT_RIGHT", 200396},
    {"FG_CAMERASIMULATOR_ENABLE", 30099},
    {"FG_CAMERASIMULATOR_WIDTH", 30102},
    {"FG_CAMERASIMULATOR_LINE_GAP", 30105},
    {"FG_CAMERASIMULATOR_HEIGHT", 200322},
    {"FG_CAMERASIMULATOR_FRAME_GAP", 200325},
    {"FG_CAMERASIMULATOR_PATTERN", 200326},
    {"FG_CAMERASIMULATOR_PATTERN_OFFSET", 200356},
    {"FG_CAMERASIMULATOR_ROLL", 200327},
    {"FG_CAMERASIMULATOR_SELECT_MODE", 200328},
    {"FG_CAMERASIMULATOR_PIXEL_FREQUENCY", 30106},
    {"FG_CAMERASIMULATOR_LINERATE", 200329},
    {"FG_CAMERASIMULATOR_FRAMERATE", 200352},
    {"FG_CAMERASIMULATOR_TRIGGER_MODE", 200355},
    {"FG_CAMERASIMULATOR_ACTIVE", 30101},
    {"FG_CAMERASIMULATOR_PASSIVE", 30100},
    {"FG_IMG_SELECT_PERIOD", 25110},
    {"FG_IMG_SELECT", 25111},
};
// A single id that AreaDesign adds only for designs with the LUT-enable slot set, placed between
// kSdkHead and kSdkLutHead.
inline constexpr SdkParameter kSdkLutEnable[] = {{"FG_LUT_ENABLE", 12030}};
// LUT ids shared by every area design, listed before the LUT value ids that depend on the lut
// slot.
inline constexpr SdkParameter kSdkLutHead[] = {
    {"FG_LUT_TYPE", 110017},
    {"FG_LUT_IMPLEMENTATION_TYPE", 300006},
    {"FG_LUT_IN_BITS", 300007},
    {"FG_LUT_OUT_BITS", 300008},
};
// Used for both Colour and ColourTwoTables designs, so a two-table design still gets three value
// ids, not six.
inline constexpr SdkParameter kSdkLutColour[] = {
    {"FG_LUT_VALUE_RED", 300009},
    {"FG_LUT_VALUE_GREEN", 300010},
    {"FG_LUT_VALUE_BLUE", 300011},
};
// The gray counterpart of kSdkLutColour, chosen when the lut slot is LutContent::Gray.
inline constexpr SdkParameter kSdkLutGray[] = {{"FG_LUT_VALUE", 300001}};
// LUT file and processing ids that follow the LUT values in every area design.
inline constexpr SdkParameter kSdkLutTail[] = {
    {"FG_LUT_CUSTOM_FILE", 300000},
    {"FG_LUT_SAVE_FILE", 110021},
    {"FG_PROCESSING_OFFSET", 300004},
    {"FG_PROCESSING_GAIN", 300002},
    {"FG_PROCESSING_GAMMA", 300003},
    {"FG_PROCESSING_INVERT", 300005},
};
// Green, red, blue, the same order as kBayerCoefficientNames.
inline constexpr SdkParameter kSdkScalingBayer[] = {
    {"FG_SCALINGFACTOR_GREEN", 13030},
    {"FG_SCALINGFACTOR_RED", 13000},
    {"FG_SCALINGFACTOR_BLUE", 13010},
};
// The same three ids as kSdkScalingBayer, but in the red, blue, green order of
// kRgbCoefficientNames.
inline constexpr SdkParameter kSdkScalingRgb[] = {
    {"FG_SCALINGFACTOR_RED", 13000},
    {"FG_SCALINGFACTOR_BLUE", 13010},
    {"FG_SCALINGFACTOR_GREEN", 13030},
};
// The trigger ids, placed last in every area design's SDK list. The PULSEFORMGEN, TRIGGERCAMERA
// and TRIGGEROUT groups have the same sizes as the loops in kPulseFormLoops, kCameraControlLoops,
// kEightOutputs and kTwoFrontOutputs.
inline constexpr SdkParameter kSdkTrigger[] = {
    {"FG_AREATRIGGERMODE", 300200},
    {"FG_TRIGGERSTATE", 300201},
    {"FG_TRIGGER_FRAMESPERSECOND", 90},
    {"FG_TRIGGER_EXCEEDED_PERIOD_LIMITS", 300202},
    {"FG_TRIGGER_EXCEEDED_PERIOD_LIMITS_CLEAR", 300203},
    {"FG_TRIGGERIN_DEBOUNCE", 300204},
    {"FG_GPI", 140100},
    {"FG_FRONT_GPI", 200382},
    {"FG_TRIGGERIN_SRC", 8110},
    {"FG_TRIGGERIN_POLARITY", 8116},
    {"FG_TRIGGERIN_DOWNSCALE", 300205},
    {"FG_TRIGGERIN_DOWNSCALE_PHASE", 300206},
    {"FG_SENDSOFTWARETRIGGER", 8800},
    {"FG_SOFTWARETRIGGER_IS_BUSY", 110075},
    {"FG_SOFTWARETRIGGER_QUEUE_FILLLEVEL", 8802},
    {"FG_TRIGGERIN_STATS_SOURCE", 200398},
    {"FG_TRIGGERIN_STATS_POLARITY", 200399},
    {"FG_TRIGGERIN_STATS_PULSECOUNT", 300207},
    {"FG_TRIGGERIN_STATS_PULSECOUNT_CLEAR", 300208},
    {"FG_TRIGGERIN_STATS_FREQUENCY", 300209},
    {"FG_TRIGGERIN_STATS_MINFREQUENCY", 300210},
    {"FG_TRIGGERIN_STATS_MAXFREQUENCY", 300211},
    {"FG_TRIGGERIN_STATS_MINMAXFREQUENCY_CLEAR", 300212},
    {"FG_TRIGGER_MULTIPLY_PULSES", 300213},
    {"FG_TRIGGERQUEUE_MODE", 300214},
    {"FG_TRIGGERQUEUE_FILLLEVEL", 300215},
    {"FG_TRIGGER_QUEUE_FILLLEVEL_EVENT_ON_THRESHOLD", 300240},
    {"FG_TRIGGER_QUEUE_FILLLEVEL_EVENT_OFF_THRESHOLD", 300241},
    {"FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE", 300216},
    {"FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE_PHASE", 300217},
    {"FG_TRIGGER_PULSEFORMGEN0_DELAY", 300218},
    {"FG_TRIGGER_PULSEFORMGEN0_WIDTH", 300219},
    {"FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE", 300220},
    {"FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE_PHASE", 300221},
    {"FG_TRIGGER_PULSEFORMGEN1_DELAY", 300222},
    {"FG_TRIGGER_PULSEFORMGEN1_WIDTH", 300223},
    {"FG_TRIGGER_PULSEFORMGEN2_DOWNSCALE", 300224},
    {"FG_TRIGGER_PULSEFORMGEN2_DOWNSCALE_PHASE", 300225},
    {"FG_TRIGGER_PULSEFORMGEN2_DELAY", 300226},
    {"FG_TRIGGER_PULSEFORMGEN2_WIDTH", 300227},
    {"FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE", 300228},
    {"FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE_PHASE", 300229},
    {"FG_TRIGGER_PULSEFORMGEN3_DELAY", 300230},
    {"FG_TRIGGER_PULSEFORMGEN3_WIDTH", 300231},
    {"FG_TRIGGERCAMERA_OUT_SELECT", 200338},
    {"FG_TRIGGERCAMERA_GPO0", 200330},
    {"FG_TRIGGERCAMERA_GPO1", 200331},
    {"FG_TRIGGERCAMERA_GPO2", 200332},
    {"FG_TRIGGERCAMERA_GPO3", 200333},
    {"FG_TRIGGERCAMERA_GPO4", 200334},
    {"FG_TRIGGERCAMERA_GPO5", 200335},
    {"FG_TRIGGERCAMERA_GPO6", 200336},
    {"FG_TRIGGERCAMERA_GPO7", 200337},
    {"FG_TRIGGEROUT_SELECT_GPO_0", 200384},
    {"FG_TRIGGEROUT_SELECT_GPO_1", 200385},
    {"FG_TRIGGEROUT_SELECT_GPO_2", 200386},
    {"FG_TRIGGEROUT_SELECT_GPO_3", 200387},
    {"FG_TRIGGEROUT_SELECT_GPO_4", 200388},
    {"FG_TRIGGEROUT_SELECT_GPO_5", 200389},
    {"FG_TRIGGEROUT_SELECT_GPO_6", 200390},
    {"FG_TRIGGEROUT_SELECT_GPO_7", 200391},
    {"FG_TRIGGEROUT_SELECT_FRONT_GPO_0", 200392},
    {"FG_TRIGGEROUT_SELECT_FRONT_GPO_1", 200393},
    {"FG_TRIGGEROUT_STATS_SOURCE", 300236},
    {"FG_TRIGGEROUT_STATS_PULSECOUNT", 300237},
    {"FG_TRIGGEROUT_STATS_PULSECOUNT_CLEAR", 300238},
    {"FG_MISSING_CAMERA_FRAME_RESPONSE", 300248},
    {"FG_MISSING_CAMERA_FRAME_RESPONSE_CLEAR", 300249},
    {"FG_TRIGGER_OUTPUT_EVENT_SELECT", 300242},
};

// ---- Descriptions ---------------------------------------------------------------------

inline constexpr const char kSelectOutputSource[] = "Select the output source.";
// These strings are shared by several entries of kDescriptions, so editing one changes them all.
// kSelectOutputSource serves FG_TRIGGERCAMERA_OUT_SELECT and the eight FG_TRIGGERCAMERA_GPO ids,
// and kSelectGpoSource serves the eight FG_TRIGGEROUT_SELECT_GPO ids.
inline constexpr const char kSelectGpoSource[] = "Select the output source for this GPO.";
// Used by FG_TRIGGERIN_DOWNSCALE_PHASE and by the DOWNSCALE_PHASE id of each of the four pulse
// form generators.
inline constexpr const char kSelectPulseIndex[] = "Select the pulse index for each downscale series.";
// Shared by all thirteen FG_DEBUG ids of kSdkHead.
inline constexpr const char kDebugInterface[] = "Debug-Interface, Internal Use ONLY.";
// The three pulse-form texts are each used by four ids, one per generator, PULSEFORMGEN0 to
// PULSEFORMGEN3.
inline constexpr const char kPulseFormDownscale[] = "Downscale factor of the pulse form generator.";
inline constexpr const char kPulseFormDelay[] = "Delay of the pulse form generator output.";
inline constexpr const char kPulseFormWidth[] = "Pulse width of the pulse form generator output.";

// Texts are paired with parameter names, not positions. The FG_SCALINGFACTOR texts here mention
// Bayer and are what Bayer designs get. Rgb designs find kRgbDescriptions first and never reach
// them, and designs without white balance list no scaling ids at all.
inline constexpr ParameterText kDescriptions[] = {
    {"FG_TIMEOUT", "Internal framegrabber image timeout. This is independend of the runtime timeout value."},
    {"FG_APPLET_VERSION", "Returns the applet version."},
    {"FG_APPLET_REVISION", "Returns the applet revision."},
    {"FG_APPLET_ID", "Returns the applet id."},
    {"FG_APPLET_BUILD_TIME", "Returns the timestamp, the hardware applet file has been generated."},
    {"FG_GLIV_FILE", "The name of the Hardware-Applet (GLIV) file on which this Grabkits is based."},
    {"FG_DMASTATUS", "Returns the status of the DMA channel."},
    {"FG_CAMSTATUS", "Returns the status of a connected CameraLink camera. For CoaXPress this is not of interest."},
    {"FG_CAMSTATUS_EXTENDED",
     "Returns the extended status of the camera. Bit = meaning: 0 = CameraPixelClk, 1 = CameraLval, 2 = CameraFval, "
     "3 = Camera CC1 Signal, 4 = ExTrg / external trigger, 5 = BufferOverflow, 6 = BufferStatus-LSB, 7 = "
     "BufferStatus-MSB"},
    {"FG_SYSTEMMONITOR_FPGA_TEMPERATURE", "Returns the FPGA die temperature."},
    {"FG_SYSTEMMONITOR_FPGA_VCC_INT", "Returns the FPGA internal supply voltage."},
    {"FG_SYSTEMMONITOR_FPGA_VCC_AUX", "Returns the FPGA auxiliary supply voltage."},
    {"FG_SYSTEMMONITOR_FPGA_VCC_BRAM", "Returns the FPGA block RAM supply voltage."},
    {"FG_SYSTEMMONITOR_CURRENT_LINK_WIDTH", "Returns the current PCIe link width."},
    {"FG_SYSTEMMONITOR_CURRENT_LINK_SPEED", "Returns the current PCIe link speed in Gibibyte (2^30 byte)."},
    {"FG_SYSTEMMONITOR_PCIE_LINK_GEN2_CAPABLE", "Information if the PCIe link is generation 2 capable."},
    {"FG_SYSTEMMONITOR_PCIE_LINK_PARTNER_GEN2_CAPABLE", "Information if the PCIe link partner is generation 2 capable."},
    {"FG_SYSTEMMONITOR_PCIE_TRAINED_PAYLOAD_SIZE", "Returns the trained PCIe payload size."},
    {"FG_SYSTEMMONITOR_EXTENSION_CONNECTOR_PRESENT", "Information if an extension connector board is present."},
    {"FG_ALTERNATIVE_BOARD_DETECTION",
     "Indicates if the grabber is configured for an alternative PCIe board detection algorithm."},
    {"FG_SYSTEMMONITOR_FPGA_DNA", "Returns the unique DNA of the FPGA."},
    {"FG_SYSTEMMONITOR_CHANNEL_CURRENT", "Returns the current of each Power over CoaXPress channel."},
    {"FG_SYSTEMMONITOR_CHANNEL_VOLTAGE", "Returns the voltage of each Power over CoaXPress channel."},
    {"FG_SYSTEMMONITOR_CHANNEL_STATE", "Returns the state of each Power over CoaXPress channel."},
    {"FG_TRANSFER_LEN", ""},
    {"FG_NR_OF_PROCESSES", ""},
    {"FG_NR_OF_DMAS", ""},
    {"FG_NR_OF_CAMS", ""},
    {"FG_DMA_PORT", ""},
    {"FG_CAM_PORT", ""},
    {"FG_APC_STOP_TIMEOUT", ""},
    {"FG_PIXELFORMAT", "Camera pixel format according to Pixel Format Naming Convention (PFNC)."},
    {"FG_CXP_TRIGGER_PACKET_MODE",
     "Allows to send trigger rising edges only. Used for extreme trigger rates. This parameter can violate the CXP "
     "standard."},
    {"FG_DEBUGSOURCE", kDebugInterface},
    {"FG_DEBUGSOURCENAME", kDebugInterface},
    {"FG_DEBUGINENABLE", kDebugInterface},
    {"FG_DEBUGFILE", kDebugInterface},
    {"FG_DEBUGINSERT", kDebugInterface},
    {"FG_DEBUGWRITEPIXEL", kDebugInterface},
    {"FG_DEBUGWRITEFLAG", kDebugInterface},
    {"FG_DEBUGOUTENABLE", kDebugInterface},
    {"FG_DEBUGOUTXPOS", kDebugInterface},
    {"FG_DEBUGOUTYPOS", kDebugInterface},
    {"FG_DEBUGOUTPIXEL", kDebugInterface},
    {"FG_DEBUGREADY", kDebugInterface},
    {"FG_DEBUGSAVECONFIG", kDebugInterface},
    {"FG_VANTAGEPOINT",
     "Vantage point. Use for mirroring. If VantagePoint is set to TopRight or BottomRight Width + XOffset must be "
     "smaller than SensorWidth. If VantagePoint is set to BottomLeft or BottomRight the Height + YOffset must be "
     "smaller than SensorHeight."},
    {"FG_SENSORWIDTH",
     "Sensor width in selected tap geometry. Value is ignored if vantage point = Top-Left. Available DRAM and "
     "SensorHeight limit the maximum SensorWidth."},
    {"FG_SENSORHEIGHT",
     "Sensor Height in selected tap geometry. Value is ignored if vantage point = TopLeft. Available DRAM and "
     "SensorWidth limit the maximum SensorHeight."},
    {"FG_WIDTH",
     "Image width of the acquisition ROI. If VantagePoint is set to TopRight or BottomRight the With + XOffset must be "
     "smaller than the SensorWidth."},
    {"FG_HEIGHT",
     "Image height of the acquisition ROI. If VantagePoint is set to BottomLeft or BottomRight the Height + YOffset "
     "must be smaller than the SensorHeight."},
    {"FG_XOFFSET",
     "X-offset of the acquisition ROI. If VantagePoint is set to TopRight or BottomRight the With + XOffset must be "
     "smaller than the SensorWidth."},
    {"FG_YOFFSET",
     "Y-offset of the acquisition ROI.If VantagePoint is set to BottomLeft or BottomRight the Height + YOffset must be "
     "smaller than the SensorHeight."},
    {"FG_FILLLEVEL", "Returns the fill level of the frame buffer."},
    {"FG_OVERFLOW", "Returns if the frame buffer has overflowed."},
    {"FG_FORMAT", "Selects the output format of the DMA transfer."},
    {"FG_BITALIGNMENT", "Defines if the output data are right aligned or left aligned."},
    {"FG_PIXELDEPTH", "Returns the bit depth of the output pixels."},
    {"FG_CUSTOM_BIT_SHIFT_RIGHT", "Define a custom right bit shift. Set FG_BITALIGNEMENT to custom."},
    {"FG_CAMERASIMULATOR_ENABLE",
     "Use internal frame generator or Camera input. Only 8 bit as pixel format is supported correctly."},
    {"FG_CAMERASIMULATOR_WIDTH",
     "Image width of camera simulator. Width is automatically rounded up to internal processing granularity. Reading "
     "the parameter will return the rounded value."},
    {"FG_CAMERASIMULATOR_LINE_GAP",
     "Gap between lines of camera simulator. Value is automatically rounded up to internal processing granularity. "
     "Reading the parameter will return the rounded value."},
    {"FG_CAMERASIMULATOR_HEIGHT", "Image height of camera simulator."},
    {"FG_CAMERASIMULATOR_FRAME_GAP", "Line Gap between frames of camera simulator."},
    {"FG_CAMERASIMULATOR_PATTERN", "Selects the test pattern of camera simulator."},
    {"FG_CAMERASIMULATOR_PATTERN_OFFSET", "Selects the start value of the camera simulator pattern."},
    {"FG_CAMERASIMULATOR_ROLL", "Selects if the camera simulator pattern moves from frame to frame."},
    {"FG_CAMERASIMULATOR_SELECT_MODE", "Select input parameter for speed control."},
    {"FG_CAMERASIMULATOR_PIXEL_FREQUENCY", "Pixel frequency of camera simulator."},
    {"FG_CAMERASIMULATOR_LINERATE", "Line rate of camera simulator."},
    {"FG_CAMERASIMULATOR_FRAMERATE", "Frame rate of camera simulator."},
    {"FG_CAMERASIMULATOR_TRIGGER_MODE", "Selects if camera simulator runs free or is triggered."},
    {"FG_CAMERASIMULATOR_ACTIVE", "Active parts for frequency generation."},
    {"FG_CAMERASIMULATOR_PASSIVE", "Passive part for frequency generation."},
    {"FG_IMG_SELECT_PERIOD",
     "Select the length of an image sequence. Only a single image of the sequence is grabbed."},
    {"FG_IMG_SELECT", "Select the image of the sequence that is grabbed."},
    {"FG_LUT_ENABLE", "Enables or disables the LUT."},
    {"FG_LUT_TYPE", "Enables the LUT to be load with custom values or use the applet's processor."},
    {"FG_LUT_IMPLEMENTATION_TYPE", "Returns the implementation type of the LUT."},
    {"FG_LUT_IN_BITS", "Returns the number of input bits of the LUT."},
    {"FG_LUT_OUT_BITS", "Returns the number of output bits of the LUT."},
    {"FG_LUT_VALUE_RED", "Field with red LUT Values."},
    {"FG_LUT_VALUE_GREEN", "Field with green LUT Values."},
    {"FG_LUT_VALUE_BLUE", "Field with blue LUT Values."},
    {"FG_LUT_VALUE", "Field with LUT Values."},
    {"FG_LUT_CUSTOM_FILE", "Loads the LUT from a file."},
    {"FG_LUT_SAVE_FILE", "Saves the LUT to a file."},
    {"FG_PROCESSING_OFFSET", "Offset correction value. Available when LUT functionality is enabled."},
    {"FG_PROCESSING_GAIN", "Gain correction value. Available when LUT functionality is enabled."},
    {"FG_PROCESSING_GAMMA", "Gamma correction value. Available when LUT functionality is enabled."},
    {"FG_PROCESSING_INVERT", "Invert output. Available when LUT functionality is enabled."},
    {"FG_SCALINGFACTOR_RED", "Red gain of the Bayer white balancing."},
    {"FG_SCALINGFACTOR_GREEN", "Green gain of the Bayer white balancing."},
    {"FG_SCALINGFACTOR_BLUE", "Blue gain of the Bayer white balancing."},
    {"FG_AREATRIGGERMODE", "Selects the trigger mode."},
    {"FG_TRIGGERSTATE", "Selects the state of the trigger system."},
    {"FG_TRIGGER_FRAMESPERSECOND", "Base frequency (=frame rate) of the trigger output."},
    {"FG_TRIGGER_EXCEEDED_PERIOD_LIMITS",
     "The trigger input signal frequency exceeds the allowed output frequency."},
    {"FG_TRIGGER_EXCEEDED_PERIOD_LIMITS_CLEAR", "Clears the exceeded period limits flag."},
    {"FG_TRIGGERIN_DEBOUNCE", "Debounce time of the trigger inputs."},
    {"FG_GPI", "Current input signal levels of all GPI inputs (Bitmask)."},
    {"FG_FRONT_GPI", "Current input signal levels of all Front GPI inputs (Bitmask)."},
    {"FG_TRIGGERIN_SRC", "Selects the trigger input."},
    {"FG_TRIGGERIN_POLARITY", "Selects the polarity of the trigger input."},
    {"FG_TRIGGERIN_DOWNSCALE", "Downscale factor of the trigger input."},
    {"FG_TRIGGERIN_DOWNSCALE_PHASE", kSelectPulseIndex},
    {"FG_SENDSOFTWARETRIGGER", "Add pulses to trigger queue."},
    {"FG_SOFTWARETRIGGER_IS_BUSY", "Check if the trigger system is still processing software trigger pulses."},
    {"FG_SOFTWARETRIGGER_QUEUE_FILLLEVEL", "Returns the number of software trigger pulses in the queue."},
    {"FG_TRIGGERIN_STATS_SOURCE", "Selects the input of the input statistics."},
    {"FG_TRIGGERIN_STATS_POLARITY", "Selects the polarity of the input statistics."},
    {"FG_TRIGGERIN_STATS_PULSECOUNT", "Pulse count of input."},
    {"FG_TRIGGERIN_STATS_PULSECOUNT_CLEAR", "Clear input pulse counter."},
    {"FG_TRIGGERIN_STATS_FREQUENCY", "Frequency of input."},
    {"FG_TRIGGERIN_STATS_MINFREQUENCY", "Minimum frequency of input."},
    {"FG_TRIGGERIN_STATS_MAXFREQUENCY", "Maximum frequency of input."},
    {"FG_TRIGGERIN_STATS_MINMAXFREQUENCY_CLEAR", "Clear minimum and maximum frequency."},
    {"FG_TRIGGER_MULTIPLY_PULSES",
     "Upscale i.e. duplicate each external or software generated trigger pulse with a period specified by "
     "FG_TRIGGER_FRAMESPERSEC."},
    {"FG_TRIGGERQUEUE_MODE",
     "Enable or disable the trigger queue and output frequency limitation specified by FG_TRIGGER_FRAMESPERSEC."},
    {"FG_TRIGGERQUEUE_FILLLEVEL", "Filllevel of trigger queue."},
    {"FG_TRIGGER_QUEUE_FILLLEVEL_EVENT_ON_THRESHOLD", "Set the threshold for generating a queue fill level ON event."},
    {"FG_TRIGGER_QUEUE_FILLLEVEL_EVENT_OFF_THRESHOLD",
     "Set the threshold for generating a queue fill level OFF event."},
    {"FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE", kPulseFormDownscale},
    {"FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE_PHASE", kSelectPulseIndex},
    {"FG_TRIGGER_PULSEFORMGEN0_DELAY", kPulseFormDelay},
    {"FG_TRIGGER_PULSEFORMGEN0_WIDTH", kPulseFormWidth},
    {"FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE", kPulseFormDownscale},
    {"FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE_PHASE", kSelectPulseIndex},
    {"FG_TRIGGER_PULSEFORMGEN1_DELAY", kPulseFormDelay},
    {"FG_TRIGGER_PULSEFORMGEN1_WIDTH", kPulseFormWidth},
    {"FG_TRIGGER_PULSEFORMGEN2_DOWNSCALE", kPulseFormDownscale},
    {"FG_TRIGGER_PULSEFORMGEN2_DOWNSCALE_PHASE", kSelectPulseIndex},
    {"FG_TRIGGER_PULSEFORMGEN2_DELAY", kPulseFormDelay},
    {"FG_TRIGGER_PULSEFORMGEN2_WIDTH", kPulseFormWidth},
    {"FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE", kPulseFormDownscale},
    {"FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE_PHASE", kSelectPulseIndex},
    {"FG_TRIGGER_PULSEFORMGEN3_DELAY", kPulseFormDelay},
    {"FG_TRIGGER_PULSEFORMGEN3_WIDTH", kPulseFormWidth},
    {"FG_TRIGGERCAMERA_OUT_SELECT", kSelectOutputSource},
    {"FG_TRIGGERCAMERA_GPO0", kSelectOutputSource},
    {"FG_TRIGGERCAMERA_GPO1", kSelectOutputSource},
    {"FG_TRIGGERCAMERA_GPO2", kSelectOutputSource},
    {"FG_TRIGGERCAMERA_GPO3", kSelectOutputSource},
    {"FG_TRIGGERCAMERA_GPO4", kSelectOutputSource},
    {"FG_TRIGGERCAMERA_GPO5", kSelectOutputSource},
    {"FG_TRIGGERCAMERA_GPO6", kSelectOutputSource},
    {"FG_TRIGGERCAMERA_GPO7", kSelectOutputSource},
    {"FG_TRIGGEROUT_SELECT_GPO_0", kSelectGpoSource},
    {"FG_TRIGGEROUT_SELECT_GPO_1", kSelectGpoSource},
    {"FG_TRIGGEROUT_SELECT_GPO_2", kSelectGpoSource},
    {"FG_TRIGGEROUT_SELECT_GPO_3", kSelectGpoSource},
    {"FG_TRIGGEROUT_SELECT_GPO_4", kSelectGpoSource},
    {"FG_TRIGGEROUT_SELECT_GPO_5", kSelectGpoSource},
    {"FG_TRIGGEROUT_SELECT_GPO_6", kSelectGpoSource},
    {"FG_TRIGGEROUT_SELECT_GPO_7", kSelectGpoSource},
    {"FG_TRIGGEROUT_SELECT_FRONT_GPO_0", "Select the output source for this Front GPO."},
    {"FG_TRIGGEROUT_SELECT_FRONT_GPO_1", "Select the output source for this Front GPO."},
    {"FG_TRIGGEROUT_STATS_SOURCE", "Selects the output of the output statistics."},
    {"FG_TRIGGEROUT_STATS_PULSECOUNT", "Pulse count of output."},
    {"FG_TRIGGEROUT_STATS_PULSECOUNT_CLEAR", "Clear pulse counter."},
    {"FG_MISSING_CAMERA_FRAME_RESPONSE", "Frame grabber received no frame for trigger pulse."},
    {"FG_MISSING_CAMERA_FRAME_RESPONSE_CLEAR", "Clear the missing camera frame response flag."},
    {"FG_TRIGGER_OUTPUT_EVENT_SELECT", "Selects the output that raises the trigger output event."},
};

// Only the three scaling names, placed ahead of kDescriptions in kTexts for Rgb designs. With that
// design, FG_SCALINGFACTOR_RED reads as the Rgb text, not the Bayer text from kDescriptions.
inline constexpr ParameterText kRgbDescriptions[] = {
    {"FG_SCALINGFACTOR_RED", "Red gain of the Rgb white balancing."},
    {"FG_SCALINGFACTOR_GREEN", "Green gain of the Rgb white balancing."},
    {"FG_SCALINGFACTOR_BLUE", "Blue gain of the Rgb white balancing."},
};

// ---- Events of camera {k} ---------------------------------------------------------------

inline constexpr InternalEvent kInternalEvents[] = {
    {"Device1_Process{k}_Overflow_Overflow", "FG_OVERFLOW_CAM{k}"},
    {"Device1_Process{N}_Trigger_Monitoring_FVALEvents_Cam{k}_FrameStart", "FG_START_OF_FRAME_CAM_PORT_{k}"},
    {"Device1_Process{N}_Trigger_Monitoring_FVALEvents_Cam{k}_FrameEnd", "FG_END_OF_FRAME_CAM_PORT_{k}"},
    {"Device1_Process{N}_Trigger_TriggerInput_InputEvents_InputEvents_Pin0", "FG_TRIGGER_INPUT0_RISING"},
    {"Device1_Process{N}_Trigger_TriggerInput_InputEvents_InputEvents_NotPin0", "FG_TRIGGER_INPUT0_FALLING"},
    {"Device1_Process{N}_Trigger_TriggerInput_InputEvents_InputEvents_Pin1", "FG_TRIGGER_INPUT1_RISING"},
    {"Device1_Process{N}_Trigger_TriggerInput_InputEvents_InputEvents_NotPin1", "FG_TRIGGER_INPUT1_FALLING"},
    {"Device1_Process{N}_Trigger_TriggerInput_InputEvents_InputEvents_Pin2", "FG_TRIGGER_INPUT2_RISING"},
    {"Device1_Process{N}_Trigger_TriggerInput_InputEvents_InputEvents_NotPin2", "FG_TRIGGER_INPUT2_FALLING"},
    {"Device1_Process{N}_Trigger_TriggerInput_InputEvents_InputEvents_Pin3", "FG_TRIGGER_INPUT3_RISING"},
    {"Device1_Process{N}_Trigger_TriggerInput_InputEvents_InputEvents_NotPin3", "FG_TRIGGER_INPUT3_FALLING"},
    {"Device1_Process{N}_Trigger_TriggerInput_InputEvents_InputEvents_Pin4", "FG_TRIGGER_INPUT4_RISING"},
    {"Device1_Process{N}_Trigger_TriggerInput_InputEvents_InputEvents_NotPin4", "FG_TRIGGER_INPUT4_FALLING"},
    {"Device1_Process{N}_Trigger_TriggerInput_InputEvents_InputEvents_Pin5", "FG_TRIGGER_INPUT5_RISING"},
    {"Device1_Process{N}_Trigger_TriggerInput_InputEvents_InputEvents_NotPin5", "FG_TRIGGER_INPUT5_FALLING"},
    {"Device1_Process{N}_Trigger_TriggerInput_InputEvents_InputEvents_Pin6", "FG_TRIGGER_INPUT6_RISING"},
    {"Device1_Process{N}_Trigger_TriggerInput_InputEvents_InputEvents_NotPin6", "FG_TRIGGER_INPUT6_FALLING"},
    {"Device1_Process{N}_Trigger_TriggerInput_InputEvents_InputEvents_Pin7", "FG_TRIGGER_INPUT7_RISING"},
    {"Device1_Process{N}_Trigger_TriggerInput_InputEvents_InputEvents_NotPin7", "FG_TRIGGER_INPUT7_FALLING"},
    {"Device1_Process{N}_Trigger_TriggerInput_InputEvents_InputFrontEvents_FrontPin0", "FG_TRIGGER_FRONT_GPI0_RISING"},
    {"Device1_Process{N}_Trigger_TriggerInput_InputEvents_InputFrontEvents_FrontNotPin0",
     "FG_TRIGGER_FRONT_GPI0_FALLING"},
    {"Device1_Process{N}_Trigger_TriggerInput_InputEvents_InputFrontEvents_FrontPin1", "FG_TRIGGER_FRONT_GPI1_RISING"},
    {"Device1_Process{N}_Trigger_TriggerInput_InputEvents_InputFrontEvents_FrontNotPin1",
     "FG_TRIGGER_FRONT_GPI1_FALLING"},
    {"Device1_Process{N}_Trigger_TriggerInput_InputEvents_InputFrontEvents_FrontPin2", "FG_TRIGGER_FRONT_GPI2_RISING"},
    {"Device1_Process{N}_Trigger_TriggerInput_InputEvents_InputFrontEvents_FrontNotPin2",
     "FG_TRIGGER_FRONT_GPI2_FALLING"},
    {"Device1_Process{N}_Trigger_TriggerInput_InputEvents_InputFrontEvents_FrontPin3", "FG_TRIGGER_FRONT_GPI3_RISING"},
    {"Device1_Process{N}_Trigger_TriggerInput_InputEvents_InputFrontEvents_FrontNotPin3",
     "FG_TRIGGER_FRONT_GPI3_FALLING"},
    {"Device1_Process{N}_Trigger_Monitoring_{M}Cam{k}Override", "FG_TRIGGER_EXCEEDED_PERIOD_LIMITS_CAM{k}"},
    {"Device1_Process{N}_Trigger_Monitoring_MonitoringEvents_Cam{k}MissingFrame", "FG_MISSING_CAM{k}_FRAME_RESPONSE"},
    {"Device1_Process{N}_Trigger_Monitoring_{M}Cam{k}HysteresisOn", "FG_TRIGGER_QUEUE_FILLLEVEL_THRESHOLD_CAM{k}_ON"},
    {"Device1_Process{N}_Trigger_Monitoring_{M}Cam{k}HysteresisOff",
     "FG_TRIGGER_QUEUE_FILLLEVEL_THRESHOLD_CAM{k}_OFF"},
    {"Device1_Process{N}_Trigger_Monitoring_{M}Cam{k}OutputEvent", "FG_TRIGGER_OUTPUT_CAM{k}"},
};

// ---- One applet's tables from its slots -----------------------------------------------

enum class LutContent { Colour, ColourTwoTables, Gray };
// None leaves out the coefficient names, their runs, the scaling ids and the Rgb texts all
// together.
enum class Coefficients { None, Bayer, Rgb };

// What one area design puts in the slots where the nine differ.
struct AreaSlots {
    // Passed unchanged as the first field of kBinding. It also gives the number of cameras that
    // kPerCamera runs walk.
    int cameras;
    int dramBanks;  // 1: plain DRAM width and fill level; else banked, fill level over this many banks
    // Chooses the LUT content names and, through the gray or colour test in kSdk, the LUT value
    // ids.
    LutContent lut;
    // When set, adds the two kBayerInitNames to kTemplates and 2 to the kCameraBlock count.
    bool bayerInit;
    // Switches the LUT-enable name, run and SDK id together, so the run and template counts stay
    // equal either way.
    bool lutEnable;
    // Chooses the coefficient names and scaling ids. For Rgb it also places kRgbDescriptions in
    // front of the shared texts.
    Coefficients whiteBalance;
};

using Templates = std::span<const NameTemplate>;
using Runs = std::span<const NameRun>;
using SdkList = std::span<const SdkParameter>;
using Texts = std::span<const ParameterText>;

// AreaSlots is a structural class type used as a non-type template parameter. Each distinct slot
// set therefore gets its own AreaDesign with its own static tables, all evaluated at compile time,
// and designs with equal slots share one instantiation.
template <AreaSlots S>
struct AreaDesign {
    // kBankedFillLevelNames holds four names and kFillLevel takes the first dramBanks of them. A
    // value above 4 would overrun it, and 3 is rejected as well.
    static_assert(S.dramBanks == 1 || S.dramBanks == 2 || S.dramBanks == 4);

    // ColourTwoTables is the branch left when the content is neither Colour nor Gray, so a new
    // LutContent value would fall into it unless a test is added here.
    static constexpr Templates kLut = S.lut == LutContent::Colour ? Templates(kLutColourNames)
                                                          : S.lut == LutContent::Gray ? Templates(kLutGrayNames)
                                                                                      : Templates(kLutColourTwoTablesNames);
    // With one bank this is the single plain name; otherwise it is the first dramBanks banked
    // names. For example, dramBanks 2 gives A_0 and A_1, and dramBanks 4 gives all four.
    static constexpr Templates kFillLevel =
        S.dramBanks == 1 ? Templates(kPlainFillLevelNames)
                         : Templates(kBankedFillLevelNames).first(static_cast<std::size_t>(S.dramBanks));
    // An empty span for Coefficients::None. kRuns tests its emptiness to drop kCoefficientRuns, so
    // names and runs vanish together.
    static constexpr Templates kCoefficientNames =
        S.whiteBalance == Coefficients::Bayer ? Templates(kBayerCoefficientNames)
        : S.whiteBalance == Coefficients::Rgb ? Templates(kRgbCoefficientNames)
                                              : Templates();

    // One per-camera run spanning the first six template tables; the 2 is the length of either
    // DRAM-width table. For Tetra mosaic the count is 9 + 2 + 7 + 6 + 2 + 9 = 35, and for Tetra
    // mono it is 9 + 2 + 7 + 1 + 0 + 9 = 28.
    static constexpr NameRun kCameraBlock[] = {
        {kPerCamera, static_cast<int>(std::size(kBufferGeometryNames) + 2 + std::size(kFormatAndSimulatorNames) +
                                      kLut.size() + (S.bayerInit ? std::size(kBayerInitNames) : 0) +
                                      std::size(kCameraTriggerNames))}};
    // Covers OverflowOccurred, the last head name, plus the fill-level names. For example,
    // dramBanks 4 gives 1 + 4 = 5, and one bank gives 1 + 1 = 2.
    static constexpr NameRun kFillLevelRun[] = {{kPerCamera, 1 + static_cast<int>(kFillLevel.size())}};

    // The runs follow kTemplates in order and take templates across table boundaries, as
    // kFillLevelRun shows by starting at the last head name. A disabled slot is an empty span, so
    // it keeps its position and contributes nothing.
    static constexpr Runs kRuns[] = {
        kCameraBlock,
        kBoardRun,
        kCameraHeadRuns,
        kFillLevelRun,
        kCameraTailRuns,
        S.lutEnable ? Runs(kLutEnableRun) : Runs(),
        kCoefficientNames.empty() ? Runs() : Runs(kCoefficientRuns),
        kTriggerRuns,
    };
    // Thirteen entries, in the order the runs above consume them. Each conditional entry tests the
    // same slot as its run, or as the count it feeds in kCameraBlock, so switching a slot changes
    // both sides alike.
    static constexpr Templates kTemplates[] = {
        kBufferGeometryNames,
        S.dramBanks == 1 ? Templates(kPlainDramWidthNames) : Templates(kBankedDramWidthNames),
        kFormatAndSimulatorNames,
        kLut,
        S.bayerInit ? Templates(kBayerInitNames) : Templates(),
        kCameraTriggerNames,
        kBoardNames,
        kCameraRunHeadNames,
        kFillLevel,
        kCameraRunTailNames,
        S.lutEnable ? Templates(kLutEnableNames) : Templates(),
        kCoefficientNames,
        kTriggerRunNames,
    };
    // Checked at compile time for every instantiation. A table whose length changes without a
    // matching change to its run count stops the build here instead of misbinding names.
    static_assert(consumedTemplates(kRuns) == providedTemplates(kTemplates));

    // SDK ids in index order: the common head, the optional LUT-enable id, the LUT head, the gray
    // or colour values, the LUT tail, the scaling ids for the design's coefficient order, and then
    // the trigger ids.
    static constexpr SdkList kSdk[] = {
        kSdkHead,
        S.lutEnable ? SdkList(kSdkLutEnable) : SdkList(),
        kSdkLutHead,
        S.lut == LutContent::Gray ? SdkList(kSdkLutGray) : SdkList(kSdkLutColour),
        kSdkLutTail,
        S.whiteBalance == Coefficients::Bayer ? SdkList(kSdkScalingBayer)
        : S.whiteBalance == Coefficients::Rgb ? SdkList(kSdkScalingRgb)
                                              : SdkList(),
        kSdkTrigger,
    };
    // The first table that names a parameter gives its text.
    static constexpr Texts kTexts[] = {
        S.whiteBalance == Coefficients::Rgb ? Texts(kRgbDescriptions) : Texts(),
        kDescriptions,
    };

    // Only cameras 2 and 3 report to the second monitoring group.
    static constexpr DesignBinding kBinding = {S.cameras, {kRuns, kTemplates}, kSdk, kTexts, kInternalEvents, 2};
};

}  // namespace tevo::designs::area

#endif
