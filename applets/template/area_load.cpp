#include "area_load.h"

#include <cstring>
#include <string>
#include <vector>

#include "applet.h"
#include "tevo/config_file_parser.h"
#include "tevo/fg_error.h"
#include "tevo/locks.h"

namespace tevo::area {

using params::Kind;
using params::Param;
using params::ParameterSet;
using params::Slot;
using params::Value;
using tools::logging::Logger;
using tools::logging::logMessage;

namespace {

// clang-format off
constexpr CachedFor kAreaCachedFor[] = {
    // FG_CAMERASIMULATOR_WIDTH, _LINE_GAP, _HEIGHT, _FRAME_GAP, _PIXEL_FREQUENCY,
    // _LINERATE, _FRAMERATE: by FG_CAMERASIMULATOR_SELECT_MODE
    {30102, 200328}, {30105, 200328}, {200322, 200328}, {200325, 200328},
    {30106, 200328}, {200329, 200328}, {200352, 200328},
    // FG_LUT_CUSTOM_FILE, FG_PROCESSING_OFFSET, _GAIN, _GAMMA, _INVERT: by FG_LUT_TYPE
    {300000, 110017}, {300004, 110017}, {300002, 110017}, {300003, 110017}, {300005, 110017},
};
// clang-format on

// A text key is read into a buffer of this size.
constexpr std::size_t kTextRead = 1024;

// One key of the section as read, with what it replaced in the cache.
struct Key {
    explicit Key(const Param* p) : param(p) {}

    const Param* param;
    bool ownSetter = false;  // applied by a row of the order
    int32_t appliedBy = 0;   // otherwise taken up from the cache by this setter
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

void store(Slot& slot, const Key& key) {
    if (key.param->row->kind == Kind::String)
        slot.text = key.text;
    else if (key.param->row->kind == Kind::Double)
        slot.f64 = key.value.f64;
    else
        slot.u32 = key.value.u32;
}

void restore(ParameterSet& set, int process, Key& key) {
    Slot& slot = set.slot(process, *key.param);
    slot.u64 = key.before.u64;
    slot.text = key.before.text;
    key.cached = false;
}

void logRefused(const Logger* logger, const Param& param, int process, int error) {
    logMessage(logger, 4, "loading '", param.row->name, "' on process ", process, " refused with error ", error,
               "; the value in effect stays");
}

}  // namespace

LoadOrder areaLoadOrder() { return {areaSaveOrder(), areaInitOrder(), kAreaCachedFor}; }

int loadSection(Fg_ConfigFileParser& parser, ParameterSet& set, int process, const LoadOrder& order,
                const Logger* logger) {
    const AppletConstants& c = set.constants();

    // The setters of this applet, in order; each knows its cached key.
    struct Step {
        const InitRow* row;
        const Param* param;
        Key* key = nullptr;
    };
    std::vector<Step> steps;
    steps.reserve(order.init.size());
    for (const InitRow& row : order.init)
        if (row.load != Load::Never && presentIn(row, c))
            if (const Param* param = set.find(row.id)) steps.push_back({&row, param});

    std::vector<Key> keys;
    keys.reserve(order.saved.size());
    for (const SaveKey& saved : order.saved) {
        if (!saved.loaded || (saved.present && !saved.present(c))) continue;
        const Param* param = set.find(saved.id);
        if (!param) continue;
        Step* step = nullptr;
        for (Step& s : steps)
            if (s.param == param) step = &s;
        if (step && step->row->load == Load::ApplyOnly) continue;
        Key key(param);
        key.ownSetter = step != nullptr;
        if (!step)
            for (const CachedFor& f : order.cachedFor)
                if (f.key == saved.id) key.appliedBy = f.appliedBy;
        keys.push_back(std::move(key));
    }
    for (Step& s : steps)
        for (Key& key : keys)
            if (key.param == s.param) s.key = &key;

    // Phase 1: every key into the cache. A key without a setter call of its
    // own meets no check but its parameter's own rule.
    for (Key& key : keys) {
        int error = readKey(parser, process, key);
        if (error != 0 && error != FG_VALUE_OUT_OF_RANGE) return error;
        if (error == 0 && !key.ownSetter && key.param->row->checkKind != params::Check::None) error = set.defaultCheck(process, *key.param, key.value);
        if (error) {
            logRefused(logger, *key.param, process, error);
            key.refused = true;
            continue;
        }
        Slot& slot = set.slot(process, *key.param);
        key.before.u64 = slot.u64;
        key.before.text = slot.text;
        store(slot, key);
        key.cached = true;
    }

    // Phase 2: the setters in order. A refusal puts back the value in effect
    // before the load, also of the keys the setter would have taken up.
    for (Step& step : steps) {
        Key applyOnly(step.param);
        Key& key = step.key ? *step.key : applyOnly;
        if (key.refused) continue;
        if (!step.key) {
            const int error = readKey(parser, process, key);
            if (error == FG_VALUE_OUT_OF_RANGE) {
                logRefused(logger, *key.param, process, error);
                continue;
            }
            if (error) return error;
        }
        const int error = applyValue(set, process, *step.param, key.value);
        if (error == 0) continue;
        logRefused(logger, *step.param, process, error);
        if (key.cached) restore(set, process, key);
        for (Key& taken : keys) {
            if (taken.appliedBy != step.row->id || !taken.cached) continue;
            restore(set, process, taken);
            logMessage(logger, 4, "loading '", taken.param->row->name, "' on process ", process, " refused with '",
                       step.param->row->name, "'; the value in effect stays");
        }
    }
    return 0;
}

}  // namespace tevo::area

// One camera process at a time under the applet's lock: a typed call from
// another thread meets a process either before or after its load.
bool FgKxWrapperImpl::loadConfig(Fg_ConfigFileParser& parser) {
    const tevo::area::LoadOrder order = tevo::area::areaLoadOrder();
    try {
        for (int process = 0; process < parameters_->processes(); ++process) {
            tevo::templates::platform::CriticalSectionGuard guard(criticalSection());
            if (tevo::area::loadSection(parser, *parameters_, process, order, getDefaultLogger()) != 0) return false;
        }
    } catch (int) {
        return false;
    }
    return true;
}
