// Sensor size, vantage point, window and pixel format of the area applets,
// from the typed set to the design writes in the host's call log, and the
// maxima published in the parameter records.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "grabcore_sim.h"
#include "plugin_fixture.h"
#include "sim_host.h"

using testing_support::Plugin;

namespace {

// Passed as the second argument of every open in this file; the tests still find a cached width of
// 1024 afterwards and set any other geometry they need themselves.
constexpr int kSkipDefaults = 1;

// Parameter ids handed to the typed set and get; get reads the vantage point and the pixel format
// back as signed values, and every other id as unsigned.
enum Id : int {
    kWidth = 100,
    kHeight = 200,
    kXOffset = 300,
    kYOffset = 400,
    kSensorWidth = 200220,
    kSensorHeight = 200221,
    kVantagePoint = 300112,
    kPixelFormat = 200368,
};
// This order fixes the index meaning of maxima(): 0 sensor width, 1 sensor height, 2 width, 3
// height, 4 x offset, 5 y offset, which the tests read as at8[2], after[3] and so on.
constexpr std::array<int, 6> kRanged = {kSensorWidth, kSensorHeight, kWidth, kHeight, kXOffset, kYOffset};

// The applets' own geometry constants.
struct AreaApplet {
    const char* name;
    // Camera k is driven through dma index k and writes into design process k.
    int cameras;
    // step is the granularity of width and x offset, and an off-step value returns -7080. minWidth
    // to maxWidth bounds width and sensor width, and mirrorWidth replaces maxWidth for the sensor
    // width once the vantage point mirrors. minHeight is the least height and sensor height.
    uint32_t step, minWidth, maxWidth, mirrorWidth, minHeight;
    // Picks the bank-qualified memory parameter names in scriptMemory.
    bool banked;
    int32_t format;                       // default pixel format
    std::vector<int32_t> foreignFormats;  // codes of the other sensor kinds
    uint32_t linesOf20000;                // L(20000) with A = 24, D = 128 at the default format
};

// Fields in declaration order. For TetraFrameMosaic: 4 cameras, step 4, width 8 to 8192, mirror
// width 8192, min height 4, unbanked, default format 785, and a width bound of 6668 for a
// 20000-line sensor under the scripted memory.
const AreaApplet kAreaApplets[] = {
    {"TetraFrameMosaic", 4, 4, 8, 8192, 8192, 4, false, 785, {257, 1025}, 6668},
    {"TetraFrameTrichrome", 4, 4, 8, 65536, 8192, 1, false, 1025, {785, 257}, 2222},
    {"TetraFrameMono", 4, 8, 8, 65536, 32768, 1, false, 257, {1025, 836}, 6668},
    {"BinaFrameMosaic", 2, 8, 8, 16384, 16384, 4, true, 785, {261, 1029}, 13337},
    {"BinaFrameTrichrome", 2, 4, 12, 65536, 32768, 1, false, 1025, {801, 258}, 2222},
    {"BinaFrameMono", 2, 16, 16, 65536, 32768, 1, true, 257, {1025, 785}, 13337},
    {"UnoFrameMosaic", 1, 8, 8, 49152, 49152, 4, true, 785, {257, 1025}, 13337},
    {"UnoFrameTrichrome", 1, 8, 16, 65536, 32768, 1, true, 1025, {785, 259}, 8891},
    {"UnoFrameMono", 1, 16, 16, 65536, 49152, 1, true, 257, {1027, 817}, 26674},
};

// Lets gtest print a failing case's parameter as the applet name instead of a byte dump.
void PrintTo(const AreaApplet& a, std::ostream* os) { *os << a.name; }

// For example designName(2, "Buffer_0_XLength") gives "Device1_Process2_Buffer_0_XLength".
std::string designName(int k, const std::string& tail) { return "Device1_Process" + std::to_string(k) + "_" + tail; }
// Resolved through the simulated host's name table; scriptMemory treats a positive result as a
// known name.
int designId(int k, const std::string& tail) { return simhost_id_of(designName(k, tail).c_str()); }

// One opened applet, the typed calls and what the host saw.
class GeometryBase {
public:
    // Resets the host before opening so no state from an earlier test leaks in, then clears the
    // call log so writes() sees only what the test itself caused.
    explicit GeometryBase(const char* applet) : plugin(applet) {
        simhost_reset();
        opened = plugin.open(simhost_device(), kSkipDefaults);
        simhost_clear_calls();
    }

