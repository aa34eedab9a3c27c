// SDK parameters as data. Each parameter is one row: how it is described
// to the host (record kind, limits or enumeration, access, attributes,
// unit, group), how it is kept (value cache and start value) and how it is
// set and read (checks, design write, dependent records, getter). The rows
// of an applet family are shared by its applets; what differs between
// applets comes from the applet's constants through the row's numbers,
// tables and presence test, never from a copied row.
//
// One pipeline (ParameterSet) does the rest for every row: decode by
// record kind, check, keep the old value, cache, apply, update dependent
// records, restore on failure; and answer every read in the parameter's
// own type.
#ifndef TEVO_PARAM_ROW_H
#define TEVO_PARAM_ROW_H

#include <cstdint>
#include <string>
#include <string_view>

#include "tevo/applet_constants.h"
#include "tevo/applet_descriptor.h"
#include "tevo/host_types.h"

namespace tevo::params {

// Record kinds. Host: a parameter of the host library without a record
// (read-only, answered by the host).
enum class Kind : uint8_t { UInt, Int, UInt64, Int64, Double, Enum, String, UIntField, IntField, DoubleField, Host };

// The step of the double records that take any value: 2^-52.
inline constexpr long double kAnyDoubleStep = 2.220446049250313e-16;

// Access words of the records.
inline constexpr uint8_t RO = 1;   // read-only
inline constexpr uint8_t RW = 3;   // read and write
inline constexpr uint8_t RWC = 7;  // read, write and the third right

// A number of a row: a literal, or a value of the applet's constants.
// long double holds every 64-bit integer and every double exactly, on both
// builds.
struct Num {
    long double literal = 0;
    long double (*of)(const AppletConstants&) = nullptr;

    constexpr Num() = default;
    constexpr Num(long double v) : literal(v) {}
    constexpr Num(double v) : literal(v) {}
    constexpr Num(int v) : literal(v) {}
    constexpr Num(unsigned v) : literal(v) {}
    constexpr Num(long long v) : literal(static_cast<long double>(v)) {}
    constexpr Num(unsigned long long v) : literal(static_cast<long double>(v)) {}
    constexpr Num(long double (*f)(const AppletConstants&)) : of(f) {}

    long double operator()(const AppletConstants& c) const { return of ? of(c) : literal; }
};

// The enumeration table of a row: fixed, or chosen per applet and process.
struct EnumRef {
    const EnumTable* table = nullptr;
    const EnumTable* (*of)(const AppletConstants&, int process) = nullptr;

    constexpr EnumRef() = default;
    constexpr EnumRef(const EnumTable& t) : table(&t) {}
    constexpr EnumRef(const EnumTable* (*f)(const AppletConstants&, int)) : of(f) {}

    const EnumTable* operator()(const AppletConstants& c, int process) const { return of ? of(c, process) : table; }
};

// A group of the category tree; `parent` indexes the same table, -1 for a
// top-level group. Groups are created right before their first child, so
// a group without present records does not appear.
struct GroupDef {
    const char* display;
    int parent;
};

// A decoded value on its way into a setter. Numbers sit in the member of
// the row's kind; a text is not terminated; a field write is one element or
// one block.
struct Value {
    union {
        uint32_t u32;
        int32_t i32;
        uint64_t u64;
        int64_t i64;
        double f64;
    };
    std::string_view text;
    const FieldParameterInt_s* element = nullptr;
    const FieldParameterAccess* block = nullptr;

