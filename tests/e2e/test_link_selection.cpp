// Time-out, trigger packet mode and the image selector pair: the simplest
// setters, from the typed set to the host.
#include <gtest/gtest.h>

#include <string>

#include "grabcore_sim.h"
#include "plugin_fixture.h"

using testing_support::Plugin;

namespace {

// Each test starts from a reset simulated host, with the BinaFrameTrichrome plugin opened on the
// simulated device. The call record is cleared after opening, so the counts and last() see only
// the test's own calls.
class LinkSelection : public ::testing::Test {
protected:
    void SetUp() override {
        simhost_reset();
        ASSERT_TRUE(plugin.open(simhost_device(), 1));
        simhost_clear_calls();
    }
    // Hands the value by address, typed as a 32-bit unsigned word; dma picks the camera and
    // defaults to 0.
    int set(int id, uint32_t value, int dma = 0) {
        return plugin.api.Fg_setParameterWithType(plugin.fg(), id, &value, dma, FG_PARAM_TYPE_UINT32);
    }
    uint32_t get(int id, int dma = 0) {
        // The preset value makes a read that returns 0 without writing the value still show up as
        // a mismatch.
        uint32_t value = 0xDEAD;
        EXPECT_EQ(plugin.api.Fg_getParameterWithType(plugin.fg(), id, &value, dma, FG_PARAM_TYPE_UINT32), 0);
        return value;
    }
    // The most recent recorded host call; it is only meaningful when at least one call was
    // recorded since the last clear.
    SimHostCall last() {
        SimHostCall call{};
        simhost_call(simhost_call_count() - 1, &call);
        return call;
    }
    Plugin plugin{"BinaFrameTrichrome"};
};

TEST_F(LinkSelection, TimeoutReachesTheHostsOwnParameterWithinItsRange) {
    struct Case {
        uint32_t value;
        int result;
    };
    // 1, 2147483647 and 0xFFFFFFFF are refused while 2 and 2147483646 pass, so the accepted range
    // is 2 to 2147483646. A refused value never reaches the host.
    for (const Case& c : {Case{1, -6000}, Case{2147483647u, -6000}, Case{0xFFFFFFFFu, -6000}, Case{2, 0},
                          Case{2147483646u, 0}}) {
        simhost_clear_calls();
        EXPECT_EQ(set(600, c.value, 1), c.result) << c.value;
        if (c.result == 0) {
            ASSERT_EQ(simhost_call_count(), 1);
            EXPECT_EQ(last().id, 600);
            EXPECT_EQ(last().dmaIndex, 1);
            EXPECT_EQ(last().type, FG_PARAM_TYPE_UINT32);
            EXPECT_EQ(last().value, c.value);
            EXPECT_EQ(get(600, 1), c.value);
        } else {
            EXPECT_EQ(simhost_call_count(), 0);
        }
    }
    // Only camera 1 was set above, so camera 0 still reads its start value of 1000000.
    EXPECT_EQ(get(600, 0), 1000000u) << "the other camera keeps its own";

    // The host is made to answer -77 for parameter 600. The plugin returns that code, and the read
    // below still shows the earlier value.
    simhost_fail("Fg_setParameterWithType", 600, -77);
    EXPECT_EQ(set(600, 5), -77);
    EXPECT_EQ(get(600), 1000000u) << "a value the host refused is not kept";
}

TEST_F(LinkSelection, TriggerPacketModeWritesTheCamerasDesignParameter) {
    const int id = simhost_id_of("Device1_Process1_Camera_Camera_TxTriggerPacketMode");
    ASSERT_GT(id, 0);
    // Id 200369 maps to the design parameter found by name above, written with the same DMA index.
    // The value 2 is refused and the stored 1 remains.
    EXPECT_EQ(set(200369, 1, 1), 0);
    EXPECT_EQ(last().id, id);
    EXPECT_EQ(last().value, 1);
    EXPECT_EQ(set(200369, 2, 1), -6000);
    EXPECT_EQ(get(200369, 1), 1u);
}

TEST_F(LinkSelection, ThePeriodStaysAboveThePhase) {
    const int period = simhost_id_of("Device1_Process0_ImageSelector_FG_IMG_SELECT_PERIOD_Divisor");
    const int phase = simhost_id_of("Device1_Process0_ImageSelector_FG_IMG_SELECT_PHASE_Number");
    // The period goes to 4 before the phase goes to 3, because a phase must stay below the period.
    ASSERT_EQ(set(25110, 4), 0);
    ASSERT_EQ(set(25111, 3), 0);
    EXPECT_EQ(last().id, phase);
    simhost_clear_calls();
    EXPECT_EQ(set(25110, 2), -6000) << "2 is not above the phase 3";
    EXPECT_EQ(simhost_call_count(), 0);
    EXPECT_EQ(get(25110), 4u);
    // Lowering the phase to 1 first is what lets the period drop to 2.
    EXPECT_EQ(set(25111, 1), 0);
    EXPECT_EQ(set(25110, 2), 0);
    EXPECT_EQ(last().id, period);
    EXPECT_EQ(last().value, 2);

    EXPECT_EQ(set(25111, 2), -6000) << "the phase equal to the period";
    // With the phase at 1, 257 is still refused, so the period stops at 256. The phase 256 is
    // refused against the period 2, and once the period reaches 256 the phase 255 fits below it.
    EXPECT_EQ(set(25110, 257), -6000);
    EXPECT_EQ(set(25111, 256), -6000);
    EXPECT_EQ(set(25110, 256), 0);
    EXPECT_EQ(set(25111, 255), 0);
    EXPECT_EQ(get(25111), 255u);
}

}  // namespace
