// No host library can be opened: start-up fails and says why.
#include <gtest/gtest.h>

#include "log_capture.h"
#include "plugin_fixture.h"
#include "torvel.h"

using testing_support::Plugin;

namespace {

KXdevice* device() {
    static int token;
    return reinterpret_cast<KXdevice*>(&token);
}

TEST(NoHostLibrary, StartUpFailsWithoutLoadingTheDesign) {
    for (bool withErrorPointer : {true, false}) {
        Plugin plugin("TetraFrameMosaic");
        int error = 0;
        EXPECT_FALSE(plugin.open(device(), 0, withErrorPointer ? &error : nullptr));
        if (withErrorPointer) {
            EXPECT_EQ(error, -2031);
        }
        EXPECT_EQ(torvelSimLiveDesigns(), 0);
    }
}

TEST(NoHostLibrary, LogsAtLevelSixToTheAppletsLogger) {
    testing_support::LogCapture capture;
    Plugin plugin("BinaFrameMono");
    EXPECT_FALSE(plugin.open(device()));
    capture.expectOnly("tevo.wrapper.BinaFrameMono", 6, "error opening dll 'libgrabcore.so'");
}

}  // namespace
