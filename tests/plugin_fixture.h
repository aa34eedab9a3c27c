// Opens applet plug-ins the way the host does, for end-to-end tests.
#ifndef TEVO_TESTS_PLUGIN_FIXTURE_H
#define TEVO_TESTS_PLUGIN_FIXTURE_H

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "plugin_api.h"

namespace testing_support {

inline const std::vector<std::string>& allApplets() {
    static const std::vector<std::string> names = {
        "TetraFrameMosaic", "TetraFrameTrichrome", "TetraFrameMono", "TetraRowTrichrome", "TetraRowMono",
        "BinaFrameMosaic",  "BinaFrameTrichrome",  "BinaFrameMono",  "BinaRowTrichrome",  "BinaRowMono",
        "UnoFrameMosaic",   "UnoRowTrichrome",     "UnoFrameTrichrome", "UnoRowMono",     "UnoFrameMono"};
    return names;
}

// Cameras of an applet, which its name begins with.
inline int cameraCount(const std::string& applet) {
    return applet.rfind("Tetra", 0) == 0 ? 4 : applet.rfind("Bina", 0) == 0 ? 2 : 1;
}

inline std::string pluginPath(const std::string& applet) {
    return std::string(TEVO_PLUGIN_DIR) + "/lib" + applet + ".so";
}

// The leaf of `id` in a record or the groups below it; null when none.
inline const RegisterInfo* findRecord(const RegisterInfo* r, int id) {
    if (!r) return nullptr;
    if (r->type != RI_GROUP) return r->paramId == id ? r : nullptr;
    for (int32_t i = 0; i < r->value.group.childCount; ++i)
        if (const RegisterInfo* found = findRecord(r->value.group.children[i], id)) return found;
    return nullptr;
}

// One loaded plug-in and one application-side handle on it.
struct Plugin {
    sim::PluginApi api;
    sim::AppHandle handle;
    std::string applet;

    explicit Plugin(const std::string& name) : applet(name) {
        EXPECT_TRUE(api.load(pluginPath(name))) << api.error;
    }
    ~Plugin() { close(); }

    // Std_entry; true when an applet object came back.
    bool open(KXdevice* device, int flags = 0, int* error = nullptr) {
        return sim::openApplet(api, handle, device, flags, error) != nullptr;
    }
    int close() {
        if (!handle.applet) return 0;
        return api.Fg_FreeGrabber(fg());
    }
    Fg_Struct_s* fg() { return handle.fg(); }
    int lastError() { return api.Fg_getLastErrorNumber(fg()); }

    // A text that Info hands out; empty when it hands out none.
    std::string infoText(int code, unsigned index = 0, int flag = 0) {
        const char* text = nullptr;
        EXPECT_EQ(api.Info(code, index, flag, nullptr, &text), 0) << "Info 0x" << std::hex << code;
        return text ? text : "";
    }
    // The live record of `id` among a port's records; null when none.
    RegisterInfo* record(int id, int port = 0) {
        for (const RegisterInfo* r = api.Fg_getParameterInfo(fg(), port); r; r = r->next)
            if (const RegisterInfo* found = findRecord(r, id)) return const_cast<RegisterInfo*>(found);
        return nullptr;
    }

    // Typed calls with the value type code of T: double 5, int32_t 1, else 2.
    template <typename T>
    static FgParamTypes typeOf() {
        if constexpr (std::is_same_v<T, double>) return FG_PARAM_TYPE_DOUBLE;
        if constexpr (std::is_same_v<T, int32_t>) return FG_PARAM_TYPE_INT32;
        return FG_PARAM_TYPE_UINT32;
    }
    template <typename T>
    int set(int id, T value, int dmaIndex = 0) {
        return api.Fg_setParameterWithType(fg(), id, &value, dmaIndex, typeOf<T>());
    }
    template <typename T>
    T get(int id, int dmaIndex = 0) {
        T value{};
        EXPECT_EQ(api.Fg_getParameterWithType(fg(), id, &value, dmaIndex, typeOf<T>()), 0) << "get " << id;
        return value;
    }
};

// Sets an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        const char* old = std::getenv(name);
        if (old) old_ = std::make_unique<std::string>(old);
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_.c_str(), old_->c_str(), 1);
        else
            unsetenv(name_.c_str());
    }

private:
    std::string name_;
    std::unique_ptr<std::string> old_;
};

}  // namespace testing_support

#endif
