// Simulated host library. It keeps the loaded design's parameters, assigns
// them ids, answers typed set and get, and logs every call for the tests.
// Variant builds leave out entry points (SIM_NO_SLAVE_AWARE, SIM_NO_INIT,
// SIM_BARE) so tests reach the plug-in's answers to a lacking host.
#include "grabcore_sim.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "tevo/parameter_info.h"
#include "torvel_sim.h"

#if defined(SIM_BARE)
// With SIM_BARE, only Fg_InitHandleSlaveAware and the control API are exported. The whole services
// block, Fg_FreeGrabber included, is left out, so a handle made here lives until State is
// destroyed at exit.
#define SIM_HAS_INIT_HANDLE 0
#define SIM_HAS_SLAVE_AWARE 1
#define SIM_HAS_SERVICES 0
#elif defined(SIM_NO_INIT)
// No init entry point is exported, so no handle can exist. Every service call that checks its
// handle answers kInvalidParameter, and Fg_getParameterInfo answers nullptr.
#define SIM_HAS_INIT_HANDLE 0
#define SIM_HAS_SLAVE_AWARE 0
#define SIM_HAS_SERVICES 1
#elif defined(SIM_NO_SLAVE_AWARE)
// Only Fg_InitHandle is exported, and it always passes flags 0.
#define SIM_HAS_INIT_HANDLE 1
#define SIM_HAS_SLAVE_AWARE 0
#define SIM_HAS_SERVICES 1
#else
#define SIM_HAS_INIT_HANDLE 1
#define SIM_HAS_SLAVE_AWARE 1
#define SIM_HAS_SERVICES 1
#endif

// C linkage keeps the names unmangled, and default visibility keeps them exported when symbols are
// hidden by default.
#define SIM_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Design parameter i gets id kFirstDesignId + i, so the third parameter (i = 2) is 10002. Every
// handle numbers its design the same way, and values are kept per id in State, not per handle.
constexpr int kFirstDesignId = 10000;
// Answered for an unknown handle, a null pointer, an unknown name or an unsupported type.
constexpr int kInvalidParameter = -2070;

// One slot per id holds every kind at once. The type of the get picks which member is read, and a
// set of one kind leaves the others as they were.
struct Value {
    int64_t integer = 0;
    double real = 0.0;
    std::string text;
    // Field entries: a flat table for the indices a design table uses, a
    // map for the odd far one, so that storing a LUT costs what a real
    // host's copy costs rather than a tree insert per entry.
    std::vector<uint64_t> field;
    // Holds indices at or above kFlatEntries, which never enter the flat table.
    std::map<uint32_t, uint64_t> farField;

    // 1 << 20 = 1,048,576 flat entries at most.
    static constexpr uint32_t kFlatEntries = 1u << 20;
    // An index that was never stored reads 0, whether it lies past the flat table or not.
    uint64_t entry(uint32_t index) const {
        if (index < field.size()) return field[index];
        auto it = farField.find(index);
        return it == farField.end() ? 0 : it->second;
    }
    void store(uint32_t index, uint64_t element) {
        if (index >= kFlatEntries) {
            farField[index] = element;
            return;
        }
        // Growth doubles, but always reaches index + 1 and never passes kFlatEntries. From size 0,
        // storing index 5 gives size 6. Index 6 then gives max(7, 12) = 12. Index 1,000,000 on
        // size 600,000 gives min(1,048,576, 1,200,000) = 1,048,576.
        if (index >= field.size())
            field.resize(std::min<std::size_t>(kFlatEntries, std::max<std::size_t>(index + std::size_t{1}, field.size() * 2)), 0);
        field[index] = element;
    }
};

// The caller receives this pointer cast to Fg_Struct_s*. ids maps each design parameter name to
// its id, and records owns the tree that Fg_getParameterInfo returns.
struct HostHandle {
    fpga_design* design = nullptr;
    std::map<std::string, int> ids;
    std::unique_ptr<Fg_ParameterInfo> records;
};

