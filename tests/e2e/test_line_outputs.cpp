// Outputs of the line-scan applets: a signal and a polarity to the select
// index and invert flag of a selector, the camera trigger of each camera,
// the board-wide selectors that every camera writes and reads alike, the
// legacy digital output over GPO 3 and 7, the digital input, the signal
// analyzers with their clear and readings, and the custom signal events.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "log_capture.h"
#include "torvel_sim.h"
#include "trigger_fixture.h"

using namespace testing_support;

namespace {

using Lines = std::vector<std::string>;

constexpr int kCameraSource = 200338, kCameraPolarity = 200354;
constexpr int kDigitalOutput = 14020, kDigitalInput = 14010;
constexpr int kClear = 200438, kDifference = 200439;
constexpr int kHostError = -77;
constexpr int32_t kGnd = 4, kVcc = 5, kLow = 0, kHigh = 1;

// A board-wide selector: its two SDK ids and its design parameters after
// the trigger prefix.
struct Selector {
    int source, polarity;
    std::string name;  // up to "SelectSignal_Select" / "Polarity_Invert"
};

Selector gpo(int n) {
    if (n < 8) return {200384 + n, 200410 + n, "OutputMapping_SelectGPO_Select" + std::to_string(n) + "_"};
    return {200384 + n, 200410 + n, "OutputMapping_SelectFrontGPO_Select" + std::to_string(n - 8) + "_"};
}
Selector analyzer(int n) {
    return {200420 + 10 * n, 200421 + 10 * n, "Analyzer_Analyzer" + std::to_string(n) + "_Select_"};
}
Selector customEvent(int n) {
    return {200440 + 2 * n, 200441 + 2 * n, "Events_SelectCustomSignalEvent" + std::to_string(n) + "_"};
}
std::string cameraTrigger(int k) { return "OutputMapping_CamTrigger" + std::to_string(k) + "_SelectTrigger_"; }

Lines selectorWrites(const std::string& name, int64_t select, int64_t invert) {
    return {name + "SelectSignal_Select=" + std::to_string(select), name + "Polarity_Invert=" + std::to_string(invert)};
}

// ---- Board-wide selectors ---------------------------------------------------------------------------

// The polarity is given through the last camera, the source through
// `writer`: the source maps with the board's polarity, and every camera
// reads both back.
TEST(LineBoardSelectors, SignalAndBoardPolarityGiveSelectAndInvert) {
    struct Case {
        const char* applet;
        Selector selector;
        int32_t polarity, source;
        int writer;
        int64_t select, invert;
    };
    const Case cases[] = {
        {"TetraRowTrichrome", gpo(0), kLow, kGnd, 1, 0, 0},
        {"TetraRowTrichrome", gpo(0), kHigh, kGnd, 2, 0, 0},
        {"BinaRowMono", gpo(6), kLow, kVcc, 0, 0, 1},
        {"BinaRowMono", gpo(6), kHigh, kVcc, 1, 0, 1},
        {"TetraRowMono", gpo(5), kLow, 1031, 3, 24, 1},  // GPI 3
        {"TetraRowMono", gpo(5), kHigh, 1031, 0, 24, 0},
        {"UnoRowMono", gpo(9), kLow, 1111, 0, 32, 1},                     // front GPI 3
        {"TetraRowTrichrome", gpo(2), kHigh, 2010, 0, 6, 0},              // camera 1's ExSync
        {"BinaRowTrichrome", gpo(2), kHigh, 2010, 0, 6, 0},               // the same select with two cameras
        {"TetraRowMono", gpo(8), kLow, 2038, 2, 20, 1},                   // camera 3's FVAL
        {"UnoRowTrichrome", gpo(4), kHigh, 2007, 0, 4, 0},                // camera 0's LVAL
        {"TetraRowTrichrome", analyzer(0), kHigh, 2100, 1, 33, 0},        // camera 0's line start
        {"TetraRowMono", analyzer(0), kLow, 1021, 1, 23, 1},              // GPI 2 under a low polarity from camera 3
        {"TetraRowTrichrome", analyzer(1), kHigh, 2113, 3, 40, 0},        // camera 1's frame end
        {"BinaRowMono", analyzer(1), kHigh, 2113, 1, 40, 0},
        {"TetraRowMono", customEvent(1), kHigh, 2130, 2, 45, 0},          // camera 3's line start
        {"UnoRowMono", customEvent(0), kLow, 2103, 0, 36, 1},             // camera 0's frame end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.applet) + " " + c.selector.name + " " + std::to_string(c.source) + "/" +
                     std::to_string(c.polarity) + " through camera " + std::to_string(c.writer));
        TriggerBoard board(c.applet);
        const int cameras = cameraCount(c.applet);
        ASSERT_EQ(board.set<int32_t>(c.selector.polarity, c.polarity, cameras - 1), 0);
        simhost_clear_calls();
        ASSERT_EQ(board.set<int32_t>(c.selector.source, c.source, c.writer), 0);
        EXPECT_EQ(board.writes(c.writer), selectorWrites(c.selector.name, c.select, c.invert));
        for (int k = 0; k < cameras; ++k) {
            EXPECT_EQ(board.get<int32_t>(c.selector.source, k), c.source) << "camera " << k;
            EXPECT_EQ(board.get<int32_t>(c.selector.polarity, k), c.polarity) << "camera " << k;
        }
    }
}

