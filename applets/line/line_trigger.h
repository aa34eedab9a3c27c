// Line trigger and ExSync of the line-scan applets: what other parts of
// the applet call besides the setters (the start-up defaults follow the
// period and exposure with these range updates).
#ifndef TEVO_LINE_TRIGGER_H
#define TEVO_LINE_TRIGGER_H

#include "tevo/param_set.h"

namespace tevo::line {

// The maximum that the FG_LINEEXPOSURE record of camera `process` reports,
// from the camera's cached line trigger mode and line period.
void updateExposureRange(params::ParameterSet& set, int process) noexcept;
// The maximum of the FG_LINETRIGGERDELAY record: the cached line period.
void updateDelayRange(params::ParameterSet& set, int process) noexcept;

}  // namespace tevo::line

#endif
