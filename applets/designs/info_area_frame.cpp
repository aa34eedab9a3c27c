// What Info answers for the nine area applets beyond name, port count and
// versions.
#include <array>
#include <initializer_list>

#include "applet_info_data.h"
#include "enum_tables.h"

namespace tevo::designs {
namespace {

// Holds the tables one area applet enters, in order, with count giving how many leading slots are
// filled. Twenty-six slots is exactly what the four-camera designs need: 20 fixed tables, then the
// first process's signals, the stats sources, the sync trigger modes and three more signal tables
// (20 + 1 + 1 + 1 + 3 = 26). The two-camera designs fill 24 slots and the one-camera designs fill
// 22; the slots after count stay null.
struct InfoTables {
    std::array<const EnumTable*, 26> tables{};
    int count = 0;
};

// The tables whose names Info's name query knows, in the order they are
// entered; they differ in the pixel and output formats and in the output
// signals, one table per camera process. Processes after the first may
// also follow another camera's trigger.
constexpr InfoTables areaFrameTables(const EnumTable* pixelFormat, const EnumTable* outputFormat,
                                     std::initializer_list<const EnumTable*> signalsPerProcess) {
    InfoTables out;
    // Writes at the current count and then advances it, so tables keep the order in which they are
    // added; a design that needed more than 26 tables would write past the array.
    auto add = [&out](const EnumTable* table) { out.tables[static_cast<std::size_t>(out.count++)] = table; };
    // Twenty tables entered the same way for every area applet. Only the pixel format (slot 2) and
    // the output format (slot 7) vary, and they keep those slots in all nine designs.
    for (const EnumTable* table :
         {&YesNo, &OnOff, pixelFormat, &CXPTriggerPacketMode, &Apply, &EnumWriteFlag, &VantagPointsAll, outputFormat,
          &AlignmentModesBothWithCustom, &CameraSimulatorSource, &CameraSimulatorPattern, &CameraSimulatorMode,
          &CameraSimulatorTriggerMode, &GrkLutTypes, &LookupTableImplementations, &AreaTriggerModes, &TriggerStates,
          &TriggerInSource8Plus4, &TriggerPolarity, &BusyFlag})
        add(table);
    // Dereferences the first element without checking, so signalsPerProcess must not be empty. The
    // first process's signals always come right after BusyFlag, ahead of the stats sources.
    add(*signalsPerProcess.begin());
    add(&TriggerOutStatsSources_Gen4);
    // Only designs with several processes enter the sync trigger modes, placed between the stats
    // sources and the signals of the later processes.
    if (signalsPerProcess.size() > 1) add(&AreaTriggerModesPlusSync);
    // Adds the signals of process 1 onward in list order; with the one-camera list the loop does
    // not run.
    for (auto table = signalsPerProcess.begin() + 1; table != signalsPerProcess.end(); ++table) add(*table);
    return out;
}

// Each of these deduces to a std::initializer_list of table pointers in process order, and its
// length sets how many signal tables, and whether the sync modes, go into each design's list.
constexpr auto kFourSignals = {&SignalMappingEx_4Port_Process0, &SignalMappingEx_4Port_Process1,
                               &SignalMappingEx_4Port_Process2, &SignalMappingEx_4Port_Process3};
constexpr auto kTwoSignals = {&SignalMappingEx_2Port_Process0, &SignalMappingEx_2Port_Process1};
constexpr auto kOneSignals = {&SignalMappingEx_1Port_Process0};

// clang-format off
constexpr InfoTables kTetraMosaicTables    = areaFrameTables(&cxp_pixel_format_bayer8_10_12_14,   &FormatColor24_30_36_42_48, kFourSignals);
// The RGB designs pair the RGB pixel formats with the colour output formats, and the mono designs
// pair the mono pixel formats with the gray ones, as the Bayer designs do with colour.
constexpr InfoTables kTetraTrichromeTables = areaFrameTables(&cxp_pixel_format_rgb8_10_12_14_16,  &FormatColor24_30_36_42_48, kFourSignals);
constexpr InfoTables kTetraMonoTables      = areaFrameTables(&cxp_pixel_format_mono8_10_12_14_16, &FormatGray8_10_12_14_16,   kFourSignals);
// The two-camera designs get 24 entries: 20 fixed, two signal tables, the stats sources and the
// sync modes.
constexpr InfoTables kBinaMosaicTables     = areaFrameTables(&cxp_pixel_format_bayer8_10_12_14,   &FormatColor24_30_36_42_48, kTwoSignals);
constexpr InfoTables kBinaTrichromeTables  = areaFrameTables(&cxp_pixel_format_rgb8_10_12_14_16,  &FormatColor24_30_36_42_48, kTwoSignals);
constexpr InfoTables kBinaMonoTables       = areaFrameTables(&cxp_pixel_format_mono8_10_12_14_16, &FormatGray8_10_12_14_16,   kTwoSignals);
// The one-camera designs get 22 entries: 20 fixed, one signal table and the stats sources, with no
// sync modes.
constexpr InfoTables kUnoMosaicTables      = areaFrameTables(&cxp_pixel_format_bayer8_10_12_14,   &FormatColor24_30_36_42_48, kOneSignals);
constexpr InfoTables kUnoTrichromeTables   = areaFrameTables(&cxp_pixel_format_rgb8_10_12_14_16,  &FormatColor24_30_36_42_48, kOneSignals);
constexpr InfoTables kUnoMonoTables        = areaFrameTables(&cxp_pixel_format_mono8_10_12_14_16, &FormatGray8_10_12_14_16,   kOneSignals);
// clang-format on

// Port data types: 10 for colour, 9 for gray; indexed below the port count.
constexpr int32_t kColourDatatypes[] = {10, 10, 10, 10};
// Used by the three mono designs; the Bayer and RGB designs share the colour array.
constexpr int32_t kGrayDatatypes[] = {9, 9, 9, 9};

// The one category string that all nine area applets report.
constexpr const char* kCategory = "Grabkits:Area";

// Fills the fields that differ between area applets. The second field is fixed at 1 here, where
// the line-scan applets pass 0. The record keeps a pointer into the tables' array, so the
// InfoTables must be a static object like the constants above.
constexpr AppletInfoData areaInfo(int32_t code350, const char* description, const char* properties,
                                  const int32_t* datatypes, const InfoTables& tables) {
    // The table count comes from tables.count (26, 24 or 22), not from the array size, so the null
    // slots are never exposed.
    return {code350, 1, description, kCategory, properties, datatypes, tables.tables.data(), tables.count};
}

}  // namespace

// The first argument is 1 only for the three RGB designs and 0 for the Bayer and mono ones.
constinit const AppletInfoData kTetraFrameMosaicInfo = areaInfo(
    0,
    "Grabkits Applet with support of Flowlane technology, 14 bit image processing (per color component), white "
    "balancing and lookup table for four CoaXPress Bayer area scan cameras with 1 port (6.25 Gbps) and supported "
    "transfer speed of CXP-1 (1.250 Gbps) to CXP-6 (6.250 Gbps).",
    "class=standard,family=acquisition,type=quad,sensortype=area,color=bayer,interface=cxp,lag=1", kColourDatatypes,
    kTetraMosaicTables);

// RGB: the first argument is 1, and the tables use the RGB pixel formats.
constinit const AppletInfoData kTetraFrameTrichromeInfo = areaInfo(
    1,
    "Grabkits Applet with support of Flowlane technology, 16 bit image processing (per color component), white "
    "balancing and lookup table for four CoaXPress RGB area scan cameras with 1 port (6.25 Gbps) and supported "
    "transfer speed of CXP-1 (1.250 Gbps) to CXP-6 (6.250 Gbps).",
    "class=standard,family=acquisition,type=quad,sensortype=area,color=rgb,interface=cxp,lag=1", kColourDatatypes,
    kTetraTrichromeTables);

// Mono: gray data types and the gray tables, with the first argument 0.
constinit const AppletInfoData kTetraFrameMonoInfo = areaInfo(
    0,
    "Grabkits Applet with support of Flowlane technology, 16 bit image processing, lookup table for four CoaXPress "
    "Gray area scan cameras with 1 port (6.25 Gbps) and supported transfer speed of CXP-1 (1.250 Gbps) to CXP-6 "
    "(6.250 Gbps).",
    "class=standard,family=acquisition,type=quad,sensortype=area,color=gray,interface=cxp,lag=1", kGrayDatatypes,
    kTetraMonoTables);

// The first of the two-camera designs, whose tables are 24 long and include the sync trigger
// modes.
constinit const AppletInfoData kBinaFrameMosaicInfo = areaInfo(
    0,
    "Grabkits Applet with support of Flowlane technology, 14 bit image processing (per color component), white "
    "balancing and lookup table for two CoaXPress Bayer area scan cameras with 2 ports (12.5 Gbps) and supported "
    "transfer speed of CXP-1 (1.250 Gbps) to CXP-6 (6.250 Gbps).",
    "class=standard,family=acquisition,type=dual,sensortype=area,color=bayer,interface=cxp,lag=2", kColourDatatypes,
    kBinaMosaicTables);

constinit const AppletInfoData kBinaFrameTrichromeInfo = areaInfo(
    1,
    "Grabkits Applet with support of Flowlane technology, 16 bit image processing (per color component), white "
    "balancing and lookup table for two CoaXPress RGB area scan cameras with 2 ports (12.5 Gbps) and supported "
    "transfer speed of CXP-1 (1.250 Gbps) to CXP-6 (6.250 Gbps).",
    "class=standard,family=acquisition,type=dual,sensortype=area,color=rgb,interface=cxp,lag=2", kColourDatatypes,
    kBinaTrichromeTables);

constinit const AppletInfoData kBinaFrameMonoInfo = areaInfo(
    0,
    "Grabkits Applet with support of Flowlane technology, 16 bit image processing, lookup table for two CoaXPress "
    "Gray area scan cameras with 2 ports (12.5 Gbps) and supported transfer speed of CXP-1 (1.250 Gbps) to CXP-6 "
    "(6.250 Gbps).",
    "class=standard,family=acquisition,type=dual,sensortype=area,color=gray,interface=cxp,lag=2", kGrayDatatypes,
    kBinaMonoTables);

// The first of the one-camera designs, whose tables are 22 long and have a single signal table.
constinit const AppletInfoData kUnoFrameMosaicInfo = areaInfo(
    0,
    "Grabkits Applet with support of Flowlane technology, 14 bit image processing (per color component), white "
    "balancing and lookup table for one CoaXPress Bayer area scan camera with 4 ports (25 Gbps) and supported "
    "transfer speed of CXP-1 (1.250 Gbps) to CXP-6 (6.250 Gbps).",
    "class=standard,family=acquisition,type=single,sensortype=area,color=bayer,interface=cxp,lag=4", kColourDatatypes,
    kUnoMosaicTables);

constinit const AppletInfoData kUnoFrameTrichromeInfo = areaInfo(
    1,
    "Grabkits Applet with support of Flowlane technology, 14 bit image processing (per color component), white "
    "balancing and lookup table for one CoaXPress RGB area scan camera with 4 ports (25 Gbps) and supported "
    "transfer speed of CXP-1 (1.250 Gbps) to CXP-6 (6.250 Gbps).",
    "class=standard,family=acquisition,type=single,sensortype=area,color=rgb,interface=cxp,lag=4", kColourDatatypes,
    kUnoTrichromeTables);

// The last area applet: one camera, gray data types and the mono/gray tables.
constinit const AppletInfoData kUnoFrameMonoInfo = areaInfo(
    0,
    "Grabkits Applet with support of Flowlane technology, 16 bit image processing, lookup table for one CoaXPress "
    "Gray area scan camera with 4 ports (25 Gbps) and supported transfer speed of CXP-1 (1.250 Gbps) to CXP-6 "
    "(6.250 Gbps).",
    "class=standard,family=acquisition,type=single,sensortype=area,color=gray,interface=cxp,lag=4", kGrayDatatypes,
    kUnoMonoTables);

}  // namespace tevo::designs
