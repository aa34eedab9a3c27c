// The 32 functions every plug-in exports to the host library. Each finds
// the applet object in the first word of the host's handle and forwards;
// no exception ever leaves one of them.
#include <cstdlib>
#include <exception>
#include <new>
#include <string>

#include "tevo/applet_descriptor.h"
#include "tevo/applet_info.h"
#include "tevo/fg_error.h"
#include "tevo/fg_kx_wrapper.h"
#include "tevo/design_runtime.h"

// Gives each export C linkage and default visibility, so its unmangled name stays visible to the
// host even when the build hides symbols by default.
#define TEVO_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Passed as the type argument only when the design is loaded from an external file; the embedded
// path does not use it.
constexpr int kDesignType = 1879;

// Reads the first pointer-sized word of the host's handle as the applet pointer. Fg_FreeGrabber
// sets that word to null, so later calls on the same handle take the null-applet answer.
FgKxWrapper* appletOf(Fg_Struct_s* fg) { return fg ? *reinterpret_cast<FgKxWrapper**>(fg) : nullptr; }

// Runs `body` on the applet of `fg`; a null handle or applet gives
// `nullAnswer`, an exception `failAnswer`. What an exception makes the call
// answer is recorded as the last error: a thrown error number itself, -12
// for anything else (running out of memory, above all).
template <typename Result, typename Body>
Result guarded(Fg_Struct_s* fg, Result nullAnswer, Result failAnswer, Body body) {
    FgKxWrapper* applet = appletOf(fg);
    if (!applet) return nullAnswer;
    try {
        return body(*applet);
    } catch (int error) {
        applet->setError(error);
        // For int results the thrown number itself is returned, so the caller sees the same value
        // that is recorded; other result types fall through to failAnswer.
        if constexpr (std::is_same_v<Result, int>) return error;
        return failAnswer;
    } catch (...) {
        applet->setError(FG_NOT_AVAILABLE);
        return failAnswer;
    }
}

// The int form: a null handle or applet answers FG_INVALID_HANDLE, and any exception other than an
// int answers FG_NOT_AVAILABLE.
int guardedInt(Fg_Struct_s* fg, auto body) { return guarded<int>(fg, FG_INVALID_HANDLE, FG_NOT_AVAILABLE, body); }

// A host call passed straight through with the host's own handle.
template <typename Entry, typename... Words>
int passThrough(Fg_Struct_s* fg, Entry HostFunctionTable::*entry, Words... words) {
    return guardedInt(fg, [&](FgKxWrapper& applet) {
        // Picks the host's function out of the table filled when the host library was opened; an
        // entry the library did not provide is null.
        Entry fn = applet.wrapperFg()->*entry;
        Fg_Struct_s* host = applet.grabcoreFg();
        if (!fn || !host) {
            applet.setError(FG_NOT_AVAILABLE);
            return static_cast<int>(FG_NOT_AVAILABLE);
        }
        int result = fn(host, words...);
        // A negative result is recorded as the host's own error number for its handle; any
        // non-negative result clears the last error to 0.
        applet.setError(result < 0 ? applet.Fg_getLastErrorNumberKx() : 0);
        return result;
    });
}

// The result of an operation that records it as the last error.
int recorded(FgKxWrapper& applet, int result) {
    applet.setError(result);
    return result;
}

void store(int* slot, int value) {
    // A null slot is allowed, so callers of Std_entry may pass no error pointer.
    if (slot) *slot = value;
}

