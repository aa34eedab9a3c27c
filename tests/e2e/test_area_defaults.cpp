// Start-up defaults of the nine area plug-ins: what every camera answers
// and what reached the design, the flag that skips them, and a refused
// default that costs one message and not the start-up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grabcore_sim.h"
#include "log_capture.h"
#include "plugin_fixture.h"
#include "trigger_fixture.h"

using testing_support::LogCapture;
using testing_support::Plugin;
using testing_support::TriggerBoard;

namespace {

struct AreaApplet {
    const char* name;
    int cameras;
    int32_t pixelFormat;
    int32_t format;
    bool whiteBalance;
    // Design words of the trigger defaults: 8 frames per second, 1 us
    // debounce, a 4 us pulse and no delay, at the applet's clock. The frame
    // rate's word is the applet's fixed start-up word: at 160 MHz one tick
    // more than a typed set of 8.0 writes.
    uint32_t minimumPeriod, debounce, width;
    // GPO 0 .. 7, front GPO 0 and 1 as the last camera reads them: a
    // camera's own signals (6, 7 of camera B) come back board-absolute.
    int32_t selects[10];
};

const AreaApplet kAreaApplets[] = {
    {"TetraFrameMosaic", 4, 785, 2, true, 19999991, 53, 640, {60, 64, 76, 80, 5, 5, 5, 5, 60, 64}},
    {"TetraFrameTrichrome", 4, 1025, 2, true, 15624990, 42, 500, {60, 64, 76, 80, 5, 5, 5, 5, 60, 64}},
    {"TetraFrameMono", 4, 257, 3, false, 15624990, 42, 500, {60, 64, 76, 80, 5, 5, 5, 5, 60, 64}},
    {"BinaFrameMosaic", 2, 785, 2, true, 15624990, 42, 500, {60, 61, 5, 5, 64, 65, 5, 5, 60, 64}},
    {"BinaFrameTrichrome", 2, 1025, 2, true, 15624990, 42, 500, {60, 61, 5, 5, 64, 65, 5, 5, 60, 64}},
    {"BinaFrameMono", 2, 257, 3, false, 15624990, 42, 500, {60, 61, 5, 5, 64, 65, 5, 5, 60, 64}},
    {"UnoFrameMosaic", 1, 785, 2, true, 15624990, 42, 500, {60, 61, 5, 5, 5, 5, 5, 5, 60, 61}},
    {"UnoFrameTrichrome", 1, 1025, 2, true, 15624990, 42, 500, {60, 61, 5, 5, 5, 5, 5, 5, 60, 61}},
    {"UnoFrameMono", 1, 257, 3, false, 15624990, 42, 500, {60, 61, 5, 5, 5, 5, 5, 5, 60, 61}},
};

void PrintTo(const AreaApplet& a, std::ostream* os) { *os << a.name; }

// Messages about refused defaults.
std::vector<std::string> defaultMessages(const LogCapture& log) {
    std::vector<std::string> out;
    for (size_t i = 0; i < log.count(); ++i) {
        const std::string text = log.at(i).text;
        if (text.find("default of") != std::string::npos) out.push_back(text);
    }
    return out;
}

std::vector<std::string> callLog() {
    std::vector<std::string> out;
    for (int i = 0; i < simhost_call_count(); ++i) {
        SimHostCall c{};
        simhost_call(i, &c);
        out.push_back(std::string(c.call) + " " + std::to_string(c.id) + " " + std::to_string(c.dmaIndex) + " " +
                      std::to_string(c.value) + " " + std::to_string(c.dvalue) + " " + c.text);
    }
    return out;
}

class AreaDefaults : public ::testing::TestWithParam<AreaApplet> {};

TEST_P(AreaDefaults, EveryCameraAnswersTheDefaultsAndTheDesignHoldsThem) {
    const AreaApplet& a = GetParam();
    LogCapture log{0};
    TriggerBoard board(a.name, 0);
    EXPECT_EQ(board.plugin.lastError(), 0);
    EXPECT_EQ(defaultMessages(log), std::vector<std::string>{}) << "every default is taken";
    for (int k = 0; k < a.cameras; ++k) {
        SCOPED_TRACE("camera " + std::to_string(k));
        EXPECT_EQ(board.get<uint32_t>(600, k), 1000000u);     // FG_TIMEOUT
        EXPECT_EQ(board.get<int32_t>(200368, k), a.pixelFormat);
        EXPECT_EQ(board.get<uint32_t>(100, k), 1024u);        // FG_WIDTH
        EXPECT_EQ(board.get<uint32_t>(200, k), 1024u);        // FG_HEIGHT
        EXPECT_EQ(board.get<int32_t>(700, k), a.format);      // FG_FORMAT
        EXPECT_EQ(board.get<int32_t>(4010, k), 1);            // FG_BITALIGNMENT
        EXPECT_EQ(board.get<int32_t>(200328, k), 2);          // FG_CAMERASIMULATOR_SELECT_MODE
        EXPECT_EQ(board.get<uint32_t>(200322, k), 1024u);     // FG_CAMERASIMULATOR_HEIGHT
        EXPECT_EQ(board.get<int32_t>(110017, k), 3);          // FG_LUT_TYPE
        if (a.whiteBalance) {
            EXPECT_EQ(board.get<double>(13000, k), 1.0);
        }
        EXPECT_EQ(board.get<int32_t>(300200, k), 1);          // FG_AREATRIGGERMODE
        EXPECT_EQ(board.get<int32_t>(300201, k), 2);          // FG_TRIGGERSTATE
        EXPECT_EQ(board.get<double>(90, k), 8.0);             // FG_TRIGGER_FRAMESPERSECOND
        EXPECT_EQ(board.get<uint32_t>(300240, k), 2047u);     // queue on threshold
        EXPECT_EQ(board.get<double>(300231, k), 4.0);         // FG_TRIGGER_PULSEFORMGEN3_WIDTH
        EXPECT_EQ(board.get<int32_t>(200337, k), 4);          // FG_TRIGGERCAMERA_GPO7
        // Board-wide: every camera applies them in turn, so the board holds
        // the last camera's, as that camera reads them.
        if (k == a.cameras - 1) {
            for (int n = 0; n < 10; ++n) EXPECT_EQ(board.get<int32_t>(200384 + n, k), a.selects[n]) << n;
        }

        const std::string cam = "TriggerCam" + std::to_string(k) + "_";
        EXPECT_EQ(board.value(cam + "Generators_Generator_MinimumPeriod_Number"), a.minimumPeriod);
        for (int n = 0; n < 4; ++n) {
            const std::string generator = cam + "PulseFormGenerators_PulseFormGenerator" + std::to_string(n) + "_";
            EXPECT_EQ(board.value(generator + "Width_Width"), a.width) << n;
            EXPECT_EQ(board.value(generator + "Delay_Delay_Width"), 1) << n;
        }
    }
    EXPECT_EQ(board.value("TriggerInput_Debounce8_Prescale_Period"), a.debounce);
}

INSTANTIATE_TEST_SUITE_P(Area, AreaDefaults, ::testing::ValuesIn(kAreaApplets),
                         [](const auto& info) { return std::string(info.param.name); });

// The defaults come last in a start-up, so a start-up without them makes
// exactly the host calls that one with them makes before its first default.
TEST(AreaDefaultsFlag, BitZeroSkipsEveryDefault) {
    const struct {
        int flags;
        bool skipped;
    } cases[] = {{1, true}, {3, true}, {2, false}};
    for (const char* applet : {"TetraFrameMosaic", "BinaFrameTrichrome", "UnoFrameMono"}) {
        simhost_reset();
        std::vector<std::string> withDefaults;
        {
            Plugin plugin(applet);
            ASSERT_TRUE(plugin.open(simhost_device(), 0));
            withDefaults = callLog();
        }
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(applet) + " flags " + std::to_string(c.flags));
            simhost_reset();
            Plugin plugin(applet);
            ASSERT_TRUE(plugin.open(simhost_device(), c.flags));
            std::vector<std::string> calls = callLog();
            ASSERT_FALSE(calls.empty());
            calls.front() = withDefaults.front();  // the initialisation call carries the flags
            if (!c.skipped) {
                EXPECT_EQ(calls, withDefaults);
                continue;
            }
            ASSERT_LT(calls.size(), withDefaults.size());
            EXPECT_EQ(calls, std::vector<std::string>(withDefaults.begin(), withDefaults.begin() + calls.size()));
            EXPECT_EQ(plugin.lastError(), 0);
        }
    }
}