// Every entry point and control function takes mutex before touching any field below.
struct State {
    std::recursive_mutex mutex;
    // Grows with every logged call until simhost_reset or simhost_clear_calls.
    std::vector<SimHostCall> calls;
    // (call, id) -> result returned instead of success. An id of -1 matches any id for that call.
    std::map<std::pair<std::string, int>, int> faults;
    // (call, id) -> calls still to pass before the one that fails, and its result
    std::map<std::pair<std::string, int>, std::pair<int, int>> nthFaults;
    std::set<int> statusIds;  // written values are logged but not kept
    // At most one hook per entry point name.
    std::map<std::string, std::pair<SimHostHook, void*>> hooks;
    std::map<int, Value> values;
    // Consulted before the handle's own ids by Fg_getParameterIdByName, but not by simhost_id_of.
    std::map<std::string, int> idOverrides;
    // handleOf accepts a pointer only while it is in this set, so a freed or foreign pointer is
    // rejected without being dereferenced.
    std::set<HostHandle*> handles;
    // Copies handed out as FG_PARAM_TYPE_STRING_COPY and not yet freed.
    std::set<char*> strings;
    const RegisterInfo* customTree = nullptr;
    int lastError = 0;
    // The most recently made handle, cleared when that handle is freed. simhost_id_of and
    // simhost_name_of read it.
    HostHandle* current = nullptr;

    // A host without Fg_FreeGrabber never gets its handles back.
    ~State() {
        for (HostHandle* h : handles) delete h;
        for (char* text : strings) std::free(text);
    }
};

// Built on first use and destroyed at exit. Its destructor frees whatever handles and strings are
// still held.
State& state() {
    static State s;
    return s;
}

// The cast does not dereference; membership is checked before the pointer is used.
HostHandle* handleOf(Fg_Struct_s* fg) {
    auto* h = reinterpret_cast<HostHandle*>(fg);
    return state().handles.count(h) ? h : nullptr;
}

// Copies at most size - 1 bytes and always terminates the result. Null text copies as empty, and
// size 0 writes nothing. With size 4, "abcdef" becomes "abc".
void copyText(char* out, size_t size, const char* text) {
    if (!size) return;
    std::strncpy(out, text ? text : "", size - 1);
    out[size - 1] = '\0';
}

// The caller holds the mutex. The returned reference lasts only until the next push_back, so each
// caller fills its entry before anything else is logged.
SimHostCall& logCall(const char* call, int id = 0, int dma = 0, int type = 0, void* pointer = nullptr) {
    SimHostCall entry{};
    copyText(entry.call, sizeof entry.call, call);
    entry.id = id;
    entry.dmaIndex = dma;
    entry.type = type;
    entry.pointer = pointer;
    state().calls.push_back(entry);
    return state().calls.back();
}

// Runs the hook set for an entry point, outside the host's lock so that it
// may call back into the plug-in, and the plug-in into the host, from any
// thread.
void runHook(const char* call) {
    // The hook is copied under the lock and called after it is released. A hook changed after the
    // lookup does not affect this call.
    std::pair<SimHostHook, void*> hook{nullptr, nullptr};
    {
        std::lock_guard<std::recursive_mutex> lock(state().mutex);
        auto it = state().hooks.find(call);
        if (it == state().hooks.end()) return;
        hook = it->second;
    }
    // The hook runs before the entry point logs itself, so any calls the hook makes appear in the
    // log ahead of the call that triggered it.
    hook.first(call, hook.second);
}

// The fault set for (call, id) or (call, any id), 0 when none. Each call
// counts down a fault set for its n-th call.
int fault(const char* call, int id) {
    // An n-th fault matches only its exact id, with no -1 wildcard. With n = 3, the first two
    // calls count down to 2 and then 1, and the third returns the result and removes the entry.
    // Until then, a permanent fault for the same call still applies.
    auto nth = state().nthFaults.find({call, id});
    if (nth != state().nthFaults.end() && --nth->second.first == 0) {
        const int result = nth->second.second;
        state().nthFaults.erase(nth);
        return result;
    }
    auto& faults = state().faults;
    auto it = faults.find({call, id});
    if (it == faults.end()) it = faults.find({call, -1});
    return it == faults.end() ? 0 : it->second;
}

