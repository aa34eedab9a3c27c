// Configuration files of the nine area plug-ins as Fg_saveConfig writes
// them: sections and keys in their order per applet, board-wide values,
// per-camera values, locale independence and the applet's lock.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "grabcore_sim.h"
#include "host_gate.h"
#include "image_fixture.h"
#include "log_capture.h"
#include "plugin_fixture.h"
#include "saved_config.h"
#include "unit/temp_dir.h"

using testing_support::Plugin;
using testing_support::parse;
using testing_support::readFile;
using testing_support::SavedFile;
using testing_support::Section;

namespace {

// Opens each of the nine area applets as a Plugin on the simulated host, calls Fg_saveConfig,
// parses the written file and checks section names, key order (derived from TetraFrameMosaic's
// list by keysOf) and chosen values against the kAreaApplets row. Further tests check byte
// equality under a comma-decimal locale, blocking behind a setter paused by a HostGate, failure
// injected with simhost_fail, and file-mode rules enforced through a child process running as
// kSaver. Every test resets the simulated host before opening a plugin, so no set values or
// injected failures carry over.
constexpr int kSkipDefaults = 1;

// The keys of one section of TetraFrameMosaic, in file order.
const std::vector<std::string> kMosaicKeys = {
    "FG_TIMEOUT", "FG_PIXELFORMAT", "FG_CXP_TRIGGER_PACKET_MODE", "FG_DEBUGSOURCE", "FG_DEBUGINENABLE",
    "FG_DEBUGFILE", "FG_DEBUGOUTENABLE", "FG_VANTAGEPOINT", "FG_SENSORWIDTH", "FG_SENSORHEIGHT", "FG_WIDTH",
    "FG_HEIGHT", "FG_XOFFSET", "FG_YOFFSET", "FG_FORMAT", "FG_BITALIGNMENT", "FG_CUSTOM_BIT_SHIFT_RIGHT",
    "FG_CAMERASIMULATOR_ENABLE", "FG_CAMERASIMULATOR_WIDTH", "FG_CAMERASIMULATOR_LINE_GAP",
    "FG_CAMERASIMULATOR_HEIGHT", "FG_CAMERASIMULATOR_FRAME_GAP", "FG_CAMERASIMULATOR_PATTERN",
    "FG_CAMERASIMULATOR_PATTERN_OFFSET", "FG_CAMERASIMULATOR_ROLL", "FG_CAMERASIMULATOR_SELECT_MODE",
    "FG_CAMERASIMULATOR_PIXEL_FREQUENCY", "FG_CAMERASIMULATOR_LINERATE", "FG_CAMERASIMULATOR_FRAMERATE",
    "FG_CAMERASIMULATOR_TRIGGER_MODE", "FG_CAMERASIMULATOR_ACTIVE", "FG_CAMERASIMULATOR_PASSIVE",
    "FG_IMG_SELECT_PERIOD", "FG_IMG_SELECT", "FG_LUT_ENABLE", "FG_LUT_TYPE", "FG_LUT_CUSTOM_FILE",
    "FG_PROCESSING_OFFSET", "FG_PROCESSING_GAIN", "FG_PROCESSING_GAMMA", "FG_PROCESSING_INVERT",
    "FG_SCALINGFACTOR_GREEN", "FG_SCALINGFACTOR_RED", "FG_SCALINGFACTOR_BLUE", "FG_AREATRIGGERMODE",
    "FG_TRIGGERSTATE", "FG_TRIGGER_FRAMESPERSECOND", "FG_TRIGGERIN_DEBOUNCE", "FG_TRIGGERIN_SRC",
    "FG_TRIGGERIN_POLARITY", "FG_TRIGGERIN_DOWNSCALE", "FG_TRIGGERIN_DOWNSCALE_PHASE", "FG_TRIGGERIN_STATS_SOURCE",
    "FG_TRIGGERIN_STATS_POLARITY", "FG_TRIGGER_MULTIPLY_PULSES", "FG_TRIGGERQUEUE_MODE",
    "FG_TRIGGER_QUEUE_FILLLEVEL_EVENT_ON_THRESHOLD", "FG_TRIGGER_QUEUE_FILLLEVEL_EVENT_OFF_THRESHOLD",
    "FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE", "FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE_PHASE", "FG_TRIGGER_PULSEFORMGEN0_DELAY",
    "FG_TRIGGER_PULSEFORMGEN0_WIDTH", "FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE", "FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE_PHASE",
    "FG_TRIGGER_PULSEFORMGEN1_DELAY", "FG_TRIGGER_PULSEFORMGEN1_WIDTH", "FG_TRIGGER_PULSEFORMGEN2_DOWNSCALE",
    "FG_TRIGGER_PULSEFORMGEN2_DOWNSCALE_PHASE", "FG_TRIGGER_PULSEFORMGEN2_DELAY", "FG_TRIGGER_PULSEFORMGEN2_WIDTH",
    "FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE", "FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE_PHASE", "FG_TRIGGER_PULSEFORMGEN3_DELAY",
    "FG_TRIGGER_PULSEFORMGEN3_WIDTH", "FG_TRIGGERCAMERA_OUT_SELECT", "FG_TRIGGERCAMERA_GPO0", "FG_TRIGGERCAMERA_GPO1",
    "FG_TRIGGERCAMERA_GPO2", "FG_TRIGGERCAMERA_GPO3", "FG_TRIGGERCAMERA_GPO4", "FG_TRIGGERCAMERA_GPO5",
    "FG_TRIGGERCAMERA_GPO6", "FG_TRIGGERCAMERA_GPO7", "FG_TRIGGEROUT_SELECT_GPO_0", "FG_TRIGGEROUT_SELECT_GPO_1",
    "FG_TRIGGEROUT_SELECT_GPO_2", "FG_TRIGGEROUT_SELECT_GPO_3", "FG_TRIGGEROUT_SELECT_GPO_4",
    "FG_TRIGGEROUT_SELECT_GPO_5", "FG_TRIGGEROUT_SELECT_GPO_6", "FG_TRIGGEROUT_SELECT_GPO_7",
    "FG_TRIGGEROUT_SELECT_FRONT_GPO_0", "FG_TRIGGEROUT_SELECT_FRONT_GPO_1", "FG_TRIGGEROUT_STATS_SOURCE",
    "FG_TRIGGER_OUTPUT_EVENT_SELECT",
};

// Which FG_SCALINGFACTOR_* keys an applet writes and in what order; None writes none of the three.
enum class Gains { GreenRedBlue, RedBlueGreen, None };

// One row per applet: cameras is the number of port sections, keys the expected key count per
// section (checked against keysOf), and selects the expected values of the ten keys that start
// twelve from the end of a section.
struct AreaApplet {
    const char* name;
    int cameras;
    int keys;
    Gains gains;
    bool lutEnable;
    int32_t selects[10];
};

// The key counts follow from keysOf: 95 for all keys, minus one without FG_LUT_ENABLE and minus
// three without gains, e.g. UnoFrameMono 95 - 1 - 3 = 91.
const AreaApplet kAreaApplets[] = {
    {"TetraFrameMosaic", 4, 95, Gains::GreenRedBlue, true, {60, 64, 76, 80, 5, 5, 5, 5, 60, 64}},
    {"TetraFrameTrichrome", 4, 95, Gains::RedBlueGreen, true, {60, 64, 76, 80, 5, 5, 5, 5, 60, 64}},
    {"TetraFrameMono", 4, 92, Gains::None, true, {60, 64, 76, 80, 5, 5, 5, 5, 60, 64}},
    {"BinaFrameMosaic", 2, 94, Gains::GreenRedBlue, false, {60, 61, 5, 5, 6, 7, 5, 5, 60, 64}},
    {"BinaFrameTrichrome", 2, 95, Gains::RedBlueGreen, true, {60, 61, 5, 5, 6, 7, 5, 5, 60, 64}},
    {"BinaFrameMono", 2, 92, Gains::None, true, {60, 61, 5, 5, 6, 7, 5, 5, 60, 64}},
    {"UnoFrameMosaic", 1, 94, Gains::GreenRedBlue, false, {60, 61, 5, 5, 5, 5, 5, 5, 60, 61}},
    {"UnoFrameTrichrome", 1, 95, Gains::RedBlueGreen, true, {60, 61, 5, 5, 5, 5, 5, 5, 60, 61}},
    {"UnoFrameMono", 1, 91, Gains::None, false, {60, 61, 5, 5, 5, 5, 5, 5, 60, 61}},
};

// Lets gtest name a failing parameter by its applet instead of dumping the struct's bytes.
void PrintTo(const AreaApplet& a, std::ostream* os) { *os << a.name; }

// The key order of an applet, from TetraFrameMosaic's.
std::vector<std::string> keysOf(const AreaApplet& a) {
    std::vector<std::string> keys;
    for (const std::string& key : kMosaicKeys) {
        // Applets with lutEnable false omit FG_LUT_ENABLE entirely.
        if (key == "FG_LUT_ENABLE" && !a.lutEnable) continue;
        // rfind(prefix, 0) == 0 is a starts-with test; the whole scaling group is emitted at
        // GREEN's position and the other two source entries are skipped, so RedBlueGreen yields
        // RED, BLUE, GREEN in the slot where the list has GREEN, RED, BLUE.
        if (key.rfind("FG_SCALINGFACTOR_", 0) == 0) {
            if (key != "FG_SCALINGFACTOR_GREEN") continue;
            if (a.gains == Gains::GreenRedBlue)
                keys.insert(keys.end(), {"FG_SCALINGFACTOR_GREEN", "FG_SCALINGFACTOR_RED", "FG_SCALINGFACTOR_BLUE"});
            if (a.gains == Gains::RedBlueGreen)
                keys.insert(keys.end(), {"FG_SCALINGFACTOR_RED", "FG_SCALINGFACTOR_BLUE", "FG_SCALINGFACTOR_GREEN"});
            continue;
        }
        keys.push_back(key);
    }
    return keys;
}

// SetUp resets the simulated host before each parameter, and each test gets its own TempDir.
class AreaConfigSave : public ::testing::TestWithParam<AreaApplet> {
protected:
    void SetUp() override { simhost_reset(); }
    tevo_test::TempDir dir;
};

TEST_P(AreaConfigSave, SectionsKeysAndBoardWideValues) {
    const AreaApplet& a = GetParam();
    Plugin plugin(a.name);
    ASSERT_TRUE(plugin.open(simhost_device(), kSkipDefaults));
    // Values of one camera stay in its own section.
    const uint32_t timeout = 5000, period = 7;
    // The timeout goes to the highest camera index and the period to index 0, so the checks below
    // show each value in exactly one section and the defaults in the rest.
    const int last = a.cameras - 1;
    // The expectations below read parameter 600 back as FG_TIMEOUT and 25110 as
    // FG_IMG_SELECT_PERIOD.
    ASSERT_EQ(plugin.api.Fg_setParameterWithType(plugin.fg(), 600, &timeout, last, FG_PARAM_TYPE_UINT32), 0);
    ASSERT_EQ(plugin.api.Fg_setParameterWithType(plugin.fg(), 25110, &period, 0, FG_PARAM_TYPE_UINT32), 0);

    const std::string path = dir.file("saved.mcf");
    ASSERT_EQ(plugin.api.Fg_saveConfig(plugin.fg(), path.c_str()), 0);
    EXPECT_EQ(plugin.lastError(), 0);
    const SavedFile file = parse(readFile(path));

    // The first section comes before the ports, then one port per camera lettered from A, e.g. two
    // cameras give [Port A] and [Port B].
    std::vector<std::string> names = {"[Kamerasektion]"};
    for (int k = 0; k < a.cameras; ++k) names.push_back(std::string("[Port ") + static_cast<char>('A' + k) + "]");
    EXPECT_EQ(file.sectionNames, names);
    const std::vector<std::string> keys = keysOf(a);
    // ASSERT rather than EXPECT, because the index a.keys - 12 + n below relies on the size.
    ASSERT_EQ(keys.size(), static_cast<std::size_t>(a.keys));
    for (int k = 0; k < a.cameras; ++k) {
        SCOPED_TRACE("camera " + std::to_string(k));
        // Port sections start at names[1]; names[0] is the leading section.
        const Section& s = file.sections.at(names[static_cast<std::size_t>(k + 1)]);
        EXPECT_EQ(s.keys, keys);
        // For 95 keys, n = 0..9 covers indices 83..92, the ten FG_TRIGGEROUT_SELECT_* keys; the
        // last two keys are not checked here.
        for (int n = 0; n < 10; ++n)
            EXPECT_EQ(s.values.at(keys[static_cast<std::size_t>(a.keys - 12 + n)]), std::to_string(a.selects[n]));
        EXPECT_EQ(s.values.at("FG_TIMEOUT"), k == last ? "5000" : "1000000");
        EXPECT_EQ(s.values.at("FG_IMG_SELECT_PERIOD"), k == 0 ? "7" : "1");
        // An empty custom LUT path is written as two single quotes.
        EXPECT_EQ(s.values.at("FG_LUT_CUSTOM_FILE"), "''");
        // The start speed mode writes no gaps and no active or passive parts.
        EXPECT_EQ(s.values.at("FG_CAMERASIMULATOR_SELECT_MODE"), "2");
        for (const char* zero : {"FG_CAMERASIMULATOR_LINE_GAP", "FG_CAMERASIMULATOR_FRAME_GAP",
                                 "FG_CAMERASIMULATOR_ACTIVE", "FG_CAMERASIMULATOR_PASSIVE"})
            EXPECT_EQ(s.values.at(zero), "0") << zero;
    }
}

TEST_P(AreaConfigSave, ACommaDecimalLocaleWritesTheSameBytes) {
    const AreaApplet& a = GetParam();
    Plugin plugin(a.name);
    ASSERT_TRUE(plugin.open(simhost_device(), kSkipDefaults));
    // Both files are saved from the same open plugin, so only the locale differs between them.
    const std::string inC = dir.file("c.mcf"), inGerman = dir.file("de.mcf");
    ASSERT_EQ(plugin.api.Fg_saveConfig(plugin.fg(), inC.c_str()), 0);
    // The locale name is copied into a std::string because the pointer setlocale returns may be
    // overwritten by the next setlocale call.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    // When setlocale fails it returns null and leaves the current locale unchanged, so skipping
    // needs no restore.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    const int result = plugin.api.Fg_saveConfig(plugin.fg(), inGerman.c_str());
    // The locale is restored before any assertion, so a failure cannot leave later tests running
    // under the comma-decimal locale.
    std::setlocale(LC_ALL, previous.c_str());
    ASSERT_EQ(result, 0);
    EXPECT_EQ(readFile(inGerman), readFile(inC));
}

// The generator names each instance after its applet, e.g.
// Area/AreaConfigSave.SectionsKeysAndBoardWideValues/UnoFrameMono.
INSTANTIATE_TEST_SUITE_P(Area, AreaConfigSave, ::testing::ValuesIn(kAreaApplets),
                         [](const auto& info) { return std::string(info.param.name); });

// A setter that is still writing holds the applet's lock: the save waits
// for it and records the value it set.
TEST(AreaConfigSaveLock, ASaveWaitsForASetterInProgress) {
    simhost_reset();
    Plugin plugin("BinaFrameMosaic");
    ASSERT_TRUE(plugin.open(simhost_device(), kSkipDefaults));
    tevo_test::TempDir dir;
    const std::string path = dir.file("locked.mcf");

    // The gate holds the host's Fg_setParameterWithType once entered, until release.
    testing_support::HostGate gate("Fg_setParameterWithType");
    const uint32_t timeout = 4321;
    auto setter = std::async(std::launch::async, [&] {
        // Camera index 1 is written to [Port B], which the last check reads.
        return plugin.api.Fg_setParameterWithType(plugin.fg(), 600, &timeout, 1, FG_PARAM_TYPE_UINT32);
    });
    // Waiting until the setter is inside the host call ensures the save starts while the setter is
    // still in progress.
    gate.waitEntered();
    auto saver = std::async(std::launch::async, [&] { return plugin.api.Fg_saveConfig(plugin.fg(), path.c_str()); });
    // A save still pending after 200 ms shows it is blocked behind the setter.
    EXPECT_EQ(saver.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout)
        << "the save ran while a setter held the lock";
    gate.release();
    // Once released, the setter finishes first and then the save, which must record 4321.
    EXPECT_EQ(setter.get(), 0);
    EXPECT_EQ(saver.get(), 0);
    // operator[] yields empty entries for a missing section or key, so a missing value fails as a
    // mismatch instead of throwing.
    EXPECT_EQ(parse(readFile(path)).sections["[Port B]"].values["FG_TIMEOUT"], "4321");
}

// A key that loading reads and the host refuses to read fails the save:
// the export answers -5001 and the previous file stays as it was.
TEST(AreaConfigSaveFailure, AnUnreadableKeyKeepsThePreviousFile) {
    simhost_reset();
    // Log lines are captured so the failing save's message can be checked.
    testing_support::LogCapture log{0};
    Plugin plugin("TetraFrameMosaic");
    ASSERT_TRUE(plugin.open(simhost_device(), kSkipDefaults));
    tevo_test::TempDir dir;
    const std::string path = dir.file("camera.mcf");
    // A first successful save creates the file whose bytes the failing save must leave untouched.
    ASSERT_EQ(plugin.api.Fg_saveConfig(plugin.fg(), path.c_str()), 0);
    const std::string previous = readFile(path);

    // ASSERT_GT guards simhost_fail below against a host name that was not found.
    const int width = simhost_id_of(
        "Device1_Process4_Trigger_TriggerCam2_PulseFormGenerators_PulseFormGenerator0_Width_Width");
    ASSERT_GT(width, 0);
    // The getter for this one id now returns -77; the export does not pass -77 on but answers
    // -5001.
    simhost_fail("Fg_getParameterWithType", width, -77);
    // Clearing drops the first save's messages, so the count covers only the failing save.
    log.clear();
    EXPECT_EQ(plugin.api.Fg_saveConfig(plugin.fg(), path.c_str()), -5001);
    EXPECT_EQ(plugin.lastError(), -5001);
    EXPECT_EQ(readFile(path), previous);
    // Only the earlier file remains in the folder.
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"camera.mcf"}) << "no temporary file is left behind";
    ASSERT_EQ(log.count(), 1u);
    // rfind(text, 0) == 0 checks that the message starts with the prefix and the key named.
    EXPECT_EQ(std::string(log.at(0).text).rfind(testing_support::LogCapture::prefix() +
                                                     "saving 'FG_TRIGGER_PULSEFORMGEN0_WIDTH' of process 2 failed",
                                                 0),
              0u)
        << log.at(0).text;
}

