// Camera control outputs and board outputs of the area applets: a source
// value to a select index and an invert flag, the board's one set of
// output sources whichever camera writes it, the output statistics and
// the output event.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "trigger_fixture.h"
#include "unit/temp_dir.h"

using namespace testing_support;

namespace {

// kCameraGpo0 + n is camera GPO n and kGpo0 + n is board output n. kFrontGpo0 equals kGpo0 + 8, so
// the front outputs continue that row.
constexpr int kCameraTrigger = 200338, kCameraGpo0 = 200330, kGpo0 = 200384, kFrontGpo0 = 200392;
constexpr int kStatsSource = 300236, kPulseCount = 300237, kPulseCountClear = 300238, kEventSelect = 300242;
// The host error the tests arm, kept apart from the plugin's -6000 refusal.
constexpr int kHostError = -77;

// Register prefix of a camera control signal: the trigger id maps to SelectTrigger and any other
// id to Select plus its offset from kCameraGpo0. For example, camera 2 with kCameraGpo0 + 3 gives
// TriggerOutput_CameraControl2_Select3.
std::string cameraSignal(int k, int id) {
    const std::string control = "TriggerOutput_CameraControl" + std::to_string(k) + "_";
    return id == kCameraTrigger ? control + "SelectTrigger" : control + "Select" + std::to_string(id - kCameraGpo0);
}

// Offsets 0 to 7 name the board outputs and offsets from 8 the front outputs: kFrontGpo0 + 1 is
// offset 9, which gives TriggerOutput_SelectFrontOutput_Select1.
std::string boardOutput(int id) {
    const int n = id - kGpo0;
    return n < 8 ? "TriggerOutput_SelectOutput_Select" + std::to_string(n)
                 : "TriggerOutput_SelectFrontOutput_Select" + std::to_string(n - 8);
}

// Each accepted source is two writes, the select index first and the invert flag second.
std::vector<std::string> selectorWrites(const std::string& selector, int64_t select, int64_t invert) {
    return {selector + "_Select_Select_Value=" + std::to_string(select),
            selector + "_Polarity_Invert=" + std::to_string(invert)};
}

// Relative values pick the writing camera's own generators: PULSEGEN0 (0) is select 0, 4, 21 and
// 25 on TetraFrameMosaic cameras 0 to 3. GND (4) and VCC (5) share select 20 and differ only in
// the invert flag. Absolute values such as 76 reach another camera's generator from any camera.
TEST(CameraOutputs, SourcesSelectAndInvert) {
    struct Case {
        const char* applet;
        int camera;
        int id;
        int32_t value;
        int64_t select, invert;
    };
    const Case cases[] = {
        {"TetraFrameMosaic", 0, kCameraTrigger, 0, 0, 0},  // PULSEGEN0: the writing camera's own generator
        {"TetraFrameMosaic", 1, kCameraTrigger, 0, 4, 0},
        {"TetraFrameMosaic", 2, kCameraTrigger, 0, 21, 0},
        {"TetraFrameMosaic", 3, kCameraTrigger, 0, 25, 0},
        {"TetraFrameMono", 2, kCameraGpo0 + 3, 7, 22, 1},        // NOT_PULSEGEN1
        {"TetraFrameMono", 0, kCameraGpo0 + 7, 5, 20, 1},        // VCC
        {"TetraFrameMono", 3, kCameraGpo0, 4, 20, 0},            // GND
        {"TetraFrameTrichrome", 1, kCameraGpo0 + 1, 76, 21, 1},  // CAM_C_NOT_PULSEGEN0 through any camera
        {"TetraFrameTrichrome", 0, kCameraTrigger, 83, 28, 1},
        {"TetraFrameMosaic", 1, kCameraGpo0 + 5, 42, 18, 1},  // NOT_BYPASS_FRONT_GPI_2
        {"TetraFrameMosaic", 3, kCameraGpo0 + 6, 17, 15, 0},  // BYPASS_GPI_7
        {"BinaFrameMosaic", 1, kCameraTrigger, 2, 6, 0},      // PULSEGEN2 of camera 1
        {"BinaFrameMono", 0, kCameraGpo0 + 2, 65, 5, 1},
        {"UnoFrameTrichrome", 0, kCameraGpo0 + 4, 9, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.applet) + " camera " + std::to_string(c.camera) + " " + std::to_string(c.id) +
                     " = " + std::to_string(c.value));
        TriggerBoard board(c.applet);
        ASSERT_EQ(board.set<int32_t>(c.id, c.value, c.camera), 0);
        EXPECT_EQ(board.writes(c.camera), selectorWrites(cameraSignal(c.camera, c.id), c.select, c.invert));
        // Unlike a board output, a camera output reads back the value as given, with no conversion
        // to an absolute one.
        EXPECT_EQ(board.get<int32_t>(c.id, c.camera), c.value) << "read as written";
    }
}

