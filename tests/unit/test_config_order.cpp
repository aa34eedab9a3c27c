// The order tables of both families against the rows of every applet, the
// line-scan keys and steps per applet, and the start-up pass over a small
// table of its own: step values fixed, per applet and per camera, refusals
// logged, and the 64-bit signed key form of a section.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "applet_constants_data.h"
#include "area_defaults.h"
#include "area_rows.h"
#include "config_save.h"
#include "line_concerns.h"
#include "line_order.h"
#include "line_rows.h"
#include "log_capture.h"
#include "param_set_applet.h"
#include "temp_dir.h"
#include "tevo/config_file_parser.h"

namespace {

using namespace tevo::params;
using tevo::AppletConstants;
using tevo::config::OrderRow;
using tevo::config::Role;
using testing_support::LogCapture;
namespace designs = tevo::designs;

// One applet of the matrix: its name (used only as a trace label), the constants that decide which
// order rows are present, and whether it belongs to the line-scan family, which picks the line
// rows and the line order instead of the area ones.
struct Family {
    const char* applet;
    const AppletConstants& constants;
    bool line;
};

// Fifteen applets: the nine Frame applets use the area tables and the six Row applets use the line
// tables.
const Family kFamilies[] = {
    {"TetraFrameMosaic", designs::kTetraFrameMosaicConstants, false},
    {"TetraFrameTrichrome", designs::kTetraFrameTrichromeConstants, false},
    {"TetraFrameMono", designs::kTetraFrameMonoConstants, false},
    {"BinaFrameMosaic", designs::kBinaFrameMosaicConstants, false},
    {"BinaFrameTrichrome", designs::kBinaFrameTrichromeConstants, false},
    {"BinaFrameMono", designs::kBinaFrameMonoConstants, false},
    {"UnoFrameMosaic", designs::kUnoFrameMosaicConstants, false},
    {"UnoFrameTrichrome", designs::kUnoFrameTrichromeConstants, false},
    {"UnoFrameMono", designs::kUnoFrameMonoConstants, false},
    {"TetraRowTrichrome", designs::kTetraRowTrichromeConstants, true},
    {"TetraRowMono", designs::kTetraRowMonoConstants, true},
    {"BinaRowTrichrome", designs::kBinaRowTrichromeConstants, true},
    {"BinaRowMono", designs::kBinaRowMonoConstants, true},
    {"UnoRowTrichrome", designs::kUnoRowTrichromeConstants, true},
    {"UnoRowMono", designs::kUnoRowMonoConstants, true},
};

// Every key an applet saves is a parameter it answers, every key loading
// reads one it caches, and every step of start-up and loading one whose
// setter takes values; no key appears twice.
TEST(ConfigOrder, EveryKeyAndStepNamesARowOfTheApplet) {
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(f.applet);
        tevo::RecordIndex records;
        Environment environment;
        environment.constants = &f.constants;
        environment.records = &records;
        // A fresh record index and environment per applet keep the parameter sets of different
        // applets apart.
        ParameterSet set(environment, f.line ? tevo::line::lineParameterRows() : tevo::area::areaParameterRows(),
                         tevo::kGroups, 1);
        // Ids already met in this applet's order; a failed insert means the order names the same
        // parameter twice.
        std::set<int32_t> seen;
        // Rows absent from this applet's constants are skipped, so an order row may name a
        // parameter that only some applets have.
        for (const OrderRow& row : f.line ? tevo::line::lineOrder() : tevo::area::areaOrder()) {
            // The line family's own rows arrive concern by concern.
            if (!tevo::config::presentIn(row, f.constants) ||
                testing_support::waitsForConcern(row.id, [&](int32_t id) { return set.find(id) != nullptr; }))
                continue;
            EXPECT_TRUE(seen.insert(row.id).second) << row.id << " twice";
            const Param* param = set.find(row.id);
            EXPECT_NE(param, nullptr) << row.id << " is no parameter of the applet";
            // Without this the role checks below would dereference a missing parameter.
            if (!param) continue;
            const Row& r = *param->row;
            if (saved(row.role)) {
                EXPECT_NE(r.getKind, Get::None) << r.name << " is saved but has no read";
            }
            if (loaded(row.role)) {
                EXPECT_TRUE(r.cached) << r.name << " is loaded but has no cached value";
            }
            if (appliedAtStartUp(row.role) || row.role == Role::ApplyOnly) {
                EXPECT_TRUE(ParameterSet::takesValues(*param)) << r.name << " is applied but takes no values";
            }
            // A taken-up row names in `by` the parameter that carries it, so that one must exist
            // in the same set.
            if (row.role == Role::TakenUp) {
                EXPECT_NE(set.find(row.by), nullptr) << r.name << " is taken up by a parameter the applet lacks";
            }
        }
    }
}