// Any type not listed, including unknown ones, is described as an unsigned field.
int recordKind(int torvelType) {
    switch (torvelType) {
        case TORVEL_INT32: return RI_INT;
        case TORVEL_UINT32: return RI_UINT;
        case TORVEL_INT64: return RI_INT64;
        case TORVEL_UINT64: return RI_UINT64;
        case TORVEL_DOUBLE: return RI_DOUBLE;
        case TORVEL_STRING: return RI_STRING;
        case TORVEL_INT_FIELD: return RI_INT_FIELD;
        case TORVEL_DOUBLE_FIELD: return RI_DOUBLE_FIELD;
        default: return RI_UINT_FIELD;
    }
}

// The host's own description of the design: one group per process
// ("Device1_Process<k>") holding that process's parameters.
std::unique_ptr<Fg_ParameterInfo> buildRecords(fpga_design* design, const std::map<std::string, int>& ids) {
    auto info = std::make_unique<Fg_ParameterInfo>(1);
    std::map<std::string, RegisterInfo*> groups;
    std::vector<std::string> order;
    for (int i = 0; i < torvelSimParameterCount(design); ++i) {
        const TorvelParam* p = torvelSimParameter(design, i);
        std::string name = p->name;
        // The group is the name up to its second '_': "Device1_Process0_Width" gives
        // "Device1_Process0". A name with fewer than two '_' becomes its own group, because find
        // returns npos and substr keeps the whole name.
        std::string process = name.substr(0, name.find('_', name.find('_') + 1));
        // order keeps each group's first appearance, in design order.
        if (!groups.count(process)) order.push_back(process), groups[process] = nullptr;
    }
    // Top-level groups come out newest first; add them in reverse so the
    // tree lists the processes in ascending order.
    for (auto it = order.rbegin(); it != order.rend(); ++it) groups[*it] = info->addGroupInfo(0, nullptr, it->c_str());
    for (int i = 0; i < torvelSimParameterCount(design); ++i) {
        const TorvelParam* p = torvelSimParameter(design, i);
        std::string name = p->name;
        // The same derivation as above, so the group always exists here.
        RegisterInfo* group = groups[name.substr(0, name.find('_', name.find('_') + 1))];
        // ids came from this same design in initHandle, so at() finds every name.
        int id = ids.at(name);
        int access = p->writable ? 3 : 1;
        switch (recordKind(p->type)) {
            case RI_INT: info->addInfoInt(group, p->name, p->name, INT32_MIN, INT32_MAX, 1, access, 1, 1, "", id, 0); break;
            case RI_UINT: info->addInfoUInt(group, p->name, p->name, 0, UINT32_MAX, 1, access, 1, 1, "", id, 0); break;
            case RI_INT64: info->addInfoInt64(group, p->name, p->name, INT64_MIN, INT64_MAX, 1, access, 1, 1, "", id, 0); break;
            case RI_UINT64: info->addInfoUInt64(group, p->name, p->name, 0, UINT64_MAX, 1, access, 1, 1, "", id, 0); break;
            case RI_DOUBLE: info->addInfoDouble(group, p->name, p->name, -1e300, 1e300, 0, access, 1, 1, "", id, 0); break;
            case RI_STRING: info->addInfoString(group, p->name, p->name, p->start, access, 1, 1, "", id, 0); break;
            case RI_INT_FIELD: info->addInfoIntField(group, p->name, p->name, p->width, INT32_MIN, INT32_MAX, 1, access, 1, 1, "", id, 0); break;
            case RI_DOUBLE_FIELD: info->addInfoDoubleField(group, p->name, p->name, p->width, -1e300, 1e300, 0, access, 1, 1, "", id, 0); break;
            default: info->addInfoUIntField(group, p->name, p->name, p->width, 0, UINT32_MAX, 1, access, 1, 1, "", id, 0); break;
        }
    }
    return info;
}

// A null start seeds like "". Integers parse with base 0, so "0x10" gives 16 and "010" gives 8,
// and unparsable text gives 0. Only one member is set, so field entries from an earlier handle
// with the same id remain until simhost_reset.
void seedValue(int id, const TorvelParam* p) {
    Value& v = state().values[id];
    const char* start = p->start ? p->start : "";
    if (p->type == TORVEL_STRING)
        v.text = start;
    else if (p->type == TORVEL_DOUBLE)
        v.real = std::strtod(start, nullptr);
    else
        v.integer = std::strtoll(start, nullptr, 0);
}

