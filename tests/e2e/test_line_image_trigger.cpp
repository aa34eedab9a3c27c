// Image trigger of the line-scan applets: its input, flash and software
// trigger, the trigger mode and the image window it cuts from the stream of
// lines, and the line-scan height and Y offset that keep the buffer and the
// window together. From the typed set to the design writes in the host's
// call log, the values read back and the live records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "image_fixture.h"

using namespace testing_support;

namespace {

// Plug-in parameter ids as the host passes them. The design names they reach are checked through
// writes().
enum Id : int {
    kHeight = 200,
    kYOffset = 400,
    kWidth = 100,
    kXOffset = 300,
    kSensorHeight = 200221,
    kVantagePoint = 300112,
    kMode = 8104,
    kTriggerOn = 8106,
    kSource = 8113,
    kPolarity = 8116,
    kGateDelay = 8118,
    kDebounce = 110064,
    kAsyncHeight = 110067,
    kBusy = 110066,
    kFlashOn = 8600,
    kFlashPolarity = 24060,
    kStrobeDelay = 8700,
    kSoftwarePulse = 8800,
    kSoftwareLevel = 8801,
};
// Mode values the plug-in accepts. The design receives its own code: 0 for free run, 1 for both
// async modes and 2 for both gated modes. The values 1, 3, 4, 7 and -1 are refused.
enum Mode : int32_t { kFreeRun = 0, kAsyncTrigger = 2, kAsyncMulti = 8, kGated = 5, kGatedMulti = 6 };
// The failure code injected into the simulated host. The plug-in is expected to return it
// unchanged.
constexpr int kHostError = -77;
// The four input parameters whose access words follow the trigger mode. inputAccess adds the async
// height as a fifth.
constexpr int kImageInputs[] = {kSource, kPolarity, kGateDelay, kDebounce};

const std::vector<std::string> kLineApplets = {"TetraRowTrichrome", "TetraRowMono",    "BinaRowTrichrome",
                                               "BinaRowMono",       "UnoRowTrichrome", "UnoRowMono"};

std::string processPrefix(int k) { return "Device1_Process" + std::to_string(k) + "_"; }
// For example, triggerName(2, "YLength") gives "Device1_Process2_Trigger_Trigger_YLength".
std::string triggerName(int k, const std::string& name) { return processPrefix(k) + "Trigger_Trigger_" + name; }

// The type code the design gives a parameter of a camera.
int typeOf(const std::string& name) {
    // Names arrive here already stripped by writes(). Any parameter not listed is expected as
    // UINT32, so a new int32 or double write must be added here.
    if (name == "Buffer_0_YMirror") return FG_PARAM_TYPE_INT32;
    if (name == "ImgTrgDebouncingTime") return FG_PARAM_TYPE_DOUBLE;
    return FG_PARAM_TYPE_UINT32;
}

// The design writes since the last clear as "Name=value", names after
// "Device1_Process<k>_" and then after "Trigger_Trigger_"; each checked to
// reach camera k's process with DMA index k and its parameter's type code.
std::vector<std::string> writes(int k) {
    std::vector<std::string> out;
    const std::string process = processPrefix(k), trigger = "Trigger_Trigger_";
    // Each host write since the last simhost_clear_calls is checked and formatted, in the order
    // the host received it.
    for (const HostWrite& w : ImageBoard::writes()) {
        std::string name = w.name;
        EXPECT_EQ(name.rfind(process, 0), 0u) << name;
        // The prefix is removed only when it matches. A write to another process therefore keeps
        // its full name after its EXPECT fails.
        if (name.rfind(process, 0) == 0) name.erase(0, process.size());
        // Only the Trigger_Trigger_ prefix is stripped.
        // "Trigger_InputSignal_ImgTrgInSource_Input_Select" keeps its prefix.
        if (name.rfind(trigger, 0) == 0) name.erase(0, trigger.size());
        EXPECT_EQ(w.dmaIndex, k) << name;
        EXPECT_EQ(w.type, typeOf(name)) << name;
        std::ostringstream value;
        // Doubles use the stream's default of six significant digits, so 0.112 prints as "0.112".
        // The debounce test formats its expectation the same way.
        if (w.type == FG_PARAM_TYPE_DOUBLE)
            value << w.real;
        else
            value << w.value;
        out.push_back(name + "=" + value.str());
    }
    return out;
}

using Writes = std::vector<std::string>;

// The window in the order every writer of it keeps: offset cleared, length,
// offset, image height.
Writes window(uint32_t length, uint32_t offset, uint32_t height) {
    // For example, window(700, 10, 700) gives YOffset=0, YLength=700, YOffset=10,
    // ImageHeight_ImageHeight=700.
    return {"YOffset=0", "YLength=" + std::to_string(length), "YOffset=" + std::to_string(offset),
            "ImageHeight_ImageHeight=" + std::to_string(height)};
}

// Takes the left side by value, so expectations can be chained with + without changing either
// operand.
Writes operator+(Writes a, const Writes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct LineBoard : ImageBoard {
    // last is cameraCount - 1: 3 on the TetraRow applets, 1 on BinaRow and 0 on UnoRow.
    explicit LineBoard(const std::string& applet) : ImageBoard(applet), last(cameraCount(applet) - 1) {}

    // Sets the values in order on camera k, each expected to pass.
    void setAll(std::initializer_list<std::pair<int, int64_t>> values, int k) {
        // Every value passes through uint32_t, whatever the parameter's type. A failed ASSERT
        // returns from this helper only, not from the test.
        for (const auto& [id, value] : values)
            ASSERT_EQ(set<uint32_t>(id, static_cast<uint32_t>(value), k), 0) << id << " = " << value;
        // Clearing afterwards keeps these set-up writes out of the next writes() check.
        simhost_clear_calls();
    }
    uint32_t maximum(int id, int port) {
        // Returns 0 when the port has no record for the id, which fails any expected maximum.
        const RegisterInfo* r = record(id, port);
        return r ? r->value.u32.max : 0;
    }
    std::vector<int> inputAccess(int port) {
        std::vector<int> words;
        for (int id : kImageInputs) words.push_back(access(id, port));
        words.push_back(access(kAsyncHeight, port));
        return words;
    }
    // The current value in the simulated design, not the plug-in's cache.
    int64_t inDesign(const std::string& name) { return simhost_get_int(designId(name)); }

    int last;  // the applet's last camera
};

// ---- Inputs, flash and software trigger ----------------------------------------------------

TEST(LineImageTrigger, PlainSettersWriteTheirRegisterAndReadBack) {
    struct Case {
        int id;
        int32_t value;
        int result;
        Writes writes;
    };
    // The prefix of the select write, which writes() leaves in place.
    const std::string select = "Trigger_InputSignal_ImgTrgInSource_Input_Select=";
    // Sources 0 to 7 select inputs 0 to 7, and 16 to 19 select 8 to 11, so 19 gives 11. The values
    // 8 to 15, 20 and -2 are refused with -6000 and write nothing.
    const Case cases[] = {
        // Board inputs are source class 2 and their index; the software trigger class 4 and index 0.
        {kSource, -1, 0, {"ImgTrgInSource=4", select + "0"}},
        {kSource, 0, 0, {"ImgTrgInSource=2", select + "0"}},
        {kSource, 3, 0, {"ImgTrgInSource=2", select + "3"}},
        {kSource, 7, 0, {"ImgTrgInSource=2", select + "7"}},
        {kSource, 16, 0, {"ImgTrgInSource=2", select + "8"}},
        {kSource, 17, 0, {"ImgTrgInSource=2", select + "9"}},
        {kSource, 19, 0, {"ImgTrgInSource=2", select + "11"}},
        {kSource, 17, 0, {"ImgTrgInSource=2", select + "9"}},  // the same source writes both again
        {kSource, 8, -6000, {}},
        {kSource, 15, -6000, {}},
        {kSource, 20, -6000, {}},
        {kSource, -2, -6000, {}},
        // The input polarity and the software level pass through; the flash polarity is inverted.
        {kPolarity, 1, 0, {"ImgTrgInPolarity=1"}},
        {kPolarity, 0, 0, {"ImgTrgInPolarity=0"}},
        {kPolarity, 2, -6000, {}},
        {kFlashPolarity, 0, 0, {"FlashPolarity=1"}},
        {kFlashPolarity, 1, 0, {"FlashPolarity=0"}},
        {kFlashPolarity, -1, -6000, {}},
        {kSoftwareLevel, 1, 0, {"SoftwareTrgInput=1"}},
        {kSoftwareLevel, 0, 0, {"SoftwareTrgInput=0"}},
        {kSoftwareLevel, 2, -6000, {}},
        {kTriggerOn, 0, 0, {"ImgTriggerEnable=0"}},
        {kTriggerOn, 1, 0, {"ImgTriggerEnable=1"}},
        {kTriggerOn, 2, -6000, {}},
        {kFlashOn, 0, 0, {"FlashEnable=0"}},
        {kFlashOn, 3, -6000, {}},
        {kGateDelay, 65535, 0, {"ImgTrgDelay=65535"}},
        {kGateDelay, 65536, -6000, {}},
        {kStrobeDelay, 0, 0, {"FlashDelay=0"}},
        {kStrobeDelay, 65535, 0, {"FlashDelay=65535"}},
        {kStrobeDelay, 65536, -6000, {}},
        {kSoftwarePulse, 0, -6000, {}},
        {kSoftwarePulse, 2, -6000, {}},
        {kSoftwarePulse, 1, 0, {"SoftwareTrgPulse=1"}},
    };
    // Each applet is tested on its last camera, so the DMA index differs from applet to applet.
    for (const std::string& applet : kLineApplets) {
        LineBoard board(applet);
        const int k = board.last;
        for (const Case& c : cases) {
            SCOPED_TRACE(applet + " id " + std::to_string(c.id) + " = " + std::to_string(c.value));
            // Read before the log is cleared, so this read does not show in writes(). A refused
            // set must leave this value as it is.
            const int32_t before = board.get<int32_t>(c.id, k);
            simhost_clear_calls();
            EXPECT_EQ(board.set<int32_t>(c.id, c.value, k), c.result);
            EXPECT_EQ(writes(k), c.writes);
            // Any non-zero result means the cached value is unchanged. Success means it reads back
            // exactly what was set.
            EXPECT_EQ(board.get<int32_t>(c.id, k), c.result ? before : c.value);
        }
    }
}

TEST(LineImageTrigger, DebounceTimeIsTheCameraOwnDoubleOnly) {
    struct Case {
        double microseconds;
        int result;
    };
    // Values from 0.008 to 30 microseconds inclusive are accepted. 0.007, 30.001 and NaN are
    // refused.
    const Case cases[] = {{0.008, 0}, {30.0, 0}, {0.112, 0}, {7.5, 0}, {0.007, -6000}, {30.001, -6000},
                          {std::nan(""), -6000}};
    LineBoard board("TetraRowTrichrome");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.microseconds);
        const double before = board.get<double>(kDebounce, 2);
        simhost_clear_calls();
        EXPECT_EQ(board.set<double>(kDebounce, c.microseconds, 2), c.result);
        // Formatted with the same default stream precision as writes(), so both sides produce the
        // same text.
        std::ostringstream written;
        written << "ImgTrgDebouncingTime=" << c.microseconds;
        // Nothing else, the board's debounce prescaler least of all.
        EXPECT_EQ(writes(2), c.result ? Writes{} : Writes{written.str()});
        EXPECT_EQ(board.get<double>(kDebounce, 2), c.result ? before : c.microseconds);
    }
}

