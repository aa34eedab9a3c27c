// Lookup tables of the area applets: the processing curve, the access words
// that follow the LUT type and switch, entry and block writes, custom LUT
// files and saving, on the design tables as the host holds them.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "image_fixture.h"
#include "unit/temp_dir.h"

using namespace testing_support;
using tevo_test::TempDir;

namespace {

// The two access words the tests compare against, as `board.access` reports them; the tests never
// expect any other value.
constexpr int RO = 1;
constexpr int RWC = 7;
// The processing values whose access words follow the LUT type and the switch.
constexpr int kProcessingIds[] = {kGain, kGamma, kOffset, kInvert};

// One area applet: the number of cameras, `entries` as N entries per table, `max` as the largest
// value M, three colour tables or one gray table, how many design copies each colour has, and
// whether it has a LUT switch.
struct LutApplet {
    const char* name;
    int cameras;
    uint32_t entries;
    uint32_t max;
    bool perColour;
    int copies;
    bool hasEnable;
};

// The tests pick applets by position (index 1 is TetraFrameTrichrome, 4 is BinaFrameTrichrome, 8
// is UnoFrameMono), so the order must stay. Only TetraFrameMosaic has two copies and N=4096;
// BinaFrameMosaic, UnoFrameMosaic and UnoFrameMono have no switch.
const LutApplet kLutApplets[] = {
    {"TetraFrameMosaic", 4, 4096, 16383, true, 2, true},  {"TetraFrameTrichrome", 4, 16384, 65535, true, 1, true},
    {"TetraFrameMono", 4, 16384, 65535, false, 1, true},  {"BinaFrameMosaic", 2, 16384, 16383, true, 1, false},
    {"BinaFrameTrichrome", 2, 16384, 65535, true, 1, true}, {"BinaFrameMono", 2, 16384, 65535, false, 1, true},
    {"UnoFrameMosaic", 1, 16384, 16383, true, 1, false},  {"UnoFrameTrichrome", 1, 16384, 65535, true, 1, true},
    {"UnoFrameMono", 1, 65536, 65535, false, 1, false},
};
const LutApplet& kTetraMosaic = kLutApplets[0];

// Lets gtest print the applet's name instead of its raw bytes in parameterised failure messages.
void PrintTo(const LutApplet& a, std::ostream* os) { *os << a.name; }

// A design table of a camera and the cached table it takes.
struct Instance {
    std::string name;
    int table;  // the FG_LUT_VALUE row
};

// In the order whole tables are written: copy by copy, red, green, blue.
std::vector<Instance> instances(const LutApplet& a, int camera) {
    // For camera 2, copy 1 and red this gives "Device1_Process2_LookupTable_R_1_LUTcontent". With
    // a single copy no suffix is added ("..._R_LUTcontent"), and a gray applet's table is
    // "..._LookupTable_LookupTable_LUTcontent".
    const std::string p = "Device1_Process" + std::to_string(camera) + "_LookupTable_";
    if (!a.perColour) return {{p + "LookupTable_LUTcontent", kLutGray}};
    const std::pair<const char*, int> colours[] = {{"R", kLutRed}, {"G", kLutGreen}, {"B", kLutBlue}};
    std::vector<Instance> out;
    // Copies are the outer loop and colours the inner one, so TetraFrameMosaic yields R_0, G_0,
    // B_0, R_1, G_1, B_1, and index n % 3 always gives the colour.
    for (int copy = 0; copy < a.copies; ++copy)
        for (const auto& [letter, id] : colours)
            out.push_back({p + letter + (a.copies > 1 ? "_" + std::to_string(copy) : "") + "_LUTcontent", id});
    return out;
}

std::vector<uint32_t> ramp(const LutApplet& a) {
    std::vector<uint32_t> out(a.entries);
    // floor(M * i / (N - 1) + 0.5), exactly
    for (uint64_t i = 0; i < a.entries; ++i) out[i] = static_cast<uint32_t>((2 * a.max * i + a.entries - 1) / (2 * (a.entries - 1)));
    return out;
}

// What the start-up defaults apply to the LUT of a camera.
void lutDefaults(ImageBoard& board, const LutApplet& a, int camera) {
    // The switch is turned off where there is one; type 3 is the processing type that writes the
    // curve. The record is then cleared so a test sees only the writes it causes itself.
    if (a.hasEnable) { ASSERT_EQ(board.set<int32_t>(kLutEnable, 0, camera), 0); }
    ASSERT_EQ(board.set<int32_t>(kLutType, 3, camera), 0);
    simhost_clear_calls();
}

// A LUT file in the layout the applets save: three colour sections, or one
// gray section.
std::string lutFile(const std::vector<std::vector<int64_t>>& tables) {
    const char* const colours[] = {"[red]", "[green]", "[blue]"};
    std::string text = "# Lut data file v1.1\n";
    for (std::size_t t = 0; t < tables.size(); ++t) {
        const bool gray = tables.size() == 1;
        text += gray ? "\n\n\n[gray]\n\n" : std::string(t == 0 ? "\n" : "\n\n") + colours[t] + "\n\n";
        text += "id=" + std::to_string(gray ? 3 : t) + ";\nnrOfElements=" + std::to_string(tables[t].size()) +
                ";\nformat=0;\nnumber=0;\n";
        for (std::size_t i = 0; i < tables[t].size(); ++i)
            text += std::to_string(i) + "," + std::to_string(tables[t][i]) + ";\n";
    }
    return text;
}

// sequence(3, 16383, -1) gives 16383, 16382, 16381, and a step of 0 repeats the first value.
std::vector<int64_t> sequence(std::size_t n, int64_t first, int64_t step) {
    std::vector<int64_t> out(n);
    for (std::size_t i = 0; i < n; ++i) out[i] = first + step * static_cast<int64_t>(i);
    return out;
}

class LutLayout : public ::testing::TestWithParam<LutApplet> {};

// The defaults' LUT type brings the ramp into every design table of the
// camera, whole, with the camera's DMA index, and into the cached tables.
TEST_P(LutLayout, TheRampReachesEveryDesignTable) {
    // The last camera is used so the DMA index is nonzero on multi-camera applets. The defaults
    // are not used here, because the record must be cleared before the type is set.
    const LutApplet& a = GetParam();
    ImageBoard board(a.name);
    const int camera = a.cameras - 1;
    if (a.hasEnable) { ASSERT_EQ(board.set<int32_t>(kLutEnable, 0, camera), 0); }
    simhost_clear_calls();
    ASSERT_EQ(board.set<int32_t>(kLutType, 3, camera), 0);

    const auto expected = instances(a, camera);
    const auto writes = ImageBoard::writes();
    ASSERT_EQ(writes.size(), expected.size());
    const std::vector<uint32_t> curve = ramp(a);
    for (std::size_t n = 0; n < expected.size(); ++n) {
        SCOPED_TRACE(expected[n].name);
        EXPECT_EQ(writes[n].name, expected[n].name);
        EXPECT_EQ(writes[n].type, FG_PARAM_TYPE_FIELD_BLOCK);
        EXPECT_EQ(writes[n].dmaIndex, camera);
        // `value` carries the number of entries written and `real` the first index of the write.
        EXPECT_EQ(writes[n].value, a.entries) << "the whole table";
        EXPECT_EQ(writes[n].real, 0.0) << "from index 0";
        EXPECT_EQ(board.designTable(expected[n].name, a.entries, camera), curve);
        EXPECT_EQ(board.field(expected[n].table, a.entries, camera), curve);
    }
    EXPECT_EQ(curve[a.entries - 1], a.max);
    // This camera's type change leaves another camera's cached table at its unset zeros.
    if (camera > 0) { EXPECT_EQ(board.field(instances(a, 0)[0].table, a.entries, 0), std::vector<uint32_t>(a.entries, 0)); }

    // Entry and block writes are bounded by the applet's own N and M.
    const int table = expected[0].table;
    // Bounds on one side and the other: M at index N-1 passes, M+1 and index N are refused. A
    // two-entry block starting at N-2 fits, while one starting at N-1 runs one past the end.
    EXPECT_EQ(board.setElement(table, a.max, a.entries - 1, camera), 0);
    EXPECT_EQ(board.setElement(table, a.max + 1, 0, camera), -6000);
    EXPECT_EQ(board.setElement(table, 0, a.entries, camera), -6000);
    EXPECT_EQ(board.setBlock(table, FG_PARAM_TYPE_UINT32, a.entries - 2, {1, 2}, 2, camera), 0);
    EXPECT_EQ(board.setBlock(table, FG_PARAM_TYPE_UINT32, a.entries - 1, {1, 2}, 2, camera), -6000);
}

// The access words of the processing values and the file name follow the
// LUT type, and the LUT switch where the applet has one.
TEST_P(LutLayout, AccessWordsFollowTypeAndSwitch) {
    const LutApplet& a = GetParam();
    ImageBoard board(a.name);
    const int camera = a.cameras - 1;
    // `custom` and `processing` are the expected access words after the step. A `custom` of 0
    // means that word must not change, and a `processing` of 0 means it is not checked.
    struct Step {
        int id;
        int32_t value;
        int custom, processing;
    };
    std::vector<Step> steps;
    // Traced through the steps, the custom file is writable exactly while the type is 0, whatever
    // the switch says. The processing values are writable only with type 3 and the switch on, or
    // with type 3 where there is no switch.
    if (a.hasEnable)
        steps = {{kLutEnable, 0, 0, RO}, {kLutType, 3, RO, RO},   {kLutEnable, 1, RO, RWC},
                 {kLutType, 0, RWC, RO}, {kLutType, 3, RO, RWC},  {kLutEnable, 0, RO, RO},
                 {kLutType, 0, RWC, RO}, {kLutEnable, 1, RWC, RO}, {kLutType, 3, RO, RWC}};
    else
        steps = {{kLutType, 3, RO, RWC}, {kLutType, 0, RWC, RO}, {kLutType, 3, RO, RWC}};
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.id) + "=" + std::to_string(s.value));
        const int customBefore = board.access(kLutCustomFile, camera);
        ASSERT_EQ(board.set<int32_t>(s.id, s.value, camera), 0);
        EXPECT_EQ(board.access(kLutCustomFile, camera), s.custom ? s.custom : customBefore);
        for (int id : kProcessingIds)
            if (s.processing) { EXPECT_EQ(board.access(id, camera), s.processing) << id; }
    }
    // Camera 0 was never touched, so its gain still has the writable word.
    if (camera > 0) { EXPECT_EQ(board.access(kGain, 0), RWC) << "another camera keeps its words"; }
}

