// Line trigger mode and ExSync of the line-scan applets: the mode register
// and the access it gives the line input and encoder records, the ExSync
// times written as the doubles given, their bounds in each mode and the
// record maxima that follow the period.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "line_trigger_fixture.h"

using namespace testing_support;

namespace {

constexpr int kMode = 8102, kExSyncOn = 8300, kPolarity = 8420, kPeriod = 96, kExposure = 10030, kDelay = 8900;
constexpr int kEncoderOn = 9110;
// Values the mode parameter takes. They go to the design as 0, 1, 2 and 3 in the order grabber,
// async, grabber gated, async gated.
constexpr int kGrabber = 1, kAsync = 2, kGrabberGated = 6, kAsyncGated = 5;
constexpr int kHostError = -77;
// Records whose access the mode sets, the encoder switch among them. kEncoderParams are the five
// whose access the switch hands on.
constexpr int kLineInputs[] = {8112, 8115, 110063, 24040, 24050, kEncoderOn};
constexpr int kEncoderParams[] = {110065, 9100, 9120, 200370, 200371};
// Non-finite inputs; each set test expects them refused with -6000.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Builds the expected text of a double write: the register name, the value as shortest() prints
// it, and the ":5" suffix that follows every double write here.
std::string exsync(const std::string& reg, double value) { return "Trigger_" + reg + "=" + shortest(value) + ":5"; }

TEST(LineTriggerMode, EachModeWritesItsCodeAndGivesTheLineInputsItsAccess) {
    struct Case {
        int32_t mode;
        int result;
        int code;
        int access;
    };
    // Async modes give the line inputs kRwc and grabber modes give them read-only. The values 0,
    // 3, 4 and -1 are refused.
    const Case cases[] = {
        {kGrabber, 0, 0, kReadOnly},
        {kAsync, 0, 1, kRwc},
        {kGrabberGated, 0, 2, kReadOnly},
        {kAsyncGated, 0, 3, kRwc},
        {3, -6000, 0, 0},
        {4, -6000, 0, 0},
        {0, -6000, 0, 0},
        {-1, -6000, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        LineTriggerBoard board("TetraRowTrichrome");
        ASSERT_EQ(board.set<int32_t>(kMode, kAsync, 2), 0);  // every record 7 but the mode's own
        auto records = board.records(2);
        // Set to kReadWrite so that finding them unchanged shows that a mode change with the
        // encoder off leaves the five records alone.
        for (int id : kEncoderParams) records.at(id)->access = kReadWrite;
        simhost_clear_calls();

        EXPECT_EQ(board.set<int32_t>(kMode, c.mode, 2), c.result);
        // A refused mode writes nothing, keeps kAsync and leaves the line inputs at the kRwc that
        // kAsync gave them.
        if (c.result) {
            EXPECT_EQ(board.writes(2), std::vector<std::string>{});
            EXPECT_EQ(board.get<int32_t>(kMode, 2), kAsync);
            for (int id : kLineInputs) EXPECT_EQ(records.at(id)->access, kRwc) << id;
            continue;
        }
        EXPECT_EQ(board.writes(2),
                  std::vector<std::string>{"Trigger_LineTriggerMode=" + std::to_string(c.code) + ":2"});
        EXPECT_EQ(board.get<int32_t>(kMode, 2), c.mode);
        for (int id : kLineInputs) EXPECT_EQ(records.at(id)->access, c.access) << id;
        // The encoder is off: its five keep what they had.
        for (int id : kEncoderParams) EXPECT_EQ(records.at(id)->access, kReadWrite) << id;
        EXPECT_EQ(board.records(1).at(8112)->access, kRwc) << "another camera's port";
    }
}

TEST(LineTriggerMode, WithTheEncoderOnItsFiveFollowTheMode) {
    LineTriggerBoard board("BinaRowMono");
    // The encoder is on before any mode is set, so each mode change below also sets the five
    // records' access.
    ASSERT_EQ(board.set<int32_t>(kEncoderOn, 1, 1), 0);
    for (int32_t mode : {kGrabberGated, kAsyncGated, kGrabber, kAsync}) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(board.set<int32_t>(kMode, mode, 1), 0);
        // Async modes give kRwc and grabber modes give read-only, for the five and for the switch
        // record itself.
        const int access = mode == kAsync || mode == kAsyncGated ? kRwc : kReadOnly;
        auto records = board.records(1);
        for (int id : kEncoderParams) EXPECT_EQ(records.at(id)->access, access) << id;
        EXPECT_EQ(records.at(kEncoderOn)->access, access);
    }
}

// The exposure maximum follows the mode and the period; the delay's the
// period alone.
TEST(LineTriggerMode, RecordMaximaFollowTheModeAndThePeriod) {
    struct Case {
        int32_t mode;
        double period;
        double exposureMax;
    };
    // Async modes fix the exposure maximum at 1048.568. Grabber modes cap it at the smaller of the
    // period and 1048.568: period 200 gives 200, 0.512 gives 0.512, and both 2000 and 1048.576
    // give 1048.568.
    const Case cases[] = {
        {kGrabber, 200.0, 200.0},       {kAsync, 200.0, 1048.568},     {kGrabberGated, 2000.0, 1048.568},
        {kAsyncGated, 0.512, 1048.568}, {kGrabberGated, 0.512, 0.512}, {kGrabber, 1048.568, 1048.568},
        {kGrabber, 1048.576, 1048.568},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.period));
        LineTriggerBoard board("UnoRowTrichrome");
        // The delay's catalogue maximum already equals the 1048.568 cap.
        EXPECT_EQ(board.maximum(kExposure), 1048.0) << "the catalogue's until the first range update";
        EXPECT_EQ(board.maximum(kDelay), 1048.568);
        // Period first, then mode; and mode first, then period.
        ASSERT_EQ(board.set<double>(kPeriod, c.period), 0);
        ASSERT_EQ(board.set<int32_t>(kMode, c.mode), 0);
        EXPECT_EQ(board.maximum(kExposure), c.exposureMax);
        EXPECT_EQ(board.maximum(kDelay), c.period);
        // Moving to another mode and back, then setting the period again, checks that both orders
        // of update reach the same maximum.
        ASSERT_EQ(board.set<int32_t>(kMode, c.mode == kGrabber ? kAsync : kGrabber), 0);
        ASSERT_EQ(board.set<int32_t>(kMode, c.mode), 0);
        ASSERT_EQ(board.set<double>(kPeriod, c.period), 0);
        EXPECT_EQ(board.maximum(kExposure), c.exposureMax);
    }
}

