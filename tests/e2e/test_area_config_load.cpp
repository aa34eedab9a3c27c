// Configuration loading of the nine area plug-ins through Fg_loadConfig:
// the round trip into a fresh applet object, values that come back, files
// that end the load or carry values the applet refuses, and the lock.
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <future>
#include <string>
#include <vector>

#include "grabcore_sim.h"
#include "host_gate.h"
#include "log_capture.h"
#include "plugin_fixture.h"
#include "unit/temp_dir.h"

using testing_support::LogCapture;
using testing_support::Plugin;
using tevo_test::TempDir;

namespace {

struct AreaApplet {
    const char* name;
    int cameras;
    int32_t pixelFormat10;  // the ten-bit format
    bool whiteBalance;
};

const AreaApplet kAreaApplets[] = {
    {"TetraFrameMosaic", 4, 786, true},  {"TetraFrameTrichrome", 4, 1026, true}, {"TetraFrameMono", 4, 258, false},
    {"BinaFrameMosaic", 2, 786, true},   {"BinaFrameTrichrome", 2, 1026, true},  {"BinaFrameMono", 2, 258, false},
    {"UnoFrameMosaic", 1, 786, true},    {"UnoFrameTrichrome", 1, 1026, true},   {"UnoFrameMono", 1, 258, false},
};

void PrintTo(const AreaApplet& a, std::ostream* os) { *os << a.name; }

// A parameter value in its own type.
struct Word {
    FgParamTypes type;
    int64_t integer;
    double real;

    static Word u32(uint32_t v) { return {FG_PARAM_TYPE_UINT32, v, 0.0}; }
    static Word i32(int32_t v) { return {FG_PARAM_TYPE_INT32, v, 0.0}; }
    static Word f64(double v) { return {FG_PARAM_TYPE_DOUBLE, 0, v}; }
    bool operator==(const Word&) const = default;
};

void PrintTo(const Word& w, std::ostream* os) {
    if (w.type == FG_PARAM_TYPE_DOUBLE)
        *os << w.real;
    else
        *os << w.integer;
}

struct Board {
    Plugin plugin;

    explicit Board(const std::string& applet) : plugin(applet) { EXPECT_TRUE(plugin.open(simhost_device(), 0)); }

    int set(int id, const Word& w, int camera) {
        if (w.type == FG_PARAM_TYPE_DOUBLE)
            return plugin.api.Fg_setParameterWithType(plugin.fg(), id, &w.real, camera, w.type);
        if (w.type == FG_PARAM_TYPE_INT32) {
            const int32_t v = static_cast<int32_t>(w.integer);
            return plugin.api.Fg_setParameterWithType(plugin.fg(), id, &v, camera, w.type);
        }
        const uint32_t v = static_cast<uint32_t>(w.integer);
        return plugin.api.Fg_setParameterWithType(plugin.fg(), id, &v, camera, w.type);
    }
    Word get(int id, FgParamTypes type, int camera) {
        Word w{type, 0, 0.0};
        int result = 0;
        if (type == FG_PARAM_TYPE_DOUBLE) {
            result = plugin.api.Fg_getParameterWithType(plugin.fg(), id, &w.real, camera, type);
        } else {
            uint32_t v = 0;
            result = plugin.api.Fg_getParameterWithType(plugin.fg(), id, &v, camera, type);
            w.integer = type == FG_PARAM_TYPE_INT32 ? static_cast<int32_t>(v) : static_cast<int64_t>(v);
        }
        EXPECT_EQ(result, 0) << "get " << id << " on camera " << camera;
        return w;
    }
    int save(const std::string& path) { return plugin.api.Fg_saveConfig(plugin.fg(), path.c_str()); }
    int load(const std::string& path) { return plugin.api.Fg_loadConfig(plugin.fg(), path.c_str()); }
};

// Messages about loaded keys that did not take.
std::vector<std::string> loadMessages(const LogCapture& log) {
    std::vector<std::string> out;
    for (size_t i = 0; i < log.count(); ++i) {
        const std::string text = log.at(i).text;
        if (text.find("loading '") != std::string::npos) out.push_back(text.substr(LogCapture::prefix().size()));
    }
    return out;
}

// The text of `file` with `from` replaced by `to` in one section only.
std::string edit(std::string file, char port, const std::string& from, const std::string& to) {
    const std::size_t section = file.find(std::string("[Port ") + port + "]");
    EXPECT_NE(section, std::string::npos) << port;
    const std::size_t at = file.find(from, section);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) file.replace(at, from.size(), to);
    return file;
}

