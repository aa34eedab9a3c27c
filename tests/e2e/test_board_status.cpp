// Buffer and camera status, the board monitor and the applet information
// through the typed get: what each reads from the design, over how many
// DRAM banks, with which DMA index, and what a refused read answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "grabcore_sim.h"
#include "plugin_fixture.h"
#include "sim_host.h"

using testing_support::designId;
using testing_support::Plugin;

namespace {

// Tests the plugin's typed get for buffer and camera status, the board monitor and the applet
// texts against the simulated host. Each test builds a Board, which opens an applet and then
// clears the host's call log, so `reads()` sees only the design reads that the test's own gets
// cause. A test sets design values or failures in the simulator, asks for a parameter id from the
// enum, and checks both the answer and which design registers were read with which DMA index.
// Because the simulator's state and hooks are global, each Board resets them before it opens.
enum : int {
    kFillLevel = 110086,
    kOverflow = 110087,
    kCamStatus = 2000,
    kExtended = 2050,
    kTemperature = 200341,
    kLinkWidth = 200373,
    kGen2 = 200375,
    kDna = 200349,
    kDetection = 200381,
    kCurrent = 200350,
    kVoltage = 200351,
    kState = 200353,
    kAppletId = 24010,
    kBuildTime = 24011,
    kGlivFile = 24108,
};

// Opens the applet on a freshly reset host with flags 1, which skips the start-up defaults, then
// clears the call log so that only the test's accesses are recorded.
struct Board {
    Plugin plugin;
    explicit Board(const std::string& applet) : plugin(applet) {
        simhost_reset();
        EXPECT_TRUE(plugin.open(simhost_device(), 1));
        simhost_clear_calls();
    }
    // Returns the plugin's result code unchanged; the answer is written through `value` in the
    // layout that `type` names.
    int get(int id, void* value, int dma = 0, FgParamTypes type = FG_PARAM_TYPE_UINT32) {
        return plugin.api.Fg_getParameterWithType(plugin.fg(), id, value, dma, type);
    }
    // Seeds 0xDEAD so that an answer which is never written shows up, and fails the test on any
    // nonzero result.
    uint32_t word(int id, int dma = 0) {
        uint32_t v = 0xDEAD;
        EXPECT_EQ(get(id, &v, dma), 0) << id;
        return v;
    }
};

// The design reads since the last clear: name and DMA index.
std::vector<std::string> reads() {
    std::vector<std::string> out;
    // Writes are dropped; each read becomes "name@dma" so that tests can compare the order and DMA
    // index of reads.
    for (const auto& access : testing_support::designAccesses())
        if (!access.write) out.push_back(access.name + "@" + std::to_string(access.call.dmaIndex));
    return out;
}

// The fill level is the highest level over the camera's DRAM banks, and the extended status is 1
// plus 64 times the quarter that level falls in. For example, a level of 50 is in quarter 2, which
// gives 1 + 128 = 129. Levels 0 to 24, 25 to 49, 50 to 74 and 75 to 100 give 1, 65, 129 and 193.
TEST(BufferStatus, FillLevelAndExtendedStatusOverTheBanks) {
    struct Case {
        const char* applet;
        int camera;
        std::vector<int> levels;  // per bank
        uint32_t fill, extended;
    };
    const Case cases[] = {
        {"TetraFrameMosaic", 2, {0}, 0, 1},
        {"TetraFrameMosaic", 2, {24}, 24, 1},
        {"TetraFrameMosaic", 2, {25}, 25, 65},
        {"TetraFrameMosaic", 2, {49}, 49, 65},
        {"TetraFrameMosaic", 2, {50}, 50, 129},
        {"TetraFrameMosaic", 2, {74}, 74, 129},
        {"TetraFrameMosaic", 2, {75}, 75, 193},
        {"TetraFrameMosaic", 2, {100}, 100, 193},
        {"BinaFrameTrichrome", 1, {30}, 30, 65},
        {"BinaFrameMosaic", 1, {10, 60}, 60, 129},
        {"BinaFrameMono", 0, {60, 10}, 60, 129},
        {"UnoFrameMosaic", 0, {24, 0}, 24, 1},
        {"UnoFrameMono", 0, {5, 80, 20, 30}, 80, 193},
        {"UnoFrameTrichrome", 0, {0, 0, 0, 74}, 74, 129},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.applet) + " level " + std::to_string(c.fill));
        Board board(c.applet);
        const std::string process = "Device1_Process" + std::to_string(c.camera) + "_";
        const std::string flag = process + "Overflow_OverflowOccurred";
        std::vector<std::string> banks;
        // One level stands for a buffer with a single fill-level register; more levels stand for
        // one register per DRAM_A bank.
        if (c.levels.size() == 1)
            banks.push_back(process + "Buffer_0_DRAM_FillLevel");
        else
            for (std::size_t b = 0; b < c.levels.size(); ++b)
                banks.push_back(process + "Buffer_0_DRAM_DRAM_A_" + std::to_string(b) + "_FillLevel");
        for (std::size_t b = 0; b < banks.size(); ++b) simhost_set_status(designId(banks[b]), c.levels[b]);

