// The initialisation order of the area applets: every writable parameter
// whose setter start-up applies, in the order the setters must meet each
// other's values (the window after the sensor, the alignment after the
// output format), with the value each takes at start-up. Configuration
// loading applies a file's values in the same order.
#ifndef TEVO_AREA_DEFAULTS_H
#define TEVO_AREA_DEFAULTS_H

#include <cstdint>
#include <span>

#include "tevo/applet_constants.h"
#include "tevo/param_row.h"
#include "tevo/param_set.h"

namespace tevo::area {

// What configuration loading does with a row.
enum class Load : uint8_t {
    CacheFirst,  // cached with the whole section first, then applied in order
    ApplyOnly,   // only applied in order: its setter works from the value it replaces
    Never,       // an action of start-up, not part of a configuration
};

// One row of the order. Text rows start empty. A row whose parameter the
// applet lacks, or whose `present` test fails for it, is left out.
struct InitRow {
    int32_t id;
    params::Num value;
    Load load = Load::CacheFirst;
    bool (*present)(const AppletConstants&) = nullptr;
    // Start-up's own design step in place of the setter's, where it differs.
    params::ApplyFn apply = nullptr;
};

// The order of the area applets, the same for every camera process.
std::span<const InitRow> areaInitOrder();

bool presentIn(const InitRow& row, const AppletConstants& c);

// The row's start-up value for this applet, in the parameter's own kind.
params::Value initValue(const InitRow& row, const params::Param& param, const AppletConstants& c);

// Runs the parameter's setter on `process` with throwOnError cleared, as
// start-up and loading do (start-up with `apply` in place of the setter's
// design step when given). Answers 0 or the refusal; a parameter that takes
// no values answers -2070, as the typed set does.
int applyValue(params::ParameterSet& set, int process, const params::Param& param, const params::Value& value,
               params::ApplyFn apply = nullptr);

}  // namespace tevo::area

#endif