// Before any write every camera reads the board's start values; the
// two-camera designs drive GPO 4 to 6 from camera 1.
TEST(LineBoardSelectors, StartValuesPerApplet) {
    const std::vector<int32_t> sources4 = {2002, 2001, 2000, 5, 5, 5, 5, 5, 2002, 2001};
    const std::vector<int32_t> sources2 = {2002, 2001, 2000, 5, 2012, 2011, 2010, 5, 2002, 2001};
    for (const char* applet : {"TetraRowMono", "BinaRowTrichrome", "UnoRowMono"}) {
        SCOPED_TRACE(applet);
        TriggerBoard board(applet);
        const int cameras = cameraCount(applet);
        for (int k = 0; k < cameras; ++k) {
            std::vector<int32_t> sources;
            for (int n = 0; n < 10; ++n) {
                sources.push_back(board.get<int32_t>(gpo(n).source, k));
                EXPECT_EQ(board.get<int32_t>(gpo(n).polarity, k), kHigh);
            }
            EXPECT_EQ(sources, cameras == 2 ? sources2 : sources4) << "camera " << k;
            const std::vector<int32_t> others = {
                board.get<int32_t>(analyzer(0).source, k),    board.get<int32_t>(analyzer(1).source, k),
                board.get<int32_t>(customEvent(0).source, k), board.get<int32_t>(customEvent(1).source, k),
                board.get<int32_t>(kDigitalOutput, k),        board.get<int32_t>(kClear, k)};
            EXPECT_EQ(others, (std::vector<int32_t>{2000, 2100, 2000, 2002, 3, 1})) << "camera " << k;
        }
        EXPECT_EQ(board.writes(0), Lines{});
    }
}

// A polarity rewrites both registers over the board's source, whoever set it.
TEST(LineBoardSelectors, APolarityTakesEffectOnTheBoardsSource) {
    TriggerBoard board("TetraRowTrichrome");
    ASSERT_EQ(board.set<int32_t>(gpo(2).source, 1001, 3), 0);  // GPI 0
    simhost_clear_calls();
    ASSERT_EQ(board.set<int32_t>(gpo(2).polarity, kLow, 0), 0);
    EXPECT_EQ(board.writes(0), selectorWrites(gpo(2).name, 21, 1));
    // Held at a level, the polarity changes nothing on the board.
    ASSERT_EQ(board.set<int32_t>(gpo(3).source, kVcc, 1), 0);
    simhost_clear_calls();
    ASSERT_EQ(board.set<int32_t>(gpo(3).polarity, kLow, 2), 0);
    EXPECT_EQ(board.writes(2), selectorWrites(gpo(3).name, 0, 1));
    EXPECT_EQ(board.get<int32_t>(gpo(3).polarity, 0), kLow);
}