// Runs `save` in a child process as a user other than root, where the
// tests run as root (whom no file mode stops); its answer, or nothing when
// the child cannot become that user.
constexpr uid_t kSaver = 65534;

// The child closes the pipe's read end and, when it is root, sets the group before the user, since
// it cannot change its group after giving up root. If it is not root, it runs save as the current
// user. A child that cannot switch writes nothing, and the parent's read then sees end-of-file and
// returns nullopt. The parent closes its write end so that read can end. A failed fork skips the
// read entirely. _exit ends the child without running the parent's exit handlers.
std::optional<int> answerAsSaver(const std::function<int()>& save) {
    int channel[2];
    if (pipe(channel) != 0) return std::nullopt;
    const pid_t child = fork();
    if (child == 0) {
        ::close(channel[0]);
        int answer = 0;
        if (geteuid() != 0 || (setgid(kSaver) == 0 && setuid(kSaver) == 0)) {
            answer = save();
            if (write(channel[1], &answer, sizeof answer) != sizeof answer) _exit(1);
        }
        _exit(0);
    }
    ::close(channel[1]);
    int answer = 0;
    const bool answered = child > 0 && read(channel[0], &answer, sizeof answer) == sizeof answer;
    ::close(channel[0]);
    if (child > 0) waitpid(child, nullptr, 0);
    if (!answered) return std::nullopt;
    return answer;
}

