// Shaft encoder of the line-scan applets: the mode register holds the
// filter mode only while the encoder is on, the switch hands its access to
// the five encoder records, source B is a class and an input select, and
// the compensation count is read back from the design.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "line_trigger_fixture.h"
#include "log_capture.h"

using namespace testing_support;

namespace {

// Parameter ids as the board's set and get take them; kEncoderParams names the five records whose
// access follows the encoder switch kOn, which is not itself among them.
constexpr int kMode = 8102, kOn = 9110, kFilter = 110065, kSourceB = 9100, kLeading = 9120;
constexpr int kCompensation = 200370, kCount = 200371;
constexpr int kEncoderParams[] = {kFilter, kSourceB, kLeading, kCompensation, kCount};
// A result the simulated host is told to fail with, kept apart from the plugin's own refusal
// result -6000 so a test can tell which side answered.
constexpr int kHostError = -77;

// The filter mode is kept while off and written when the encoder goes on;
// while on it is written at once.
TEST(ShaftEncoder, TheModeRegisterHoldsTheFilterOnlyWhileOn) {
    struct Step {
        int id;
        int32_t value;
        std::vector<std::string> writes;
    };
    // All steps share one board, so the cached filter carries from step to step. Trace: filter 3
    // while off writes nothing; on writes 3; filter 2 while on writes 2 at once; on again while on
    // writes 2 again; off writes 0; filter 1 while off writes nothing; on then writes 1.
    const Step steps[] = {
        {kFilter, 3, {}},
        {kOn, 1, {"Trigger_EncoderABMode=3:2"}},
        {kFilter, 2, {"Trigger_EncoderABMode=2:2"}},
        {kOn, 1, {"Trigger_EncoderABMode=2:2"}},
        {kOn, 0, {"Trigger_EncoderABMode=0:2"}},
        {kFilter, 1, {}},
        {kOn, 1, {"Trigger_EncoderABMode=1:2"}},
    };
    LineTriggerBoard board("TetraRowTrichrome");
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.id) + "=" + std::to_string(s.value));
        // Cleared before each step so that writes(3) holds only the writes of that step.
        simhost_clear_calls();
        EXPECT_EQ(board.set<int32_t>(s.id, s.value, 3), 0);
        EXPECT_EQ(board.writes(3), s.writes);
        EXPECT_EQ(board.get<int32_t>(s.id, 3), s.value);
    }
    EXPECT_EQ(board.get<int32_t>(kFilter, 3), 1);
}

// On, the five take the switch's own access (from the line trigger mode);
// off, they are read-only.
TEST(ShaftEncoder, SwitchingHandsTheAccessToTheFiveRecords) {
    struct Case {
        int32_t lineMode;  // 0: the catalogue's access of the switch
        int32_t on;
        int access;
    };
    // With the encoder on, line modes 1 and 6 give the five records read-only, and modes 2 and 5
    // give them kRwc. Turning it off gives read-only whatever the mode.
    const Case cases[] = {
        {0, 1, kRwc}, {1, 1, kReadOnly}, {6, 1, kReadOnly}, {2, 1, kRwc}, {5, 1, kRwc}, {2, 0, kReadOnly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lineMode) + " " + std::to_string(c.on));
        LineTriggerBoard board("BinaRowTrichrome");
        // A lineMode of 0 sets no mode at all, so the switch keeps the access the catalogue gave
        // it.
        if (c.lineMode) {
            ASSERT_EQ(board.set<int32_t>(kMode, c.lineMode, 0), 0);
        }
        auto records = board.records(0);
        // Forced to kReadWrite first, so the check after the switch proves the switch wrote the
        // access and did not just leave the catalogue's kRwc in place.
        for (int id : kEncoderParams) records.at(id)->access = kReadWrite;
        EXPECT_EQ(board.set<int32_t>(kOn, c.on, 0), 0);
        for (int id : kEncoderParams) EXPECT_EQ(records.at(id)->access, c.access) << id;
        // The switch on camera 0 leaves camera 1's records at kRwc.
        for (int id : kEncoderParams) EXPECT_EQ(board.records(1).at(id)->access, kRwc) << "camera 1, " << id;
    }
}

