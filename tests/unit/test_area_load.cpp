// Loading a configuration section over a small parameter table of its own:
// the two phases and what each setter meets, refusals that leave the value
// in effect (and the keys a refused setter would have taken up), values
// that are no number, and keys found in a later section or not at all.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "area_defaults.h"
#include "config_load.h"
#include "log_capture.h"
#include "param_set_applet.h"
#include "temp_dir.h"
#include "tevo/config_file_parser.h"

namespace {

using namespace tevo::params;
using tevo::config::OrderRow;
using tevo::config::Role;
using testing_support::LogCapture;

// What the setters did, in order.
std::vector<std::string> gApplied;
int gModeError = 0;  // what the mode's design write answers

std::string word(const Call& call, const Value& v) {
    return std::string(call.row().name) + "@" + std::to_string(call.process) + "=" + std::to_string(v.u32);
}

// The design refuses 13.
int applyA(Call& call, const Value& v) {
    gApplied.push_back(word(call, v));
    return v.u32 == 13 ? -7080 : 0;
}
// B may not exceed A as cached.
int checkB(Call& call, const Value& v) { return v.u32 <= call.set.slot(call.process, 10).u32 ? 0 : -6000; }
int applyB(Call& call, const Value& v) {
    gApplied.push_back(word(call, v));
    return 0;
}
// The mode takes up the cached gain.
int applyMode(Call& call, const Value& v) {
    gApplied.push_back(word(call, v) + " gain " + std::to_string(call.set.slot(call.process, 30).f64));
    return gModeError;
}
// The state works from the value it replaces.
int applyState(Call& call, const Value& v) {
    gApplied.push_back(word(call, v) + " from " + std::to_string(call.previous->i32));
    return 0;
}

constexpr tevo::EnumTableEntry kModes[] = {{"Off", 0, "OFF"}, {"On", 1, "ON"}, {"Sync", 2, "SYNC"}};
constexpr tevo::EnumTable kModeTable{"Modes", kModes, 3};
constexpr GroupDef kGroups[] = {{"Top", -1}};

// clang-format off
constexpr Row kRows[] = {
    u32(0, "A", "FG_A", 10, 0, 100, 1, RWC, 1).cache(1).apply(applyA),
    u32(0, "B", "FG_B", 20, 0, 100, 1, RWC, 1).cache(1).check(checkB).apply(applyB),
    f64(0, "Gain", "FG_GAIN", 30, 0.0, 4.0, 0.0, RWC, 1).cache(1.0).storeOnly(),
    enumeration(0, "Mode", "FG_MODE", 40, kModeTable, RWC, 1).cache(0).apply(applyMode),
    enumeration(0, "State", "FG_STATE", 50, kModeTable, RWC, 1).cache(2).apply(applyState),
    string(0, "File", "FG_FILE", 60, "", RWC, 1).cacheText("start.lut").storeOnly(),
    u32(0, "No setter", "FG_NOSETTER", 70, 0, 100, 1, RWC, 1).cache(5),
    u32(0, "Saved only", "FG_SAVED", 80, 0, 100, 1, RWC, 1).cache(6).storeOnly(),
};
// clang-format on
constexpr std::span<const Row> kParts[] = {kRows};

constexpr tevo::AppletConstants kConstants = [] {
    tevo::AppletConstants c{};
    c.cameras = 2;
    return c;
}();

// B before A: B's check meets the loaded A.
constexpr OrderRow kOrder[] = {{20}, {10}, {30, Role::TakenUp, 40}, {60}, {40}, {50, Role::ApplyOnly}, {70},
                               {80, Role::SavedOnly}};

const char kPortA[] =
    "[Port A]\n"
    "FG_A=50;\nFG_B=40;\nFG_GAIN=2.5;\nFG_MODE=1;\nFG_STATE=0;\nFG_FILE='a.lut';\nFG_NOSETTER=5;\nFG_SAVED=7;\n";
const char kPortB[] =
    "[Port B]\n"
    "FG_A=60;\nFG_B=60;\nFG_GAIN=3;\nFG_MODE=0;\nFG_STATE=1;\nFG_FILE='';\nFG_NOSETTER=5;\n";

class Applet : public testing_support::ParamSetApplet {
public:
    Applet() : ParamSetApplet(kParts, kGroups, kConstants) {}
};

class LoadSection : public testing::Test {
protected:
    void SetUp() override {
        gApplied.clear();
        gModeError = 0;
    }