// A save replaces a file only where the saver may write the file itself:
// permission to write the folder, which the replacement needs, is not
// enough. A refused save leaves the file and the folder as they were.
TEST(AreaConfigSaveFailure, AFileTheSaverMayNotWriteStays) {
    // mode is applied to both files, saversOwn makes kSaver their owner, and replaced is the
    // expected outcome of both saves.
    struct Case {
        const char* what;
        mode_t mode;
        bool saversOwn;
        bool replaced;
    };
    // Only the file's own write bit decides: each case gets a folder mode of 0777, yet both
    // read-only cases are refused.
    const Case cases[] = {
        {"read-only, another owner", 0444, false, false},
        {"read-only, the saver's own", 0444, true, false},
        {"writable by everyone", 0666, false, true},
        {"writable by its owner, the saver", 0644, true, true},
    };
    testing_support::ImageBoard board("TetraFrameMosaic");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh folder per case keeps one case's files from affecting the next.
        tevo_test::TempDir dir;
        // Opening the folder to everyone gives the saver folder write permission in every case.
        ASSERT_EQ(chmod(dir.file("").c_str(), 0777), 0);
        const std::string config = dir.write("camera.mcf", "previous\n");
        const std::string lut = dir.write("table.lut", "previous\n");
        for (const std::string& path : {config, lut}) {
            ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
            // chown needs root; a non-root run already owns the files and runs the child as
            // itself.
            if (c.saversOwn && geteuid() == 0) {
                ASSERT_EQ(chown(path.c_str(), kSaver, kSaver), 0);
            }
        }
        const auto configAnswer = answerAsSaver([&] { return board.api.Fg_saveConfig(board.fg(), config.c_str()); });
        // Writing the LUT save path through setText saves the table, which must follow the same
        // rules as the configuration file.
        const auto lutAnswer = answerAsSaver([&] { return board.setText(testing_support::kLutSaveFile, lut); });
        if (!configAnswer || !lutAnswer) GTEST_SKIP() << "no child process can run as user " << kSaver;
        EXPECT_EQ(*configAnswer, c.replaced ? 0 : -5001);
        EXPECT_EQ(*lutAnswer, c.replaced ? 0 : -5001);
        EXPECT_EQ(readFile(config) == "previous\n", !c.replaced);
        EXPECT_EQ(readFile(lut) == "previous\n", !c.replaced);
        // A refused or successful save alike leaves no extra files in the folder.
        EXPECT_EQ(dir.entries(), (std::vector<std::string>{"camera.mcf", "table.lut"}));
    }
}

}  // namespace