// Each value is tried on four signal kinds: camera trigger, camera GPO 4, board GPO 1 and front
// GPO 1. The refused set depends on the applet: 83 is refused on BinaFrameTrichrome but accepted
// as a camera trigger on TetraFrameTrichrome.
TEST(CameraOutputs, ValuesOfNoRowOfTheCamerasTableAreRefused) {
    struct Case {
        const char* applet;
        int32_t value;
    };
    const Case cases[] = {
        {"TetraFrameMosaic", 18},   {"TetraFrameMosaic", 44},   {"TetraFrameMosaic", 84}, {"TetraFrameMosaic", -1},
        {"BinaFrameTrichrome", 68}, {"BinaFrameTrichrome", 83}, {"UnoFrameMono", 54},     {"UnoFrameMono", 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.applet) + " " + std::to_string(c.value));
        TriggerBoard board(c.applet);
        const int last = cameraCount(c.applet) - 1;
        for (int id : {kCameraTrigger, kCameraGpo0 + 4, kGpo0 + 1, kFrontGpo0 + 1}) {
            const int32_t before = board.get<int32_t>(id, last);
            EXPECT_EQ(board.set<int32_t>(id, c.value, last), -6000) << id;
            EXPECT_EQ(board.get<int32_t>(id, last), before) << id;
        }
        // No refusal reaches the host.
        EXPECT_EQ(board.writes(last), std::vector<std::string>{});
    }
}

// The source goes first; when it fails the invert flag is not written,
// and the cache keeps the value it had.
TEST(CameraOutputs, AFailedWriteEndsTheSequence) {
    // Failing the select register shows only that write; failing the invert register shows both,
    // because the select goes first.
    for (const char* failing : {"_Select_Select_Value", "_Polarity_Invert"}) {
        SCOPED_TRACE(failing);
        TriggerBoard board("TetraFrameMosaic");
        const std::string selector = cameraSignal(2, kCameraGpo0 + 6);
        simhost_fail("Fg_setParameterWithType", board.id(selector + failing), kHostError);
        // On camera 2, 6 maps to select 21 with invert 1, the same pair the board test gives
        // NOT_PULSEGEN0 of camera 2.
        EXPECT_EQ(board.set<int32_t>(kCameraGpo0 + 6, 6, 2), kHostError);
        const std::vector<std::string> both = selectorWrites(selector, 21, 1);
        EXPECT_EQ(board.writes(2),
                  std::string(failing) == "_Polarity_Invert" ? both : std::vector<std::string>{both[0]});
        // The cache still reads 4, the value it held before, even in the round where the select
        // write went through.
        EXPECT_EQ(board.get<int32_t>(kCameraGpo0 + 6, 2), 4);
    }
}

