// Typed get and set of the six line-scan applets, as the host calls them:
// the DMA index first, read-only and unknown ids with their messages, what
// each applet has and lacks, its constants and LUT bounds, the width in
// which values travel, texts, the host's own parameters and the field
// forms.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "grabcore_sim.h"
#include "log_capture.h"
#include "plugin_fixture.h"
#include "read_only_ids.h"
#include "sim_host.h"

using testing_support::LogCapture;
using testing_support::Plugin;

namespace {

// Passed to every open in this file, so each test starts its plug-in the same way.
constexpr int kSkipDefaults = 1;

// One row per applet. cameras is both the number of valid DMA indices and the count answered under
// 3070. gray decides which LUT ids exist and which pixel format and format are reported. lutEnable
// decides whether 12030 exists. lutEntries bounds the LUT index and block checks.
struct LineApplet {
    const char* name;
    int cameras;
    bool gray;
    bool lutEnable;
    uint32_t lutEntries;
    uint32_t lutInBits;
    // The rate is compared exactly, so the value must match the double bit for bit,
    // 999.9999999999999 included.
    double pixelRateMHz;  // the simulator's pixel frequency outside pixel-frequency mode
};

// clang-format off
const LineApplet kApplets[] = {
    {"TetraRowTrichrome", 4, false, true,  16384, 14, 999.9999999999999},
    {"TetraRowMono",      4, true,  true,  16384, 14, 999.9999999999999},
    {"BinaRowTrichrome",  2, false, true,  16384, 14, 999.9999999999999},
    {"BinaRowMono",       2, true,  true,  16384, 14, 1500.0},
    {"UnoRowTrichrome",   1, false, true,  16384, 14, 999.9999999999999},
    {"UnoRowMono",        1, true,  false, 65536, 16, 2500.0},
};
// clang-format on

void PrintTo(const LineApplet& a, std::ostream* out) { *out << a.name; }

// The logger each applet's messages are expected under.
std::string logger(const char* applet) { return std::string("tevo.wrapper.") + applet; }

// The two wrappers call the typed export with the INT32 code unless a test passes another.
int get(Plugin& p, int id, void* value, int dma, FgParamTypes type = FG_PARAM_TYPE_INT32) {
    return p.api.Fg_getParameterWithType(p.fg(), id, value, dma, type);
}
int set(Plugin& p, int id, const void* value, int dma, FgParamTypes type = FG_PARAM_TYPE_INT32) {
    return p.api.Fg_setParameterWithType(p.fg(), id, value, dma, type);
}

class LineAppletTyped : public testing_support::CleanBoardTest<LineApplet> {};

TEST_P(LineAppletTyped, ConstantsAndTheProcessCountOnEveryCamera) {
    const LineApplet& a = GetParam();
    Plugin p(a.name);
    ASSERT_TRUE(p.open(simhost_device(), kSkipDefaults));
    struct Word {
        int id;
        int32_t value;
    };
    // The expected constants of every camera. Gray applets report 257 and 3 where the RGB applets
    // report 1025 and 2.
    const Word words[] = {
        {4000, 16},                     // FG_PIXELDEPTH
        {300007, int32_t(a.lutInBits)}, // FG_LUT_IN_BITS
        {300008, 16},                   // FG_LUT_OUT_BITS
        {300006, 0},                    // FG_LUT_IMPLEMENTATION_TYPE
        {24020, 2},                     // FG_APPLET_VERSION
        {24030, 1},                     // FG_APPLET_REVISION
        {2000, 1},                      // FG_CAMSTATUS
        {200368, a.gray ? 257 : 1025},  // FG_PIXELFORMAT
        {700, a.gray ? 3 : 2},          // FG_FORMAT
    };
    for (int dma = 0; dma < a.cameras; ++dma) {
        for (const Word& w : words) {
            int32_t value = -1;
            EXPECT_EQ(get(p, w.id, &value, dma), 0) << w.id;
            EXPECT_EQ(value, w.value) << "id " << w.id << " DMA " << dma;
        }
        double rate = 0;
        EXPECT_EQ(get(p, 30106, &rate, dma, FG_PARAM_TYPE_DOUBLE), 0);
        EXPECT_EQ(rate, a.pixelRateMHz) << "FG_CAMERASIMULATOR_PIXEL_FREQUENCY";
    }
    // The process count first, whatever the DMA index and the type code.
    for (int dma : {0, a.cameras, -1, 7})
        for (FgParamTypes type : {FG_PARAM_TYPE_INT32, FG_PARAM_TYPE_DOUBLE, FG_PARAM_TYPE_UINT64}) {
            uint64_t value = 0;
            EXPECT_EQ(p.api.Fg_getParameterWithType(p.fg(), 3070, &value, dma, type), 0);
            EXPECT_EQ(value, static_cast<uint64_t>(a.cameras)) << "DMA " << dma << " type " << type;
        }
}

TEST_P(LineAppletTyped, DmaIndicesWithoutACameraAreRefusedBeforeTheId) {
    const LineApplet& a = GetParam();
    LogCapture capture(4);
    Plugin p(a.name);
    ASSERT_TRUE(p.open(simhost_device(), kSkipDefaults));
    capture.clear();
    simhost_clear_calls();
    // Three DMA indices without a camera, tried against known, host and unknown ids alike. All are
    // refused with -2070 before the id is looked up, so nothing is logged and the host is never
    // called.
    for (int dma : {a.cameras, -1, 1000})
        for (int id : {100, 3070, 4000, 600, 4711, 0}) {
            int32_t value = 64;
            EXPECT_EQ(set(p, id, &value, dma), -2070) << id << " DMA " << dma;
            // 3070 is read on any DMA index, as the previous test shows, so only its set is
            // checked here.
            if (id == 3070) continue;
            EXPECT_EQ(get(p, id, &value, dma), -2070) << id << " DMA " << dma;
            // The refused get must leave the caller's 64 in place.
            EXPECT_EQ(value, 64) << "nothing written";
        }
    EXPECT_EQ(capture.count(), 0u);
    EXPECT_EQ(simhost_call_count(), 0);
}

// The parameters a gray applet or UnoRowMono lacks, and the one gray table
// an RGB applet lacks, are unknown ids of both directions in every process.
TEST_P(LineAppletTyped, ParametersTheAppletLacksAreUnknownIds) {
    const LineApplet& a = GetParam();
    LogCapture capture(4);
    Plugin p(a.name);
    ASSERT_TRUE(p.open(simhost_device(), kSkipDefaults));
    std::vector<int> lacking;
    // Gray applets lack the six RGB-only ids, RGB applets lack 300001, and UnoRowMono also lacks
    // 12030.
    if (a.gray)
        lacking = {13000, 13010, 13030, 300009, 300010, 300011};
    else
        lacking = {300001};
    if (!a.lutEnable) lacking.push_back(12030);
    // The last camera is used so the message's process number is not always 0.
    const int k = a.cameras - 1;
    for (int id : lacking) {
        // The field element form is passed, showing that a lacking id is unknown whatever the type
        // code.
        FieldParameterInt_s element{0, 0};
        capture.clear();
        EXPECT_EQ(set(p, id, &element, k, FG_PARAM_TYPE_FIELD_ELEMENT), -2070) << id;
        capture.expectOnly(logger(a.name).c_str(), 4,
                           "trying to set unknown SDK parameter '" + std::to_string(id) + "' on process " +
                               std::to_string(k) + "!");
        capture.clear();
        EXPECT_EQ(get(p, id, &element, k, FG_PARAM_TYPE_FIELD_ELEMENT), -2070) << id;
        capture.expectOnly(logger(a.name).c_str(), 4,
                           "trying to get unknown SDK parameter '" + std::to_string(id) + "' on process " +
                               std::to_string(k) + "!");
    }
}

// The LUT tables of the applet's size: the last index is read and written,
// one past it refused; blocks lie inside the table and carry 32-bit words.
TEST_P(LineAppletTyped, LutIndexAndBlockBounds) {
    const LineApplet& a = GetParam();
    Plugin p(a.name);
    ASSERT_TRUE(p.open(simhost_device(), kSkipDefaults));
    // Each applet's LUT id is one it has, chosen from the lacking lists above.
    const int lut = a.gray ? 300001 : 300009;
    const uint32_t n = a.lutEntries;
    const int k = a.cameras - 1;

    struct ElementCase {
        bool write;
        uint32_t index;
        int answer;
    };
    // A write past the end is refused as a bad value (-6000), a read past the end as an unknown id
    // (-2070). Index 0xFFFFFFFF checks that the index does not wrap around.
    const ElementCase elements[] = {
        {true, n - 1, 0}, {true, n, -6000}, {true, 0xFFFFFFFFu, -6000},
        {false, n - 1, 0}, {false, n, -2070}, {false, 0xFFFFFFFFu, -2070},
    };
    for (const ElementCase& c : elements) {
        // Writes store 65535 into entry n - 1, which the later reads and blocks expect. Reads
        // start at 7 so an untouched buffer shows.
        FieldParameterInt_s element{c.write ? 65535u : 7u, c.index};
        const int answer = c.write ? set(p, lut, &element, k, FG_PARAM_TYPE_FIELD_ELEMENT)
                                   : get(p, lut, &element, k, FG_PARAM_TYPE_FIELD_ELEMENT);
        EXPECT_EQ(answer, c.answer) << (c.write ? "set " : "get ") << c.index;
        if (!c.write && c.answer == 0) {
            EXPECT_EQ(element.value, 65535u) << "the entry written";
        }
    }

    struct BlockCase {
        FgParamTypes elementType;
        uint32_t first, count;
        int answer;
    };
    // A block is accepted only with 32-bit elements and when first + count stays within n. So 0 +
    // n and (n - 1) + 1 pass, while 1 + n, 0 + (n + 1) and the empty block at n are refused.
    // 0xFFFFFFFF + 2 would wrap to 1 in 32 bits and is refused too. 64-bit and double elements are
    // refused.
    const BlockCase blocks[] = {
        {FG_PARAM_TYPE_UINT32, 0, n, 0},       {FG_PARAM_TYPE_INT32, n - 1, 1, 0},
        {FG_PARAM_TYPE_UINT32, 1, n, -2070},   {FG_PARAM_TYPE_UINT32, n, 0, -2070},
        {FG_PARAM_TYPE_UINT32, 0, n + 1, -2070}, {FG_PARAM_TYPE_UINT32, 0xFFFFFFFFu, 2, -2070},
        {FG_PARAM_TYPE_UINT64, 0, 1, -2070},   {FG_PARAM_TYPE_DOUBLE, 0, 1, -2070},
    };
    for (const BlockCase& c : blocks) {
        // One extra sentinel word, so a write past the block shows in values[count].
        std::vector<uint32_t> values(n + 1, 0xDEADBEEF);
        FieldParameterAccess block{c.elementType, c.first, c.count, values.data()};
        EXPECT_EQ(get(p, lut, &block, k, FG_PARAM_TYPE_FIELD_BLOCK), c.answer) << c.first << "+" << c.count;
        if (c.answer == 0) {
            // Both accepted blocks end at entry n - 1, which holds the 65535 written above.
            EXPECT_EQ(values[c.count - 1], 65535u) << "ends with the last entry";
            EXPECT_EQ(values[c.count], 0xDEADBEEF) << "nothing past the block";
        } else {
            EXPECT_EQ(values[0], 0xDEADBEEF) << "a refused block is not touched";
        }
    }
}

// Each instance is named after its applet.
INSTANTIATE_TEST_SUITE_P(Line, LineAppletTyped, testing::ValuesIn(kApplets),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- One applet ------------------------------------------------------------------------------------

class LineTyped : public testing::Test {
protected:
    // The simulator is reset before the open, and its calls are cleared after it, so each test
    // counts only its own host calls.
    void SetUp() override {
        simhost_reset();
        ASSERT_TRUE(plugin.open(simhost_device(), kSkipDefaults));
        simhost_clear_calls();
    }
    void TearDown() override { simhost_reset(); }

    // Members are built in declaration order, so declaring the capture above the plug-in is what
    // sets it up first.
    LogCapture capture{4};  // before the plug-in's first logger
    Plugin plugin{"TetraRowTrichrome"};
};

// The read-only ids of the image path, the board and the host.
TEST_F(LineTyped, ReadOnlyIdsAreRefusedWithTheirName) {
    testing_support::expectReadOnlyRefusals(plugin, capture, testing_support::kSharedReadOnlyIds, 3);
}

TEST_F(LineTyped, UnknownIdsNameTheIdAndTheProcess) {
    // Negative, zero and out-of-range ids, and 300001, which this RGB applet lacks. Each refusal
    // also sets the plug-in's last error.
    struct Row {
        bool write;
        int id;
        int dma;
        const char* message;
    } rows[] = {
        {true, -5, 1, "trying to set unknown SDK parameter '-5' on process 1!"},
        {true, 0, 0, "trying to set unknown SDK parameter '0' on process 0!"},
        {true, 1500000, 2, "trying to set unknown SDK parameter '1500000' on process 2!"},
        {false, -5, 1, "trying to get unknown SDK parameter '-5' on process 1!"},
        {false, 1000001, 3, "trying to get unknown SDK parameter '1000001' on process 3!"},
        {false, 300001, 0, "trying to get unknown SDK parameter '300001' on process 0!"},
    };
    for (const Row& row : rows) {
        capture.clear();
        int32_t value = 0;
        EXPECT_EQ(row.write ? set(plugin, row.id, &value, row.dma) : get(plugin, row.id, &value, row.dma), -2070);
        EXPECT_EQ(plugin.lastError(), -2070);
        capture.expectOnly("tevo.wrapper.TetraRowTrichrome", 4, row.message);
    }
}

// Values travel in the parameter's own width whatever the type code: a
// buffer of exactly that width is neither overrun nor underfilled.
TEST_F(LineTyped, ValuesTravelInTheParametersOwnWidth) {
    // FG_WIDTH with a 64-bit code: the export clears the upper half first.
    uint64_t wide = ~0ull;
    // The buffer starts as all ones, so 1024 shows that the upper half was cleared and the width
    // written into the lower half.
    ASSERT_EQ(get(plugin, 100, &wide, 0, FG_PARAM_TYPE_UINT64), 0);
    EXPECT_EQ(wide, 1024u);
    // FG_WIDTH with the double code reads and writes four bytes only.
    auto width = std::make_unique<uint32_t>(1032);
    ASSERT_EQ(set(plugin, 100, width.get(), 1, FG_PARAM_TYPE_DOUBLE), 0);
    *width = 0;
    ASSERT_EQ(get(plugin, 100, width.get(), 1, FG_PARAM_TYPE_DOUBLE), 0);
    EXPECT_EQ(*width, 1032u);
    // A double with a 32-bit code: eight bytes.
    unsigned char bytes[12];
    std::memset(bytes, 0xAB, sizeof bytes);
    ASSERT_EQ(get(plugin, 300002, bytes, 0, FG_PARAM_TYPE_INT32), 0);
    double gain = 0;
    std::memcpy(&gain, bytes, sizeof gain);
    EXPECT_EQ(gain, 1.0);
    EXPECT_EQ(bytes[8], 0xAB);
    // A 64-bit word in and out, whatever the code.
    const uint64_t pixel = 0x01FFFFFF00000001ull;
    ASSERT_EQ(set(plugin, 900010, &pixel, 2, FG_PARAM_TYPE_UINT32), 0);
    uint64_t back = 0;
    ASSERT_EQ(get(plugin, 900010, &back, 2, FG_PARAM_TYPE_INT32), 0);
    EXPECT_EQ(back, pixel);
}

TEST_F(LineTyped, TextsAreCopiedIntoTheBufferOrHandedOut) {
    char* first = nullptr;
    char* second = nullptr;
    // The copy code hands out a pointer to a fresh copy, so two reads give two different pointers.
    ASSERT_EQ(get(plugin, 24108, &first, 0, FG_PARAM_TYPE_STRING_COPY), 0);
    ASSERT_EQ(get(plugin, 24108, &second, 3, FG_PARAM_TYPE_STRING_COPY), 0);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second) << "two reads, two copies";
    EXPECT_STREQ(first, "TetraRowTrichrome.gliv");
    // A copy is freed once. Freeing the same pointer again is refused with -2070.
    EXPECT_EQ(plugin.api.Fg_freeParameterStringWithType(plugin.fg(), 24108, first, 0, FG_PARAM_TYPE_STRING_COPY), 0);
    EXPECT_EQ(plugin.api.Fg_freeParameterStringWithType(plugin.fg(), 24108, first, 0, FG_PARAM_TYPE_STRING_COPY),
              -2070);

    char buffer[64];
    // The buffer is filled with 'z' so that the string comparison only passes if a terminating NUL
    // was written.
    std::memset(buffer, 'z', sizeof buffer);
    ASSERT_EQ(get(plugin, 24010, buffer, 2, FG_PARAM_TYPE_STRING), 0);
    EXPECT_STREQ(buffer, "dca0bb70-f9be-128b-b655-804660e95953") << "FG_APPLET_ID, read from process 0";
    // The read goes to process 0's register, but the design call keeps the caller's DMA index 2.
    const auto reads = testing_support::designAccesses();
    ASSERT_FALSE(reads.empty());
    EXPECT_EQ(reads.back().name, "Device1_Process0_AppletProperties_AppletUid");
    EXPECT_EQ(reads.back().call.dmaIndex, 2);
}

// The host's own parameters: read under their own id, with the caller's
// DMA index and type code; the DMA status always as a 32-bit word.
TEST_F(LineTyped, HostParametersAreReadFromTheHost) {
    // 601 is forwarded to the host with the caller's DMA index and type code, and the host's value
    // comes back.
    simhost_set_int(601, 77);
    uint64_t timeout = 0;
    ASSERT_EQ(get(plugin, 601, &timeout, 3, FG_PARAM_TYPE_UINT64), 0);
    EXPECT_EQ(timeout, 77u);
    SimHostCall call{};
    simhost_call(simhost_call_count() - 1, &call);
    EXPECT_EQ(call.id, 601);
    EXPECT_EQ(call.dmaIndex, 3);
    EXPECT_EQ(call.type, FG_PARAM_TYPE_UINT64);

    // The forced host failure is returned as it is.
    simhost_fail("Fg_getParameterWithType", 5210, -4711);
    uint32_t length = 0;
    EXPECT_EQ(get(plugin, 5210, &length, 1, FG_PARAM_TYPE_UINT32), -4711) << "the host's result, unchanged";

    simhost_set_int(24092, 0x5A5A);
    auto status = std::make_unique<uint32_t>(0);
    // Asked with the string-copy code, the status is still forwarded as UINT32 and fills exactly
    // the four-byte buffer.
    ASSERT_EQ(get(plugin, 24092, status.get(), 2, FG_PARAM_TYPE_STRING_COPY), 0);
    EXPECT_EQ(*status, 0x5A5Au);
    simhost_call(simhost_call_count() - 1, &call);
    EXPECT_EQ(call.id, 24092);
    EXPECT_EQ(call.dmaIndex, 2);
    EXPECT_EQ(call.type, FG_PARAM_TYPE_UINT32);

    // FG_TIMEOUT is the host's through its setter, and cached for reading.
    simhost_clear_calls();
    const uint32_t seconds = 60;
    // The set reaches the host as exactly one setter call carrying id, DMA index, type and value.
    ASSERT_EQ(set(plugin, 600, &seconds, 1, FG_PARAM_TYPE_UINT32), 0);
    const auto calls = testing_support::hostCalls("Fg_setParameterWithType");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].id, 600);
    EXPECT_EQ(calls[0].dmaIndex, 1);
    EXPECT_EQ(calls[0].type, FG_PARAM_TYPE_UINT32);
    EXPECT_EQ(calls[0].value, 60);
    simhost_clear_calls();
    uint32_t cached = 0;
    // The read is answered from the plug-in's cache, so no host call is made.
    ASSERT_EQ(get(plugin, 600, &cached, 1, FG_PARAM_TYPE_UINT32), 0);
    EXPECT_EQ(cached, 60u);
    EXPECT_EQ(simhost_call_count(), 0);
}