TEST(ExSyncTiming, PeriodBoundsAndItsWrite) {
    struct Case {
        double period;
        int result;
    };
    // Accepted periods run from 0.512 to 2097.144 inclusive. The next double below 0.512 is
    // refused, as are 2097.152 and the non-finite values.
    const Case cases[] = {
        {0.512, 0},        {2097.144, 0}, {200.004, 0},  {0.504, -6000}, {std::nextafter(0.512, 0.0), -6000},
        {2097.152, -6000}, {kNaN, -6000}, {kInf, -6000}, {-kInf, -6000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.period);
        LineTriggerBoard board("TetraRowMono");
        EXPECT_EQ(board.set<double>(kPeriod, c.period, 3), c.result);
        if (c.result) {
            EXPECT_EQ(board.writes(3), std::vector<std::string>{});
            // A refused period leaves the starting period of 200.0.
            EXPECT_EQ(board.get<double>(kPeriod, 3), 200.0);
            continue;
        }
        // The time as given, not rounded to the 8 ns tick.
        EXPECT_EQ(board.writes(3), std::vector<std::string>{exsync("ExsyncPeriod", c.period)});
        EXPECT_EQ(board.get<double>(kPeriod, 3), c.period);
    }
}

TEST(ExSyncTiming, ExposureBoundsInEachMode) {
    struct Case {
        int32_t mode;
        double period;
        double exposure;
        int result;
    };
    const Case cases[] = {
        {kGrabber, 100.0, 100.0, 0},      {kGrabber, 100.0, 100.008, -6000},
        {kGrabberGated, 100.0, 100.0, 0}, {kGrabberGated, 100.0, 100.008, -6000},
        {kGrabber, 2000.0, 1048.568, 0},  {kGrabberGated, 2000.0, 1048.576, -6000},
        {kAsync, 100.0, 500.0, 0},        {kAsync, 100.0, 1048.568, 0},
        {kAsync, 100.0, 1048.576, -6000}, {kAsyncGated, 100.0, 1048.568, 0},
        {kGrabber, 100.0, 0.512, 0},      {kGrabber, 100.0, 0.511, -6000},
        {kAsync, 100.0, 0.511, -6000},    {kAsync, 100.0, kNaN, -6000},
        {kAsync, 100.0, kInf, -6000},     {kGrabber, 100.0, -kInf, -6000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.exposure));
        LineTriggerBoard board("BinaRowTrichrome");
        ASSERT_EQ(board.set<int32_t>(kMode, c.mode, 1), 0);
        ASSERT_EQ(board.set<double>(kPeriod, c.period, 1), 0);
        simhost_clear_calls();
        EXPECT_EQ(board.set<double>(kExposure, c.exposure, 1), c.result);
        if (c.result) {
            EXPECT_EQ(board.writes(1), std::vector<std::string>{});
            // 19.0 is the exposure a board starts with.
            EXPECT_EQ(board.get<double>(kExposure, 1), 19.0);
            continue;
        }
        EXPECT_EQ(board.writes(1), std::vector<std::string>{exsync("ExsyncExposure", c.exposure)});
        EXPECT_EQ(board.get<double>(kExposure, 1), c.exposure);
    }
}