// Each instance is named after its applet, e.g.
// Area/LutLayout.TheRampReachesEveryDesignTable/UnoFrameMono.
INSTANTIATE_TEST_SUITE_P(Area, LutLayout, ::testing::ValuesIn(kLutApplets),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The processing curve ------------------------------------------------------------

TEST(LutCurve, EntriesOfTheCurve) {
    struct Case {
        const char* name;
        double offset, gain, gamma;
        int32_t invert;
        std::vector<std::pair<uint32_t, uint32_t>> entries;  // index, value
    };
    // All cases run on TetraFrameMosaic, so N=4096 and M=16383. With x = i/4095, the expected
    // entries agree with M × ((x + offset) × gain)^(1/gamma), clamped to [0, M] and rounded, then
    // taken as M minus that when inverted. For example, gamma 2 at i=1 gives 16383 × √(1/4095) ≈
    // 256.0. Offset -0.5 and gain 2 at i=2048 give 2 × 0.000122 × 16383 ≈ 4.
    const uint32_t M = 16383;
    const Case cases[] = {
        {"ramp", 0, 1, 1, 0, {{0, 0}, {1, 4}, {2, 8}, {1024, 4097}, {2048, 8194}, {4095, M}}},
        {"inverted", 0, 1, 1, 1, {{0, M}, {1, 16379}, {2048, 8189}, {4095, 0}}},
        {"gamma 2", 0, 1, 2, 0, {{1, 256}, {2, 362}, {1024, 8193}, {4095, M}}},
        {"gamma 0.5", 0, 1, 0.5, 0, {{1024, 1024}, {2048, 4098}}},
        {"offset -0.5, gain 2", -0.5, 2, 1, 0, {{0, 0}, {2047, 0}, {2048, 4}, {4095, M}}},
        {"gamma 0", 0, 1, 0, 0, {{0, 0}, {4094, 0}, {4095, M}}},
        {"gamma 0, gain 2", 0, 2, 0, 0, {{2047, 0}, {2048, M}, {4095, M}}},
        {"gamma 0 inverted", 0, 1, 0, 1, {{0, M}, {4094, M}, {4095, 0}}},
        {"gamma -1", 0, 1, -1, 0, {{0, M}, {1, M}, {4095, M}}},
        {"largest gain and offset", 1, 4096, 1, 0, {{0, M}, {4095, M}}},
        {"gain 0", 0, 0, 1, 0, {{0, 0}, {4095, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageBoard board("TetraFrameMosaic");
        const int camera = 1;
        lutDefaults(board, kTetraMosaic, camera);
        ASSERT_EQ(board.set<double>(kOffset, c.offset, camera), 0);
        ASSERT_EQ(board.set<double>(kGain, c.gain, camera), 0);
        ASSERT_EQ(board.set<double>(kGamma, c.gamma, camera), 0);
        ASSERT_EQ(board.set<int32_t>(kInvert, c.invert, camera), 0);
        for (const Instance& instance : instances(kTetraMosaic, camera)) {
            const std::vector<uint32_t> design = board.designTable(instance.name, 4096, camera);
            // Every design table of the camera must match the cached table of its colour exactly,
            // not just the spot entries listed below.
            EXPECT_EQ(design, board.field(instance.table, 4096, camera)) << instance.name;
            for (const auto& [index, value] : c.entries) EXPECT_EQ(design[index], value) << instance.name << "[" << index << "]";
        }
    }
}

TEST(LutCurve, ValuesOutsideTheirRangesChangeNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        int id;
        double value;
    };
    const Case doubles[] = {{kGain, -0.5},  {kGain, 65536.001}, {kGain, nan},    {kGain, inf},
                            {kOffset, 1.5}, {kOffset, -1.01},  {kOffset, nan},  {kGamma, 1000.5},
                            {kGamma, -1000.5}, {kGamma, nan},  {kGamma, -inf}};
    // UnoFrameMono (index 8) has no switch, so the switch's own bounds are checked on
    // TetraFrameMono further down.
    ImageBoard board("UnoFrameMono");
    lutDefaults(board, kLutApplets[8], 0);
    for (const Case& c : doubles) {
        SCOPED_TRACE(std::to_string(c.id) + "=" + std::to_string(c.value));
        // Each value just past an edge, and each NaN or infinity, is refused with -6000.
        EXPECT_EQ(board.set<double>(c.id, c.value), -6000);
    }
    EXPECT_EQ(board.set<int32_t>(kInvert, 2), -6000);
    // Only 0 and 3 are accepted LUT types in these tests; 1 and -1 are refused.
    EXPECT_EQ(board.set<int32_t>(kLutType, 1), -6000);
    EXPECT_EQ(board.set<int32_t>(kLutType, -1), -6000);
    // No refused value reaches the host, and the values read back are still the defaults: gain 1,
    // offset 0, gamma 1 and type 3.
    EXPECT_EQ(simhost_count_of("Fg_setParameterWithType"), 0);
    EXPECT_EQ(board.get<double>(kGain), 1.0);
    EXPECT_EQ(board.get<double>(kOffset), 0.0);
    EXPECT_EQ(board.get<double>(kGamma), 1.0);
    EXPECT_EQ(board.get<int32_t>(kLutType), 3);

    ImageBoard enabled("TetraFrameMono");
    EXPECT_EQ(enabled.set<int32_t>(kLutEnable, -1), -6000);
    EXPECT_EQ(enabled.set<int32_t>(kLutEnable, 2), -6000);
    EXPECT_EQ(simhost_count_of("Fg_setParameterWithType"), 0);
}

// While the LUT is custom a processing value only waits in the cache.
TEST(LutCurve, ProcessingValuesWaitWhileTheLutIsCustom) {
    ImageBoard board("TetraFrameTrichrome");
    const LutApplet& a = kLutApplets[1];
    lutDefaults(board, a, 0);
    // Type 0 is custom. With no file named, switching to it writes nothing.
    ASSERT_EQ(board.set<int32_t>(kLutType, 0), 0);
    EXPECT_EQ(simhost_count_of("Fg_setParameterWithType"), 0) << "no file named: nothing loaded";
    ASSERT_EQ(board.set<int32_t>(kInvert, 1), 0);
    ASSERT_EQ(board.set<double>(kGamma, 2.0), 0);
    EXPECT_EQ(simhost_count_of("Fg_setParameterWithType"), 0);
    EXPECT_EQ(board.field(kLutRed, a.entries), ramp(a));
    // Going back to type 3 applies both waiting values at once. Inverted, with gamma 2, entry 0
    // becomes M and the last entry becomes 0, and the blue design table gets the same curve as the
    // cached red one.
    ASSERT_EQ(board.set<int32_t>(kLutType, 3), 0);
    const std::vector<uint32_t> red = board.field(kLutRed, a.entries);
    EXPECT_EQ(red[0], a.max);
    EXPECT_EQ(red[a.entries - 1], 0u);
    EXPECT_EQ(board.designTable("Device1_Process0_LookupTable_B_LUTcontent", a.entries), red);
}

// A design table that refuses the curve: the tables written before it keep
// the new curve, those after it the old one; the cached tables and the
// value both stay as they were.
TEST(LutCurve, ARefusedDesignTableLeavesCacheAndValueAsTheyWere) {
    ImageBoard board("TetraFrameMosaic");
    const int camera = 2;
    lutDefaults(board, kTetraMosaic, camera);
    const std::vector<uint32_t> before = ramp(kTetraMosaic);
    // On camera 2 the refused table R_1 is the fourth in write order. R_0, G_0 and B_0 take the
    // inverted curve (entry 0 = 16383), while R_1, G_1 and B_1 keep the ramp's 0.
    simhost_fail("Fg_setParameterWithType", simhost_id_of("Device1_Process2_LookupTable_R_1_LUTcontent"), -77);
    EXPECT_EQ(board.set<int32_t>(kInvert, 1, camera), -77);
    EXPECT_EQ(board.get<int32_t>(kInvert, camera), 0);
    const auto all = instances(kTetraMosaic, camera);
    for (std::size_t n = 0; n < all.size(); ++n) {
        const std::vector<uint32_t> design = board.designTable(all[n].name, 4096, camera);
        EXPECT_EQ(design[0], n < 3 ? 16383u : 0u) << all[n].name;
        EXPECT_EQ(board.field(all[n].table, 4096, camera), before) << all[n].name;
    }
    // The refused write is still recorded, so the count is 3 accepted writes plus 1.
    EXPECT_EQ(ImageBoard::writes().size(), 4u) << "the writes stop at the refused table";
}

TEST(LutCurve, TheSwitchWritesTheDesign) {
    ImageBoard board("BinaFrameTrichrome");
    // No defaults are applied here, so the switch's own write is the only one recorded.
    ASSERT_EQ(board.set<int32_t>(kLutEnable, 1, 1), 0);
    const auto writes = ImageBoard::writes();
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].name, "Device1_Process1_LookupTable_EnableLUT_Value");
    EXPECT_EQ(writes[0].value, 1);
    EXPECT_EQ(writes[0].dmaIndex, 1);
    EXPECT_EQ(writes[0].type, FG_PARAM_TYPE_UINT32);

    // Refused by the host: the switch is back, the access words stay as set.
    ASSERT_EQ(board.set<int32_t>(kLutEnable, 0, 1), 0);
    simhost_fail("Fg_setParameterWithType", simhost_id_of("Device1_Process1_LookupTable_EnableLUT_Value"), -77);
    EXPECT_EQ(board.set<int32_t>(kLutEnable, 1, 1), -77);
    EXPECT_EQ(board.get<int32_t>(kLutEnable, 1), 0);
    EXPECT_EQ(board.access(kGain, 1), RWC);
}

// ---- Entries and blocks --------------------------------------------------------------

TEST(LutValues, EntriesAndBlocksWithinTheTable) {
    struct Case {
        const char* what;
        bool block;
        int type;
        uint32_t first, count;
        std::vector<uint32_t> values;
        int result;
    };
    // Every entry of (i × 7) % 16384 stays at or below 12281 for i < 4096, so the whole-table case
    // is within M.
    std::vector<uint32_t> whole(4096);
    for (uint32_t i = 0; i < 4096; ++i) whole[i] = (i * 7) % 16384;
    // The TetraFrameMosaic bounds are N=4096 and M=16383. 0xFFFFFFFF is refused as an unsigned
    // word above M and as a signed word of -1. Double and 64-bit element types are refused with
    // -2070 instead of -6000. An empty block at index 0 still succeeds and is written.
    const Case cases[] = {
        {"largest entry", false, 0, 4095, 1, {16383}, 0},
        {"value too large", false, 0, 0, 1, {16384}, -6000},
        {"index too large", false, 0, 4096, 1, {0}, -6000},
        {"negative value", false, 0, 0, 1, {0xFFFFFFFFu}, -6000},
        {"last entry", true, FG_PARAM_TYPE_UINT32, 4095, 1, {9}, 0},
        {"past the end", true, FG_PARAM_TYPE_UINT32, 4095, 2, {9, 9}, -6000},
        {"first index past the end", true, FG_PARAM_TYPE_UINT32, 4096, 0, {}, -6000},
        {"more than the table", true, FG_PARAM_TYPE_UINT32, 0, 4097, std::vector<uint32_t>(4097, 1), -6000},
        {"whole table", true, FG_PARAM_TYPE_UINT32, 0, 4096, whole, 0},
        {"signed words", true, FG_PARAM_TYPE_INT32, 10, 2, {3, 16383}, 0},
        {"negative signed word", true, FG_PARAM_TYPE_INT32, 10, 2, {3, 0xFFFFFFFFu}, -6000},
        {"one value too large", true, FG_PARAM_TYPE_UINT32, 0, 3, {5, 16384, 7}, -6000},
        {"doubles", true, FG_PARAM_TYPE_DOUBLE, 0, 1, {0, 0}, -2070},
        {"64-bit words", true, FG_PARAM_TYPE_UINT64, 0, 1, {0, 0}, -2070},
        {"no entries", true, FG_PARAM_TYPE_UINT32, 0, 0, {}, 0},
    };
    const int camera = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ImageBoard board("TetraFrameMosaic");
        lutDefaults(board, kTetraMosaic, camera);
        std::vector<uint32_t> expected = ramp(kTetraMosaic);
        // An entry write takes only `values[0]`; `count` is 1 in every entry case.
        const int result = c.block ? board.setBlock(kLutGreen, c.type, c.first, c.values, c.count, camera)
                                   : board.setElement(kLutGreen, c.values[0], c.first, camera);
        EXPECT_EQ(result, c.result);
        const auto writes = ImageBoard::writes();
        if (c.result == 0) {
            // Only the written range of the expected ramp is replaced; the rest must stay the
            // ramp.
            for (uint32_t i = 0; i < c.count; ++i) expected[c.first + i] = c.values[i];
            // The caller's record goes unchanged to both green tables.
            ASSERT_EQ(writes.size(), 2u);
            // The write goes to both green copies in copy order, and no red or blue table receives
            // it.
            EXPECT_EQ(writes[0].name, "Device1_Process3_LookupTable_G_0_LUTcontent");
            EXPECT_EQ(writes[1].name, "Device1_Process3_LookupTable_G_1_LUTcontent");
            for (const HostWrite& w : writes) {
                EXPECT_EQ(w.type, c.block ? FG_PARAM_TYPE_FIELD_BLOCK : FG_PARAM_TYPE_FIELD_ELEMENT);
                EXPECT_EQ(w.dmaIndex, camera);
                EXPECT_EQ(w.real, c.first);
            }
            EXPECT_EQ(board.designTable(writes[1].name, 4096, camera), expected);
        } else {
            EXPECT_TRUE(writes.empty());
        }
        EXPECT_EQ(board.field(kLutGreen, 4096, camera), expected);
        // A green write leaves the red cached table as the plain ramp.
        EXPECT_EQ(board.field(kLutRed, 4096, camera), ramp(kTetraMosaic));
    }
}

