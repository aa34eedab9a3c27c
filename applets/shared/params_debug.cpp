// Debug pixel injection: input and output modules, source selection.
//
// The module at the cached source index of the start-up table is the one
// every parameter works on; its design parameters are "Device1_Process<k>_",
// its path and a suffix, looked up by name at every access. Any refusal of
// such an access is -2031. Without a module there is nothing to operate:
// the setters refuse with -2031, the getters report nothing enabled, not
// ready, no pixel, and the file name last set.
#include <algorithm>
#include <string>

#include "shared_rows.h"
#include "enum_tables.h"
#include "host_tree.h"
#include "tevo/fg_error.h"
#include "tevo/fg_kx_wrapper.h"

namespace tevo {
namespace {
using namespace params;
using namespace designs;

// These are the rows whose cache, access or maximum the source and monitor code reads or changes.
constexpr int32_t kSourceId = 900001;
constexpr int32_t kOutEnableId = 900004;
constexpr int32_t kOutPixelId = 900009;

// For example, process 2 gives "Device1_Process2_".
std::string processPrefix(const Call& call) { return "Device1_Process" + std::to_string(call.process) + "_"; }

// The selected module; null when the table has no complete record there.
const DebugModule* selectedModule(const Call& call) {
    const DebugModules& table = state(call).debug;
    const uint32_t index = call.set.slot(call.process, kSourceId).u32;
    // A negative record count clamps to 0, so no index selects a module. With 3 records, index 3
    // is null.
    const auto count = static_cast<uint32_t>(std::clamp(table.count, 0, kMaxTableRecords));
    return index < count ? &table.entries[index] : nullptr;
}

const DebugModule& requiredModule(const Call& call) {
    if (const DebugModule* module = selectedModule(call)) return *module;
    // The error number is thrown as an int instead of being returned, so setters can use the
    // module directly.
    throw static_cast<int>(FG_HOST_UNUSABLE);
}

// The name is the process prefix, then the module's path, then the suffix, such as "_Insert".
std::string moduleName(const Call& call, const DebugModule& module, const char* suffix) {
    return processPrefix(call) + module.path + suffix;
}

void writeModule(const Call& call, const DebugModule& module, const char* suffix, const void* value,
                 FgParamTypes type) {
    // A refusal is thrown with the returned number, not answered.
    if (int error = writeByName(call.wrapper(), moduleName(call, module, suffix), call.dmaIndex, value, type))
        throw error;
}

uint32_t readWord(const Call& call, const DebugModule& module, const char* suffix) {
    uint32_t word = 0;
    const std::string name = moduleName(call, module, suffix);
    // A failed read throws, so callers never see the zero the word starts with.
    if (int error = readByName(call.wrapper(), name, call.dmaIndex, &word, FG_PARAM_TYPE_UINT32)) throw error;
    return word;
}

void writeWord(const Call& call, const DebugModule& module, const char* suffix, uint32_t word) {
    writeModule(call, module, suffix, &word, FG_PARAM_TYPE_UINT32);
}

// ---- Source selection ------------------------------------------------------------------------

// Below the module count the design states, and among the records the
// start-up read completely.
int checkSource(Call& call, const Value& v) {
    std::string entries;
    if (int error = readTextByName(call.wrapper(), processPrefix(call) + "Debug_Entries", call.dmaIndex, entries))
        return error;
    // Only the first character is read, as a single decimal digit. An empty text or a non-digit is
    // -2031.
    if (entries.empty() || entries[0] < '0' || entries[0] > '9') return FG_HOST_UNUSABLE;
    const int complete = state(call).debug.count;
    // The limit is the smaller of the design's count and the complete start-up records, clamped to
    // the table size. For example, "4" with 3 complete records lets sources 0..2 pass, and 3 is
    // -6000.
    const auto count = static_cast<uint32_t>(std::clamp(std::min(entries[0] - '0', complete), 0, kMaxTableRecords));
    return v.u32 < count ? 0 : FG_VALUE_OUT_OF_RANGE;
}

// Only a monitoring module offers its output mode.
int applySource(Call& call, const Value&) {
    // Output mode becomes writable only for monitor 1 and read-only for 0; any other monitor value
    // is -2031. A missing module throws -2031 through requiredModule.
    switch (requiredModule(call).monitor) {
        case 0: call.set.setAccess(call.process, kOutEnableId, RO); return 0;
        case 1: call.set.setAccess(call.process, kOutEnableId, RWC); return 0;
        default: return FG_HOST_UNUSABLE;
    }
}

// The monitored pixel's maximum as the host describes its "_PixelValue";
// 0 for a module that monitors nothing or a pixel the host does not describe.
void afterSource(Call& call) {
    uint32_t max = 0;
    // This uses selectedModule, not requiredModule, so a missing module only sets the maximum to 0
    // and never throws.
    const DebugModule* module = selectedModule(call);
    if (module && module->monitor == 1) {
        const std::string name = moduleName(call, *module, "_PixelValue");
        const int id = call.wrapper().getParameterIdByName(name.c_str());
        // The id found by name is searched in the host's register info, and only an unsigned
        // register supplies a maximum.
        const RegisterInfo* pixel = findRegisterInfoByParamId(call.wrapper().getUnwrappedParameterInfo(), id);
        if (pixel && pixel->type == RI_UINT) max = pixel->value.u32.max;
    }
    call.set.setMax(call.process, kOutPixelId, max);
}

void getSourceName(Call& call, TextOut& out) {
    const DebugModule* module = selectedModule(call);
    // Without a module the name is empty.
    out.assign(module ? module->name : std::string());
}

// ---- Operation modes: bit 0 input (injection), bit 1 output (monitor) ------------------------

int applyInEnable(Call& call, const Value& v) {
    const DebugModule& module = requiredModule(call);
    uint32_t mode = static_cast<uint32_t>(v.i32);
    // A monitoring module keeps its current output bit. For example, input 1 with a read word of 2
    // writes 3; an inject-only module gets the new value alone.
    if (module.monitor == 1) mode |= readWord(call, module, "_OperationMode") & 2u;
    writeWord(call, module, "_OperationMode", mode);
    return 0;
}

// A module that only injects keeps the value cached.
int applyOutEnable(Call& call, const Value& v) {
    const DebugModule& module = requiredModule(call);
    // The design is not touched for an inject-only module, and the call succeeds.
    if (module.monitor != 1) return 0;
    // Only the input bit is kept. For example, output 0 over a word of 3 writes 1.
    const uint32_t input = readWord(call, module, "_OperationMode") & 1u;
    writeWord(call, module, "_OperationMode", static_cast<uint32_t>(v.i32) << 1 | input);
    return 0;
}

void getInEnable(Call& call, void* value, FgParamTypes) {
    const DebugModule* module = selectedModule(call);
    // Only bit 0 of the word is answered; without a module the answer is 0.
    answer(value, static_cast<int32_t>(module ? readWord(call, *module, "_OperationMode") & 1u : 0u));
}

void getOutEnable(Call& call, void* value, FgParamTypes) {
    const DebugModule* module = selectedModule(call);
    const bool monitors = module && module->monitor == 1;
    // The shift binds tighter than the mask, so this is bit 1 of the word.
    answer(value, static_cast<int32_t>(monitors ? readWord(call, *module, "_OperationMode") >> 1 & 1u : 0u));
}

// ---- Injection ---------------------------------------------------------------------------------

int applyFile(Call& call, const Value& v) {
    // The text is copied so that a terminated string goes to the string-typed write.
    const std::string file(v.text);
    writeModule(call, requiredModule(call), "_DebugFile", file.c_str(), FG_PARAM_TYPE_STRING);
    return 0;
}

void getFile(Call& call, TextOut& out) {
    const DebugModule* module = selectedModule(call);
    // Without a module the last value set on this row is answered. A read refusal throws.
    if (!module) return out.assign(call.slot().text);
    std::string file;
    if (int error = readTextByName(call.wrapper(), moduleName(call, *module, "_DebugFile"), call.dmaIndex, file))
        throw error;
    out.assign(file);
}

int applyInsert(Call& call, const Value&) {
    // Each call writes 1, whatever value the caller passed.
    writeWord(call, requiredModule(call), "_Insert", 1);
    return 0;
}

int applyWritePixel(Call& call, const Value& v) {
    // The write gets the address of the 64-bit member, typed as UINT64.
    writeModule(call, requiredModule(call), "_Inject_WritePixel", &v.u64, FG_PARAM_TYPE_UINT64);
    return 0;
}

int applyWriteFlag(Call& call, const Value& v) {
    writeWord(call, requiredModule(call), "_Inject_WriteFlag", static_cast<uint32_t>(v.i32));
    return 0;
}

void getReady(Call& call, void* value, FgParamTypes) {
    const DebugModule* module = selectedModule(call);
    // The word is answered whole, with no mask.
    answer(value, static_cast<int32_t>(module ? readWord(call, *module, "_Inject_ReadyForInjection") : 0u));
}

// ---- Monitor ---------------------------------------------------------------------------------

void getMonitored(Call& call, void* value, FgParamTypes) {
    // Row 900007 reads the X position and 900008 the Y position; any other row reads the pixel
    // value. A module that does not monitor answers 0.
    const char* suffix = call.row().id == 900007 ? "_XPosition" : call.row().id == 900008 ? "_YPosition" : "_PixelValue";
    const DebugModule* module = selectedModule(call);
    answer(value, module && module->monitor == 1 ? readWord(call, *module, suffix) : 0u);
}

// ---- The host's own configuration ------------------------------------------------------------------

int saveHostConfig(Call& call, const Value& v) {
    const FgKxWrapper& wrapper = call.wrapper();
    const HostFunctionTable* host = wrapper.wrapperFg();
    // A missing host table, save function or grabber handle is FG_NOT_AVAILABLE. No debug module
    // is needed here.
    if (!host || !host->Fg_saveConfig || !wrapper.grabcoreFg()) return FG_NOT_AVAILABLE;
    const std::string file(v.text);
    // The host's result is returned unchanged.
    return host->Fg_saveConfig(wrapper.grabcoreFg(), file.c_str());
}

// clang-format off
constexpr Row kDebugInput[] = {
    enumeration(DebugInput, "Debug Input Mode", "FG_DEBUGINENABLE", 900002, OnOff, RWC, 1).keep(0)
        .apply(applyInEnable).getter(getInEnable),
    string(DebugInput, "Debug File", "FG_DEBUGFILE", 900000, "", RWC, 1).keepText()
        .apply(applyFile).text(getFile),
    enumeration(DebugInput, "Debug Insert Image", "FG_DEBUGINSERT", 900003, Apply, RWC, 1).cache(1)
        .apply(applyInsert),
    u64(DebugInput, "Debug Write Pixel", "FG_DEBUGWRITEPIXEL", 900010, 0, 144115188075855871ull, 1, RWC, 2).cache(0)
        .apply(applyWritePixel),
    enumeration(DebugInput, "Debug Write Flag", "FG_DEBUGWRITEFLAG", 900011, EnumWriteFlag, RWC, 1).cache(0)
        .apply(applyWriteFlag),
    enumeration(DebugInput, "Debug Write Ready", "FG_DEBUGREADY", 900012, YesNo, RO, 1).getter(getReady),
};

// The monitor rows are read-only apart from the mode. Each getter reads the design at every call
// instead of a cache.
constexpr Row kDebugOutput[] = {
    enumeration(DebugOutput, "Debug Output Mode", "FG_DEBUGOUTENABLE", 900004, OnOff, RWC, 1).keep(0)
        .apply(applyOutEnable).getter(getOutEnable),
    u32(DebugOutput, "Debug Output XPosition", "FG_DEBUGOUTXPOS", 900007, TEVO_PER_APPLET(c.minWidth),
        TEVO_PER_APPLET(c.maxWidthLeft), 1, RO, 1, "pixel").getter(getMonitored),
    u32(DebugOutput, "Debug Output YPosition", "FG_DEBUGOUTYPOS", 900008, TEVO_PER_APPLET(c.minHeight), TEVO_PER_APPLET(c.maxHeight), 1, RO,
        1, "pixel")
        .getter(getMonitored),
    u32(DebugOutput, "Debug Output Pixel", "FG_DEBUGOUTPIXEL", 900009, 0, 4294967295u, 1, RO, 2, "pixel").getter(getMonitored),
};

// The source row chains the range check, the access change and the pixel maximum. The save-config
// row caches its text and hands it to the host.
constexpr Row kDebug[] = {
    u32(Debug, "Debug Source", "FG_DEBUGSOURCE", 900001, 0, 10, 1, RWC, 2).cache(0)
        .check(checkSource).apply(applySource).after(afterSource),
    string(Debug, "Debug Source Name", "FG_DEBUGSOURCENAME", 900006, "", RO, 1).text(getSourceName),
    string(Debug, "Debug Save Config", "FG_DEBUGSAVECONFIG", 900013, "*.mcf", RWC, 1).cacheText()
        .apply(saveHostConfig),
};
// clang-format on

}  // namespace

// constinit makes these spans constant-initialized, so code in other translation units can use
// them during static initialization.
constinit const std::span<const Row> kDebugInputRows = kDebugInput;
constinit const std::span<const Row> kDebugOutputRows = kDebugOutput;
constinit const std::span<const Row> kDebugRows = kDebug;

}  // namespace tevo