TEST(LineBoardSelectors, TheLastWriterThroughAnyCameraHoldsTheSelector) {
    TriggerBoard board("TetraRowMono");
    ASSERT_EQ(board.set<int32_t>(gpo(2).source, 2012, 3), 0);
    ASSERT_EQ(board.set<int32_t>(gpo(2).source, 2031, 1), 0);
    EXPECT_EQ(board.value(gpo(2).name + "SelectSignal_Select"), 17);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(board.get<int32_t>(gpo(2).source, k), 2031) << "camera " << k;
}

// Each applet offers the signals of its own cameras; the outputs take no
// transfer signals, the analyzers and events do. Nothing is written and
// every camera keeps reading what the board had.
TEST(LineBoardSelectors, ValuesOutsideTheDesignsTableAreRefused) {
    struct Case {
        const char* applet;
        Selector selector;
        int32_t value;
    };
    const Case cases[] = {
        {"TetraRowTrichrome", gpo(9), 2100},  {"TetraRowTrichrome", gpo(0), 2003},
        {"TetraRowTrichrome", analyzer(0), 2104}, {"TetraRowMono", customEvent(0), 3},
        {"TetraRowMono", gpo(7), 1002},       {"BinaRowTrichrome", gpo(1), 2020},
        {"BinaRowTrichrome", customEvent(1), 2130}, {"BinaRowMono", analyzer(1), 2038},
        {"UnoRowTrichrome", gpo(3), 2010},    {"UnoRowMono", analyzer(0), 2110},
        {"UnoRowMono", gpo(4), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.applet) + " " + c.selector.name + " " + std::to_string(c.value));
        TriggerBoard board(c.applet);
        const int last = cameraCount(c.applet) - 1;
        const int32_t before = board.get<int32_t>(c.selector.source, 0);
        EXPECT_EQ(board.set<int32_t>(c.selector.source, c.value, last), -6000);
        for (int32_t polarity : {-1, 2}) EXPECT_EQ(board.set<int32_t>(c.selector.polarity, polarity, last), -6000);
        EXPECT_EQ(board.writes(last), Lines{});
        EXPECT_EQ(board.get<int32_t>(c.selector.source, 0), before);
        EXPECT_EQ(board.get<int32_t>(c.selector.polarity, 0), kHigh);
    }
}