// A block of element type 4098 passes the same checks and goes unchanged
// to every table of the colour; the cached table keeps only 32-bit words,
// so it stays as it was.
TEST(LutValues, ABlockOfElementTypeElementReachesTheDesign) {
    const int camera = 1;
    for (const bool fits : {true, false}) {
        SCOPED_TRACE(fits ? "values within range" : "a value too large");
        ImageBoard board("TetraFrameMosaic");
        lutDefaults(board, kTetraMosaic, camera);
        const std::vector<uint32_t> values = {5, fits ? 6u : 16384u};
        // The values are range-checked as for 32-bit blocks (16384 is refused). On success the
        // host sees ordinary field-block writes to both red copies.
        EXPECT_EQ(board.setBlock(kLutRed, FG_PARAM_TYPE_FIELD_ELEMENT, 10, values, 2, camera), fits ? 0 : -6000);
        const auto writes = ImageBoard::writes();
        std::vector<uint32_t> design = ramp(kTetraMosaic);
        if (fits) {
            ASSERT_EQ(writes.size(), 2u);
            for (const HostWrite& w : writes) EXPECT_EQ(w.type, FG_PARAM_TYPE_FIELD_BLOCK);
            design[10] = 5;
            design[11] = 6;
        } else {
            EXPECT_TRUE(writes.empty());
        }
        EXPECT_EQ(board.designTable("Device1_Process1_LookupTable_R_0_LUTcontent", 4096, camera), design);
        EXPECT_EQ(board.designTable("Device1_Process1_LookupTable_R_1_LUTcontent", 4096, camera), design);
        // The cached red table stays the ramp even on success, since it takes only 32-bit words.
        EXPECT_EQ(board.field(kLutRed, 4096, camera), ramp(kTetraMosaic));
    }
}