    Value() : u64(0) {}
};

struct Call;     // one set or get of one row in one process (param_set.h)
struct TextOut;  // where a text getter writes (param_set.h)

// 0 or the error number that refuses the value; changes nothing.
using CheckFn = int (*)(Call&, const Value&);
// Writes the design after the value is cached; 0 or an error number (a
// thrown int counts the same). The pipeline restores the cache on failure.
using ApplyFn = int (*)(Call&, const Value&);
// Updates dependent records after a successful apply; never fails.
using AfterFn = void (*)(Call&);
// Writes the answer of a read through `value` in the parameter's own type;
// throws an int on failure.
using GetFn = void (*)(Call&, void* value, FgParamTypes type);
// Produces the text of a text read; throws an int on failure.
using TextFn = void (*)(Call&, TextOut& out);

enum class Check : uint8_t {
    Default,         // by kind: enumeration membership, range (NaN refused), text form
    None,            // the setter checks nothing itself
    Hook,            // the row's check hook in place of the default
    DefaultAndHook,  // the default check, then the row's hook (a bound from other values)
};

enum class Get : uint8_t {
    None,      // no read answer of its own (write-only rows do not exist; see Host)
    Cache,     // the cached value in the row's type
    Constant,  // the row's constant as a 32-bit word
    Host,      // the host library's parameter of the same id
    Hook,      // the row's getter
    Text,      // the row's text getter
};

struct Row {
    // Description
    int32_t id = 0;
    const char* name = "";     // SDK name
    const char* display = "";  // display name of the record
    int group = -1;
    Kind kind = Kind::UInt;
    Num min, max, step;
    EnumRef table;
    const char* initialText = "";
    Num count;  // field element count
    uint8_t access = RW;
    uint8_t attribute1 = 1;
    uint8_t attribute2 = 1;
    const char* unit = "";
    bool (*present)(const AppletConstants&) = nullptr;

    // Value cache
    bool cached = false;
    Num start;
    const char* startText = "";
    // A start value that differs per camera process; replaces `start`.
    long double (*processStart)(const AppletConstants&, int process) = nullptr;
    // One value for the whole board: every camera process reads and writes
    // the same slot (process 0's); each port keeps its own record.
    bool boardWide = false;

    // Set: a writable row takes values once it has its apply hook (or is
    // store-only); until then it answers like an unknown id.
    bool settable = false;
    Check checkKind = Check::Default;
    CheckFn checkHook = nullptr;
    ApplyFn applyHook = nullptr;
    AfterFn afterHook = nullptr;

    // Get
    Get getKind = Get::None;
    GetFn getHook = nullptr;
    TextFn textHook = nullptr;
    Num constantValue;
    int hostType = -1;  // the host read's type code; -1 passes the caller's

    // ---- Modifiers, for readable rows -------------------------------------------
    constexpr Row when(bool (*p)(const AppletConstants&)) const { Row r = *this; r.present = p; return r; }
    // Kept in the value cache with this start value; read from the cache.
    constexpr Row cache(Num s = Num()) const {
        Row r = *this;
        r.cached = true;
        r.start = s;
        if (r.getKind == Get::None) r.getKind = Get::Cache;
        return r;
    }
    constexpr Row cacheText(const char* s = "") const { Row r = cache(); r.startText = s; return r; }
    // Kept in the value cache, but read through the row's getter.
    constexpr Row keep(Num s = Num()) const { Row r = *this; r.cached = true; r.start = s; return r; }
    constexpr Row keepText(const char* s = "") const { Row r = keep(); r.startText = s; return r; }
    constexpr Row check(CheckFn f) const { Row r = *this; r.checkKind = Check::Hook; r.checkHook = f; return r; }
    // The default check first, then `f`.
    constexpr Row checkAlso(CheckFn f) const {
        Row r = *this;
        r.checkKind = Check::DefaultAndHook;
        r.checkHook = f;
        return r;
    }
    constexpr Row startPerProcess(long double (*f)(const AppletConstants&, int)) const {
        Row r = *this;
        r.processStart = f;
        return r;
    }
    constexpr Row board() const { Row r = *this; r.boardWide = true; return r; }
    constexpr Row noCheck() const { Row r = *this; r.checkKind = Check::None; return r; }
    constexpr Row apply(ApplyFn f) const { Row r = *this; r.applyHook = f; r.settable = true; return r; }
    // Settable without a design write of its own (the value is only cached).
    constexpr Row storeOnly() const { Row r = *this; r.settable = true; return r; }
    constexpr Row after(AfterFn f) const { Row r = *this; r.afterHook = f; return r; }
    constexpr Row getter(GetFn f) const { Row r = *this; r.getKind = Get::Hook; r.getHook = f; return r; }
    constexpr Row text(TextFn f) const { Row r = *this; r.getKind = Get::Text; r.textHook = f; return r; }
    constexpr Row constant(Num v) const { Row r = *this; r.getKind = Get::Constant; r.constantValue = v; return r; }
    constexpr Row fromHost(int type = -1) const { Row r = *this; r.getKind = Get::Host; r.hostType = type; return r; }

