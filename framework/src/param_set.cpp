/*
 * Keeps the parameters of an applet for every process. The constructor gathers rows from several
 * tables, lets a later row with the same id replace an earlier one, builds an open-addressing
 * index from id to position, and fills one cache of slots per process with each row's start value.
 * buildCatalogue publishes the rows as records in the parameter-info tree of one process. A set
 * decodes the caller's raw bytes into a Value, checks it by the row's check kind, swaps it into
 * the cache if the row is cached, runs the apply hook and undoes the swap on failure. A get
 * answers from the cache, a constant, the host or a hook.
 */
#include "tevo/param_set.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <unordered_map>

#include "tevo/config_file_parser.h"
#include "tevo/fg_error.h"
#include "tevo/fg_kx_wrapper.h"
#include "tevo/logging.h"
#include "tevo/parameter_info.h"

namespace tevo::params {

using tools::logging::logMessage;

namespace {

// A resolved row number in the record's word type; the tables hold only
// numbers of that type, the clamp keeps a wrong row from being undefined.
template <typename T>
T narrow(long double v) {
    // The negated test also catches NaN, which therefore becomes the lowest value;
    // narrow<uint32_t>(-1) gives 0, and narrow<uint32_t>(5e9) gives 4294967295.
    if (!(v >= static_cast<long double>(std::numeric_limits<T>::lowest()))) return std::numeric_limits<T>::lowest();
    if (v > static_cast<long double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    return static_cast<T>(v);
}

// Kinds that hold a single number, which defaultCheck compares with min and max; Enum is checked
// against its table instead.
bool numeric(Kind kind) {
    return kind == Kind::UInt || kind == Kind::Int || kind == Kind::UInt64 || kind == Kind::Int64 ||
           kind == Kind::Double;
}

bool field(Kind kind) { return kind == Kind::UIntField || kind == Kind::IntField || kind == Kind::DoubleField; }

// The value as a long double, for the range check; NaN stays NaN.
long double asNumber(Kind kind, const Value& v) {
    // Only kinds that numeric() accepts reach this from defaultCheck; any other kind reads as 0.
    switch (kind) {
        case Kind::UInt: return v.u32;
        case Kind::Int: return v.i32;
        case Kind::UInt64: return static_cast<long double>(v.u64);
        case Kind::Int64: return static_cast<long double>(v.i64);
        case Kind::Double: return v.f64;
        default: return 0;
    }
}

// The id is multiplied as unsigned; callers mask the product down to the table size.
uint32_t hashOf(int32_t id) { return static_cast<uint32_t>(id) * 2654435761u; }

// A linear search; a null table holds no value, so an enum row without a table refuses every
// value.
bool inTable(const EnumTable* table, int32_t value) {
    if (!table) return false;
    for (int i = 0; i < table->count; ++i)
        if (table->rows[i].value == value) return true;
    return false;
}

}  // namespace

Slot& Call::slot() const { return set.slot(process, param); }
const AppletConstants& Call::constants() const { return set.constants(); }
FgKxWrapper& Call::wrapper() const { return set.wrapper(); }

ParameterSet::ParameterSet(const Environment& environment, std::span<const std::span<const Row>> rows,
                           std::span<const GroupDef> groups, int processes)
    : env_(environment), groups_(groups) {
    const AppletConstants& c = *env_.constants;
    std::size_t total = 0;
    for (auto part : rows) total += part.size();
    std::unordered_map<int32_t, std::size_t> placed;
    placed.reserve(total);
    params_.reserve(total);
    for (auto part : rows)
        for (const Row& row : part) {
            // A row whose present predicate answers no for these constants is left out completely,
            // so find returns null for its id.
            if (row.present && !row.present(c)) continue;
            const Param param{&row, 0, row.min(c), row.max(c), row.step(c), narrow<uint32_t>(row.count(c))};
            // placed maps id to position: a repeated id overwrites the earlier Param in place and
            // keeps its index. For id 7 in parts 0 and 1, the limits of part 1 are used at the
            // position first given in part 0.
            auto [at, fresh] = placed.emplace(row.id, params_.size());
            if (!fresh) {
                params_[at->second] = param;
                params_[at->second].index = static_cast<int>(at->second);
                continue;
            }
            params_.push_back(param);
            params_.back().index = static_cast<int>(at->second);
        }
    // A table at least four times the row count keeps probes short.
    std::size_t size = 16;
    while (size < 4 * params_.size()) size *= 2;
    // For 10 params the size doubles from 16 to 32 to 64, the first power of two not below 40. The
    // size is a power of two so the mask works, and an index of -1 marks an empty slot.
    hashIds_.assign(size, 0);
    hashIndex_.assign(size, -1);
    hashMask_ = static_cast<uint32_t>(size - 1);
    for (const Param& p : params_) {
        // Linear probing: a taken slot moves the search to the next one, wrapping through the
        // mask. A table four times larger than its entries always has an empty slot.
        for (uint32_t h = hashOf(p.row->id) & hashMask_;; h = (h + 1) & hashMask_) {
            if (hashIndex_[h] < 0) {
                hashIds_[h] = p.row->id;
                hashIndex_[h] = p.index;
                break;
            }
            if (hashIds_[h] == p.row->id) break;
        }
    }

    // A negative process count gives no caches.
    caches_.resize(static_cast<std::size_t>(std::max(processes, 0)));
    for (std::size_t k = 0; k < caches_.size(); ++k) {
        auto& cache = caches_[k];
        cache.resize(params_.size());
        for (const Param& p : params_) {
            Slot& s = cache[p.index];
            const Row& row = *p.row;
            // Each process k gets the start value the row gives for k, converted to the row's kind
            // and stored through the 64-bit word.
            if (row.kind == Kind::String)
                s.text = row.startText;
            else
                s.u64 = numberValue(row.kind, row.startOf(c, static_cast<int>(k))).u64;
        }
    }
}

// Narrows with clamping; Enum is stored like Int, and String, field and Host kinds leave the Value
// as default-constructed.
Value ParameterSet::numberValue(Kind kind, long double v) {
    Value value;
    switch (kind) {
        case Kind::UInt: value.u32 = narrow<uint32_t>(v); break;
        case Kind::Int:
        case Kind::Enum: value.i32 = narrow<int32_t>(v); break;
        case Kind::UInt64: value.u64 = narrow<uint64_t>(v); break;
        case Kind::Int64: value.i64 = narrow<int64_t>(v); break;
        case Kind::Double: value.f64 = static_cast<double>(v); break;
        default: break;
    }
    return value;
}

const Param* ParameterSet::find(int32_t id) const {
    // The probe ends at the first empty slot, which means the id is unknown.
    for (uint32_t h = hashOf(id) & hashMask_;; h = (h + 1) & hashMask_) {
        const int index = hashIndex_[h];
        if (index < 0) return nullptr;
        if (hashIds_[h] == id) return &params_[static_cast<std::size_t>(index)];
    }
}

// An unknown id, or a process outside [0, processes()), throws FG_INVALID_PARAMETER as an int.
Slot& ParameterSet::slot(int process, int32_t id) {
    const Param* p = find(id);
    if (!p || process < 0 || process >= processes()) throw static_cast<int>(FG_INVALID_PARAMETER);
    return slot(process, *p);
}

// A two-level lookup, first by process and then by id. It is null when either level is missing,
// for example before buildCatalogue has run for that process or when the store refused the record.
RegisterInfo* ParameterSet::record(int process, int32_t id) const {
    auto port = env_.records->find(process);
    if (port == env_.records->end()) return nullptr;
    auto it = port->second.find(id);
    return it == port->second.end() ? nullptr : it->second;
}

void ParameterSet::setAccess(int process, int32_t id, int access) const {
    if (RegisterInfo* r = record(process, id)) r->access = access;
}

// The new maximum is clamped to the record's word type; record types not listed are left
// unchanged.
void ParameterSet::setMax(int process, int32_t id, long double max) const {
    RegisterInfo* r = record(process, id);
    if (!r) return;
    switch (r->type) {
        case RI_UINT: r->value.u32.max = narrow<uint32_t>(max); break;
        case RI_INT: r->value.i32.max = narrow<int32_t>(max); break;
        case RI_UINT64: r->value.u64.max = narrow<uint64_t>(max); break;
        case RI_INT64: r->value.i64.max = narrow<int64_t>(max); break;
        case RI_DOUBLE: r->value.f64.max = static_cast<double>(max); break;
        default: break;
    }
}

// ---- Catalogue ------------------------------------------------------------------------

void ParameterSet::buildCatalogue(int process) {
    Fg_ParameterInfo& store = *env_.applet->parameterInfo();
    auto& records = (*env_.records)[process];
    records.reserve(records.size() + params_.size());
    // Every text of the rows and groups is a constant of the library.
    const Fg_ParameterInfo::ConstantTexts constant(store);
    const AppletConstants& c = *env_.constants;
    // made holds each group's record once it exists, so a group is added only once in each call.
    std::vector<RegisterInfo*> made(groups_.size(), nullptr);
    // A group is made right before its first child, after its own parent.
    auto group = [&](auto& self, int g) -> RegisterInfo* {
        // An out-of-range group index gives a null parent, which the store refuses, so such a row
        // gets no record.
        if (g < 0 || static_cast<std::size_t>(g) >= groups_.size()) return nullptr;
        if (!made[g]) {
            RegisterInfo* parent = groups_[g].parent >= 0 ? self(self, groups_[g].parent) : nullptr;
            // A group whose parent could not be made is not made either; made[g] stays null, so
            // the next child tries again.
            if (groups_[g].parent >= 0 && !parent) return nullptr;
            made[g] = store.addGroupInfo(process, parent, groups_[g].display);
        }
        return made[g];
    };

    for (const Param& p : params_) {
        const Row& r = *p.row;
        // Host rows are answered by the host and get no record here.
        if (r.kind == Kind::Host) continue;
        RegisterInfo* parent = group(group, r.group);
        RegisterInfo* made = nullptr;
        const int access = r.access, a1 = r.attribute1, a2 = r.attribute2;
        // A number record with its limits in the record's word type.
        auto number = [&]<typename T>(auto add, T) {
            return (store.*add)(parent, r.display, r.name, narrow<T>(p.min), narrow<T>(p.max), narrow<T>(p.step),
                                access, a1, a2, r.unit, r.id, process);
        };
        auto fieldOf = [&]<typename T>(auto add, T) {
            return (store.*add)(parent, r.display, r.name, narrow<int32_t>(p.count), narrow<T>(p.min),
                                narrow<T>(p.max), narrow<T>(p.step), access, a1, a2, r.unit, r.id, process);
        };
        switch (r.kind) {
            case Kind::UInt: made = number(&Fg_ParameterInfo::addInfoUInt, uint32_t{}); break;
            case Kind::Int: made = number(&Fg_ParameterInfo::addInfoInt, int32_t{}); break;
            case Kind::UInt64: made = number(&Fg_ParameterInfo::addInfoUInt64, uint64_t{}); break;
            case Kind::Int64: made = number(&Fg_ParameterInfo::addInfoInt64, int64_t{}); break;
            case Kind::Double: made = number(&Fg_ParameterInfo::addInfoDouble, double{}); break;
            case Kind::UIntField: made = fieldOf(&Fg_ParameterInfo::addInfoUIntField, uint32_t{}); break;
            case Kind::IntField: made = fieldOf(&Fg_ParameterInfo::addInfoIntField, int32_t{}); break;
            case Kind::DoubleField: made = fieldOf(&Fg_ParameterInfo::addInfoDoubleField, double{}); break;
            case Kind::String:
                made = store.addInfoString(parent, r.display, r.name, r.initialText, access, a1, a2, r.unit, r.id,
                                           process);
                break;
            case Kind::Enum: {
                const EnumTable* table = r.table(c, process);
                // A null table publishes an enum with zero entries.
                const int rows = table ? table->count : 0;
                // Entry texts are cut to 255 characters.
                made = store.addInfoEnumTable(parent, r.display, r.name, table ? table->rows : nullptr, rows, 255,
                                              access, a1, a2, r.unit, r.id, process);
                break;
            }
            case Kind::Host: break;
        }
        // A refused record leaves no empty slot behind.
        if (made) records[r.id] = made;
    }
}

// ---- Set -------------------------------------------------------------------------------

Value ParameterSet::decode(const Param& param, const void* value, FgParamTypes type, int* error) {
    // Reads the caller's raw memory by kind: 4 bytes for 32-bit kinds and 8 bytes for 64-bit
    // kinds, which the caller's buffer must hold.
    Value v;
    *error = 0;
    switch (param.row->kind) {
        case Kind::UInt:
        case Kind::Int:
        case Kind::Enum: std::memcpy(&v.u32, value, sizeof v.u32); break;
        case Kind::UInt64:
        case Kind::Int64:
        case Kind::Double: std::memcpy(&v.u64, value, sizeof v.u64); break;
        case Kind::String: {
            const char* text = static_cast<const char*>(value);
            // A text with no terminator within kTextCapacity is flagged out of range; the view
            // still covers the bytes that were scanned.
            const std::size_t n = strnlen(text, kTextCapacity);
            if (n >= kTextCapacity) *error = FG_VALUE_OUT_OF_RANGE;
            v.text = std::string_view(text, n);
            break;
        }
        case Kind::UIntField:
        case Kind::IntField:
        case Kind::DoubleField:
            // The type decides between a block and a single element; only the pointer is kept, so
            // the caller's structure must stay valid until the set returns.
            if (static_cast<int>(type) == kTypeBlock)
                v.block = static_cast<const FieldParameterAccess*>(value);
            else
                v.element = static_cast<const FieldParameterInt_s*>(value);
            break;
        case Kind::Host: *error = FG_NOT_AVAILABLE; break;
    }
    return v;
}

int ParameterSet::defaultCheck(int process, const Param& p, const Value& v) const {
    const Kind kind = p.row->kind;
    // An enum value must equal one of the values in the table that this process sees.
    if (kind == Kind::Enum)
        return inTable(p.row->table(*env_.constants, process), v.i32) ? 0 : FG_VALUE_OUT_OF_RANGE;
    if (numeric(kind)) {
        const long double x = asNumber(kind, v);
        return (x >= p.min && x <= p.max) ? 0 : FG_VALUE_OUT_OF_RANGE;  // NaN fails both
    }
    if (kind == Kind::String) {
        // A text is saved as a configuration value and read back: its key
        // line must fit the reader's line and the text stand as a value.
        if (!Fg_ConfigFileParser::isStorableValue(p.row->name, v.text)) return FG_VALUE_OUT_OF_RANGE;
    }
    if (kind == Kind::UIntField || kind == Kind::IntField) {
        // Each word within [min, max], read as the field's own kind.
        auto inRange = [&](uint32_t word) {
            // IntField words are read as signed, so 0xFFFFFFFF is compared as -1; UIntField words
            // are compared as 4294967295.
            const long double x = kind == Kind::IntField ? static_cast<long double>(static_cast<int32_t>(word))
                                                         : static_cast<long double>(word);
            return x >= p.min && x <= p.max;
        };
        // A single element must address an index below the count and carry a value in range.
        if (v.element) return v.element->index < p.count && inRange(v.element->value) ? 0 : FG_VALUE_OUT_OF_RANGE;
        const FieldParameterAccess* block = v.block;
        // Blocks are checked in order: placement, element kind, presence of values, and only then
        // every word.
        if (!block || !blockInside(*block, p.count)) return FG_VALUE_OUT_OF_RANGE;
        if (!writableElements(*block)) return FG_INVALID_PARAMETER;
        if (block->count > 0 && !block->values) return FG_VALUE_OUT_OF_RANGE;
        const auto* words = static_cast<const uint32_t*>(block->values);
        for (uint32_t i = 0; i < block->count; ++i)
            if (!inRange(words[i])) return FG_VALUE_OUT_OF_RANGE;
    }
    return 0;
}

Slot ParameterSet::exchange(int process, const Param& p, const Value& v) {
    Slot& s = slot(process, p);
    Slot previous;
    // The whole old 64-bit word is saved first, whatever the kind, so restore can put it back
    // unchanged.
    previous.u64 = s.u64;
    switch (p.row->kind) {
        case Kind::UInt:
        case Kind::Int:
        case Kind::Enum: s.u32 = v.u32; break;
        case Kind::UInt64:
        case Kind::Int64:
        case Kind::Double: s.u64 = v.u64; break;
        case Kind::String:
            // The old text is copied before assign overwrites it.
            previous.text = s.text;
            s.text.assign(v.text);
            break;
        default: break;  // field entries are the setter's own business
    }
    return previous;
}

void ParameterSet::restore(int process, const Param& p, Slot& previous) {
    Slot& s = slot(process, p);
    s.u64 = previous.u64;
    // swap hands the saved text back without copying it again.
    if (p.row->kind == Kind::String) s.text.swap(previous.text);
}

int ParameterSet::set(int process, const Param& p, const Value& v, bool throwOnError) {
    // Uses the row's own apply hook and passes the process as the DMA index.
    return set(process, p, v, throwOnError, p.row->applyHook, process);
}

int ParameterSet::check(Call& call, const Value& v) {
    // DefaultAndHook runs the default check first, so the hook sees only values that already
    // passed it; None accepts everything.
    switch (call.row().checkKind) {
        case Check::Default: return defaultCheck(call.process, call.param, v);
        case Check::Hook: return call.row().checkHook(call, v);
        case Check::DefaultAndHook:
            if (int error = defaultCheck(call.process, call.param, v)) return error;
            return call.row().checkHook(call, v);
        case Check::None: break;
    }
    return 0;
}

int ParameterSet::check(int process, const Param& p, const Value& v) {
    Call call{*this, p, process, process, false};
    return check(call, v);
}

int ParameterSet::set(int process, const Param& p, const Value& v, bool throwOnError, ApplyFn apply, int dmaIndex) {
    const Row& row = *p.row;
    Call call{*this, p, process, dmaIndex, throwOnError};
    int error = check(call, v);
    if (error) return fail(throwOnError, error);

    // Fields keep their tables: the setter owns element writes and their undo.
    const bool cached = row.cached && !field(row.kind);
    Slot old;
    // The new value is in the cache while apply runs, so hooks that read the slot see it, and
    // call.previous gives them the old one.
    if (cached) {
        old = exchange(process, p, v);
        call.previous = &old;
    }
    try {
        error = apply ? apply(call, v) : 0;
    } catch (int thrown) {
        error = thrown;
    } catch (...) {
        // Any other exception restores the cache and propagates unchanged.
        if (cached) restore(process, p, old);
        throw;
    }
    if (error) {
        if (cached) restore(process, p, old);
        return fail(throwOnError, error);
    }
    // afterHook runs only after a successful apply, when the cache already holds the new value.
    if (row.afterHook) row.afterHook(call);
    return 0;
}

int ParameterSet::set(int process, int32_t id, const Value& v, bool throwOnError) {
    const Param* p = find(id);
    // Unknown ids and bad processes are reported through fail, returned or thrown as throwOnError
    // asks.
    if (!p || process < 0 || process >= processes()) return fail(throwOnError, FG_INVALID_PARAMETER);
    return set(process, *p, v, throwOnError);
}

void ParameterSet::typedSet(int process, int dmaIndex, int32_t id, const void* value, FgParamTypes type) {
    const Param* p = find(id);
    tools::logging::Logger* logger = env_.applet->getDefaultLogger();
    // Read-only is tested before the unknown case, so a known read-only row reports
    // FG_NOT_AVAILABLE rather than FG_INVALID_PARAMETER.
    if (p && p->row->readOnly()) {
        logMessage(logger, 4, "trying to set read-only SDK parameter '", p->row->name, "' on process ", process, "!");
        throw static_cast<int>(FG_NOT_AVAILABLE);
    }
    if (!p || !takesValues(*p)) {
        logMessage(logger, 4, "trying to set unknown SDK parameter '", id, "' on process ", process, "!");
        throw static_cast<int>(FG_INVALID_PARAMETER);
    }
    int error = 0;
    const Value v = decode(*p, value, type, &error);
    // Decoding errors are thrown as int codes, and the set below is told to throw as well.
    if (error) throw error;
    set(process, *p, v, true, p->row->applyHook, dmaIndex);
}

// ---- Get -------------------------------------------------------------------------------

void ParameterSet::typedGet(int process, int dmaIndex, int32_t id, void* value, FgParamTypes type) {
    const Param* p = find(id);
    if (!p || p->row->getKind == Get::None) {
        logMessage(env_.applet->getDefaultLogger(), 4, "trying to get unknown SDK parameter '", id, "' on process ",
                   process, "!");
        throw static_cast<int>(FG_INVALID_PARAMETER);
    }
    // Most reads are cached values, answered without building a call.
    if (p->row->getKind == Get::Cache) return answerCached(*p, slot(process, *p), value, type);
    // Calls built for a get always throw on error.
    Call call{*this, *p, process, dmaIndex, true};
    answer(call, value, type);
}

void ParameterSet::answerCached(const Param& p, const Slot& s, void* value, FgParamTypes type) {
    switch (p.row->kind) {
        case Kind::UInt:
        case Kind::Int:
        case Kind::Enum: std::memcpy(value, &s.u32, sizeof s.u32); return;
        case Kind::UInt64:
        case Kind::Int64:
        case Kind::Double: std::memcpy(value, &s.u64, sizeof s.u64); return;
        case Kind::String: answerText(s.text, value, type); return;
        case Kind::UIntField:
        case Kind::IntField:
        case Kind::DoubleField: answerField(p, s, value, type); return;
        // Host rows fall out of the switch into the throw.
        case Kind::Host: break;
    }
    throw static_cast<int>(FG_INVALID_PARAMETER);
}

void ParameterSet::answer(Call& call, void* value, FgParamTypes type) {
    const Param& p = call.param;
    const Row& row = *p.row;
    switch (row.getKind) {
        case Get::Cache: return answerCached(p, slot(call.process, p), value, type);
        case Get::Constant: {
            // The constant is clamped to int32 and always written as 4 bytes, whatever type the
            // caller asked for.
            const int32_t word = narrow<int32_t>(row.constantValue(*env_.constants));
            std::memcpy(value, &word, sizeof word);
            return;
        }
        case Get::Host: {
            // A negative hostType passes the caller's type on; any nonzero host result is thrown.
            const FgParamTypes hostType = row.hostType >= 0 ? static_cast<FgParamTypes>(row.hostType) : type;
            if (int result = env_.applet->getUnwrappedParameterWithType(row.id, value, call.dmaIndex, hostType))
                throw result;
            return;
        }
        case Get::Hook: row.getHook(call, value, type); return;
        case Get::Text: {
            // The hook is limited to kScratchCapacity for a handed-out copy, otherwise to
            // kTextCapacity - 1 so the terminator still fits.
            TextOut out{{}, static_cast<int>(type) == kTypeCopy ? kScratchCapacity : kTextCapacity - 1};
            row.textHook(call, out);
            answerText(out.text, value, type);
            return;
        }
        case Get::None: break;
    }
    throw static_cast<int>(FG_INVALID_PARAMETER);
}

// Value type 22 hands out a recorded copy; any other type copies into the
// caller's buffer, at most kTextCapacity bytes with the terminator.
void ParameterSet::answerText(std::string_view text, void* value, FgParamTypes type) {
    if (static_cast<int>(type) == kTypeCopy) {
        // The caller receives the pointer to the copy, written into its buffer as a pointer value.
        char* copy = env_.handOut(text.substr(0, std::min(text.size(), kScratchCapacity)));
        std::memcpy(value, &copy, sizeof copy);
        return;
    }
    // Longer texts are cut so the terminator fits inside the kTextCapacity bytes.
    const std::size_t n = std::min(text.size(), kTextCapacity - 1);
    char* out = static_cast<char*>(value);
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
}

// An element read answers entry `index` below the count; a block read of
// 32-bit elements copies `count` entries from `index` when they all lie
// inside the table.
void ParameterSet::answerField(const Param& p, const Slot& s, void* value, FgParamTypes type) const {
    // A table never written is all zeros and not yet made.
    const bool zeros = s.table.empty();
    // An untouched table still reports count entries, all zero, without allocating anything.
    const uint64_t n = zeros ? p.count : s.table.size();
    if (static_cast<int>(type) == kTypeBlock) {
        auto* block = static_cast<FieldParameterAccess*>(value);
        if (!wordElements(*block) || !block->values || !blockInside(*block, n))
            throw static_cast<int>(FG_INVALID_PARAMETER);
        // The byte count is worked out in 64 bits from 32-bit words.
        const uint64_t bytes = uint64_t{block->count} * sizeof(uint32_t);
        if (zeros)
            std::memset(block->values, 0, bytes);
        else
            std::memcpy(block->values, s.table.data() + block->index, bytes);
        return;
    }
    auto* element = static_cast<FieldParameterInt_s*>(value);
    // The index is checked against the same length used for blocks, and a bad index throws.
    if (element->index >= n) throw static_cast<int>(FG_INVALID_PARAMETER);
    element->value = zeros ? 0 : s.table[element->index];
}

std::vector<uint32_t>& ParameterSet::table(int process, const Param& param) {
    Slot& s = slot(process, param);
    // The first access makes count zero words; afterwards answerField reads this table instead of
    // reporting zeros.
    if (s.table.empty()) s.table.assign(param.count, 0);
    return s.table;
}

std::vector<uint32_t>& ParameterSet::table(int process, int32_t id) {
    slot(process, id);  // throws -2070 for an id or process not in this applet
    // find cannot fail here, because slot above would already have thrown.
    return table(process, *find(id));
}

}  // namespace tevo::params
