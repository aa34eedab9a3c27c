// Line trigger input of the line-scan applets: source A as a class and an
// input select, polarity, downscale and phase as given, and the debounce
// time kept per camera while the board's one prescaler takes the time
// written last by any camera.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "line_trigger_fixture.h"
#include "log_capture.h"

using namespace testing_support;

namespace {

// Parameter ids used below. kMode only switches a camera into the mode whose records report the
// trigger inputs read-only.
constexpr int kMode = 8102, kSource = 8112, kPolarity = 8115, kDebounce = 110063, kDownscale = 24040, kPhase = 24050;
// The result the simulated host is told to return from a forced failure. The tests expect the set
// to hand it back unchanged.
constexpr int kHostError = -77;
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// The expected prescaler write sits under Process followed by the camera count, not the camera
// written. A four-camera applet therefore always writes Process4, and a two-camera applet writes
// Process2.
std::string prescaler(int cameras, int units) {
    return "Process" + std::to_string(cameras) + "_Trigger_Inputs_Debounce8_Prescale_Period=" + std::to_string(units) +
           ":2";
}

// Accepted sources are 0 to 7 and 16 to 19. The first group selects the input of the same number,
// and 16 to 19 select inputs 8 to 11 (16 gives 8, 19 gives 11). Sources 8 to 15, 20 and negatives
// are refused with -6000 and nothing is written. Every accepted source writes the class register
// as 0 before the input select.
TEST(LineTriggerInput, SourceWritesItsClassThenTheInputSelect) {
    struct Case {
        int32_t source;
        int result;
        int select;
    };
    const Case cases[] = {
        {0, 0, 0}, {7, 0, 7}, {16, 0, 8}, {19, 0, 11}, {8, -6000, 0}, {15, -6000, 0}, {20, -6000, 0}, {-1, -6000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        // A fresh board for each case keeps earlier cases' writes and cached values out of
        // writes(1) and get.
        LineTriggerBoard board("BinaRowTrichrome");
        EXPECT_EQ(board.set<int32_t>(kSource, c.source, 1), c.result);
        // A refused source leaves camera 1 at the board's initial source of 1.
        EXPECT_EQ(board.get<int32_t>(kSource, 1), c.result ? 1 : c.source);
        EXPECT_EQ(board.writes(1), c.result ? std::vector<std::string>{}
                                            : (std::vector<std::string>{"Trigger_LineTrgInSourceA=0:2",
                                                                        "InputSignal_LineTrgInSourceA_Input_Select=" +
                                                                            std::to_string(c.select) + ":2"}));
    }
}

// Polarity takes only 0 and 1. Downscale and phase take 1 to 255, and 0 and 256 are refused
// without a write.
TEST(LineTriggerInput, PolarityDownscaleAndPhaseAreWrittenAsGiven) {
    struct Case {
        int id;
        uint32_t value;
        int result;
        const char* reg;
    };
    const Case cases[] = {
        {kPolarity, 1, 0, "LineTrgInPolarity"},  // low active
        {kPolarity, 0, 0, "LineTrgInPolarity"},
        {kPolarity, 2, -6000, nullptr},
        {kDownscale, 1, 0, "LineTrgDownscaler"},
        {kDownscale, 255, 0, "LineTrgDownscaler"},
        {kDownscale, 0, -6000, nullptr},
        {kDownscale, 256, -6000, nullptr},
        {kPhase, 255, 0, "LineTrgPhase"},  // with the downscale at 1: not compared
        {kPhase, 0, -6000, nullptr},
        {kPhase, 256, -6000, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " " + std::to_string(c.value));
        LineTriggerBoard board("UnoRowMono");
        // The value before the set is read so that a refused set can be checked to leave it
        // unchanged.
        const uint32_t before = board.get<uint32_t>(c.id);
        EXPECT_EQ(board.set<uint32_t>(c.id, c.value), c.result);
        EXPECT_EQ(board.get<uint32_t>(c.id), c.result ? before : c.value);
        EXPECT_EQ(board.writes(0), c.reg ? std::vector<std::string>{"Trigger_" + std::string(c.reg) + "=" +
                                                                    std::to_string(c.value) + ":2"}
                                         : std::vector<std::string>{});
    }
    // A fresh board starts with downscale and phase both at 1. This is why the phase of 255 above
    // is accepted without being compared to a downscale.
    LineTriggerBoard board("UnoRowMono");
    EXPECT_EQ(board.get<uint32_t>(kDownscale), 1u);
    EXPECT_EQ(board.get<uint32_t>(kPhase), 1u);
}

// t x 125 / 3 + 0.5, truncated: units of 24 ns, to the board process N.
// 0.036 lies just below 1.5 units as a double: it gives 1 on both builds.
TEST(LineTriggerInput, DebounceTimeAndTheBoardPrescaler) {
    struct Case {
        const char* applet;
        double time;
        int result;
        int units;
    };
    // Traced through the rule above: 1.0 gives 41.67 + 0.5 = 42.17, so 42. 0.112 gives 5.17, so 5.
    // 30.0 gives 1250.5, so 1250. 0.008 gives 0.83, so 0, and it is still accepted. The accepted
    // range therefore starts between 0.007 and 0.008 and ends between 30.0 and 30.001. NaN and
    // infinity are refused like out-of-range times.
    const Case cases[] = {
        {"TetraRowTrichrome", 0.008, 0, 0}, {"TetraRowMono", 0.112, 0, 5},
        {"BinaRowTrichrome", 1.0, 0, 42},   {"BinaRowMono", 30.0, 0, 1250},
        {"UnoRowTrichrome", 0.036, 0, 1},   {"UnoRowMono", 0.7, 0, 29},
        {"TetraRowMono", 0.007, -6000, 0},  {"UnoRowMono", 30.001, -6000, 0},
        {"BinaRowMono", kNaN, -6000, 0},    {"TetraRowTrichrome", std::numeric_limits<double>::infinity(), -6000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.applet) + " " + std::to_string(c.time));
        LineTriggerBoard board(c.applet);
        // The last camera is written, so on multi-camera applets the camera index differs from the
        // process number of the prescaler.
        const int cameras = cameraCount(c.applet), last = cameras - 1;
        EXPECT_EQ(board.set<double>(kDebounce, c.time, last), c.result);
        if (c.result) {
            EXPECT_EQ(board.writes(last), std::vector<std::string>{});
            // 0.112 is the debounce time the board reports before any successful write.
            EXPECT_EQ(board.get<double>(kDebounce, last), 0.112);
            continue;
        }
        // The time is written first, in its shortest decimal form, and the shared prescaler
        // follows.
        EXPECT_EQ(board.writes(last),
                  (std::vector<std::string>{"Trigger_LineTrgDebouncingTime=" + shortest(c.time) + ":5",
                                            prescaler(cameras, c.units)}));
        EXPECT_EQ(board.get<double>(kDebounce, last), c.time);
    }
}

TEST(LineTriggerInput, TheCameraThatSetsItsDebounceLastSetsThePrescaler) {
    LineTriggerBoard board("TetraRowTrichrome");
    const int prescale = designId("Device1_Process4_Trigger_Inputs_Debounce8_Prescale_Period");
    // Camera 1 writes after camera 0, so the prescaler takes 30.0, that is 1250 units, while
    // camera 0 keeps its own 1.0.
    ASSERT_EQ(board.set<double>(kDebounce, 1.0, 0), 0);
    ASSERT_EQ(board.set<double>(kDebounce, 30.0, 1), 0);
    EXPECT_EQ(simhost_get_int(prescale), 1250);
    EXPECT_EQ(board.get<double>(kDebounce, 0), 1.0);
    EXPECT_EQ(board.get<double>(kDebounce, 1), 30.0);
    // Camera 1's set did not touch camera 0's own time register.
    EXPECT_EQ(simhost_get_double(LineTriggerBoard::cameraId(0, "Trigger_LineTrgDebouncingTime")), 1.0);
    // Setting camera 0 again, even to its unchanged 1.0, rewrites the prescaler to 42. Camera 1's
    // cached 30.0 stays.
    ASSERT_EQ(board.set<double>(kDebounce, 1.0, 0), 0);
    EXPECT_EQ(simhost_get_int(prescale), 42);
    EXPECT_EQ(board.get<double>(kDebounce, 1), 30.0);
}

// The first write of a pair stays when the second fails; the cache goes
// back to the old value.
TEST(LineTriggerInput, AFailingSecondWriteLeavesTheFirst) {
    struct Case {
        const char* failing;
        int id;
        double value;
        std::vector<std::string> writes;
    };
    // clang-format off
    const Case cases[] = {
        {"Device1_Process1_Trigger_Trigger_LineTrgInSourceA", kSource, 16, {"Trigger_LineTrgInSourceA=0:2"}},
        {"Device1_Process1_Trigger_InputSignal_LineTrgInSourceA_Input_Select", kSource, 16,
         {"Trigger_LineTrgInSourceA=0:2", "InputSignal_LineTrgInSourceA_Input_Select=8:2"}},
        {"Device1_Process1_Trigger_Trigger_LineTrgDebouncingTime", kDebounce, 1.0, {"Trigger_LineTrgDebouncingTime=1:5"}},
        {"Device1_Process2_Trigger_Inputs_Debounce8_Prescale_Period", kDebounce, 1.0,
         {"Trigger_LineTrgDebouncingTime=1:5", "Process2_Trigger_Inputs_Debounce8_Prescale_Period=42:2"}},
        {"Device1_Process1_Trigger_Trigger_LineTrgDownscaler", kDownscale, 9, {"Trigger_LineTrgDownscaler=9:2"}},
    };
    // clang-format on
    LogCapture log(4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failing);
        LineTriggerBoard board("BinaRowMono");
        // Only the host write to the named design parameter fails. Writes before it succeed and
        // are still recorded.
        simhost_fail("Fg_setParameterWithType", designId(c.failing), kHostError);
        // Cleared after the board is built, so only messages from the set below are counted.
        log.clear();
        if (c.id == kDebounce) {
            EXPECT_EQ(board.set<double>(c.id, c.value, 1), kHostError);
            // The debounce cache falls back to the initial 0.112 even when only the prescaler
            // write failed.
            EXPECT_EQ(board.get<double>(c.id, 1), 0.112);
        } else {
            EXPECT_EQ(board.set<int32_t>(c.id, static_cast<int32_t>(c.value), 1), kHostError);
            // Source and downscale both start at 1 on this board, so one check covers both
            // rollbacks.
            EXPECT_EQ(board.get<int32_t>(c.id, 1), 1);
        }
        EXPECT_EQ(board.writes(1), c.writes);
        // Only a select left half-done says so.
        if (c.id == kSource && c.writes.size() == 2) {
            // The warning names the SDK parameter, process 1 and the host's result.
            log.expectOnly("tevo.wrapper.BinaRowMono", 4,
                           "input select of SDK parameter 'FG_LINETRIGGERINSRC' on process 1 failed after its "
                           "source class was written: -77");
        } else {
            EXPECT_EQ(log.count(), 0u);
        }
    }
}