    bool readOnly() const { return access == RO || kind == Kind::Host; }
    // The value this row's cache starts with in camera process `process`.
    long double startOf(const AppletConstants& c, int process) const {
        return processStart ? processStart(c, process) : start(c);
    }
};

// ---- Row makers, in the column order of the catalogue tables --------------------------

constexpr Row numberRow(Kind kind, int group, const char* display, const char* name, int32_t id, Num min, Num max,
                        Num step, uint8_t access, uint8_t attribute1, const char* unit) {
    Row r;
    r.kind = kind;
    r.group = group;
    r.display = display;
    r.name = name;
    r.id = id;
    r.min = min;
    r.max = max;
    r.step = step;
    r.access = access;
    r.attribute1 = attribute1;
    r.unit = unit;
    return r;
}

// The makers of the number kinds: u32, i32, u64, i64, f64.
template <Kind K>
struct NumberRow {
    constexpr Row operator()(int g, const char* display, const char* name, int32_t id, Num min, Num max, Num step,
                             uint8_t access, uint8_t attribute1, const char* unit = "") const {
        return numberRow(K, g, display, name, id, min, max, step, access, attribute1, unit);
    }
};
inline constexpr NumberRow<Kind::UInt> u32{};
inline constexpr NumberRow<Kind::Int> i32{};
inline constexpr NumberRow<Kind::UInt64> u64{};
inline constexpr NumberRow<Kind::Int64> i64{};
inline constexpr NumberRow<Kind::Double> f64{};

constexpr Row enumeration(int g, const char* display, const char* name, int32_t id, EnumRef table, uint8_t access,
                          uint8_t attribute1, const char* unit = "") {
    Row r = numberRow(Kind::Enum, g, display, name, id, Num(), Num(), Num(), access, attribute1, unit);
    r.table = table;
    return r;
}
constexpr Row string(int g, const char* display, const char* name, int32_t id, const char* initialText,
                     uint8_t access, uint8_t attribute1, const char* unit = "") {
    Row r = numberRow(Kind::String, g, display, name, id, Num(), Num(), Num(), access, attribute1, unit);
    r.initialText = initialText;
    return r;
}
// The makers of the field kinds, with their element count: u32Field,
// i32Field, f64Field.
template <Kind K>
struct FieldRow {
    constexpr Row operator()(int g, const char* display, const char* name, int32_t id, Num count, Num min, Num max,
                             Num step, uint8_t access, uint8_t attribute1, const char* unit = "") const {
        Row r = numberRow(K, g, display, name, id, min, max, step, access, attribute1, unit);
        r.count = count;
        return r;
    }
};
inline constexpr FieldRow<Kind::UIntField> u32Field{};
inline constexpr FieldRow<Kind::IntField> i32Field{};
inline constexpr FieldRow<Kind::DoubleField> f64Field{};

// A parameter of the host library itself: no record, read-only, read from
// the host under the same id.
constexpr Row host(const char* name, int32_t id) {
    Row r;
    r.kind = Kind::Host;
    r.name = name;
    r.id = id;
    r.access = RO;
    r.getKind = Get::Host;
    return r;
}

}  // namespace tevo::params

// A row number or presence test computed from the applet's constants `c`,
// for example TEVO_PER_APPLET(c.maxWidthLeft) or TEVO_WHEN(c.hasLutEnable).
#define TEVO_PER_APPLET(expr) (+[](const ::tevo::AppletConstants& c) -> long double { return (expr); })
#define TEVO_WHEN(expr) (+[](const ::tevo::AppletConstants& c) -> bool { return (expr); })

#endif