// A design table that refuses an entry or block: the cached entries are
// back, the first table keeps what it took.
TEST(LutValues, ARefusedWriteRestoresTheCachedEntries) {
    for (bool block : {false, true}) {
        SCOPED_TRACE(block ? "block" : "entry");
        ImageBoard board("TetraFrameMosaic");
        lutDefaults(board, kTetraMosaic, 0);
        // B_1 is the second blue copy, so B_0 has already taken the write when B_1 refuses it.
        simhost_fail("Fg_setParameterWithType", simhost_id_of("Device1_Process0_LookupTable_B_1_LUTcontent"), -77);
        const int result = block ? board.setBlock(kLutBlue, FG_PARAM_TYPE_UINT32, 100, {1, 2, 3}, 3)
                                 : board.setElement(kLutBlue, 1, 100);
        EXPECT_EQ(result, -77);
        EXPECT_EQ(board.field(kLutBlue, 4096), ramp(kTetraMosaic));
        // The entry write puts 1 at index 100, and the block {1, 2, 3} starting at 100 puts its
        // first value there too, so the same check covers both.
        EXPECT_EQ(board.designTable("Device1_Process0_LookupTable_B_0_LUTcontent", 4096)[100], 1u);
        EXPECT_EQ(board.designTable("Device1_Process0_LookupTable_B_1_LUTcontent", 4096)[100], ramp(kTetraMosaic)[100]);
    }
}

