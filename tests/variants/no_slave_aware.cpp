// A host library without Fg_InitHandleSlaveAware: the older entry is used
// and the flags are dropped.
#include <gtest/gtest.h>

#include "grabcore_sim.h"
#include "log_capture.h"
#include "plugin_fixture.h"
#include "torvel_sim.h"

using testing_support::Plugin;

namespace {

// Checks the fallback to Fg_InitHandle. A successful open reaches it once with its recorded value
// 0, although flags 0x55 were passed. A failing one gives -100, unloads the design and logs at
// level 5 a message naming Fg_InitHandle and the design file.
TEST(HostWithoutSlaveAwareInit, FallsBackToInitHandleWithoutFlags) {
    simhost_reset();
    Plugin plugin("TetraFrameMosaic");
    // Starts at -1 so the check below shows that open wrote 0 on success.
    int error = -1;
    ASSERT_TRUE(plugin.open(simhost_device(), 0x55, &error));
    EXPECT_EQ(error, 0);
    EXPECT_EQ(simhost_count_of("Fg_InitHandle"), 1);
    SimHostCall init{};
    simhost_call(0, &init);
    EXPECT_STREQ(init.call, "Fg_InitHandle");
    EXPECT_EQ(init.value, 0) << "flags are not passed to the three-argument entry";
    EXPECT_EQ(plugin.close(), 0);
}

TEST(HostWithoutSlaveAwareInit, FailureNamesTheEntryCalled) {
    simhost_reset();
    simhost_fail("Fg_InitHandle", -1, 1);
    testing_support::LogCapture capture;
    Plugin plugin("TetraFrameMono");
    int error = 0;
    EXPECT_FALSE(plugin.open(simhost_device(), 0, &error));
    EXPECT_EQ(error, -100);
    EXPECT_EQ(torvelSimLiveDesigns(), 0);
    capture.expectOnly("tevo.wrapper.TetraFrameMono", 5,
                       "error calling 'Fg_InitHandle' (glivName = 'TetraFrameMono.gliv')");
}

}  // namespace