        // With levels {10, 60} the answer is 60, the larger bank, not the first or the sum.
        EXPECT_EQ(board.word(kFillLevel, c.camera), c.fill);
        EXPECT_EQ(board.word(kOverflow, c.camera), 0u);
        // Clears the log so that only the extended status's reads are compared.
        simhost_clear_calls();
        EXPECT_EQ(board.word(kExtended, c.camera), c.extended);
        std::vector<std::string> expected = {flag + "@" + std::to_string(c.camera)};
        for (const std::string& b : banks) expected.push_back(b + "@" + std::to_string(c.camera));
        expected.push_back(flag + "@" + std::to_string(c.camera));
        EXPECT_EQ(reads(), expected) << "every bank of the camera's own buffer, the flag twice";

        // After an overflow no bank is read.
        simhost_set_status(designId(flag), 1);
        simhost_clear_calls();
        // A set overflow flag reports a full buffer, level 100. The extended status adds bit 5 to
        // quarter 3: 193 + 32 = 225.
        EXPECT_EQ(board.word(kFillLevel, c.camera), 100u);
        EXPECT_EQ(board.word(kExtended, c.camera), 225u);
        EXPECT_EQ(board.word(kOverflow, c.camera), 1u);
        // The fill level reads the flag once, the extended status reads it twice and the overflow
        // read once, so 1 + 2 + 1 = 4.
        EXPECT_EQ(reads().size(), 4u);
        EXPECT_EQ(board.word(kCamStatus, c.camera), 1u);
    }
}

// The flag is read twice; bit 5 is the second reading, the quarter follows
// the first.
void flipOverflow(const char*, void* context) {
    // `context` holds the flag's design id and a count of the plugin's typed gets. At the second
    // get the flag is cleared, so the first flag reading answers 1 and the second answers 0.
    auto* at = static_cast<std::pair<int, int>*>(context);
    if (++at->second == 2) simhost_set_status(at->first, 0);
}

TEST(BufferStatus, TheOverflowBitIsTheSecondReading) {
    Board board("TetraFrameMosaic");
    const int flag = designId("Device1_Process0_Overflow_OverflowOccurred");
    simhost_set_status(flag, 1);
    std::pair<int, int> at{flag, 0};
    simhost_set_hook("Fg_getParameterWithType", flipOverflow, &at);
    // The first reading of 1 counts as full, giving quarter 3 and 193. The second reading of 0
    // leaves bit 5 clear, so the answer is not 225.
    EXPECT_EQ(board.word(kExtended), 193u) << "full, no overflow bit";
    simhost_set_hook("Fg_getParameterWithType", nullptr, nullptr);

    // A flag word other than 1 is no overflow in either reading.
    simhost_set_status(flag, 2);
    simhost_set_status(designId("Device1_Process0_Buffer_0_DRAM_FillLevel"), 10);
    // With flag word 2 the bank is read as usual: level 10 is quarter 0, which gives 1.
    EXPECT_EQ(board.word(kExtended), 1u);
    EXPECT_EQ(board.word(kFillLevel), 10u);
}

