// Writing a configuration section from a small parameter table of its own:
// the line of each value kind, keys left out or failing the section, texts
// a line cannot carry, and the same bytes under a comma-decimal locale.
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "config_save.h"
#include "log_capture.h"
#include "param_set_applet.h"
#include "temp_dir.h"
#include "tevo/config_file_parser.h"

namespace {

using namespace tevo::params;
using tevo::config::OrderRow;
using tevo::config::Role;
using testing_support::LogCapture;

int gReadError = 0;  // what the failing getters throw

void failingGetter(Call&, void*, FgParamTypes) { throw gReadError; }
void halfGetter(Call& call, void* value, FgParamTypes) {
    const double half = call.process + 0.5;
    std::memcpy(value, &half, sizeof half);
}
void textGetter(Call& call, TextOut& out) { out.assign(call.process == 0 ? "plain.txt" : "a;b.txt"); }

constexpr tevo::EnumTableEntry kModes[] = {{"Off", 0, "OFF"}, {"On", 1, "ON"}};
constexpr tevo::EnumTable kModeTable{"Modes", kModes, 2};
constexpr GroupDef kGroups[] = {{"Top", -1}};

// clang-format off
constexpr Row kRows[] = {
    u32(0, "Phase", "FG_PHASE", 10, 0, 4294967294u, 1, RWC, 1).cache(4294967294u),
    enumeration(0, "Mode", "FG_MODE", 20, kModeTable, RWC, 1).cache(1),
    f64(0, "Rate", "FG_RATE", 30, 0.0, 10.0, 0.0, RWC, 1).getter(halfGetter),
    f64(0, "Requested", "FG_REQUESTED", 40, 0.0, 10.0, 0.0, RWC, 1).keep(2.25),  // no read of its own yet
    string(0, "File", "FG_FILE", 50, "", RWC, 1).cacheText("it's.lut").storeOnly(),
    string(0, "Debug", "FG_DEBUG", 60, "", RO, 1).text(textGetter),
    u32(0, "Status", "FG_STATUS", 70, 0, 9, 1, RO, 1).getter(failingGetter),
    u32(0, "Absent", "FG_ABSENT", 90, 0, 1, 1, RW, 1).when(TEVO_WHEN(c.cameras > 8)),
};
// clang-format on
constexpr std::span<const Row> kParts[] = {kRows};

constexpr tevo::AppletConstants kConstants = [] {
    tevo::AppletConstants c{};
    c.cameras = 2;
    return c;
}();

class Applet : public testing_support::ParamSetApplet {
public:
    Applet() : ParamSetApplet(kParts, kGroups, kConstants) {}
};

class SaveSection : public testing::Test {
protected:
    void SetUp() override { gReadError = -2031; }

    // The section of `process` as written for `keys`, with the result.
    std::string write(std::initializer_list<OrderRow> keys, int process = 0, int* result = nullptr) {
        const std::string path = dir.file("section.mcf");
        {
            Fg_ConfigFileParser parser(nullptr, nullptr, false);
            EXPECT_TRUE(parser.setSaveFile(path.c_str()));
            const int r = tevo::config::writeSection(parser, *applet->set, process, keys, applet->getDefaultLogger());
            if (result) *result = r;
            EXPECT_TRUE(parser.commitSaveFile());
        }
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    LogCapture log{0};
    tevo_test::TempDir dir;
    std::unique_ptr<Applet> applet = std::make_unique<Applet>();
};

TEST_F(SaveSection, EachKeyAsTheTypedGetAnswersIt) {
    int result = -1;
    const std::string text = write({{10}, {20, Role::CacheFirst, 0, TEVO_WHEN(c.cameras == 1)}, {30}, {40}, {90},
                                    {20, Role::CacheFirst, 0, TEVO_WHEN(c.cameras == 2)}, {50, Role::StartUpOnly}},
                                   1, &result);
    EXPECT_EQ(result, 0);
    // An unsigned word above 2^31 keeps its bits in the signed line that
    // loading reads back; a row without a read of its own yet gives its
    // cached value; an absent parameter, a failed presence test and an
    // action of start-up write nothing.
    EXPECT_EQ(text,
              "\n[Port B]\n"
              "FG_PHASE=-2;\n"
              "FG_RATE=1.5;\n"
              "FG_REQUESTED=2.25;\n"
              "FG_MODE=1;\n");
}

TEST_F(SaveSection, AKeyThatCannotBeReadIsLeftOutOnlyWhenLoadingNeverReadsIt) {
    struct Case {
        OrderRow key;
        int process;
        int result;
        const char* lines;
    };
    const Case cases[] = {
        {{70, Role::SavedOnly}, 0, 0, ""},                       // a failed read, never loaded: left out
        {{70}, 0, -5001, ""},                                    // loaded: the section fails
        {{60}, 0, 0, "FG_DEBUG='plain.txt';\n"},
        {{60, Role::SavedOnly}, 1, 0, ""},                       // a text no line carries: left out
        {{60}, 1, -5001, ""},
        {{50}, 0, -5001, ""},                                    // a quote in a cached text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.key.id) + (loaded(c.key.role) ? " loaded" : " not loaded") + " on process " +
                     std::to_string(c.process));
        log.clear();
        int result = 1;
        const std::string text = write({{20}, c.key, {10}}, c.process, &result);
        EXPECT_EQ(result, c.result);
        const std::string header = std::string("\n[Port ") + static_cast<char>('A' + c.process) + "]\n";
        if (c.result == 0)
            EXPECT_EQ(text, header + "FG_MODE=1;\n" + c.lines + "FG_PHASE=-2;\n");
        else
            EXPECT_EQ(text, header + "FG_MODE=1;\n") << "writing stops at the failing key";
        EXPECT_EQ(log.count(), c.lines[0] ? 0u : 1u);
    }
    EXPECT_NE(std::string(log.at(0).text).find("saving 'FG_FILE' of process 0 failed with error -6000"),
              std::string::npos)
        << log.at(0).text;
}

TEST_F(SaveSection, AQuoteIsRefusedWhenTheTextIsSet) {
    for (const char* text : {"it's.lut", "say \"x\".lut"}) {
        EXPECT_THROW(applet->set->typedSet(0, 0, 50, text, FG_PARAM_TYPE_STRING), int);
        try {
            applet->set->typedSet(0, 0, 50, text, FG_PARAM_TYPE_STRING);
        } catch (int error) {
            EXPECT_EQ(error, -6000) << text;
        }
    }
    applet->set->typedSet(0, 0, 50, "plain.lut", FG_PARAM_TYPE_STRING);
    EXPECT_EQ(applet->set->slot(0, 50).text, "plain.lut");
}

TEST_F(SaveSection, ACommaDecimalLocaleWritesTheSameBytes) {
    const std::string inC = write({{30}, {40}}, 0);
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    const std::string inGerman = write({{30}, {40}}, 0);
    std::setlocale(LC_ALL, previous.c_str());
    EXPECT_EQ(inGerman, inC);
    EXPECT_EQ(inC, "\n[Port A]\nFG_RATE=0.5;\nFG_REQUESTED=2.25;\n");
}

}  // namespace