// The call is logged even when it fails, with the design pointer, the flags and the name. device
// is ignored. Only a fault registered for id -1 applies. A null design also returns nullptr. A new
// handle reseeds the values of its ids and becomes current.
[[maybe_unused]] Fg_Struct_s* initHandle(const char* call, const char* glivName, KXdevice* device, fpga_design* design, int flags) {
    runHook(call);
    std::lock_guard<std::recursive_mutex> lock(state().mutex);
    SimHostCall& entry = logCall(call, 0, 0, 0, design);
    entry.value = flags;
    copyText(entry.text, sizeof entry.text, glivName);
    if (fault(call, -1) || !design) return nullptr;
    auto* h = new HostHandle;
    h->design = design;
    for (int i = 0; i < torvelSimParameterCount(design); ++i) {
        const TorvelParam* p = torvelSimParameter(design, i);
        int id = kFirstDesignId + i;
        h->ids[p->name] = id;
        seedValue(id, p);
    }
    h->records = buildRecords(design, h->ids);
    state().handles.insert(h);
    state().current = h;
    return reinterpret_cast<Fg_Struct_s*>(h);
}

// Logs only the first argument. The result is kInvalidParameter for an unknown handle, and
// otherwise the fault for id -1 or 0.
[[maybe_unused]] int passThrough(const char* call, Fg_Struct_s* fg, SimWord a = 0) {
    runHook(call);
    std::lock_guard<std::recursive_mutex> lock(state().mutex);
    SimHostCall& entry = logCall(call, 0, 0, 0, fg);
    entry.value = static_cast<int64_t>(a);
    if (!handleOf(fg)) return kInvalidParameter;
    return fault(call, -1);
}

}  // namespace

#if SIM_HAS_SLAVE_AWARE
SIM_EXPORT Fg_Struct_s* Fg_InitHandleSlaveAware(const char* glivName, KXdevice* device, fpga_design* design, int flags) {
    return initHandle("Fg_InitHandleSlaveAware", glivName, device, design, flags);
}
#endif

#if SIM_HAS_INIT_HANDLE
// Same as the slave-aware entry, with flags fixed at 0.
SIM_EXPORT Fg_Struct_s* Fg_InitHandle(const char* glivName, KXdevice* device, fpga_design* design) {
    return initHandle("Fg_InitHandle", glivName, device, design, 0);
}
#endif

#if SIM_HAS_SERVICES
// No handle check is made. The answer changes only through simhost_set_last_error, never through a
// failing call.
SIM_EXPORT int Fg_getLastErrorNumber(Fg_Struct_s* fg) {
    runHook("Fg_getLastErrorNumber");
    std::lock_guard<std::recursive_mutex> lock(state().mutex);
    logCall("Fg_getLastErrorNumber", 0, 0, 0, fg);
    return state().lastError;
}

SIM_EXPORT int Fg_getParameterIdByName(Fg_Struct_s* fg, const char* name) {
    runHook("Fg_getParameterIdByName");
    std::lock_guard<std::recursive_mutex> lock(state().mutex);
    SimHostCall& entry = logCall("Fg_getParameterIdByName", 0, 0, 0, fg);
    copyText(entry.text, sizeof entry.text, name);
    HostHandle* h = handleOf(fg);
    if (!h || !name) return kInvalidParameter;
    auto over = state().idOverrides.find(name);
    // An override answers for any valid handle, even for a name its design lacks. The id returned
    // is also recorded in the log entry.
    if (over != state().idOverrides.end()) return entry.id = over->second;
    auto it = h->ids.find(name);
    return entry.id = (it == h->ids.end() ? kInvalidParameter : it->second);
}