// A failed select skips the flag. A failed flag after the select took puts
// the old select back, so the board runs what every camera reads back.
TEST(LineBoardSelectors, AFailedWriteLeavesTheBoardAsItWas) {
    struct Case {
        const char* failing;
        Lines writes;
    };
    const Selector s = analyzer(1);
    const Case cases[] = {
        {"SelectSignal_Select", {s.name + "SelectSignal_Select=22"}},
        {"Polarity_Invert",
         {s.name + "SelectSignal_Select=22", s.name + "Polarity_Invert=0", s.name + "SelectSignal_Select=33"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failing);
        LogCapture log(4);
        TriggerBoard board("TetraRowTrichrome");
        log.clear();
        simhost_fail("Fg_setParameterWithType", board.id(s.name + c.failing), kHostError);
        EXPECT_EQ(board.set<int32_t>(s.source, 1011, 2), kHostError);  // GPI 1 in place of camera 0's line start
        EXPECT_EQ(board.writes(2), c.writes);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(board.get<int32_t>(s.source, k), 2100) << "camera " << k;
        const bool invertFailed = std::string(c.failing) == "Polarity_Invert";
        ASSERT_EQ(log.count(), invertFailed ? 1u : 0u);
        if (invertFailed) {
            EXPECT_EQ(log.at(0).level, 4u);
            EXPECT_EQ(std::string(log.at(0).text),
                      log.prefix() + "writing 'Device1_Process4_Trigger_" + s.name +
                          "Polarity_Invert' failed with -77; the signal select is set back to 33");
        }
        // The write that failed is tried again in full.
        simhost_fail("Fg_setParameterWithType", board.id(s.name + c.failing), 0);
        simhost_clear_calls();
        ASSERT_EQ(board.set<int32_t>(s.source, 1011, 2), 0);
        EXPECT_EQ(board.writes(2), selectorWrites(s.name, 22, 0));
    }
}

// ---- Camera trigger ---------------------------------------------------------------------------------

// Each camera drives its own trigger output from its own source and
// polarity; the other cameras keep theirs.
TEST(LineCameraTrigger, EachCameraWritesItsOwnSelector) {
    struct Case {
        const char* applet;
        int camera;
        int id;
        int32_t value;
        int64_t select, invert;
    };
    const Case cases[] = {
        {"TetraRowTrichrome", 2, kCameraPolarity, kLow, 11, 1},  // over camera 2's own ExSync
        {"TetraRowTrichrome", 3, kCameraSource, 2032, 18, 0},
        {"TetraRowMono", 1, kCameraSource, kVcc, 0, 1},
        {"BinaRowTrichrome", 1, kCameraSource, 2001, 2, 0},
        {"BinaRowMono", 0, kCameraSource, 1071, 28, 0},
        {"UnoRowMono", 0, kCameraPolarity, kLow, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.applet) + " camera " + std::to_string(c.camera) + " " + std::to_string(c.id) +
                     " = " + std::to_string(c.value));
        TriggerBoard board(c.applet);
        ASSERT_EQ(board.set<int32_t>(c.id, c.value, c.camera), 0);
        EXPECT_EQ(board.writes(c.camera), selectorWrites(cameraTrigger(c.camera), c.select, c.invert));
        for (int k = 0; k < cameraCount(c.applet); ++k) {
            const bool own = k == c.camera;
            EXPECT_EQ(board.get<int32_t>(kCameraSource, k),
                      own && c.id == kCameraSource ? c.value : 2000 + 10 * k) << "camera " << k;
            EXPECT_EQ(board.get<int32_t>(kCameraPolarity, k), own && c.id == kCameraPolarity ? c.value : kHigh)
                << "camera " << k;
        }
    }
}

TEST(LineCameraTrigger, RefusedSourcesAndAFailedFlag) {
    const struct {
        const char* applet;
        int32_t value;
    } refused[] = {{"TetraRowTrichrome", 2100}, {"BinaRowMono", 2020}, {"UnoRowTrichrome", 2017}};
    for (const auto& c : refused) {
        SCOPED_TRACE(std::string(c.applet) + " " + std::to_string(c.value));
        TriggerBoard board(c.applet);
        EXPECT_EQ(board.set<int32_t>(kCameraSource, c.value, 0), -6000);
        EXPECT_EQ(board.writes(0), Lines{});
        EXPECT_EQ(board.get<int32_t>(kCameraSource, 0), 2000);
    }

    TriggerBoard board("BinaRowTrichrome");
    simhost_fail("Fg_setParameterWithType", board.id(cameraTrigger(1) + "Polarity_Invert"), kHostError);
    EXPECT_EQ(board.set<int32_t>(kCameraPolarity, kLow, 1), kHostError);
    EXPECT_EQ(board.writes(1), (Lines{cameraTrigger(1) + "SelectSignal_Select=6",
                                     cameraTrigger(1) + "Polarity_Invert=1",
                                     cameraTrigger(1) + "SelectSignal_Select=6"}));
    EXPECT_EQ(board.get<int32_t>(kCameraPolarity, 1), kHigh);
}

// ---- Digital I/O ------------------------------------------------------------------------------------