// ---- LUT files -----------------------------------------------------------------------

struct Files {
    TempDir dir;
    // Writes the tables in the LUT file form and returns the file's path, which the tests use as
    // the LUT file name.
    std::string write(const std::string& name, const std::vector<std::vector<int64_t>>& tables) {
        return dir.write(name, lutFile(tables));
    }
};

// Each colour's design tables take that colour's section; a short section
// changes only its first entries, a long one gives only its first N. The
// design tables are written whole, and no other camera is touched.
TEST(LutFiles, EachColourTakesItsOwnSection) {
    struct Case {
        const LutApplet& applet;
        int camera;
    };
    // These cover two copies on camera 1, one copy per colour on camera 1, and one copy on camera
    // 0.
    for (const Case& c : {Case{kTetraMosaic, 1}, Case{kLutApplets[4], 1}, Case{kLutApplets[6], 0}}) {
        const LutApplet& a = c.applet;
        SCOPED_TRACE(a.name);
        Files files;
        const std::string shortFile =
            files.write("short.lut", {sequence(100, 0, 3), sequence(100, 1000, 1), sequence(100, 16383, -1)});
        const std::size_t longer = a.entries + 4;
        const std::string longFile = files.write(
            "long.lut", {sequence(longer, a.entries - 1, -1), sequence(longer, 0, 1), sequence(longer, 7, 0)});
        ImageBoard board(a.name);
        lutDefaults(board, a, c.camera);
        ASSERT_EQ(board.setText(kLutCustomFile, shortFile, c.camera), 0);
        // While the type is 3, naming a file only stores the name; the load happens when the type
        // turns to 0 below.
        EXPECT_EQ(simhost_count_of("Fg_setParameterWithType"), 0) << "stored only while the LUT is processing";
        EXPECT_EQ(board.text(kLutCustomFile, c.camera), shortFile);
        ASSERT_EQ(board.set<int32_t>(kLutType, 0, c.camera), 0);

        // One expected table per colour. Entries from 100 on keep the ramp because the short file
        // gives only the first 100.
        std::vector<std::vector<uint32_t>> expected(3, ramp(a));
        for (uint32_t i = 0; i < 100; ++i) {
            expected[0][i] = 3 * i;
            expected[1][i] = 1000 + i;
            expected[2][i] = 16383 - i;
        }
        const auto all = instances(a, c.camera);
        auto check = [&] {
            std::vector<std::string> names;
            for (const HostWrite& w : ImageBoard::writes()) {
                names.push_back(w.name);
                EXPECT_EQ(w.dmaIndex, c.camera);
                // Every write is a whole table (`value` = N), in the order from `instances`, even
                // when the file changed only 100 entries.
                EXPECT_EQ(w.value, a.entries);
            }
            std::vector<std::string> expectedNames;
            for (const Instance& instance : all) expectedNames.push_back(instance.name);
            EXPECT_EQ(names, expectedNames);
            for (std::size_t n = 0; n < all.size(); ++n) {
                // Because instances run colour by colour inside each copy, n % 3 picks the
                // colour's expected table.
                EXPECT_EQ(board.designTable(all[n].name, a.entries, c.camera), expected[n % 3]) << all[n].name;
                EXPECT_EQ(board.field(all[n].table, a.entries, c.camera), expected[n % 3]) << all[n].name;
            }
        };
        check();

        simhost_clear_calls();
        // The record is cleared first so that `check` sees only the writes from this load.
        ASSERT_EQ(board.setText(kLutCustomFile, longFile, c.camera), 0) << "loaded at once while the LUT is custom";
        for (uint32_t i = 0; i < a.entries; ++i) {
            expected[0][i] = a.entries - 1 - i;
            expected[1][i] = i;
            expected[2][i] = 7;
        }
        check();
    }
}

