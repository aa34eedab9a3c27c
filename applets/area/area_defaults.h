// The order of a camera's parameters in the area applets: the key order of
// a configuration section, and the order in which start-up and loading run
// the setters, so that each meets the values of those it checks against
// (the window after the sensor, the alignment after the output format).
// Saving, start-up and loading each take the rows of their roles.
#ifndef TEVO_AREA_DEFAULTS_H
#define TEVO_AREA_DEFAULTS_H

#include <cstdint>
#include <span>

#include "tevo/applet_constants.h"
#include "tevo/param_row.h"
#include "tevo/param_set.h"

namespace tevo::area {

enum class Role : uint8_t {
    CacheFirst,   // saved; loading caches it with the whole section first, then applies it in order
    ApplyOnly,    // saved; loading only applies it in order: its setter works from the value it replaces
    TakenUp,      // saved; loading caches it, and the setter of `by` takes it up from the cache
    SavedOnly,    // saved, never loaded
    StartUpOnly,  // an action of start-up, not saved
};

// One parameter of the order. A row whose parameter the applet lacks, or
// whose `present` test fails for it, is left out.
struct OrderRow {
    int32_t id;
    Role role = Role::CacheFirst;
    int32_t by = 0;  // TakenUp: the parameter whose setter takes the value up
    bool (*present)(const AppletConstants&) = nullptr;
    // Start-up's own design step in place of the setter's, where it differs.
    params::ApplyFn apply = nullptr;
};

constexpr bool saved(Role role) { return role != Role::StartUpOnly; }
// Loading reads the key back; a section without it would not load.
constexpr bool loaded(Role role) { return role != Role::StartUpOnly && role != Role::SavedOnly; }
// Start-up runs the setter with the parameter's start value.
constexpr bool appliedAtStartUp(Role role) { return role != Role::TakenUp && role != Role::SavedOnly; }

// The order of the area applets, the same for every camera process.
std::span<const OrderRow> areaOrder();

bool presentIn(const OrderRow& row, const AppletConstants& c);

// Runs the parameter's setter on `process` with throwOnError cleared, as
// start-up and loading do (start-up with `apply` in place of the setter's
// design step when given). Answers 0 or the refusal; a parameter that takes
// no values answers -2070, as the typed set does.
int applyValue(params::ParameterSet& set, int process, const params::Param& param, const params::Value& value,
               params::ApplyFn apply = nullptr);

}  // namespace tevo::area

#endif
