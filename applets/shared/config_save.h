// Configuration sections: the keys a camera process saves, in their
// family's fixed order, each written as a typed get of the parameter on
// that camera answers it.
#ifndef TEVO_CONFIG_SAVE_H
#define TEVO_CONFIG_SAVE_H

#include <cstdint>
#include <span>

#include "config_order.h"
#include "tevo/logging.h"
#include "tevo/param_set.h"

class Fg_ConfigFileParser;

namespace tevo::config {

// Writes the section of camera process `process`: the section line, then
// one line per saved row of `order`, keyed by the parameter's SDK name. A
// key whose value cannot be read, or a text no line can carry, is left out
// when loading never reads it (logged at level 4); for any other key the
// section fails. Answers 0 or -5001.
int writeSection(Fg_ConfigFileParser& parser, params::ParameterSet& set, int process, std::span<const OrderRow> order,
                 const tools::logging::Logger* logger);

}  // namespace tevo::config

#endif