std::string refused(const char* key, int camera, int error) {
    return std::string("loading '") + key + "' on process " + std::to_string(camera) + " refused with error " +
           std::to_string(error) + "; the value in effect stays";
}

class AreaConfigLoad : public ::testing::TestWithParam<AreaApplet> {
protected:
    void SetUp() override { simhost_reset(); }
    TempDir dir;
};

TEST_P(AreaConfigLoad, DefaultsSavedAndLoadedIntoAFreshAppletSaveTheSameBytes) {
    const AreaApplet& a = GetParam();
    LogCapture log{0};
    const std::string first = dir.file("first.mcf"), second = dir.file("second.mcf");
    {
        Board board(a.name);
        ASSERT_EQ(board.save(first), 0);
    }
    Board fresh(a.name);
    ASSERT_EQ(fresh.load(first), 0);
    EXPECT_EQ(fresh.plugin.lastError(), 0);
    ASSERT_EQ(fresh.save(second), 0);
    EXPECT_EQ(TempDir::read(second), TempDir::read(first));
    EXPECT_EQ(loadMessages(log), std::vector<std::string>{}) << "every key takes";
}

// Values set before a save, some at the limits of their ranges or with
// more digits than twelve, are in effect after loading into a fresh object
// as the typed gets answered them, and that object saves the same file.
TEST_P(AreaConfigLoad, ValuesSetBeforeASaveComeBack) {
    const AreaApplet& a = GetParam();
    LogCapture log{0};
    const int last = a.cameras - 1;
    struct Change {
        int id;
        Word value;
        bool colourOnly = false;
    };
    std::vector<Change> changes = {
        {600, Word::u32(5000)},                      // FG_TIMEOUT
        {200368, Word::i32(a.pixelFormat10)},        // FG_PIXELFORMAT
        {200220, Word::u32(2048)},                   // FG_SENSORWIDTH
        {100, Word::u32(512)},                       // FG_WIDTH
        {200, Word::u32(600)},                       // FG_HEIGHT
        {300, Word::u32(64)},                        // FG_XOFFSET
        {400, Word::u32(8)},                         // FG_YOFFSET
        {4010, Word::i32(0)},                        // FG_BITALIGNMENT: right aligned
        {25110, Word::u32(3)},                       // FG_IMG_SELECT_PERIOD
        {300004, Word::f64(-0.63277961268856719)},   // FG_PROCESSING_OFFSET
        {300002, Word::f64(1.0 / 3.0)},              // FG_PROCESSING_GAIN
        {300003, Word::f64(-999.99999999999989)},    // FG_PROCESSING_GAMMA
        {300005, Word::i32(1)},                      // FG_PROCESSING_INVERT
        {13000, Word::f64(1.5), true},               // FG_SCALINGFACTOR_RED
        {13010, Word::f64(0.1 + 0.2), true},         // FG_SCALINGFACTOR_BLUE
        {200322, Word::u32(512)},                    // FG_CAMERASIMULATOR_HEIGHT
        {30102, Word::u32(960)},                     // FG_CAMERASIMULATOR_WIDTH
        {200326, Word::i32(1)},                      // FG_CAMERASIMULATOR_PATTERN
        {200327, Word::i32(0)},                      // FG_CAMERASIMULATOR_ROLL
        {90, Word::f64(0.0)},                        // FG_TRIGGER_FRAMESPERSECOND: its published minimum
        {300204, Word::f64(1.512)},                  // FG_TRIGGERIN_DEBOUNCE: its maximum
        {300218, Word::f64(123.456789)},             // FG_TRIGGER_PULSEFORMGEN0_DELAY: in whole ticks
        {300223, Word::f64(10.0)},                   // FG_TRIGGER_PULSEFORMGEN1_WIDTH
        {8110, Word::i32(1)},                        // FG_TRIGGERIN_SRC
        {300213, Word::u32(3)},                      // FG_TRIGGER_MULTIPLY_PULSES
        {300200, Word::i32(2)},                      // FG_AREATRIGGERMODE: external
        {200330, Word::i32(5)},                      // FG_TRIGGERCAMERA_GPO0: VCC
        {200388, Word::i32(4)},                      // FG_TRIGGEROUT_SELECT_GPO_4: ground, board-wide
    };
    std::erase_if(changes, [&](const Change& c) { return c.colourOnly && !a.whiteBalance; });
    // Design words the changes write on the last camera.
    const std::string trigger = "Device1_Process" + std::to_string(a.cameras) + "_Trigger_TriggerCam" +
                                std::to_string(last) + "_";
    const std::vector<std::string> words = {trigger + "PulseFormGenerators_PulseFormGenerator1_Width_Width",
                                            trigger + "InputSelect_Select_Value", trigger + "Generators_Sequence_Downscale"};
    auto design = [&] {
        std::vector<int64_t> values;
        for (const std::string& name : words) values.push_back(simhost_get_int(simhost_id_of(name.c_str())));
        return values;
    };
    auto reads = [&](Board& board) {
        std::vector<Word> out;
        for (const Change& c : changes) out.push_back(board.get(c.id, c.value.type, last));
        return out;
    };
    const std::string first = dir.file("first.mcf"), second = dir.file("second.mcf");
    std::vector<int64_t> written;
    std::vector<Word> answered;
    {
        Board board(a.name);
        for (Change& c : changes) {
            if (c.id == 90) c.value.real = board.plugin.record(90, last)->value.f64.min;
            ASSERT_EQ(board.set(c.id, c.value, last), 0) << c.id;
        }
        written = design();
        answered = reads(board);
        ASSERT_EQ(board.save(first), 0);
    }
    Board fresh(a.name);
    const std::vector<Word> before = reads(fresh);
    for (std::size_t n = 0; n < changes.size(); ++n) EXPECT_NE(before[n], answered[n]) << changes[n].id;
    EXPECT_NE(design(), written);
    ASSERT_EQ(fresh.load(first), 0);
    EXPECT_EQ(loadMessages(log), std::vector<std::string>{});
    EXPECT_EQ(reads(fresh), answered);
    EXPECT_EQ(design(), written);
    ASSERT_EQ(fresh.save(second), 0);
    EXPECT_EQ(TempDir::read(second), TempDir::read(first));
}