// The delay is held to the period whatever the mode.
TEST(ExSyncTiming, DelayBoundsAreThePeriod) {
    struct Case {
        int32_t mode;
        double delay;
        int result;
    };
    // The delay runs from 0 to the 150 period inclusive in both modes. -0.008, 150.008 and the
    // non-finite values are refused.
    const Case cases[] = {
        {kGrabber, 0.0, 0},        {kGrabber, 150.0, 0},  {kAsync, 150.0, 0},      {kAsync, 150.008, -6000},
        {kGrabber, -0.008, -6000}, {kAsync, kNaN, -6000}, {kGrabber, kInf, -6000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.delay));
        LineTriggerBoard board("UnoRowMono");
        ASSERT_EQ(board.set<int32_t>(kMode, c.mode), 0);
        ASSERT_EQ(board.set<double>(kPeriod, 150.0), 0);
        ASSERT_EQ(board.set<double>(kDelay, 10.0), 0);
        simhost_clear_calls();
        EXPECT_EQ(board.set<double>(kDelay, c.delay), c.result);
        EXPECT_EQ(board.writes(0),
                  c.result ? std::vector<std::string>{} : std::vector<std::string>{exsync("Exsync2Delay", c.delay)});
        // A refused delay keeps the 10.0 set before it.
        EXPECT_EQ(board.get<double>(kDelay), c.result ? 10.0 : c.delay);
        EXPECT_EQ(board.maximum(kDelay), 150.0) << "the delay's own write changes no record";
    }
}