TEST(LineImageTrigger, SoftwarePulseFiresOncePerCallInEveryModeAndBusyState) {
    LineBoard board("BinaRowMono");
    const int k = 1;
    // Five modes times two busy states gives ten rounds, and each round expects two writes from
    // two calls.
    for (int32_t mode : {kFreeRun, kAsyncTrigger, kAsyncMulti, kGated, kGatedMulti}) {
        for (int64_t busy : {0, 1}) {
            SCOPED_TRACE("mode " + std::to_string(mode) + " busy " + std::to_string(busy));
            ASSERT_EQ(board.set<int32_t>(kMode, mode, k), 0);
            // Puts the busy flag into the simulated design before the pulses.
            simhost_set_status(designId(triggerName(k, "ImgTrgIsBusy")), busy);
            simhost_clear_calls();
            EXPECT_EQ(board.set<int32_t>(kSoftwarePulse, 1, k), 0);
            EXPECT_EQ(board.set<int32_t>(kSoftwarePulse, 1, k), 0);
            EXPECT_EQ(writes(k), (Writes{"SoftwareTrgPulse=1", "SoftwareTrgPulse=1"}));
            EXPECT_EQ(board.get<int32_t>(kSoftwarePulse, k), 1);
        }
    }
}

TEST(LineImageTrigger, BusyFlagIsReadFromTheDesignAndCannotBeSet) {
    LineBoard board("TetraRowMono");
    const int k = 3;
    // The host id of camera 3's busy flag. It is used both to set the flag and to match the single
    // read.
    const int busy = designId(triggerName(k, "ImgTrgIsBusy"));
    for (int64_t flag : {1, 0}) {
        simhost_set_status(busy, flag);
        simhost_clear_calls();
        // Each get must reach the host: one read per call, with DMA index 3 and type UINT32, even
        // though the caller asks for int32.
        EXPECT_EQ(board.get<int32_t>(kBusy, k), flag);
        const std::vector<SimHostCall> reads = hostCalls("Fg_getParameterWithType");
        ASSERT_EQ(reads.size(), 1u);
        EXPECT_EQ(reads[0].id, busy);
        EXPECT_EQ(reads[0].dmaIndex, k);
        EXPECT_EQ(reads[0].type, FG_PARAM_TYPE_UINT32);
    }
    simhost_clear_calls();
    // The flag cannot be set: the set answers -12 and writes nothing, and a get into a null buffer
    // answers -2070.
    EXPECT_EQ(board.set<int32_t>(kBusy, 1, k), -12);
    EXPECT_EQ(writes(k), Writes{});
    EXPECT_EQ(board.api.Fg_getParameterWithType(board.fg(), kBusy, nullptr, k, FG_PARAM_TYPE_INT32), -2070);
    // An injected read failure is passed through as kHostError.
    simhost_fail("Fg_getParameterWithType", busy, kHostError);
    int32_t value = 0;
    EXPECT_EQ(board.api.Fg_getParameterWithType(board.fg(), kBusy, &value, k, FG_PARAM_TYPE_INT32), kHostError);
}

