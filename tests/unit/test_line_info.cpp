// Info of the six line-scan applets: fixed answers, per-port bounds, texts
// and the enumeration names each applet knows.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

#include "designs/applet_constants_data.h"
#include "designs/applet_info_data.h"
#include "designs/line_enum_tables.h"
#include "info_queries.h"
#include "tevo/applet_info.h"

namespace {

using testing_support::valueOf;
using tevo::AppletDescriptor;
namespace designs = tevo::designs;

// Expected answers per applet; code350 is 1 for the trichrome applets and 0 for the mono ones, and
// rows exceeds names because enum tables repeat names.
struct LineInfo {
    AppletDescriptor applet;
    int code350;
    int datatype;
    const char* version;
    const char* buildVersion;
    const char* properties;
    std::size_t rows;   // rows of the name map's tables
    std::size_t names;  // distinct names among them
};

// clang-format off
const LineInfo kApplets[] = {
    {{"TetraRowTrichrome", 4, &designs::kTetraRowTrichromeInfo, nullptr, &designs::kTetraRowTrichromeConstants, nullptr},
     1, 10, "2.1.2.6", "2.1.2.6.20180719.014825",
     "class=standard,family=acquisition,type=quad,sensortype=line,color=rgb,interface=cxp,lag=1", 170, 122},
    {{"TetraRowMono", 4, &designs::kTetraRowMonoInfo, nullptr, &designs::kTetraRowMonoConstants, nullptr},
     0, 9, "2.1.2.5", "2.1.2.5.20180719.014546",
     "class=standard,family=acquisition,type=quad,sensortype=line,color=gray,interface=cxp,lag=1", 170, 122},
    {{"BinaRowTrichrome", 2, &designs::kBinaRowTrichromeInfo, nullptr, &designs::kBinaRowTrichromeConstants, nullptr},
     1, 10, "2.1.2.6", "2.1.2.6.20180719.014128",
     "class=standard,family=acquisition,type=dual,sensortype=line,color=rgb,interface=cxp,lag=2", 142, 104},
    {{"BinaRowMono", 2, &designs::kBinaRowMonoInfo, nullptr, &designs::kBinaRowMonoConstants, nullptr},
     0, 9, "2.1.2.5", "2.1.2.5.20180719.014008",
     "class=standard,family=acquisition,type=dual,sensortype=line,color=gray,interface=cxp,lag=2", 142, 104},
    {{"UnoRowTrichrome", 1, &designs::kUnoRowTrichromeInfo, nullptr, &designs::kUnoRowTrichromeConstants, nullptr},
     1, 10, "2.1.2.5", "2.1.2.5.20180719.020049",
     "class=standard,family=acquisition,type=single,sensortype=line,color=rgb,interface=cxp,lag=4", 128, 95},
    {{"UnoRowMono", 1, &designs::kUnoRowMonoInfo, nullptr, &designs::kUnoRowMonoConstants, nullptr},
     0, 9, "2.1.2.4", "2.1.2.4.20180719.020029",
     "class=standard,family=acquisition,type=single,sensortype=line,color=gray,interface=cxp,lag=4", 128, 95},
};
// clang-format on

int ask(const AppletDescriptor& applet, int code, unsigned int index = 0, int flag = 0) {
    // The answer comes back as the return value, and the query must leave the output slots
    // untouched.
    testing_support::Slots slots;
    const int answer = testing_support::query(applet, code, slots, index, flag);
    EXPECT_TRUE(slots.untouched()) << applet.name << " code 0x" << std::hex << code;
    return answer;
}

std::string text(const AppletDescriptor& applet, int code) {
    const char* out = nullptr;
    // The text arrives through out; a null result becomes "(null)" so the comparison fails with a
    // readable message instead of crashing.
    EXPECT_EQ(tevo::appletInfo(applet, code, 3, 3, nullptr, &out), 0);
    return out ? out : "(null)";
}

TEST(LineInfo, NumberCodesAndPortBounds) {
    for (const LineInfo& c : kApplets) {
        const AppletDescriptor& applet = c.applet;
        const int ports = applet.ports;
        // For four ports, last is 3 and beyond is 4.
        const auto last = static_cast<unsigned int>(ports - 1), beyond = last + 1;
        // Port-indexed codes accept indices up to last and reject beyond and 0xFFFFFFFF with
        // -2070, the same value the name query returns for unknown names; 0x1230 also rejects flag
        // 1 on a valid index, while 0x1200 ignores both index and flag.
        const struct {
            int code;
            unsigned int index;
            int flag;
            int expected;
        } asks[] = {
            {0x350, 0, 0, c.code350}, {0x410, 0, 0, 0},      {0x415, 0, 0, 1},           {0x700, 0, 0, ports},
            {0x750, 0, 0, ports},     {0x760, 0, 0, ports},  {0x800, 0, 0, 0x20001},     {0x870, 0, 0, 0},
            {0x880, 0, 0, 1879},      {0x890, 0, 0, 0},      {0xA00, 0, 0, 0},           {0xB00, 0, 0, 0},
            {0xC00, 0, 0, 0},         {0xD00, 0, 0, 0},      {0x1200, 9, 9, ports},      {0x1234, 0, 0, -2130},
            {0x1210, last, 5, 1},     {0x1210, beyond, 0, -2070}, {0x1210, 0xFFFFFFFFu, 0, -2070},
            {0x1220, last, 0, 1},     {0x1220, beyond, 0, -2070},
            {0x1250, last, 0, 1},     {0x1250, beyond, 0, -2070},
            {0x1230, last, 0, static_cast<int>(last)}, {0x1230, last, 1, -2070}, {0x1230, beyond, 0, -2070},
            {0x1240, last, 0, static_cast<int>(last)}, {0x1240, beyond, 0, -2070},
            {0x1260, last, 0, c.datatype}, {0x1260, beyond, 0, -2070},
        };
        // The message switches to hex for the code and back to decimal for the index.
        for (const auto& a : asks)
            EXPECT_EQ(ask(applet, a.code, a.index, a.flag), a.expected)
                << applet.name << " code 0x" << std::hex << a.code << std::dec << " index " << a.index;
    }
}

TEST(LineInfo, TextCodes) {
    for (const LineInfo& c : kApplets) {
        EXPECT_EQ(text(c.applet, 0x1010), "Grabkits:Line");
        EXPECT_EQ(text(c.applet, 0x1020), c.properties);
        EXPECT_EQ(text(c.applet, 0x1050), c.applet.name);
        EXPECT_EQ(text(c.applet, 0x1060), c.version);
        EXPECT_EQ(text(c.applet, 0x1070), c.buildVersion);
        const std::string description = text(c.applet, 0x1000);
        EXPECT_EQ(description.rfind("Grabkits Applet with support of Flowlane technology, ", 0), 0u);
        // The camera-count phrase is chosen from the port count: four, two or one.
        const char* count = c.applet.ports == 4 ? "for four CoaXPress" : c.applet.ports == 2 ? "for two CoaXPress"
                                                                                             : "for one CoaXPress";
        EXPECT_NE(description.find(count), std::string::npos) << c.applet.name;
        // A nonzero code350 selects the RGB wording, matching the trichrome rows.
        EXPECT_NE(description.find(c.code350 ? "RGB line scan" : "Gray line scan"), std::string::npos);
    }
    // kApplets[4] is UnoRowTrichrome, whose whole description is pinned.
    EXPECT_EQ(text(kApplets[4].applet, 0x1000),
              "Grabkits Applet with support of Flowlane technology, 14 bit image processing (per color component), "
              "white balancing and lookup table for one CoaXPress RGB line scan camera with 4 ports (25 Gbps) and "
              "supported transfer speed of CXP-1 (1.250 Gbps) to CXP-6 (6.250 Gbps).");
}

TEST(LineInfo, NameQueryKnowsTheAppletsOwnTables) {
    // Lookup is exact: a lowercase name or one with a trailing space is unknown.
    constexpr int no = -2070;
    const struct {
        const char* name;
        int values[6];  // TetraRow Trichrome, Mono; BinaRow Trichrome, Mono; UnoRow Trichrome, Mono
    } cases[] = {
        {"FG_ON", {1, 1, 1, 1, 1, 1}},
        {"fg_on", {no, no, no, no, no, no}},
        {"FG_ON ", {no, no, no, no, no, no}},
        {"TRGINSOFTWARE", {-1, -1, -1, -1, -1, -1}},
        {"ASYNC_GATED_MULTIFRAME", {6, 6, 6, 6, 6, 6}},
        {"GRABBER_CONTROLLED_GATED", {6, 6, 6, 6, 6, 6}},
        {"HIGH_ON_ZERO_LOW", {1, 1, 1, 1, 1, 1}},
        {"FG_LOW", {0, 0, 0, 0, 0, 0}},
        {"FILTER_X4", {3, 3, 3, 3, 3, 3}},
        {"TRGINSRC_FRONT_GPI_3", {19, 19, 19, 19, 19, 19}},
        {"FG_SIGNAL_CAM2_EXSYNC", {2020, 2020, no, no, no, no}},
        {"FG_SIGNAL_CAM3_FRAME_END", {2133, 2133, no, no, no, no}},
        {"FG_SIGNAL_CAM1_LINE_START", {2110, 2110, 2110, 2110, no, no}},
        {"FG_SIGNAL_CAM0_FVAL", {2008, 2008, 2008, 2008, 2008, 2008}},
        {"FG_SIGNAL_FRONT_GPI_3", {1111, 1111, 1111, 1111, 1111, 1111}},
        {"GND", {4, 4, 4, 4, 4, 4}},
        {"RGB8", {1025, no, 1025, no, 1025, no}},
        {"Mono8", {no, 257, no, 257, no, 257}},
        {"FG_COL48", {6, no, 6, no, 6, no}},
        {"FG_GRAY16", {no, 1, no, 1, no, 1}},
        {"ATM_GENERATOR", {no, no, no, no, no, no}},
        {"LOW_ACTIVE", {no, no, no, no, no, no}},
    };
    // Camera signals exist only in applets with that camera, and pixel formats only in the
    // matching colour variant.
    for (const auto& c : cases)
        for (int a = 0; a < 6; ++a)
            EXPECT_EQ(valueOf(kApplets[a].applet, c.name), c.values[a]) << kApplets[a].applet.name << " " << c.name;
    // A null name for code 0x1100 is answered as unknown.
    EXPECT_EQ(tevo::appletInfo(kApplets[0].applet, 0x1100, 0, 0, nullptr, nullptr), no);

    for (const LineInfo& c : kApplets) {
        const tevo::AppletInfoData& info = *c.applet.info;
        std::size_t rows = 0;
        // Rows are summed over all of the applet's enum tables, while enumNameCount counts each
        // repeated name once, for example 170 rows against 122 names.
        for (int t = 0; t < info.enumTableCount; ++t) rows += static_cast<std::size_t>(info.enumTables[t]->count);
        EXPECT_EQ(rows, c.rows) << c.applet.name;
        EXPECT_EQ(tevo::enumNameCount(info), c.names) << c.applet.name;
    }
}

// The signal tables keep the rows of the cameras there are, in the order of
// the four-camera table, and every name keeps its value and text.
TEST(LineSignalTables, FewerCamerasDropTheirRowsOnly) {
    const struct {
        const tevo::EnumTable* table;
        int rows;
    } tables[] = {{&designs::SignalMappingLine_4Cam, 34},     {&designs::SignalMappingLine_2Cam, 24},
                  {&designs::SignalMappingLine_1Cam, 19},     {&designs::SignalMappingAnalyzer_4Cam, 50},
                  {&designs::SignalMappingAnalyzer_2Cam, 32}, {&designs::SignalMappingAnalyzer_1Cam, 23}};
    // The first occurrence of each symbol is recorded, and every later occurrence in any table
    // must carry the same text and value.
    std::map<std::string, std::pair<std::string, int32_t>> all;
    for (const auto& t : tables) {
        ASSERT_EQ(t.table->count, t.rows) << t.table->name;
        // Every table begins with GND and ends with FG_SIGNAL_FRONT_GPI_3.
        EXPECT_STREQ(t.table->rows[0].symbol, "GND");
        EXPECT_STREQ(t.table->rows[t.rows - 1].symbol, "FG_SIGNAL_FRONT_GPI_3");
        for (int r = 0; r < t.rows; ++r) {
            const auto& row = t.table->rows[r];
            const auto [at, fresh] = all.emplace(row.symbol, std::make_pair(std::string(row.text), row.value));
            EXPECT_EQ(at->second, std::make_pair(std::string(row.text), row.value)) << row.symbol;
        }
    }
    const tevo::EnumTable& analyzer = designs::SignalMappingAnalyzer_4Cam;
    // Spot checks pin the order: in the analyzer table camera 0's frame end sits directly before
    // camera 1's first signal.
    EXPECT_STREQ(analyzer.rows[10].symbol, "FG_SIGNAL_CAM0_FRAME_END");
    EXPECT_STREQ(analyzer.rows[11].symbol, "FG_SIGNAL_CAM1_EXSYNC");
    EXPECT_STREQ(analyzer.rows[37].text, "Cam3 Frame Transfer End");
    EXPECT_STREQ(designs::SignalMappingLine_2Cam.rows[11].symbol, "FG_SIGNAL_CAM1_FVAL");
    EXPECT_STREQ(designs::SignalMappingLine_2Cam.rows[12].symbol, "FG_SIGNAL_GPI_0");
    EXPECT_STREQ(designs::TriggerInSource8Plus4Software.rows[12].text, "Software Trigger");
    EXPECT_EQ(designs::TriggerInSource8Plus4Software.count, 13);
}

}  // namespace
