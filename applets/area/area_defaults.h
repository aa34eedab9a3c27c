// The order of a camera's parameters in the area applets (config_order.h):
// the key order of a configuration section, and the order in which
// start-up and loading run the setters, so that each meets the values of
// those it checks against (the window after the sensor, the alignment
// after the output format).
#ifndef TEVO_AREA_DEFAULTS_H
#define TEVO_AREA_DEFAULTS_H

#include <span>

#include "config_order.h"

namespace tevo::area {

// The order of the area applets, the same for every camera process.
std::span<const config::OrderRow> areaOrder();

}  // namespace tevo::area

#endif
