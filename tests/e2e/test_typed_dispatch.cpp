// Typed get and set of the area applets' own parameters, as the host calls
// them: start values and constants per applet, the parameters an applet
// lacks, read-only refusals, DMA indices, text hand-out and release.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "grabcore_sim.h"
#include "log_capture.h"
#include "plugin_fixture.h"
#include "read_only_ids.h"

using testing_support::LogCapture;
using testing_support::Plugin;

namespace {

// Passed as open's second argument throughout this file; the tests then expect the start values
// listed below.
constexpr int kSkipDefaults = 1;

// Describes one applet by its camera count, start values and capabilities. colour decides which
// lookup table and scaling ids exist, and lutEnable decides whether id 12030 exists.
struct AreaApplet {
    const char* name;
    int cameras;
    int32_t pixelFormat, format;
    int32_t lutInBits, lutOutBits, pixelDepth;
    uint32_t lutEntries;
    bool colour, lutEnable;
};

// Start values and constants as the applets' own tables give them.
const AreaApplet kAreaApplets[] = {
    {"TetraFrameMosaic", 4, 785, 2, 12, 14, 14, 4096, true, true},
    {"TetraFrameTrichrome", 4, 1025, 2, 14, 16, 16, 16384, true, true},
    {"TetraFrameMono", 4, 257, 3, 14, 16, 16, 16384, false, true},
    {"BinaFrameMosaic", 2, 785, 2, 14, 14, 14, 16384, true, false},
    {"BinaFrameTrichrome", 2, 1025, 2, 14, 16, 16, 16384, true, true},
    {"BinaFrameMono", 2, 257, 3, 14, 16, 16, 16384, false, true},
    {"UnoFrameMosaic", 1, 785, 2, 14, 14, 14, 16384, true, false},
    {"UnoFrameTrichrome", 1, 1025, 2, 14, 16, 16, 16384, true, true},
    {"UnoFrameMono", 1, 257, 3, 16, 16, 16, 65536, false, false},
};

// Lets googletest print a row by its applet name instead of its raw bytes.
void PrintTo(const AreaApplet& a, std::ostream* os) { *os << a.name; }

class TypedDispatch : public ::testing::TestWithParam<AreaApplet> {
protected:
    void SetUp() override { simhost_reset(); }

