// Debug pixel injection through the typed calls: which module is selected,
// what its records advertise, which of its design parameters each
// parameter reads and writes, and what a refused module access answers.
// The shipped designs carry two modules per camera: 0 "CameraInput"
// (Inject) and 1 "BufferOutput" (InjectMonitor).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "grabcore_sim.h"
#include "host_tree_builder.h"
#include "plugin_fixture.h"
#include "sim_host.h"

using testing_support::HostTreeBuilder;
using testing_support::Plugin;
using Log = std::vector<std::string>;

namespace {

// Parameter ids the plugin exposes for debug injection; kSource selects the module and the others
// act on the selected one.
enum : int {
    kFile = 900000,
    kSource = 900001,
    kInEnable = 900002,
    kInsert = 900003,
    kOutEnable = 900004,
    kSourceName = 900006,
    kXPos = 900007,
    kPixel = 900009,
    kWritePixel = 900010,
    kWriteFlag = 900011,
    kReady = 900012,
    kSaveConfig = 900013,
};

struct Debug {
    Plugin plugin;
    int camera;
    std::string prefix;  // "Device1_Process<k>_"

    // `unknown`: a design name the host is made not to know before start-up.
    explicit Debug(int camera = 0, const std::string& applet = "TetraFrameMosaic", const char* unknown = nullptr)
        : plugin(applet), camera(camera), prefix("Device1_Process" + std::to_string(camera) + "_") {
        // Resets the host, and when `unknown` is given, makes that name unresolvable by giving it
        // id 0 before open, so the plugin meets the missing name at start-up.
        simhost_reset();
        if (unknown) simhost_set_id(unknown, 0);
        EXPECT_TRUE(plugin.open(simhost_device(), 1));
        // Clearing the call log after open leaves only the calls a test triggers for accesses() to
        // report.
        simhost_clear_calls();
    }
    template <typename T>
    int set(int id, T value) {
        // Only uint64_t is sent as UINT64; every other T, uint32_t included, is sent as INT32.
        const FgParamTypes type = std::is_same_v<T, uint64_t> ? FG_PARAM_TYPE_UINT64 : FG_PARAM_TYPE_INT32;
        return plugin.api.Fg_setParameterWithType(plugin.fg(), id, &value, camera, type);
    }
    int setText(int id, const std::string& text) {
        return plugin.api.Fg_setParameterWithType(plugin.fg(), id, text.c_str(), camera, FG_PARAM_TYPE_STRING);
    }
    int32_t get(int id) {
        // The preset 0x5A5A would show through if the getter returned without writing.
        int32_t v = 0x5A5A;
        EXPECT_EQ(plugin.api.Fg_getParameterWithType(plugin.fg(), id, &v, camera, FG_PARAM_TYPE_INT32), 0) << id;
        return v;
    }
    std::string text(int id, FgParamTypes type = FG_PARAM_TYPE_STRING) {
        // With STRING_COPY the plugin stores a pointer in `copy`; the text is copied out and the
        // pointer handed back through the plugin's release call, and a null pointer gives an empty
        // string.
        if (type == FG_PARAM_TYPE_STRING_COPY) {
            char* copy = nullptr;
            EXPECT_EQ(plugin.api.Fg_getParameterWithType(plugin.fg(), id, &copy, camera, type), 0);
            std::string out = copy ? copy : "";
            plugin.api.Fg_freeParameterStringWithType(plugin.fg(), id, copy, camera, type);
            return out;
        }
        char buffer[256];
        // The 0x7F fill shows whether the getter wrote into the buffer; the returned string runs
        // to the first NUL.
        std::memset(buffer, 0x7F, sizeof buffer);
        EXPECT_EQ(plugin.api.Fg_getParameterWithType(plugin.fg(), id, buffer, camera, type), 0) << id;
        return buffer;
    }
    int id(const std::string& name) const { return testing_support::designId(prefix + name); }
    RegisterInfo* record(int id) { return plugin.record(id, camera); }
    // Design accesses since the last clear, names after the process prefix:
    // "Name=value" for a write ('text' for a text), "?Name" for a read;
    // each checked to use the camera's DMA index.
    Log accesses() const {
        Log out;
        for (const testing_support::DesignAccess& a : testing_support::designAccesses(prefix)) {
            const SimHostCall& c = a.call;
            // A DMA index other than the camera's would mean the access went to the other camera's
            // design parameters.
            EXPECT_EQ(c.dmaIndex, camera) << a.name;
            if (!a.write)
                out.push_back("?" + a.name);
            else
                out.push_back(
                    a.name + "=" +
                    (c.type == FG_PARAM_TYPE_STRING ? "'" + std::string(c.text) + "'" : std::to_string(c.value)));
        }
        return out;
    }
};

TEST(DebugInjection, TheSourceSelectsAModuleAndDescribesItsOutput) {
    Debug debug(1);
    // Before any selection, camera 1's output enable has access 7 and the pixel maximum spans the
    // full 32-bit range.
    EXPECT_EQ(debug.record(kOutEnable)->access, 7);
    EXPECT_EQ(debug.record(kPixel)->value.u32.max, 4294967295u);

    // The host describes the monitored pixel with 12 bits.
    HostTreeBuilder tree;
    // The leaf carries the id of camera 1's BufferOutput pixel parameter, so the plugin can find
    // it in the host tree by that id.
    RegisterInfo* pixel = tree.leaf(RI_UINT, "pixel", debug.id("Debug_BufferOutput_PixelValue"));
    pixel->value.u32.max = 4095;
    RegisterInfo* root = tree.group("Device1_Process1", {tree.leaf(RI_UINT, "other", 5), pixel});
    simhost_set_parameter_info(root);

    // Selecting module 1 only reads Debug_Entries; output enable keeps access 7 and the pixel
    // maximum now comes from the host leaf, 4095.
    ASSERT_EQ(debug.set<uint32_t>(kSource, 1), 0);
    EXPECT_EQ(debug.accesses(), Log{"?Debug_Entries"}) << "nothing is written";
    EXPECT_EQ(debug.record(kOutEnable)->access, 7);
    EXPECT_EQ(debug.record(kPixel)->value.u32.max, 4095u);
    EXPECT_EQ(debug.text(kSourceName), "BufferOutput");

    // Module 0 has no output, so output enable drops to access 1 and the pixel maximum to 0.
    ASSERT_EQ(debug.set<uint32_t>(kSource, 0), 0);
    EXPECT_EQ(debug.record(kOutEnable)->access, 1);
    EXPECT_EQ(debug.record(kPixel)->value.u32.max, 0u);
    EXPECT_EQ(debug.text(kSourceName), "CameraInput");

    // Only indices 0 and 1 exist, so 2 and 10 are refused with -6000, and the selection and access
    // stay as module 0 left them.
    for (uint32_t beyond : {2u, 10u}) {
        EXPECT_EQ(debug.set<uint32_t>(kSource, beyond), -6000) << beyond;
        EXPECT_EQ(debug.get(kSource), 0);
        EXPECT_EQ(debug.record(kOutEnable)->access, 1);
    }

    // A host tree without the pixel: its maximum is 0.
    simhost_set_parameter_info(tree.group("empty", {tree.leaf(RI_UINT, "other", 5)}));
    ASSERT_EQ(debug.set<uint32_t>(kSource, 1), 0);
    EXPECT_EQ(debug.record(kPixel)->value.u32.max, 0u);
    // Detaches the host tree before `tree` goes out of scope.
    simhost_set_parameter_info(nullptr);
}

// The count is the first character of the design's entries text, and only
// records the start-up read completely can be selected.
TEST(DebugInjection, TheModuleCountComesFromTheEntriesText) {
    struct Case {
        const char* entries;
        uint32_t source;
        int result;
    };
    // "0" gives no module, "1" gives only index 0, and "5" claims more modules than the design's
    // two, so index 2 still fails; a non-digit or empty text gives -2031.
    for (const Case& c : {Case{"0", 0, -6000}, Case{"1", 1, -6000}, Case{"1", 0, 0}, Case{"5", 2, -6000},
                          Case{"x", 0, -2031}, Case{"", 0, -2031}}) {
        SCOPED_TRACE(std::string("'") + c.entries + "' " + std::to_string(c.source));
        Debug debug;
        simhost_set_string(debug.id("Debug_Entries"), c.entries);
        EXPECT_EQ(debug.set<uint32_t>(kSource, c.source), c.result);
    }
    Debug debug;
    // A failed read of the entries text also makes selection fail with -2031.
    simhost_fail("Fg_getParameterWithType", debug.id("Debug_Entries"), -77);
    EXPECT_EQ(debug.set<uint32_t>(kSource, 0), -2031);
}

TEST(DebugInjection, OperationModesKeepTheOtherBit) {
    struct Case {
        uint32_t source, mode;
        int id;
        int32_t value;
        Log accesses;
    };
    const std::string inject = "Debug_CameraInput_OperationMode", monitor = "Debug_BufferOutput_OperationMode";
    // In-enable is bit 0 (value 1) and out-enable bit 1 (value 2). BufferOutput's mode is read
    // first and only one bit changes: mode 2 with in-enable 1 gives 2 | 1 = 3, and mode 3 with
    // out-enable 0 gives 3 & ~2 = 1. CameraInput's mode is written without a read, as just the
    // in-enable value, and out-enable on it touches nothing yet still returns 0.
    const Case cases[] = {
        {1, 2, kInEnable, 1, {"?" + monitor, monitor + "=3"}},
        {1, 2, kInEnable, 0, {"?" + monitor, monitor + "=2"}},
        {0, 2, kInEnable, 1, {inject + "=1"}},
        {0, 2, kInEnable, 0, {inject + "=0"}},
        {1, 1, kOutEnable, 1, {"?" + monitor, monitor + "=3"}},
        {1, 3, kOutEnable, 0, {"?" + monitor, monitor + "=1"}},
        {0, 3, kOutEnable, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " on module " + std::to_string(c.source));
        Debug debug;
        ASSERT_EQ(debug.set<uint32_t>(kSource, c.source), 0);
        // The mode is set after selecting and before clearing the log, so only the accesses of the
        // set call under check are compared.
        simhost_set_status(debug.id(c.source ? monitor : inject), c.mode);
        simhost_clear_calls();
        ASSERT_EQ(debug.set<int32_t>(c.id, c.value), 0);
        EXPECT_EQ(debug.accesses(), c.accesses);
    }
    // The getters answer what the design holds.
    Debug debug;
    simhost_set_status(debug.id(inject), 3);
    EXPECT_EQ(debug.get(kInEnable), 1);
    simhost_clear_calls();
    // On module 0, out-enable and the x position answer 0 without any host call, as the zero call
    // count proves.
    EXPECT_EQ(debug.get(kOutEnable), 0) << "a module that only injects has no output";
    EXPECT_EQ(debug.get(kXPos), 0);
    EXPECT_EQ(simhost_call_count(), 0);
    ASSERT_EQ(debug.set<uint32_t>(kSource, 1), 0);
    simhost_set_status(debug.id(monitor), 2);
    simhost_set_status(debug.id("Debug_BufferOutput_XPosition"), 640);
    EXPECT_EQ(debug.get(kInEnable), 0);
    EXPECT_EQ(debug.get(kOutEnable), 1);
    EXPECT_EQ(debug.get(kXPos), 640);
    // Ready answers 1 once module 1 is selected.
    EXPECT_EQ(debug.get(kReady), 1);
}

TEST(DebugInjection, InjectionWritesAndTheirRanges) {
    Debug debug(0, "UnoFrameMono");
    const std::string m = "Debug_CameraInput_";
    struct Case {
        int id;
        uint64_t value;
        int result;
        Log accesses;
    };
    // 144115188075855871 is 2^57 - 1, the largest pixel value accepted; 2^57 is refused with -6000
    // and writes nothing. WriteFlag takes 0 or 1 and Insert only 1, and a repeated Insert of 1 is
    // written again.
    const Case cases[] = {
        {kWritePixel, 144115188075855871ull, 0, {m + "Inject_WritePixel=144115188075855871"}},
        {kWritePixel, 144115188075855872ull, -6000, {}},
        {kWriteFlag, 1, 0, {m + "Inject_WriteFlag=1"}},
        {kWriteFlag, 2, -6000, {}},
        {kInsert, 1, 0, {m + "Insert=1"}},
        {kInsert, 1, 0, {m + "Insert=1"}},
        {kInsert, 0, -6000, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " = " + std::to_string(c.value));
        simhost_clear_calls();
        // WritePixel is sent as a 64-bit value; the other ids are narrowed to int32.
        EXPECT_EQ(c.id == kWritePixel ? debug.set<uint64_t>(c.id, c.value) : debug.set<int32_t>(c.id, int32_t(c.value)),
                  c.result);
        EXPECT_EQ(debug.accesses(), c.accesses);
    }
    simhost_clear_calls();
    ASSERT_EQ(debug.setText(kFile, "frame.tif"), 0);
    EXPECT_EQ(debug.accesses(), Log{m + "DebugFile='frame.tif'"});
    EXPECT_EQ(debug.text(kFile), "frame.tif") << "read back from the module";

    // A refused module access is -2031, and the cached value goes back.
    simhost_fail("Fg_setParameterWithType", debug.id(m + "Inject_WriteFlag"), -77);
    EXPECT_EQ(debug.set<int32_t>(kWriteFlag, 0), -2031);
    EXPECT_EQ(debug.get(kWriteFlag), 1);
    // Giving Insert id 0 on the host after start-up also turns the write into -2031.
    simhost_set_id((debug.prefix + m + "Insert").c_str(), 0);
    EXPECT_EQ(debug.set<int32_t>(kInsert, 1), -2031);
}

TEST(DebugInjection, TheFileNameIsBoundedToTheCallersBuffer) {
    Debug debug;
    const std::string name(300, 'f');
    simhost_set_string(debug.id("Debug_CameraInput_DebugFile"), name.c_str());
    // The STRING getter fills a 256-byte buffer, so 255 characters survive plus the terminator,
    // while STRING_COPY returns all 300.
    EXPECT_EQ(debug.text(kFile), name.substr(0, 255));
    EXPECT_EQ(debug.text(kFile, FG_PARAM_TYPE_STRING_COPY), name);
}

TEST(DebugInjection, SavingTheHostsConfigurationReportsItsResult) {
    Debug debug;
    // The name is forwarded to the host's Fg_saveConfig, as the last recorded host call shows.
    ASSERT_EQ(debug.setText(kSaveConfig, "host.mcf"), 0);
    SimHostCall last{};
    simhost_call(simhost_call_count() - 1, &last);
    EXPECT_STREQ(last.call, "Fg_saveConfig");
    EXPECT_STREQ(last.text, "host.mcf");
    EXPECT_EQ(debug.text(kSaveConfig), "host.mcf");

    // Makes the host's Fg_saveConfig fail with -5001, which the set returns unchanged.
    simhost_fail("Fg_saveConfig", -1, -5001);
    EXPECT_EQ(debug.setText(kSaveConfig, "other.mcf"), -5001);
    EXPECT_EQ(debug.text(kSaveConfig), "host.mcf") << "a failed save keeps the name saved before";
}

// A design whose module table stays empty: nothing to select or operate.
TEST(DebugInjection, WithoutModulesNothingIsOperated) {
    // The third argument hides camera 0's entries name from the host, leaving camera 0 with no
    // modules.
    Debug debug(0, "TetraFrameMosaic", "Device1_Process0_Debug_Entries");
    EXPECT_EQ(debug.set<uint32_t>(kSource, 0), -2031);
    EXPECT_EQ(debug.set<int32_t>(kInEnable, 1), -2031);
    EXPECT_EQ(debug.set<int32_t>(kOutEnable, 1), -2031);
    EXPECT_EQ(debug.setText(kFile, "a.tif"), -2031);
    EXPECT_EQ(debug.set<uint64_t>(kWritePixel, 1), -2031);
    simhost_clear_calls();
    // Each getter answers 0 or empty text without reading anything from the host.
    for (int id : {kInEnable, kOutEnable, kReady, kXPos, kPixel}) EXPECT_EQ(debug.get(id), 0) << id;
    EXPECT_EQ(debug.text(kSourceName), "");
    EXPECT_EQ(debug.text(kFile), "");
    EXPECT_EQ(simhost_count_of("Fg_getParameterWithType"), 0);
    // The other camera has its modules.
    debug.camera = 1;
    EXPECT_EQ(debug.set<uint32_t>(kSource, 1), 0);
}

}  // namespace