// A relative board output value is stored as the writing camera's absolute value: 0 from camera 1
// becomes 54, and 6 becomes 76 from camera 2 and 60 from camera 0, while 80 and 5 are kept as they
// are. Every camera then reads the stored value.
TEST(BoardOutputs, OwnGeneratorsAreMadeAbsoluteAndEveryCameraReadsTheBoard) {
    struct Case {
        int camera;
        int id;
        int32_t value;
        int32_t absolute;
        int64_t select, invert;
    };
    const Case cases[] = {
        {1, kGpo0, 0, 54, 4, 0},             // PULSEGEN0 of camera 1
        {2, kGpo0 + 2, 6, 76, 21, 1},        // NOT_PULSEGEN0 of camera 2
        {0, kGpo0 + 2, 6, 60, 0, 1},         // the same through camera 0
        {0, kFrontGpo0 + 1, 80, 80, 25, 1},  // already absolute
        {3, kGpo0 + 7, 5, 5, 20, 1},         // VCC
        {3, kGpo0 + 5, 3, 75, 28, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("camera " + std::to_string(c.camera) + " " + std::to_string(c.id) + " = " +
                     std::to_string(c.value));
        TriggerBoard board("TetraFrameMosaic");
        ASSERT_EQ(board.set<int32_t>(c.id, c.value, c.camera), 0);
        EXPECT_EQ(board.writes(c.camera), selectorWrites(boardOutput(c.id), c.select, c.invert));
        for (int k = 0; k < 4; ++k) EXPECT_EQ(board.get<int32_t>(c.id, k), c.absolute) << "camera " << k;
    }
}

// Camera 0's 21 replaces camera 1's 1 for all cameras, and the registers hold select 9 with invert
// 1.
TEST(BoardOutputs, TheLastWriteFromAnyCameraHoldsTheOutput) {
    TriggerBoard board("BinaFrameTrichrome");
    ASSERT_EQ(board.set<int32_t>(kGpo0 + 2, 1, 1), 0);
    ASSERT_EQ(board.set<int32_t>(kGpo0 + 2, 21, 0), 0);
    EXPECT_EQ(board.get<int32_t>(kGpo0 + 2, 1), 21);
    EXPECT_EQ(board.value(boardOutput(kGpo0 + 2) + "_Select_Select_Value"), 9);
    EXPECT_EQ(board.value(boardOutput(kGpo0 + 2) + "_Polarity_Invert"), 1);
}

// The record follows the design: a failed write leaves the source the
// board had, whichever register failed.
TEST(BoardOutputs, AFailedWriteKeepsTheBoardsSource) {
    for (const char* failing : {"_Select_Select_Value", "_Polarity_Invert"}) {
        SCOPED_TRACE(failing);
        TriggerBoard board("TetraFrameMosaic");
        simhost_fail("Fg_setParameterWithType", board.id(boardOutput(kGpo0 + 3) + failing), kHostError);
        EXPECT_EQ(board.set<int32_t>(kGpo0 + 3, 0, 1), kHostError);
        // 80 is GPO 3's start value on TetraFrameMosaic, and all four cameras still read it.
        for (int k = 0; k < 4; ++k) EXPECT_EQ(board.get<int32_t>(kGpo0 + 3, k), 80) << "camera " << k;
    }
}

// What the start-up defaults do: each camera in turn sets the board's
// start values through its own setters.
TEST(BoardOutputs, StartValuesThroughEveryCameraInTurn) {
    // start holds the ten outputs' values as first read, and after holds what they read once every
    // camera has set them again. Only BinaFrameMosaic changes: its relative 6 and 7 on GPO 4 and 5
    // become 64 and 65, the absolute values from camera 1, which writes last.
    struct Case {
        const char* applet;
        std::vector<int32_t> start, after;
    };
    const Case cases[] = {
        {"TetraFrameMono", {60, 64, 76, 80, 5, 5, 5, 5, 60, 64}, {60, 64, 76, 80, 5, 5, 5, 5, 60, 64}},
        {"BinaFrameMosaic", {60, 61, 5, 5, 6, 7, 5, 5, 60, 64}, {60, 61, 5, 5, 64, 65, 5, 5, 60, 64}},
        {"UnoFrameMono", {60, 61, 5, 5, 5, 5, 5, 5, 60, 61}, {60, 61, 5, 5, 5, 5, 5, 5, 60, 61}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.applet);
        TriggerBoard board(c.applet);
        const int cameras = cameraCount(c.applet);
        // The start values are read through the last camera.
        for (int n = 0; n < 10; ++n) EXPECT_EQ(board.get<int32_t>(kGpo0 + n, cameras - 1), c.start[n]) << n;
        for (int k = 0; k < cameras; ++k)
            for (int n = 0; n < 10; ++n) ASSERT_EQ(board.set<int32_t>(kGpo0 + n, c.start[n], k), 0);
        for (int k = 0; k < cameras; ++k)
            for (int n = 0; n < 10; ++n) EXPECT_EQ(board.get<int32_t>(kGpo0 + n, k), c.after[n]) << k << " " << n;
    }
    // Four cameras: GPO 0 to 3 carry the inverted generator 0 of cameras 0 to 3.
    TriggerBoard board("TetraFrameMosaic");
    const int32_t start[10] = {60, 64, 76, 80, 5, 5, 5, 5, 60, 64};
    // Here only camera 0 writes, and the registers are compared rather than the cached values.
    for (int n = 0; n < 10; ++n) ASSERT_EQ(board.set<int32_t>(kGpo0 + n, start[n], 0), 0);
    std::vector<int64_t> selects, inverts;
    for (int n = 0; n < 10; ++n) {
        selects.push_back(board.value(boardOutput(kGpo0 + n) + "_Select_Select_Value"));
        inverts.push_back(board.value(boardOutput(kGpo0 + n) + "_Polarity_Invert"));
    }
    EXPECT_EQ(selects, (std::vector<int64_t>{0, 4, 21, 25, 20, 20, 20, 20, 0, 4}));
    EXPECT_EQ(inverts, std::vector<int64_t>(10, 1));
}

TEST(BoardOutputs, ASavedFileHoldsTheBoardsSourcesInEverySection) {
    TriggerBoard board("TetraFrameTrichrome");
    ASSERT_EQ(board.set<int32_t>(kGpo0 + 1, 7, 2), 0);  // NOT_PULSEGEN1 of camera 2: 77
    ASSERT_EQ(board.set<int32_t>(kFrontGpo0, 33, 3), 0);
    // The configuration is saved through the API into a temporary directory and read back whole as
    // bytes.
    tevo_test::TempDir dir;
    const std::string path = dir.file("outputs.mcf");
    ASSERT_EQ(board.plugin.api.Fg_saveConfig(board.plugin.fg(), path.c_str()), 0);
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const char* line : {"FG_TRIGGEROUT_SELECT_GPO_1=77;", "FG_TRIGGEROUT_SELECT_FRONT_GPO_0=33;"}) {
        int sections = 0;
        // Counts every occurrence by searching on from one past the last match;
        // TetraFrameTrichrome's four cameras give four sections.
        for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++sections;
        EXPECT_EQ(sections, 4) << line;
    }
}

