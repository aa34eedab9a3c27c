// One area plug-in opened on the simulated board for the trigger tests:
// typed calls per camera, the host's call log with the design parameter
// names decoded, and the live records of a port.
#ifndef TEVO_TESTS_TRIGGER_FIXTURE_H
#define TEVO_TESTS_TRIGGER_FIXTURE_H

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "grabcore_sim.h"
#include "plugin_fixture.h"

namespace testing_support {

enum { kGenerator = 1, kExternal = 2, kSynchronized = 3, kSoftware = 4 };
enum { kActive = 0, kAsyncStop = 1, kSyncStop = 2 };

inline int cameraCount(const std::string& applet) {
    return applet.rfind("Tetra", 0) == 0 ? 4 : applet.rfind("Bina", 0) == 0 ? 2 : 1;
}

inline const std::vector<std::string>& areaApplets() {
    static const std::vector<std::string> names = {
        "TetraFrameMosaic", "TetraFrameTrichrome", "TetraFrameMono",    "BinaFrameMosaic", "BinaFrameTrichrome",
        "BinaFrameMono",    "UnoFrameMosaic",      "UnoFrameTrichrome", "UnoFrameMono"};
    return names;
}

struct TriggerBoard {
    Plugin plugin;
    std::string prefix;  // "Device1_Process<N>_Trigger_"

    // Flag 1 skips the start-up defaults: the design keeps its start values.
    explicit TriggerBoard(const std::string& applet, int flags = 1)
        : plugin(applet), prefix("Device1_Process" + std::to_string(cameraCount(applet)) + "_Trigger_") {
        simhost_reset();
        EXPECT_TRUE(plugin.open(simhost_device(), flags));
        simhost_clear_calls();
    }

    template <typename T>
    static FgParamTypes typeOf() {
        if constexpr (std::is_same_v<T, double>) return FG_PARAM_TYPE_DOUBLE;
        if constexpr (std::is_same_v<T, int32_t>) return FG_PARAM_TYPE_INT32;
        return FG_PARAM_TYPE_UINT32;
    }
    template <typename T>
    int set(int id, T value, int camera = 0) {
        return plugin.api.Fg_setParameterWithType(plugin.fg(), id, &value, camera, typeOf<T>());
    }
    template <typename T>
    T get(int id, int camera = 0) {
        T value{};
        EXPECT_EQ(plugin.api.Fg_getParameterWithType(plugin.fg(), id, &value, camera, typeOf<T>()), 0) << "get " << id;
        return value;
    }

    // Host id of a design parameter named after the trigger prefix.
    int id(const std::string& name) const {
        const int found = simhost_id_of((prefix + name).c_str());
        EXPECT_GT(found, 0) << name;
        return found;
    }
    void hold(const std::string& name, int64_t value) const { simhost_set_status(id(name), value); }
    int64_t value(const std::string& name) const { return simhost_get_int(id(name)); }

    // The design accesses since the last clear: "Name=value" for a write,
    // "?Name" for a read, names after the trigger prefix; each checked to
    // use type 2 and the DMA index of `camera`.
    std::vector<std::string> accesses(int camera, bool withReads = true) const {
        std::vector<std::string> out;
        for (int i = 0; i < simhost_call_count(); ++i) {
            SimHostCall c{};
            simhost_call(i, &c);
            const bool write = std::strcmp(c.call, "Fg_setParameterWithType") == 0;
            const bool read = std::strcmp(c.call, "Fg_getParameterWithType") == 0;
            if (!write && !(read && withReads)) continue;
            char name[256] = "";
            simhost_name_of(c.id, name, sizeof name);
            std::string shown = name;
            if (shown.rfind(prefix, 0) == 0) shown = shown.substr(prefix.size());
            EXPECT_EQ(c.dmaIndex, camera) << shown;
            EXPECT_EQ(c.type, FG_PARAM_TYPE_UINT32) << shown;
            out.push_back(write ? shown + "=" + std::to_string(c.value) : "?" + shown);
        }
        return out;
    }
    std::vector<std::string> writes(int camera) const { return accesses(camera, false); }

    // The live records of a port by id.
    std::map<int, RegisterInfo*> records(int port) {
        std::map<int, RegisterInfo*> byId;
        for (const RegisterInfo* g = plugin.api.Fg_getParameterInfo(plugin.fg(), port); g; g = g->next) collect(g, byId);
        return byId;
    }

    // Mode first, then state: every pair is one transition from any other.
    void drive(int camera, int32_t mode, int32_t state) {
        ASSERT_EQ(set<int32_t>(300200, mode, camera), 0);
        ASSERT_EQ(set<int32_t>(300201, state, camera), 0);
        simhost_clear_calls();
    }

private:
    static void collect(const RegisterInfo* r, std::map<int, RegisterInfo*>& byId) {
        if (r->type != RI_GROUP) {
            byId[r->paramId] = const_cast<RegisterInfo*>(r);
            return;
        }
        for (int i = 0; i < r->value.group.childCount; ++i) collect(r->value.group.children[i], byId);
    }
};

}  // namespace testing_support

#endif