SIM_EXPORT int Fg_setParameterWithType(Fg_Struct_s* fg, int id, const void* value, int dmaIndex, FgParamTypes type) {
    runHook("Fg_setParameterWithType");
    std::lock_guard<std::recursive_mutex> lock(state().mutex);
    // The written value is decoded into the log before the fault and status checks, so the log
    // shows what was asked even when nothing is stored. Unsupported types return before fault()
    // runs, so they never count down an n-th fault.
    SimHostCall& entry = logCall("Fg_setParameterWithType", id, dmaIndex, type, const_cast<void*>(value));
    if (!handleOf(fg) || !value) return kInvalidParameter;
    Value& v = state().values[id];
    switch (type) {
        case FG_PARAM_TYPE_INT32: entry.value = *static_cast<const int32_t*>(value); break;
        case FG_PARAM_TYPE_UINT32: entry.value = *static_cast<const uint32_t*>(value); break;
        case FG_PARAM_TYPE_INT64:
        // Both 64-bit types are read through int64_t, so a UINT64 above INT64_MAX is logged and
        // stored by its bit pattern.
        case FG_PARAM_TYPE_UINT64: entry.value = *static_cast<const int64_t*>(value); break;
        case FG_PARAM_TYPE_DOUBLE: entry.dvalue = *static_cast<const double*>(value); break;
        case FG_PARAM_TYPE_STRING: copyText(entry.text, sizeof entry.text, static_cast<const char*>(value)); break;
        case FG_PARAM_TYPE_FIELD_ELEMENT: {
            const auto* e = static_cast<const FieldParameterInt_s*>(value);
            entry.value = e->value;
            // For field writes the index is logged in dvalue, and the value or count in value.
            entry.dvalue = e->index;
            break;
        }
        case FG_PARAM_TYPE_FIELD_BLOCK: {
            const auto* b = static_cast<const FieldParameterAccess*>(value);
            entry.value = b->count;
            entry.dvalue = b->index;
            break;
        }
        default: return kInvalidParameter;
    }
    if (int error = fault("Fg_setParameterWithType", id)) return error;
    // Writes to a status id report success but leave the stored value untouched.
    if (state().statusIds.count(id)) return 0;
    switch (type) {
        case FG_PARAM_TYPE_DOUBLE: v.real = entry.dvalue; break;
        case FG_PARAM_TYPE_STRING: v.text = static_cast<const char*>(value); break;
        case FG_PARAM_TYPE_FIELD_ELEMENT: {
            const auto* e = static_cast<const FieldParameterInt_s*>(value);
            v.store(e->index, e->value);
            break;
        }
        case FG_PARAM_TYPE_FIELD_BLOCK: {
            const auto* b = static_cast<const FieldParameterAccess*>(value);
            // A null values pointer stores nothing and still returns 0. Elements are read as
            // 64-bit only when vtype is INT64 or UINT64, and as 32-bit otherwise.
            for (uint32_t i = 0; i < b->count && b->values; ++i) {
                uint64_t element = 0;
                if (b->vtype == FG_PARAM_TYPE_INT64 || b->vtype == FG_PARAM_TYPE_UINT64)
                    element = static_cast<const uint64_t*>(b->values)[i];
                else
                    element = static_cast<const uint32_t*>(b->values)[i];
                v.store(b->index + i, element);
            }
            break;
        }
        // INT32, UINT32, INT64 and UINT64 all land in integer. A UINT32 is zero-extended, so
        // 0xFFFFFFFF is stored as 4294967295.
        default: v.integer = entry.value; break;
    }
    return 0;
}