// Runs start-up in a fixed order: create the applet, open the host library, load the design,
// create the host's handle, hand the design to the applet, finish start-up. Each step that returns
// an error writes it to the slot and frees what the earlier steps built before returning null.
FgKxWrapper* startApplet(KXdevice* device, int* errorSlot, int flags) {
    const tevo::AppletDescriptor& descriptor = tevo::thisApplet();
    FgKxWrapper* applet = descriptor.create(descriptor);
    fpga_design* design = nullptr;
    try {
        // Nonzero only when the host library cannot be opened; entries it lacks stay null and fail
        // later, call by call.
        int result = applet->initializeDllFunctions("libgrabcore.so");
        store(errorSlot, result);
        if (result != 0) {
            delete applet;
            return nullptr;
        }
        // The design name is the applet name plus ".gliv"; it is both the path of an external
        // design and the name handed to the host's init.
        const std::string designFile = std::string(descriptor.name) + ".gliv";
        // Only whether the variable is set is tested; unlike envSwitchOn, its value is never read.
        if (std::getenv("__TEVO_FORCE_EXTERNAL_GLIV")) {
            design = GlivLoadGlivFileWithType(designFile.c_str(), kDesignType, 1);
        } else {
            const tevo::EmbeddedBlock block = tevo::embeddedDesign();
            design = GlivLoadDesignFromBuffer(block.data, block.size, 1);
        }
        if (!design) {
            store(errorSlot, FG_DESIGN_NOT_LOADED);
            delete applet;
            return nullptr;
        }
        // The design is still owned here; only after this succeeds does the applet take it over.
        result = applet->runFgInit(designFile.c_str(), device, design, flags);
        store(errorSlot, result);
        if (result != 0) {
            FgKxWrapper::unloadDesign(design);
            delete applet;
            return nullptr;
        }
        applet->initHandles(device, design);
        design = nullptr;  // owned by the applet from here on
        // If this throws, the catch below skips the design, since the local is now null, and the
        // applet's destructor unloads it instead.
        applet->completeStartUp(flags);
        return applet;
    } catch (...) {
        // A start-up that fails half-way leaves nothing behind, not even
        // the host's handle.
        if (design) FgKxWrapper::unloadDesign(design);
        // Frees the host's handle only if runFgInit created one and the host provides the free
        // function; this must happen before delete, whose destructor closes the host library.
        if (applet->grabcoreFg() && applet->wrapperFg()->Fg_FreeGrabber)
            applet->wrapperFg()->Fg_FreeGrabber(applet->grabcoreFg());
        delete applet;
        // Rethrows so Std_entry turns the exception into an error number in the slot.
        throw;
    }
}

}  // namespace

// Returns the applet as the opaque plug-in handle, or null; the slot then holds the failing step's
// error, the thrown int, or FG_NOT_AVAILABLE for any other exception, memory exhaustion included.
TEVO_EXPORT void* Std_entry(KXdevice* device, int* error, int flags) {
    try {
        return startApplet(device, error, flags);
    } catch (const std::bad_alloc&) {
        store(error, FG_NOT_AVAILABLE);
    } catch (int number) {
        store(error, number);
    } catch (...) {
        store(error, FG_NOT_AVAILABLE);
    }
    return nullptr;
}

TEVO_EXPORT int Info(int code, unsigned int index, int flag, void* data, void* result) {
    try {
        // Needs no handle: answers come from this plug-in's descriptor alone, and any exception
        // becomes FG_NOT_SUPPORTED.
        return tevo::appletInfo(tevo::thisApplet(), code, index, flag, data, result);
    } catch (...) {
        return FG_NOT_SUPPORTED;
    }
}

TEVO_EXPORT int Fg_getAppletId(Fg_Struct_s* fg, FgWord a) { return passThrough(fg, &HostFunctionTable::Fg_getAppletId, a); }

TEVO_EXPORT int Fg_getStatusEx(Fg_Struct_s* fg, FgWord a, FgWord b, FgWord c, FgWord d) {
    return passThrough(fg, &HostFunctionTable::Fg_getStatusEx, a, b, c, d);
}

TEVO_EXPORT int Fg_AcquireEx(Fg_Struct_s* fg, FgWord a, FgWord b, FgWord c, FgWord d) {
    return passThrough(fg, &HostFunctionTable::Fg_AcquireEx, a, b, c, d);
}

TEVO_EXPORT int Fg_stopAcquireEx(Fg_Struct_s* fg, FgWord a, FgWord b, FgWord c) {
    return passThrough(fg, &HostFunctionTable::Fg_stopAcquireEx, a, b, c);
}

TEVO_EXPORT int Fg_getLastPicNumberEx(Fg_Struct_s* fg, FgWord a, FgWord b) {
    return passThrough(fg, &HostFunctionTable::Fg_getLastPicNumberEx, a, b);
}

TEVO_EXPORT int Fg_getLastPicNumberBlockingEx(Fg_Struct_s* fg, FgWord a, FgWord b, FgWord c, FgWord d) {
    return passThrough(fg, &HostFunctionTable::Fg_getLastPicNumberBlockingEx, a, b, c, d);
}