// ---- Mode and window -------------------------------------------------------------------------

TEST(LineImageTrigger, ModeWritesItsTableTheWindowAndThenTheAccessWords) {
    // design and maxGated are the values written to ImgTriggerMode and MaxGatedHeight. length is
    // the window's YLength.
    struct Case {
        int32_t mode;
        uint32_t design, maxGated, length;
        std::vector<int> access;  // the four inputs, then the async height
    };
    // Height 700, Y offset 10, async height 500.
    const Case cases[] = {
        {kAsyncTrigger, 1, 0, 700, {7, 7, 7, 7, 1}},
        {kAsyncMulti, 1, 0, 500, {7, 7, 7, 7, 7}},
        {kGatedMulti, 2, 1, 8388607, {7, 7, 7, 7, 1}},
        {kGated, 2, 0, 700, {7, 7, 7, 7, 1}},
        {kFreeRun, 0, 0, 700, {1, 1, 1, 1, 1}},
    };
    for (const std::string& applet : kLineApplets) {
        LineBoard board(applet);
        const int k = board.last;
        // With height 700, offset 10 and async height 500, the length shows which source each mode
        // uses: 500 in async multi, 8388607 in gated multi and 700 in the other modes.
        board.setAll({{kHeight, 700}, {kYOffset, 10}, {kAsyncHeight, 500}}, k);
        // Camera k's access words before any mode is set. Camera 0 is later expected to keep
        // exactly these, so the two cameras are taken to start alike.
        const std::vector<int> catalogue = board.inputAccess(k);
        for (const Case& c : cases) {
            // A repeated mode writes everything again.
            for (int round = 0; round < 2; ++round) {
                SCOPED_TRACE(applet + " mode " + std::to_string(c.mode) + " round " + std::to_string(round));
                simhost_clear_calls();
                ASSERT_EQ(board.set<int32_t>(kMode, c.mode, k), 0);
                // Every accepted mode writes the mode code, then MaxGatedHeight, then the window
                // with image height 700. Both rounds write the same.
                EXPECT_EQ(writes(k), (Writes{"ImgTriggerMode=" + std::to_string(c.design),
                                             "MaxGatedHeight=" + std::to_string(c.maxGated)} +
                                      window(c.length, 10, 700)));
                EXPECT_EQ(board.get<int32_t>(kMode, k), c.mode);
                // Free run gives 1 for all five words. Both async modes and both gated modes give
                // 7 for the inputs, and only async multi also gives 7 for the async height.
                EXPECT_EQ(board.inputAccess(k), c.access);
                // Another camera's records are its own.
                if (k > 0) {
                    EXPECT_EQ(board.inputAccess(0), catalogue);
                }
            }
        }
        // The last accepted case is kFreeRun, so a refused mode must leave free run and its all-1
        // access words in place.
        for (int32_t refused : {1, 3, 4, 7, -1}) {
            SCOPED_TRACE(applet + " refused mode " + std::to_string(refused));
            simhost_clear_calls();
            EXPECT_EQ(board.set<int32_t>(kMode, refused, k), -6000);
            EXPECT_EQ(writes(k), Writes{});
            EXPECT_EQ(board.get<int32_t>(kMode, k), kFreeRun);
            EXPECT_EQ(board.inputAccess(k), (std::vector<int>{1, 1, 1, 1, 1}));
        }
    }
}

