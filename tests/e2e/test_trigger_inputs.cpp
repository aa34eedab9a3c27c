// Trigger inputs of the area applets: the board's debouncer in units of
// three ticks, the source and polarity selects, the input levels and the
// input statistics with their clears.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "trigger_fixture.h"

using namespace testing_support;

namespace {

// Parameter ids for the typed set and get. kHostError is the code armed on the simulated host,
// distinct from the -6000 that refused values return, so each test can tell which side answered.
constexpr int kDebounce = 300204, kGpi = 140100, kFrontGpi = 200382, kSource = 8110, kPolarity = 8116;
constexpr int kStatsSource = 200398, kStatsPolarity = 200399, kPulseCount = 300207, kPulseCountClear = 300208;
constexpr int kFrequency = 300209, kMinFrequency = 300210, kMaxFrequency = 300211, kMinMaxClear = 300212;
constexpr int kHostError = -77;

// Names a camera's register: cam(2, "InputStatistics_ClearPulses_Mode=2") gives
// "TriggerCam2_InputStatistics_ClearPulses_Mode=2", so whole expected writes pass through it too.
std::string cam(int k, const std::string& rest) { return "TriggerCam" + std::to_string(k) + "_" + rest; }

TEST(TriggerInputs, DebounceGoesToTheNearestUnitOfThreeTicks) {
    struct Case {
        const char* applet;
        double microseconds;
        int result;
        int64_t units;
        double back;
    };
    // On TetraFrameMosaic 0.048 us is 2.56 units, rounded up to 3, so it reads back as 0.05625; on
    // TetraFrameMono it is exactly 2 units.
    const Case cases[] = {
        {"TetraFrameMosaic", 0.048, 0, 3, 0.05625},   {"TetraFrameMosaic", 1.0, 0, 53, 0.99375},
        // The unit of the maximum, 1.51875 us, reads as the maximum: a saved
        // read loads back as the same unit.
        {"TetraFrameMosaic", 1.512, 0, 81, 1.512},    {"TetraFrameMono", 0.048, 0, 2, 0.048},
        {"BinaFrameMosaic", 1.0, 0, 42, 1.008},       {"UnoFrameTrichrome", 1.512, 0, 63, 1.512},
        {"TetraFrameMosaic", 0.047, -6000, 0, 0},     {"UnoFrameMono", 1.513, -6000, 0, 0},
        {"BinaFrameMono", std::nan(""), -6000, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.applet) + " " + std::to_string(c.microseconds));
        TriggerBoard board(c.applet);
        // Setting through the last camera shows that any camera reaches the board-wide register,
        // whose name has no TriggerCam prefix.
        const int last = cameraCount(c.applet) - 1;
        EXPECT_EQ(board.set<double>(kDebounce, c.microseconds, last), c.result);
        if (c.result) {
            // A refused value leaves no write on the host.
            EXPECT_EQ(board.writes(last), std::vector<std::string>{});
            continue;
        }
        EXPECT_EQ(board.writes(last),
                  std::vector<std::string>{"TriggerInput_Debounce8_Prescale_Period=" + std::to_string(c.units)});
        // Every camera reads the one debouncer.
        for (int k = 0; k <= last; ++k) EXPECT_EQ(board.get<double>(kDebounce, k), c.back) << "camera " << k;
    }
}

// Camera 1's 0.5 us (26.67 units, rounded to 27, so 0.50625 us) replaces camera 0's 1.0 us for
// both cameras: the debounce has no per-camera copy.
TEST(TriggerInputs, TheLastCameraToSetTheDebounceWins) {
    TriggerBoard board("TetraFrameMosaic");
    ASSERT_EQ(board.set<double>(kDebounce, 1.0, 0), 0);
    ASSERT_EQ(board.set<double>(kDebounce, 0.5, 1), 0);
    EXPECT_EQ(board.get<double>(kDebounce, 0), 0.50625);
    EXPECT_EQ(board.get<double>(kDebounce, 1), 0.50625);
}