TEST(LutFiles, AGrayAppletReadsTheGraySection) {
    Files files;
    const LutApplet& a = kLutApplets[8];
    // A single table makes lutFile write the [gray] section. Its three entries replace the first
    // three of the ramp, and the one gray design table is the only write.
    const std::string path = files.write("gray.lut", {{5, 6, 7}});
    ImageBoard board(a.name);
    lutDefaults(board, a, 0);
    ASSERT_EQ(board.setText(kLutCustomFile, path), 0);
    ASSERT_EQ(board.set<int32_t>(kLutType, 0), 0);
    std::vector<uint32_t> expected = ramp(a);
    expected[0] = 5;
    expected[1] = 6;
    expected[2] = 7;
    EXPECT_EQ(ImageBoard::writtenNames(), std::vector<std::string>{"Device1_Process0_LookupTable_LookupTable_LUTcontent"});
    EXPECT_EQ(board.designTable("Device1_Process0_LookupTable_LookupTable_LUTcontent", a.entries), expected);
    EXPECT_EQ(board.field(kLutGray, a.entries), expected);
}

// Files that cannot be loaded: the name, the LUT type, the tables and the
// design stay as they were.
TEST(LutFiles, FilesThatCannotBeLoaded) {
    Files files;
    const std::string good = files.write("good.lut", {{1}, {2}, {3}});
    // A section claiming a negative count stands for a damaged file; `missing` names a file that
    // is never created.
    const std::string damaged = files.dir.write("damaged.lut", "[red]\nnrOfElements=-5;\n0,1;\n");
    const std::string missing = files.dir.file("missing.lut");
    struct Case {
        std::string name;
        int result;
    };
    // The failure codes differ: -2076 for a missing file and -5001 for a damaged one.
    for (const Case& c : {Case{missing, -2076}, Case{damaged, -5001}}) {
        SCOPED_TRACE(c.name);
        ImageBoard board("BinaFrameMosaic");
        const LutApplet& a = kLutApplets[3];
        lutDefaults(board, a, 1);
        // Named while processing: stored; the load fails when the type changes.
        ASSERT_EQ(board.setText(kLutCustomFile, c.name, 1), 0);
        // The load runs only when the type turns to 0, so that is where the failure shows. The
        // type stays 3, and both access words keep their type-3 values.
        EXPECT_EQ(board.set<int32_t>(kLutType, 0, 1), c.result);
        EXPECT_EQ(board.get<int32_t>(kLutType, 1), 3);
        EXPECT_EQ(board.access(kLutCustomFile, 1), RO);
        EXPECT_EQ(board.access(kGain, 1), RWC);
        // Named while custom: refused, and the name before it is back.
        ASSERT_EQ(board.setText(kLutCustomFile, "", 1), 0);
        ASSERT_EQ(board.set<int32_t>(kLutType, 0, 1), 0);
        ASSERT_EQ(board.setText(kLutCustomFile, good, 1), 0);
        simhost_clear_calls();
        EXPECT_EQ(board.setText(kLutCustomFile, c.name, 1), c.result);
        EXPECT_EQ(board.text(kLutCustomFile, 1), good);
        EXPECT_EQ(simhost_count_of("Fg_setParameterWithType"), 0);
        // Entry 0 of red still holds the 1 from the good file.
        EXPECT_EQ(board.field(kLutRed, a.entries, 1)[0], 1u);
    }
}

