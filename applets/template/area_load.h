// Configuration loading of the area applets: per camera process, first
// every key of the section into the value cache, so that a setter meets the
// loaded values of the parameters it checks against, then the setters in
// the initialisation order.
#ifndef TEVO_AREA_LOAD_H
#define TEVO_AREA_LOAD_H

#include <cstdint>
#include <span>

#include "area_defaults.h"
#include "area_save.h"
#include "tevo/logging.h"
#include "tevo/param_set.h"

class Fg_ConfigFileParser;

namespace tevo::area {

// A key that is cached but has no setter call of its own: `appliedBy` takes
// it from the cache (the simulator's frame from its speed mode, the
// processing curve and custom file from the LUT type).
struct CachedFor {
    int32_t key;
    int32_t appliedBy;
};

struct LoadOrder {
    std::span<const SaveKey> saved;         // the section's keys; those marked loaded are cached
    std::span<const InitRow> init;          // the setters, in order
    std::span<const CachedFor> cachedFor;   // every cached key without a row of `init`
};

LoadOrder areaLoadOrder();

// Loads the section of camera process `process`. A value that is no number
// of its kind, out of its parameter's range, or refused by its setter is
// logged at level 4 and leaves the parameter at the value in effect before
// the load, as does every cached key whose setter refused. Answers 0, or
// the parser's answer for the first key missing from the section and every
// later one: the load ends there, keeping what it did.
int loadSection(Fg_ConfigFileParser& parser, params::ParameterSet& set, int process, const LoadOrder& order,
                const tools::logging::Logger* logger);

}  // namespace tevo::area

#endif