// Source values 0 to 7 go out as the same index and 16 to 19 as 8 to 11, while 8 to 15 and 20 are
// refused. The statistics source shifts the same way (17 becomes 9). Polarities take 0 and 1 only.
TEST(TriggerInputs, SourcesSelectTheirInputAndReadBackAsWritten) {
    struct Case {
        int id;
        const char* select;
        int32_t value;
        int result;
        int64_t index;
    };
    const Case cases[] = {
        {kSource, "InputSelect_Select_Value", 0, 0, 0},
        {kSource, "InputSelect_Select_Value", 7, 0, 7},
        {kSource, "InputSelect_Select_Value", 16, 0, 8},
        {kSource, "InputSelect_Select_Value", 19, 0, 11},
        {kStatsSource, "StatisticsSelect_Select_Value", 5, 0, 5},
        {kStatsSource, "StatisticsSelect_Select_Value", 17, 0, 9},
        {kSource, "", 8, -6000, 0},
        {kSource, "", 15, -6000, 0},
        {kSource, "", 20, -6000, 0},
        {kStatsSource, "", -1, -6000, 0},
        {kPolarity, "InputSelect_Polarity_Invert", 1, 0, 1},
        {kStatsPolarity, "StatisticsSelect_Polarity_Invert", 1, 0, 1},
        {kPolarity, "", 2, -6000, 0},
        {kStatsPolarity, "", -1, -6000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " = " + std::to_string(c.value));
        TriggerBoard board("BinaFrameTrichrome");
        ASSERT_EQ(board.set<int32_t>(c.id, c.value == 0 ? 1 : 0, 1), 0);  // a previous value other than the new one
        // Kept to show that a refused set leaves the cached value as it was.
        const int32_t previous = board.get<int32_t>(c.id, 1);
        // Drops the recorded host calls so that writes(1) holds only the set under test.
        simhost_clear_calls();
        EXPECT_EQ(board.set<int32_t>(c.id, c.value, 1), c.result);
        if (c.result) {
            EXPECT_EQ(board.writes(1), std::vector<std::string>{});
            EXPECT_EQ(board.get<int32_t>(c.id, 1), previous);
            continue;
        }
        // One write to camera 1's own select, carrying the index rather than the value: 19 goes
        // out as 11.
        EXPECT_EQ(board.writes(1), std::vector<std::string>{cam(1, c.select) + "=" + std::to_string(c.index)});
        EXPECT_EQ(board.get<int32_t>(c.id, 1), c.value);
        EXPECT_EQ(board.get<int32_t>(c.id, 0), 0) << "camera 0 keeps its own";
    }
}

// When the host refuses the write, its code comes back unchanged and the cache keeps the start
// value 0.
TEST(TriggerInputs, AHostFailureLeavesTheCachedValue) {
    struct Case {
        int id;
        const char* reg;
        int32_t value;
    };
    const Case cases[] = {
        {kSource, "InputSelect_Select_Value", 18},
        {kPolarity, "InputSelect_Polarity_Invert", 1},
        {kStatsSource, "StatisticsSelect_Select_Value", 3},
        {kStatsPolarity, "StatisticsSelect_Polarity_Invert", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reg);
        TriggerBoard board("UnoFrameMosaic");
        // A set with no camera index goes to camera 0 here, so the failure is armed on
        // TriggerCam0's register.
        simhost_fail("Fg_setParameterWithType", board.id(cam(0, c.reg)), kHostError);
        EXPECT_EQ(board.set<int32_t>(c.id, c.value), kHostError);
        EXPECT_EQ(board.get<int32_t>(c.id), 0);
    }
}

// Each accepted clear writes Mode=2 again, with no check of an earlier clear; 0 and 2 are refused
// without a write.
TEST(TriggerInputs, PulseCountClearPulsesEveryTime) {
    TriggerBoard board("TetraFrameTrichrome");
    EXPECT_EQ(board.set<int32_t>(kPulseCountClear, 1, 2), 0);
    EXPECT_EQ(board.set<int32_t>(kPulseCountClear, 1, 2), 0);
    for (int32_t refused : {0, 2}) EXPECT_EQ(board.set<int32_t>(kPulseCountClear, refused, 2), -6000) << refused;
    const std::string clear = cam(2, "InputStatistics_ClearPulses_Mode=2");
    EXPECT_EQ(board.writes(2), (std::vector<std::string>{clear, clear}));
}

// Each clear reads the level and writes its inverse, so two clears leave
// the register where it started, whatever that was.
TEST(TriggerInputs, MinMaxClearsTurnTheLevelOver) {
    for (int64_t start : {0, 1}) {
        SCOPED_TRACE(start);
        TriggerBoard board("TetraFrameMosaic");
        const std::string reg = cam(3, "InputStatistics_ClearMinMax_Value");
        // Puts the level straight into the simulated register, so the first clear has to read it.
        simhost_set_int(board.id(reg), start);
        ASSERT_EQ(board.set<int32_t>(kMinMaxClear, 1, 3), 0);
        ASSERT_EQ(board.set<int32_t>(kMinMaxClear, 1, 3), 0);
        // Start 0 gives writes of 1 then 0, and start 1 gives 0 then 1.
        const std::string first = std::to_string(1 - start), second = std::to_string(start);
        EXPECT_EQ(board.accesses(3),
                  (std::vector<std::string>{"?" + reg, reg + "=" + first, "?" + reg, reg + "=" + second}));
        EXPECT_EQ(board.value(reg), start);
        EXPECT_EQ(board.set<int32_t>(kMinMaxClear, 0, 3), -6000);
    }
}

// With the level unreadable there is no inverse to write, so the host's error comes back and
// nothing is written.
TEST(TriggerInputs, AFailedLevelReadWritesNothing) {
    TriggerBoard board("BinaFrameMono");
    const std::string reg = cam(0, "InputStatistics_ClearMinMax_Value");
    simhost_fail("Fg_getParameterWithType", board.id(reg), kHostError);
    EXPECT_EQ(board.set<int32_t>(kMinMaxClear, 1), kHostError);
    EXPECT_EQ(board.writes(0), std::vector<std::string>{});
}