SIM_EXPORT int Fg_getParameterWithType(Fg_Struct_s* fg, int id, void* value, int dmaIndex, FgParamTypes type) {
    runHook("Fg_getParameterWithType");
    std::lock_guard<std::recursive_mutex> lock(state().mutex);
    SimHostCall& entry = logCall("Fg_getParameterWithType", id, dmaIndex, type, value);
    if (!handleOf(fg) || !value) return kInvalidParameter;
    // The fault check comes before the type switch, so an unsupported type still counts down an
    // n-th fault.
    if (int error = fault("Fg_getParameterWithType", id)) return error;
    // operator[] creates an empty Value for an unknown id, so reading it gives 0, 0.0 or "".
    Value& v = state().values[id];
    // The log records all three stored members, whatever type was asked.
    entry.value = v.integer;
    entry.dvalue = v.real;
    copyText(entry.text, sizeof entry.text, v.text.c_str());
    switch (type) {
        // Keeps the low 32 bits, so a stored 4294967301 reads as 5.
        case FG_PARAM_TYPE_INT32: *static_cast<int32_t*>(value) = static_cast<int32_t>(v.integer); break;
        case FG_PARAM_TYPE_UINT32: *static_cast<uint32_t*>(value) = static_cast<uint32_t>(v.integer); break;
        case FG_PARAM_TYPE_INT64:
        case FG_PARAM_TYPE_UINT64: *static_cast<int64_t*>(value) = v.integer; break;
        case FG_PARAM_TYPE_DOUBLE: *static_cast<double*>(value) = v.real; break;
        // The caller's buffer size is not passed: like a real host, trust it.
        case FG_PARAM_TYPE_STRING: std::strcpy(static_cast<char*>(value), v.text.c_str()); break;
        case FG_PARAM_TYPE_STRING_COPY: {
            char* copy = strdup(v.text.c_str());
            // Tracked until Fg_freeParameterStringWithType or the end of the process;
            // simhost_outstanding_strings counts these.
            state().strings.insert(copy);
            *static_cast<char**>(value) = copy;
            break;
        }
        case FG_PARAM_TYPE_FIELD_ELEMENT: {
            auto* e = static_cast<FieldParameterInt_s*>(value);
            // Field elements are cut to 32 bits for a single-element read.
            e->value = static_cast<uint32_t>(v.entry(e->index));
            break;
        }
        case FG_PARAM_TYPE_FIELD_BLOCK: {
            auto* b = static_cast<FieldParameterAccess*>(value);
            for (uint32_t i = 0; i < b->count && b->values; ++i) {
                uint64_t element = v.entry(b->index + i);
                if (b->vtype == FG_PARAM_TYPE_INT64 || b->vtype == FG_PARAM_TYPE_UINT64)
                    static_cast<uint64_t*>(b->values)[i] = element;
                else
                    static_cast<uint32_t*>(b->values)[i] = static_cast<uint32_t>(element);
            }
            break;
        }
        default: return kInvalidParameter;
    }
    return 0;
}

SIM_EXPORT int Fg_freeParameterStringWithType(Fg_Struct_s* fg, int id, void* value, int dmaIndex, FgParamTypes type) {
    runHook("Fg_freeParameterStringWithType");
    std::lock_guard<std::recursive_mutex> lock(state().mutex);
    logCall("Fg_freeParameterStringWithType", id, dmaIndex, type, value);
    // Only STRING_COPY frees are accepted. The id and DMA index are only logged.
    if (!handleOf(fg) || type != FG_PARAM_TYPE_STRING_COPY) return kInvalidParameter;
    // A faulted free leaves the string outstanding and still owned by the host.
    if (int error = fault("Fg_freeParameterStringWithType", id)) return error;
    char* text = static_cast<char*>(value);
    // Only a pointer handed out and not yet freed is accepted, so a second free of the same copy
    // answers kInvalidParameter.
    if (!state().strings.erase(text)) return kInvalidParameter;
    std::free(text);
    return 0;
}

SIM_EXPORT const RegisterInfo* Fg_getParameterInfo(Fg_Struct_s* fg, int port) {
    runHook("Fg_getParameterInfo");
    std::lock_guard<std::recursive_mutex> lock(state().mutex);
    // The port is logged in the id slot.
    logCall("Fg_getParameterInfo", port, 0, 0, fg);
    HostHandle* h = handleOf(fg);
    if (!h || port != 0) return nullptr;
    // A custom tree answers for every handle. The built tree belongs to the handle and lasts until
    // Fg_FreeGrabber.
    if (state().customTree) return state().customTree;
    return h->records->getRegisterInfo(0);
}

// Writes no file; it logs the file name and returns the id -1 fault or 0.
SIM_EXPORT int Fg_saveConfig(Fg_Struct_s* fg, const char* fileName) {
    runHook("Fg_saveConfig");
    std::lock_guard<std::recursive_mutex> lock(state().mutex);
    SimHostCall& entry = logCall("Fg_saveConfig", 0, 0, 0, fg);
    copyText(entry.text, sizeof entry.text, fileName);
    if (!handleOf(fg)) return kInvalidParameter;
    return fault("Fg_saveConfig", -1);
}