TEST(LineImageTrigger, AsyncHeightIsTheWindowLengthOnlyInTheMultiBufferMode) {
    struct Case {
        int32_t mode;
        int64_t value;
        int result;
        Writes writes;
    };
    // Y offset 10; the image height is not written.
    const Writes none;
    // In async multi the value becomes YLength, written between the offset clear and the restore,
    // and it is accepted from 1 to 16777216. In the other modes it is only cached.
    const Case cases[] = {
        {kAsyncMulti, 500, 0, {"YOffset=0", "YLength=500", "YOffset=10"}},
        {kAsyncMulti, 1, 0, {"YOffset=0", "YLength=1", "YOffset=10"}},
        {kAsyncMulti, 16777216, 0, {"YOffset=0", "YLength=16777216", "YOffset=10"}},
        {kAsyncMulti, 0, -6000, none},
        {kAsyncMulti, 16777217, -6000, none},
        {kAsyncMulti, 4294967295, -6000, none},
        {kFreeRun, 300, 0, none},
        {kAsyncTrigger, 301, 0, none},
        {kGated, 302, 0, none},
        {kGatedMulti, 303, 0, none},
    };
    LineBoard board("UnoRowTrichrome");
    board.setAll({{kYOffset, 10}}, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " value " + std::to_string(c.value));
        ASSERT_EQ(board.set<int32_t>(kMode, c.mode, 0), 0);
        // Read after the mode is set, so before is whatever the previous case left.
        const uint32_t before = board.get<uint32_t>(kAsyncHeight, 0);
        simhost_clear_calls();
        // The int64 table values fit uint32_t, so 4294967295 reaches the plug-in unchanged and is
        // refused.
        EXPECT_EQ(board.set<uint32_t>(kAsyncHeight, static_cast<uint32_t>(c.value), 0), c.result);
        EXPECT_EQ(writes(0), c.writes);
        EXPECT_EQ(board.get<uint32_t>(kAsyncHeight, 0), c.result ? before : c.value);
    }
    // The value cached in another mode becomes the length once the mode takes it.
    simhost_clear_calls();
    // The value 303, cached in gated multi, is now written as YLength. The image height is still
    // the start value 1024.
    ASSERT_EQ(board.set<int32_t>(kMode, kAsyncMulti, 0), 0);
    EXPECT_EQ(writes(0), (Writes{"ImgTriggerMode=1", "MaxGatedHeight=0"} + window(303, 10, 1024)));
}