// The statistics source takes 0 and 3 and refuses 4 and -1. The event select takes 2 and refuses
// 4. The clear takes only 1 and writes Mode=2. Each goes to camera 1's own register.
TEST(OutputStatistics, SourceEventAndClearWriteTheCamerasRegisters) {
    struct Case {
        int id;
        int32_t value;
        int result;
        std::string write;
    };
    const Case cases[] = {
        {kStatsSource, 3, 0, "OutputStatistics_Select_Select=3"},
        {kStatsSource, 0, 0, "OutputStatistics_Select_Select=0"},
        {kEventSelect, 2, 0, "OutputEvent_Select_Select=2"},
        {kPulseCountClear, 1, 0, "OutputStatistics_ClearPulses_Mode=2"},
        {kStatsSource, 4, -6000, ""},
        {kStatsSource, -1, -6000, ""},
        {kEventSelect, 4, -6000, ""},
        {kPulseCountClear, 0, -6000, ""},
        {kPulseCountClear, 2, -6000, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " = " + std::to_string(c.value));
        TriggerBoard board("BinaFrameMosaic");
        const int32_t before = board.get<int32_t>(c.id, 1);
        EXPECT_EQ(board.set<int32_t>(c.id, c.value, 1), c.result);
        if (c.result) {
            EXPECT_EQ(board.writes(1), std::vector<std::string>{});
            EXPECT_EQ(board.get<int32_t>(c.id, 1), before);
            continue;
        }
        EXPECT_EQ(board.writes(1), std::vector<std::string>{"TriggerCam1_" + c.write});
        EXPECT_EQ(board.get<int32_t>(c.id, 1), c.value);
        // On a camera that was never set, the clear record reads 1 while the others read 0.
        EXPECT_EQ(board.get<int32_t>(c.id, 0), c.id == kPulseCountClear ? 1 : 0) << "camera 0 keeps its own";
    }
}

// The host's error comes back and the event select keeps 0.
TEST(OutputStatistics, AFailedWriteLeavesTheCachedValue) {
    TriggerBoard board("UnoFrameTrichrome");
    simhost_fail("Fg_setParameterWithType", board.id("TriggerCam0_OutputEvent_Select_Select"), kHostError);
    EXPECT_EQ(board.set<int32_t>(kEventSelect, 3), kHostError);
    EXPECT_EQ(board.get<int32_t>(kEventSelect), 0);
}

// The counter is per camera: camera 2 reads the held 65535 and camera 3 reads 0. Setting the
// counter is refused with -12, and a failed read returns the host's error with count left at 9.
TEST(OutputStatistics, PulseCountIsTheCamerasCounter) {
    TriggerBoard board("TetraFrameMosaic");
    board.hold("TriggerCam2_OutputStatistics_ReadPulses_Status", 65535);
    EXPECT_EQ(board.get<uint32_t>(kPulseCount, 2), 65535u);
    EXPECT_EQ(board.get<uint32_t>(kPulseCount, 3), 0u);
    uint32_t count = 0;
    EXPECT_EQ(board.plugin.api.Fg_setParameterWithType(board.plugin.fg(), kPulseCount, &count, 2, FG_PARAM_TYPE_UINT32),
              -12);
    simhost_fail("Fg_getParameterWithType", board.id("TriggerCam2_OutputStatistics_ReadPulses_Status"), kHostError);
    count = 9;
    EXPECT_EQ(board.plugin.api.Fg_getParameterWithType(board.plugin.fg(), kPulseCount, &count, 2, FG_PARAM_TYPE_UINT32),
              kHostError);
    EXPECT_EQ(count, 9u);
}

}  // namespace