SIM_EXPORT int Fg_getAppletId(Fg_Struct_s* fg, SimWord a) { return passThrough("Fg_getAppletId", fg, a); }
// The extra words are ignored; only the first is logged.
SIM_EXPORT int Fg_getStatusEx(Fg_Struct_s* fg, SimWord a, SimWord, SimWord, SimWord) {
    return passThrough("Fg_getStatusEx", fg, a);
}
SIM_EXPORT int Fg_AcquireEx(Fg_Struct_s* fg, SimWord a, SimWord, SimWord, SimWord) {
    return passThrough("Fg_AcquireEx", fg, a);
}
SIM_EXPORT int Fg_stopAcquireEx(Fg_Struct_s* fg, SimWord a, SimWord, SimWord) {
    return passThrough("Fg_stopAcquireEx", fg, a);
}
SIM_EXPORT int Fg_getLastPicNumberEx(Fg_Struct_s* fg, SimWord a, SimWord) {
    return passThrough("Fg_getLastPicNumberEx", fg, a);
}
SIM_EXPORT int Fg_getLastPicNumberBlockingEx(Fg_Struct_s* fg, SimWord a, SimWord, SimWord, SimWord) {
    return passThrough("Fg_getLastPicNumberBlockingEx", fg, a);
}

SIM_EXPORT int Fg_FreeGrabber(Fg_Struct_s* fg) {
    runHook("Fg_FreeGrabber");
    std::lock_guard<std::recursive_mutex> lock(state().mutex);
    logCall("Fg_FreeGrabber", 0, 0, 0, fg);
    HostHandle* h = handleOf(fg);
    if (!h) return kInvalidParameter;
    // A faulted free leaves the handle live and still in handles.
    if (int error = fault("Fg_FreeGrabber", -1)) return error;
    // Values stay in State under their ids and are not removed with the handle.
    state().handles.erase(h);
    if (state().current == h) state().current = nullptr;
    delete h;
    return 0;
}
#endif  // SIM_HAS_SERVICES

// ---- Control API ----

SIM_EXPORT void simhost_reset(void) {
    // Handles, outstanding strings and current are untouched. They last until Fg_FreeGrabber,
    // Fg_freeParameterStringWithType or process exit.
    State& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    s.calls.clear();
    s.faults.clear();
    s.nthFaults.clear();
    s.statusIds.clear();
    s.hooks.clear();
    s.values.clear();
    s.idOverrides.clear();
    s.customTree = nullptr;
    s.lastError = 0;
}

SIM_EXPORT KXdevice* simhost_device(void) {
    // The address of a static int, the same on every call. initHandle never reads it.
    static int device;
    return reinterpret_cast<KXdevice*>(&device);
}

SIM_EXPORT void simhost_fail(const char* call, int id, int result) {
    std::lock_guard<std::recursive_mutex> lock(state().mutex);
    if (!call) return;
    // A result of 0 removes the fault, because fault() treats 0 as none.
    if (result)
        state().faults[{call, id}] = result;
    else
        state().faults.erase({call, id});
}

SIM_EXPORT void simhost_fail_nth(const char* call, int id, int n, int result) {
    std::lock_guard<std::recursive_mutex> lock(state().mutex);
    if (!call) return;
    // n <= 0 or a zero result removes the countdown. Otherwise it replaces any countdown for the
    // same key.
    if (n > 0 && result)
        state().nthFaults[{call, id}] = {n, result};
    else
        state().nthFaults.erase({call, id});
}

SIM_EXPORT void simhost_set_hook(const char* call, SimHostHook hook, void* context) {
    std::lock_guard<std::recursive_mutex> lock(state().mutex);
    if (!call) return;
    // A null hook removes the one set for the call.
    if (hook)
        state().hooks[call] = {hook, context};
    else
        state().hooks.erase(call);
}

SIM_EXPORT void simhost_set_last_error(int number) {
    std::lock_guard<std::recursive_mutex> lock(state().mutex);
    state().lastError = number;
}

SIM_EXPORT void simhost_set_int(int id, int64_t value) {
    std::lock_guard<std::recursive_mutex> lock(state().mutex);
    state().values[id].integer = value;
}

SIM_EXPORT void simhost_set_double(int id, double value) {
    std::lock_guard<std::recursive_mutex> lock(state().mutex);
    state().values[id].real = value;
}

