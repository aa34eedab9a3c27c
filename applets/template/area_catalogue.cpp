// The category tree of the area applets and the order of its rows.
#include "area_rows.h"
#include "enum_tables.h"

namespace tevo::area {

using namespace tevo::designs;

constinit const params::GroupDef kGroups[GroupCount] = {
    {"CoaXPress", -1},
    {"Sensor Geometry", -1},
    {"ROI", -1},
    {"Trigger", -1},
    {"Trigger Input", Trigger},
    {"External", TriggerInput},
    {"Software Trigger", TriggerInput},
    {"Statistics", TriggerInput},
    {"Sequencer", Trigger},
    {"Queue", Trigger},
    {"Pulse Form Generator 0", Trigger},
    {"Pulse Form Generator 1", Trigger},
    {"Pulse Form Generator 2", Trigger},
    {"Pulse Form Generator 3", Trigger},
    {"Camera Out Signal Mapping", Trigger},
    {"Digital Output", Trigger},
    {"Statistics", DigitalOutput},
    {"Output Event", Trigger},
    {"Overflow", -1},
    {"Image Selector", -1},
    {"White Balance", -1},
    {"Lookup Table", -1},
    {"Applet Properties", LookupTable},
    {"Processing", -1},
    {"Output Format", -1},
    {"Camera Simulator", -1},
    {"Miscellaneous", -1},
    {"Debug", Miscellaneous},
    {"Input", Debug},
    {"Output", Debug},
};

// The host library's own parameters: no record, read-only, read from the
// host. FG_NR_OF_PROCESSES and FG_PARAM_DESCR are answered by the applet
// before any row is consulted; their rows only make them read-only.
constexpr Row kHost[] = {
    params::host("FG_APC_STOP_TIMEOUT", 601), params::host("FG_NR_OF_DMAS", 3050),
    params::host("FG_NR_OF_CAMS", 3060),      params::host("FG_NR_OF_PROCESSES", 3070),
    params::host("FG_DMA_PORT", 3080),        params::host("FG_CAM_PORT", 3090),
    params::host("FG_TRANSFER_LEN", 5210),    params::host("FG_PARAM_DESCR", 24114),
};
constinit const std::span<const Row> kHostRows = kHost;

std::span<const std::span<const Row>> areaParameterRows() {
    // A group is created right before its first row, so this order is the
    // creation order of the tree: subgroups before their parent's own rows.
    static const std::span<const Row> order[] = {
        kCoaXPressRows,       kSensorGeometryRows,  kRoiRows,
        kExternalRows,        kSoftwareTriggerRows, kInputStatisticsRows,
        kSequencerRows,       kQueueRows,           kPulseFormRows,
        kCameraOutRows,       kOutputStatisticsRows, kDigitalOutputRows,
        kOutputEventRows,     kTriggerRows,
        kOverflowRows,        kImageSelectorRows,   kWhiteBalanceRows,
        kAppletPropertiesRows, kLookupTableRows,    kProcessingRows,
        kOutputFormatRows,    kCameraSimulatorRows,
        kDebugInputRows,      kDebugOutputRows,     kDebugRows,
        kMiscellaneousRows,   kHostRows,
    };
    return order;
}

const EnumTable* pixelFormatTable(const AppletConstants& c, int) {
    switch (c.sensor) {
        case Sensor::Bayer: return &cxp_pixel_format_bayer8_10_12_14;
        case Sensor::Rgb: return &cxp_pixel_format_rgb8_10_12_14_16;
        case Sensor::Gray: return &cxp_pixel_format_mono8_10_12_14_16;
    }
    return nullptr;
}

const EnumTable* outputFormatTable(const AppletConstants& c, int) {
    return c.colour() ? &FormatColor24_30_36_42_48 : &FormatGray8_10_12_14_16;
}

// Cameras 1 and up can follow camera 0 (synchronized mode).
const EnumTable* areaTriggerModeTable(const AppletConstants&, int process) {
    return process == 0 ? &AreaTriggerModes : &AreaTriggerModesPlusSync;
}

// Each camera process takes its own table of the design's signals.
const EnumTable* signalTable(const AppletConstants& c, int process) {
    static const EnumTable* const quad[] = {&SignalMappingEx_4Port_Process0, &SignalMappingEx_4Port_Process1,
                                            &SignalMappingEx_4Port_Process2, &SignalMappingEx_4Port_Process3};
    static const EnumTable* const dual[] = {&SignalMappingEx_2Port_Process0, &SignalMappingEx_2Port_Process1};
    static const EnumTable* const single[] = {&SignalMappingEx_1Port_Process0};
    if (process < 0 || process >= c.cameras) return nullptr;
    switch (c.cameras) {
        case 4: return quad[process];
        case 2: return dual[process];
        case 1: return single[process];
    }
    return nullptr;
}

}  // namespace tevo::area
