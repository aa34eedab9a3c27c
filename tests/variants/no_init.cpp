// A host library with neither initialisation entry.
#include <gtest/gtest.h>

#include "grabcore_sim.h"
#include "log_capture.h"
#include "plugin_fixture.h"
#include "torvel_sim.h"

using testing_support::Plugin;

namespace {

// Checks that a host without either init entry makes open fail with -2031, with or without an
// error pointer, before any host call and with the design unloaded, logging one level-6 message
// per attempt.
TEST(HostWithoutInit, StartUpFailsAndUnloadsTheDesign) {
    simhost_reset();
    testing_support::LogCapture capture;
    for (bool withErrorPointer : {true, false}) {
        Plugin plugin("UnoFrameMosaic");
        int error = 0;
        EXPECT_FALSE(plugin.open(simhost_device(), 0, withErrorPointer ? &error : nullptr));
        if (withErrorPointer) {
            EXPECT_EQ(error, -2031);
        }
        EXPECT_EQ(torvelSimLiveDesigns(), 0);
        EXPECT_EQ(simhost_call_count(), 0);
    }
    // Two matching messages are expected, one for each loop pass.
    capture.expectAll("tevo.wrapper.UnoFrameMosaic", 6,
                      "cannot resolve function 'Fg_InitHandle' and/or 'Fg_InitHandleSlaveAware'", 2);
}

}  // namespace