TEST(BufferStatus, AFailedBankReadEndsTheAnswer) {
    Board board("UnoFrameMono");
    const std::string bank = "Device1_Process0_Buffer_0_DRAM_DRAM_A_";
    simhost_set_status(designId(bank + "0_FillLevel"), 40);
    // The second bank's read fails, so the host's -77 comes back unchanged as the get's result.
    simhost_fail("Fg_getParameterWithType", designId(bank + "1_FillLevel"), -77);
    uint32_t v = 0xDEAD;
    EXPECT_EQ(board.get(kFillLevel, &v), -77);
    // The fill level is written as the banks are read, so the partial maximum of 40 is already in
    // the caller's word.
    EXPECT_EQ(v, 40u) << "the first bank's level stays";
    v = 0xDEAD;
    EXPECT_EQ(board.get(kExtended, &v), -77);
    EXPECT_EQ(v, 0xDEADu) << "the status word is written last";
    // A null destination is refused with -2070.
    EXPECT_EQ(board.get(kFillLevel, nullptr), -2070);
}

TEST(BoardMonitor, BoardValuesComeFromProcessZeroWithTheCamerasDmaIndex) {
    Board board("TetraFrameMosaic");
    double temperature = 0;
    // Asked with DMA index 3, the board value is still read from process 0, but with index 3
    // passed through, as the next check shows.
    ASSERT_EQ(board.get(kTemperature, &temperature, 3, FG_PARAM_TYPE_DOUBLE), 0);
    EXPECT_EQ(temperature, 47.25);
    EXPECT_EQ(reads(), std::vector<std::string>{"Device1_Process0_BoardStatus_FpgaTemperature@3"});
    EXPECT_EQ(board.word(kLinkWidth, 3), 4u);
    EXPECT_EQ(board.word(kGen2, 1), 1u);
    uint64_t dna = 0;
    ASSERT_EQ(board.get(kDna, &dna, 2, FG_PARAM_TYPE_UINT64), 0);
    EXPECT_EQ(dna, 81985529216486895ull);

    simhost_fail("Fg_getParameterWithType", designId("Device1_Process0_BoardStatus_FpgaTemperature"), -77);
    // Unlike the channel reads below, a refused temperature read passes the host's code through
    // rather than -2031.
    EXPECT_EQ(board.get(kTemperature, &temperature, 0, FG_PARAM_TYPE_DOUBLE), -77) << "the host's own number";

    // The design reports an alternative board with 1: the answer is inverted.
    const int detection = designId("Device1_Process0_BoardStatus_AlternativeBoardDetection");
    struct Case {
        int design;
        int result;
        int32_t answer;
    };
    // Design 0 answers 1 and design 1 answers 0. Any other word is refused with -2031, and the
    // answer is then left unchecked.
    for (const Case& c : {Case{0, 0, 1}, Case{1, 0, 0}, Case{2, -2031, 0}}) {
        simhost_set_status(detection, c.design);
        int32_t answer = 0x5A;
        EXPECT_EQ(board.get(kDetection, &answer, 1, FG_PARAM_TYPE_INT32), c.result) << c.design;
        if (c.result == 0) { EXPECT_EQ(answer, c.answer) << c.design; }
    }
}