// The code 4096 selects a field's block form, any other code its element.
TEST_F(LineTyped, FieldsTakeTheirBlockFormOnlyWithTheBlockCode) {
    // The four port registers are seeded with 10 to 13 through the simulator's name lookup.
    for (int port = 0; port < 4; ++port)
        simhost_set_int(simhost_id_of(("Device1_Process0_BoardStatus_PoCXPStatePort_" + std::to_string(port)).c_str()),
                        10 + port);
    uint32_t states[4] = {};
    FieldParameterAccess block{FG_PARAM_TYPE_UINT32, 1, 3, states};
    // A block from index 1 with three entries, so states[0] holds port 1 (11) and states[2] holds
    // port 3 (13).
    ASSERT_EQ(get(plugin, 200353, &block, 2, FG_PARAM_TYPE_FIELD_BLOCK), 0);
    EXPECT_EQ(states[0], 11u);
    EXPECT_EQ(states[2], 13u);
    // Element index 3 gives port 3 both with the element code and with a plain UINT32 code.
    for (FgParamTypes type : {FG_PARAM_TYPE_FIELD_ELEMENT, FG_PARAM_TYPE_UINT32}) {
        FieldParameterInt_s element{0, 3};
        ASSERT_EQ(get(plugin, 200353, &element, 2, type), 0);
        EXPECT_EQ(element.value, 13u);
    }

    // A LUT block written with 4096, an element with any other code.
    std::vector<uint32_t> values = {5, 6, 7};
    // Three values written to entries 100 to 102, then one element of 9 at entry 200.
    FieldParameterAccess lut{FG_PARAM_TYPE_UINT32, 100, 3, values.data()};
    simhost_clear_calls();
    ASSERT_EQ(set(plugin, 300010, &lut, 1, FG_PARAM_TYPE_FIELD_BLOCK), 0);
    FieldParameterInt_s element{9, 200};
    ASSERT_EQ(set(plugin, 300010, &element, 1, FG_PARAM_TYPE_INT32), 0);
    // Both sets reach the design. The element set goes out with the element type and keeps DMA
    // index 1, although it was passed the INT32 code.
    const auto writes = testing_support::designAccesses("", false);
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(writes[0].name, "Device1_Process1_LookupTable_G_LUTcontent");
    EXPECT_EQ(writes[0].call.type, FG_PARAM_TYPE_FIELD_BLOCK);
    EXPECT_EQ(writes[1].call.type, FG_PARAM_TYPE_FIELD_ELEMENT);
    EXPECT_EQ(writes[1].call.dmaIndex, 1);
    // Entry 101 is the second block value, 6.
    FieldParameterInt_s read{0, 101};
    ASSERT_EQ(get(plugin, 300010, &read, 1, FG_PARAM_TYPE_FIELD_ELEMENT), 0);
    EXPECT_EQ(read.value, 6u);
}

