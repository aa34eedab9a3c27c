// Frame rate, queue, pulse multiplier, fill levels and the monitoring flags
// of the area trigger, through the typed calls of the plug-ins.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "trigger_fixture.h"

using namespace testing_support;

namespace {

using Lines = std::vector<std::string>;

// Parameter ids for the frame rate, trigger mode and state, pulse multiplier, queue mode and
// level, the two hysteresis thresholds, and the software-trigger send.
constexpr int kRate = 90, kMode = 300200, kState = 300201, kMultiplier = 300213, kQueueMode = 300214,
              kQueueLevel = 300215, kOnThreshold = 300240, kOffThreshold = 300241, kSend = 8800;
const std::string kPeriod = "TriggerCam0_Generators_Generator_MinimumPeriod_Number";

TEST(TriggerFrameRate, LimitsAndPeriodRegister) {
    struct Case {
        const char* applet;
        double rate;
        int result;
        int64_t period;
    };
    const double nan = std::nan("");
    // The period is the clock divided by the rate, minus 10. The clock is 160 MHz for
    // TetraFrameMosaic and 125 MHz for BinaFrameMono. For example, 160e6 / 1000 - 10 = 159990, and
    // 160e6 / 2^32 gives the longest period, 2^32 - 10.
    const Case cases[] = {
        {"TetraFrameMosaic", 1000.0, 0, 159990},
        {"TetraFrameMosaic", 0.037252902984619140625, 0, 4294967286},
        {"TetraFrameMosaic", 15999999.999999998, 0, 1},
        {"TetraFrameMosaic", 16000000.0, -6000, 0},
        {"TetraFrameMosaic", std::nextafter(0.037252902984619140625, 0.0), -6000, 0},
        {"BinaFrameMono", 1000.0, 0, 124990},
        {"BinaFrameMono", 0.02910383045673370361328125, 0, 4294967286},
        {"BinaFrameMono", 12500000.0, 0, 0},
        {"BinaFrameMono", 12500000.000000002, -6000, 0},
        // The published minimum, one step below 125 MHz / 2^32: the longest
        // period the register holds.
        {"BinaFrameMono", 0.0291038304567337, 0, 4294967287},
        {"BinaFrameMono", std::nextafter(0.0291038304567337, 0.0), -6000, 0},
        {"UnoFrameMosaic", nan, -2079, 0},  // passes the range, fails the fit
        {"UnoFrameMosaic", -1.0, -6000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.applet) + " " + std::to_string(c.rate));
        TriggerBoard board(c.applet);
        EXPECT_EQ(board.set<double>(kRate, c.rate), c.result);
        // The period write is the camera's last write, so back() is checked. A refused rate writes
        // nothing and leaves the default 8 Hz.
        if (c.result == 0) {
            EXPECT_EQ(board.writes(0).back(), kPeriod + "=" + std::to_string(c.period));
            EXPECT_EQ(board.get<double>(kRate), c.rate);
        } else {
            EXPECT_EQ(simhost_count_of("Fg_setParameterWithType"), 0);
            EXPECT_EQ(board.get<double>(kRate), 8.0);
        }
    }
}

TEST(TriggerFrameRate, EightHertzOnEveryApplet) {
    for (const std::string& applet : areaApplets()) {
        SCOPED_TRACE(applet);
        TriggerBoard board(applet);
        const int last = cameraCount(applet) - 1;
        ASSERT_EQ(board.set<double>(kRate, 8.0, last), 0);
        // 8 Hz gives 20,000,000 - 10 ticks at 160 MHz and 15,625,000 - 10 ticks at 125 MHz. Only
        // TetraFrameMosaic takes the first value.
        const int64_t expected = applet == "TetraFrameMosaic" ? 19999990 : 15624990;
        EXPECT_EQ(board.writes(last).back(),
                  "TriggerCam" + std::to_string(last) + "_Generators_Generator_MinimumPeriod_Number=" +
                      std::to_string(expected));
    }
}

