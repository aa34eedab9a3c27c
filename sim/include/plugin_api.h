// Loads a plug-in library the way the host does: opens it, resolves its 32
// exports by name, and keeps the applet object that Std_entry returns in
// the first word of an application-side frame-grabber handle.
#ifndef TEVO_SIM_PLUGIN_API_H
#define TEVO_SIM_PLUGIN_API_H

#include <dlfcn.h>

#include <cstdint>
#include <string>

#include "tevo/host_types.h"

namespace sim {

typedef uintptr_t Word;

struct PluginApi {
    void* library = nullptr;
    std::string error;

    void* (*Std_entry)(KXdevice*, int*, int) = nullptr;
    int (*Info)(int, unsigned int, int, void*, void*) = nullptr;
    int (*Fg_getAppletId)(Fg_Struct_s*, Word) = nullptr;
    int (*Fg_setParameterWithType)(Fg_Struct_s*, int, const void*, int, FgParamTypes) = nullptr;
    int (*Fg_getParameterWithType)(Fg_Struct_s*, int, void*, int, FgParamTypes) = nullptr;
    int (*Fg_freeParameterStringWithType)(Fg_Struct_s*, int, void*, int, FgParamTypes) = nullptr;
    int (*Fg_getNrOfParameter)(Fg_Struct_s*) = nullptr;
    const char* (*Fg_getParameterName)(Fg_Struct_s*, int) = nullptr;
    int (*Fg_getParameterId)(Fg_Struct_s*, int) = nullptr;
    int (*Fg_getParameterIdByName)(Fg_Struct_s*, const char*) = nullptr;
    int (*Fg_getStatusEx)(Fg_Struct_s*, Word, Word, Word, Word) = nullptr;
    int (*Fg_saveConfig)(Fg_Struct_s*, const char*) = nullptr;
    int (*Fg_loadConfig)(Fg_Struct_s*, const char*) = nullptr;
    int (*Fg_AcquireEx)(Fg_Struct_s*, Word, Word, Word, Word) = nullptr;
    int (*Fg_stopAcquireEx)(Fg_Struct_s*, Word, Word, Word) = nullptr;
    int (*Fg_getLastPicNumberEx)(Fg_Struct_s*, Word, Word) = nullptr;
    int (*Fg_getLastPicNumberBlockingEx)(Fg_Struct_s*, Word, Word, Word, Word) = nullptr;
    int (*Fg_FreeGrabber)(Fg_Struct_s*) = nullptr;
    int (*Fg_getLastErrorNumber)(Fg_Struct_s*) = nullptr;
    const RegisterInfo* (*Fg_getParameterInfo)(Fg_Struct_s*, int) = nullptr;
    int (*Fg_getParameterInfoXML)(Fg_Struct_s*, int, char*, unsigned int*) = nullptr;
    ShadingMaster* (*Fg_AllocShading)(Fg_Struct_s*, int, int) = nullptr;
    int (*Fg_FreeShading)(Fg_Struct_s*, ShadingMaster*) = nullptr;
    int (*Shad_SetSubValueLine)(Fg_Struct_s*, ShadingMaster*, int, int, float) = nullptr;
    int (*Shad_SetMultValueLine)(Fg_Struct_s*, ShadingMaster*, int, int, float) = nullptr;
    int (*Shad_SetFixedPatternNoiseLine)(Fg_Struct_s*, ShadingMaster*, int, int, int) = nullptr;
    int (*Shad_GetMaxLine)(Fg_Struct_s*, ShadingMaster*) = nullptr;
    int (*Shad_GetAccess)(Fg_Struct_s*, ShadingMaster*) = nullptr;
    int (*Shad_FreeAccess)(Fg_Struct_s*, ShadingMaster*) = nullptr;
    int (*Shad_WriteActLine)(Fg_Struct_s*, ShadingMaster*, int) = nullptr;
    uint64_t (*Fg_getEventMask)(Fg_Struct_s*, const char*) = nullptr;
    const char* (*Fg_getEventName)(Fg_Struct_s*, uint64_t) = nullptr;

    PluginApi() = default;
    PluginApi(const PluginApi&) = delete;
    PluginApi& operator=(const PluginApi&) = delete;
    ~PluginApi() {
        if (library) dlclose(library);
    }

    // Opens the library and resolves every export; false (with `error`)
    // when the library cannot be opened or lacks an export.
    bool load(const std::string& path) {
        // Kept mapped after dlclose: the plug-in's process-wide singletons
        // live until the process ends, as they would in a host.
        library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        if (!library) {
            const char* text = dlerror();
            error = text ? text : "cannot open " + path;
            return false;
        }
        bool ok = true;
        auto bind = [&](auto& fn, const char* name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(library, name));
            if (!fn) {
                ok = false;
                error += std::string(error.empty() ? "" : ", ") + "missing " + name;
            }
        };
#define SIM_BIND(name) bind(name, #name)
        SIM_BIND(Std_entry);
        SIM_BIND(Info);
        SIM_BIND(Fg_getAppletId);
        SIM_BIND(Fg_setParameterWithType);
        SIM_BIND(Fg_getParameterWithType);
        SIM_BIND(Fg_freeParameterStringWithType);
        SIM_BIND(Fg_getNrOfParameter);
        SIM_BIND(Fg_getParameterName);
        SIM_BIND(Fg_getParameterId);
        SIM_BIND(Fg_getParameterIdByName);
        SIM_BIND(Fg_getStatusEx);
        SIM_BIND(Fg_saveConfig);
        SIM_BIND(Fg_loadConfig);
        SIM_BIND(Fg_AcquireEx);
        SIM_BIND(Fg_stopAcquireEx);
        SIM_BIND(Fg_getLastPicNumberEx);
        SIM_BIND(Fg_getLastPicNumberBlockingEx);
        SIM_BIND(Fg_FreeGrabber);
        SIM_BIND(Fg_getLastErrorNumber);
        SIM_BIND(Fg_getParameterInfo);
        SIM_BIND(Fg_getParameterInfoXML);
        SIM_BIND(Fg_AllocShading);
        SIM_BIND(Fg_FreeShading);
        SIM_BIND(Shad_SetSubValueLine);
        SIM_BIND(Shad_SetMultValueLine);
        SIM_BIND(Shad_SetFixedPatternNoiseLine);
        SIM_BIND(Shad_GetMaxLine);
        SIM_BIND(Shad_GetAccess);
        SIM_BIND(Shad_FreeAccess);
        SIM_BIND(Shad_WriteActLine);
        SIM_BIND(Fg_getEventMask);
        SIM_BIND(Fg_getEventName);
#undef SIM_BIND
        return ok;
    }
};

// The application-side handle: the plug-in reads and writes only its first
// word, the applet object.
struct AppHandle {
    void* applet = nullptr;
    Fg_Struct_s* fg() { return reinterpret_cast<Fg_Struct_s*>(this); }
};

// Std_entry as the host calls it; the handle's first word receives the
// applet object (null on failure).
inline void* openApplet(const PluginApi& api, AppHandle& handle, KXdevice* device, int flags, int* error) {
    handle.applet = api.Std_entry(device, error, flags);
    return handle.applet;
}

}  // namespace sim

#endif
