/*
 * Describes three four-camera area acquisition applets (Bayer, RGB and gray) as constant
 * AppletInfoData records for other code to read. Each record points at one of three 26-entry
 * enumeration-table arrays and at a four-entry datatype array. One function builds all three table
 * arrays, so they agree in every slot except the pixel-format and output-format ones. All of this
 * storage has static duration in the anonymous namespace, so the pointers in the records stay
 * valid for the whole run. constinit fixes each record before any dynamic initialisation could
 * read it.
 */
#include <array>

#include "applet_info_data.h"
#include "enum_tables.h"

namespace tevo::designs {
namespace {

// The tables of the four-camera area applets, in the order Info enters
// their names; only the pixel format and output format tables differ.
constexpr std::array<const EnumTable*, 26> tetraFrameTables(const EnumTable* pixelFormat,
                                                            const EnumTable* outputFormat) {
    // Slot 2 takes pixelFormat and slot 7 takes outputFormat; every other slot holds the same
    // shared table in all three applets. Reordering entries here changes which table each position
    // of the Info name list maps to, for all three applets at once.
    return {&YesNo,
            &OnOff,
            pixelFormat,
            &CXPTriggerPacketMode,
            &Apply,
            &EnumWriteFlag,
            &VantagPointsAll,
            outputFormat,
            &AlignmentModesBothWithCustom,
            &CameraSimulatorSource,
            &CameraSimulatorPattern,
            &CameraSimulatorMode,
            &CameraSimulatorTriggerMode,
            &GrkLutTypes,
            &LookupTableImplementations,
            &AreaTriggerModes,
            &TriggerStates,
            &TriggerInSource8Plus4,
            &TriggerPolarity,
            &BusyFlag,
            &SignalMappingEx_4Port_Process0,
            &TriggerOutStatsSources_Gen4,
            &AreaTriggerModesPlusSync,
            &SignalMappingEx_4Port_Process1,
            &SignalMappingEx_4Port_Process2,
            &SignalMappingEx_4Port_Process3};
}

// The Bayer and RGB arrays (next) differ only in the pixel-format table; both use the colour
// output formats.
constexpr auto kMosaicTables =
    tetraFrameTables(&cxp_pixel_format_bayer8_10_12_14, &FormatColor24_30_36_42_48);
constexpr auto kTrichromeTables =
    tetraFrameTables(&cxp_pixel_format_rgb8_10_12_14_16, &FormatColor24_30_36_42_48);
// Gray changes both varying slots: mono pixel formats and gray output formats.
constexpr auto kMonoTables =
    tetraFrameTables(&cxp_pixel_format_mono8_10_12_14_16, &FormatGray8_10_12_14_16);

// Port data types: 10 for colour, 9 for gray.
constexpr int32_t kColourDatatypes[] = {10, 10, 10, 10};
// The Bayer and RGB records both point at kColourDatatypes, so changing its values changes both
// records.
constexpr int32_t kGrayDatatypes[] = {9, 9, 9, 9};

// One category string shared by all three records.
constexpr const char* kCategory = "Grabkits:Area";

}  // namespace

// constinit rejects the build if any initialiser here stops being a constant expression.
// enumTableCount comes from the array size (26), so it cannot drift from the table list.
constinit const AppletInfoData kTetraFrameMosaicInfo = {
    .code350 = 0,
    .codeB00 = 1,
    .description =
        "Grabkits Applet with support of Flowlane technology, 14 bit image processing (per color "
        "component), white balancing and lookup table for four CoaXPress Bayer area scan cameras with "
        "1 port (6.25 Gbps) and supported transfer speed of CXP-1 (1.250 Gbps) to CXP-6 (6.250 Gbps).",
    .category = kCategory,
    .properties =
        "class=standard,family=acquisition,type=quad,sensortype=area,color=bayer,interface=cxp,lag=1",
    .version = "2.1.2.6",
    .buildVersion = "2.1.2.6.20180719.014146",
    .datatypes = kColourDatatypes,
    .enumTables = kMosaicTables.data(),
    .enumTableCount = static_cast<int>(kMosaicTables.size()),
};

// Differs from the Bayer record in code350 (1, not 0), in using the RGB pixel-format table and in
// its text and version strings.
constinit const AppletInfoData kTetraFrameTrichromeInfo = {
    .code350 = 1,
    .codeB00 = 1,
    .description =
        "Grabkits Applet with support of Flowlane technology, 16 bit image processing (per color "
        "component), white balancing and lookup table for four CoaXPress RGB area scan cameras with "
        "1 port (6.25 Gbps) and supported transfer speed of CXP-1 (1.250 Gbps) to CXP-6 (6.250 Gbps).",
    .category = kCategory,
    .properties =
        "class=standard,family=acquisition,type=quad,sensortype=area,color=rgb,interface=cxp,lag=1",
    .version = "2.1.2.5",
    .buildVersion = "2.1.2.5.20180719.014443",
    .datatypes = kColourDatatypes,
    .enumTables = kTrichromeTables.data(),
    .enumTableCount = static_cast<int>(kTrichromeTables.size()),
};

// The only record that uses kGrayDatatypes and kMonoTables.
constinit const AppletInfoData kTetraFrameMonoInfo = {
    .code350 = 0,
    .codeB00 = 1,
    .description =
        "Grabkits Applet with support of Flowlane technology, 16 bit image processing, lookup table "
        "for four CoaXPress Gray area scan cameras with 1 port (6.25 Gbps) and supported transfer "
        "speed of CXP-1 (1.250 Gbps) to CXP-6 (6.250 Gbps).",
    .category = kCategory,
    .properties =
        "class=standard,family=acquisition,type=quad,sensortype=area,color=gray,interface=cxp,lag=1",
    .version = "2.1.2.6",
    .buildVersion = "2.1.2.6.20180719.014248",
    .datatypes = kGrayDatatypes,
    .enumTables = kMonoTables.data(),
    .enumTableCount = static_cast<int>(kMonoTables.size()),
};

}  // namespace tevo::designs