TEVO_EXPORT int Fg_setParameterWithType(Fg_Struct_s* fg, int id, const void* value, int dmaIndex, FgParamTypes type) {
    return guardedInt(fg, [&](FgKxWrapper& a) { return a.Fg_setParameterWithType(id, value, dmaIndex, type); });
}

TEVO_EXPORT int Fg_getParameterWithType(Fg_Struct_s* fg, int id, void* value, int dmaIndex, FgParamTypes type) {
    return guardedInt(fg, [&](FgKxWrapper& a) {
        // 64-bit reads clear the whole value first, so a 32-bit answer
        // leaves no stale high word behind.
        if ((type == FG_PARAM_TYPE_INT64 || type == FG_PARAM_TYPE_UINT64) && value) *static_cast<uint64_t*>(value) = 0;
        return a.Fg_getParameterWithType(id, value, dmaIndex, type);
    });
}

TEVO_EXPORT int Fg_freeParameterStringWithType(Fg_Struct_s* fg, int id, void* value, int dmaIndex, FgParamTypes type) {
    return guardedInt(fg, [&](FgKxWrapper& a) {
        // Only copied strings can be freed; any other type answers FG_INVALID_TYPE without
        // reaching the applet or changing the last error.
        if (type != FG_PARAM_TYPE_STRING_COPY) return static_cast<int>(FG_INVALID_TYPE);
        return a.Fg_freeParameterString(id, value, dmaIndex, type);
    });
}

TEVO_EXPORT int Fg_getNrOfParameter(Fg_Struct_s* fg) {
    return guardedInt(fg, [](FgKxWrapper& a) { return a.Fg_getParameterCount(); });
}

TEVO_EXPORT const char* Fg_getParameterName(Fg_Struct_s* fg, int index) {
    return guarded<const char*>(fg, nullptr, nullptr, [&](FgKxWrapper& a) { return a.Fg_getParameterName(index); });
}

TEVO_EXPORT int Fg_getParameterId(Fg_Struct_s* fg, int index) {
    return guardedInt(fg, [&](FgKxWrapper& a) { return a.Fg_getParameterId(index); });
}

TEVO_EXPORT int Fg_getParameterIdByName(Fg_Struct_s* fg, const char* name) {
    return guardedInt(fg, [&](FgKxWrapper& a) { return a.Fg_getParameterIdByName(name); });
}

TEVO_EXPORT int Fg_saveConfig(Fg_Struct_s* fg, const char* fileName) {
    // The config calls receive the host's handle rather than the plug-in's own; the wrapper's
    // default versions leave the handle argument unused.
    return guardedInt(fg, [&](FgKxWrapper& a) { return a.Fg_saveConfig(a.grabcoreFg(), fileName); });
}

TEVO_EXPORT int Fg_loadConfig(Fg_Struct_s* fg, const char* fileName) {
    return guardedInt(fg, [&](FgKxWrapper& a) { return a.Fg_loadConfig(a.grabcoreFg(), fileName); });
}

TEVO_EXPORT int Fg_FreeGrabber(Fg_Struct_s* fg) {
    // Not run through guarded: the applet must be deleted and the handle cleared even when the
    // host's free call throws.
    FgKxWrapper* applet = appletOf(fg);
    if (!applet) return FG_INVALID_HANDLE;
    int result = 0;
    try {
        HostFunctionTable* host = applet->wrapperFg();
        // The host handle is freed before the applet is deleted, because the applet's destructor
        // closes the host library this free function was resolved from.
        if (host->Fg_FreeGrabber && applet->grabcoreFg()) result = host->Fg_FreeGrabber(applet->grabcoreFg());
    } catch (...) {
        result = FG_NOT_AVAILABLE;
    }
    try {
        delete applet;
    } catch (...) {
        // A destructor that raises must not keep the handle alive.
    }
    *reinterpret_cast<FgKxWrapper**>(fg) = nullptr;
    // The host's own answer, or FG_NOT_AVAILABLE if its call threw; the destructor's outcome never
    // changes it.
    return result;
}

TEVO_EXPORT int Fg_getLastErrorNumber(Fg_Struct_s* fg) {
    return guardedInt(fg, [](FgKxWrapper& a) { return a.Fg_getLastErrorNumber(); });
}

