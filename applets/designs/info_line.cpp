// What Info answers for the six line-scan applets beyond name, port count
// and versions.
#include <array>

#include "applet_info_data.h"
#include "enum_tables.h"
#include "line_enum_tables.h"

namespace tevo::designs {
namespace {

using LineTables = std::array<const EnumTable*, 26>;

// The tables whose names Info's name query knows, in the order they are
// entered: they differ in the pixel and output formats and in the signals
// of the cameras there are.
constexpr LineTables lineTables(bool gray, const EnumTable* outputSignals, const EnumTable* analyzerSignals) {
    // All 26 slots are filled and none is conditional. The choice of gray only swaps the pixel
    // format at slot 2 and the output format at slot 7, the same slots the area lists use. The two
    // signal tables always take the last two slots, 24 and 25.
    return {&YesNo,
            &OnOff,
            gray ? &cxp_pixel_format_mono8_10_12_14_16 : &cxp_pixel_format_rgb8_10_12_14_16,
            &CXPTriggerPacketMode,
            &Apply,
            &EnumWriteFlag,
            &VantagPointsAll,
            gray ? &FormatGray8_10_12_14_16 : &FormatColor24_30_36_42_48,
            &AlignmentModesBothWithCustom,
            &CameraSimulatorSource,
            &CameraSimulatorPattern,
            &CameraSimulatorMode,
            &CameraSimulatorTriggerMode,
            &GrkLutTypes,
            &LookupTableImplementations,
            &LineTriggerModes,
            &TriggerInSource8Plus4,
            &HighOnZero,
            &ShaftEncoderMode,
            &ShaftEncoderLeadSource,
            &LowOnZero,
            &ImageTriggerModesWithMultiBuffer,
            &BusyFlag,
            &TriggerInSource8Plus4Software,
            outputSignals,
            analyzerSignals};
}

// Each camera count comes as a pair of tables: the line output signals and the analyzer signals,
// both for that count. Colour and gray differ only in the flag.
constexpr LineTables kTetraRgbTables = lineTables(false, &SignalMappingLine_4Cam, &SignalMappingAnalyzer_4Cam);
constexpr LineTables kTetraGrayTables = lineTables(true, &SignalMappingLine_4Cam, &SignalMappingAnalyzer_4Cam);
constexpr LineTables kBinaRgbTables = lineTables(false, &SignalMappingLine_2Cam, &SignalMappingAnalyzer_2Cam);
constexpr LineTables kBinaGrayTables = lineTables(true, &SignalMappingLine_2Cam, &SignalMappingAnalyzer_2Cam);
constexpr LineTables kUnoRgbTables = lineTables(false, &SignalMappingLine_1Cam, &SignalMappingAnalyzer_1Cam);
constexpr LineTables kUnoGrayTables = lineTables(true, &SignalMappingLine_1Cam, &SignalMappingAnalyzer_1Cam);

// Port data types: 10 for colour, 9 for gray; indexed below the port count.
constexpr int32_t kRgbDatatypes[] = {10, 10, 10, 10};
// Chosen by lineInfo from the same gray flag that picks the formats, so the data types and tables
// of an applet agree.
constexpr int32_t kGrayDatatypes[] = {9, 9, 9, 9};

// Only the colour kind tells the line-scan applets' fixed answers apart.
constexpr AppletInfoData lineInfo(bool gray, const char* description, const char* properties,
                                  const LineTables& tables) {
    // The first field is 1 for RGB and 0 for gray, matching the area designs. The second field is
    // 0, where areaInfo passes 1. The count is the array size, so it is always 26.
    return {gray ? 0 : 1, 0, description, "Grabkits:Line", properties, gray ? kGrayDatatypes : kRgbDatatypes,
            tables.data(), static_cast<int>(tables.size())};
}

}  // namespace

// Four RGB cameras: the colour data types with the four-camera signal tables.
constinit const AppletInfoData kTetraRowTrichromeInfo = lineInfo(
    false,
    "Grabkits Applet with support of Flowlane technology, 16 bit image processing (per color component), white "
    "balancing and lookup table for four CoaXPress RGB line scan cameras with 1 port (6.25 Gbps) and supported "
    "transfer speed of CXP-1 (1.250 Gbps) to CXP-6 (6.250 Gbps).",
    "class=standard,family=acquisition,type=quad,sensortype=line,color=rgb,interface=cxp,lag=1", kTetraRgbTables);

// Four gray cameras: the same signal tables as the RGB quad, with the mono and gray formats.
constinit const AppletInfoData kTetraRowMonoInfo = lineInfo(
    true,
    "Grabkits Applet with support of Flowlane technology, 16 bit image processing, lookup table for four CoaXPress "
    "Gray line scan cameras with 1 port (6.25 Gbps) and supported transfer speed of CXP-1 (1.250 Gbps) to CXP-6 "
    "(6.250 Gbps).",
    "class=standard,family=acquisition,type=quad,sensortype=line,color=gray,interface=cxp,lag=1", kTetraGrayTables);

// Two RGB cameras: the two-camera signal tables.
constinit const AppletInfoData kBinaRowTrichromeInfo = lineInfo(
    false,
    "Grabkits Applet with support of Flowlane technology, 16 bit image processing (per color component), white "
    "balancing and lookup table for two CoaXPress RGB line scan cameras with 2 ports (12.5 Gbps) and supported "
    "transfer speed of CXP-1 (1.250 Gbps) to CXP-6 (6.250 Gbps).",
    "class=standard,family=acquisition,type=dual,sensortype=line,color=rgb,interface=cxp,lag=2", kBinaRgbTables);

// Two gray cameras: the two-camera signal tables with the mono and gray formats.
constinit const AppletInfoData kBinaRowMonoInfo = lineInfo(
    true,
    "Grabkits Applet with support of Flowlane technology, 16 bit image processing, lookup table for two CoaXPress "
    "Gray line scan cameras with 2 ports (12.5 Gbps) and supported transfer speed of CXP-1 (1.250 Gbps) to CXP-6 "
    "(6.250 Gbps).",
    "class=standard,family=acquisition,type=dual,sensortype=line,color=gray,interface=cxp,lag=2", kBinaGrayTables);

// One RGB camera: the one-camera signal tables.
constinit const AppletInfoData kUnoRowTrichromeInfo = lineInfo(
    false,
    "Grabkits Applet with support of Flowlane technology, 14 bit image processing (per color component), white "
    "balancing and lookup table for one CoaXPress RGB line scan camera with 4 ports (25 Gbps) and supported "
    "transfer speed of CXP-1 (1.250 Gbps) to CXP-6 (6.250 Gbps).",
    "class=standard,family=acquisition,type=single,sensortype=line,color=rgb,interface=cxp,lag=4", kUnoRgbTables);

// One gray camera: the gray data types and the one-camera signal tables.
constinit const AppletInfoData kUnoRowMonoInfo = lineInfo(
    true,
    "Grabkits Applet with support of Flowlane technology, 16 bit image processing, lookup table for one CoaXPress "
    "Gray line scan camera with 4 ports (25 Gbps) and supported transfer speed of CXP-1 (1.250 Gbps) to CXP-6 "
    "(6.250 Gbps).",
    "class=standard,family=acquisition,type=single,sensortype=line,color=gray,interface=cxp,lag=4", kUnoGrayTables);

}  // namespace tevo::designs
