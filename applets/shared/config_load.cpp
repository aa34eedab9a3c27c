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

// One key of the section as read, with what it replaced in the cache.
struct Key {
    Key(const OrderRow& r, const Param& p) : row(&r), param(&p) {}

    const OrderRow* row;
    const Param* param;
    Value value;
    std::string text;
    bool refused = false;  // before its setter ran: phase 2 skips it
    bool ran = false;      // its setter ran in phase 2
    bool loaded = false;   // the cache holds the loaded value, `before` what it replaced
    bool changed = false;  // the loaded value differs from the one it replaced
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
            char buffer[Fg_ConfigFileParser::kValueCapacity] = {};
            const int result = parser.parseKeySection(process, row.name, buffer);
            key.text.assign(buffer, strnlen(buffer, sizeof buffer));
            key.value.text = key.text;
            return result;
        }
        default: return FG_VALUE_OUT_OF_RANGE;  // sections carry no other kind
    }
}

bool differs(Kind kind, const Slot& before, const Value& loaded) {
    switch (kind) {
        case Kind::String: return before.text != loaded.text;
        case Kind::UInt64:
        case Kind::Int64:
        case Kind::Double: return before.u64 != loaded.u64;
        default: return before.u32 != loaded.u32;
    }
}

// Puts the loaded value into the cache.
void cache(ParameterSet& set, int process, Key& key) {
    key.before = set.exchange(process, *key.param, key.value);
    key.loaded = true;
    key.changed = differs(key.param->row->kind, key.before, key.value);
}

// The cached value as a setter takes it; the text is copied to `text`, as
// the setter replaces the cached one.
Value cachedValue(ParameterSet& set, int process, const Param& param, std::string& text) {
    const Slot& slot = set.slot(process, param);
    Value value;
    value.u64 = slot.u64;
    text = slot.text;
    value.text = text;
    return value;
}

void logRefused(const Logger* logger, const Param& param, int process, int error) {
    logMessage(logger, 4, "loading '", param.row->name, "' on process ", process, " refused with error ", error,
               "; the value in effect stays");
}

// Puts back the value in effect before the load of a refused key and of
// the keys its setter takes up. True when a value put back differs from
// the loaded one, which setters that ran may have met.
bool withdraw(ParameterSet& set, int process, std::vector<Key>& keys, Key& key, const Logger* logger) {
    bool changed = false;
    for (Key& taken : keys) {
        if (taken.row->role != Role::TakenUp || taken.row->by != key.row->id || !taken.loaded) continue;
        set.restore(process, *taken.param, taken.before);
        taken.loaded = false;
        changed |= taken.changed;
        logMessage(logger, 4, "loading '", taken.param->row->name, "' on process ", process, " refused with '",
                   key.param->row->name, "'; the value in effect stays");
    }
    if (key.loaded) {
        set.restore(process, *key.param, key.before);
        key.loaded = false;
        changed |= key.changed;
    }
    return changed;
}

// Setters ran with a loaded value that was withdrawn after them: every
// setter that ran runs again with the values in effect, so that the design
// holds these. A loaded value refused now goes back to the one before the
// load; each such round withdraws one at least, so the rounds end.
void settle(ParameterSet& set, int process, std::vector<Key>& keys, const Logger* logger) {
    for (std::size_t round = 0; round <= keys.size(); ++round) {
        bool withdrew = false;
        for (Key& key : keys) {
            if (!key.ran) continue;
            std::string text;
            const int error = applyValue(set, process, *key.param, cachedValue(set, process, *key.param, text));
            // The value before the load is as good as the load can make it.
            if (error == 0 || !key.loaded) continue;
            logRefused(logger, *key.param, process, error);
            withdraw(set, process, keys, key, logger);
            applyValue(set, process, *key.param, cachedValue(set, process, *key.param, text));
            withdrew = true;
        }
        if (!withdrew) return;
    }
}

}  // namespace

int loadSection(Fg_ConfigFileParser& parser, ParameterSet& set, int process, std::span<const OrderRow> order,
                const Logger* logger) {
    std::vector<Key> keys;
    keys.reserve(order.size());
    for (const OrderRow& row : order)
        if (loaded(row.role) && presentIn(row, set.constants()))
            if (const Param* param = set.find(row.id)) keys.emplace_back(row, *param);

    // Phase 1: every key into the cache but those applied only. A value its
    // own row refuses never reaches the cache, so no setter meets it. Where
    // the row's check is its hook alone, the hook has the last word, with
    // the keys before it cached: its setter may take more than the record
    // publishes (an exposure with an external trigger).
    for (Key& key : keys) {
        if (key.row->role == Role::ApplyOnly) continue;
        int error = readKey(parser, process, key);
        if (error != 0 && error != FG_VALUE_OUT_OF_RANGE) return error;
        const params::Check check = key.param->row->checkKind;
        if (error == 0 && check != params::Check::None) {
            error = set.defaultCheck(process, *key.param, key.value);
            if (error && check == params::Check::Hook && key.row->role == Role::CacheFirst)
                error = set.check(process, *key.param, key.value);
        }
        if (error) {
            logRefused(logger, *key.param, process, error);
            key.refused = true;
            continue;
        }
        cache(set, process, key);
    }
    // The keys a refused setter would have taken up are not applied either.
    for (Key& key : keys)
        if (key.refused) withdraw(set, process, keys, key, logger);

    // The checks that judge a value against others, with the whole section
    // cached, before any setter writes: from the last key back, as a key
    // follows those it is checked against in the order (the window after
    // the sensor), so a key at odds with them is the one refused.
    for (auto it = keys.rbegin(); it != keys.rend(); ++it) {
        Key& key = *it;
        const params::Check kind = key.param->row->checkKind;
        if (!key.loaded || key.row->role != Role::CacheFirst ||
            (kind != params::Check::Hook && kind != params::Check::DefaultAndHook))
            continue;
        const int error = set.check(process, *key.param, key.value);
        if (error == 0) continue;
        logRefused(logger, *key.param, process, error);
        withdraw(set, process, keys, key, logger);
        key.refused = true;
    }

    // Phase 2: the setters in order. A refusal puts back the value in effect
    // before the load, also of the keys the setter would have taken up.
    bool withdrawn = false;
    for (Key& key : keys) {
        const Role role = key.row->role;
        if (role == Role::TakenUp || key.refused) continue;
        if (role == Role::ApplyOnly) {
            const int error = readKey(parser, process, key);
            if (error == FG_VALUE_OUT_OF_RANGE) {
                logRefused(logger, *key.param, process, error);
                withdraw(set, process, keys, key, logger);
                continue;
            }
            if (error) return error;
            key.before = set.slot(process, *key.param);
        }
        key.ran = true;
        const int error = applyValue(set, process, *key.param, key.value);
        if (error == 0) {
            if (role == Role::ApplyOnly) {
                key.loaded = true;
                key.changed = differs(key.param->row->kind, key.before, key.value);
            }
            continue;
        }
        logRefused(logger, *key.param, process, error);
        withdrawn |= withdraw(set, process, keys, key, logger);
    }
    if (withdrawn) settle(set, process, keys, logger);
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