TEST(LineImageTrigger, StartValuesGiveTheStartUpWindowOnEveryCamera) {
    for (const std::string& applet : kLineApplets) {
        LineBoard board(applet);
        for (int k = 0; k <= board.last; ++k) {
            SCOPED_TRACE(applet + " camera " + std::to_string(k));
            // The start values, in the order the start-up applies them.
            board.setAll({{kHeight, 1024}, {kYOffset, 0}}, k);
            ASSERT_EQ(board.set<int32_t>(kMode, kFreeRun, k), 0);
            EXPECT_EQ(writes(k), (Writes{"ImgTriggerMode=0", "MaxGatedHeight=0"} + window(1024, 0, 1024)));
            simhost_clear_calls();
            // In free run the async height is only cached, so setting it writes nothing.
            ASSERT_EQ(board.set<uint32_t>(kAsyncHeight, 1024, k), 0);
            EXPECT_EQ(writes(k), Writes{});
            // The design itself ends with offset 0, length 1024 and image height 1024 on every
            // camera.
            EXPECT_EQ(board.inDesign(triggerName(k, "YOffset")), 0);
            EXPECT_EQ(board.inDesign(triggerName(k, "YLength")), 1024);
            EXPECT_EQ(board.inDesign(processPrefix(k) + "ImageHeight_ImageHeight"), 1024);
            EXPECT_EQ(board.inputAccess(k), (std::vector<int>{1, 1, 1, 1, 1}));
        }
    }
}

// ---- Height and Y offset ---------------------------------------------------------------------

