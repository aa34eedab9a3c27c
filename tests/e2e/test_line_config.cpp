// Configuration files of the six line-scan plug-ins: the sections and keys
// that Fg_saveConfig writes per applet, board-wide values, the simulator's
// readings in its line-rate mode, and round trips through Fg_loadConfig
// into a fresh applet object, with keys missing or the file of another
// applet.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <variant>
#include <vector>

#include "grabcore_sim.h"
#include "line_fixture.h"
#include "plugin_fixture.h"
#include "saved_config.h"
#include "sim_host.h"
#include "unit/temp_dir.h"

using testing_support::Plugin;
using testing_support::SavedFile;
using testing_support::Section;

namespace {

// Passed as the second argument of open for every applet object that a file is then loaded into;
// the objects that write files are opened without it.
constexpr int kSkipDefaults = 1;

// The keys of one section of TetraRowTrichrome, in file order.
const std::vector<std::pair<std::string, int32_t>> kTrichromeKeys = {
    {"FG_TIMEOUT", 600}, {"FG_PIXELFORMAT", 200368}, {"FG_CXP_TRIGGER_PACKET_MODE", 200369},
    {"FG_DEBUGSOURCE", 900001}, {"FG_DEBUGINENABLE", 900002}, {"FG_DEBUGFILE", 900000},
    {"FG_DEBUGOUTENABLE", 900004}, {"FG_VANTAGEPOINT", 300112}, {"FG_SENSORWIDTH", 200220},
    {"FG_SENSORHEIGHT", 200221}, {"FG_WIDTH", 100}, {"FG_HEIGHT", 200}, {"FG_XOFFSET", 300}, {"FG_YOFFSET", 400},
    {"FG_FORMAT", 700}, {"FG_BITALIGNMENT", 4010}, {"FG_CUSTOM_BIT_SHIFT_RIGHT", 200396},
    {"FG_CAMERASIMULATOR_ENABLE", 30099}, {"FG_CAMERASIMULATOR_WIDTH", 30102},
    {"FG_CAMERASIMULATOR_LINE_GAP", 30105}, {"FG_CAMERASIMULATOR_HEIGHT", 200322},
    {"FG_CAMERASIMULATOR_FRAME_GAP", 200325}, {"FG_CAMERASIMULATOR_PATTERN", 200326},
    {"FG_CAMERASIMULATOR_PATTERN_OFFSET", 200356}, {"FG_CAMERASIMULATOR_ROLL", 200327},
    {"FG_CAMERASIMULATOR_SELECT_MODE", 200328}, {"FG_CAMERASIMULATOR_PIXEL_FREQUENCY", 30106},
    {"FG_CAMERASIMULATOR_LINERATE", 200329}, {"FG_CAMERASIMULATOR_FRAMERATE", 200352},
    {"FG_CAMERASIMULATOR_TRIGGER_MODE", 200355}, {"FG_CAMERASIMULATOR_ACTIVE", 30101},
    {"FG_CAMERASIMULATOR_PASSIVE", 30100}, {"FG_IMG_SELECT_PERIOD", 25110}, {"FG_IMG_SELECT", 25111},
    {"FG_SCALINGFACTOR_RED", 13000}, {"FG_SCALINGFACTOR_BLUE", 13010}, {"FG_SCALINGFACTOR_GREEN", 13030},
    {"FG_LUT_ENABLE", 12030}, {"FG_LUT_TYPE", 110017}, {"FG_LUT_CUSTOM_FILE", 300000},
    {"FG_PROCESSING_OFFSET", 300004}, {"FG_PROCESSING_GAIN", 300002}, {"FG_PROCESSING_GAMMA", 300003},
    {"FG_PROCESSING_INVERT", 300005}, {"FG_LINETRIGGERMODE", 8102}, {"FG_EXSYNCON", 8300},
    {"FG_LINETRIGGERINSRC", 8112}, {"FG_LINETRIGGERINPOLARITY", 8115}, {"FG_LINETRIGGERDEBOUNCING", 110063},
    {"FG_LINE_DOWNSCALE", 24040}, {"FG_LINE_DOWNSCALEINIT", 24050}, {"FG_SHAFTENCODERON", 9110},
    {"FG_SHAFTENCODERMODE", 110065}, {"FG_SHAFTENCODERINSRC", 9100}, {"FG_SHAFTENCODERLEADING", 9120},
    {"FG_SHAFTENCODER_COMPENSATION_ENABLE", 200370}, {"FG_SHAFTENCODER_COMPENSATION_COUNT", 200371},
    {"FG_LINEPERIODE", 96}, {"FG_LINEEXPOSURE", 10030}, {"FG_EXSYNCPOLARITY", 8420},
    {"FG_LINETRIGGERDELAY", 8900}, {"FG_IMGTRIGGERMODE", 8104}, {"FG_IMGTRIGGERON", 8106}, {"FG_FLASHON", 8600},
    {"FG_IMGTRIGGER_ASYNC_HEIGHT", 110067}, {"FG_IMGTRIGGERINSRC", 8113}, {"FG_IMGTRIGGERINPOLARITY", 8116},
    {"FG_IMGTRIGGERGATEDELAY", 8118}, {"FG_IMGTRIGGERDEBOUNCING", 110064}, {"FG_FLASH_POLARITY", 24060},
    {"FG_STROBEPULSEDELAY", 8700}, {"FG_SETSOFTWARETRIGGER", 8801}, {"FG_TRIGGERCAMERA_SOURCE", 200338},
    {"FG_TRIGGERCAMERA_POLARITY", 200354}, {"FG_TRIGGEROUT_GPO_0_SOURCE", 200384},
    {"FG_TRIGGEROUT_GPO_0_POLARITY", 200410}, {"FG_TRIGGEROUT_GPO_1_SOURCE", 200385},
    {"FG_TRIGGEROUT_GPO_1_POLARITY", 200411}, {"FG_TRIGGEROUT_GPO_2_SOURCE", 200386},
    {"FG_TRIGGEROUT_GPO_2_POLARITY", 200412}, {"FG_TRIGGEROUT_GPO_3_SOURCE", 200387},
    {"FG_TRIGGEROUT_GPO_3_POLARITY", 200413}, {"FG_TRIGGEROUT_GPO_4_SOURCE", 200388},
    {"FG_TRIGGEROUT_GPO_4_POLARITY", 200414}, {"FG_TRIGGEROUT_GPO_5_SOURCE", 200389},
    {"FG_TRIGGEROUT_GPO_5_POLARITY", 200415}, {"FG_TRIGGEROUT_GPO_6_SOURCE", 200390},
    {"FG_TRIGGEROUT_GPO_6_POLARITY", 200416}, {"FG_TRIGGEROUT_GPO_7_SOURCE", 200391},
    {"FG_TRIGGEROUT_GPO_7_POLARITY", 200417}, {"FG_TRIGGEROUT_FRONT_GPO_0_SOURCE", 200392},
    {"FG_TRIGGEROUT_FRONT_GPO_0_POLARITY", 200418}, {"FG_TRIGGEROUT_FRONT_GPO_1_SOURCE", 200393},
    {"FG_TRIGGEROUT_FRONT_GPO_1_POLARITY", 200419}, {"FG_DIGIO_OUTPUT", 14020}, {"FG_DIGIO_INPUT", 14010},
    {"FG_SIGNAL_ANALYZER_0_SOURCE", 200420}, {"FG_SIGNAL_ANALYZER_0_POLARITY", 200421},
    {"FG_SIGNAL_ANALYZER_0_PERIOD_CURRENT", 200422}, {"FG_SIGNAL_ANALYZER_0_PERIOD_MAX", 200423},
    {"FG_SIGNAL_ANALYZER_0_PERIOD_MIN", 200424}, {"FG_SIGNAL_ANALYZER_0_PULSE_COUNT", 200425},
    {"FG_SIGNAL_ANALYZER_1_SOURCE", 200430}, {"FG_SIGNAL_ANALYZER_1_POLARITY", 200431},
    {"FG_SIGNAL_ANALYZER_1_PERIOD_CURRENT", 200432}, {"FG_SIGNAL_ANALYZER_1_PERIOD_MAX", 200433},
    {"FG_SIGNAL_ANALYZER_1_PERIOD_MIN", 200434}, {"FG_SIGNAL_ANALYZER_1_PULSE_COUNT", 200435},
    {"FG_SIGNAL_ANALYZER_PULSE_COUNT_DIFFERENCE", 200439}, {"FG_SIGNAL_ANALYZER_CLEAR", 200438},
    {"FG_CUSTOM_SIGNAL_EVENT_0_SOURCE", 200440}, {"FG_CUSTOM_SIGNAL_EVENT_0_POLARITY", 200441},
    {"FG_CUSTOM_SIGNAL_EVENT_1_SOURCE", 200442}, {"FG_CUSTOM_SIGNAL_EVENT_1_POLARITY", 200443},
};

// Sets one line-scan applet apart from the others in these tests. cameras gives the number of port
// sections and the last camera. colour keeps the FG_SCALINGFACTOR_ keys and the colourOnly
// setting. lutEnable keeps FG_LUT_ENABLE. pixelsPerClock gives the expected simulator pixel
// frequency.
struct LineApplet {
    const char* name;
    int cameras;
    bool colour;
    bool lutEnable;
    // The expected frequency in MHz is pixelsPerClock / 8 ns / 10^6. For example, 8 gives 8 / 8e-9
    // / 1e6 = 1000, and UnoRowMono's 20 gives 2500.
    int pixelsPerClock;  // of the camera simulator
};

// Each LineConfig test runs once per entry and takes the entry's name as its test name.
const LineApplet kLineApplets[] = {
    {"TetraRowTrichrome", 4, true, true, 8}, {"TetraRowMono", 4, false, true, 8},
    {"BinaRowTrichrome", 2, true, true, 8},  {"BinaRowMono", 2, false, true, 12},
    {"UnoRowTrichrome", 1, true, true, 8},   {"UnoRowMono", 1, false, false, 20},
};

// Lets gtest print a parameter as its applet name instead of its bytes.
void PrintTo(const LineApplet& a, std::ostream* os) { *os << a.name; }

// The keys of a section of the applet, in order.
std::vector<std::string> keysOf(const LineApplet& a, Plugin& plugin) {
    // Keys are taken from kTrichromeKeys in table order, so the result keeps file order.
    std::vector<std::string> keys;
    for (const auto& [key, id] : kTrichromeKeys) {
        // A mono applet writes no scaling factors; rfind with position 0 matches only the prefix.
        if (!a.colour && key.rfind("FG_SCALINGFACTOR_", 0) == 0) continue;
        if (!a.lutEnable && key == "FG_LUT_ENABLE") continue;
        // A key is kept only when hasRows answers true for its id in this plugin, so ids the
        // applet does not carry drop out.
        if (testing_support::hasRows(plugin, id)) keys.push_back(key);
    }
    return keys;
}

// Keys of board-wide state, the same in every section of one save.
bool boardWide(const std::string& key) {
    // Each test is a prefix match, because rfind(..., 0) == 0 only looks at position 0.
    // FG_SIGNAL_ANALYZER_CLEAR is the one analyzer key left out, so it may differ between
    // sections.
    return key.rfind("FG_TRIGGEROUT_", 0) == 0 || key.rfind("FG_DIGIO_", 0) == 0 ||
           key.rfind("FG_CUSTOM_SIGNAL_EVENT_", 0) == 0 ||
           (key.rfind("FG_SIGNAL_ANALYZER_", 0) == 0 && key != "FG_SIGNAL_ANALYZER_CLEAR");
}

// Maps a camera index to its section header: 0 gives "[Port A]" and 1 gives "[Port B]".
std::string port(int k) { return std::string("[Port ") + static_cast<char>('A' + k) + "]"; }

// The text with every line that starts with `line` removed.
std::string without(std::string text, const std::string& line) {
    // Searching for "\n" + line matches only whole lines that begin with line, never a mid-line
    // occurrence. The search resumes at `at` because the newline there survives the erase.
    for (std::size_t at = text.find("\n" + line); at != std::string::npos; at = text.find("\n" + line, at)) {
        const std::size_t end = text.find('\n', at + 1);
        // Erases from just after the preceding newline through the line's own newline (end - at
        // characters). A last line with no newline is cut to the end of the text.
        text.erase(at + 1, end == std::string::npos ? std::string::npos : end - at);
    }
    return text;
}

// SetUp resets the simulated host before each test, and dir gives each test its own temporary
// directory for saved files.
class LineConfig : public ::testing::TestWithParam<LineApplet> {
protected:
    void SetUp() override { simhost_reset(); }
    tevo_test::TempDir dir;
};

// Saves once with a timeout set on the last camera and planted analyzer readings. It then checks
// the section order, the keys of each section, the board-wide values that must match across
// sections, and the simulator's start-up readings.
TEST_P(LineConfig, SectionsKeysAndBoardWideValues) {
    const LineApplet& a = GetParam();
    const bool imagePath = testing_support::imagePathReachesDesign(a.name);
    Plugin plugin(a.name);
    ASSERT_TRUE(plugin.open(simhost_device()));
    const int last = a.cameras - 1;
    // Only the last camera gets 5000; the other sections must keep the default 1000000, which
    // shows the timeout is held per camera.
    ASSERT_EQ(plugin.set<uint32_t>(600, 5000, last), 0);
    // The analyzer readings are planted and checked only when the applet has rows for the pulse
    // count id.
    const bool outputs = testing_support::hasRows(plugin, 200425);
    // The trigger design lives in the process numbered after the cameras, which use Process0 to
    // Process<cameras-1>. For 4 cameras this is Process4.
    const std::string trigger = "Device1_Process" + std::to_string(a.cameras) + "_Trigger_Analyzer_";
    if (outputs) {
        // A count of 2^32 - 1, and a difference of -3 as its 33 bits.
        simhost_set_status(testing_support::designId(trigger + "Analyzer0_PulseCountSignal_Status"), 4294967295);
        simhost_set_status(testing_support::designId(trigger + "Difference_Status"), (int64_t{1} << 32) | 4294967293);
    }

    const std::string path = dir.file("saved.mcf");
    ASSERT_EQ(plugin.api.Fg_saveConfig(plugin.fg(), path.c_str()), 0);
    const SavedFile file = testing_support::parse(testing_support::readFile(path));
    // The file must start with "[Kamerasektion]", followed by exactly one port section per camera
    // in camera order.
    std::vector<std::string> names = {"[Kamerasektion]"};
    for (int k = 0; k < a.cameras; ++k) names.push_back(port(k));
    ASSERT_EQ(file.sectionNames, names);

    const std::vector<std::string> keys = keysOf(a, plugin);
    // Port A is the reference against which every section's board-wide values are compared.
    const Section& first = file.sections.at(port(0));
    for (int k = 0; k < a.cameras; ++k) {
        SCOPED_TRACE("camera " + std::to_string(k));
        const Section& s = file.sections.at(port(k));
        EXPECT_EQ(s.keys, keys);
        for (const std::string& key : keys) {
            if (boardWide(key)) {
                EXPECT_EQ(s.values.at(key), first.values.at(key)) << key;
            }
        }
        EXPECT_EQ(s.values.at("FG_TIMEOUT"), k == last ? "5000" : "1000000");
        // An empty file path is written as two single quotes.
        EXPECT_EQ(s.values.at("FG_LUT_CUSTOM_FILE"), "''");
        EXPECT_EQ(s.values.at("FG_DEBUGFILE"), "''");
        if (outputs) {
            // The planted 0xFFFFFFFF appears as -1, its 32 bits read as a signed value.
            EXPECT_EQ(s.values.at("FG_SIGNAL_ANALYZER_0_PULSE_COUNT"), "-1");
            EXPECT_EQ(s.values.at("FG_SIGNAL_ANALYZER_PULSE_COUNT_DIFFERENCE"), "-3");
        }
        // Simulator readings are checked only when the image path reaches the design.
        if (!imagePath) continue;
        // The start-up speed mode is the line rate: pixels flow at the
        // applet's maximum, no gaps, and the rate is the sequencer's.
        EXPECT_EQ(s.values.at("FG_CAMERASIMULATOR_SELECT_MODE"), "1");
        const double pixelsPerClock = a.pixelsPerClock;
        // Compared exactly, so the saved text must parse to the very double computed here. For 8
        // pixels per clock this is 1000.
        EXPECT_EQ(std::stod(s.values.at("FG_CAMERASIMULATOR_PIXEL_FREQUENCY")), pixelsPerClock / 8e-9 / 1000000);
        for (const char* zero :
             {"FG_CAMERASIMULATOR_LINE_GAP", "FG_CAMERASIMULATOR_ACTIVE", "FG_CAMERASIMULATOR_PASSIVE"})
            EXPECT_EQ(s.values.at(zero), "0") << zero;
        // The sequence length of camera k's simulator sets the expected line rate, 1 / (length × 8
        // ns). For example, a length of 1000 gives 125000.
        const int64_t length = simhost_get_int(testing_support::designId(
            "Device1_Process" + std::to_string(k) + "_CameraSimulator_PixelFrequency_SequenceLength_ImageWidth"));
        ASSERT_GT(length, 0);
        EXPECT_NEAR(std::stod(s.values.at("FG_CAMERASIMULATOR_LINERATE")), 1 / (static_cast<double>(length) * 8e-9),
                    1e-6);
    }
}

// A value set through the typed set on one camera, read back after the
// round trip. Each concern has a few.
struct Setting {
    using Number = std::variant<int32_t, uint32_t, double>;
    // Chooses the typed set and get through the variant alternative it holds.
    int32_t id;
    Number value;
    // -1 is resolved to cameras - 1 wherever the setting is applied or read.
    int camera;  // -1: the applet's last camera
    // Skipped for applets whose colour flag is false.
    bool colourOnly = false;
};

// Settings are applied in table order, so the speed mode (200328) is set before the pixel
// frequency (30106) that it takes up.
const Setting kSettings[] = {
    {600, uint32_t{5000}, -1},
    {100, uint32_t{512}, 0},
    {300, uint32_t{64}, 0},
    {25110, uint32_t{4}, -1},
    {25111, uint32_t{2}, -1},
    {13000, 1.5, 0, true},
    {300002, 2.0, 0},           // processing gain, taken up by the LUT type
    {200328, int32_t{0}, -1},   // simulator speed: pixel frequency
    {30106, 250.0, -1},         // taken up by the speed mode
    {8102, int32_t{2}, 0},      // line trigger ASYNC_TRIGGER
    {96, 100.5, 0},
    {10030, 50.25, 0},
    {110063, 1.0, -1},
    {9110, int32_t{1}, 0},
    {110065, int32_t{3}, 0},
    {8104, int32_t{2}, -1},     // image trigger ASYNC_TRIGGER
    {8113, int32_t{17}, -1},
    {24060, int32_t{0}, 0},
    {8700, uint32_t{12}, 0},
    {200354, int32_t{0}, -1},   // own camera trigger polarity
    {200384, int32_t{4}, 0},    // GPO 0 on GND
    {200410, int32_t{0}, 0},
    {200430, int32_t{2001}, -1},
    {14020, int32_t{1}, 0},     // GPO 3 VCC, GPO 7 GND
};

// Applies the settings, saves, loads the file into a fresh object on a reset simulator, and checks
// the values. It then saves again and expects a byte-identical file.
TEST_P(LineConfig, ARoundTripGivesTheSameFileAndValues) {
    const LineApplet& a = GetParam();
    const std::string saved = dir.file("first.mcf"), again = dir.file("again.mcf");
    const bool imagePath = testing_support::imagePathReachesDesign(a.name);
    std::vector<const Setting*> applied;
    std::vector<Setting::Number> answers;
    {
        Plugin plugin(a.name);
        ASSERT_TRUE(plugin.open(simhost_device()));
        for (const Setting& s : kSettings) {
            // Settings that settable refuses for this applet and image path are skipped and never
            // compared.
            if ((s.colourOnly && !a.colour) || !testing_support::settable(plugin, s.id, imagePath)) continue;
            const int camera = s.camera < 0 ? a.cameras - 1 : s.camera;
            // std::visit passes the stored alternative's type to plugin.set, so an int32_t,
            // uint32_t or double value reaches the matching typed setter.
            const int result = std::visit([&](auto v) { return plugin.set(s.id, v, camera); }, s.value);
            ASSERT_EQ(result, 0) << s.id;
            // Holds pointers into the static table, which stay valid after the plugin's block
            // ends.
            applied.push_back(&s);
        }
        // What the applet answers, which a setter may have fitted to the design.
        for (const Setting* s : applied) {
            const int camera = s->camera < 0 ? a.cameras - 1 : s->camera;
            // The value is read back with the setting's own type. answers[i] lines up with
            // applied[i], and the later check compares against this answer rather than the
            // requested value.
            answers.push_back(std::visit([&](auto v) -> Setting::Number { return plugin.get<decltype(v)>(s->id, camera); },
                                         s->value));
        }
        ASSERT_EQ(plugin.api.Fg_saveConfig(plugin.fg(), saved.c_str()), 0);
    }
    // The first plugin is destroyed at the block's end, before the reset, so the fresh object
    // starts from a clean simulator.
    simhost_reset();
    Plugin fresh(a.name);
    ASSERT_TRUE(fresh.open(simhost_device(), kSkipDefaults));
    ASSERT_EQ(fresh.api.Fg_loadConfig(fresh.fg(), saved.c_str()), 0);
    for (std::size_t i = 0; i < applied.size(); ++i) {
        const int camera = applied[i]->camera < 0 ? a.cameras - 1 : applied[i]->camera;
        std::visit([&](auto v) { EXPECT_EQ(fresh.get<decltype(v)>(applied[i]->id, camera), v) << applied[i]->id; },
                   answers[i]);
    }
    ASSERT_EQ(fresh.api.Fg_saveConfig(fresh.fg(), again.c_str()), 0);
    // Saving what was loaded must reproduce the first file exactly.
    EXPECT_EQ(testing_support::readFile(again), testing_support::readFile(saved));
}

// A value its setter takes beyond what the record publishes (an exposure
// up to 1048.568 us with an external trigger, the record saying 1048) is
// judged on loading by the setter's own check, so it loads back.
TEST_P(LineConfig, AValueItsOwnCheckTakesLoadsBack) {
    const LineApplet& a = GetParam();
    const std::string saved = dir.file("exposure.mcf");
    {
        Plugin plugin(a.name);
        ASSERT_TRUE(plugin.open(simhost_device()));
        // The external line trigger is set first, because the wider exposure range holds only with
        // it.
        ASSERT_EQ(plugin.set(8102, int32_t{2}, 0), 0);  // ASYNC_TRIGGER
        // 1048.5 lies above the record's 1048 but within the setter's limit.
        ASSERT_EQ(plugin.set(10030, 1048.5, 0), 0);
        ASSERT_EQ(plugin.api.Fg_saveConfig(plugin.fg(), saved.c_str()), 0);
    }
    simhost_reset();
    Plugin fresh(a.name);
    ASSERT_TRUE(fresh.open(simhost_device(), kSkipDefaults));
    ASSERT_EQ(fresh.api.Fg_loadConfig(fresh.fg(), saved.c_str()), 0);
    EXPECT_EQ(fresh.get<double>(10030, 0), 1048.5);
    EXPECT_EQ(fresh.get<int32_t>(8102, 0), 2);
}

// A key found in no section ends the load at the first camera, before
// anything reached the design or a cache; a key missing from one section
// is read from a later one.
TEST_P(LineConfig, MissingKeys) {
    const LineApplet& a = GetParam();
    const std::string path = dir.file("saved.mcf");
    {
        Plugin plugin(a.name);
        ASSERT_TRUE(plugin.open(simhost_device()));
        ASSERT_EQ(plugin.set<uint32_t>(600, 3000, 0), 0);
        if (a.cameras > 1) {
            ASSERT_EQ(plugin.set<uint32_t>(600, 4000, 1), 0);
        }
        ASSERT_EQ(plugin.api.Fg_saveConfig(plugin.fg(), path.c_str()), 0);
    }
    const std::string text = testing_support::readFile(path);

    Plugin fresh(a.name);
    ASSERT_TRUE(fresh.open(simhost_device(), kSkipDefaults));
    // Clears earlier calls so that only the load's own calls are counted.
    simhost_clear_calls();
    // without removes FG_TIMEOUT from every section, so no section can supply it and the load
    // returns -5000.
    EXPECT_EQ(fresh.api.Fg_loadConfig(fresh.fg(), dir.write("nowhere.mcf", without(text, "FG_TIMEOUT=")).c_str()),
              -5000);
    EXPECT_EQ(fresh.lastError(), -5000);
    EXPECT_TRUE(testing_support::hostCalls("Fg_setParameterWithType").empty());
    // The failed load left the default timeout in place on camera 0.
    EXPECT_EQ(fresh.get<uint32_t>(600, 0), 1000000u);

    if (a.cameras == 1) return;  // no later section
    std::string onlyA = text;
    // The first FG_TIMEOUT after "[Port A]" belongs to Port A, since FG_TIMEOUT is a section's
    // first key. The erase uses the same arithmetic as without.
    const std::size_t at = onlyA.find("\nFG_TIMEOUT=", onlyA.find("[Port A]"));
    onlyA.erase(at + 1, onlyA.find('\n', at + 1) - at);
    ASSERT_EQ(fresh.api.Fg_loadConfig(fresh.fg(), dir.write("later.mcf", onlyA).c_str()), 0);
    // Camera 0 takes Port B's 4000 rather than the 3000 removed from Port A.
    EXPECT_EQ(fresh.get<uint32_t>(600, 0), 4000u) << "read from [Port B]";
    EXPECT_EQ(fresh.get<uint32_t>(600, 1), 4000u);
}

INSTANTIATE_TEST_SUITE_P(Line, LineConfig, ::testing::ValuesIn(kLineApplets),
                         [](const auto& info) { return std::string(info.param.name); });

// A reading that loading never takes back is left out when the host
// refuses it; one that loading needs fails the save, and the file saved
// before stays as it was.
TEST(LineConfigFile, AReadingTheHostRefuses) {
    // design is the suffix of the design whose read is made to fail. key is the file key expected
    // to be absent. concern gates the case through hasRows. result is the expected return of the
    // second save.
    struct Case {
        const char* design;  // after "Device1_Process"
        const char* key;
        int32_t concern;
        int result;
    };
    const Case cases[] = {
        {"2_Trigger_Inputs_InputStatus_Status", "FG_DIGIO_INPUT", 200384, 0},
        {"2_Trigger_Analyzer_Analyzer1_PeriodMax", "FG_SIGNAL_ANALYZER_1_PERIOD_MAX", 200384, 0},
        {"2_Trigger_Analyzer_Difference_Status", "FG_SIGNAL_ANALYZER_PULSE_COUNT_DIFFERENCE", 200384, 0},
        {"1_Trigger_Trigger_EncoderCompensationCount", "FG_SHAFTENCODER_COMPENSATION_COUNT", 8102, -5001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        simhost_reset();
        tevo_test::TempDir dir;
        const std::string path = dir.file("camera.mcf");
        Plugin plugin("BinaRowTrichrome");
        ASSERT_TRUE(plugin.open(simhost_device()));
        // Cases whose concern the applet lacks are skipped.
        if (!testing_support::hasRows(plugin, c.concern)) continue;
        ASSERT_EQ(plugin.api.Fg_saveConfig(plugin.fg(), path.c_str()), 0);
        const std::string before = testing_support::readFile(path);
        // Makes every Fg_getParameterWithType on this design fail with -77 before the second save
        // to the same path.
        simhost_fail("Fg_getParameterWithType", testing_support::designId(std::string("Device1_Process") + c.design),
                     -77);
        EXPECT_EQ(plugin.api.Fg_saveConfig(plugin.fg(), path.c_str()), c.result);
        const std::string after = testing_support::readFile(path);
        // A failing save must leave the earlier file byte for byte as it was.
        if (c.result != 0) {
            EXPECT_EQ(after, before);
            continue;
        }
        const SavedFile file = testing_support::parse(after);
        // BinaRowTrichrome has two cameras, so both port sections are checked.
        for (const char* section : {"[Port A]", "[Port B]"}) {
            const Section& s = file.sections.at(section);
            EXPECT_EQ(s.values.count(c.key), 0u) << section;
            // Exactly one key is gone from each section, and every other key is still written.
            EXPECT_EQ(s.keys.size() + 1, testing_support::parse(before).sections.at(section).keys.size());
        }
    }
}

// A file names the applet that wrote it; another applet refuses it whole.
TEST(LineConfigFile, TheFileOfAnotherAppletIsRefused) {
    // Each pair names a writer and a different reader, including frame-scan applets against
    // line-scan ones.
    const std::pair<const char*, const char*> pairs[] = {
        {"TetraRowTrichrome", "TetraRowMono"}, {"BinaRowMono", "BinaFrameMono"}, {"UnoFrameMono", "UnoRowMono"}};
    for (const auto& [writer, reader] : pairs) {
        SCOPED_TRACE(std::string(writer) + " into " + reader);
        simhost_reset();
        tevo_test::TempDir dir;
        const std::string path = dir.file("other.mcf");
        {
            Plugin plugin(writer);
            ASSERT_TRUE(plugin.open(simhost_device()));
            ASSERT_EQ(plugin.api.Fg_saveConfig(plugin.fg(), path.c_str()), 0);
        }
        Plugin plugin(reader);
        ASSERT_TRUE(plugin.open(simhost_device(), kSkipDefaults));
        simhost_clear_calls();
        // The refusal is whole: -5000 is returned and no value is set on the host.
        EXPECT_EQ(plugin.api.Fg_loadConfig(plugin.fg(), path.c_str()), -5000);
        EXPECT_TRUE(testing_support::hostCalls("Fg_setParameterWithType").empty());
    }
}

}  // namespace
