// The order of the area applets' rows in their category tree.
#include "area_rows.h"
#include "enum_tables.h"

namespace tevo::area {

using namespace tevo::designs;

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