// The simulator's gaps answer what is in effect in the speed mode.
TEST_F(LineTyped, SimulatorGapsFollowTheSpeedMode) {
    const int32_t pixelFrequency = 0;
    // Mode 0 is set first, so the stored gaps are written where both are in effect. Each mode is
    // then checked in turn.
    ASSERT_EQ(set(plugin, 200328, &pixelFrequency, 0), 0);
    const uint32_t lineGap = 16, frameGap = 8;
    ASSERT_EQ(set(plugin, 30105, &lineGap, 0, FG_PARAM_TYPE_UINT32), 0);
    ASSERT_EQ(set(plugin, 200325, &frameGap, 0, FG_PARAM_TYPE_UINT32), 0);
    struct Case {
        int32_t mode;
        uint32_t lineGap, frameGap;
    } cases[] = {{0, 16, 8}, {1, 0, 8}, {2, 0, 0}};
    for (const Case& c : cases) {
        ASSERT_EQ(set(plugin, 200328, &c.mode, 0), 0) << c.mode;
        uint32_t line = 99, frame = 99;
        ASSERT_EQ(get(plugin, 30105, &line, 0, FG_PARAM_TYPE_UINT32), 0);
        ASSERT_EQ(get(plugin, 200325, &frame, 0, FG_PARAM_TYPE_UINT32), 0);
        EXPECT_EQ(line, c.lineGap) << "mode " << c.mode;
        EXPECT_EQ(frame, c.frameGap) << "mode " << c.mode;
    }
}

}  // namespace