TEST(LutFiles, AnEmptyNameLoadsNothing) {
    ImageBoard board("UnoFrameTrichrome");
    const LutApplet& a = kLutApplets[7];
    lutDefaults(board, a, 0);
    // Type 0 is set before the name and again after it. Neither setting, nor the empty name in
    // between, writes anything.
    ASSERT_EQ(board.set<int32_t>(kLutType, 0), 0);
    ASSERT_EQ(board.setText(kLutCustomFile, ""), 0);
    ASSERT_EQ(board.set<int32_t>(kLutType, 0), 0);
    EXPECT_EQ(simhost_count_of("Fg_setParameterWithType"), 0);
    EXPECT_EQ(board.field(kLutGreen, a.entries), ramp(a));
}

// A design table that refuses the loaded file: the LUT type and the cached
// tables are as before; the tables written before it keep the file.
TEST(LutFiles, ARefusedDesignTableKeepsTheCachedTables) {
    Files files;
    const std::string path = files.write("rgb.lut", {{11}, {22}, {33}});
    const LutApplet& a = kLutApplets[4];
    ImageBoard board(a.name);
    lutDefaults(board, a, 1);
    ASSERT_EQ(board.setText(kLutCustomFile, path, 1), 0);
    // Without copies, the write order is R, G, B. G refuses, so R already holds the file's 11,
    // while B keeps the ramp's 0 at index 0.
    simhost_fail("Fg_setParameterWithType", simhost_id_of("Device1_Process1_LookupTable_G_LUTcontent"), -77);
    EXPECT_EQ(board.set<int32_t>(kLutType, 0, 1), -77);
    EXPECT_EQ(board.get<int32_t>(kLutType, 1), 3);
    EXPECT_EQ(board.field(kLutRed, a.entries, 1), ramp(a));
    EXPECT_EQ(board.designTable("Device1_Process1_LookupTable_R_LUTcontent", a.entries, 1)[0], 11u);
    EXPECT_EQ(board.designTable("Device1_Process1_LookupTable_B_LUTcontent", a.entries, 1)[0], 0u);
    EXPECT_EQ(board.access(kLutCustomFile, 1), RO) << "a failed type changes no access word";
}