// A pulse-form generator's longest time divided by its downscale must stay
// strictly below the period.
TEST(TriggerFrameRate, EveryPulseFormGeneratorMustFitThePeriod) {
    TriggerBoard board("TetraFrameMosaic");
    // 160000 ticks do not fit the 159990-tick period of 1000 Hz, but they fit the slightly longer
    // period of 999.99 Hz.
    simhost_set_int(board.id("TriggerCam0_PulseFormGenerators_PulseFormGenerator0_Width_Width"), 160000);  // 1000 us
    EXPECT_EQ(board.set<double>(kRate, 1000.0), -2079);
    EXPECT_EQ(board.get<double>(kRate), 8.0);
    EXPECT_EQ(board.set<double>(kRate, 999.99), 0);
    // Once 300216 is set to 2, the same width fits at 1000 Hz.
    ASSERT_EQ(board.set<uint32_t>(300216, 2), 0);
    EXPECT_EQ(board.set<double>(kRate, 1000.0), 0);
    // Generator 3 takes part as much as generator 0.
    simhost_set_int(board.id("TriggerCam0_PulseFormGenerators_PulseFormGenerator3_Delay_Delay_Width"), 160000);
    EXPECT_EQ(board.set<double>(kRate, 1000.0), -2079);
}

TEST(TriggerQueue, ModeReachesTheDesignOnlyOutsideGeneratorMode) {
    TriggerBoard board("BinaFrameMono");
    // Generator mode: recorded, and the software trigger's limit follows.
    ASSERT_EQ(board.set<int32_t>(kQueueMode, 1), 0);
    // In generator mode the setter writes nothing to the design. Only camera 0's send limit
    // changes: 2040 with the queue on and 1 with it off.
    EXPECT_EQ(simhost_count_of("Fg_setParameterWithType"), 0);
    EXPECT_EQ(board.records(0)[kSend]->value.u32.max, 2040u);
    EXPECT_EQ(board.records(1)[kSend]->value.u32.max, 1u);
    ASSERT_EQ(board.set<int32_t>(kQueueMode, 0), 0);
    EXPECT_EQ(board.records(0)[kSend]->value.u32.max, 1u);
    EXPECT_EQ(board.set<int32_t>(kQueueMode, 2), -6000);

    board.drive(0, kExternal, kSyncStop);
    ASSERT_EQ(board.set<int32_t>(kQueueMode, 0), 0);
    // Outside generator mode the queue mode writes the current period, the queue-full value and
    // the enable flag, in that order. The period 10 is the simulated register's value before any
    // rate was set.
    EXPECT_EQ(board.writes(0), (Lines{kPeriod + "=10", "TriggerCam0_Generators_Queue_QueueFullValue_Number=1",
                                      "TriggerCam0_Generators_Queue_QueueEnabled_Select=0"}));
    simhost_clear_calls();
    // The rate is raised here so the next queue write carries a period that was computed from it.
    ASSERT_EQ(board.set<double>(kRate, 1000.0), 0);
    EXPECT_EQ(board.value(kPeriod), 124990);
    simhost_clear_calls();
    ASSERT_EQ(board.set<int32_t>(kQueueMode, 1), 0);
    EXPECT_EQ(board.writes(0), (Lines{kPeriod + "=124990", "TriggerCam0_Generators_Queue_QueueFullValue_Number=2040",
                                      "TriggerCam0_Generators_Queue_QueueEnabled_Select=1"}));
    EXPECT_EQ(board.records(0)[kSend]->value.u32.max, 2040u);

    // A refused rate keeps the queue mode and the limit as they were.
    simhost_set_int(board.id("TriggerCam0_PulseFormGenerators_PulseFormGenerator1_Width_Width"), 125000);
    EXPECT_EQ(board.set<int32_t>(kQueueMode, 0), 0);
    EXPECT_EQ(board.set<int32_t>(kQueueMode, 1), -2079);
    EXPECT_EQ(board.get<int32_t>(kQueueMode), 0);
    EXPECT_EQ(board.records(0)[kSend]->value.u32.max, 1u);
}