// A shorter period only lowers the maxima: what the design holds stays,
// and only the next write is held to it.
TEST(ExSyncTiming, AShorterPeriodLeavesExposureAndDelayAbove) {
    LineTriggerBoard board("TetraRowTrichrome");
    ASSERT_EQ(board.set<int32_t>(kMode, kGrabber), 0);
    ASSERT_EQ(board.set<double>(kPeriod, 200.0), 0);
    ASSERT_EQ(board.set<double>(kExposure, 19.0), 0);
    ASSERT_EQ(board.set<double>(kDelay, 15.0), 0);
    simhost_clear_calls();

    // The period drops below the cached exposure of 19 and delay of 15. Only the period is
    // written; neither of the other two is rewritten or clipped.
    EXPECT_EQ(board.set<double>(kPeriod, 10.0), 0);
    EXPECT_EQ(board.writes(0), std::vector<std::string>{exsync("ExsyncPeriod", 10.0)});
    EXPECT_EQ(board.get<double>(kExposure), 19.0);
    EXPECT_EQ(board.get<double>(kDelay), 15.0);
    EXPECT_EQ(simhost_get_double(LineTriggerBoard::cameraId(0, "Trigger_ExsyncExposure")), 19.0);
    EXPECT_EQ(simhost_get_double(LineTriggerBoard::cameraId(0, "Trigger_Exsync2Delay")), 15.0);
    // Both maxima now equal the new period of 10.
    EXPECT_EQ(board.maximum(kExposure), 10.0);
    EXPECT_EQ(board.maximum(kDelay), 10.0);

    simhost_clear_calls();
    // Writing the same 19 and 15 again is now refused, because each is above the lowered maximum.
    EXPECT_EQ(board.set<double>(kExposure, 19.0), -6000);
    EXPECT_EQ(board.set<double>(kDelay, 15.0), -6000);
    EXPECT_EQ(board.writes(0), std::vector<std::string>{});
}

TEST(ExSyncOutput, PolarityIsWrittenInvertedAndEnableUnchanged) {
    struct Case {
        int id;
        int32_t value;
        int result;
        const char* write;
    };
    // Polarity is written inverted, 0 as 1 and 1 as 0. Enable is written as given.
    const Case cases[] = {
        {kPolarity, 0, 0, "Trigger_ExsyncPolarity=1:2"},  // FG_LOW
        {kPolarity, 1, 0, "Trigger_ExsyncPolarity=0:2"},  // FG_HIGH
        {kPolarity, 2, -6000, nullptr},
        {kPolarity, -1, -6000, nullptr},
        {kExSyncOn, 0, 0, "Trigger_ExsyncEnable=0:2"},
        {kExSyncOn, 1, 0, "Trigger_ExsyncEnable=1:2"},
        {kExSyncOn, 2, -6000, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " " + std::to_string(c.value));
        LineTriggerBoard board("BinaRowMono");
        EXPECT_EQ(board.set<int32_t>(c.id, c.value, 1), c.result);
        // Both parameters start at 1, which a refused set leaves in place.
        EXPECT_EQ(board.get<int32_t>(c.id, 1), c.result ? 1 : c.value);
        if (!c.write) {
            EXPECT_EQ(board.writes(1), std::vector<std::string>{});
            continue;
        }
        // The same value again is written again.
        EXPECT_EQ(board.set<int32_t>(c.id, c.value, 1), 0);
        EXPECT_EQ(board.writes(1), (std::vector<std::string>{c.write, c.write}));
    }
}