// A text is taken exactly when its key line fits the line a load reads:
// the longest one saves and loads back, and a longer one in a file is
// refused by name, so later saves still succeed.
TEST_P(AreaConfigLoad, TheLongestTextsSaveAndLoadBack) {
    const AreaApplet& a = GetParam();
    LogCapture log{0};
    const int last = a.cameras - 1;
    struct Text {
        int id;
        std::string key;
        std::string longest() const { return "/" + std::string(255 - key.size() - 5 - 1, 'x'); }
    };
    const Text texts[] = {{300000, "FG_LUT_CUSTOM_FILE"}, {900000, "FG_DEBUGFILE"}};
    auto setText = [&](Board& board, int id, const std::string& text) {
        return board.plugin.api.Fg_setParameterWithType(board.plugin.fg(), id, text.c_str(), last,
                                                       FG_PARAM_TYPE_STRING);
    };
    auto getText = [&](Board& board, int id) {
        char text[256] = {};
        EXPECT_EQ(board.plugin.api.Fg_getParameterWithType(board.plugin.fg(), id, text, last, FG_PARAM_TYPE_STRING),
                  0);
        return std::string(text);
    };
    const std::string first = dir.file("first.mcf"), second = dir.file("second.mcf");
    {
        Board board(a.name);
        for (const Text& t : texts) {
            for (std::size_t size : {t.longest().size() + 1, std::size_t{240}, std::size_t{255}})
                EXPECT_EQ(setText(board, t.id, std::string(size, 'y')), -6000) << t.key << " " << size;
            ASSERT_EQ(setText(board, t.id, t.longest()), 0) << t.key;
        }
        ASSERT_EQ(board.save(first), 0);
    }
    Board fresh(a.name);
    ASSERT_EQ(fresh.load(first), 0);
    EXPECT_EQ(loadMessages(log), std::vector<std::string>{});
    for (const Text& t : texts) EXPECT_EQ(getText(fresh, t.id), t.longest()) << t.key;
    ASSERT_EQ(fresh.save(second), 0);
    EXPECT_EQ(TempDir::read(second), TempDir::read(first));

    // 5000 characters in the file: the reader sees the first part of the
    // line, which no set would take.
    std::string text = TempDir::read(first);
    const char port = static_cast<char>('A' + last);
    for (const Text& t : texts)
        text = edit(text, port, t.key + "='" + t.longest() + "'", t.key + "='" + std::string(5000, 'z') + "'");
    const std::string edited = dir.write("edited.mcf", text);
    Board other(a.name);
    log.clear();
    ASSERT_EQ(other.load(edited), 0);
    EXPECT_EQ(loadMessages(log), (std::vector<std::string>{refused("FG_DEBUGFILE", last, -6000),
                                                           refused("FG_LUT_CUSTOM_FILE", last, -6000)}));
    for (const Text& t : texts) EXPECT_EQ(getText(other, t.id), "") << t.key;
    EXPECT_EQ(other.save(second), 0);
}