// The selected pulse never exceeds the downscale on the way to a new value.
TEST(TriggerSequencer, MultiplierWriteOrder) {
    struct Case {
        uint32_t from, to;
        bool downscaleFirst;
    };
    const std::string downscale = "TriggerCam1_Generators_Sequence_Downscale=";
    const std::string selected = "TriggerCam1_Generators_Sequence_SelectedPulse=";
    // Rising values write the downscale first and falling or equal values write the selected pulse
    // first. Each change ends with a ClearDownscale pulse. The accepted range is 1 to 65535.
    for (const Case& c : {Case{3, 5, true}, Case{5, 2, false}, Case{5, 5, false}, Case{1, 65535, true}}) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        TriggerBoard board("TetraFrameMono");
        ASSERT_EQ(board.set<uint32_t>(kMultiplier, c.from, 1), 0);
        simhost_clear_calls();
        ASSERT_EQ(board.set<uint32_t>(kMultiplier, c.to, 1), 0);
        const std::string n = std::to_string(c.to);
        const Lines first = c.downscaleFirst ? Lines{downscale + n, selected + n} : Lines{selected + n, downscale + n};
        EXPECT_EQ(board.writes(1), (Lines{first[0], first[1], "TriggerCam1_Generators_ClearDownscale_Mode=2"}));
    }
    TriggerBoard board("TetraFrameMono");
    EXPECT_EQ(board.set<uint32_t>(kMultiplier, 0), -6000);
    EXPECT_EQ(board.set<uint32_t>(kMultiplier, 65536), -6000);
}

TEST(TriggerQueue, ThresholdsAreNotComparedWithEachOther) {
    TriggerBoard board("UnoFrameMono");
    // The on threshold is stored above the off threshold and both are taken, since each is only
    // checked against 2 to 2047.
    EXPECT_EQ(board.set<uint32_t>(kOnThreshold, 2), 0);
    EXPECT_EQ(board.set<uint32_t>(kOffThreshold, 2047), 0);
    EXPECT_EQ(board.writes(0), (Lines{"TriggerCam0_Hysteresis_OnLevel_Number=2", "TriggerCam0_Hysteresis_OffLevel_Number=2047"}));
    for (uint32_t refused : {1u, 2048u}) {
        EXPECT_EQ(board.set<uint32_t>(kOnThreshold, refused), -6000);
        EXPECT_EQ(board.set<uint32_t>(kOffThreshold, refused), -6000);
    }
    EXPECT_EQ(board.get<uint32_t>(kOnThreshold), 2u);
}

// The queue's fill level (and the software trigger's, which counts the
// multiplied pulses): idle modes answer 0 without reading the design.
TEST(TriggerQueue, FillLevels) {
    struct Case {
        int mode, state;
        int64_t status, waiting, ready;
        uint32_t queue, software;
        bool reads;
    };
    // The queue level is 2040 when the camera's queue-full bit is set. Otherwise it is the waiting
    // count, plus 1 while ready is 0. The software level is that times the multiplier of 3, for
    // example 5 * 3 = 15. Generator or synchronized mode and the async-stop state answer 0 with no
    // reads.
    const Case cases[] = {
        {kGenerator, kActive, 0x10, 5, 0, 0, 0, false},
        {kSynchronized, kActive, 0x10, 5, 0, 0, 0, false},
        {kExternal, kAsyncStop, 0x10, 5, 0, 0, 0, false},
        {kSoftware, kAsyncStop, 0x10, 5, 0, 0, 0, false},
        {kExternal, kSyncStop, 0x10, 5, 0, 2040, 0, true},  // camera 1: bit 4 is its queue-full flag
        {kSoftware, kActive, 0x10, 5, 0, 2040, 6120, true},
        {kSoftware, kActive, 0x0F, 5, 0, 5, 15, true},
        {kSoftware, kSyncStop, 0, 0, 0, 1, 3, true},  // a pulse still being generated
        {kSoftware, kActive, 0, 0, 1, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << "/" << c.state << " status " << c.status);
        TriggerBoard board("TetraFrameTrichrome");
        // The multiplier is set before drive(), and the software level scales by it.
        ASSERT_EQ(board.set<uint32_t>(kMultiplier, 3, 1), 0);
        board.drive(1, c.mode, c.state);
        board.hold("Monitoring_ReadQueueStatus_Status", c.status);
        board.hold("TriggerCam1_Generators_QueueValue_Status", c.waiting);
        board.hold("TriggerCam1_Generators_Generator_MaximumReached_Status", c.ready);
        simhost_clear_calls();
        EXPECT_EQ(board.get<uint32_t>(kQueueLevel, 1), c.queue);
        EXPECT_EQ(simhost_count_of("Fg_getParameterWithType") > 0, c.reads);
        // The software level is checked only in software mode and generator mode, where its
        // expected value is 0.
        if (c.mode == kSoftware || c.mode == kGenerator) { EXPECT_EQ(board.get<uint32_t>(8802, 1), c.software); }
    }
}

