// Start-up, teardown and the exports' handle rules, on the simulated board.
#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <new>
#include <string>

#include "grabcore_sim.h"
#include "plugin_fixture.h"
#include "sim_host.h"
#include "torvel_sim.h"

using testing_support::allApplets;
using testing_support::Plugin;
using testing_support::ScopedEnv;

namespace {

// Every test on this fixture starts with a reset host and no forced design-load failures. TearDown
// fails the test if it left a design loaded or a host handle open, or if it added bad unloads.
// Tests must therefore close everything they open.
class SimBoard : public ::testing::Test {
protected:
    void SetUp() override {
        simhost_reset();
        torvelSimFailLoads(0);
        // The bad-unload counter adds up across tests, so only the growth during this test is
        // checked.
        badUnloads_ = torvelSimBadUnloads();
    }
    void TearDown() override {
        // Load failures are cleared before the checks, so a test that fails early cannot make the
        // next test fail.
        torvelSimFailLoads(0);
        EXPECT_EQ(torvelSimLiveDesigns(), 0) << "a design was left loaded";
        EXPECT_EQ(simhost_live_handles(), 0) << "a host handle was left open";
        EXPECT_EQ(torvelSimBadUnloads(), badUnloads_) << "a design was unloaded twice, or one never loaded";
    }
    int badUnloads_ = 0;
};

// The design handle that Info code 0x1040 hands out, null when none.
void* designOfInfo(Plugin& plugin) {
    // The pointer starts non-null so that a null return proves Info wrote null and did not leave
    // the value untouched.
    void* design = &plugin;  // anything but null
    EXPECT_EQ(plugin.api.Info(0x1040, 0, 0, &design, nullptr), 0);
    return design;
}

// Returns the first recorded host call with the given name. If there is none, it records a
// non-fatal failure and returns a zeroed call, so the caller's remaining expectations still run.
SimHostCall callNamed(const char* name) {
    const auto calls = testing_support::hostCalls(name);
    if (!calls.empty()) return calls.front();
    ADD_FAILURE() << "no call of " << name;
    return SimHostCall{};
}

// ---- Every plug-in opens and closes ----

class EveryApplet : public SimBoard, public ::testing::WithParamInterface<std::string> {};

// One open must load exactly one design and hand the host init the file name "<applet>.gliv".
// Close must clear the applet pointer and free the host grabber exactly once.
TEST_P(EveryApplet, OpensWithDesignHandedToHostAndCloses) {
    Plugin plugin(GetParam());
    int error = -1;
    ASSERT_TRUE(plugin.open(simhost_device(), 0, &error));
    EXPECT_EQ(error, 0);
    EXPECT_EQ(torvelSimLiveDesigns(), 1);
    SimHostCall init = callNamed("Fg_InitHandleSlaveAware");
    EXPECT_EQ(std::string(init.text), GetParam() + ".gliv");
    EXPECT_EQ(plugin.lastError(), 0);
    EXPECT_EQ(plugin.close(), 0);
    EXPECT_EQ(plugin.handle.applet, nullptr);
    EXPECT_EQ(simhost_count_of("Fg_FreeGrabber"), 1);
}

INSTANTIATE_TEST_SUITE_P(Plugins, EveryApplet, ::testing::ValuesIn(allApplets()),
                         [](const auto& info) { return info.param; });

// ---- Null handles ----

// Every export but Std_entry and Info, called on a handle: the answer it
// gives, widened to compare.
struct NullCase {
    const char* name;
    std::function<long long(sim::PluginApi&, Fg_Struct_s*)> call;
    // The answer is widened to long long so exports that return int and exports that return a
    // pointer (turned into an integer, with null as 0) fit in one table.
    long long expected;
};

std::vector<NullCase> nullCases() {
    char buffer[8];
    // This is a static local, so the capture-less lambda for Fg_getParameterInfoXML can use it
    // without capturing. The local buffer is used only for its size.
    static unsigned int size = sizeof buffer;
    // Turns a returned pointer into an integer, so a null pointer compares equal to the expected
    // 0.
    auto ptr = [](const void* p) { return static_cast<long long>(reinterpret_cast<uintptr_t>(p)); };
    return {
        {"Fg_getAppletId", [](auto& a, auto fg) { return a.Fg_getAppletId(fg, 0); }, -2001},
        {"Fg_setParameterWithType", [](auto& a, auto fg) { int v = 1; return a.Fg_setParameterWithType(fg, 100, &v, 0, FG_PARAM_TYPE_INT32); }, -2001},
        {"Fg_getParameterWithType", [](auto& a, auto fg) { int v = 0; return a.Fg_getParameterWithType(fg, 100, &v, 0, FG_PARAM_TYPE_INT32); }, -2001},
        {"Fg_freeParameterStringWithType", [](auto& a, auto fg) { return a.Fg_freeParameterStringWithType(fg, 100, nullptr, 0, FG_PARAM_TYPE_STRING_COPY); }, -2001},
        {"Fg_getNrOfParameter", [](auto& a, auto fg) { return a.Fg_getNrOfParameter(fg); }, -2001},
        {"Fg_getParameterName", [=](auto& a, auto fg) { return ptr(a.Fg_getParameterName(fg, 0)); }, 0},
        {"Fg_getParameterId", [](auto& a, auto fg) { return a.Fg_getParameterId(fg, 0); }, -2001},
        {"Fg_getParameterIdByName", [](auto& a, auto fg) { return a.Fg_getParameterIdByName(fg, "FG_WIDTH"); }, -2001},
        {"Fg_getStatusEx", [](auto& a, auto fg) { return a.Fg_getStatusEx(fg, 0, 0, 0, 0); }, -2001},
        {"Fg_saveConfig", [](auto& a, auto fg) { return a.Fg_saveConfig(fg, "x.mcf"); }, -2001},
        {"Fg_loadConfig", [](auto& a, auto fg) { return a.Fg_loadConfig(fg, "x.mcf"); }, -2001},
        {"Fg_AcquireEx", [](auto& a, auto fg) { return a.Fg_AcquireEx(fg, 0, 0, 0, 0); }, -2001},
        {"Fg_stopAcquireEx", [](auto& a, auto fg) { return a.Fg_stopAcquireEx(fg, 0, 0, 0); }, -2001},
        {"Fg_getLastPicNumberEx", [](auto& a, auto fg) { return a.Fg_getLastPicNumberEx(fg, 0, 0); }, -2001},
        {"Fg_getLastPicNumberBlockingEx", [](auto& a, auto fg) { return a.Fg_getLastPicNumberBlockingEx(fg, 0, 0, 0, 0); }, -2001},
        {"Fg_FreeGrabber", [](auto& a, auto fg) { return a.Fg_FreeGrabber(fg); }, -2001},
        {"Fg_getLastErrorNumber", [](auto& a, auto fg) { return a.Fg_getLastErrorNumber(fg); }, -2001},
        {"Fg_getParameterInfo", [=](auto& a, auto fg) { return ptr(a.Fg_getParameterInfo(fg, 0)); }, 0},
        {"Fg_getParameterInfoXML", [](auto& a, auto fg) { char b[8]; return a.Fg_getParameterInfoXML(fg, 0, b, &size); }, -2001},
        {"Fg_AllocShading", [=](auto& a, auto fg) { return ptr(a.Fg_AllocShading(fg, 0, 0)); }, 0},
        {"Fg_FreeShading", [](auto& a, auto fg) { return a.Fg_FreeShading(fg, nullptr); }, -2001},
        {"Shad_SetSubValueLine", [](auto& a, auto fg) { return a.Shad_SetSubValueLine(fg, nullptr, 0, 0, 0.f); }, -2001},
        {"Shad_SetMultValueLine", [](auto& a, auto fg) { return a.Shad_SetMultValueLine(fg, nullptr, 0, 0, 0.f); }, -2001},
        {"Shad_SetFixedPatternNoiseLine", [](auto& a, auto fg) { return a.Shad_SetFixedPatternNoiseLine(fg, nullptr, 0, 0, 0); }, -2001},
        {"Shad_GetMaxLine", [](auto& a, auto fg) { return a.Shad_GetMaxLine(fg, nullptr); }, -2001},
        {"Shad_GetAccess", [](auto& a, auto fg) { return a.Shad_GetAccess(fg, nullptr); }, -2001},
        {"Shad_FreeAccess", [](auto& a, auto fg) { return a.Shad_FreeAccess(fg, nullptr); }, -2001},
        {"Shad_WriteActLine", [](auto& a, auto fg) { return a.Shad_WriteActLine(fg, nullptr, 0); }, -2001},
        {"Fg_getEventMask", [](auto& a, auto fg) { return static_cast<long long>(a.Fg_getEventMask(fg, "x")); }, 0},
        {"Fg_getEventName", [=](auto& a, auto fg) { return ptr(a.Fg_getEventName(fg, 1)); }, 0},
    };
}

// Each export is called twice: once with a null handle and once with a handle whose applet word is
// null. Both calls must give the same expected answer, and neither may reach the host, as the
// cleared call log shows.
TEST_F(SimBoard, NullHandleAndNullAppletAreRefusedWithoutAnyCall) {
    Plugin plugin("TetraFrameMosaic");
    sim::AppHandle empty;  // first word null
    for (const auto& c : nullCases()) {
        simhost_clear_calls();
        EXPECT_EQ(c.call(plugin.api, nullptr), c.expected) << c.name << " on a null handle";
        EXPECT_EQ(c.call(plugin.api, empty.fg()), c.expected) << c.name << " on a handle without applet";
        EXPECT_EQ(simhost_call_count(), 0) << c.name << " reached the host";
    }
}

// After close the handle has no applet, so even a second Fg_FreeGrabber is refused with -2001
// instead of being passed to the host.
TEST_F(SimBoard, ExportsAnswerByHandleRuleAfterFreeGrabber) {
    Plugin plugin("TetraFrameMosaic");
    ASSERT_TRUE(plugin.open(simhost_device()));
    ASSERT_EQ(plugin.close(), 0);
    EXPECT_EQ(plugin.api.Fg_getLastErrorNumber(plugin.fg()), -2001);
    EXPECT_EQ(plugin.api.Fg_FreeGrabber(plugin.fg()), -2001);
}

// ---- Start-up ----

TEST_F(SimBoard, FlagsReachSlaveAwareInitWhole) {
    Plugin plugin("BinaRowMono");
    // Uses a flags value with high bits set, to show that the whole word is passed on unchanged.
    ASSERT_TRUE(plugin.open(simhost_device(), 0x7fff0001));
    EXPECT_EQ(callNamed("Fg_InitHandleSlaveAware").value, 0x7fff0001);
}

struct StartFailure {
    const char* what;
    std::function<void()> arrange;
    int expected;
};

// Each failure is tried both with and without an error pointer. The host and the load failures are
// reset for every run, because each case arranges its own failure.
TEST_F(SimBoard, StartUpFailuresLeaveNothingBehind) {
    const StartFailure cases[] = {
        {"design not loaded", [] { torvelSimFailLoads(1); }, -100},
        {"host returns no handle, last error", [] {
             // The host init is made to fail and a last error is set. The plug-in must report that
             // number. In the next case the last error is 0, so the plug-in falls back to -100,
             // the same as when the design is not loaded.
             simhost_fail("Fg_InitHandleSlaveAware", -1, 1);
             simhost_set_last_error(-4711);
         }, -4711},
        {"host returns no handle, last error 0", [] { simhost_fail("Fg_InitHandleSlaveAware", -1, 1); }, -100},
    };
    for (const auto& c : cases) {
        for (bool withErrorPointer : {true, false}) {
            simhost_reset();
            torvelSimFailLoads(0);
            c.arrange();
            Plugin plugin("TetraFrameMono");
            // The seed 12345 shows that the error value was overwritten.
            int error = 12345;
            EXPECT_FALSE(plugin.open(simhost_device(), 0, withErrorPointer ? &error : nullptr)) << c.what;
            // Without an error pointer, open must still fail and unload the design without writing
            // anywhere.
            if (withErrorPointer) {
                EXPECT_EQ(error, c.expected) << c.what;
            }
            EXPECT_EQ(torvelSimLiveDesigns(), 0) << c.what;
        }
    }
}

// A start-up step after the host handle exists raises (running out of
// memory, or an error number): the host's handle is given back, the design
// unloaded, and Info no longer names it.
struct Raise {
    bool badAlloc;
    int number;
};

// A host hook that ignores the call name and throws, according to its context: std::bad_alloc, or
// the raw int number.
void raiseFromHost(const char*, void* context) {
    const auto* raise = static_cast<const Raise*>(context);
    if (raise->badAlloc) throw std::bad_alloc();
    throw raise->number;
}

// For a case of {true, 0}, the thrown bad_alloc must be reported as -12. For {false, -4711}, the
// thrown number itself must be reported.
TEST_F(SimBoard, LaterStartUpStepThatRaisesLeavesNothingBehind) {
    const struct {
        const char* what;
        Raise raise;
        int expected;
    } cases[] = {
        {"allocation failure", {true, 0}, -12},
        {"error number", {false, -4711}, -4711},
    };
    for (const auto& c : cases) {
        simhost_reset();
        // Looking up the design parameter ids comes after the host handle.
        simhost_set_hook("Fg_getParameterIdByName", raiseFromHost, const_cast<Raise*>(&c.raise));
        Plugin plugin("TetraFrameMosaic");
        int error = 0;
        EXPECT_FALSE(plugin.open(simhost_device(), 0, &error)) << c.what;
        EXPECT_EQ(error, c.expected) << c.what;
        // Exactly one init and one free must be seen, so the handle the host gave out is returned.
        // Nothing may stay live, and Info must report no design.
        EXPECT_EQ(simhost_count_of("Fg_InitHandleSlaveAware"), 1) << c.what;
        EXPECT_EQ(simhost_count_of("Fg_FreeGrabber"), 1) << c.what << ": the host's handle is given back";
        EXPECT_EQ(simhost_live_handles(), 0) << c.what;
        EXPECT_EQ(torvelSimLiveDesigns(), 0) << c.what;
        EXPECT_EQ(designOfInfo(plugin), nullptr) << c.what;
    }
    // Resets the host once more after the last case, so its throwing hook does not stay in place
    // for TearDown.
    simhost_reset();
}

TEST_F(SimBoard, InfoNamesTheDesignOnlyWhileItIsLoaded) {
    Plugin first("TetraFrameMosaic");
    // Both objects use the same library, so they share one process-wide design handle. Info
    // reports the most recently started applet's design. Closing the older applet leaves that
    // handle alone, and closing the newer one clears it to null.
    Plugin second("TetraFrameMosaic");  // the same library: one process-wide handle
    ASSERT_TRUE(first.open(simhost_device()));
    void* firstDesign = designOfInfo(first);
    EXPECT_NE(firstDesign, nullptr);
    ASSERT_TRUE(second.open(simhost_device()));
    void* secondDesign = designOfInfo(first);
    EXPECT_NE(secondDesign, firstDesign) << "the most recently started applet's design";

    EXPECT_EQ(first.close(), 0);
    EXPECT_EQ(designOfInfo(first), secondDesign) << "closing another applet leaves it";
    EXPECT_EQ(second.close(), 0);
    EXPECT_EQ(designOfInfo(first), nullptr) << "its design was unloaded";
}

// Checks the simulated runtime itself. A normal unload is not counted, but a second unload and an
// unload of a pointer that was never loaded each add one.
TEST_F(SimBoard, SimulatedRuntimeCountsUnloadsOfDesignsItDoesNotHold) {
    const std::string text = "design Counted\n";
    fpga_design* design = GlivLoadDesignFromBuffer(text.data(), static_cast<unsigned int>(text.size()), 1);
    ASSERT_NE(design, nullptr);
    GlivUnloadGlivFile(design);
    EXPECT_EQ(torvelSimBadUnloads(), badUnloads_);
    GlivUnloadGlivFile(design);  // twice
    int unknown = 0;
    GlivUnloadGlivFile(reinterpret_cast<fpga_design*>(&unknown));  // never loaded
    EXPECT_EQ(torvelSimBadUnloads(), badUnloads_ + 2);
    // Moves the baseline forward so that TearDown does not count these two deliberate bad unloads.
    badUnloads_ = torvelSimBadUnloads();
}

TEST_F(SimBoard, HostFailureAsksForTheLastErrorOfTheNullHandle) {
    simhost_fail("Fg_InitHandleSlaveAware", -1, 1);
    simhost_set_last_error(-77);
    Plugin plugin("UnoFrameMono");
    int error = 0;
    EXPECT_FALSE(plugin.open(simhost_device(), 0, &error));
    EXPECT_EQ(error, -77);
    // When init fails, the plug-in asks the host for the last error with a null handle. The
    // recorded call's pointer shows this.
    EXPECT_EQ(callNamed("Fg_getLastErrorNumber").pointer, nullptr);
}

// ---- External design file ----

class ExternalDesign : public SimBoard {
protected:
    // Saves the working directory, because these tests change it. TearDown changes back before the
    // base checks run.
    void SetUp() override {
        SimBoard::SetUp();
        char buffer[4096];
        ASSERT_NE(getcwd(buffer, sizeof buffer), nullptr);
        saved_ = buffer;
    }
    void TearDown() override {
        EXPECT_EQ(chdir(saved_.c_str()), 0);
        SimBoard::TearDown();
    }
    std::string saved_;
};

TEST_F(ExternalDesign, LoadsNamedFileWhenVariableIsSetEvenEmpty) {
    // The design files sit beside the plug-ins, so they can be found by their bare name relative
    // to the working directory.
    ASSERT_EQ(chdir(TEVO_PLUGIN_DIR), 0);  // the .gliv files sit beside the plug-ins
    // Every value, even an empty one, forces the external file. Only whether the variable is set
    // matters.
    for (const char* value : {"", "0", "yes"}) {
        ScopedEnv force("__TEVO_FORCE_EXTERNAL_GLIV", value);
        Plugin plugin("TetraFrameTrichrome");
        ASSERT_TRUE(plugin.open(simhost_device())) << "value '" << value << "'";
        EXPECT_STREQ(torvelSimLastFileName(), "TetraFrameTrichrome.gliv");
    }
}

TEST_F(ExternalDesign, MissingFileGivesDesignNotLoaded) {
    // From the root directory the design file cannot be found. Open must fail with -100 before the
    // host init is ever called.
    ASSERT_EQ(chdir("/"), 0);
    ScopedEnv force("__TEVO_FORCE_EXTERNAL_GLIV", "1");
    Plugin plugin("TetraFrameTrichrome");
    int error = 0;
    EXPECT_FALSE(plugin.open(simhost_device(), 0, &error));
    EXPECT_EQ(error, -100);
    EXPECT_EQ(simhost_count_of("Fg_InitHandleSlaveAware"), 0);
}

TEST_F(SimBoard, EmbeddedDesignIsUsedWithoutTheVariable) {
    // Passing nullptr unsets the variable. Changing to the root directory then shows that open
    // succeeds with no file reachable, so the embedded design must be in use.
    ScopedEnv force("__TEVO_FORCE_EXTERNAL_GLIV", nullptr);
    ASSERT_EQ(chdir("/"), 0);  // no .gliv file reachable
    Plugin plugin("UnoRowTrichrome");
    EXPECT_TRUE(plugin.open(simhost_device()));
}

// ---- Pass-through ----

struct PassCase {
    const char* name;
    std::function<int(sim::PluginApi&, Fg_Struct_s*)> call;
};

// Every case passes 5 as its first number, so the test can recognise it in the recorded host call.
std::vector<PassCase> passCases() {
    return {
        {"Fg_getAppletId", [](auto& a, auto fg) { return a.Fg_getAppletId(fg, 5); }},
        {"Fg_getStatusEx", [](auto& a, auto fg) { return a.Fg_getStatusEx(fg, 5, 2, 3, 4); }},
        {"Fg_AcquireEx", [](auto& a, auto fg) { return a.Fg_AcquireEx(fg, 5, 2, 3, 4); }},
        {"Fg_stopAcquireEx", [](auto& a, auto fg) { return a.Fg_stopAcquireEx(fg, 5, 2, 3); }},
        {"Fg_getLastPicNumberEx", [](auto& a, auto fg) { return a.Fg_getLastPicNumberEx(fg, 5, 2); }},
        {"Fg_getLastPicNumberBlockingEx", [](auto& a, auto fg) { return a.Fg_getLastPicNumberBlockingEx(fg, 5, 2, 3, 4); }},
    };
}

// For each export, a successful call must return 0 and record 0, and the host must see the value 5
// and its own handle, not the plug-in's. Then the host is made to return -17 and report -999 as
// its last error. The export must return -17 and record -999. This shows the returned value and
// the recorded number come from different host answers.
TEST_F(SimBoard, PassThroughUsesHostHandleAndRecordsHostLastError) {
    Plugin plugin("TetraFrameMosaic");
    ASSERT_TRUE(plugin.open(simhost_device()));
    for (const auto& c : passCases()) {
        // The reset clears the previous case's forced failure and the call log, so callNamed finds
        // this case's call.
        simhost_reset();
        EXPECT_EQ(c.call(plugin.api, plugin.fg()), 0) << c.name;
        EXPECT_EQ(plugin.lastError(), 0) << c.name;
        SimHostCall call = callNamed(c.name);
        EXPECT_EQ(call.value, 5) << c.name << ": first word passed on";
        EXPECT_NE(call.pointer, nullptr) << c.name;
        EXPECT_NE(call.pointer, static_cast<void*>(plugin.fg())) << c.name << ": the host's own handle is passed";

        simhost_fail(c.name, -1, -17);
        simhost_set_last_error(-999);
        EXPECT_EQ(c.call(plugin.api, plugin.fg()), -17) << c.name;
        EXPECT_EQ(plugin.lastError(), -999) << c.name << ": the host's own number is recorded";
    }
}

// Fg_AllocShading returns null and records -1. Every other shading call returns -2130 and records
// it.
TEST_F(SimBoard, ShadingIsNotSupported) {
    Plugin plugin("BinaFrameMosaic");
    ASSERT_TRUE(plugin.open(simhost_device()));
    auto* api = &plugin.api;
    auto fg = plugin.fg();
    EXPECT_EQ(api->Fg_AllocShading(fg, 1, 2), nullptr);
    EXPECT_EQ(plugin.lastError(), -1);
    const std::function<int()> calls[] = {
        [&] { return api->Fg_FreeShading(fg, nullptr); },
        [&] { return api->Shad_SetSubValueLine(fg, nullptr, 0, 0, 1.f); },
        [&] { return api->Shad_SetMultValueLine(fg, nullptr, 0, 0, 1.f); },
        [&] { return api->Shad_SetFixedPatternNoiseLine(fg, nullptr, 0, 0, 1); },
        [&] { return api->Shad_GetMaxLine(fg, nullptr); },
        [&] { return api->Shad_GetAccess(fg, nullptr); },
        [&] { return api->Shad_FreeAccess(fg, nullptr); },
        [&] { return api->Shad_WriteActLine(fg, nullptr, 0); },
    };
    for (const auto& call : calls) {
        // The refused lookup sets the last error to -2070 first, so the -2130 that follows is
        // shown to be freshly recorded by each call.
        ASSERT_EQ(api->Fg_getParameterIdByName(fg, nullptr), -2070);  // last error now -2070
        EXPECT_EQ(call(), -2130);
        EXPECT_EQ(plugin.lastError(), -2130);
    }
}

// Freeing with FG_PARAM_TYPE_STRING instead of the copy type is refused with -2078. The last error
// keeps the -2070 from the lookup just before, so this refusal is not recorded.
TEST_F(SimBoard, FreeStringWithOtherTypeIsRefusedAndNotRecorded) {
    Plugin plugin("TetraFrameMosaic");
    ASSERT_TRUE(plugin.open(simhost_device()));
    EXPECT_EQ(plugin.api.Fg_getParameterIdByName(plugin.fg(), nullptr), -2070);
    char text[4] = "abc";
    EXPECT_EQ(plugin.api.Fg_freeParameterStringWithType(plugin.fg(), 100, text, 0, FG_PARAM_TYPE_STRING), -2078);
    EXPECT_EQ(plugin.lastError(), -2070);
}

TEST_F(SimBoard, FreeGrabberReturnsHostResult) {
    Plugin plugin("TetraFrameMosaic");
    ASSERT_TRUE(plugin.open(simhost_device()));
    // The host's free is made to fail with -33. Close must return that number and still clear the
    // applet pointer.
    simhost_fail("Fg_FreeGrabber", -1, -33);
    EXPECT_EQ(plugin.close(), -33);
    EXPECT_EQ(plugin.handle.applet, nullptr);
    // The failing host kept its handle; release it for the leak check.
    simhost_fail("Fg_FreeGrabber", -1, 0);
    // The host kept its handle, so the test frees it directly through the pointer from the
    // recorded call. This lets the leak check in TearDown pass.
    SimHostCall call = callNamed("Fg_FreeGrabber");
    EXPECT_EQ(Fg_FreeGrabber(static_cast<Fg_Struct_s*>(call.pointer)), 0);
}

// The value starts with all 64 bits set. A UINT64 read of an unknown id must clear the whole
// value. A null destination with INT64 must give -2070.
TEST_F(SimBoard, Int64ReadClearsTheWholeValueFirst) {
    Plugin plugin("TetraFrameMosaic");
    ASSERT_TRUE(plugin.open(simhost_device()));
    uint64_t value = ~uint64_t{0};
    plugin.api.Fg_getParameterWithType(plugin.fg(), 123456, &value, 0, FG_PARAM_TYPE_UINT64);
    EXPECT_EQ(value, 0u);
    EXPECT_EQ(plugin.api.Fg_getParameterWithType(plugin.fg(), 123456, nullptr, 0, FG_PARAM_TYPE_INT64), -2070);
}

}  // namespace