TEST(BoardMonitor, ChannelsByElementAndBlock) {
    Board board("UnoFrameMosaic");
    const std::string stem = "Device1_Process0_BoardStatus_PoCXP";
    // Port c gets current 1500 + c, voltage 24 + c and state 10 + c, so every element read can be
    // traced to its port.
    for (int c = 0; c < 4; ++c) {
        simhost_set_double(designId(stem + "CurrentPort_" + std::to_string(c)), 1500.0 + c);
        simhost_set_double(designId(stem + "VoltagePort_" + std::to_string(c)), 24.0 + c);
        simhost_set_int(designId(stem + "StatePort_" + std::to_string(c)), 10 + c);
    }
    FieldParameterDouble_s current{0.0, 0};
    ASSERT_EQ(board.get(kCurrent, &current, 0, FG_PARAM_TYPE_FIELD_ELEMENT), 0);
    EXPECT_EQ(current.value, 1.5) << "milliamperes in, amperes out";
    // Index 3 selects voltage port 3: 24 + 3 = 27.
    FieldParameterDouble_s voltage{0.0, 3};
    ASSERT_EQ(board.get(kVoltage, &voltage, 0, FG_PARAM_TYPE_FIELD_ELEMENT), 0);
    EXPECT_EQ(voltage.value, 27.0);
    FieldParameterInt_s state{0, 2};
    ASSERT_EQ(board.get(kState, &state, 0, FG_PARAM_TYPE_FIELD_ELEMENT), 0);
    EXPECT_EQ(state.value, 12u);
    voltage.index = 4;
    // Only ports 0 to 3 exist, so index 4 is refused.
    EXPECT_EQ(board.get(kVoltage, &voltage, 0, FG_PARAM_TYPE_FIELD_ELEMENT), -2070);

    struct Case {
        uint32_t first, count;
        int result;
    };
    // A block must satisfy first + count <= 4. So 3+0 reads nothing and succeeds, while 3+2 (= 5),
    // 4+0 and 0+5 are refused before any read.
    for (const Case& c :
         {Case{2, 2, 0}, Case{0, 4, 0}, Case{3, 0, 0}, Case{3, 2, -2070}, Case{4, 0, -2070}, Case{0, 5, -2070}}) {
        SCOPED_TRACE(std::to_string(c.first) + "+" + std::to_string(c.count));
        double amps[5] = {-1, -1, -1, -1, -1};
        uint32_t states[5] = {99, 99, 99, 99, 99};
        FieldParameterAccess block{FG_PARAM_TYPE_DOUBLE, c.first, c.count, amps};
        simhost_clear_calls();
        ASSERT_EQ(board.get(kCurrent, &block, 0, FG_PARAM_TYPE_FIELD_BLOCK), c.result);
        block.vtype = FG_PARAM_TYPE_UINT32;
        block.values = states;
        ASSERT_EQ(board.get(kState, &block, 0, FG_PARAM_TYPE_FIELD_BLOCK), c.result);
        // Each accepted block reads `count` channels, for current and again for state, hence 2 *
        // read. A refused block reads none and leaves both arrays at their sentinels.
        const uint32_t read = c.result ? 0 : c.count;
        EXPECT_EQ(reads().size(), 2 * read);
        for (uint32_t j = 0; j < 5; ++j) {
            // The current block converts milliamperes to amperes: port 3 holds 1503, which gives
            // 1.503.
            EXPECT_DOUBLE_EQ(amps[j], j < read ? (1500.0 + c.first + j) / 1000 : -1) << j;
            EXPECT_EQ(states[j], j < read ? 10 + c.first + j : 99u) << j;
        }
    }
}

// A block's array holds elements of the type it declares: doubles for
// current and voltage, 32-bit words for the state. Any other type is
// refused before a read, and nothing is written into or past the array.
TEST(BoardMonitor, ChannelBlocksOfAnotherElementTypeAreRefused) {
    Board board("UnoFrameMosaic");
    struct Case {
        int id;
        FgParamTypes vtype;
    };
    for (const Case& c : {Case{kCurrent, FG_PARAM_TYPE_UINT32}, Case{kCurrent, FG_PARAM_TYPE_INT32},
                          Case{kVoltage, FG_PARAM_TYPE_UINT64}, Case{kState, FG_PARAM_TYPE_DOUBLE},
                          Case{kState, FG_PARAM_TYPE_INT64}}) {
        SCOPED_TRACE(std::to_string(c.id) + " as type " + std::to_string(c.vtype));
        // The guard words sit directly after the four-word array, so any write past the declared
        // count changes them.
        struct {
            uint32_t words[4];
            uint32_t guard[4];
        } out;
        std::fill(std::begin(out.words), std::end(out.words), 0x5A5A5A5Au);
        std::fill(std::begin(out.guard), std::end(out.guard), 0xA5A5A5A5u);
        FieldParameterAccess block{c.vtype, 0, 4, out.words};
        simhost_clear_calls();
        EXPECT_EQ(board.get(c.id, &block, 0, FG_PARAM_TYPE_FIELD_BLOCK), -2070);
        EXPECT_TRUE(reads().empty());
        for (int j = 0; j < 4; ++j) {
            EXPECT_EQ(out.words[j], 0x5A5A5A5Au) << j;
            EXPECT_EQ(out.guard[j], 0xA5A5A5A5u) << j;
        }
    }
}

