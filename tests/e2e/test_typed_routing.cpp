// The roads a typed set or get takes by id: the host's own design
// parameters above 2000000, raw registers above 1000000 when switched on,
// and the applet's own parameters otherwise.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "grabcore_sim.h"
#include "log_capture.h"
#include "plugin_fixture.h"
#include "tevo_hw_sim.h"

using testing_support::LogCapture;
using testing_support::Plugin;
using testing_support::ScopedEnv;

namespace {

// Ids above this reach the host's design parameters once the offset is subtracted.
constexpr int kDesignOffset = 2000000;
// Ids above this address raw registers, numbered from the offset.
constexpr int kRegisterOffset = 1000000;
constexpr int kNarrowRegister = 260;  // 32 bits wide
constexpr int kWideRegister = 264;    // 48 bits wide

class TypedRouting : public ::testing::Test {
protected:
    void SetUp() override {
        simhost_reset();
        tevoSimReset();
    }
    // Copies the most recent host call, so at least one call must be recorded first.
    SimHostCall lastCall() {
        SimHostCall call{};
        simhost_call(simhost_call_count() - 1, &call);
        return call;
    }
};

TEST_F(TypedRouting, DesignParameterIdsReachTheHostUnchanged) {
    Plugin plugin("TetraFrameMosaic");
    ASSERT_TRUE(plugin.open(simhost_device()));
    // The host's own id, looked up by name; the plug-in reaches it 2000000 above.
    const int id = simhost_id_of("Device1_Process0_Buffer_0_SensorWidth");
    ASSERT_GT(id, 0);

    uint32_t width = 2048;
    EXPECT_EQ(plugin.api.Fg_setParameterWithType(plugin.fg(), kDesignOffset + id, &width, 3, FG_PARAM_TYPE_UINT32), 0);
    SimHostCall call = lastCall();
    EXPECT_STREQ(call.call, "Fg_setParameterWithType");
    // The offset is removed before the host sees the id.
    EXPECT_EQ(call.id, id);
    EXPECT_EQ(call.dmaIndex, 3) << "the DMA index is passed, not looked up";
    EXPECT_EQ(call.type, FG_PARAM_TYPE_UINT32);
    EXPECT_EQ(call.value, 2048);

    uint32_t read = 0;
    // Index 17 lies far beyond the four cameras and is still passed through.
    EXPECT_EQ(plugin.api.Fg_getParameterWithType(plugin.fg(), kDesignOffset + id, &read, 17, FG_PARAM_TYPE_UINT32), 0);
    EXPECT_EQ(read, 2048u);
    EXPECT_EQ(lastCall().dmaIndex, 17);

    // A host failure comes back unchanged and also becomes the last error.
    simhost_fail("Fg_getParameterWithType", id, -4242);
    EXPECT_EQ(plugin.api.Fg_getParameterWithType(plugin.fg(), kDesignOffset + id, &read, 0, FG_PARAM_TYPE_UINT32),
              -4242);
    EXPECT_EQ(plugin.lastError(), -4242);
}

TEST_F(TypedRouting, RegistersAreReachedOnlyWhenSwitchedOn) {
    tevoSimSetRegister(kNarrowRegister, 0x11223344);
    {
        // With the switch set to "no", register ids are refused before any register access.
        ScopedEnv off("TEVO_ENABLE_DRA", "no");
        Plugin plugin("TetraFrameMosaic");
        ASSERT_TRUE(plugin.open(simhost_device()));
        uint32_t value = 0;
        EXPECT_EQ(plugin.api.Fg_getParameterWithType(plugin.fg(), kRegisterOffset + kNarrowRegister, &value, 0,
                                                     FG_PARAM_TYPE_UINT32),
                  -2070);
        EXPECT_EQ(tevoSimAccessCount(), 0);
    }
    // "On" switches access on here, as "1" does in the next test.
    ScopedEnv on("TEVO_ENABLE_DRA", "On");
    Plugin plugin("TetraFrameMosaic");
    ASSERT_TRUE(plugin.open(simhost_device()));
    unsigned char bytes[8];
    std::memset(bytes, 0xEE, sizeof bytes);
    EXPECT_EQ(plugin.api.Fg_getParameterWithType(plugin.fg(), kRegisterOffset + kNarrowRegister, bytes, 0,
                                                 FG_PARAM_TYPE_UINT32),
              0);
    uint32_t low;
    std::memcpy(&low, bytes, 4);
    EXPECT_EQ(low, 0x11223344u);
    EXPECT_EQ(bytes[4], 0xEE) << "a narrow register writes four bytes only";
}

TEST_F(TypedRouting, WideRegistersCarrySixtyFourBits) {
    ScopedEnv on("TEVO_ENABLE_DRA", "1");
    Plugin plugin("TetraFrameMosaic");
    ASSERT_TRUE(plugin.open(simhost_device()));
    const uint64_t wide = 0x0000123456789ABCull;
    EXPECT_EQ(plugin.api.Fg_setParameterWithType(plugin.fg(), kRegisterOffset + kWideRegister, &wide, 0,
                                                 FG_PARAM_TYPE_UINT64),
              0);
    EXPECT_EQ(tevoSimGetRegister(kWideRegister), wide);

    const uint64_t narrow = 0xFFFFFFFF00000007ull;  // high word ignored for a 32-bit register
    EXPECT_EQ(plugin.api.Fg_setParameterWithType(plugin.fg(), kRegisterOffset + kNarrowRegister, &narrow, 0,
                                                 FG_PARAM_TYPE_UINT64),
              0);
    // Only the low 32 bits, 7, land in the narrow register.
    EXPECT_EQ(tevoSimGetRegister(kNarrowRegister), 7u);

    uint64_t back = 0;
    EXPECT_EQ(plugin.api.Fg_getParameterWithType(plugin.fg(), kRegisterOffset + kWideRegister, &back, 0,
                                                 FG_PARAM_TYPE_UINT64),
              0);
    EXPECT_EQ(back, wide);

    // The next read of the wide register now fails with -77.
    tevoSimFailRegister(kWideRegister, -77);
    back = 5;
    EXPECT_EQ(plugin.api.Fg_getParameterWithType(plugin.fg(), kRegisterOffset + kWideRegister, &back, 0,
                                                 FG_PARAM_TYPE_DOUBLE),
              -77);
    EXPECT_EQ(back, 5u) << "a failed read writes nothing";
    EXPECT_EQ(plugin.lastError(), -77);
}

TEST_F(TypedRouting, ProcessCountAnswersForEveryDmaIndex) {
    Plugin plugin("BinaFrameMono");
    ASSERT_TRUE(plugin.open(simhost_device()));
    // BinaFrameMono has two cameras; 2, -1 and 99 lie outside them and still get the count.
    for (int dma : {0, 1, 2, -1, 99}) {
        int32_t count = 0;
        EXPECT_EQ(plugin.api.Fg_getParameterWithType(plugin.fg(), 3070, &count, dma, FG_PARAM_TYPE_INT32), 0);
        EXPECT_EQ(count, 2);
    }
}

TEST_F(TypedRouting, ReadOnlyAndUnknownParametersAreRefused) {
    LogCapture capture(4);
    Plugin plugin("TetraFrameMosaic");
    ASSERT_TRUE(plugin.open(simhost_device()));
    capture.clear();
    char name[242] = "FG_WIDTH";
    // The description id is read-only, so the set is answered -12 and logged with the parameter's
    // name and the process.
    EXPECT_EQ(plugin.api.Fg_setParameterWithType(plugin.fg(), 24114, name, 2, FG_PARAM_TYPE_STRING), -12);
    EXPECT_EQ(plugin.lastError(), -12);
    capture.expectOnly("tevo.wrapper.TetraFrameMosaic", 4,
                       "trying to set read-only SDK parameter 'FG_PARAM_DESCR' on process 2!");

    int32_t value = 0;
    EXPECT_EQ(plugin.api.Fg_setParameterWithType(plugin.fg(), 24114, &value, 4, FG_PARAM_TYPE_INT32), -2070)
        << "a DMA index without a camera";
    // An id outside every road is unknown.
    EXPECT_EQ(plugin.api.Fg_getParameterWithType(plugin.fg(), 987654, &value, 0, FG_PARAM_TYPE_INT32), -2070);
    EXPECT_EQ(plugin.lastError(), -2070);
}

}  // namespace