// The status words are board-wide, so all four cameras read 0xA5 and 0x9. The pulse count is per
// camera, so camera 0, whose register was not held, reads 0.
TEST(TriggerInputs, LevelsAndPulseCountsAreTheDesignsWords) {
    TriggerBoard board("TetraFrameMosaic");
    board.hold("TriggerInput_InputStatus_Status", 0xA5);
    board.hold("TriggerInput_InputStatusFrontGPI_Status", 0x9);
    board.hold(cam(1, "InputStatistics_ReadPulses_Status"), 1234);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(board.get<uint32_t>(kGpi, k), 0xA5u) << "camera " << k;
        EXPECT_EQ(board.get<uint32_t>(kFrontGpi, k), 0x9u) << "camera " << k;
    }
    EXPECT_EQ(board.get<uint32_t>(kPulseCount, 0), 0u);
    simhost_clear_calls();
    EXPECT_EQ(board.get<uint32_t>(kPulseCount, 1), 1234u);
    // One read of camera 1's register and no write.
    EXPECT_EQ(board.accesses(1), std::vector<std::string>{"?" + cam(1, "InputStatistics_ReadPulses_Status")});
}

// The minimum frequency comes from the longest period, the maximum from
// the shortest. Nothing measured (a period of 0) reads as no signal.
TEST(TriggerInputs, FrequenciesFromThePeriodInTicks) {
    // Frequency is the clock divided by the period: 160000 ticks at TetraFrameMosaic's 160 MHz and
    // 125000 ticks at 125 MHz both give 1000 Hz, and 1 tick gives the clock rate itself.
    // kMinFrequency reads ReadMax and kMaxFrequency reads ReadMin.
    struct Case {
        const char* applet;
        int id;
        const char* reg;
        int64_t ticks;
        double hertz;
    };
    const Case cases[] = {
        {"TetraFrameMosaic", kFrequency, "InputStatistics_ReadPeriod_Status", 160000, 1000.0},
        {"TetraFrameMono", kFrequency, "InputStatistics_ReadPeriod_Status", 125000, 1000.0},
        {"TetraFrameMosaic", kMinFrequency, "InputStatistics_ReadMax_Status", 4294967295, 160000000.0 / 4294967295},
        {"UnoFrameMono", kMaxFrequency, "InputStatistics_ReadMin_Status", 1, 125000000.0},
        {"TetraFrameMosaic", kMaxFrequency, "InputStatistics_ReadMin_Status", 1, 160000000.0},
        {"BinaFrameMosaic", kMinFrequency, "InputStatistics_ReadMax_Status", 3, 125000000.0 / 3},
        {"TetraFrameMosaic", kFrequency, "InputStatistics_ReadPeriod_Status", 0, 0.0},
        {"UnoFrameMono", kMinFrequency, "InputStatistics_ReadMax_Status", 0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.applet) + " " + c.reg + " " + std::to_string(c.ticks));
        TriggerBoard board(c.applet);
        const int last = cameraCount(c.applet) - 1;
        // Held on the last camera's register, so the read must reach that camera.
        board.hold(cam(last, c.reg), c.ticks);
        EXPECT_DOUBLE_EQ(board.get<double>(c.id, last), c.hertz);
        EXPECT_EQ(board.accesses(last), std::vector<std::string>{"?" + cam(last, c.reg)});
    }
    // A period of 1000 ticks is exactly a thousandth of the clock.
    TriggerBoard board("BinaFrameTrichrome");
    board.hold(cam(0, "InputStatistics_ReadPeriod_Status"), 1000);
    // With no camera index the read goes to camera 0; 125000000 / 1000 divides exactly, so plain
    // equality is used.
    EXPECT_EQ(board.get<double>(kFrequency), 125000.0);
}

// One failure per read path: the board-wide debounce register, the board-wide input status
// register and camera 2's period register.
TEST(TriggerInputs, AFailedReadAnswersTheHostsError) {
    TriggerBoard board("TetraFrameMosaic");
    for (const char* reg : {"TriggerInput_Debounce8_Prescale_Period", "TriggerInput_InputStatus_Status"})
        simhost_fail("Fg_getParameterWithType", board.id(reg), kHostError);
    simhost_fail("Fg_getParameterWithType", board.id(cam(2, "InputStatistics_ReadPeriod_Status")), kHostError);
    double hertz = -1;
    uint32_t levels = 7;
    // Called through the plugin's API directly so that the output variables can be inspected
    // afterwards.
    EXPECT_EQ(board.plugin.api.Fg_getParameterWithType(board.plugin.fg(), kDebounce, &hertz, 1, FG_PARAM_TYPE_DOUBLE),
              kHostError);
    EXPECT_EQ(board.plugin.api.Fg_getParameterWithType(board.plugin.fg(), kGpi, &levels, 0, FG_PARAM_TYPE_UINT32),
              kHostError);
    EXPECT_EQ(board.plugin.api.Fg_getParameterWithType(board.plugin.fg(), kFrequency, &hertz, 2, FG_PARAM_TYPE_DOUBLE),
              kHostError);
    // Failed reads leave the caller's variables as they were.
    EXPECT_EQ(hertz, -1);
    EXPECT_EQ(levels, 7u);
}

}  // namespace