    // Loads `process` from a file of these bytes into a fresh applet.
    int load(const std::string& bytes, int process = 0) {
        gApplied.clear();
        log.clear();
        applet = std::make_unique<Applet>();
        const std::string path = dir.write("load.mcf", bytes);
        Fg_ConfigFileParser parser(nullptr, path.c_str(), true);
        return tevo::config::loadSection(parser, *applet->set, process, kOrder, applet->getDefaultLogger());
    }
    Slot& slot(int id, int process = 0) { return applet->set->slot(process, id); }
    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        for (size_t i = 0; i < log.count(); ++i)
            out.push_back(std::string(log.at(i).text).substr(LogCapture::prefix().size()));
        return out;
    }

    LogCapture log{0};
    tevo_test::TempDir dir;
    std::unique_ptr<Applet> applet;
};

const std::string kNoSetter = "loading 'FG_NOSETTER' on process 0 refused with error -2070; the value in effect stays";

std::string refused(const char* key, int error) {
    return std::string("loading '") + key + "' on process 0 refused with error " + std::to_string(error) +
           "; the value in effect stays";
}

TEST_F(LoadSection, CachesTheSectionThenAppliesItInOrder) {
    ASSERT_EQ(load(std::string(kPortA) + kPortB, 1), 0);
    EXPECT_EQ(gApplied, (std::vector<std::string>{"FG_B@1=60", "FG_A@1=60", "FG_MODE@1=0 gain 3.000000",
                                                  "FG_STATE@1=1 from 2"}));
    EXPECT_EQ(slot(10, 1).u32, 60u);
    EXPECT_EQ(slot(30, 1).f64, 3.0);
    EXPECT_EQ(slot(50, 1).i32, 1);
    EXPECT_EQ(slot(60, 1).text, "");
    EXPECT_EQ(slot(80, 1).u32, 6u) << "a key loading never reads";
    EXPECT_EQ(slot(10, 0).u32, 1u) << "another process";
    // The parameter without a setter keeps what was in effect.
    EXPECT_EQ(slot(70, 1).u32, 5u);
    EXPECT_EQ(messages(), std::vector<std::string>{"loading 'FG_NOSETTER' on process 1 refused with error -2070; "
                                                   "the value in effect stays"});
}

