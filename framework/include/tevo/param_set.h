// The parameter pipeline: the SDK parameters of one applet object, resolved
// from the family's rows for this applet, with their value caches per
// camera process, their catalogue records, and the one road every typed set
// and get takes.
//
// A typed set: find the row (unknown: -2070; read-only: -12) -> decode the
// value by the row's record kind (the caller's type code only selects the
// block form of a field) -> check -> keep the old cached value -> cache the
// new one -> apply (design writes) -> on success update dependent records;
// on failure restore the cached value and answer the error.
// A typed get: find the row -> answer from the cache, a constant, the host
// or the row's getter, always in the parameter's own type.
//
// Nothing here locks: every caller holds the applet's critical section.
#ifndef TEVO_PARAM_SET_H
#define TEVO_PARAM_SET_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tevo/param_row.h"
#include "tevo/record_index.h"

class FgKxWrapper;

namespace tevo::params {

// Text parameters hold at most this many bytes with their terminator: what
// a caller's text buffer (value type 6) receives and what a configuration
// line can carry.
inline constexpr std::size_t kTextCapacity = 256;
// A text read handed out as a copy (value type 22) is at most this long.
inline constexpr std::size_t kScratchCapacity = 655360;

inline constexpr int kTypeBlock = 4096;  // FieldParameterAccess
inline constexpr int kTypeCopy = 22;     // a recorded copy of a text

// A row as it is in this applet: numbers resolved from the constants.
struct Param {
    const Row* row;
    int index;  // slot in each process's value cache
    long double min, max, step;
    uint32_t count;  // field element count
};

// The cached value of one parameter in one process.
struct Slot {
    union {
        uint32_t u32;
        int32_t i32;
        uint64_t u64;
        int64_t i64;
        double f64;
    };
    std::string text;
    std::vector<uint32_t> table;  // field entries

    Slot() : u64(0) {}
};

// A text getter's output, capped at its capacity.
struct TextOut {
    std::string text;
    std::size_t capacity;  // bytes without the terminator

    void assign(std::string_view s) { text.assign(s.substr(0, std::min(s.size(), capacity))); }
};

// A getter's answer, written in the parameter's own type.
template <typename T>
void answer(void* value, T v) {
    std::memcpy(value, &v, sizeof v);
}

// Whether a block of `count` elements from `index` lies inside a field of
// `entries` entries.
inline bool blockInside(const FieldParameterAccess& block, uint64_t entries) {
    const uint64_t first = block.index, count = block.count;
    return first < entries && count <= entries && first <= entries - count;
}
// Whether a block's element type is a 32-bit word.
inline bool wordElements(const FieldParameterAccess& block) {
    return block.vtype == FG_PARAM_TYPE_INT32 || block.vtype == FG_PARAM_TYPE_UINT32;
}
// Whether a block may be written: 32-bit words, or the element code, whose
// entries are checked as words too but never reach the cached table.
inline bool writableElements(const FieldParameterAccess& block) {
    return wordElements(block) || block.vtype == FG_PARAM_TYPE_FIELD_ELEMENT;
}

class ParameterSet;

// One set or get of one parameter in one camera process, as hooks see it.
struct Call {
    ParameterSet& set;
    const Param& param;
    int process;
    int dmaIndex;
    bool throwOnError;
    // While apply runs: the row's cached value before this set (null for
    // rows without a cached value); some design writes are ordered by it.
    const Slot* previous = nullptr;

    const Row& row() const { return *param.row; }
    Slot& slot() const;
    const AppletConstants& constants() const;
    FgKxWrapper& wrapper() const;
    template <typename Applet>
    Applet& applet() const {
        return static_cast<Applet&>(wrapper());
    }
};

// What the pipeline needs of the applet object.
struct Environment {
    FgKxWrapper* applet = nullptr;
    const AppletConstants* constants = nullptr;
    RecordIndex* records = nullptr;  // the live records by process and id
    std::function<char*(std::string_view)> handOut;                  // records a text copy for the caller
};

class ParameterSet {
public:
    // Keeps the rows that are present in this applet, in their order. A row
    // whose id an earlier row has takes that row's place: a family's own
    // row overrides a shared one by id where it stands in the tree.
    ParameterSet(const Environment& environment, std::span<const std::span<const Row>> rows,
                 std::span<const GroupDef> groups, int processes);
    ParameterSet(const ParameterSet&) = delete;
    ParameterSet& operator=(const ParameterSet&) = delete;