// Sizes of a line-scan section and of a start-up pass per applet: the gray
// applets have no white balance, UnoRowMono no LUT switch.
TEST(LineOrder, KeysAndStepsPerApplet) {
    struct Case {
        const AppletConstants& c;
        int saved, loaded, applied;
    };
    // Worked differences: the trichrome applets save 114 keys and the mono ones 111, three fewer;
    // UnoRowMono drops one more, to 110. Loaded and applied counts fall by the same three and one.
    const Case cases[] = {
        {designs::kTetraRowTrichromeConstants, 114, 99, 87}, {designs::kBinaRowTrichromeConstants, 114, 99, 87},
        {designs::kUnoRowTrichromeConstants, 114, 99, 87},   {designs::kTetraRowMonoConstants, 111, 96, 84},
        {designs::kBinaRowMonoConstants, 111, 96, 84},       {designs::kUnoRowMonoConstants, 110, 95, 83},
    };
    for (const Case& k : cases) {
        int saved = 0, loaded = 0, applied = 0;
        for (const OrderRow& row : tevo::line::lineOrder()) {
            // Unlike the first test there is no concern filter here, so these counts cover every
            // line order row present in the applet.
            if (!tevo::config::presentIn(row, k.c)) continue;
            // Each role test yields a bool, which adds as 0 or 1.
            saved += tevo::config::saved(row.role);
            loaded += tevo::config::loaded(row.role);
            applied += tevo::config::appliedAtStartUp(row.role);
        }
        EXPECT_EQ(saved, k.saved) << k.c.version;
        EXPECT_EQ(loaded, k.loaded) << k.c.version;
        EXPECT_EQ(applied, k.applied) << k.c.version;
    }
}

// ---- The start-up pass and the 64-bit key over a table of their own ----------------------------

std::vector<std::string> gApplied;

// Setter for the table below: appends "name@process=value" to gApplied, with doubles in
// std::to_string's six-decimal form and strings quoted. An i32 of 13 returns -7080, which the
// start-up pass logs as a refusal.
int record(Call& call, const Value& v) {
    std::string value;
    switch (call.row().kind) {
        case Kind::Double: value = std::to_string(v.f64); break;
        case Kind::String: value = "'" + std::string(v.text) + "'"; break;
        default: value = std::to_string(v.i32);
    }
    gApplied.push_back(std::string(call.row().name) + "@" + std::to_string(call.process) + "=" + value);
    return v.i32 == 13 ? -7080 : 0;
}
// A step's own function, which the pass calls instead of the row's setter; in the first pass it
// gets 7, the Timeout row's cached value.
int otherStep(Call& call, const Value& v) {
    gApplied.push_back(std::string("own step of ") + call.row().name + "=" + std::to_string(v.i32));
    return 0;
}
// Getter that answers -3 for process 0 and 5 for any other, so the two saved sections can be told
// apart.
void difference(Call& call, void* value, FgParamTypes) { answer<int64_t>(value, call.process == 0 ? -3 : 5); }

constexpr GroupDef kTestGroups[] = {{"Top", -1}};
// Source values 13, 2000 and 2010: the per-process start 2000 + 10 * k gives 2000 on process 0 and
// 2010 on process 1, and 13 is the value the setter refuses.
constexpr tevo::EnumTableEntry kSources[] = {{"A", 13, "A"}, {"B", 2000, "B"}, {"C", 2010, "C"}};
constexpr tevo::EnumTable kSourceTable{"Sources", kSources, 3};

// clang-format off
constexpr Row kRows[] = {
    u32(0, "Timeout", "FG_T", 10, 0, 100, 1, RWC, 1).cache(7).apply(record),
    enumeration(0, "Source", "FG_SOURCE", 20, kSourceTable, RWC, 1).cache(13).startPerProcess(
        [](const AppletConstants&, int k) -> long double { return 2000 + 10 * k; }).apply(record),
    f64(0, "Period", "FG_PERIOD", 30, 0.0, 500.0, 0.0, RWC, 1).cache(1.0).apply(record),
    string(0, "File", "FG_FILE", 40, "", RWC, 1).cacheText("start").apply(record),
    i64(0, "Difference", "FG_DIFF", 50, -(1ll << 32), 1ll << 32, 1, RO, 1).getter(difference),
    u32(0, "No setter", "FG_NOSETTER", 60, 0, 100, 1, RWC, 1).cache(5),
};
// clang-format on
constexpr std::span<const Row> kParts[] = {kRows};

// Only the camera count is set: TEVO_PER_APPLET(c.cameras * 20) yields 40, and a step guarded by
// c.cameras > 2 is left out.
constexpr AppletConstants kTwoCameras = [] {
    AppletConstants c{};
    c.cameras = 2;
    return c;
}();

