// What the row tables of both applet families share: the category tree of
// every group either family creates, the rows of the image-path and board
// groups (written once, their per-family numbers from the applet's
// constants), and the way a hook reaches the state both families keep.
#ifndef TEVO_SHARED_ROWS_H
#define TEVO_SHARED_ROWS_H

#include <span>

#include "applet_base.h"
#include "design_access.h"
#include "process_state.h"
#include "tevo/param_row.h"
#include "tevo/param_set.h"

namespace tevo {

using params::Row;

// The groups of one camera process of either family. A family's rows name
// the groups they sit in; a group is created right before its first row,
// so a family never creates a group none of its rows is in.
enum Group : int {
    // Area applets, in the order of their category tree; the groups from
    // Overflow on are the line-scan applets' too.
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
    // Line-scan applets only.
    DigitalIo,
    DigitalIoCamera,
    Gpo,
    Gpi,
    EventSource,
    LineTrigger,
    LineTriggerInput,
    LineTriggerDownscale,
    ShaftEncoder,
    ExSyncOutput,
    ImageTrigger,
    ImageTriggerInput,
    Flash,
    ImageSoftwareTrigger,
    SignalAnalyzer,
    GroupCount
};

extern const params::GroupDef kGroups[GroupCount];

// The spans both families list, by file.
extern const std::span<const Row> kCoaXPressRows, kSensorGeometryRows, kRoiRows;             // params_geometry
extern const std::span<const Row> kOverflowRows, kMiscellaneousRows;                         // params_status
extern const std::span<const Row> kImageSelectorRows, kWhiteBalanceRows, kAppletPropertiesRows,  // params_image
    kLookupTableRows, kProcessingRows, kOutputFormatRows;
extern const std::span<const Row> kCameraSimulatorRows;                                      // params_simulator
extern const std::span<const Row> kDebugInputRows, kDebugOutputRows, kDebugRows;             // params_debug
extern const std::span<const Row> kHostRows;                                                 // shared_catalogue

// Per-applet choices of enumeration tables.
const EnumTable* pixelFormatTable(const AppletConstants& c, int process);
const EnumTable* outputFormatTable(const AppletConstants& c, int process);

// Design steps that write the value as it is to one design parameter of
// the call's camera, with the call's DMA index.
template <const DesignName& name>
int writeWord(params::Call& call, const params::Value& v) {
    return design(call).set(name, v.u32);
}
template <const DesignName& name>
int writeDouble(params::Call& call, const params::Value& v) {
    return design(call).set(name, v.f64);
}

// The applet object of a call, as both families have it.
inline AppletBase& appletBase(const params::Call& call) { return call.applet<AppletBase>(); }
// The state of the call's camera process that both families keep.
inline ProcessState& state(const params::Call& call) { return appletBase(call).state(call.process); }

}  // namespace tevo

#endif