TEST(ShaftEncoder, ValuesOutsideTheirTablesChangeNothing) {
    struct Case {
        int id;
        int32_t value;
        int32_t start;
    };
    // start is the value each parameter reads before any set. Trace of the tables: kOn takes only
    // 0 and 1, and the filter takes 1 to 3. Source B takes 2, 7, 16 and 19 (see the next test) but
    // refuses 8, 15, 20 and -1, so its table has a gap.
    const Case cases[] = {
        {kOn, 2, 0},           {kOn, -1, 0},     {kFilter, 0, 1},   {kFilter, 4, 1},   {kLeading, 2, 0},
        {kCompensation, 2, 1}, {kSourceB, 8, 2}, {kSourceB, 15, 2}, {kSourceB, 20, 2}, {kSourceB, -1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + "=" + std::to_string(c.value));
        LineTriggerBoard board("UnoRowTrichrome");
        auto records = board.records(0);
        // With no camera argument, set and get act on camera 0, which is why writes(0) and
        // records(0) are checked.
        EXPECT_EQ(board.set<int32_t>(c.id, c.value), -6000);
        EXPECT_EQ(board.writes(0), std::vector<std::string>{});
        EXPECT_EQ(board.get<int32_t>(c.id), c.start);
        // A refused value also leaves the access of the five records untouched.
        for (int id : kEncoderParams) EXPECT_EQ(records.at(id)->access, kRwc) << id;
    }
}