// The buffer geometry of the 1024 x 1024 start values at top left, without
// a buffer Y offset. A previous value of the parameter set of 2 or more
// puts the mirror flags before the sensor height.
Writes buffer(uint32_t height, uint32_t previous = 1024) {
    // buffer(1000) puts XMirror and YMirror before SensorHeight=1, because its default previous
    // value is 1024. buffer(1000, 0) puts SensorHeight=1 first.
    const Writes mirrors = {"Buffer_0_XMirror=0", "Buffer_0_YMirror=0"};
    const Writes sensorHeight = {"Buffer_0_SensorHeight=1"};
    return Writes{"Buffer_0_SensorWidth=1024"} + (previous >= 2 ? mirrors + sensorHeight : sensorHeight + mirrors) +
           Writes{"Buffer_0_PixelFormat=8", "Buffer_0_XLength=1024", "Buffer_0_XOffset=0",
                  "Buffer_0_YLength=" + std::to_string(height)};
}

TEST(LineImageTrigger, HeightAndYOffsetWriteTheBufferThenTheWindow) {
    LineBoard board("BinaRowTrichrome");
    const int k = 1;
    // Gated multi makes the window length 8388607 for the height writes below.
    ASSERT_EQ(board.set<int32_t>(kMode, kGatedMulti, k), 0);
    simhost_clear_calls();
    ASSERT_EQ(board.set<uint32_t>(kHeight, 1000, k), 0);
    EXPECT_EQ(writes(k), buffer(1000) + window(8388607, 0, 1000));
    simhost_clear_calls();
    ASSERT_EQ(board.set<uint32_t>(kYOffset, 40, k), 0);
    // The y offset's previous value was 0, so this set writes SensorHeight before the mirrors. The
    // buffer's YLength stays 1000.
    EXPECT_EQ(writes(k), buffer(1000, 0) + window(8388607, 40, 1000));
    // In the multi-buffer mode the height is the image's, not the window's.
    ASSERT_EQ(board.set<int32_t>(kMode, kAsyncMulti, k), 0);
    simhost_clear_calls();
    ASSERT_EQ(board.set<uint32_t>(kHeight, 1000, k), 0);
    // After the switch to async multi, the window length is the async height's start value 1024,
    // while the image height stays 1000.
    EXPECT_EQ(writes(k), buffer(1000) + window(1024, 40, 1000));
}

TEST(LineImageTrigger, UnmirroredHeightAndOffsetAreBoundedEachAlone) {
    struct Case {
        int id;
        int64_t value;
        int result;
    };
    // Height runs from 1 to 8388607 and the offset from 0 to 8388607, each regardless of the
    // other. The last accepted values leave both at 8388607.
    const Case cases[] = {
        {kHeight, 0, -6000},       {kHeight, 1, 0},           {kHeight, 8388607, 0}, {kHeight, 8388608, -6000},
        {kYOffset, 8388607, 0},    {kYOffset, 8388608, -6000}, {kYOffset, 0, 0},     {kYOffset, 8388607, 0},
        {kHeight, 4294967295, -6000},
    };
    LineBoard board("TetraRowMono");
    const int k = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE("id " + std::to_string(c.id) + " = " + std::to_string(c.value));
        const uint32_t before = board.get<uint32_t>(c.id, k);
        simhost_clear_calls();
        EXPECT_EQ(board.set<uint32_t>(c.id, static_cast<uint32_t>(c.value), k), c.result);
        // Only a refused set is checked for silence. The writes of an accepted set are checked in
        // HeightAndYOffsetWriteTheBufferThenTheWindow.
        if (c.result) {
            EXPECT_EQ(writes(k), Writes{});
        }
        EXPECT_EQ(board.get<uint32_t>(c.id, k), c.result ? before : c.value);
        // Neither shrinks the other's maximum.
        if (!c.result) {
            EXPECT_EQ(board.maximum(kHeight, k), 8388607u);
            EXPECT_EQ(board.maximum(kYOffset, k), 8388607u);
        }
    }
    EXPECT_EQ(board.get<uint32_t>(kHeight, k), 8388607u);
    EXPECT_EQ(board.get<uint32_t>(kYOffset, k), 8388607u);
}

