// Configuration loading of both families: per camera process, first every
// key of the section into the value cache, so that a setter meets the
// loaded values of the parameters it checks against, then the setters in
// the family's initialisation order.
#ifndef TEVO_CONFIG_LOAD_H
#define TEVO_CONFIG_LOAD_H

#include <span>

#include "config_order.h"
#include "tevo/logging.h"
#include "tevo/param_set.h"

class Fg_ConfigFileParser;

namespace tevo::config {

// Loads the section of camera process `process` for the loaded rows of
// `order`. A value that is no number of its kind, out of its parameter's
// range, refused by its check against the rest of the section, or refused
// by its setter is logged at level 4 and leaves the parameter at the value
// in effect before the load, as does every key taken up by a setter that
// refused. Values outside their own row's rule never reach the cache, so no
// setter meets them; when a setter refused a value that setters before it
// met, the setters run again with the values in effect until each takes
// its value, so that the design and the cache agree. Answers 0, or the
// parser's answer for the first key missing from the section and every
// later one: the load ends there, keeping what it did.
int loadSection(Fg_ConfigFileParser& parser, params::ParameterSet& set, int process, std::span<const OrderRow> order,
                const tools::logging::Logger* logger);

}  // namespace tevo::config

#endif