SIM_EXPORT void simhost_set_string(int id, const char* value) {
    std::lock_guard<std::recursive_mutex> lock(state().mutex);
    state().values[id].text = value ? value : "";
}

SIM_EXPORT void simhost_set_status(int id, int64_t value) {
    std::lock_guard<std::recursive_mutex> lock(state().mutex);
    state().values[id].integer = value;
    // The id stays a status id until simhost_reset. simhost_set_int keeps its value without
    // changing that.
    state().statusIds.insert(id);
}

SIM_EXPORT int64_t simhost_get_int(int id) {
    std::lock_guard<std::recursive_mutex> lock(state().mutex);
    // find, unlike the setters, creates no entry; an unknown id reads 0.
    auto it = state().values.find(id);
    return it == state().values.end() ? 0 : it->second.integer;
}

SIM_EXPORT double simhost_get_double(int id) {
    std::lock_guard<std::recursive_mutex> lock(state().mutex);
    auto it = state().values.find(id);
    return it == state().values.end() ? 0.0 : it->second.real;
}

SIM_EXPORT int simhost_get_string(int id, char* buffer, unsigned int size) {
    std::lock_guard<std::recursive_mutex> lock(state().mutex);
    auto it = state().values.find(id);
    // Answers -1 for an unknown id or a null buffer. Longer text is cut to size - 1 bytes.
    if (it == state().values.end() || !buffer) return -1;
    copyText(buffer, size, it->second.text.c_str());
    return 0;
}

SIM_EXPORT void simhost_set_id(const char* name, int id) {
    std::lock_guard<std::recursive_mutex> lock(state().mutex);
    // Lasts until simhost_reset and takes effect on the next Fg_getParameterIdByName.
    if (name) state().idOverrides[name] = id;
}

SIM_EXPORT int simhost_id_of(const char* name) {
    std::lock_guard<std::recursive_mutex> lock(state().mutex);
    // Looks only at the current handle's design ids, not at overrides.
    if (!name || !state().current) return kInvalidParameter;
    auto it = state().current->ids.find(name);
    return it == state().current->ids.end() ? kInvalidParameter : it->second;
}

SIM_EXPORT int simhost_name_of(int id, char* buffer, unsigned int size) {
    std::lock_guard<std::recursive_mutex> lock(state().mutex);
    if (!buffer || !state().current) return -1;
    // Ids are unique within a handle, so at most one name matches.
    for (const auto& [name, known] : state().current->ids)
        if (known == id) {
            copyText(buffer, size, name.c_str());
            return 0;
        }
    return -1;
}

SIM_EXPORT void simhost_set_parameter_info(const RegisterInfo* root) {
    std::lock_guard<std::recursive_mutex> lock(state().mutex);
    // Only the pointer is kept; the caller keeps the tree alive until it is replaced or reset.
    state().customTree = root;
}

SIM_EXPORT int simhost_call_count(void) {
    std::lock_guard<std::recursive_mutex> lock(state().mutex);
    return static_cast<int>(state().calls.size());
}

SIM_EXPORT int simhost_call(int index, SimHostCall* out) {
    std::lock_guard<std::recursive_mutex> lock(state().mutex);
    // Copies the entry out, so later logging cannot change it.
    if (!out || index < 0 || index >= static_cast<int>(state().calls.size())) return -1;
    *out = state().calls[index];
    return 0;
}

SIM_EXPORT int simhost_count_of(const char* call) {
    std::lock_guard<std::recursive_mutex> lock(state().mutex);
    int count = 0;
    // A null call counts nothing.
    for (const auto& c : state().calls)
        if (call && std::strcmp(c.call, call) == 0) ++count;
    return count;
}

SIM_EXPORT void simhost_clear_calls(void) {
    std::lock_guard<std::recursive_mutex> lock(state().mutex);
    // Only the log is cleared; faults, hooks, values and handles stay.
    state().calls.clear();
}

SIM_EXPORT int simhost_live_handles(void) {
    std::lock_guard<std::recursive_mutex> lock(state().mutex);
    return static_cast<int>(state().handles.size());
}

SIM_EXPORT int simhost_outstanding_strings(void) {
    std::lock_guard<std::recursive_mutex> lock(state().mutex);
    return static_cast<int>(state().strings.size());
}