// Looked up by name at each read, read with DMA index 0 whatever the
// camera; a name the host does not know or a refused read is -2031.
TEST(BoardMonitor, ChannelsAreLookedUpAtEachRead) {
    Board board("TetraFrameMosaic");
    const std::string voltage2 = "Device1_Process0_BoardStatus_PoCXPVoltagePort_2";
    FieldParameterDouble_s element{0.0, 2};
    // Asked for camera 3, both reads still go out with DMA index 0.
    ASSERT_EQ(board.get(kVoltage, &element, 3, FG_PARAM_TYPE_FIELD_ELEMENT), 0);
    ASSERT_EQ(board.get(kVoltage, &element, 3, FG_PARAM_TYPE_FIELD_ELEMENT), 0);
    // Two gets make two id lookups, so the id is not cached between reads.
    EXPECT_EQ(simhost_count_of("Fg_getParameterIdByName"), 2);
    EXPECT_EQ(reads(), (std::vector<std::string>{voltage2 + "@0", voltage2 + "@0"}));

    simhost_fail("Fg_getParameterWithType", designId(voltage2), -77);
    // A refused channel read answers -2031, not the host's -77.
    EXPECT_EQ(board.get(kVoltage, &element, 0, FG_PARAM_TYPE_FIELD_ELEMENT), -2031);
    double volts[4] = {-1, -1, -1, -1};
    FieldParameterAccess block{FG_PARAM_TYPE_DOUBLE, 0, 4, volts};
    EXPECT_EQ(board.get(kVoltage, &block, 0, FG_PARAM_TYPE_FIELD_BLOCK), -2031);
    // The block stops at the failing channel 2: channels 0 and 1 are filled, and channel 2 onwards
    // keeps its sentinel.
    EXPECT_EQ(volts[1], 24.0) << "channels before the failed one keep their values";
    EXPECT_EQ(volts[2], -1);

    // With the port's id set to 0, the lookup fails, and that also answers -2031.
    simhost_set_id("Device1_Process0_BoardStatus_PoCXPStatePort_0", 0);
    FieldParameterInt_s state{5, 0};
    EXPECT_EQ(board.get(kState, &state, 0, FG_PARAM_TYPE_FIELD_ELEMENT), -2031);
}

TEST(AppletInformation, TextsFromTheDesignAndTheDesignFile) {
    Board board("BinaFrameMono");
    const int buildTime = designId("Device1_Process0_AppletProperties_BuildTime");
    char text[256] = "";
    // The applet id is the design's AppletUid, read from process 0 with the caller's DMA index 1.
    ASSERT_EQ(board.get(kAppletId, text, 1, FG_PARAM_TYPE_STRING), 0);
    char uid[128] = "";
    ASSERT_EQ(simhost_get_string(designId("Device1_Process0_AppletProperties_AppletUid"), uid, sizeof uid), 0);
    EXPECT_STREQ(text, uid);
    EXPECT_EQ(reads(), std::vector<std::string>{"Device1_Process0_AppletProperties_AppletUid@1"});
    for (int k = 0; k < 2; ++k) {
        // The design file name is answered for each camera and is the same for each camera.
        ASSERT_EQ(board.get(kGlivFile, text, k, FG_PARAM_TYPE_STRING), 0);
        EXPECT_STREQ(text, "BinaFrameMono.gliv");
    }

    // A long text is cut to the caller's buffer, and handed out whole as a copy.
    const std::string long_(300, 'b');
    simhost_set_string(buildTime, long_.c_str());
    // Filling with 0x7F makes a missing terminator or an overlong write visible.
    std::memset(text, 0x7F, sizeof text);
    ASSERT_EQ(board.get(kBuildTime, text, 0, FG_PARAM_TYPE_STRING), 0);
    // A 256-byte buffer holds 255 characters and the terminator.
    EXPECT_EQ(std::string(text), long_.substr(0, 255));
    char* copy = nullptr;
    // STRING_COPY hands out a pointer to the whole 300-character text, which must be returned
    // through `Fg_freeParameterStringWithType` with the same id and type.
    ASSERT_EQ(board.get(kBuildTime, &copy, 0, FG_PARAM_TYPE_STRING_COPY), 0);
    EXPECT_EQ(std::string(copy), long_);
    EXPECT_EQ(board.plugin.api.Fg_freeParameterStringWithType(board.plugin.fg(), kBuildTime, copy, 0,
                                                              FG_PARAM_TYPE_STRING_COPY),
              0);

    simhost_fail("Fg_getParameterWithType", buildTime, -77);
    // For texts, a refused design read also passes the host's -77 through.
    EXPECT_EQ(board.get(kBuildTime, text, 0, FG_PARAM_TYPE_STRING), -77);
}

}  // namespace
