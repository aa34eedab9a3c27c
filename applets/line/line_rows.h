// The SDK parameters of the line-scan applets as rows, one span per group
// of their category tree. The image-path and board groups are the shared
// spans (shared_rows.h); the trigger, encoder and I/O groups are the
// family's own, each concern in a file of its own (params_*.cpp here).
#ifndef TEVO_LINE_ROWS_H
#define TEVO_LINE_ROWS_H

#include <span>

#include "line_applet.h"
#include "shared_rows.h"

namespace tevo::line {

using params::Row;

// Every row of the line-scan applets, spans in creation order.
std::span<const std::span<const Row>> lineParameterRows();

// The family's own spans, by file.
extern const std::span<const Row> kLineTriggerDownscaleRows, kLineTriggerInputRows,  // params_line_trigger
    kShaftEncoderRows, kExSyncOutputRows, kLineTriggerRows;
extern const std::span<const Row> kFlashRows, kImageSoftwareTriggerRows,             // params_image_trigger
    kImageTriggerInputRows, kImageTriggerRows;
// The family's FG_HEIGHT and FG_YOFFSET, which replace the shared rows in
// their places in the ROI group (params_image_trigger).
extern const std::span<const Row> kLineWindowRows;
extern const std::span<const Row> kDigitalIoCameraRows, kGpoRows, kGpiRows,          // params_outputs
    kEventSourceRows, kSignalAnalyzerRows;

// The line-scan applet object a line hook works on; the hooks of both
// families reach what they share through AppletBase (shared_rows.h).
inline LineApplet& applet(const params::Call& call) { return call.applet<LineApplet>(); }

}  // namespace tevo::line

#endif