TEST(LineImageTrigger, MirroredWindowStaysOnTheSensor) {
    struct Case {
        int id;
        uint32_t value;
        int result;
        uint32_t heightMax, offsetMax;  // published after an accepted value
    };
    // Sensor height 1024, Y mirrored.
    const Case cases[] = {
        {kHeight, 1025, -6000, 0, 0}, {kHeight, 1000, 0, 0, 24},  {kYOffset, 25, -6000, 0, 0},
        {kYOffset, 24, 0, 1000, 0},   {kHeight, 1001, -6000, 0, 0}, {kHeight, 1000, 0, 0, 24},
        {kYOffset, 0, 0, 1024, 0},    {kHeight, 1024, 0, 0, 0},   {kYOffset, 1, -6000, 0, 0},
    };
    // Vantage points 2 and 3 both mirror Y. With sensor height 1024, height 1000 leaves an offset
    // maximum of 24, so offset 25 is refused and 24 accepted, which caps the height at 1000.
    // Offset 0 reopens it to 1024, and height 1024 closes the offset to 0.
    for (int32_t vantagePoint : {2, 3}) {
        // A fresh board for each vantage point, so each run starts from height 1024 and offset 0,
        // and height 1025 is refused.
        LineBoard board("UnoRowMono");
        ASSERT_EQ(board.set<int32_t>(kVantagePoint, vantagePoint, 0), 0);
        for (const Case& c : cases) {
            SCOPED_TRACE("vantage point " + std::to_string(vantagePoint) + " id " + std::to_string(c.id) + " = " +
                         std::to_string(c.value));
            const uint32_t before = board.get<uint32_t>(c.id, 0);
            simhost_clear_calls();
            EXPECT_EQ(board.set<uint32_t>(c.id, c.value, 0), c.result);
            EXPECT_EQ(board.get<uint32_t>(c.id, 0), c.result ? before : c.value);
            if (c.result) {
                EXPECT_EQ(writes(0), Writes{});
                continue;
            }
            const Writes all = writes(0);
            // An accepted value rewrites the buffer with Y mirrored and the full sensor height.
            // The order of the other writes is not checked here.
            EXPECT_NE(std::find(all.begin(), all.end(), "Buffer_0_YMirror=1"), all.end());
            EXPECT_NE(std::find(all.begin(), all.end(), "Buffer_0_SensorHeight=1024"), all.end());
            // Only the other parameter's maximum is checked, against the case's heightMax or
            // offsetMax.
            EXPECT_EQ(board.maximum(c.id == kHeight ? kYOffset : kHeight, 0),
                      c.id == kHeight ? c.offsetMax : c.heightMax);
        }
    }
}

// ---- Failures after the first write ----------------------------------------------------------

TEST(LineImageTrigger, FailingWindowWriteKeepsTheBufferAndRestoresTheValue) {
    LineBoard board("TetraRowTrichrome");
    const int k = 3;
    // Fails only camera 3's YLength write, so the buffer writes before it succeed.
    const int length = designId(triggerName(k, "YLength"));
    simhost_fail("Fg_setParameterWithType", length, kHostError);
    EXPECT_EQ(board.set<uint32_t>(kHeight, 1000, k), kHostError);
    // The writes stop at the failing YLength: first the buffer, then the offset clear. Neither the
    // offset restore nor the image height follows.
    EXPECT_EQ(writes(k), (buffer(1000) + Writes{"YOffset=0", "YLength=1000"}));
    // The design has the new buffer geometry and a cleared offset; the
    // cache the old height; the records were not republished.
    EXPECT_EQ(board.inDesign(processPrefix(k) + "Buffer_0_YLength"), 1000);
    EXPECT_EQ(board.inDesign(triggerName(k, "YOffset")), 0);
    EXPECT_EQ(board.get<uint32_t>(kHeight, k), 1024u);
    // The offset maximum 8388606 is the same start-up value the catalogue test checks.
    EXPECT_EQ(board.maximum(kYOffset, k), 8388606u);
    EXPECT_EQ(board.maximum(kWidth, k), 65536u);
    EXPECT_EQ(board.maximum(kXOffset, k), 65528u);

    simhost_clear_calls();
    // The offset set fails at the same YLength write, and its cache stays 0.
    EXPECT_EQ(board.set<uint32_t>(kYOffset, 5, k), kHostError);
    EXPECT_EQ(board.get<uint32_t>(kYOffset, k), 0u);

    // The async height in its mode: the offset stays cleared.
    simhost_fail("Fg_setParameterWithType", length, 0);
    ASSERT_EQ(board.set<int32_t>(kMode, kAsyncMulti, k), 0);
    ASSERT_EQ(board.set<uint32_t>(kYOffset, 7, k), 0);
    simhost_fail("Fg_setParameterWithType", length, kHostError);
    simhost_clear_calls();
    // In async multi an async height set writes the window. The failure stops after YLength,
    // leaving the design offset at 0 rather than 7 and the cache at 1024.
    EXPECT_EQ(board.set<uint32_t>(kAsyncHeight, 500, k), kHostError);
    EXPECT_EQ(writes(k), (Writes{"YOffset=0", "YLength=500"}));
    EXPECT_EQ(board.inDesign(triggerName(k, "YOffset")), 0);
    EXPECT_EQ(board.get<uint32_t>(kAsyncHeight, k), 1024u);
}