    int processes() const { return static_cast<int>(caches_.size()); }
    std::span<const Param> params() const { return params_; }
    const Param* find(int32_t id) const;
    const AppletConstants& constants() const { return *env_.constants; }
    FgKxWrapper& wrapper() const { return *env_.applet; }

    // Creates the groups and records of one camera process, in row order,
    // and enters each record under (process, id).
    void buildCatalogue(int process);

    // The typed entries of the SDK parameters of a camera process; both
    // throw the error number as an int.
    void typedSet(int process, int dmaIndex, int32_t id, const void* value, FgParamTypes type);
    void typedGet(int process, int dmaIndex, int32_t id, void* value, FgParamTypes type);

    // The pipeline for a decoded value. Answers 0 or the error number, and
    // throws it instead when throwOnError is set.
    int set(int process, const Param& param, const Value& value, bool throwOnError);
    // The same with another design step in place of the row's apply hook
    // (a start-up default that writes the design differently), and the DMA
    // index the design steps use.
    int set(int process, const Param& param, const Value& value, bool throwOnError, ApplyFn apply, int dmaIndex);
    // The same by id, for setters that re-run another setter; an id not in
    // this applet answers -2070.
    int set(int process, int32_t id, const Value& value, bool throwOnError);

    // Whether a set of this row can take a value at all: writable, and with
    // its setter built.
    static bool takesValues(const Param& param) { return !param.row->readOnly() && param.row->settable; }

    Slot& slot(int process, const Param& param) {
        return caches_[param.row->boardWide ? 0 : static_cast<std::size_t>(process)][param.index];
    }
    // Puts a value into the cache and answers what it replaces, which
    // restore() puts back; fields keep their tables.
    Slot exchange(int process, const Param& param, const Value& value);
    void restore(int process, const Param& param, Slot& previous);
    Slot& slot(int process, int32_t id);  // throws -2070 for an id not in this applet
    // A cached field's entries, made as zeros on first use: a start-up
    // without defaults never touches most tables.
    std::vector<uint32_t>& table(int process, int32_t id);
    std::vector<uint32_t>& table(int process, const Param& param);

    // The live record of (process, id), null when there is none; never
    // creates an entry.
    RegisterInfo* record(int process, int32_t id) const;
    void setAccess(int process, int32_t id, int access) const;
    // Rewrites the maximum of a live record in the record's own word type
    // (unsigned, signed, 64-bit or double); nothing when there is no record.
    void setMax(int process, int32_t id, long double max) const;

    // Checks a value against the row's own rule (the default check); 0 or -6000.
    int defaultCheck(int process, const Param& param, const Value& value) const;
    // Runs the check a set runs before caching the value (the row's rule or
    // its check hook) against the values cached now; 0 or the refusal.
    // Changes nothing.
    int check(int process, const Param& param, const Value& value);
    // A row number as a value of a kind, kept inside the kind's range.
    static Value numberValue(Kind kind, long double v);
    // The value a typed set of this row reads from the caller's pointer.
    static Value decode(const Param& param, const void* value, FgParamTypes type, int* error);

private:
    int check(Call& call, const Value& value);
    void answer(Call& call, void* value, FgParamTypes type);
    void answerCached(const Param& param, const Slot& slot, void* value, FgParamTypes type);
    void answerText(std::string_view text, void* value, FgParamTypes type);
    void answerField(const Param& param, const Slot& slot, void* value, FgParamTypes type) const;

    Environment env_;
    std::span<const GroupDef> groups_;
    std::vector<Param> params_;
    // Open addressing by id: every typed call starts with this lookup.
    std::vector<int32_t> hashIds_;
    std::vector<int> hashIndex_;  // -1: empty
    uint32_t hashMask_ = 0;
    std::vector<std::vector<Slot>> caches_;      // per process, per param
};

// Answers `error` through the pipeline's failure rule: thrown when
// throwOnError is set, returned otherwise.
inline int fail(bool throwOnError, int error) {
    if (throwOnError && error) throw error;
    return error;
}

}  // namespace tevo::params

#endif