    // The value is truncated to 32 bits before the call, so -1 goes out as 0xFFFFFFFF. The
    // plug-in's status is returned unchecked: 0 when accepted, negative codes such as -6000 or
    // -7080 when refused.
    int set(int id, int64_t value, int dma = 0) {
        const uint32_t word = static_cast<uint32_t>(value);
        return plugin.api.Fg_setParameterWithType(plugin.fg(), id, &word, dma, FG_PARAM_TYPE_UINT32);
    }
    // The sentinel word shows in the result if the plug-in reports success without writing. A
    // non-zero status is recorded as a failure, but the test goes on.
    int64_t get(int id, int dma = 0) {
        uint32_t word = 0xDEADBEEF;
        EXPECT_EQ(plugin.api.Fg_getParameterWithType(plugin.fg(), id, &word, dma, FG_PARAM_TYPE_UINT32), 0) << id;
        return id == kVantagePoint || id == kPixelFormat ? static_cast<int32_t>(word) : word;
    }
    // A missing record records a failure and yields 0 rather than aborting, so a comparison of
    // maxima still runs.
    uint32_t maximum(int id, int port = 0) {
        if (const RegisterInfo* found = plugin.record(id, port)) return found->value.u32.max;
        ADD_FAILURE() << "no record " << id << " on port " << port;
        return 0;
    }
    // Reads all six ranged records of one port in kRanged order.
    std::array<uint32_t, 6> maxima(int port = 0) {
        std::array<uint32_t, 6> m{};
        for (std::size_t i = 0; i < kRanged.size(); ++i) m[i] = maximum(kRanged[i], port);
        return m;
    }
    // The design writes since the last clear, as (id, value).
    std::vector<std::pair<int, int64_t>> writes() {
        // Only Fg_setParameterWithType entries count, so the plug-in's reads of the host are left
        // out.
        std::vector<std::pair<int, int64_t>> out;
        for (const SimHostCall& call : testing_support::hostCalls("Fg_setParameterWithType"))
            out.emplace_back(call.id, call.value);
        return out;
    }
    // Ids alone, for checks of which design parameters were written and in what order.
    std::vector<int> writtenIds() {
        std::vector<int> ids;
        for (const auto& [id, value] : writes()) ids.push_back(id);
        return ids;
    }
    // The host's stored value of a design parameter of process k.
    int64_t inDesign(int k, const std::string& tail) { return simhost_get_int(designId(k, tail)); }
    // A refused value writes nothing and leaves the cached one.
    void expectRefused(int id, int64_t value, int result, int dma = 0) {
        // The cached value is read first and the log cleared only then, so the emptiness check
        // covers the refused set alone; the final read proves the cache was left unchanged.
        const int64_t old = get(id, dma);
        simhost_clear_calls();
        EXPECT_EQ(set(id, value, dma), result) << id << " = " << value;
        EXPECT_TRUE(writes().empty()) << id << " = " << value;
        EXPECT_EQ(get(id, dma), old) << id;
    }
    // Sets the values in order, each expected to pass.
    void setAll(std::initializer_list<std::pair<int, int64_t>> values, int dma = 0) {
        // An ASSERT failure here leaves only this helper, so the calling test keeps running after
        // a refused value.
        for (const auto& [id, value] : values) ASSERT_EQ(set(id, value, dma), 0) << id << " = " << value;
    }
    // Banked applets name their memory under DRAM_A_0. Only the address-width name is asserted to
    // exist before both widths are stored in the host.
    void scriptMemory(int k, bool banked, int64_t address, int64_t data) {
        const std::string bank = banked ? "Buffer_0_DRAM_DRAM_A_0_" : "Buffer_0_DRAM_";
        ASSERT_GT(designId(k, bank + "RamAddressWidth"), 0);
        simhost_set_int(designId(k, bank + "RamAddressWidth"), address);
        simhost_set_int(designId(k, bank + "RamDataWidth"), data);
    }

