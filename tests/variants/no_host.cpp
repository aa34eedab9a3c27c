// No host library can be opened: start-up fails and says why.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include "log_capture.h"
#include "plugin_fixture.h"
#include "torvel_sim.h"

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

// The host library here is one the test opened itself, so that nothing
// else keeps it: once the test closes its own reference, the library is
// unloaded exactly when every applet object closed the reference it opened
// by name.
class HostOpenedByTheTest : public ::testing::Test {
protected:
    void SetUp() override {
        host_ = dlopen(TEVO_FULL_HOST_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(host_, nullptr) << dlerror();
        device_ = reinterpret_cast<KXdevice* (*)()>(dlsym(host_, "simhost_device"));
        ASSERT_NE(device_, nullptr);
    }
    void TearDown() override {
        if (host_) dlclose(host_);
    }
    // Closes the test's own reference; true when the library is then gone.
    bool closedByEveryone() {
        dlclose(host_);
        host_ = nullptr;
        void* still = dlopen(TEVO_FULL_HOST_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
        if (still) dlclose(still);
        return still == nullptr;
    }

    void* host_ = nullptr;
    KXdevice* (*device_)() = nullptr;
};

TEST_F(HostOpenedByTheTest, TeardownClosesTheHostLibrary) {
    {
        Plugin plugin("TetraFrameMosaic");
        ASSERT_TRUE(plugin.open(device_()));
        EXPECT_EQ(plugin.close(), 0);
    }
    EXPECT_TRUE(closedByEveryone()) << "the applet object kept a reference to the host library";
    EXPECT_EQ(torvelSimLiveDesigns(), 0);
}

TEST_F(HostOpenedByTheTest, FailedStartUpClosesTheHostLibrary) {
    torvelSimFailLoads(1);  // fails after the host library was opened
    {
        Plugin plugin("TetraFrameMosaic");
        int error = 0;
        EXPECT_FALSE(plugin.open(device_(), 0, &error));
        EXPECT_EQ(error, -100);
    }
    torvelSimFailLoads(0);
    EXPECT_TRUE(closedByEveryone()) << "the failed start-up kept a reference to the host library";
}

}  // namespace