    // Forwards to the plug-in's typed get, defaulting to DMA index 0 and the 32-bit integer type.
    int get(Plugin& p, int id, void* value, int dma = 0, FgParamTypes type = FG_PARAM_TYPE_INT32) {
        return p.api.Fg_getParameterWithType(p.fg(), id, value, dma, type);
    }
    // Starts from -12345 so that a get which succeeds without writing is caught by the value
    // check.
    int32_t word(Plugin& p, int id, int dma) {
        int32_t v = -12345;
        EXPECT_EQ(get(p, id, &v, dma), 0) << id;
        return v;
    }
    // Starts from -1 for the same reason as word.
    double real(Plugin& p, int id, int dma) {
        double v = -1;
        EXPECT_EQ(get(p, id, &v, dma, FG_PARAM_TYPE_DOUBLE), 0) << id;
        return v;
    }
};

TEST_P(TypedDispatch, StartValuesAndConstantsOnEveryCamera) {
    const AreaApplet& a = GetParam();
    Plugin plugin(a.name);
    ASSERT_TRUE(plugin.open(simhost_device(), kSkipDefaults));
    // Every camera of the applet must report the same start values.
    for (int dma = 0; dma < a.cameras; ++dma) {
        struct Word {
            int id;
            int32_t value;
        };
        const Word words[] = {
            {200368, a.pixelFormat}, {700, a.format},     {600, 1000000},  {300007, a.lutInBits},
            {300008, a.lutOutBits},  {4000, a.pixelDepth}, {24020, 2},     {24030, 1},
            {300006, 0},             {100, 1024},         {200, 1024},     {300200, 1},
            {300201, 2},             {200326, 3},         {110017, 3},     {8800, 1},
            {300240, 2047},          {300241, 2},         {25110, 1},      {200328, 2},
            {200327, 1},             {4010, 1},           {300216, 1},     {200330, 4},
        };
        // The id is added to each failure message because several rows expect the same value.
        for (const Word& w : words) EXPECT_EQ(word(plugin, w.id, dma), w.value) << a.name << " id " << w.id;
        EXPECT_EQ(real(plugin, 300002, dma), 1.0);  // processing gain
        EXPECT_EQ(real(plugin, 300004, dma), 0.0);  // processing offset
        // Only colour applets answer 13030, with 1.0.
        if (a.colour) { EXPECT_EQ(real(plugin, 13030, dma), 1.0); }
    }
}

TEST_P(TypedDispatch, ParametersTheAppletLacksAreUnknown) {
    const AreaApplet& a = GetParam();
    Plugin plugin(a.name);
    ASSERT_TRUE(plugin.open(simhost_device(), kSkipDefaults));
    // Colour applets keep their table at 300009 and mono ones at 300001, and each lacks the other.
    const int lut = a.colour ? 300009 : 300001;
    const int otherLut = a.colour ? 300001 : 300009;
    // The last valid entry is lutEntries - 1, which is 4095 on TetraFrameMosaic.
    FieldParameterInt_s element{77, a.lutEntries - 1};
    EXPECT_EQ(get(plugin, lut, &element, 0, FG_PARAM_TYPE_FIELD_ELEMENT), 0);
    EXPECT_EQ(element.value, 0u) << "tables start cleared";
    element.index = a.lutEntries;
    // One past the end is refused with -2070.
    EXPECT_EQ(get(plugin, lut, &element, 0, FG_PARAM_TYPE_FIELD_ELEMENT), -2070);
    element.index = 0;
    EXPECT_EQ(get(plugin, otherLut, &element, 0, FG_PARAM_TYPE_FIELD_ELEMENT), -2070);

    int32_t v = 0;
    // 12030 exists only where lutEnable is set, for both get and set.
    EXPECT_EQ(get(plugin, 12030, &v), a.lutEnable ? 0 : -2070) << "FG_LUT_ENABLE";
    double gain = 0;
    // 13000 exists only on colour applets.
    EXPECT_EQ(get(plugin, 13000, &gain, 0, FG_PARAM_TYPE_DOUBLE), a.colour ? 0 : -2070) << "FG_SCALINGFACTOR_RED";
    EXPECT_EQ(plugin.api.Fg_setParameterWithType(plugin.fg(), 12030, &v, 0, FG_PARAM_TYPE_INT32), a.lutEnable ? 0 : -2070);
}

TEST_P(TypedDispatch, DmaIndicesOutsideTheCamerasAreRefusedSilently) {
    const AreaApplet& a = GetParam();
    // Captures at 4, the level at which the unknown-id messages in this file are logged.
    LogCapture capture(4);
    Plugin plugin(a.name);
    ASSERT_TRUE(plugin.open(simhost_device(), kSkipDefaults));
    // Clears what opening logged, so the count at the end covers only the calls below.
    capture.clear();
    int32_t v = 0;
    // -1 and the camera count are the first indices outside the cameras on each side.
    for (int dma : {-1, a.cameras}) {
        EXPECT_EQ(get(plugin, 100, &v, dma), -2070);
        EXPECT_EQ(plugin.api.Fg_setParameterWithType(plugin.fg(), 100, &v, dma, FG_PARAM_TYPE_INT32), -2070);
        // 3070 ignores the index and still answers the camera count.
        EXPECT_EQ(get(plugin, 3070, &v, dma), 0);
        EXPECT_EQ(v, a.cameras);
    }
    // None of these refusals logs anything, unlike the unknown ids below.
    EXPECT_EQ(capture.count(), 0u);
}

// Names each instance after its applet, so a failure shows which row it came from.
INSTANTIATE_TEST_SUITE_P(Area, TypedDispatch, ::testing::ValuesIn(kAreaApplets),
                         [](const auto& info) { return std::string(info.param.name); });

class AreaTyped : public ::testing::Test {
protected:
    // Resets the simulated host before the member plugin opens on it.
    void SetUp() override {
        simhost_reset();
        ASSERT_TRUE(plugin.open(simhost_device(), kSkipDefaults));
    }
    Plugin plugin{"TetraFrameMosaic"};
};

// The fixed read-only list: the trigger's own and those both families
// have, every one refused before its value is read.
TEST_F(AreaTyped, EveryReadOnlyIdIsRefusedWithoutEffect) {
    std::vector<testing_support::NamedId> ids = {
        {140100, "FG_GPI"}, {200382, "FG_FRONT_GPI"}, {110075, "FG_SOFTWARETRIGGER_IS_BUSY"},
        {8802, "FG_SOFTWARETRIGGER_QUEUE_FILLLEVEL"}, {300207, "FG_TRIGGERIN_STATS_PULSECOUNT"},
        {300209, "FG_TRIGGERIN_STATS_FREQUENCY"}, {300210, "FG_TRIGGERIN_STATS_MINFREQUENCY"},
        {300211, "FG_TRIGGERIN_STATS_MAXFREQUENCY"}, {300215, "FG_TRIGGERQUEUE_FILLLEVEL"},
        {300202, "FG_TRIGGER_EXCEEDED_PERIOD_LIMITS"}, {300237, "FG_TRIGGEROUT_STATS_PULSECOUNT"},
        {300248, "FG_MISSING_CAMERA_FRAME_RESPONSE"},
    };
    ids.insert(ids.end(), std::begin(testing_support::kSharedReadOnlyIds), std::end(testing_support::kSharedReadOnlyIds));
    // The 12 trigger ids plus the shared list make 56.
    ASSERT_EQ(ids.size(), 56u);
    LogCapture capture(4);
    testing_support::expectReadOnlyRefusals(plugin, capture, ids, 3);
}

TEST_F(AreaTyped, UnknownIdsNameIdAndProcess) {
    LogCapture capture(4);
    capture.clear();
    int32_t v = 0;
    // The message quotes the id and the DMA index, which it calls the process.
    EXPECT_EQ(plugin.api.Fg_setParameterWithType(plugin.fg(), -12345, &v, 2, FG_PARAM_TYPE_INT32), -2070);
    capture.expectOnly("tevo.wrapper.TetraFrameMosaic", 4, "trying to set unknown SDK parameter '-12345' on process 2!");
    capture.clear();
    EXPECT_EQ(plugin.api.Fg_getParameterWithType(plugin.fg(), 1000001, &v, 1, FG_PARAM_TYPE_INT32), -2070);
    capture.expectOnly("tevo.wrapper.TetraFrameMosaic", 4, "trying to get unknown SDK parameter '1000001' on process 1!");
    // The get's refusal is also kept as the last error.
    EXPECT_EQ(plugin.lastError(), -2070);
}

TEST_F(AreaTyped, NullValuesAreRefusedForEveryRoad) {
    // One id per road: an applet parameter, the process count, the description, and one id above
    // each of 1000000 and 2000000.
    for (int id : {100, 3070, 24114, 1000005, 2000005}) {
        EXPECT_EQ(plugin.api.Fg_getParameterWithType(plugin.fg(), id, nullptr, 0, FG_PARAM_TYPE_INT32), -2070) << id;
        EXPECT_EQ(plugin.api.Fg_setParameterWithType(plugin.fg(), id, nullptr, 0, FG_PARAM_TYPE_INT32), -2070) << id;
    }
}

TEST_F(AreaTyped, WordsAreWrittenAsWordsWhateverTheTypeCode) {
    unsigned char bytes[8];
    // 0xCD marks the bytes the call must not touch.
    std::memset(bytes, 0xCD, sizeof bytes);
    // A word parameter is asked for with the double type.
    ASSERT_EQ(plugin.api.Fg_getParameterWithType(plugin.fg(), 100, bytes, 0, FG_PARAM_TYPE_DOUBLE), 0);
    uint32_t width;
    std::memcpy(&width, bytes, 4);
    EXPECT_EQ(width, 1024u);
    // Only four bytes were written.
    EXPECT_EQ(bytes[4], 0xCD);
}

TEST_F(AreaTyped, TextCopiesAreHandedOutAndReturnedOnce) {
    char* first = nullptr;
    char* second = nullptr;
    ASSERT_EQ(plugin.api.Fg_getParameterWithType(plugin.fg(), 24108, &first, 0, FG_PARAM_TYPE_STRING_COPY), 0);
    // A copy made for another index is a separate allocation.
    ASSERT_EQ(plugin.api.Fg_getParameterWithType(plugin.fg(), 24108, &second, 1, FG_PARAM_TYPE_STRING_COPY), 0);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    EXPECT_STREQ(first, "TetraFrameMosaic.gliv");
    char buffer[64] = {};
    // The plain string type copies into the caller's buffer instead of handing out a copy.
    ASSERT_EQ(plugin.api.Fg_getParameterWithType(plugin.fg(), 24108, buffer, 0, FG_PARAM_TYPE_STRING), 0);
    EXPECT_STREQ(buffer, "TetraFrameMosaic.gliv");

    EXPECT_EQ(plugin.api.Fg_freeParameterStringWithType(plugin.fg(), 24108, first, 0, FG_PARAM_TYPE_STRING_COPY), 0);
    // Returning the same copy a second time is refused, so each copy is released only once.
    EXPECT_EQ(plugin.api.Fg_freeParameterStringWithType(plugin.fg(), 24108, first, 0, FG_PARAM_TYPE_STRING_COPY),
              -2070);
    // `second` is released with the applet object.
}

TEST_F(AreaTyped, DescriptionOfAnUnknownNameIsADash) {
    char name[242] = "FG_NO_SUCH_PARAMETER";
    // The buffer carries the name in and the description out; an unknown name gives "-".
    ASSERT_EQ(plugin.api.Fg_getParameterWithType(plugin.fg(), 24114, name, 0, FG_PARAM_TYPE_STRING), 0);
    EXPECT_STREQ(name, "-");
}

TEST_F(AreaTyped, DmaStatusIsReadIntoTheCallersValue) {
    simhost_set_int(24092, 0x5A5A);
    uint32_t status = 0;
    // It is asked for with the string-copy type, yet the answer arrives as a 32-bit word.
    ASSERT_EQ(plugin.api.Fg_getParameterWithType(plugin.fg(), 24092, &status, 1, FG_PARAM_TYPE_STRING_COPY), 0);
    EXPECT_EQ(status, 0x5A5Au);
    SimHostCall call{};
    simhost_call(simhost_call_count() - 1, &call);
    EXPECT_EQ(call.id, 24092);
    // The host call shows the type replaced by UINT32, with DMA index 1 passed on.
    EXPECT_EQ(call.type, FG_PARAM_TYPE_UINT32);
    EXPECT_EQ(call.dmaIndex, 1);
}

}  // namespace