TEVO_EXPORT const RegisterInfo* Fg_getParameterInfo(Fg_Struct_s* fg, int port) {
    return guarded<const RegisterInfo*>(fg, nullptr, nullptr, [&](FgKxWrapper& a) -> const RegisterInfo* {
        // Null when the host lacks its parameter-info entry or no host handle exists; otherwise
        // the answer comes from the plug-in's per-port records, not from the host.
        if (!a.wrapperFg()->Fg_getParameterInfo || !a.grabcoreFg()) return nullptr;
        return a.Fg_getParameterInfo(port);
    });
}

TEVO_EXPORT int Fg_getParameterInfoXML(Fg_Struct_s* fg, int port, char* buffer, unsigned int* bufferSize) {
    return guardedInt(fg, [&](FgKxWrapper& a) { return a.Fg_getParameterInfoXML(fg, port, buffer, bufferSize); });
}

TEVO_EXPORT ShadingMaster* Fg_AllocShading(Fg_Struct_s* fg, int a, int b) {
    return guarded<ShadingMaster*>(fg, nullptr, nullptr, [&](FgKxWrapper& applet) {
        ShadingMaster* shading = applet.Fg_AllocShading(a, b);
        // A null shading object carries no error number, so the failure is recorded as
        // FG_NO_SHADING_OBJECT here, and success clears the last error.
        applet.setError(shading ? 0 : FG_NO_SHADING_OBJECT);
        return shading;
    });
}

TEVO_EXPORT int Fg_FreeShading(Fg_Struct_s* fg, ShadingMaster* s) {
    // Each shading operation records its result, success or not, as the last error.
    return guardedInt(fg, [&](FgKxWrapper& a) { return recorded(a, a.Fg_FreeShading(s)); });
}

TEVO_EXPORT int Shad_SetSubValueLine(Fg_Struct_s* fg, ShadingMaster* s, int x, int c, float v) {
    return guardedInt(fg, [&](FgKxWrapper& a) { return recorded(a, a.Shad_SetSubValueLine(s, x, c, v)); });
}

TEVO_EXPORT int Shad_SetMultValueLine(Fg_Struct_s* fg, ShadingMaster* s, int x, int c, float v) {
    return guardedInt(fg, [&](FgKxWrapper& a) { return recorded(a, a.Shad_SetMultValueLine(s, x, c, v)); });
}

TEVO_EXPORT int Shad_SetFixedPatternNoiseLine(Fg_Struct_s* fg, ShadingMaster* s, int x, int c, int v) {
    return guardedInt(fg, [&](FgKxWrapper& a) { return recorded(a, a.Shad_SetFixedPatternNoiseLine(s, x, c, v)); });
}

TEVO_EXPORT int Shad_GetMaxLine(Fg_Struct_s* fg, ShadingMaster* s) {
    return guardedInt(fg, [&](FgKxWrapper& a) { return recorded(a, a.Shad_GetMaxLine(s)); });
}

TEVO_EXPORT int Shad_GetAccess(Fg_Struct_s* fg, ShadingMaster* s) {
    return guardedInt(fg, [&](FgKxWrapper& a) { return recorded(a, a.Shad_GetAccess(s)); });
}

TEVO_EXPORT int Shad_FreeAccess(Fg_Struct_s* fg, ShadingMaster* s) {
    return guardedInt(fg, [&](FgKxWrapper& a) { return recorded(a, a.Shad_FreeAccess(s)); });
}

TEVO_EXPORT int Shad_WriteActLine(Fg_Struct_s* fg, ShadingMaster* s, int line) {
    return guardedInt(fg, [&](FgKxWrapper& a) { return recorded(a, a.Shad_WriteActLine(s, line)); });
}

TEVO_EXPORT uint64_t Fg_getEventMask(Fg_Struct_s* fg, const char* name) {
    return guarded<uint64_t>(fg, 0, 0, [&](FgKxWrapper& a) { return a.Fg_getEventMask(name); });
}

TEVO_EXPORT const char* Fg_getEventName(Fg_Struct_s* fg, uint64_t mask) {
    return guarded<const char*>(fg, nullptr, nullptr, [&](FgKxWrapper& a) { return a.Fg_getEventName(mask); });
}