TEST(LineImageTrigger, FailingModeWriteLeavesTheAccessWords) {
    struct Case {
        const char* failing;
        Writes writes;
    };
    // Each case fails one write of the mode's sequence on a fresh board. The failing write still
    // appears in the log, and nothing after it is sent.
    const Case cases[] = {
        {"ImgTriggerMode", {"ImgTriggerMode=1"}},
        {"MaxGatedHeight", {"ImgTriggerMode=1", "MaxGatedHeight=0"}},
        {"YLength", {"ImgTriggerMode=1", "MaxGatedHeight=0", "YOffset=0", "YLength=1024"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failing);
        LineBoard board("BinaRowMono");
        const std::vector<int> catalogue = board.inputAccess(0);
        simhost_fail("Fg_setParameterWithType", designId(triggerName(0, c.failing)), kHostError);
        EXPECT_EQ(board.set<int32_t>(kMode, kAsyncMulti, 0), kHostError);
        EXPECT_EQ(writes(0), c.writes);
        // Whichever write failed, the mode stays free run and the access words stay as they were.
        EXPECT_EQ(board.get<int32_t>(kMode, 0), kFreeRun);
        EXPECT_EQ(board.inputAccess(0), catalogue);
    }
}

// ---- Catalogue ---------------------------------------------------------------------------------

// A group as "Name{child child ...}", parameters by SDK name.
std::string shape(const RegisterInfo* r) {
    // Non-group records print their SDK identifier. Groups print their display name and their
    // children in catalogue order. A null name or identifier prints "?".
    if (r->type != RI_GROUP) return r->identifier ? r->identifier : "?";
    std::string out = std::string(r->name ? r->name : "?") + "{";
    for (int32_t i = 0; i < r->value.group.childCount; ++i)
        out += (i ? " " : "") + shape(r->value.group.children[i]);
    return out + "}";
}

TEST(LineImageTrigger, CatalogueKeepsTheRoiOrderAndTheImageTriggerTree) {
    LineBoard board("TetraRowTrichrome");
    for (int port = 0; port <= board.last; ++port) {
        std::vector<std::string> groups;
        // Walks one port's top-level records through their next links.
        for (const RegisterInfo* g = board.api.Fg_getParameterInfo(board.fg(), port); g; g = g->next)
            groups.push_back(shape(g));
        // Matches whole top-level group strings, so any change in child order or nesting fails the
        // check.
        const auto has = [&](const std::string& s) { return std::find(groups.begin(), groups.end(), s) != groups.end(); };
        EXPECT_TRUE(has("ROI{FG_WIDTH FG_HEIGHT FG_XOFFSET FG_YOFFSET}")) << port;
        EXPECT_TRUE(has("Image Trigger / Flash{Image Trigger Input{Flash{FG_FLASH_POLARITY} "
                        "Software Trigger{FG_SENDSOFTWARETRIGGER FG_SETSOFTWARETRIGGER} FG_IMGTRIGGERINSRC "
                        "FG_IMGTRIGGERINPOLARITY FG_IMGTRIGGERGATEDELAY FG_IMGTRIGGERDEBOUNCING FG_STROBEPULSEDELAY} "
                        "FG_IMGTRIGGERMODE FG_IMGTRIGGERON FG_FLASHON FG_IMGTRIGGER_ASYNC_HEIGHT FG_IMGTRIGGER_IS_BUSY}"))
            << port;
        const RegisterInfo* height = board.record(kHeight, port);
        const RegisterInfo* offset = board.record(kYOffset, port);
        ASSERT_TRUE(height && offset);
        // At start-up the height spans 1 to 8388607 and the offset 0 to 8388606, on every port.
        EXPECT_EQ(height->value.u32.min, 1u);
        EXPECT_EQ(height->value.u32.max, 8388607u);
        EXPECT_EQ(offset->value.u32.min, 0u);
        EXPECT_EQ(offset->value.u32.max, 8388606u);
    }
}

}  // namespace