// Saving writes what the tables hold, as a LUT file of the applet's form;
// the design is not touched.
TEST(LutFiles, SavingWritesTheTables) {
    Files files;
    struct Case {
        const LutApplet& applet;
        std::size_t tables;
    };
    // TetraFrameMosaic saves three sections although it has six design tables, one per colour.
    // TetraFrameMono saves a single gray section.
    for (const Case& c : {Case{kTetraMosaic, 3}, Case{kLutApplets[2], 1}}) {
        SCOPED_TRACE(c.applet.name);
        ImageBoard board(c.applet.name);
        lutDefaults(board, c.applet, 0);
        const std::string path = files.dir.file(std::string(c.applet.name) + ".lut");
        ASSERT_EQ(board.setText(kLutSaveFile, path), 0);
        EXPECT_EQ(simhost_count_of("Fg_setParameterWithType"), 0);
        const std::vector<uint32_t> curve = ramp(c.applet);
        const std::vector<int64_t> entries(curve.begin(), curve.end());
        // The saved file is compared byte for byte with lutFile built from the ramp; the ramp
        // comes from the defaults' type 3.
        EXPECT_EQ(TempDir::read(path), lutFile(std::vector<std::vector<int64_t>>(c.tables, entries)));
        EXPECT_EQ(board.text(kLutSaveFile), path);
    }

    ImageBoard board("TetraFrameMosaic");
    ASSERT_EQ(board.setText(kLutSaveFile, files.dir.file("kept.lut")), 0);
    // A path in a directory that does not exist is refused with -5001, and the name read back
    // stays the last accepted one.
    EXPECT_EQ(board.setText(kLutSaveFile, files.dir.file("no/such/dir.lut")), -5001);
    EXPECT_EQ(board.text(kLutSaveFile), files.dir.file("kept.lut"));
    const auto before = files.dir.entries();
    // An empty name is accepted but creates no file, so the directory's entries are unchanged.
    ASSERT_EQ(board.setText(kLutSaveFile, ""), 0);
    EXPECT_EQ(files.dir.entries(), before) << "an empty name saves nothing";
}

// The file names read as copies the caller hands back.
TEST(LutFiles, NamesReadAsCopies) {
    ImageBoard board("TetraFrameMono");
    // This board's save name was never accepted, so it still reads as empty at the end of the
    // test.
    ASSERT_EQ(board.setText(kLutSaveFile, "/tmp/no-such-dir-for-lut-tests/x.lut"), -5001);
    ASSERT_EQ(board.setText(kLutCustomFile, "/somewhere/custom.lut"), 0);
    char* copy = nullptr;
    // A string-copy read fills `copy` with a string that the caller owns. It is handed back
    // through Fg_freeParameterStringWithType with the same id and type.
    ASSERT_EQ(board.api.Fg_getParameterWithType(board.fg(), kLutCustomFile, &copy, 0,
                                                       FG_PARAM_TYPE_STRING_COPY),
              0);
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy, "/somewhere/custom.lut");
    EXPECT_EQ(board.api.Fg_freeParameterStringWithType(board.fg(), kLutCustomFile, copy, 0,
                                                              FG_PARAM_TYPE_STRING_COPY),
              0);
    EXPECT_EQ(board.text(kLutSaveFile), "");
}

}  // namespace
