// A host library with nothing but Fg_InitHandleSlaveAware: every other
// host entry is missing and must never be called.
#include <gtest/gtest.h>

#include <functional>

#include "grabcore_sim.h"
#include "plugin_fixture.h"
#include "torvel_sim.h"

using testing_support::Plugin;

namespace {

// Checks a plug-in against a host that offers only Fg_InitHandleSlaveAware. When that init fails,
// open reports -100 instead of any host last error and leaves no design loaded. When it succeeds,
// each forwarded entry answers -12 and stores it as the last error, parameter info comes back
// null, only the init call reaches the host, and close still clears the applet.
TEST(BareHost, FailedInitWithoutLastErrorEntryGivesDesignNotLoaded) {
    simhost_reset();
    // Arms the simulated init entry to fail, so open has to take its error path.
    simhost_fail("Fg_InitHandleSlaveAware", -1, 1);
    simhost_set_last_error(-55);  // unreachable: the host has no such entry
    Plugin plugin("TetraFrameMosaic");
    int error = 0;
    EXPECT_FALSE(plugin.open(simhost_device(), 0, &error));
    EXPECT_EQ(error, -100);
    EXPECT_EQ(torvelSimLiveDesigns(), 0);
}

TEST(BareHost, MissingEntriesAnswerMinusTwelveAndFreeGrabberStillDestroys) {
    simhost_reset();
    Plugin plugin("TetraFrameMosaic");
    ASSERT_TRUE(plugin.open(simhost_device()));
    auto& a = plugin.api;
    auto fg = plugin.fg();
    // Each lambda calls an entry the host lacks; zero arguments suffice because none of these
    // calls reaches the host.
    const std::function<int()> passThrough[] = {
        [&] { return a.Fg_getAppletId(fg, 0); },
        [&] { return a.Fg_getStatusEx(fg, 0, 0, 0, 0); },
        [&] { return a.Fg_AcquireEx(fg, 0, 0, 0, 0); },
        [&] { return a.Fg_stopAcquireEx(fg, 0, 0, 0); },
        [&] { return a.Fg_getLastPicNumberEx(fg, 0, 0); },
        [&] { return a.Fg_getLastPicNumberBlockingEx(fg, 0, 0, 0, 0); },
    };
    for (const auto& call : passThrough) {
        EXPECT_EQ(call(), -12);
        EXPECT_EQ(plugin.lastError(), -12);
    }
    EXPECT_EQ(a.Fg_getParameterInfo(fg, 0), nullptr);
    EXPECT_EQ(simhost_call_count(), 1) << "only the initialisation reached the host";
    EXPECT_EQ(plugin.close(), 0);
    EXPECT_EQ(plugin.handle.applet, nullptr);
    EXPECT_EQ(torvelSimLiveDesigns(), 0);
}

}  // namespace