INSTANTIATE_TEST_SUITE_P(Area, AreaConfigLoad, ::testing::ValuesIn(kAreaApplets),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Files that end the load or carry values the applet refuses --------------------------

struct Expect {
    int camera;
    int id;
    Word value;
};

struct FileCase {
    const char* what;
    std::string (*change)(const std::string& saved);
    int result;
    std::vector<Expect> expect;
    std::vector<std::string> messages;
    // What a save writes after the load: the values in effect.
    std::string (*resaved)(const std::string& saved);
    int failId = 0;  // a host write that fails during the load
};


std::string same(const std::string& s) { return s; }

// A case's description without what a test name may not hold.
std::string testName(const char* what) {
    std::string name;
    for (const char* p = what; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
    return name;
}

void PrintTo(const FileCase& c, std::ostream* os) { *os << c.what; }

class AreaConfigLoadFile : public ::testing::TestWithParam<FileCase> {};

TEST_P(AreaConfigLoadFile, LoadsWhatItCanAndAnswersWhatItDid) {
    const FileCase& c = GetParam();
    simhost_reset();
    LogCapture log{0};
    TempDir dir;
    Board board("TetraFrameMosaic");
    const std::string saved = dir.file("saved.mcf");
    ASSERT_EQ(board.save(saved), 0);
    // Every camera's window is 512 wide in the file, so what a camera
    // took shows.
    std::string text = TempDir::read(saved);
    for (char port : {'A', 'B', 'C', 'D'}) text = edit(text, port, "FG_WIDTH=1024;", "FG_WIDTH=512;");
    const std::string path = dir.write("changed.mcf", c.change(text));
    if (c.failId) simhost_fail("Fg_setParameterWithType", c.failId, -66);
    log.clear();
    EXPECT_EQ(board.load(path), c.result);
    EXPECT_EQ(board.plugin.lastError(), c.result);
    simhost_fail("Fg_setParameterWithType", c.failId, 0);
    for (const Expect& e : c.expect) EXPECT_EQ(board.get(e.id, e.value.type, e.camera), e.value) << e.id;
    EXPECT_EQ(loadMessages(log), c.messages);
    // What the cache holds is what a save writes: the value in effect.
    const std::string resaved = dir.file("resaved.mcf");
    ASSERT_EQ(board.save(resaved), 0);
    EXPECT_EQ(TempDir::read(resaved), c.resaved(text));
}

const FileCase kFileCases[] = {
    {"as saved", same, 0, {{0, 100, Word::u32(512)}, {3, 100, Word::u32(512)}}, {}, same},
    // The search for a key runs on into the later sections.
    {"a key taken from a later section",
     [](const std::string& s) { return edit(edit(s, 'A', "FG_WIDTH=512;\n", ""), 'B', "FG_WIDTH=512;", "FG_WIDTH=640;"); },
     0, {{0, 100, Word::u32(640)}, {1, 100, Word::u32(640)}, {2, 100, Word::u32(512)}}, {},
     [](const std::string& s) { return edit(edit(s, 'A', "FG_WIDTH=512;", "FG_WIDTH=640;"), 'B', "FG_WIDTH=512;", "FG_WIDTH=640;"); }},
    // The last section lacks FG_TIMEOUT: the sections before it are loaded,
    // nothing of the last one is.
    {"the last section without FG_TIMEOUT", [](const std::string& s) { return edit(s, 'D', "FG_TIMEOUT=1000000;\n", ""); },
     -5000, {{0, 100, Word::u32(512)}, {2, 100, Word::u32(512)}, {3, 100, Word::u32(1024)}}, {},
     [](const std::string& s) { return edit(s, 'D', "FG_WIDTH=512;", "FG_WIDTH=1024;"); }},
    // Not a multiple of the width step: the width in effect stays.
    {"a width the applet refuses", [](const std::string& s) { return edit(s, 'B', "FG_WIDTH=512;", "FG_WIDTH=10;"); }, 0,
     {{0, 100, Word::u32(512)}, {1, 100, Word::u32(1024)}, {2, 100, Word::u32(512)}},
     {refused("FG_WIDTH", 1, -7080)},
     [](const std::string& s) { return edit(s, 'B', "FG_WIDTH=512;", "FG_WIDTH=1024;"); }},
    {"numbers that are no numbers",
     [](const std::string& s) {
         return edit(edit(edit(s, 'A', "FG_HEIGHT=1024;", "FG_HEIGHT=abc;"), 'A', "FG_TRIGGER_FRAMESPERSECOND=8;",
                          "FG_TRIGGER_FRAMESPERSECOND=fast;"),
                     'A', "FG_AREATRIGGERMODE=1;", "FG_AREATRIGGERMODE=;");
     },
     0, {{0, 200, Word::u32(1024)}, {0, 90, Word::f64(8.0)}, {0, 300200, Word::i32(1)}, {0, 100, Word::u32(512)}},
     {refused("FG_HEIGHT", 0, -6000), refused("FG_TRIGGER_FRAMESPERSECOND", 0, -6000),
      refused("FG_AREATRIGGERMODE", 0, -6000)},
     same},
    // The host refuses every time-out write: each camera keeps its time-out.
    {"a value the host refuses", [](const std::string& s) { return edit(s, 'C', "FG_TIMEOUT=1000000;", "FG_TIMEOUT=5000;"); },
     0, {{2, 600, Word::u32(1000000)}, {2, 100, Word::u32(512)}},
     {refused("FG_TIMEOUT", 0, -66), refused("FG_TIMEOUT", 1, -66), refused("FG_TIMEOUT", 2, -66),
      refused("FG_TIMEOUT", 3, -66)},
     same, 600},
};

INSTANTIATE_TEST_SUITE_P(Files, AreaConfigLoadFile, ::testing::ValuesIn(kFileCases),
                         [](const auto& info) { return testName(info.param.what); });

// ---- Values refused on their own or against the rest of the section -------------------------

// The published limits and access words of every number record of a port.
void limitsOf(const RegisterInfo* r, std::string& out) {
    if (r->type == RI_GROUP) {
        for (int i = 0; i < r->value.group.childCount; ++i) limitsOf(r->value.group.children[i], out);
        return;
    }
    out += std::to_string(r->paramId) + ":" + std::to_string(r->access);
    switch (r->type) {
        case RI_UINT: out += ":" + std::to_string(r->value.u32.min) + ":" + std::to_string(r->value.u32.max); break;
        case RI_INT: out += ":" + std::to_string(r->value.i32.min) + ":" + std::to_string(r->value.i32.max); break;
        case RI_DOUBLE: out += ":" + std::to_string(r->value.f64.min) + ":" + std::to_string(r->value.f64.max); break;
        default: break;
    }
    out += "\n";
}

std::string limitsOf(Board& board, int port) {
    std::string out;
    for (const RegisterInfo* r = board.plugin.api.Fg_getParameterInfo(board.plugin.fg(), port); r; r = r->next)
        limitsOf(r, out);
    return out;
}

struct RefusedCase {
    const char* what;
    const char* applet;
    std::vector<std::pair<int, int32_t>> before;  // typed sets on camera 0 before the save
    std::vector<std::pair<std::string, std::string>> edits;  // key lines of section A and their replacements
    std::vector<std::string> messages;
    std::vector<std::pair<std::string, int64_t>> design;  // design words after the load
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.what; }

class AreaConfigLoadRefused : public ::testing::TestWithParam<RefusedCase> {};

// Each edited key is refused by name, before any setter met it or once the
// setters that met it ran again: the applet is as before the load, its
// design too, and saves the same file.
TEST_P(AreaConfigLoadRefused, TheDesignTheCacheAndTheReadsAgree) {
    const RefusedCase& c = GetParam();
    simhost_reset();
    LogCapture log{0};
    TempDir dir;
    Board board(c.applet);
    for (const auto& [id, value] : c.before) ASSERT_EQ(board.set(id, Word::i32(value), 0), 0) << id;
    const std::string saved = dir.file("saved.mcf"), resaved = dir.file("resaved.mcf");
    ASSERT_EQ(board.save(saved), 0);
    const std::string limits = limitsOf(board, 0);
    std::string text = TempDir::read(saved);
    for (const auto& [from, to] : c.edits) text = edit(text, 'A', from, to);
    log.clear();
    EXPECT_EQ(board.load(dir.write("edited.mcf", text)), 0);
    EXPECT_EQ(loadMessages(log), c.messages);
    for (const auto& [name, value] : c.design) EXPECT_EQ(simhost_get_int(simhost_id_of(name.c_str())), value) << name;
    EXPECT_EQ(limitsOf(board, 0), limits) << "published limits and access words";
    ASSERT_EQ(board.save(resaved), 0);
    EXPECT_EQ(TempDir::read(resaved), TempDir::read(saved));
}

const std::string kMonoBuffer = "Device1_Process0_Buffer_0_";
const std::string kMosaicTrigger = "Device1_Process4_Trigger_TriggerCam0_";

std::string takenUp(const char* key, const char* by) {
    return std::string("loading '") + key + "' on process 0 refused with '" + by + "'; the value in effect stays";
}

const RefusedCase kRefusedCases[] = {
    // Within the row's range, but no window of the sensor holds it.
    {"an offset beyond the window",
     "TetraFrameMono",
     {},
     {{"FG_YOFFSET=0;", "FG_YOFFSET=65000;"}},
     {refused("FG_YOFFSET", 0, -6000)},
     {{kMonoBuffer + "YOffset", 0}, {kMonoBuffer + "YLength", 1024}}},
    {"a negative offset",
     "TetraFrameMono",
     {},
     {{"FG_YOFFSET=0;", "FG_YOFFSET=-1;"}, {"FG_XOFFSET=0;", "FG_XOFFSET=-1;"}},
     {refused("FG_XOFFSET", 0, -6000), refused("FG_YOFFSET", 0, -6000)},
     {{kMonoBuffer + "YOffset", 0}, {kMonoBuffer + "XOffset", 0}, {kMonoBuffer + "XLength", 1024}}},
    {"an x offset the width does not fit",
     "TetraFrameMono",
     {},
     {{"FG_XOFFSET=0;", "FG_XOFFSET=64513;"}},
     {refused("FG_XOFFSET", 0, -6000)},
     {{kMonoBuffer + "XOffset", 0}, {kMonoBuffer + "SensorWidth", 1024}}},
    // The downscales are out of their range, so the rate is judged against
    // those in effect, which its pulses do not fit.
    {"a rate that fits only downscales refused",
     "TetraFrameMosaic",
     {},
     {{"FG_TRIGGER_FRAMESPERSECOND=8;", "FG_TRIGGER_FRAMESPERSECOND=300000;"},
      {"FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE=1;", "FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE=8;"},
      {"FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE=1;", "FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE=8;"},
      {"FG_TRIGGER_PULSEFORMGEN2_DOWNSCALE=1;", "FG_TRIGGER_PULSEFORMGEN2_DOWNSCALE=8;"},
      {"FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE=1;", "FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE=8;"}},
     {refused("FG_TRIGGER_PULSEFORMGEN0_DOWNSCALE", 0, -6000), refused("FG_TRIGGER_PULSEFORMGEN1_DOWNSCALE", 0, -6000),
      refused("FG_TRIGGER_PULSEFORMGEN2_DOWNSCALE", 0, -6000), refused("FG_TRIGGER_PULSEFORMGEN3_DOWNSCALE", 0, -6000),
      refused("FG_TRIGGER_FRAMESPERSECOND", 0, -2079)},
     {{kMosaicTrigger + "Generators_Generator_MinimumPeriod_Number", 19999990},
      {kMosaicTrigger + "PulseFormGenerators_PulseFormGenerator0_Downscale_Downscale", 1}}},
    // The line-scan applets load through the same engine: a value beyond
    // its own setter's bound, out of its row, not in its table, or no number.
    {"a line exposure beyond the period",
     "TetraRowTrichrome",
     {},
     {{"FG_LINEEXPOSURE=19;", "FG_LINEEXPOSURE=300;"}},
     {refused("FG_LINEEXPOSURE", 0, -6000)},
     {}},
    {"a negative line-scan y offset",
     "TetraRowTrichrome",
     {},
     {{"FG_YOFFSET=0;", "FG_YOFFSET=-1;"}},
     {refused("FG_YOFFSET", 0, -6000)},
     {}},
    {"a board output source of no signal",
     "TetraRowTrichrome",
     {},
     {{"FG_TRIGGEROUT_GPO_0_SOURCE=2002;", "FG_TRIGGEROUT_GPO_0_SOURCE=9999;"}},
     {refused("FG_TRIGGEROUT_GPO_0_SOURCE", 0, -6000)},
     {}},
    {"a debounce time that is no number",
     "TetraRowTrichrome",
     {},
     {{"FG_LINETRIGGERDEBOUNCING=0.112;", "FG_LINETRIGGERDEBOUNCING=nan;"}},
     {refused("FG_LINETRIGGERDEBOUNCING", 0, -6000)},
     {}},
    // The LUT is switched on before its type is applied: the switch set the
    // access words for the loaded type, which its file then refused.
    {"a custom LUT whose file is missing",
     "TetraFrameMosaic",
     {{12030, 1}},
     {{"FG_LUT_TYPE=3;", "FG_LUT_TYPE=0;"}, {"FG_LUT_CUSTOM_FILE='';", "FG_LUT_CUSTOM_FILE='/nowhere/at/all.lut';"}},
     {refused("FG_LUT_TYPE", 0, -2076), takenUp("FG_LUT_CUSTOM_FILE", "FG_LUT_TYPE"),
      takenUp("FG_PROCESSING_OFFSET", "FG_LUT_TYPE"), takenUp("FG_PROCESSING_GAIN", "FG_LUT_TYPE"),
      takenUp("FG_PROCESSING_GAMMA", "FG_LUT_TYPE"), takenUp("FG_PROCESSING_INVERT", "FG_LUT_TYPE")},
     {{"Device1_Process0_LookupTable_EnableLUT_Value", 1}}},
};

INSTANTIATE_TEST_SUITE_P(Files, AreaConfigLoadRefused, ::testing::ValuesIn(kRefusedCases),
                         [](const auto& info) { return testName(info.param.what); });

// A setter that is still writing holds the applet's lock: the load waits
// for it, so no section is applied beside a typed call.
TEST(AreaConfigLoadLock, ALoadWaitsForASetterInProgress) {
    simhost_reset();
    TempDir dir;
    Board board("UnoFrameMosaic");
    const std::string path = dir.file("locked.mcf");
    ASSERT_EQ(board.save(path), 0);

    testing_support::HostGate gate("Fg_setParameterWithType");
    auto setter = std::async(std::launch::async, [&] { return board.set(600, Word::u32(4321), 0); });
    gate.waitEntered();
    auto loader = std::async(std::launch::async, [&] { return board.load(path); });
    EXPECT_EQ(loader.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout)
        << "the load ran while a setter held the lock";
    gate.release();
    EXPECT_EQ(setter.get(), 0);
    EXPECT_EQ(loader.get(), 0);
    // The load came after the setter: the file's value is in effect.
    EXPECT_EQ(board.get(600, FG_PARAM_TYPE_UINT32, 0), Word::u32(1000000));
}

}  // namespace