// Bit 0 holds GPO 3 at a level, bit 1 GPO 7, as their source setters do.
TEST(LineDigitalOutput, LevelsDriveGpo3And7AndReadBackEverywhere) {
    for (int32_t v = 0; v <= 3; ++v) {
        SCOPED_TRACE(v);
        TriggerBoard board("TetraRowMono");
        ASSERT_EQ(board.set<int32_t>(gpo(3).polarity, kLow, 0), 0);  // levels ignore the polarity
        simhost_clear_calls();
        ASSERT_EQ(board.set<int32_t>(kDigitalOutput, v, 3), 0);
        Lines expected = selectorWrites(gpo(3).name, 0, v & 1);
        for (const std::string& line : selectorWrites(gpo(7).name, 0, (v >> 1) & 1)) expected.push_back(line);
        EXPECT_EQ(board.writes(3), expected);
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(board.get<int32_t>(kDigitalOutput, k), v) << "camera " << k;
            EXPECT_EQ(board.get<int32_t>(gpo(3).source, k), v & 1 ? kVcc : kGnd);
            EXPECT_EQ(board.get<int32_t>(gpo(7).source, k), v & 2 ? kVcc : kGnd);
        }
    }
}

// -1 is only kept: the outputs stay as whatever drives them, and the read
// follows GPO 3 and 7; a signal on either reads -1.
TEST(LineDigitalOutput, MinusOneWritesNothingAndSignalsReadMinusOne) {
    TriggerBoard board("BinaRowTrichrome");
    EXPECT_EQ(board.get<int32_t>(kDigitalOutput, 1), 3);
    ASSERT_EQ(board.set<int32_t>(kDigitalOutput, -1, 1), 0);
    EXPECT_EQ(board.writes(1), Lines{});
    EXPECT_EQ(board.get<int32_t>(kDigitalOutput, 0), 3);
    for (int32_t refused : {-2, 4}) EXPECT_EQ(board.set<int32_t>(kDigitalOutput, refused, 0), -6000);
    EXPECT_EQ(board.writes(0), Lines{});

    ASSERT_EQ(board.set<int32_t>(kDigitalOutput, 1, 0), 0);
    ASSERT_EQ(board.set<int32_t>(gpo(7).source, 1001, 1), 0);  // GPI 0
    EXPECT_EQ(board.get<int32_t>(kDigitalOutput, 0), -1);
    ASSERT_EQ(board.set<int32_t>(gpo(7).source, kGnd, 1), 0);
    EXPECT_EQ(board.get<int32_t>(kDigitalOutput, 0), 1);
    ASSERT_EQ(board.set<int32_t>(gpo(3).source, 2002, 0), 0);  // camera 0's flash
    EXPECT_EQ(board.get<int32_t>(kDigitalOutput, 1), -1);
}

// GPO 7 failing after GPO 3 took: GPO 3 keeps its new level.
TEST(LineDigitalOutput, AFailureOnGpo7LeavesGpo3Set) {
    TriggerBoard board("UnoRowTrichrome");
    simhost_fail("Fg_setParameterWithType", board.id(gpo(7).name + "SelectSignal_Select"), kHostError);
    EXPECT_EQ(board.set<int32_t>(kDigitalOutput, 0, 0), kHostError);
    EXPECT_EQ(board.writes(0), (Lines{gpo(3).name + "SelectSignal_Select=0", gpo(3).name + "Polarity_Invert=0",
                                     gpo(7).name + "SelectSignal_Select=0"}));
    EXPECT_EQ(board.get<int32_t>(gpo(3).source, 0), kGnd);
    EXPECT_EQ(board.get<int32_t>(gpo(7).source, 0), kVcc);
    EXPECT_EQ(board.get<int32_t>(kDigitalOutput, 0), 2);
}

// The board's input word through any camera, all of its bits; not settable.
TEST(LineDigitalInput, ReadsTheWordUnmaskedAndRefusesASet) {
    LogCapture log(4);
    TriggerBoard board("TetraRowTrichrome");
    log.clear();
    board.hold("Inputs_InputStatus_Status", 0xFFFFF5A3);
    EXPECT_EQ(board.get<uint32_t>(kDigitalInput, 2), 0xFFFFF5A3u);
    EXPECT_EQ(board.accesses(2), Lines{"?Inputs_InputStatus_Status"});
    EXPECT_EQ(board.set<uint32_t>(kDigitalInput, 1, 1), -12);
    log.expectOnly("tevo.wrapper.TetraRowTrichrome", 4,
                   "trying to set read-only SDK parameter 'FG_DIGIO_INPUT' on process 1!");
    EXPECT_EQ(board.writes(1), Lines{});
}

