#include "config_load.h"

#include <cstring>
#include <string>
#include <vector>

#include "applet_base.h"
#include "tevo/config_file_parser.h"
#include "tevo/fg_error.h"
#include "tevo/locks.h"

namespace tevo::config {

using params::Kind;
using params::Param;
using params::ParameterSet;
using params::Slot;
using params::Value;
using tools::logging::Logger;
using tools::logging::logMessage;

namespace {

// A text key is read into a buffer of this size.
constexpr std::size_t kTextRead = 1024;

// One key of the section as read, with what it replaced in the cache.
struct Key {
    Key(const OrderRow& r, const Param& p) : row(&r), param(&p) {}

    const OrderRow* row;
    const Param* param;
    Value value;
    std::string text;
    bool refused = false;
    bool cached = false;
    Slot before;
};

// Reads a key in its parameter's kind: 0, -6000 when its value is no number
// of the kind, or the parser's answer for a missing key. A 32-bit unsigned
// key is saved as the int of the same bits.
int readKey(Fg_ConfigFileParser& parser, int process, Key& key) {
    const params::Row& row = *key.param->row;
    switch (row.kind) {
        case Kind::UInt:
        case Kind::Int:
        case Kind::Enum: {
            int word = 0;
            const int result = parser.parseIntKeySection(process, row.name, &word);
            key.value.i32 = word;
            return result;
        }
        case Kind::Double: {
            double number = 0.0;
            const int result = parser.parseDoubleKeySection(process, row.name, &number);
            key.value.f64 = number;
            return result;
        }
        case Kind::String: {
            char buffer[kTextRead] = {};
            const int result = parser.parseKeySection(process, row.name, buffer);
            key.text.assign(buffer, strnlen(buffer, sizeof buffer));
            key.value.text = key.text;
            return result;
        }
        default: return FG_VALUE_OUT_OF_RANGE;  // sections carry no other kind
    }
}

void restore(ParameterSet& set, int process, Key& key) {
    set.restore(process, *key.param, key.before);
    key.cached = false;
}

void logRefused(const Logger* logger, const Param& param, int process, int error) {
    logMessage(logger, 4, "loading '", param.row->name, "' on process ", process, " refused with error ", error,
               "; the value in effect stays");
}

}  // namespace

int loadSection(Fg_ConfigFileParser& parser, ParameterSet& set, int process, std::span<const OrderRow> order,
                const Logger* logger) {
    std::vector<Key> keys;
    keys.reserve(order.size());
    for (const OrderRow& row : order)
        if (loaded(row.role) && presentIn(row, set.constants()))
            if (const Param* param = set.find(row.id)) keys.emplace_back(row, *param);

    // Phase 1: every key into the cache but those applied only. A key taken
    // up by another setter meets no check but its parameter's own rule.
    for (Key& key : keys) {
        const Role role = key.row->role;
        if (role == Role::ApplyOnly) continue;
        int error = readKey(parser, process, key);
        if (error != 0 && error != FG_VALUE_OUT_OF_RANGE) return error;
        if (error == 0 && role == Role::TakenUp && key.param->row->checkKind != params::Check::None)
            error = set.defaultCheck(process, *key.param, key.value);
        if (error) {
            logRefused(logger, *key.param, process, error);
            key.refused = true;
            continue;
        }
        key.before = set.exchange(process, *key.param, key.value);
        key.cached = true;
    }

    // Phase 2: the setters in order. A refusal puts back the value in effect
    // before the load, also of the keys the setter would have taken up.
    for (Key& key : keys) {
        const Role role = key.row->role;
        if (role == Role::TakenUp || key.refused) continue;
        if (role == Role::ApplyOnly) {
            const int error = readKey(parser, process, key);
            if (error == FG_VALUE_OUT_OF_RANGE) {
                logRefused(logger, *key.param, process, error);
                continue;
            }
            if (error) return error;
        }
        const int error = applyValue(set, process, *key.param, key.value);
        if (error == 0) continue;
        logRefused(logger, *key.param, process, error);
        if (key.cached) restore(set, process, key);
        for (Key& taken : keys) {
            if (taken.row->role != Role::TakenUp || taken.row->by != key.row->id || !taken.cached) continue;
            restore(set, process, taken);
            logMessage(logger, 4, "loading '", taken.param->row->name, "' on process ", process, " refused with '",
                       key.param->row->name, "'; the value in effect stays");
        }
    }
    return 0;
}

}  // namespace tevo::config

namespace tevo {

// One camera process at a time under the applet's lock: a typed call from
// another thread meets a process either before or after its load.
bool AppletBase::loadSections(Fg_ConfigFileParser& parser, std::span<const config::OrderRow> order) {
    try {
        for (int process = 0; process < parameters().processes(); ++process) {
            templates::platform::CriticalSectionGuard guard(criticalSection());
            if (config::loadSection(parser, parameters(), process, order, getDefaultLogger())) return false;
        }
    } catch (int) {
        return false;
    }
    return true;
}

}  // namespace tevo
