// Info of the line-scan plug-ins through their own exports: the identifiers
// the design carries and the handles of the applet that runs.
#include <gtest/gtest.h>

#include <string>

#include "grabcore_sim.h"
#include "plugin_fixture.h"

using testing_support::Plugin;

namespace {

TEST(LineInfoExports, DesignAndBitstreamIdentifiersOfEachApplet) {
    const struct {
        const char* applet;
        const char* design;
        const char* bitstream;
    } rows[] = {
        {"TetraRowTrichrome", "dca0bb70-f9be-128b-b655-804660e95953", "c917814a-0788-4521-a01e-a224fb15bcf3"},
        {"TetraRowMono", "5e54a616-1530-4a3d-19b7-cd12c05eb5e0", "980a6361-34ba-47b8-bd64-0084c563cbeb"},
        {"BinaRowTrichrome", "c1dc31a0-efdb-933b-8cae-1f2042dc8c24", "1c9ed801-cf30-428a-833b-20fe516d0394"},
        {"BinaRowMono", "374ff613-95b8-70fb-7b0e-ae5d39094cb7", "fe23b547-559c-492b-ab8c-e82cee89ddae"},
        {"UnoRowTrichrome", "6d5d51f5-0960-d55a-d150-ecd631b2be71", "1aa10803-a7d5-4141-89ad-5b32b227dd77"},
        {"UnoRowMono", "3fa8f310-b924-9dcf-da5a-a8696f5b37b6", "fbf1ff6c-553a-4f5d-b681-f6946c63b57f"},
    };
    for (const auto& row : rows) {
        Plugin plugin(row.applet);
        EXPECT_EQ(plugin.infoText(0x413), row.design) << row.applet;
        EXPECT_EQ(plugin.infoText(0x414), row.bitstream) << row.applet;
    }
}

// The handles are those of a design that is loaded, never of one that was
// unloaded with its applet.
TEST(LineInfoExports, HandlesOfTheRunningAppletOnly) {
    simhost_reset();
    Plugin plugin("BinaRowMono");
    ASSERT_TRUE(plugin.open(simhost_device()));
    void* device = nullptr;
    void* design = nullptr;
    plugin.api.Info(0x1030, 0, 0, &device, nullptr);
    plugin.api.Info(0x1040, 0, 0, &design, nullptr);
    EXPECT_EQ(device, simhost_device());
    SimHostCall init{};
    simhost_call(0, &init);
    EXPECT_EQ(design, init.pointer);

    ASSERT_EQ(plugin.close(), 0);
    plugin.api.Info(0x1040, 0, 0, &design, nullptr);
    EXPECT_EQ(design, nullptr);
}

}  // namespace