// A refused design write leaves the cache, and the records, as they were.
TEST(ExSyncTiming, AFailingDesignWriteKeepsCacheAndRecords) {
    struct Case {
        int id;
        const char* reg;
        bool isDouble;
        double value;
        double before;
    };
    // before is the value each parameter reads after the setup in the loop: grabber mode, period
    // 200, and the starting exposure 19 and delay 0.
    const Case cases[] = {
        {kMode, "Trigger_LineTriggerMode", false, kAsync, kGrabber},
        {kPeriod, "Trigger_ExsyncPeriod", true, 20.0, 200.0},
        {kExposure, "Trigger_ExsyncExposure", true, 30.0, 19.0},
        {kDelay, "Trigger_Exsync2Delay", true, 30.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reg);
        LineTriggerBoard board("TetraRowMono");
        // Grabber mode with period 200 puts both maxima at 200 and record 8112 at read-only. The
        // failed kAsync case would have raised the exposure maximum and made 8112 kRwc.
        ASSERT_EQ(board.set<int32_t>(kMode, kGrabber, 1), 0);
        ASSERT_EQ(board.set<double>(kPeriod, 200.0, 1), 0);
        simhost_fail("Fg_setParameterWithType", LineTriggerBoard::cameraId(1, c.reg), kHostError);
        simhost_clear_calls();
        const int result = c.isDouble ? board.set<double>(c.id, c.value, 1)
                                      : board.set<int32_t>(c.id, static_cast<int32_t>(c.value), 1);
        EXPECT_EQ(result, kHostError);
        // Only the failing write is attempted; none follows it.
        EXPECT_EQ(board.writes(1).size(), 1u);
        if (c.isDouble) {
            EXPECT_EQ(board.get<double>(c.id, 1), c.before);
        } else {
            EXPECT_EQ(board.get<int32_t>(c.id, 1), static_cast<int32_t>(c.before));
        }
        auto records = board.records(1);
        // A failed period or mode write leaves the maxima at what the last successful update gave.
        EXPECT_EQ(records.at(kExposure)->value.f64.max, 200.0);
        EXPECT_EQ(records.at(kDelay)->value.f64.max, 200.0);
        EXPECT_EQ(records.at(8112)->access, kReadOnly) << "the access of the mode that stays";
    }
}

// Camera 1 of a four-camera applet: its own trigger module, DMA index 1 and
// port 1 only.
TEST(LineTriggerMode, ACameraTouchesOnlyItsOwnProcessAndPort) {
    LineTriggerBoard board("TetraRowTrichrome");
    ASSERT_EQ(board.set<int32_t>(kEncoderOn, 1, 1), 0);
    simhost_clear_calls();
    // Async gated is written as code 3, and polarity 0 is written inverted as 1.
    EXPECT_EQ(board.set<int32_t>(kMode, kAsyncGated, 1), 0);
    EXPECT_EQ(board.set<double>(kPeriod, 1500.0, 1), 0);
    EXPECT_EQ(board.set<double>(kExposure, 1000.0, 1), 0);
    EXPECT_EQ(board.set<double>(kDelay, 1200.0, 1), 0);
    EXPECT_EQ(board.set<int32_t>(kPolarity, 0, 1), 0);
    EXPECT_EQ(board.set<int32_t>(kExSyncOn, 0, 1), 0);
    EXPECT_EQ(board.writes(1), (std::vector<std::string>{
                                   "Trigger_LineTriggerMode=3:2",
                                   exsync("ExsyncPeriod", 1500.0),
                                   exsync("ExsyncExposure", 1000.0),
                                   exsync("Exsync2Delay", 1200.0),
                                   "Trigger_ExsyncPolarity=1:2",
                                   "Trigger_ExsyncEnable=0:2",
                               }));
    // On camera 1, async gated puts the exposure maximum at 1048.568 and the delay maximum at the
    // 1500 period.
    EXPECT_EQ(board.maximum(kExposure, 1), 1048.568);
    EXPECT_EQ(board.maximum(kDelay, 1), 1500.0);
    for (int port : {0, 2, 3}) {
        SCOPED_TRACE(port);
        auto records = board.records(port);
        EXPECT_EQ(records.at(kExposure)->value.f64.max, 1048.0);
        EXPECT_EQ(records.at(kDelay)->value.f64.max, 1048.568);
        // The other ports keep their starting state: catalogue maxima, period 200, grabber mode,
        // kReadWrite on 24040 and 24050, and kRwc on the other line inputs.
        for (int id : kLineInputs) EXPECT_EQ(records.at(id)->access, id == 24040 || id == 24050 ? kReadWrite : kRwc);
        EXPECT_EQ(board.get<double>(kPeriod, port), 200.0);
        EXPECT_EQ(board.get<int32_t>(kMode, port), kGrabber);
    }
}

}  // namespace