TEST(ShaftEncoder, SourceBLeadingAndCompensationWrites) {
    struct Case {
        int id;
        int32_t value;
        std::vector<std::string> writes;
    };
    // Source B always writes the class 1 first and then an input select. The select equals the
    // value for 2 to 7 and is the value minus 8 for 16 to 19, so 16 gives 8 and 19 gives 11.
    const Case cases[] = {
        {kSourceB, 2, {"Trigger_LineTrgInSourceB=1:2", "InputSignal_LineTrgInSourceB_Input_Select=2:2"}},
        {kSourceB, 7, {"Trigger_LineTrgInSourceB=1:2", "InputSignal_LineTrgInSourceB_Input_Select=7:2"}},
        {kSourceB, 16, {"Trigger_LineTrgInSourceB=1:2", "InputSignal_LineTrgInSourceB_Input_Select=8:2"}},
        {kSourceB, 19, {"Trigger_LineTrgInSourceB=1:2", "InputSignal_LineTrgInSourceB_Input_Select=11:2"}},
        {kLeading, 1, {"Trigger_EncoderABLead=1:2"}},
        {kLeading, 0, {"Trigger_EncoderABLead=0:2"}},
        {kCompensation, 0, {"Trigger_EncoderCompensation=0:2"}},
        {kCompensation, 1, {"Trigger_EncoderCompensation=1:2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + "=" + std::to_string(c.value));
        LineTriggerBoard board("TetraRowMono");
        EXPECT_EQ(board.set<int32_t>(c.id, c.value, 2), 0);
        EXPECT_EQ(board.writes(2), c.writes);
        EXPECT_EQ(board.get<int32_t>(c.id, 2), c.value);
    }
}

// The design counts; a read gives its count, not the value last written.
TEST(ShaftEncoder, CompensationCountBoundAndReadBack) {
    LineTriggerBoard board("BinaRowMono");
    // The design register id for camera 1, used to seed the simulated host and to make it fail
    // without going through the plugin.
    const int count = LineTriggerBoard::cameraId(1, "Trigger_EncoderCompensationCount");
    for (uint32_t value : {0u, 1048575u}) {
        simhost_clear_calls();
        EXPECT_EQ(board.set<uint32_t>(kCount, value, 1), 0);
        EXPECT_EQ(board.writes(1),
                  std::vector<std::string>{"Trigger_EncoderCompensationCount=" + std::to_string(value) + ":2"});
        EXPECT_EQ(board.get<uint32_t>(kCount, 1), value);
    }
    simhost_clear_calls();
    EXPECT_EQ(board.set<uint32_t>(kCount, 1048576u, 1), -6000);
    EXPECT_EQ(board.set<uint32_t>(kCount, 0xFFFFFFFFu, 1), -6000);
    // Neither refused count reaches the design.
    EXPECT_EQ(board.writes(1), std::vector<std::string>{});

    // Seeded straight into the host with no set, so a read of 1234 can only come from the design
    // and not from a cache.
    simhost_set_int(count, 1234);
    simhost_clear_calls();
    EXPECT_EQ(board.get<uint32_t>(kCount, 1), 1234u);
    // The read makes exactly one design access, on DMA index 1 (the camera) and typed uint32.
    const auto reads = designAccesses();
    ASSERT_EQ(reads.size(), 1u);
    EXPECT_EQ(reads[0].call.id, count);
    EXPECT_EQ(reads[0].call.dmaIndex, 1);
    EXPECT_EQ(reads[0].call.type, FG_PARAM_TYPE_UINT32);

    // Once the host read fails, the plugin's entry point returns the host's -77 unchanged. A null
    // destination returns -2070 instead, even while that read is set to fail.
    simhost_fail("Fg_getParameterWithType", count, kHostError);
    uint32_t value = 0;
    EXPECT_EQ(board.plugin.api.Fg_getParameterWithType(board.plugin.fg(), kCount, &value, 1, FG_PARAM_TYPE_UINT32),
              kHostError);
    EXPECT_EQ(board.plugin.api.Fg_getParameterWithType(board.plugin.fg(), kCount, nullptr, 1, FG_PARAM_TYPE_UINT32),
              -2070);
}

// A failing write restores the cache; writes made before it stay, and an
// encoder switch that fails changes no access.
TEST(ShaftEncoder, AFailingDesignWrite) {
    // failing names the register set to fail, before is the value expected to read back
    // afterwards, and writes lists every write attempted up to and including the failing one.
    struct Case {
        const char* failing;
        int id;
        int32_t value;
        int32_t before;
        std::vector<std::string> writes;
    };
    // clang-format off
    const Case cases[] = {
        {"Trigger_EncoderABMode", kOn, 1, 0, {"Trigger_EncoderABMode=1:2"}},
        {"Trigger_LineTrgInSourceB", kSourceB, 17, 2, {"Trigger_LineTrgInSourceB=1:2"}},
        {"InputSignal_LineTrgInSourceB_Input_Select", kSourceB, 17, 2,
         {"Trigger_LineTrgInSourceB=1:2", "InputSignal_LineTrgInSourceB_Input_Select=9:2"}},
        {"Trigger_EncoderABLead", kLeading, 1, 0, {"Trigger_EncoderABLead=1:2"}},
        {"Trigger_EncoderCompensation", kCompensation, 0, 1, {"Trigger_EncoderCompensation=0:2"}},
    };
    // clang-format on
    LogCapture log(4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failing);
        LineTriggerBoard board("TetraRowTrichrome");
        ASSERT_EQ(board.set<int32_t>(kMode, 1, 0), 0);
        simhost_fail("Fg_setParameterWithType", LineTriggerBoard::cameraId(0, c.failing), kHostError);
        simhost_clear_calls();
        log.clear();
        // In the third case the source class has already gone through, yet the read still gives
        // the old 2 and the failure is logged once.
        EXPECT_EQ(board.set<int32_t>(c.id, c.value), kHostError);
        EXPECT_EQ(board.writes(0), c.writes);
        EXPECT_EQ(board.get<int32_t>(c.id), c.before);
        for (int id : kEncoderParams) EXPECT_EQ(board.records(0).at(id)->access, kRwc) << id;
        // Only a select left half-done says so.
        if (c.id == kSourceB && c.writes.size() == 2) {
            log.expectOnly("tevo.wrapper.TetraRowTrichrome", 4,
                           "input select of SDK parameter 'FG_SHAFTENCODERINSRC' on process 0 failed after its "
                           "source class was written: -77");
        } else {
            EXPECT_EQ(log.count(), 0u);
        }
    }
    // The filter mode with the encoder on; the count, read from the design,
    // stays the one written last.
    LineTriggerBoard board("TetraRowTrichrome");
    // With the encoder on, a filter write goes to the mode register at once. When it fails, the
    // filter keeps its starting value of 1.
    ASSERT_EQ(board.set<int32_t>(kOn, 1), 0);
    ASSERT_EQ(board.set<uint32_t>(kCount, 5), 0);
    simhost_fail("Fg_setParameterWithType", LineTriggerBoard::cameraId(0, "Trigger_EncoderABMode"), kHostError);
    simhost_fail("Fg_setParameterWithType", LineTriggerBoard::cameraId(0, "Trigger_EncoderCompensationCount"),
                 kHostError);
    EXPECT_EQ(board.set<int32_t>(kFilter, 3), kHostError);
    EXPECT_EQ(board.get<int32_t>(kFilter), 1);
    // The failed count write leaves the design at 5, and the read of 5 comes from the design.
    EXPECT_EQ(board.set<uint32_t>(kCount, 6), kHostError);
    EXPECT_EQ(board.get<uint32_t>(kCount), 5u);
}

// Every line-scan applet, through its last camera: the encoder, the line
// input and the ExSync reach that camera's process, the prescaler the board
// process after it.
TEST(ShaftEncoder, EveryLineAppletUsesItsLastCamerasOwnProcess) {
    for (const std::string& applet : lineApplets()) {
        SCOPED_TRACE(applet);
        LineTriggerBoard board(applet);
        // The checks use the last camera, index cameras - 1, and the prescaler write names
        // Process<cameras>, the number just after it.
        const int cameras = cameraCount(applet), last = cameras - 1;
        EXPECT_EQ(board.set<int32_t>(kMode, 2, last), 0);
        EXPECT_EQ(board.set<int32_t>(kOn, 1, last), 0);
        EXPECT_EQ(board.set<int32_t>(kSourceB, 18, last), 0);
        EXPECT_EQ(board.set<double>(110063, 1.0, last), 0);
        EXPECT_EQ(board.set<double>(96, 100.0, last), 0);
        // Mode 2 is written as code 1, the encoder as filter 1, and source B 18 as class 1 with
        // select 10 (18 - 8). The line input time and the ExSync period go out as doubles.
        EXPECT_EQ(board.writes(last),
                  (std::vector<std::string>{
                      "Trigger_LineTriggerMode=1:2",
                      "Trigger_EncoderABMode=1:2",
                      "Trigger_LineTrgInSourceB=1:2",
                      "InputSignal_LineTrgInSourceB_Input_Select=10:2",
                      "Trigger_LineTrgDebouncingTime=1:5",
                      "Process" + std::to_string(cameras) + "_Trigger_Inputs_Debounce8_Prescale_Period=42:2",
                      "Trigger_ExsyncPeriod=100:5",
                  }));
        auto records = board.records(last);
        // Mode 2 with the encoder on leaves the five records at kRwc.
        for (int id : kEncoderParams) EXPECT_EQ(records.at(id)->access, kRwc) << id;
        // Mode 2 sets the exposure maximum to 1048.568 whatever the period, while the delay
        // maximum follows the 100.0 period.
        EXPECT_EQ(records.at(10030)->value.f64.max, 1048.568);
        EXPECT_EQ(records.at(8900)->value.f64.max, 100.0);
    }
}

}  // namespace
