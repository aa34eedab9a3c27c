// The SDK parameters of the area-scan applets as rows, one span per group
// of the category tree. The spans are listed in tree order by
// areaParameterRows(); each concern keeps its rows and their hooks in a
// file of its own (params_*.cpp).
#ifndef TEVO_AREA_ROWS_H
#define TEVO_AREA_ROWS_H

#include <span>

#include "applet.h"
#include "design_access.h"
#include "tevo/param_row.h"
#include "tevo/param_set.h"

namespace tevo::area {

using params::Row;

// The groups of one camera process, in the order of the category tree.
enum Group : int {
    CoaXPress,
    SensorGeometry,
    Roi,
    Trigger,
    TriggerInput,
    External,
    SoftwareTrigger,
    InputStatistics,
    Sequencer,
    Queue,
    PulseForm0,
    PulseForm1,
    PulseForm2,
    PulseForm3,
    CameraOut,
    DigitalOutput,
    OutputStatistics,
    OutputEvent,
    Overflow,
    ImageSelector,
    WhiteBalance,
    LookupTable,
    AppletProperties,
    Processing,
    OutputFormat,
    CameraSimulator,
    Miscellaneous,
    Debug,
    DebugInput,
    DebugOutput,
    GroupCount
};

extern const params::GroupDef kGroups[GroupCount];

// Every row of the area applets, spans in creation order.
std::span<const std::span<const Row>> areaParameterRows();

// The spans, by file.
extern const std::span<const Row> kCoaXPressRows, kSensorGeometryRows, kRoiRows;             // params_geometry
extern const std::span<const Row> kExternalRows, kInputStatisticsRows, kCameraOutRows,       // params_trigger_io
    kOutputStatisticsRows, kDigitalOutputRows, kOutputEventRows;
extern const std::span<const Row> kSoftwareTriggerRows, kSequencerRows, kQueueRows,          // params_trigger
    kPulseFormRows, kTriggerRows;
extern const std::span<const Row> kOverflowRows, kMiscellaneousRows;                         // params_status
extern const std::span<const Row> kImageSelectorRows, kWhiteBalanceRows, kAppletPropertiesRows,  // params_image
    kLookupTableRows, kProcessingRows, kOutputFormatRows;
extern const std::span<const Row> kCameraSimulatorRows;                                      // params_simulator
extern const std::span<const Row> kDebugInputRows, kDebugOutputRows, kDebugRows;             // params_debug
extern const std::span<const Row> kHostRows;                                                 // area_catalogue

// The area applet object a hook works on (design(call), in applet_base.h,
// gives the call's design parameters).
inline FgKxWrapperImpl& applet(const params::Call& call) { return call.applet<FgKxWrapperImpl>(); }

// Per-applet choices of enumeration tables.
const EnumTable* pixelFormatTable(const AppletConstants& c, int process);
const EnumTable* outputFormatTable(const AppletConstants& c, int process);
const EnumTable* areaTriggerModeTable(const AppletConstants& c, int process);
const EnumTable* signalTable(const AppletConstants& c, int process);

}  // namespace tevo::area

#endif