// ---- Signal analyzers -------------------------------------------------------------------------------

// One pulse for both analyzers: 1, then 0; only FG_APPLY is taken.
TEST(LineSignalAnalyzer, ClearPulsesTheRegister) {
    TriggerBoard board("BinaRowMono");
    ASSERT_EQ(board.set<int32_t>(kClear, 1, 1), 0);
    EXPECT_EQ(board.writes(1), (Lines{"Analyzer_Clear_Value=1", "Analyzer_Clear_Value=0"}));
    EXPECT_EQ(board.get<int32_t>(kClear, 1), 1);
    simhost_clear_calls();
    for (int32_t refused : {0, 2, -1}) EXPECT_EQ(board.set<int32_t>(kClear, refused, 0), -6000);
    EXPECT_EQ(board.writes(0), Lines{});
    EXPECT_EQ(board.get<int32_t>(kClear, 0), 1);
}

TEST(LineSignalAnalyzer, AFailedReleaseIsAnsweredAndLogged) {
    LogCapture log(4);
    TriggerBoard board("TetraRowMono");
    log.clear();
    simhost_fail_nth("Fg_setParameterWithType", board.id("Analyzer_Clear_Value"), 2, kHostError);
    EXPECT_EQ(board.set<int32_t>(kClear, 1, 3), kHostError);
    EXPECT_EQ(board.writes(3), (Lines{"Analyzer_Clear_Value=1", "Analyzer_Clear_Value=0"}));
    log.expectOnly("tevo.wrapper.TetraRowMono", 4,
                   "releasing 'Device1_Process4_Trigger_Analyzer_Clear_Value' failed with -77; the signal analyzers "
                   "stay cleared");
    EXPECT_EQ(board.get<int32_t>(kClear, 3), 1);
}

// The register is a 33-bit two's complement number: bit 32 is the sign,
// bits above it do not count.
TEST(LineSignalAnalyzer, TheDifferenceIsA33BitSignedValue) {
    struct Case {
        uint64_t held;
        int64_t read;
    };
    const Case cases[] = {
        {(uint64_t{1} << 33) - 1, -1},
        {uint64_t{1} << 32, -4294967296LL},
        {(uint64_t{1} << 32) - 1, 4294967295LL},
        {0, 0},
        {5, 5},
        {(uint64_t{1} << 40) | 5, 5},
        {~uint64_t{0}, -1},
    };
    TriggerBoard board("BinaRowTrichrome");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held);
        board.hold("Analyzer_Difference_Status", static_cast<int64_t>(c.held));
        simhost_clear_calls();
        int64_t value = 0;
        ASSERT_EQ(board.plugin.api.Fg_getParameterWithType(board.plugin.fg(), kDifference, &value, 1,
                                                           FG_PARAM_TYPE_INT64), 0);
        EXPECT_EQ(value, c.read);
        const std::vector<DesignAccess> reads = designAccesses(board.prefix);
        ASSERT_EQ(reads.size(), 1u);
        EXPECT_EQ(reads[0].name, "Analyzer_Difference_Status");
        EXPECT_EQ(reads[0].call.type, FG_PARAM_TYPE_INT64);
        EXPECT_EQ(reads[0].call.dmaIndex, 1);
    }
    // A failed read leaves the caller's value alone (asked with a type code
    // whose 8 bytes the typed get does not clear first).
    simhost_fail("Fg_getParameterWithType", board.id("Analyzer_Difference_Status"), kHostError);
    int64_t value = 12345;
    EXPECT_EQ(board.plugin.api.Fg_getParameterWithType(board.plugin.fg(), kDifference, &value, 0, FG_PARAM_TYPE_UINT32),
              kHostError);
    EXPECT_EQ(value, 12345);
}