// A design write refused while the defaults run: that row keeps its start
// value, one message names it, the rows after it are applied and the
// start-up succeeds without touching the last error.
TEST(AreaDefaultsFailure, ARefusedDefaultCostsOneMessage) {
    LogCapture log{0};
    simhost_reset();
    Plugin plugin("BinaFrameMosaic");
    // The host names the design's parameters once it has the design.
    ASSERT_TRUE(plugin.open(simhost_device(), 1));
    const int onLevel = simhost_id_of("Device1_Process2_Trigger_TriggerCam1_Hysteresis_OnLevel_Number");
    ASSERT_GT(onLevel, 0);
    ASSERT_EQ(plugin.close(), 0);
    log.clear();
    simhost_fail_nth("Fg_setParameterWithType", onLevel, 1, -77);
    int error = 1;
    ASSERT_TRUE(plugin.open(simhost_device(), 0, &error));
    EXPECT_EQ(error, 0);
    EXPECT_EQ(plugin.lastError(), 0);
    EXPECT_EQ(defaultMessages(log),
              std::vector<std::string>{LogCapture::prefix() +
                                       "default of 'FG_TRIGGER_QUEUE_FILLLEVEL_EVENT_ON_THRESHOLD' on process 1 "
                                       "refused with error -77"});
    // The later rows of that camera are applied.
    int32_t gpo7 = -1;
    ASSERT_EQ(plugin.api.Fg_getParameterWithType(plugin.fg(), 200337, &gpo7, 1, FG_PARAM_TYPE_INT32), 0);
    EXPECT_EQ(gpo7, 4);
    EXPECT_EQ(simhost_get_int(simhost_id_of("Device1_Process2_Trigger_TriggerCam1_PulseFormGenerators_"
                                            "PulseFormGenerator3_Width_Width")),
              500);
}

}  // namespace