    Plugin plugin;
    // Holds the result of open; every fixture asserts it before a test body runs.
    bool opened = false;
};

// The buffer parameters in the order of their writes, mirror flags first.
const std::vector<std::string> kMirrorFirst = {
    "Buffer_0_SensorWidth", "Buffer_0_XMirror", "Buffer_0_YMirror", "Buffer_0_SensorHeight", "Buffer_0_PixelFormat",
    "Buffer_0_XLength",     "Buffer_0_XOffset", "Buffer_0_YLength", "Buffer_0_YOffset"};
// Differs from kMirrorFirst only in writing the sensor height before the mirror flags.
const std::vector<std::string> kHeightFirst = {
    "Buffer_0_SensorWidth", "Buffer_0_SensorHeight", "Buffer_0_XMirror", "Buffer_0_YMirror", "Buffer_0_PixelFormat",
    "Buffer_0_XLength",     "Buffer_0_XOffset",      "Buffer_0_YLength", "Buffer_0_YOffset"};
// The two Bayer pattern words, written along with the buffer list for Bayer formats; every check
// here expects both to hold the same phase.
const std::vector<std::string> kBayer = {"Bayer_White_BayerInit", "Bayer_Bayer_BayerInit"};

// Concatenates in argument order. idsOf(1, {kMirrorFirst, kBayer}) gives the nine buffer ids of
// process 1 followed by its two Bayer ids.
std::vector<int> idsOf(int k, std::initializer_list<std::vector<std::string>> parts) {
    std::vector<int> ids;
    for (const auto& part : parts)
        for (const auto& tail : part) ids.push_back(designId(k, tail));
    return ids;
}

// ---- Every area applet, with its own limits --------------------------------------------

class AreaGeometry : public ::testing::TestWithParam<AreaApplet> {
protected:
    // A fresh GeometryBase per test resets the host, so no case inherits geometry or scripted host
    // failures from another.
    void SetUp() override {
        g = std::make_unique<GeometryBase>(GetParam().name);
        ASSERT_TRUE(g->opened);
    }
    std::unique_ptr<GeometryBase> g;
};

TEST_P(AreaGeometry, DefaultGeometryOnEveryCamera) {
    const AreaApplet& a = GetParam();
    for (int k = 0; k < a.cameras; ++k) {
        SCOPED_TRACE("camera " + std::to_string(k));
        // Clearing the log per camera limits the own-process check below to this camera's writes.
        simhost_clear_calls();
        // The order in which the start-up defaults apply the geometry.
        g->setAll({{kPixelFormat, a.format}, {kVantagePoint, 0}, {kSensorWidth, 1024}, {kSensorHeight, 1024},
                   {kWidth, 1024}, {kHeight, 1024}, {kXOffset, 0}, {kYOffset, 0}},
                  k);
        // Unmirrored, the design's sensor width is X + W = 1024 and its sensor height is 1. The
        // default format writes 8 bits.
        const std::pair<const char*, int64_t> expected[] = {
            {"Buffer_0_SensorWidth", 1024}, {"Buffer_0_SensorHeight", 1}, {"Buffer_0_XMirror", 0},
            {"Buffer_0_YMirror", 0},        {"Buffer_0_PixelFormat", 8},  {"Buffer_0_XLength", 1024},
            {"Buffer_0_XOffset", 0},        {"Buffer_0_YLength", 1024},   {"Buffer_0_YOffset", 0}};
        for (const auto& [tail, value] : expected) EXPECT_EQ(g->inDesign(k, tail), value) << tail;
        if (a.format == 785) {
            for (const auto& tail : kBayer) EXPECT_EQ(g->inDesign(k, tail), 3) << tail;
        }
        // With a 1024 window, the x offset may reach maxWidth - 1024 (7168 for TetraFrameMosaic)
        // and the y offset 65535 - 1024 = 64511.
        const std::array<uint32_t, 6> published = {a.maxWidth, 65535, a.maxWidth, 65535, a.maxWidth - 1024, 64511};
        EXPECT_EQ(g->maxima(k), published);
        EXPECT_EQ(g->get(kWidth, k), 1024);
        EXPECT_EQ(g->get(kPixelFormat, k), a.format);
        // Each camera writes its own process only.
        const std::vector<int> own = idsOf(k, {kMirrorFirst, kBayer});
        // A membership check only; the order of these writes is tested elsewhere.
        for (int id : g->writtenIds()) EXPECT_NE(std::find(own.begin(), own.end(), id), own.end()) << id;
    }
}

TEST_P(AreaGeometry, OutOfRangeBeforeGranularityAndRefusalsChangeNothing) {
    const AreaApplet& a = GetParam();
    // The last camera, so the highest dma index is exercised.
    const int k = a.cameras - 1;
    struct Case {
        int id;
        int64_t value;
        int result;
    };
    // For TetraFrameMosaic a width of 7 gives -6000 and 10 gives -7080, while 8194 is both too
    // wide and off the step yet gives -6000. A y offset of 64512 fails because 64512 + 1024
    // exceeds 65535.
    const Case cases[] = {
        {kWidth, a.minWidth - 1, -6000},
        {kWidth, a.minWidth + a.step / 2, -7080},
        {kWidth, a.maxWidth + a.step, -6000},
        {kWidth, a.maxWidth + 2, -6000},  // out of range and off the step: range wins
        {kXOffset, a.step / 2, -7080},
        {kXOffset, a.maxWidth - 1024 + a.step, -6000},
        {kHeight, a.minHeight - 1, -6000},
        {kHeight, 65536, -6000},
        {kYOffset, 64512, -6000},
        {kSensorWidth, a.minWidth - 1, -6000},
        {kSensorWidth, a.maxWidth + 1, -6000},
        {kSensorHeight, a.minHeight - 1, -6000},
        {kSensorHeight, 65536, -6000},
        {kVantagePoint, 4, -6000},
        {kVantagePoint, -1, -6000},
        {kPixelFormat, a.foreignFormats[0], -6000},
        {kPixelFormat, a.foreignFormats[1], -6000},
    };
    const auto before = g->maxima(k);
    for (const Case& c : cases) g->expectRefused(c.id, c.value, c.result, k);
    // Refusals must not move the published maxima either.
    EXPECT_EQ(g->maxima(k), before);
}

TEST_P(AreaGeometry, LimitsOfTheApplet) {
    const AreaApplet& a = GetParam();
    struct Case {
        int id;
        int64_t value;
        int result;
    };
    // Applied in order; each accepted value stays for the next.
    const Case cases[] = {
        {kWidth, a.minWidth, 0},
        {kXOffset, a.step, 0},
        {kXOffset, a.maxWidth - a.minWidth, 0},
        {kXOffset, a.maxWidth - a.minWidth + a.step, -6000},
        {kXOffset, 0, 0},
        {kWidth, a.maxWidth, 0},
        {kXOffset, a.step, -6000},  // X + W one step beyond the maximum width
        {kWidth, a.maxWidth - a.step, 0},
        {kXOffset, a.step, 0},
        {kHeight, a.minHeight, 0},
        {kSensorWidth, a.maxWidth, 0},  // unmirrored: the maximum width
        {kSensorHeight, a.minHeight, 0},
        {kSensorHeight, 65535, 0},
        {kXOffset, 0, 0},
        {kWidth, 1024, 0},
        {kSensorWidth, a.mirrorWidth, 0},
        {kVantagePoint, 1, 0},
        {kSensorWidth, a.mirrorWidth + a.step, -6000},  // mirrored: the mirror width limit
        {kWidth, a.mirrorWidth, 0},                     // the window follows the sensor width
        {kWidth, a.mirrorWidth + a.step, -6000},
    };
    for (const Case& c : cases) EXPECT_EQ(g->set(c.id, c.value), c.result) << c.id << " = " << c.value;
    // The width ends at mirrorWidth with vantage point 1, so the x offset has no room left and its
    // maximum is 0.
    EXPECT_EQ(g->maximum(kSensorWidth), a.mirrorWidth);
    EXPECT_EQ(g->maximum(kWidth), a.mirrorWidth);
    EXPECT_EQ(g->maximum(kXOffset), 0u);
}

// The vantage point takes the sensor width along: a right vantage point
// refuses a sensor wider than the mirror width limit.
TEST_P(AreaGeometry, VantagePointRechecksTheSensorWidth) {
    const AreaApplet& a = GetParam();
    // Applets whose two limits match have no width that is legal only while unmirrored.
    if (a.maxWidth == a.mirrorWidth) GTEST_SKIP() << "one width limit";
    // Accepted while unmirrored, one step over the mirror limit.
    g->setAll({{kSensorWidth, a.mirrorWidth + a.step}});
    g->expectRefused(kVantagePoint, 1, -6000);
    // Narrowing the sensor to the limit lets another mirroring vantage point through.
    g->setAll({{kSensorWidth, a.mirrorWidth}, {kVantagePoint, 3}});
}

TEST_P(AreaGeometry, FrameBufferBoundsTheMirroredImage) {
    const AreaApplet& a = GetParam();
    // 24 address bits and 128 data bits; the line counts this yields per applet are the
    // linesOf20000 column.
    g->scriptMemory(0, a.banked, 24, 128);
    g->setAll({{kSensorHeight, 20000}, {kVantagePoint, 2}});
    const uint32_t lines = a.linesOf20000;
    // Rounded down to the step. BinaFrameMosaic has 13337 lines and step 8, so the widest legal
    // width is 13336 and 13344 is refused.
    const uint32_t widest = lines / a.step * a.step;
    EXPECT_EQ(g->maximum(kWidth), lines);
    EXPECT_EQ(g->maximum(kXOffset), lines - 1024);
    EXPECT_EQ(g->maximum(kSensorWidth), lines / 8 * 8) << "rounded to the link's 8 pixels";
    EXPECT_EQ(g->set(kWidth, widest + a.step), -6000);
    EXPECT_EQ(g->set(kWidth, widest), 0);
    // For TetraFrameMosaic, 6668 / 8 * 8 = 6664, so 6672 is refused and 6664 accepted.
    EXPECT_EQ(g->set(kSensorWidth, lines / 8 * 8 + 8), -6000);
    EXPECT_EQ(g->set(kSensorWidth, lines / 8 * 8), 0);
    // A lower sensor height raises the bound at once.
    EXPECT_EQ(g->set(kSensorHeight, 1024), 0);
    EXPECT_GT(g->maximum(kWidth), lines);
    EXPECT_GT(g->maximum(kSensorWidth), lines);
}

TEST_P(AreaGeometry, PixelFormatOfItsOwnTable) {
    const AreaApplet& a = GetParam();
    const int k = a.cameras - 1;
    const bool bayer = a.format == 785;
    const int32_t deepest = bayer ? 836 : a.format + 4;  // BayerBG14, RGB16, Mono16
    const int64_t bits = bayer ? 14 : 16;
    EXPECT_EQ(g->set(kPixelFormat, deepest, k), 0);
    // The pixel format is written first, then the Bayer words for a Bayer format, then the whole
    // buffer list with the mirror flags first. So Buffer_0_PixelFormat appears twice.
    const std::vector<int> order = bayer ? idsOf(k, {{"Buffer_0_PixelFormat"}, kBayer, kMirrorFirst})
                                         : idsOf(k, {{"Buffer_0_PixelFormat"}, kMirrorFirst});
    EXPECT_EQ(g->writtenIds(), order);
    // The design receives the bit depth, 14 or 16, not the format code.
    EXPECT_EQ(g->writes().front().second, bits);
    EXPECT_EQ(g->inDesign(k, "Buffer_0_PixelFormat"), bits);
    if (bayer) {
        for (const auto& tail : kBayer) EXPECT_EQ(g->inDesign(k, tail), 1) << "BG at the top-left pixel";
    }
    EXPECT_EQ(g->get(kPixelFormat, k), deepest);
}

// Names each instance after its applet, e.g. Area/AreaGeometry.LimitsOfTheApplet/TetraFrameMosaic.
INSTANTIATE_TEST_SUITE_P(Area, AreaGeometry, ::testing::ValuesIn(kAreaApplets),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- One applet in detail --------------------------------------------------------------------

class Geometry : public ::testing::Test, public GeometryBase {
protected:
    // Opens in the constructor so SetUp can assert the result. Every test here uses
    // TetraFrameMosaic: step 4, width 8 to 8192, min height 4.
    Geometry() : GeometryBase("TetraFrameMosaic") {}
    void SetUp() override { ASSERT_TRUE(opened); }
};

TEST_F(Geometry, EdgesOfTheWindowAreInclusive) {
    struct Case {
        int id;
        int64_t value;
        int result;
    };
    // Run in order on camera 2. Once width 8188 and x offset 4 fill 8192, width 8192 is refused.
    // With width 1024 the x offset reaches 7168 = 8192 - 1024. With y offset 3 the height reaches
    // 65532 = 65535 - 3, and 65533 is refused.
    const Case cases[] = {
        {kWidth, 7, -6000}, {kWidth, 8, 0},         {kWidth, 10, -7080},       {kWidth, 8194, -6000},
        {kWidth, 8192, 0},  {kXOffset, 4, -6000},   {kWidth, 8188, 0},         {kXOffset, 4, 0},
        {kWidth, 8192, -6000}, {kXOffset, 0, 0},    {kWidth, 1024, 0},         {kXOffset, 7168, 0},
        {kXOffset, 7172, -6000}, {kHeight, 3, -6000}, {kYOffset, 64511, 0},    {kYOffset, 64512, -6000},
        {kHeight, 1025, -6000}, {kYOffset, 3, 0},   {kHeight, 65532, 0},      {kHeight, 65533, -6000},
    };
    for (const Case& c : cases) EXPECT_EQ(set(c.id, c.value, 2), c.result) << c.id << " = " << c.value;
    EXPECT_EQ(get(kXOffset, 2), 7168);
    EXPECT_EQ(get(kXOffset, 1), 0) << "another camera keeps its own";
}

TEST_F(Geometry, PreviousValueOrdersTheMirrorFlagsAndTheSensorHeight) {
    struct Case {
        int id;
        int64_t from, to;
        bool mirrorFirst;
    };
    // Each case sets from, then to, on camera 1, and records whether the mirror flags come before
    // the sensor height. For the offsets and the vantage point, a rise writes the height first and
    // a fall writes the flags first; a width change from 64 to 128 writes the flags first.
    const Case cases[] = {
        {kWidth, 64, 128, true},     {kYOffset, 1, 5, false}, {kYOffset, 5, 2, true},
        {kYOffset, 2, 0, true},      {kXOffset, 0, 4, false}, {kXOffset, 4, 0, true},
        {kVantagePoint, 0, 2, false},
        {kVantagePoint, 2, 0, true}, {kVantagePoint, 1, 3, false}, {kVantagePoint, 3, 1, true},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(set(c.id, c.from, 1), 0) << c.id;
        // Clearing after the from value leaves only the writes of the change itself.
        simhost_clear_calls();
        ASSERT_EQ(set(c.id, c.to, 1), 0) << c.id;
        EXPECT_EQ(writtenIds(), idsOf(1, {c.mirrorFirst ? kMirrorFirst : kHeightFirst, kBayer}))
            << c.id << ": " << c.from << " -> " << c.to;
    }
}

TEST_F(Geometry, VantagePointMirrorsTheSensor) {
    // Unmirrored the design sees the window, mirrored the sensor.
    setAll({{kSensorWidth, 100}, {kSensorHeight, 2000}});
    EXPECT_EQ(inDesign(0, "Buffer_0_SensorWidth"), 1024) << "X + W";
    EXPECT_EQ(inDesign(0, "Buffer_0_SensorHeight"), 1);

    // Window X 16, W 1024 on a right vantage point: the sensor must hold it.
    setAll({{kXOffset, 16}, {kSensorWidth, 1040}, {kVantagePoint, 3}});
    EXPECT_EQ(inDesign(0, "Buffer_0_SensorWidth"), 1040);
    EXPECT_EQ(inDesign(0, "Buffer_0_SensorHeight"), 2000);
    EXPECT_EQ(inDesign(0, "Buffer_0_XMirror"), 1);
    EXPECT_EQ(inDesign(0, "Buffer_0_YMirror"), 1);
    // 1039 is one pixel short of X + W.
    expectRefused(kSensorWidth, 1039, -6000);
    // The width maximum is 1040 - 16 and the x offset maximum is 1040 - 1024.
    EXPECT_EQ(maximum(kWidth), 1024u);
    EXPECT_EQ(maximum(kXOffset), 16u);
    EXPECT_EQ(set(kWidth, 1028), -6000) << "one step too far";
    EXPECT_EQ(set(kXOffset, 20), -6000);

    // A sensor lower than the window refuses the bottom vantage points.
    setAll({{kVantagePoint, 0}, {kSensorHeight, 100}});
    expectRefused(kVantagePoint, 2, -6000);
}

TEST_F(Geometry, BayerPhaseFollowsPatternOffsetsAndMirroring) {
    struct Case {
        int id;
        int64_t value;
        int64_t phase;
    };
    // Each step keeps the values set before it, and the expected phase is checked in both Bayer
    // words after every set.
    const Case cases[] = {
        {kPixelFormat, 785, 3}, {kYOffset, 1, 1},  {kYOffset, 2, 3},       {kXOffset, 4, 3},
        {kPixelFormat, 801, 2}, {kSensorWidth, 1029, 2}, {kVantagePoint, 1, 2},  // right margin 1029 - 4 - 1024 = 1
        {kSensorWidth, 1028, 3}, {kPixelFormat, 833, 0},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(set(c.id, c.value), 0) << c.id << " = " << c.value;
        for (const auto& tail : kBayer) EXPECT_EQ(inDesign(0, tail), c.phase) << c.id << " = " << c.value;
    }
}

TEST_F(Geometry, MemoryBoundAndTheShippedMemory) {
    // The shipped memory holds 2^32 pixels: mirrored, every width still fits.
    setAll({{kVantagePoint, 2}, {kWidth, 8192}});
    EXPECT_EQ(maximum(kWidth), 8192u);
    EXPECT_EQ(maximum(kSensorHeight), 65535u);

    setAll({{kVantagePoint, 0}, {kWidth, 1024}});
    scriptMemory(0, false, 24, 128);
    // With 24 address and 128 data bits and 20000 lines mirrored, the width bound is 6668,
    // matching TetraFrameMosaic's table entry.
    setAll({{kSensorWidth, 4096}, {kSensorHeight, 20000}, {kVantagePoint, 2}});
    EXPECT_EQ(set(kWidth, 6668), 0);
    EXPECT_EQ(set(kWidth, 6672), -6000);
    // An x offset of 8 takes 8 from the width bound: 6668 - 8 = 6660, so 6664 is refused.
    setAll({{kWidth, 1024}, {kXOffset, 8}});
    EXPECT_EQ(maximum(kWidth), 6660u);
    EXPECT_EQ(set(kWidth, 6664), -6000);
    EXPECT_EQ(set(kWidth, 6660), 0);
    // 6664 is 6668 rounded down to a multiple of 8.
    EXPECT_EQ(maximum(kSensorWidth), 6664u);
    // Sensor height 16000 and then sensor width 8192 are both accepted; for that width the sensor
    // height bound then falls to 16133 lines.
    setAll({{kWidth, 1024}, {kSensorWidth, 6664}, {kSensorHeight, 16000}, {kSensorWidth, 8192}});
    EXPECT_EQ(maximum(kSensorHeight), 16133u);
    EXPECT_EQ(set(kSensorHeight, 16134), -6000);
    EXPECT_EQ(set(kSensorHeight, 16133), 0);

    // Back on top, the vantage point checks the cached sensor against the
    // bound of a bottom corner again: 8192 is wider than 16133 lines allow.
    setAll({{kVantagePoint, 0}, {kSensorHeight, 20000}});
    expectRefused(kVantagePoint, 2, -6000);
}

TEST_F(Geometry, DeeperPixelFormatShrinksTheBoundWhileMirrored) {
    scriptMemory(0, false, 24, 128);
    setAll({{kSensorHeight, 20000}, {kVantagePoint, 2}});
    // Bounds at the default 8-bit format.
    const auto at8 = maxima();
    EXPECT_EQ(at8[2], 6668u);
    ASSERT_EQ(set(kPixelFormat, 788), 0);  // 14 bits
    const auto at14 = maxima();
    // 3810 is 6668 scaled by 8/14 and rounded down; the sensor width bound of 3808 is that value
    // rounded down to 8.
    EXPECT_EQ(at14[2], 3810u) << "FG_WIDTH";
    EXPECT_EQ(at14[4], 3810u - 1024) << "FG_XOFFSET";
    EXPECT_EQ(at14[0], 3808u) << "FG_SENSORWIDTH";
    EXPECT_EQ(at14[3], at8[3]) << "FG_HEIGHT does not depend on the format";
    EXPECT_EQ(at14[5], at8[5]) << "FG_YOFFSET";
}

TEST_F(Geometry, HostFaultOnABufferWriteKeepsTheOldValueAndMaxima) {
    // The buffer write made to fail, the sixth entry of kMirrorFirst.
    const int xLength = designId(0, "Buffer_0_XLength");
    const auto before = maxima();
    simhost_fail("Fg_setParameterWithType", xLength, -77);
    EXPECT_EQ(set(kWidth, 2048), -77);
    EXPECT_EQ(plugin.lastError(), -77);
    // The cached width and the maxima stay as they were before the call.
    EXPECT_EQ(get(kWidth), 1024);
    EXPECT_EQ(maxima(), before);
    // The failing write is itself logged, so the expected list keeps it.
    std::vector<int> expected = idsOf(0, {kMirrorFirst});
    expected.resize(6);  // up to the failing XLength; nothing after it
    EXPECT_EQ(writtenIds(), expected);
}

TEST_F(Geometry, FailedChangesKeepTheStoredBayerPattern) {
    ASSERT_EQ(set(kPixelFormat, 785), 0);  // GR
    // The y offset write is the last one of a pixel format change and comes after the Bayer words.
    // So the format change fails only after the new phase has reached the design.
    simhost_fail("Fg_setParameterWithType", designId(0, "Buffer_0_YOffset"), -77);
    EXPECT_EQ(set(kPixelFormat, 836), -77);
    EXPECT_EQ(get(kPixelFormat), 785);
    EXPECT_EQ(inDesign(0, "Bayer_Bayer_BayerInit"), 1) << "the design keeps what was written";
    // A failure code of 0 lets the next write succeed, as the following set shows.
    simhost_fail("Fg_setParameterWithType", designId(0, "Buffer_0_YOffset"), 0);
    ASSERT_EQ(set(kYOffset, 0), 0);
    EXPECT_EQ(inDesign(0, "Bayer_Bayer_BayerInit"), 3) << "still GR";

    // The first Bayer write failing stops before the second.
    simhost_fail("Fg_setParameterWithType", designId(0, "Bayer_White_BayerInit"), -78);
    simhost_clear_calls();
    EXPECT_EQ(set(kYOffset, 1), -78);
    EXPECT_EQ(writtenIds(), idsOf(0, {kHeightFirst, {"Bayer_White_BayerInit"}}));
    // The failure leaves the cached y offset at 0.
    EXPECT_EQ(get(kYOffset), 0);
}

TEST_F(Geometry, RangeUpdatesRunInOrderAndSurviveFailingReads) {
    // The y offset renews the sensor height and the height only.
    scriptMemory(0, false, 24, 128);
    setAll({{kSensorHeight, 20000}, {kVantagePoint, 2}});
    const auto before = maxima();
    // 20000 - 5 = 19995 becomes the height maximum, while the width bound stays.
    ASSERT_EQ(set(kYOffset, 5), 0);
    auto after = maxima();
    EXPECT_EQ(after[3], 20000u - 5) << "FG_HEIGHT";
    EXPECT_EQ(after[2], before[2]) << "FG_WIDTH";

    // The height's width update cannot read the memory: its maximum stays,
    // the y offset's is published.
    const int address = designId(0, "Buffer_0_DRAM_RamAddressWidth");
    // Address width 27 is stored in the host, but the plug-in's reads of it fail from here.
    simhost_set_int(address, 27);
    simhost_fail("Fg_getParameterWithType", address, -77);
    // The height change still succeeds. The width bound keeps its old 6668, while the y offset
    // maximum becomes 20000 - 512.
    ASSERT_EQ(set(kHeight, 512), 0);
    after = maxima();
    EXPECT_EQ(after[2], 6668u) << "FG_WIDTH keeps the maximum of the old memory";
    EXPECT_EQ(after[5], 20000u - 512) << "FG_YOFFSET";
    simhost_fail("Fg_getParameterWithType", address, 0);
    // With reads restored, the same height recomputes the width bound from the wider memory,
    // giving the applet's 8192.
    ASSERT_EQ(set(kHeight, 512), 0);
    EXPECT_EQ(maximum(kWidth), 8192u);
}

// Published maxima are not held above the minimum, nor above the value set.
TEST_F(Geometry, PublishedMaximumMayFallBelowTheMinimum) {
    setAll({{kVantagePoint, 2}});
    scriptMemory(0, false, 1, 512);  // 64 pixels of buffer
    ASSERT_EQ(set(kHeight, 1024), 0);
    ASSERT_EQ(set(kYOffset, 0), 0);
    // The bound is published as 0 even though the least legal width is 8.
    EXPECT_EQ(maximum(kWidth), 0u);
    EXPECT_EQ(maximum(kXOffset), 0u);
    EXPECT_EQ(maximum(kSensorHeight), 0u);
    EXPECT_EQ(get(kWidth), 1024) << "the window set before stays";
    // With the bound at 0 even the minimum width is refused, yet the window set before stays
    // cached.
    EXPECT_EQ(set(kWidth, 8), -6000);
}

}  // namespace
