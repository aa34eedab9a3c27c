// The order of the line-scan applets' rows in their category tree.
#include "line_rows.h"

namespace tevo::line {

std::span<const std::span<const Row>> lineParameterRows() {
    // A group is created right before its first row, so this order is the
    // creation order of the tree: subgroups before their parent's own rows.
    static const std::span<const Row> order[] = {
        kCoaXPressRows,        kSensorGeometryRows,     kRoiRows,
        kDigitalIoCameraRows,  kGpoRows,                kGpiRows,
        kEventSourceRows,
        kLineTriggerDownscaleRows, kLineTriggerInputRows, kShaftEncoderRows,
        kExSyncOutputRows,     kLineTriggerRows,
        kFlashRows,            kImageSoftwareTriggerRows, kImageTriggerInputRows,
        kImageTriggerRows,     kSignalAnalyzerRows,
        kOverflowRows,         kImageSelectorRows,      kWhiteBalanceRows,
        kAppletPropertiesRows, kLookupTableRows,        kProcessingRows,
        kOutputFormatRows,     kCameraSimulatorRows,
        kDebugInputRows,       kDebugOutputRows,        kDebugRows,
        kMiscellaneousRows,    kHostRows,
        // Rows that replace shared ones by id, where those stand.
        kLineWindowRows,
    };
    return order;
}

}  // namespace tevo::line
