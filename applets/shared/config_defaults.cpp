/*
 * Gives each camera process's parameters their start-up values by running their setters in the
 * family's order. For every row that start-up applies and the applet has, stepValue picks the
 * value and applyValue runs the setter with throwOnError cleared, turning a thrown int into a
 * returned refusal. AppletBase::applyDefaults walks the processes and holds the applet's lock for
 * each one. A refusal is logged at level 4 and the pass goes on.
 */
#include "config_order.h"

#include "applet_base.h"
#include "tevo/fg_error.h"
#include "tevo/locks.h"

namespace tevo::config {

using params::Kind;
using params::Param;
using params::Value;

// A row without a present test counts as present in every applet.
bool presentIn(const OrderRow& row, const AppletConstants& c) { return !row.present || row.present(c); }

Value stepValue(const OrderRow& row, const Param& param, const AppletConstants& c, int process) {
    const params::Row& r = *param.row;
    if (r.kind == Kind::String) {
        Value value;
        value.text = r.startText;
        return value;
    }
    // Per-process value first, then the row's own value, else the row's start value: a row made by
    // step(id, 5) gives 5 on every process.
    const long double number = row.perProcess ? row.perProcess(c, process)
                               : row.ownValue  ? row.value(c)
                                               : r.startOf(c, process);
    return params::ParameterSet::numberValue(r.kind, number);
}

int applyValue(params::ParameterSet& set, int process, const Param& param, const Value& value,
               params::ApplyFn apply) {
    if (!params::ParameterSet::takesValues(param)) return FG_INVALID_PARAMETER;
    try {
        // A start-up apply function, when given, replaces the row's hook, and false keeps the
        // setter from throwing.
        return set.set(process, param, value, false, apply ? apply : param.row->applyHook, process);
    } catch (int error) {
        return error;
    }
}

void applyDefaults(params::ParameterSet& set, int process, std::span<const OrderRow> order,
                   const tools::logging::Logger* logger) {
    const AppletConstants& c = set.constants();
    for (const OrderRow& row : order) {
        if (!appliedAtStartUp(row.role) || !presentIn(row, c)) continue;
        const Param* param = set.find(row.id);
        if (!param) continue;
        if (int error = applyValue(set, process, *param, stepValue(row, *param, c, process), row.apply))
            tools::logging::logMessage(logger, 4, "default of '", param->row->name, "' on process ", process,
                                       " refused with error ", error);
    }
}

}  // namespace tevo::config

namespace tevo {

// Process by process, under the applet's lock like every other road into
// the setters. The last error stays as it was.
void AppletBase::applyDefaults(std::span<const config::OrderRow> order) {
    // The lock is taken per process, so another thread's call can run between two processes'
    // passes.
    for (int k = 0; k < parameters().processes(); ++k) {
        templates::platform::CriticalSectionGuard guard(criticalSection());
        config::applyDefaults(parameters(), k, order, getDefaultLogger());
    }
}

}  // namespace tevo