// Every refused key keeps the value in effect before the load, and so do
// the keys its setter would have taken up; the load goes on and succeeds.
TEST_F(LoadSection, ARefusedValueLeavesTheValueInEffect) {
    struct Case {
        const char* lines;  // read before the section's own lines
        int modeError;
        std::vector<std::string> applied;
        std::vector<std::string> messages;
        uint32_t a, b;
        double gain;
        int32_t mode, state;
    };
    const std::string mode = "FG_MODE@0=1 gain 2.500000", state = "FG_STATE@0=0 from 2";
    const std::string settled = "FG_STATE@0=0 from 0";  // the state set again to what it holds
    const Case cases[] = {
        // The design refuses A after B met it: every setter runs again with
        // the values in effect, and B, now above A, goes back as well.
        {"FG_A=13;\nFG_B=10;\n", 0,
         {"FG_B@0=10", "FG_A@0=13", mode, state, "FG_B@0=1", "FG_A@0=1", mode, settled, "FG_B@0=1", "FG_A@0=1", mode,
          settled},
         {refused("FG_A", -7080), kNoSetter, refused("FG_B", -6000)}, 1, 1, 2.5, 1, 0},
        // B is judged against the loaded A before any setter runs.
        {"FG_A=30;\n", 0, {"FG_A@0=30", mode, state}, {refused("FG_B", -6000), kNoSetter}, 30, 1, 2.5, 1, 0},
        // No number: A keeps 1, which B then exceeds.
        {"FG_A=abc;\n", 0, {mode, state}, {refused("FG_A", -6000), refused("FG_B", -6000), kNoSetter}, 1, 1, 2.5, 1, 0},
        {"FG_A=;\n", 0, {mode, state}, {refused("FG_A", -6000), refused("FG_B", -6000), kNoSetter}, 1, 1, 2.5, 1, 0},
        // A number out of its range never reaches the cache: B is judged
        // against the A in effect.
        {"FG_A=-1;\n", 0, {mode, state}, {refused("FG_A", -6000), refused("FG_B", -6000), kNoSetter}, 1, 1, 2.5, 1, 0},
        // A key no setter of its own checks meets its parameter's range.
        {"FG_GAIN=9;\n", 0, {"FG_B@0=40", "FG_A@0=50", "FG_MODE@0=1 gain 1.000000", state},
         {refused("FG_GAIN", -6000), kNoSetter}, 50, 40, 1.0, 1, 0},
        {"FG_GAIN=2.5x;\n", 0, {"FG_B@0=40", "FG_A@0=50", "FG_MODE@0=1 gain 1.000000", state},
         {refused("FG_GAIN", -6000), kNoSetter}, 50, 40, 1.0, 1, 0},
        // The mode's refusal withdraws the gain it took up, which setters
        // before it could have met: they run again.
        {"", -2031, {"FG_B@0=40", "FG_A@0=50", mode, state, "FG_B@0=40", "FG_A@0=50", "FG_MODE@0=0 gain 1.000000", settled},
         {refused("FG_MODE", -2031), "loading 'FG_GAIN' on process 0 refused with 'FG_MODE'; the value in effect stays",
          kNoSetter},
         50, 40, 1.0, 0, 0},
        // A mode its own row refuses never runs: the gain it would have
        // taken up is not left in the cache either.
        {"FG_MODE=9;\n", 0, {"FG_B@0=40", "FG_A@0=50", state},
         {refused("FG_MODE", -6000), "loading 'FG_GAIN' on process 0 refused with 'FG_MODE'; the value in effect stays",
          kNoSetter},
         50, 40, 1.0, 0, 0},
        {"FG_STATE=7;\n", 0, {"FG_B@0=40", "FG_A@0=50", mode}, {refused("FG_STATE", -6000), kNoSetter}, 50, 40, 2.5, 1, 2},
        {"FG_STATE=on;\n", 0, {"FG_B@0=40", "FG_A@0=50", mode}, {refused("FG_STATE", -6000), kNoSetter}, 50, 40, 2.5, 1,
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        gModeError = c.modeError;
        ASSERT_EQ(load(std::string("[Port A]\n") + c.lines + (kPortA + std::strlen("[Port A]\n"))), 0);
        EXPECT_EQ(gApplied, c.applied);
        EXPECT_EQ(messages(), c.messages);
        EXPECT_EQ(slot(10).u32, c.a);
        EXPECT_EQ(slot(20).u32, c.b);
        EXPECT_EQ(slot(30).f64, c.gain);
        EXPECT_EQ(slot(40).i32, c.mode);
        EXPECT_EQ(slot(50).i32, c.state);
        EXPECT_EQ(slot(70).u32, 5u);
    }
}

// The search for a key runs from the section's line to the end of the file;
// a key found nowhere ends the load where it is missing.
TEST_F(LoadSection, AKeyIsTakenFromALaterSectionOrEndsTheLoad) {
    auto without = [](std::string text, const std::string& line) {
        const std::size_t at = text.find(line);
        return at == std::string::npos ? text : text.erase(at, line.size());
    };
    const std::string file = std::string(kPortA) + kPortB;
    struct Case {
        std::string file;
        int result;
        std::vector<std::string> applied;
        uint32_t a;
    };
    const Case cases[] = {
        {without(file, "FG_A=50;\n"), 0,
         {"FG_B@0=40", "FG_A@0=60", "FG_MODE@0=1 gain 2.500000", "FG_STATE@0=0 from 2"}, 60},
        {without(file, "FG_SAVED=7;\n"), 0,
         {"FG_B@0=40", "FG_A@0=50", "FG_MODE@0=1 gain 2.500000", "FG_STATE@0=0 from 2"}, 50},
        // Missing everywhere: in the cached keys nothing is applied yet; a
        // key applied only is missed after the setters before it.
        {without(without(file, "FG_GAIN=2.5;\n"), "FG_GAIN=3;\n"), -1, {}, 50},
        {without(without(file, "FG_STATE=0;\n"), "FG_STATE=1;\n"), -1,
         {"FG_B@0=40", "FG_A@0=50", "FG_MODE@0=1 gain 2.500000"}, 50},
        {without(without(file, "FG_FILE='a.lut';\n"), "FG_FILE='';\n"), -8000, {}, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(load(c.file), c.result);
        EXPECT_EQ(gApplied, c.applied);
        EXPECT_EQ(slot(10).u32, c.a);
    }
}

// In the area applets' order every key taken up from the cache names a
// setter that loading runs with the section cached first, else the key
// would never be applied.
TEST(AreaLoadOrder, EveryTakenUpKeyHasItsSetter) {
    const auto order = tevo::area::areaOrder();
    auto row = [&](int32_t id) -> const OrderRow* {
        for (const OrderRow& r : order)
            if (r.id == id) return &r;
        return nullptr;
    };
    for (const OrderRow& k : order) {
        if (k.role != Role::TakenUp) continue;
        ASSERT_NE(row(k.by), nullptr) << k.id << " is cached and never applied";
        EXPECT_EQ(row(k.by)->role, Role::CacheFirst) << k.id;
    }
}

}  // namespace