class Applet : public testing_support::ParamSetApplet {
public:
    Applet() : ParamSetApplet(kParts, kTestGroups, kTwoCameras) {}
};

class StartUpPass : public testing::Test {
protected:
    // gApplied is global and shared by all tests, so each test starts with it empty.
    void SetUp() override { gApplied.clear(); }
    LogCapture log{0};
    std::unique_ptr<Applet> applet = std::make_unique<Applet>();
};

TEST_F(StartUpPass, EachStepWithItsValueThroughTheSetter) {
    // Traced on process 1: Timeout gets 40, Source its own start 2010, Period 100.5 + 1 = 101.5
    // and File its cached 'start'; the CacheFirst row runs otherStep with 7. The guarded step is
    // dropped, since there are two cameras. Id 60 appears three times, yet only one refusal is
    // logged.
    const OrderRow order[] = {
        tevo::config::step(10, TEVO_PER_APPLET(c.cameras * 20)),
        {20},  // the row's own start value, which differs per camera
        tevo::config::stepPerProcess(30, [](const AppletConstants&, int k) -> long double { return 100.5 + k; }),
        tevo::config::savedOnly(60),
        {40},
        {10, Role::CacheFirst, 0, nullptr, otherStep},
        tevo::config::when(tevo::config::step(30, 1.0), TEVO_WHEN(c.cameras > 2)),
        tevo::config::takenUp(60, 10),
        {60},
    };
    tevo::config::applyDefaults(*applet->set, 1, order, applet->getDefaultLogger());
    EXPECT_EQ(gApplied, (std::vector<std::string>{"FG_T@1=40", "FG_SOURCE@1=2010", "FG_PERIOD@1=101.500000",
                                                  "FG_FILE@1='start'", "own step of FG_T=7"}));
    EXPECT_EQ(applet->set->slot(1, 20).i32, 2010);
    // The pass ran for process 1 only, so process 0 keeps Timeout's cached 7.
    EXPECT_EQ(applet->set->slot(0, 10).u32, 7u) << "another camera is left alone";
    // A parameter that takes no values is refused as the typed set refuses it.
    ASSERT_EQ(log.count(), 1u);
    EXPECT_NE(std::string(log.at(0).text).find("default of 'FG_NOSETTER' on process 1 refused with error -2070"),
              std::string::npos)
        << log.at(0).text;
}

TEST_F(StartUpPass, ARefusedStepIsLoggedAndThePassGoesOn) {
    // 13 reaches the setter and is refused with -7080; 600.0 lies above Period's maximum of 500,
    // so it is refused with -6000 without reaching the setter; the last step still runs.
    const OrderRow order[] = {tevo::config::step(10, 13), tevo::config::step(30, 600.0), tevo::config::step(20, 2000)};
    tevo::config::applyDefaults(*applet->set, 0, order, applet->getDefaultLogger());
    EXPECT_EQ(gApplied, (std::vector<std::string>{"FG_T@0=13", "FG_SOURCE@0=2000"}));
    // A step the setter refuses leaves the cached value in the slot.
    EXPECT_EQ(applet->set->slot(0, 10).u32, 7u) << "the design refused 13";
    EXPECT_EQ(applet->set->slot(0, 30).f64, 1.0) << "600 is out of range";
    ASSERT_EQ(log.count(), 2u);
    EXPECT_NE(std::string(log.at(0).text).find("default of 'FG_T' on process 0 refused with error -7080"),
              std::string::npos);
    EXPECT_NE(std::string(log.at(1).text).find("default of 'FG_PERIOD' on process 0 refused with error -6000"),
              std::string::npos);
}

TEST_F(StartUpPass, ASignedSixtyFourBitKeyKeepsItsSign) {
    tevo_test::TempDir dir;
    const std::string path = dir.file("wide.mcf");
    {
        Fg_ConfigFileParser parser(nullptr, nullptr, false);
        ASSERT_TRUE(parser.setSaveFile(path.c_str()));
        const OrderRow order[] = {tevo::config::savedOnly(50)};
        // One section per process, 0 then 1, each holding only the read-only 64-bit key.
        for (int k = 0; k < 2; ++k)
            EXPECT_EQ(tevo::config::writeSection(parser, *applet->set, k, order, applet->getDefaultLogger()), 0);
        ASSERT_TRUE(parser.commitSaveFile());
    }
    std::ifstream in(path, std::ios::binary);
    // Exact bytes: each section opens with a blank line and a port header, and process 0's
    // negative -3 is written with its sign.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
              "\n[Port A]\nFG_DIFF=-3;\n\n[Port B]\nFG_DIFF=5;\n");
}

}  // namespace
