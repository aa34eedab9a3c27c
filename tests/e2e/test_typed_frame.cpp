// The frame around every typed set and get, seen from the host: the
// applet's critical section, what is recorded when the call raises, the
// value types a raw register accepts, and the DMA hooks.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>

#include "grabcore_sim.h"
#include "plugin_fixture.h"
#include "tevo/fg_kx_wrapper.h"
#include "tevo_hw_sim.h"

using testing_support::Plugin;
using testing_support::ScopedEnv;

namespace {

constexpr int kNrOfProcesses = 3070;  // answered by the applet without the host

class TypedFrame : public ::testing::Test {
protected:
    void SetUp() override {
        simhost_reset();
        tevoSimReset();
        ASSERT_TRUE(plugin.open(simhost_device()));
        // The host's own design parameter, reached through the mirror id.
        designId = 2000000 + simhost_id_of("Device1_Process0_Buffer_0_SensorWidth");
        ASSERT_GT(designId, 2000000);
    }
    void TearDown() override { simhost_reset(); }

    // Leaves a last error that no call below answers.
    void markLastError() {
        ASSERT_EQ(plugin.api.Fg_getParameterIdByName(plugin.fg(), nullptr), -2070);
    }

    Plugin plugin{"TetraFrameMosaic"};
    int designId = 0;
};

// A typed call whose host entry calls back into the plug-in on the same
// thread: the inner call finds the critical section held.
struct Reentry {
    Plugin* plugin = nullptr;
    bool entered = false;
    int answer = 1;
    int lastError = 1;
    int32_t value = -1;
};

void reenterTypedGet(const char*, void* context) {
    auto* r = static_cast<Reentry*>(context);
    if (r->entered) return;
    r->entered = true;
    r->answer = r->plugin->api.Fg_getParameterWithType(r->plugin->fg(), kNrOfProcesses, &r->value, 0,
                                                       FG_PARAM_TYPE_INT32);
    r->lastError = r->plugin->lastError();
}

TEST_F(TypedFrame, TypedSetAndGetHoldTheCriticalSectionForTheWholeCall) {
    const struct {
        const char* hostEntry;
        std::function<int()> outer;
    } cases[] = {
        {"Fg_getParameterWithType",
         [&] {
             uint32_t value = 0;
             return plugin.api.Fg_getParameterWithType(plugin.fg(), designId, &value, 0, FG_PARAM_TYPE_UINT32);
         }},
        {"Fg_setParameterWithType",
         [&] {
             uint32_t value = 64;
             return plugin.api.Fg_setParameterWithType(plugin.fg(), designId, &value, 0, FG_PARAM_TYPE_UINT32);
         }},
    };
    for (const auto& c : cases) {
        Reentry reentry;
        reentry.plugin = &plugin;
        simhost_set_hook(c.hostEntry, reenterTypedGet, &reentry);
        EXPECT_EQ(c.outer(), 0) << c.hostEntry;
        simhost_set_hook(c.hostEntry, nullptr, nullptr);
        ASSERT_TRUE(reentry.entered) << c.hostEntry;
        EXPECT_EQ(reentry.answer, -12) << c.hostEntry << ": the re-entrant call is refused";
        EXPECT_EQ(reentry.lastError, -12) << c.hostEntry << ": and its answer recorded";
        EXPECT_EQ(reentry.value, -1) << c.hostEntry << ": without writing a value";

        int32_t processes = 0;
        EXPECT_EQ(plugin.api.Fg_getParameterWithType(plugin.fg(), kNrOfProcesses, &processes, 0, FG_PARAM_TYPE_INT32),
                  0)
            << c.hostEntry << ": the section is free again";
        EXPECT_EQ(processes, 4);
    }
}

void raiseBadAlloc(const char*, void*) { throw std::bad_alloc(); }

TEST_F(TypedFrame, AnAllocationFailureIsAnsweredAndRecorded) {
    for (const char* hostEntry : {"Fg_getParameterWithType", "Fg_setParameterWithType"}) {
        markLastError();
        simhost_set_hook(hostEntry, raiseBadAlloc, nullptr);
        uint32_t value = 64;
        const int answer = std::strcmp(hostEntry, "Fg_setParameterWithType") == 0
                               ? plugin.api.Fg_setParameterWithType(plugin.fg(), designId, &value, 0, FG_PARAM_TYPE_UINT32)
                               : plugin.api.Fg_getParameterWithType(plugin.fg(), designId, &value, 0, FG_PARAM_TYPE_UINT32);
        simhost_set_hook(hostEntry, nullptr, nullptr);
        EXPECT_EQ(answer, -12) << hostEntry;
        EXPECT_EQ(plugin.lastError(), -12) << hostEntry;
        EXPECT_EQ(plugin.api.Fg_getParameterWithType(plugin.fg(), designId, &value, 0, FG_PARAM_TYPE_UINT32), 0)
            << hostEntry << ": the section was left on the way out";
    }
}

// ---- Raw registers ----

// A register wider than 32 bits is read into and written from only a value
// type that holds eight bytes; any other type is refused before the
// register is touched, and nothing beyond the type's size is written.
TEST(RawRegisters, ValueTypesThatCannotHoldAWideRegisterAreRefused) {
    simhost_reset();
    tevoSimReset();
    ScopedEnv on("TEVO_ENABLE_DRA", "1");
    Plugin plugin("TetraFrameMosaic");
    ASSERT_TRUE(plugin.open(simhost_device()));
    const int kRegisterOffset = 1000000;
    const int kWideRegister = 264;    // 48 bits wide
    const int kNarrowRegister = 260;  // 32 bits wide
    const uint64_t wideValue = 0x0000123456789ABCull;
    const uint64_t narrowValue = 0x11223344ull;
    tevoSimSetRegister(kWideRegister, wideValue);
    tevoSimSetRegister(kNarrowRegister, narrowValue);

    const struct {
        int reg;
        FgParamTypes type;
        int answer;
        size_t written;  // bytes of the register value placed at the caller's value
    } reads[] = {
        {kWideRegister, FG_PARAM_TYPE_INT32, -2070, 0},
        {kWideRegister, FG_PARAM_TYPE_UINT32, -2070, 0},
        {kWideRegister, FG_PARAM_TYPE_STRING, -2070, 0},
        {kWideRegister, FG_PARAM_TYPE_FIELD_ELEMENT, -2070, 0},
        {kWideRegister, FG_PARAM_TYPE_INT64, 0, 8},
        {kWideRegister, FG_PARAM_TYPE_UINT64, 0, 8},
        {kWideRegister, FG_PARAM_TYPE_DOUBLE, 0, 8},
        {kNarrowRegister, FG_PARAM_TYPE_INT32, 0, 4},
        {kNarrowRegister, FG_PARAM_TYPE_UINT32, 0, 4},
    };
    for (const auto& r : reads) {
        unsigned char bytes[16];
        std::memset(bytes, 0xEE, sizeof bytes);
        const int accesses = tevoSimAccessCount();
        EXPECT_EQ(plugin.api.Fg_getParameterWithType(plugin.fg(), kRegisterOffset + r.reg, bytes, 0, r.type), r.answer)
            << "register " << r.reg << ", type " << r.type;
        EXPECT_EQ(plugin.lastError(), r.answer);
        EXPECT_EQ(tevoSimAccessCount() - accesses, r.answer == 0 ? 1 : 0) << "type " << r.type;
        const uint64_t expected = r.reg == kWideRegister ? wideValue : narrowValue;
        EXPECT_EQ(std::memcmp(bytes, &expected, r.written), 0) << "type " << r.type;
        for (size_t i = r.written; i < sizeof bytes; ++i) ASSERT_EQ(bytes[i], 0xEE) << "type " << r.type << ", byte " << i;
    }

    const struct {
        FgParamTypes type;
        int answer;
    } writes[] = {
        {FG_PARAM_TYPE_INT32, -2070},
        {FG_PARAM_TYPE_UINT32, -2070},
        {FG_PARAM_TYPE_STRING, -2070},
        {FG_PARAM_TYPE_UINT64, 0},
        {FG_PARAM_TYPE_DOUBLE, 0},
    };
    for (const auto& w : writes) {
        tevoSimSetRegister(kWideRegister, 0);
        const uint64_t value = 0x0000876543210FEDull + static_cast<uint64_t>(w.type);
        EXPECT_EQ(plugin.api.Fg_setParameterWithType(plugin.fg(), kRegisterOffset + kWideRegister, &value, 0, w.type),
                  w.answer)
            << "type " << w.type;
        EXPECT_EQ(tevoSimGetRegister(kWideRegister), w.answer == 0 ? value : 0u) << "type " << w.type;
    }
}

// ---- DMA hooks ----

const char* const kDmaHooks[] = {"processChannelToDma", "mapDmaToFormat", "setDmaAlignment", "getDmaAlignment"};

// Calls a DMA hook on the applet object the host holds. The class
// information of that object is private to the plug-in, so the sanitizer's
// dynamic type check, which needs it here, is left out.
__attribute__((no_sanitize("vptr"))) int callDmaHook(FgKxWrapper* applet, int hook) {
    switch (hook) {
        case 0: return applet->processChannelToDma(0, 0);
        case 1: return applet->mapDmaToFormat(1);
        case 2: return applet->setDmaAlignment(0, 8);
        default: return applet->getDmaAlignment(0);
    }
}

TEST_F(TypedFrame, DmaHooksOfTheAppletRaiseTheirOwnMessageAndChangeNothing) {
    auto* applet = static_cast<FgKxWrapper*>(plugin.handle.applet);
    markLastError();
    simhost_clear_calls();
    for (int hook = 0; hook < 4; ++hook) {
        try {
            callDmaHook(applet, hook);
            ADD_FAILURE() << kDmaHooks[hook] << " returned";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()), std::string(kDmaHooks[hook]) + "() is not implemented.");
        }
        EXPECT_EQ(plugin.lastError(), -2070) << kDmaHooks[hook];
    }
    EXPECT_EQ(simhost_call_count(), 0);
}

}  // namespace
