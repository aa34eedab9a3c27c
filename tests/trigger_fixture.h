// One area plug-in opened on the simulated board for the trigger tests:
// typed calls per camera, the host's call log with the design parameter
// names decoded, and the live records of a port.
#ifndef TEVO_TESTS_TRIGGER_FIXTURE_H
#define TEVO_TESTS_TRIGGER_FIXTURE_H

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "grabcore_sim.h"
#include "plugin_fixture.h"
#include "sim_host.h"

namespace testing_support {

enum { kGenerator = 1, kExternal = 2, kSynchronized = 3, kSoftware = 4 };
enum { kActive = 0, kAsyncStop = 1, kSyncStop = 2 };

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
    int set(int id, T value, int camera = 0) {
        return plugin.set<T>(id, value, camera);
    }
    template <typename T>
    T get(int id, int camera = 0) {
        return plugin.get<T>(id, camera);
    }

    // Host id of a design parameter named after the trigger prefix.
    int id(const std::string& name) const { return designId(prefix + name); }
    void hold(const std::string& name, int64_t value) const { simhost_set_status(id(name), value); }
    int64_t value(const std::string& name) const { return simhost_get_int(id(name)); }

    // The design accesses since the last clear: "Name=value" for a write,
    // "?Name" for a read, names after the trigger prefix; each checked to
    // use type 2 and the DMA index of `camera`.
    std::vector<std::string> accesses(int camera, bool withReads = true) const {
        std::vector<std::string> out;
        for (const DesignAccess& a : designAccesses(prefix, withReads)) {
            EXPECT_EQ(a.call.dmaIndex, camera) << a.name;
            EXPECT_EQ(a.call.type, FG_PARAM_TYPE_UINT32) << a.name;
            out.push_back(a.write ? a.name + "=" + std::to_string(a.call.value) : "?" + a.name);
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
