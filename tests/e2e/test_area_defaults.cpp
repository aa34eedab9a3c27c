// Start-up defaults of the nine area plug-ins: what every camera answers
// and what reached the design, the flag that skips them, and a refused
// default that costs one message and not the start-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "grabcore_sim.h"
#include "log_capture.h"
#include "plugin_fixture.h"
#include "sim_host.h"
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
    bool lutEnable;
    // Design words of the trigger defaults: 8 frames per second, 1 us
    // debounce, a 4 us pulse and no delay, at the applet's clock. The frame
    // rate's word is the applet's fixed start-up word: at 160 MHz one tick
    // more than a typed set of 8.0 writes.
    uint32_t minimumPeriod, debounce, width;
    // What the debounce and a delay of one tick read back, in microseconds.
    double debounceRead, tick;
    // GPO 0 .. 7, front GPO 0 and 1 as the last camera reads them: a
    // camera's own signals (6, 7 of camera B) come back board-absolute.
    int32_t selects[10];
};

// clang-format off
const AreaApplet kAreaApplets[] = {
    {"TetraFrameMosaic", 4, 785, 2, true, true, 19999991, 53, 640, 0.99375, 0.00625,
     {60, 64, 76, 80, 5, 5, 5, 5, 60, 64}},
    {"TetraFrameTrichrome", 4, 1025, 2, true, true, 15624990, 42, 500, 1.008, 0.008,
     {60, 64, 76, 80, 5, 5, 5, 5, 60, 64}},
    {"TetraFrameMono", 4, 257, 3, false, true, 15624990, 42, 500, 1.008, 0.008,
     {60, 64, 76, 80, 5, 5, 5, 5, 60, 64}},
    {"BinaFrameMosaic", 2, 785, 2, true, false, 15624990, 42, 500, 1.008, 0.008,
     {60, 61, 5, 5, 64, 65, 5, 5, 60, 64}},
    {"BinaFrameTrichrome", 2, 1025, 2, true, true, 15624990, 42, 500, 1.008, 0.008,
     {60, 61, 5, 5, 64, 65, 5, 5, 60, 64}},
    {"BinaFrameMono", 2, 257, 3, false, true, 15624990, 42, 500, 1.008, 0.008,
     {60, 61, 5, 5, 64, 65, 5, 5, 60, 64}},
    {"UnoFrameMosaic", 1, 785, 2, true, false, 15624990, 42, 500, 1.008, 0.008,
     {60, 61, 5, 5, 5, 5, 5, 5, 60, 61}},
    {"UnoFrameTrichrome", 1, 1025, 2, true, true, 15624990, 42, 500, 1.008, 0.008,
     {60, 61, 5, 5, 5, 5, 5, 5, 60, 61}},
    {"UnoFrameMono", 1, 257, 3, false, false, 15624990, 42, 500, 1.008, 0.008,
     {60, 61, 5, 5, 5, 5, 5, 5, 60, 61}},
};
// clang-format on

// One row of the defaults table as a typed get answers it.
struct Default {
    int id;
    FgParamTypes type;
    double value;
};

// Every row of the initialisation order in its order, without the board
// outputs (the last camera's reads, above) and the debug file (a text).
std::vector<Default> defaultsOf(const AreaApplet& a) {
    constexpr FgParamTypes U = FG_PARAM_TYPE_UINT32, I = FG_PARAM_TYPE_INT32, D = FG_PARAM_TYPE_DOUBLE;
    std::vector<Default> rows = {
        {600, U, 1000000}, {200368, I, static_cast<double>(a.pixelFormat)}, {200369, I, 0}, {300112, I, 0},
        {200220, U, 1024}, {200221, U, 1024}, {100, U, 1024}, {200, U, 1024}, {300, U, 0}, {400, U, 0},
        {700, I, static_cast<double>(a.format)}, {4010, I, 1}, {200396, U, 0}, {30099, I, 0}, {200326, I, 3},
        {200356, U, 0}, {200327, I, 1}, {200328, I, 2}, {200355, I, 0}, {25110, U, 1}, {25111, U, 0},
    };
    if (a.lutEnable) rows.push_back({12030, I, 0});
    rows.push_back({110017, I, 3});
    if (a.whiteBalance)
        for (int id : {13030, 13000, 13010}) rows.push_back({id, D, 1.0});
    const std::vector<Default> trigger = {
        {300200, I, 1}, {300201, I, 2}, {90, D, 8.0}, {300204, D, a.debounceRead}, {8110, I, 0}, {8116, I, 0},
        {300205, U, 1}, {300206, U, 0}, {200398, I, 0}, {200399, I, 0}, {300213, U, 1}, {300214, I, 0},
        {300240, U, 2047}, {300241, U, 2},
    };
    rows.insert(rows.end(), trigger.begin(), trigger.end());
    for (int n = 0; n < 4; ++n) {
        const int first = 300216 + 4 * n;
        rows.insert(rows.end(), {{first, U, 1}, {first + 1, U, 0}, {first + 2, D, a.tick}, {first + 3, D, 4.0}});
    }
    rows.push_back({200338, I, 0});
    for (int n = 0; n < 8; ++n) rows.push_back({200330 + n, I, 4});
    rows.insert(rows.end(), {{300236, I, 0}, {300242, I, 0}});
    return rows;
}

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
        for (const Default& d : defaultsOf(a)) {
            double read = 0;
            if (d.type == FG_PARAM_TYPE_DOUBLE)
                read = board.get<double>(d.id, k);
            else if (d.type == FG_PARAM_TYPE_INT32)
                read = board.get<int32_t>(d.id, k);
            else
                read = board.get<uint32_t>(d.id, k);
            EXPECT_EQ(read, d.value) << d.id;
        }
        char file[256] = {'x', 0};
        EXPECT_EQ(board.plugin.api.Fg_getParameterWithType(board.plugin.fg(), 900000, file, k, FG_PARAM_TYPE_STRING),
                  0);
        EXPECT_STREQ(file, "") << "FG_DEBUGFILE";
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
        // The queue's fill-level events: on at 2047 pulses, off at 2.
        EXPECT_EQ(board.value(cam + "Hysteresis_OnLevel_Number"), 2047);
        EXPECT_EQ(board.value(cam + "Hysteresis_OffLevel_Number"), 2);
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

// Each camera's LUT is switched before its type is applied, in every
// applet whose LUT can be switched.
TEST(AreaDefaultsOrder, TheLutIsSwitchedBeforeItsTypeIsApplied) {
    for (const AreaApplet& a : kAreaApplets) {
        if (!a.lutEnable) continue;
        SCOPED_TRACE(a.name);
        simhost_reset();
        Plugin plugin(a.name);
        ASSERT_TRUE(plugin.open(simhost_device(), 0));
        std::vector<std::string> names;
        for (const testing_support::DesignAccess& w : testing_support::designAccesses("", false))
            names.push_back(w.name);
        for (int k = 0; k < a.cameras; ++k) {
            const std::string lut = "Device1_Process" + std::to_string(k) + "_LookupTable_";
            const auto enable = std::find(names.begin(), names.end(), lut + "EnableLUT_Value");
            const auto table = std::find_if(names.begin(), names.end(), [&](const std::string& name) {
                return name.rfind(lut, 0) == 0 && name.find("LUTcontent") != std::string::npos;
            });
            ASSERT_NE(enable, names.end()) << k;
            ASSERT_NE(table, names.end()) << k;
            EXPECT_LT(enable, table) << k;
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