// Periods come as doubles the way the design gives them, pulse counts as
// words; none of the readings takes a set.
TEST(LineSignalAnalyzer, ReadingsComeStraightFromTheDesign) {
    LogCapture log(4);
    TriggerBoard board("TetraRowTrichrome");
    log.clear();
    struct Reading {
        int id;
        std::string name;
        FgParamTypes type;
    };
    const Reading readings[] = {
        {200422, "Analyzer_Analyzer0_PeriodCurrent", FG_PARAM_TYPE_DOUBLE},
        {200423, "Analyzer_Analyzer0_PeriodMax", FG_PARAM_TYPE_DOUBLE},
        {200424, "Analyzer_Analyzer0_PeriodMin", FG_PARAM_TYPE_DOUBLE},
        {200432, "Analyzer_Analyzer1_PeriodCurrent", FG_PARAM_TYPE_DOUBLE},
        {200433, "Analyzer_Analyzer1_PeriodMax", FG_PARAM_TYPE_DOUBLE},
        {200434, "Analyzer_Analyzer1_PeriodMin", FG_PARAM_TYPE_DOUBLE},
        {200425, "Analyzer_Analyzer0_PulseCountSignal_Status", FG_PARAM_TYPE_UINT32},
        {200435, "Analyzer_Analyzer1_PulseCountSignal_Status", FG_PARAM_TYPE_UINT32},
    };
    double period = 0.008;
    uint32_t count = 4000000000u;
    for (const Reading& r : readings) {
        SCOPED_TRACE(r.name);
        if (r.type == FG_PARAM_TYPE_DOUBLE) {
            period *= 3.5;  // a different value each
            simhost_set_double(board.id(r.name), period);
        } else {
            board.hold(r.name, ++count);
        }
        simhost_clear_calls();
        if (r.type == FG_PARAM_TYPE_DOUBLE)
            EXPECT_EQ(board.get<double>(r.id, 3), period);
        else
            EXPECT_EQ(board.get<uint32_t>(r.id, 3), count);
        const std::vector<DesignAccess> reads = designAccesses(board.prefix);
        ASSERT_EQ(reads.size(), 1u);
        EXPECT_EQ(reads[0].name, r.name);
        EXPECT_EQ(reads[0].call.type, r.type);
        EXPECT_EQ(reads[0].call.dmaIndex, 3);
        EXPECT_EQ(board.set<uint32_t>(r.id, 1, 0), -12);
    }
    EXPECT_EQ(board.set<uint32_t>(kDifference, 1, 0), -12);
    EXPECT_EQ(log.count(), std::size(readings) + 1);
    EXPECT_EQ(board.writes(0), Lines{});
}

// ---- Custom signal events ---------------------------------------------------------------------------

// The index of a design event in the loaded design; -1 when it has none.
int eventIndex(Plugin& plugin, const std::string& name) {
    fpga_design* design = nullptr;
    plugin.api.Info(0x1040, 0, 0, &design, nullptr);
    for (int i = 0; i < 64; ++i) {
        const GlivEvent* event = GlivGetEvent(design, i);
        if (!event) break;
        if (name == event->name) return i;
    }
    return -1;
}

TEST(LineCustomSignalEvents, EachEventIsTheBoardsDesignEvent) {
    for (const std::string applet :
         {"TetraRowTrichrome", "TetraRowMono", "BinaRowTrichrome", "BinaRowMono", "UnoRowTrichrome", "UnoRowMono"}) {
        TriggerBoard board(applet);
        for (int n = 0; n < 2; ++n) {
            const std::string sdkName = "FG_CUSTOM_SIGNAL_EVENT_" + std::to_string(n);
            SCOPED_TRACE(applet + " " + sdkName);
            const int index = eventIndex(board.plugin, board.prefix + "Events_Events_LVAL_FVAL_CustomSignalEvent" +
                                                            std::to_string(n));
            ASSERT_GE(index, 0);
            const uint64_t mask = uint64_t{1} << index;
            EXPECT_EQ(board.plugin.api.Fg_getEventMask(board.plugin.fg(), sdkName.c_str()), mask);
            EXPECT_STREQ(board.plugin.api.Fg_getEventName(board.plugin.fg(), mask), sdkName.c_str());
        }
    }
}

}  // namespace
