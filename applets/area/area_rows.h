// The SDK parameters of the area-scan applets as rows, one span per group
// of the category tree. The spans are listed in tree order by
// areaParameterRows(); each concern keeps its rows and their hooks in a
// file of its own (params_*.cpp).
#ifndef TEVO_AREA_ROWS_H
#define TEVO_AREA_ROWS_H

#include <span>

#include "applet.h"
#include "design_access.h"
#include "shared_rows.h"
#include "tevo/param_row.h"
#include "tevo/param_set.h"

namespace tevo::area {

using params::Row;

// Every row of the area applets, spans in creation order.
std::span<const std::span<const Row>> areaParameterRows();

// The area-only spans, by file; the spans both families use are in
// shared_rows.h.
extern const std::span<const Row> kExternalRows, kInputStatisticsRows, kCameraOutRows,       // params_trigger_io
    kOutputStatisticsRows, kDigitalOutputRows, kOutputEventRows;
extern const std::span<const Row> kSoftwareTriggerRows, kSequencerRows, kQueueRows,          // params_trigger
    kPulseFormRows, kTriggerRows;

// The area applet object an area hook works on; the hooks of both families
// reach what they share through AppletBase (shared_rows.h).
inline FgKxWrapperImpl& applet(const params::Call& call) { return call.applet<FgKxWrapperImpl>(); }

// Per-applet choices of enumeration tables.
const EnumTable* areaTriggerModeTable(const AppletConstants& c, int process);
const EnumTable* signalTable(const AppletConstants& c, int process);

}  // namespace tevo::area

#endif