TEST(TriggerMonitoring, EachCameraReadsItsOwnBits) {
    struct Case {
        const char* applet;
        int camera;
        int64_t status;
        int32_t exceeded, missing;
    };
    // Camera k's exceeded flag is bit 3k and its missing flag is bit 3k + 2. For example, camera 3
    // uses bits 9 and 11. The XOR case sets every bit of the 12 except camera 1's three.
    const Case cases[] = {
        {"TetraFrameMono", 1, 1 << 3, 1, 0},     {"TetraFrameMono", 1, 1 << 5, 0, 1},
        {"TetraFrameMono", 1, 0xFFF ^ 0x38, 0, 0},  // every other camera's bits
        {"TetraFrameMono", 3, 1 << 9, 1, 0},     {"TetraFrameMono", 3, 1 << 11, 0, 1},
        {"UnoFrameMosaic", 0, 0x5, 1, 1},        {"UnoFrameMosaic", 0, 0x2, 0, 0},
        {"BinaFrameMosaic", 1, 0x38, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.applet) + " camera " + std::to_string(c.camera));
        TriggerBoard board(c.applet);
        board.hold("Monitoring_ReadQueueStatus_Status", c.status);
        // Generator mode keeps the period by itself: no read.
        EXPECT_EQ(board.get<int32_t>(300202, c.camera), 0);
        EXPECT_EQ(simhost_count_of("Fg_getParameterWithType"), 0);
        EXPECT_EQ(board.get<int32_t>(300248, c.camera), c.missing) << "in every mode";
        board.drive(c.camera, kExternal, kActive);
        EXPECT_EQ(board.get<int32_t>(300202, c.camera), c.exceeded);
        EXPECT_EQ(board.get<int32_t>(300248, c.camera), c.missing);
        if (c.camera > 0) {
            board.drive(c.camera, kSynchronized, kActive);
            EXPECT_EQ(board.get<int32_t>(300202, c.camera), 0);
        }
    }
}

TEST(TriggerMonitoring, ClearsGiveAPulseEveryTime) {
    TriggerBoard board("BinaFrameTrichrome");
    for (int id : {300203, 300249}) {
        SCOPED_TRACE(id);
        simhost_clear_calls();
        // Only 1 is accepted. Values 0 and 2 are refused before any host write.
        EXPECT_EQ(board.set<int32_t>(id, 0, 1), -6000);
        EXPECT_EQ(board.set<int32_t>(id, 2, 1), -6000);
        EXPECT_EQ(simhost_count_of("Fg_setParameterWithType"), 0);
        ASSERT_EQ(board.set<int32_t>(id, 1, 1), 0);
        // A repeat of 1 is not skipped. Each accepted write sends the clear pulse again, and 1
        // reads back.
        ASSERT_EQ(board.set<int32_t>(id, 1, 1), 0);
        const std::string pulse = id == 300203 ? "Monitoring_ClearOverrideCam1_Mode=2" : "Monitoring_ClearMissingFrame_Cam1_Mode=2";
        EXPECT_EQ(board.writes(1), (Lines{pulse, pulse}));
        EXPECT_EQ(board.get<int32_t>(id, 1), 1);
    }
    simhost_fail("Fg_setParameterWithType", board.id("Monitoring_ClearOverrideCam0_Mode"), -31);
    // The host's failure value comes back unchanged from the clear setter.
    EXPECT_EQ(board.set<int32_t>(300203, 1, 0), -31);
}

}  // namespace
