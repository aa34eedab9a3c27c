// The order of a camera's parameters in the line-scan applets
// (config_order.h): the keys of a configuration section in their order,
// which of them loading reads back, and the start-up values, applied in
// the same order as loading applies the keys.
#ifndef TEVO_LINE_ORDER_H
#define TEVO_LINE_ORDER_H

#include <span>

#include "config_order.h"

namespace tevo::line {

// The same rows for every camera process; their presence and a few values
// differ per applet, one value per camera process.
std::span<const config::OrderRow> lineOrder();

}  // namespace tevo::line

#endif