// The records describe the parameters as read-only in the grabber
// controlled modes; the typed set still carries the writes out.
TEST(LineTriggerInput, ReadOnlyRecordsStillTakeWrites) {
    LineTriggerBoard board("TetraRowMono");
    // Camera 2 is switched to mode 1, after which its records mark all five trigger parameters
    // read-only.
    ASSERT_EQ(board.set<int32_t>(kMode, 1, 2), 0);
    auto records = board.records(2);
    for (int id : {kSource, kPolarity, kDebounce, kDownscale, kPhase}) ASSERT_EQ(records.at(id)->access, kReadOnly);
    // Calls from the mode change are cleared so that the list below holds only the five sets.
    simhost_clear_calls();
    EXPECT_EQ(board.set<int32_t>(kSource, 3, 2), 0);
    EXPECT_EQ(board.set<int32_t>(kPolarity, 1, 2), 0);
    EXPECT_EQ(board.set<double>(kDebounce, 0.5, 2), 0);
    EXPECT_EQ(board.set<uint32_t>(kDownscale, 4, 2), 0);
    EXPECT_EQ(board.set<uint32_t>(kPhase, 2, 2), 0);
    // A debounce of 0.5 gives 20.83 + 0.5 = 21.33, so 21 units, written under Process4 for this
    // four-camera applet.
    EXPECT_EQ(board.writes(2), (std::vector<std::string>{
                                   "Trigger_LineTrgInSourceA=0:2",
                                   "InputSignal_LineTrgInSourceA_Input_Select=3:2",
                                   "Trigger_LineTrgInPolarity=1:2",
                                   "Trigger_LineTrgDebouncingTime=0.5:5",
                                   "Process4_Trigger_Inputs_Debounce8_Prescale_Period=21:2",
                                   "Trigger_LineTrgDownscaler=4:2",
                                   "Trigger_LineTrgPhase=2:2",
                               }));
}

}  // namespace