namespace {

// The runtime folder is found from the plug-in's own location: its "bin"
// folder sits beside the "lib" folder that holds the dispatcher.
TEST(DispatcherLookup, PluginFindsTheDispatcherFromItsOwnLocation) {
    // Both directory variables are removed, so neither can point at the runtime.
    ScopedEnv noTevoDir32("TEVODIR5_32", nullptr);
    ScopedEnv noTevoDir("TEVODIR5", nullptr);
    simhost_reset();
    // Level 4 and an emptied store leave the read-only message below as the only one counted.
    murmurhub_sim_set_default_level(4);
    murmurhub_sim_clear();
    Plugin plugin("TetraFrameMosaic");
    ASSERT_TRUE(plugin.open(simhost_device()));
    char name[242] = "FG_WIDTH";
    // A read-only set logs exactly one message, and its arrival shows that the dispatcher was
    // found.
    EXPECT_EQ(plugin.api.Fg_setParameterWithType(plugin.fg(), 24114, name, 0, FG_PARAM_TYPE_STRING), -12);
    ASSERT_EQ(murmurhub_sim_message_count(), 1u);
    MurmurhubSimMessage message{};
    murmurhub_sim_message(0, &message);
    EXPECT_STREQ(message.logger, "tevo.wrapper.TetraFrameMosaic");
    EXPECT_EQ(message.level, 4u);
}

}  // namespace
