// Start-up defaults of the six line-scan plug-ins: every default as each
// camera reads it back, what reached the simulated host in which order,
// and the flag that skips them.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "grabcore_sim.h"
#include "line_fixture.h"
#include "log_capture.h"
#include "plugin_fixture.h"
#include "sim_host.h"

using testing_support::Plugin;

namespace {

// One row per applet. cameras sets how many DMA indexes the tests loop over. colour and lutEnable
// decide whether the white-balance ids 13000, 13010 and 13030 and id 12030 are checked. The last
// five fields are what perApplet returns for the defaults marked kPerApplet.
struct LineApplet {
    const char* name;
    int cameras;
    bool colour;
    bool lutEnable;
    int32_t pixelFormat, format;
    int32_t gpo4, gpo5, gpo6;  // sources
};

// Only UnoRowMono has lutEnable false, and only the two BinaRow applets carry sources other than 5
// in gpo4..gpo6.
const LineApplet kLineApplets[] = {
    {"TetraRowTrichrome", 4, true, true, 1025, 2, 5, 5, 5},
    {"TetraRowMono", 4, false, true, 257, 3, 5, 5, 5},
    {"BinaRowTrichrome", 2, true, true, 1025, 2, 2012, 2011, 2010},
    {"BinaRowMono", 2, false, true, 257, 3, 2012, 2011, 2010},
    {"UnoRowTrichrome", 1, true, true, 1025, 2, 5, 5, 5},
    {"UnoRowMono", 1, false, false, 257, 3, 5, 5, 5},
};

// gtest finds this overload by name lookup, so a failing parameterised case prints the applet name
// instead of the struct's bytes.
void PrintTo(const LineApplet& a, std::ostream* os) { *os << a.name; }

using Number = std::variant<int32_t, uint32_t, double>;
// Only an int32_t alternative equal to -100 counts as the marker; a uint32_t or double -100 in
// kDefaults would be compared as it stands.
constexpr int32_t kPerApplet = -100;  // the applet's own value, from its row of kLineApplets

// The variant alternative chosen in kDefaults fixes the type used for the read-back: {300,
// uint32_t{0}} is read as uint32_t and {300112, 0} as int32_t.
struct Default {
    int32_t id;
    Number value;
};

// The defaults of a camera of TetraRowTrichrome, in start-up order; the
// camera trigger source is the camera's own ExSync.
const Default kDefaults[] = {
    {600, uint32_t{1000000}}, {200368, kPerApplet}, {200369, 0}, {300112, 0}, {200220, uint32_t{1024}},
    {200221, uint32_t{1024}}, {100, uint32_t{1024}}, {200, uint32_t{1024}}, {300, uint32_t{0}}, {400, uint32_t{0}},
    {700, kPerApplet}, {4010, 1}, {200396, uint32_t{0}}, {30099, 0}, {200326, 3}, {200356, uint32_t{0}},
    {200327, 1}, {200328, 1}, {200355, 0}, {25110, uint32_t{1}}, {25111, uint32_t{0}}, {13000, 1.0},
    {13010, 1.0}, {13030, 1.0}, {12030, 0}, {110017, 3}, {8102, 1}, {8300, 1}, {8112, 1}, {8115, 0},
    {110063, 0.112}, {24040, uint32_t{1}}, {24050, uint32_t{1}}, {9110, 0}, {110065, 1}, {9100, 2}, {9120, 0},
    {200370, 1}, {200371, uint32_t{0}}, {96, 200.0}, {10030, 19.0}, {8420, 1}, {8900, 0.0}, {8104, 0},
    {8106, 1}, {8600, 1}, {110067, uint32_t{1024}}, {8113, 0}, {8116, 0}, {8118, uint32_t{0}}, {110064, 0.112},
    {24060, 1}, {8700, uint32_t{0}}, {8801, 0}, {200338, kPerApplet}, {200354, 1}, {200384, 2002}, {200410, 1},
    {200385, 2001}, {200411, 1}, {200386, 2000}, {200412, 1}, {200387, 5}, {200413, 1}, {200388, kPerApplet},
    {200414, 1}, {200389, kPerApplet}, {200415, 1}, {200390, kPerApplet}, {200416, 1}, {200391, 5}, {200417, 1},
    {200392, 2002}, {200418, 1}, {200393, 2001}, {200419, 1}, {14020, 3}, {200420, 2000}, {200421, 1},
    {200430, 2100}, {200431, 1}, {200438, 1}, {200440, 2000}, {200441, 1}, {200442, 2002}, {200443, 1},
};

// Resolves a kPerApplet marker. Only id 200338 depends on the camera: camera 2 gives 2020. Any id
// not listed falls to gpo6, and among the marked ids in kDefaults that is only 200390.
int32_t perApplet(const LineApplet& a, int32_t id, int camera) {
    switch (id) {
        case 200368: return a.pixelFormat;
        case 700: return a.format;
        case 200338: return 2000 + 10 * camera;
        case 200388: return a.gpo4;
        case 200389: return a.gpo5;
        default: return a.gpo6;
    }
}

// The writes of one design parameter since the last clear, as "dma:value".
std::vector<std::string> writesOf(const std::string& name) {
    std::vector<std::string> out;
    // The name is turned into the host's numeric id once. Each logged call with that id adds one
    // entry, so camera 1 writing 5 shows as "1:5".
    const int id = testing_support::designId(name);
    for (const SimHostCall& c : testing_support::hostCalls("Fg_setParameterWithType"))
        if (c.id == id) out.push_back(std::to_string(c.dmaIndex) + ":" + std::to_string(c.value));
    return out;
}

// Position of the first write of a design parameter in the call log.
long firstWrite(const std::vector<SimHostCall>& calls, const std::string& name) {
    const int id = testing_support::designId(name);
    // Scans in log order. It returns -1 when the parameter was never written, so the caller's
    // EXPECT_GE catches a missing period.
    for (std::size_t i = 0; i < calls.size(); ++i)
        if (calls[i].id == id) return static_cast<long>(i);
    return -1;
}

class LineDefaults : public ::testing::TestWithParam<LineApplet> {
protected:
    // Each parameter starts from a fresh simulated host, so values and call logs from the previous
    // applet do not carry into the next.
    void SetUp() override { simhost_reset(); }
};

TEST_P(LineDefaults, EveryCameraReadsBackTheDefaults) {
    const LineApplet& a = GetParam();
    // Read before opening. It decides which ids settable accepts and whether the log check at the
    // end runs.
    const bool imagePath = testing_support::imagePathReachesDesign(a.name);
    testing_support::LogCapture log{0};
    Plugin plugin(a.name);
    ASSERT_TRUE(plugin.open(simhost_device()));
    EXPECT_EQ(plugin.lastError(), 0);
    // Stays true only when the image path reaches the design and no default was skipped.
    bool every = imagePath;
    for (int k = 0; k < a.cameras; ++k) {
        SCOPED_TRACE("camera " + std::to_string(k));
        for (const Default& d : kDefaults) {
            // A default that this applet does not offer is skipped, and it turns the log check
            // off.
            if (!testing_support::settable(plugin, d.id, imagePath)) {
                every = false;
                continue;
            }
            if (!a.colour && (d.id == 13000 || d.id == 13010 || d.id == 13030)) continue;
            if (!a.lutEnable && d.id == 12030) continue;
            Number expected = d.value;
            // The marker becomes the applet's own value for this camera: BinaRowMono camera 1
            // expects 2010 for 200338 and 2012 for 200388.
            if (const auto* word = std::get_if<int32_t>(&expected); word && *word == kPerApplet)
                expected = perApplet(a, d.id, k);
            // Reads back with the alternative's own type. Doubles such as 0.112 are compared
            // exactly.
            std::visit([&](auto v) { EXPECT_EQ(plugin.get<decltype(v)>(d.id, k), v) << d.id; }, expected);
        }
    }
    if (!every) return;  // a refused default of a parameter still waiting is logged
    // Any captured log line containing "default of" fails the test and prints that line.
    for (std::size_t i = 0; i < log.count(); ++i)
        EXPECT_EQ(std::string(log.at(i).text).find("default of"), std::string::npos) << log.at(i).text;
}

TEST_P(LineDefaults, WhatReachesTheHostAndInWhichOrder) {
    const LineApplet& a = GetParam();
    Plugin plugin(a.name);
    ASSERT_TRUE(plugin.open(simhost_device()));
    // The board prefix uses the process numbered by the camera count: Process4 on the TetraRow
    // applets, Process2 on BinaRow and Process1 on UnoRow.
    const std::string board = "Device1_Process" + std::to_string(a.cameras) + "_Trigger_";
    // The host's own timeout for each camera's DMA index.
    std::vector<std::string> timeouts, expected;
    // Every id-600 write counts, whatever its DMA index, so an extra or missing timeout shows up
    // as a mismatch against one "k:1000000" per camera, in camera order.
    for (const SimHostCall& c : testing_support::hostCalls("Fg_setParameterWithType"))
        if (c.id == 600) timeouts.push_back(std::to_string(c.dmaIndex) + ":" + std::to_string(c.value));
    for (int k = 0; k < a.cameras; ++k) expected.push_back(std::to_string(k) + ":1000000");
    EXPECT_EQ(timeouts, expected);

    // Checked only on applets whose catalogue has rows for id 8102.
    if (testing_support::hasRows(plugin, 8102)) {
        // One prescaler write per pass, with that pass's DMA index.
        expected.clear();
        for (int k = 0; k < a.cameras; ++k) expected.push_back(std::to_string(k) + ":5");
        EXPECT_EQ(writesOf(board + "Inputs_Debounce8_Prescale_Period"), expected);
        // Each camera's period before its exposure.
        const auto calls = testing_support::hostCalls("Fg_setParameterWithType");
        // Positions come from one snapshot of the log. An exposure that was never written gives
        // -1, so the EXPECT_LT fails as well.
        for (int k = 0; k < a.cameras; ++k) {
            const std::string camera = "Device1_Process" + std::to_string(k) + "_Trigger_Trigger_";
            const long period = firstWrite(calls, camera + "ExsyncPeriod");
            EXPECT_GE(period, 0) << k;
            EXPECT_LT(period, firstWrite(calls, camera + "ExsyncExposure")) << k;
        }
    }
    if (testing_support::hasRows(plugin, 200384)) {
        // One clear pulse per pass.
        expected.clear();
        // Each camera adds "k:1" and then "k:0", so a two-camera applet expects four entries in
        // that order.
        for (int k = 0; k < a.cameras; ++k)
            expected.insert(expected.end(), {std::to_string(k) + ":1", std::to_string(k) + ":0"});
        EXPECT_EQ(writesOf(board + "Analyzer_Clear_Value"), expected);
        // The output table: the select index of each source and its invert
        // flag (VCC is index 0 inverted; a camera signal 5c + 1 .. 5c + 3).
        const bool dual = a.cameras == 2;
        struct Output {
            std::string name;
            int64_t select, invert;
        };
        const Output outputs[] = {
            {"SelectGPO_Select0", 3, 0},           {"SelectGPO_Select1", 2, 0},
            {"SelectGPO_Select2", 1, 0},           {"SelectGPO_Select3", 0, 1},
            {"SelectGPO_Select4", dual ? 8 : 0, dual ? 0 : 1}, {"SelectGPO_Select5", dual ? 7 : 0, dual ? 0 : 1},
            {"SelectGPO_Select6", dual ? 6 : 0, dual ? 0 : 1}, {"SelectGPO_Select7", 0, 1},
            {"SelectFrontGPO_Select0", 3, 0},      {"SelectFrontGPO_Select1", 2, 0},
        };
        for (const Output& o : outputs) {
            const std::string name = board + "OutputMapping_" + o.name;
            // Both values are read straight from the simulated design, not through the plug-in.
            EXPECT_EQ(simhost_get_int(testing_support::designId(name + "_SelectSignal_Select")), o.select) << o.name;
            EXPECT_EQ(simhost_get_int(testing_support::designId(name + "_Polarity_Invert")), o.invert) << o.name;
        }
    }
}

TEST_P(LineDefaults, FlagBitZeroWritesNothing) {
    const LineApplet& a = GetParam();
    Plugin plugin(a.name);
    // Clearing the log here means only the calls made by open itself are counted.
    simhost_clear_calls();
    ASSERT_TRUE(plugin.open(simhost_device(), 1));
    EXPECT_EQ(testing_support::hostCalls("Fg_setParameterWithType").size(), 0u);
}

// Each instance is named after its applet, for example
// Line/LineDefaults.FlagBitZeroWritesNothing/UnoRowMono.
INSTANTIATE_TEST_SUITE_P(Line, LineDefaults, ::testing::ValuesIn(kLineApplets),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
