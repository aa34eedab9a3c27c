// The order of a camera's parameters in one applet family: the key order of
// a configuration section, and the order in which start-up and loading run
// the setters, so that each meets the values of those it checks against
// (the window after the sensor, the exposure after the period). Each family
// keeps its order as data beside its rows; saving, start-up and loading
// take the rows of their roles from it.
#ifndef TEVO_CONFIG_ORDER_H
#define TEVO_CONFIG_ORDER_H

#include <cstdint>
#include <span>

#include "tevo/applet_constants.h"
#include "tevo/logging.h"
#include "tevo/param_row.h"
#include "tevo/param_set.h"

namespace tevo::config {

enum class Role : uint8_t {
    CacheFirst,   // saved; loading caches it with the whole section first, then applies it in order
    ApplyOnly,    // saved; loading only applies it in order: its setter works from the value it replaces
    TakenUp,      // saved; loading caches it, and the setter of `by` takes it up from the cache
    SavedOnly,    // saved, never loaded
    StartUpOnly,  // an action of start-up, not saved
};

// A start-up value that differs per camera process.
using ProcessValue = long double (*)(const AppletConstants&, int process);

// One parameter of the order. A row whose parameter the applet lacks, or
// whose `present` test fails for it, is left out.
struct OrderRow {
    int32_t id;
    Role role = Role::CacheFirst;
    int32_t by = 0;  // TakenUp: the parameter whose setter takes the value up
    bool (*present)(const AppletConstants&) = nullptr;
    // Start-up's own design step in place of the setter's, where it differs.
    params::ApplyFn apply = nullptr;
    // Start-up's value where it is not the row's start value: fixed or per
    // applet (`value` when `ownValue`), or per camera process. A text takes
    // the row's start text.
    bool ownValue = false;
    params::Num value = params::Num();
    ProcessValue perProcess = nullptr;
};

constexpr bool saved(Role role) { return role != Role::StartUpOnly; }
// Loading reads the key back; a section without it would not load.
constexpr bool loaded(Role role) { return role != Role::StartUpOnly && role != Role::SavedOnly; }
// Start-up runs the setter with the step's value.
constexpr bool appliedAtStartUp(Role role) { return role != Role::TakenUp && role != Role::SavedOnly; }

// Makers of the rows of an order table.
constexpr OrderRow step(int32_t id, params::Num value) {
    OrderRow r{id};
    r.ownValue = true;
    r.value = value;
    return r;
}
constexpr OrderRow stepPerProcess(int32_t id, ProcessValue value) {
    OrderRow r{id};
    r.perProcess = value;
    return r;
}
constexpr OrderRow takenUp(int32_t id, int32_t by) { return {id, Role::TakenUp, by}; }
constexpr OrderRow savedOnly(int32_t id) { return {id, Role::SavedOnly}; }
constexpr OrderRow when(OrderRow r, bool (*present)(const AppletConstants&)) {
    r.present = present;
    return r;
}

bool presentIn(const OrderRow& row, const AppletConstants& c);

// The value start-up gives the step's parameter on camera process `process`.
params::Value stepValue(const OrderRow& row, const params::Param& param, const AppletConstants& c, int process);

// Runs the parameter's setter on `process` with throwOnError cleared, as
// start-up and loading do (start-up with `apply` in place of the setter's
// design step when given). Answers 0 or the refusal; a parameter that takes
// no values answers -2070, as the typed set does.
int applyValue(params::ParameterSet& set, int process, const params::Param& param, const params::Value& value,
               params::ApplyFn apply = nullptr);

// One start-up pass over camera process `process`: every step the applet
// has, through its setter. A refused step leaves the value in effect and
// is logged at level 4; the pass goes on.
void applyDefaults(params::ParameterSet& set, int process, std::span<const OrderRow> order,
                   const tools::logging::Logger* logger);

}  // namespace tevo::config

#endif
