// The SDK parameter catalogue of the six line-scan applets as the host reads
// it: every port's tree through Fg_getParameterInfo against tables written
// down by hand (tests/data/catalogue: the records of one process of
// TetraRowTrichrome, the line-scan enumeration and signal tables) and the
// per-applet differences below, and the XML of a port.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "catalogue_reader.h"

using namespace catalogue_reader;

namespace {

// What sets the catalogue of one applet apart from that of TetraRowTrichrome.
struct LineApplet {
    const char* name;
    int cameras;
    bool gray;
    uint32_t widthMin, widthStep;  // W and S: FG_SENSORWIDTH, FG_WIDTH, FG_XOFFSET, FG_DEBUGOUTXPOS
    bool lutEnable;
    const char* lutElements;
    const char* gainMax;
    const char* pixelRateMHz;  // the simulator's pixel-frequency maximum after start-up
    int groups, records;
};

void PrintTo(const LineApplet& a, std::ostream* out) { *out << a.name; }
std::string appletName(const testing::TestParamInfo<LineApplet>& info) { return info.param.name; }

// clang-format off
const LineApplet kApplets[] = {
    {"TetraRowTrichrome", 4, false, 8,  4,  true,  "16384", "16384.0", "999.9999999999999", 30, 158},
    {"TetraRowMono",      4, true,  8,  8,  true,  "16384", "16384.0", "999.9999999999999", 29, 153},
    {"BinaRowTrichrome",  2, false, 12, 4,  true,  "16384", "16384.0", "999.9999999999999", 30, 158},
    {"BinaRowMono",       2, true,  16, 16, true,  "16384", "16384.0", "1500",              29, 153},
    {"UnoRowTrichrome",   1, false, 16, 8,  true,  "16384", "16384.0", "999.9999999999999", 30, 158},
    {"UnoRowMono",        1, true,  16, 16, false, "65536", "65536.0", "2500",              29, 152},
};
// clang-format on

const std::vector<Expected>& tetraRowTrichromeRecords() {
    static const std::vector<Expected> records = readRecords("line_records.txt");
    return records;
}

// The tables by the names the records give them; the signal tables by camera
// count ("SignalMappingLine_<N>Cam", "SignalMappingAnalyzer_<N>Cam").
const EnumTables& lineTables() {
    static const EnumTables tables = [] {
        EnumTables out;
        readEnumTables(out, "enum_tables.txt");
        readEnumTables(out, "line_enum_tables.txt");
        for (int cameras : {4, 2, 1}) {
            const std::string suffix = "_" + std::to_string(cameras) + "Cam";
            out["SignalMappingLine" + suffix] = signalTable("line_signal_table.txt", cameras);
            out["SignalMappingAnalyzer" + suffix] = signalTable("analyzer_signal_table.txt", cameras);
        }
        return out;
    }();
    return tables;
}

// The records of one process of an applet: those of TetraRowTrichrome with
// the applet's differences.
std::vector<Expected> expectedRecords(const LineApplet& a) {
    const std::string widthMin = std::to_string(a.widthMin), widthStep = std::to_string(a.widthStep);
    const std::string cameras = std::to_string(a.cameras);
    std::vector<Expected> out;
    for (Expected r : tetraRowTrichromeRecords()) {
        const std::string& n = r.name;
        if (n == "FG_PIXELFORMAT" && a.gray) {
            r.a = "cxp_pixel_format_mono8_10_12_14_16";
        } else if (n == "FG_FORMAT" && a.gray) {
            r.a = "FormatGray8_10_12_14_16";
        } else if (n == "FG_SENSORWIDTH" || n == "FG_DEBUGOUTXPOS") {
            r.a = widthMin;
        } else if (n == "FG_WIDTH") {
            r.a = widthMin;
            r.c = widthStep;
        } else if (n == "FG_XOFFSET") {
            r.b = std::to_string(65536 - a.widthMin);
            r.c = widthStep;
        } else if (r.a == "SignalMappingLine") {
            r.a += "_" + cameras + "Cam";
            r.b = std::to_string(14 + 5 * a.cameras);
        } else if (r.a == "SignalMappingAnalyzer") {
            r.a += "_" + cameras + "Cam";
            r.b = std::to_string(14 + 9 * a.cameras);
        } else if (n.rfind("FG_SCALINGFACTOR_", 0) == 0 && a.gray) {
            continue;
        } else if (n == "FG_LUT_ENABLE" && !a.lutEnable) {
            continue;
        } else if (n.rfind("FG_LUT_VALUE_", 0) == 0) {
            if (a.gray && n != "FG_LUT_VALUE_RED") continue;
            if (a.gray) {
                r.display = "LUT Values";
                r.name = "FG_LUT_VALUE";
                r.id = 300001;
            }
            r.a = a.lutElements;
        } else if (n == "FG_PROCESSING_GAIN") {
            r.b = a.gainMax;
        }
        out.push_back(r);
    }
    return out;
}

// The groups of one process in creation order.
std::vector<std::string> expectedGroups(const LineApplet& a) {
    std::vector<std::string> groups = {
        "CoaXPress",
        "Sensor Geometry",
        "ROI",
        "Digital I/O",
        "Digital I/O > Camera",
        "Digital I/O > GPO",
        "Digital I/O > GPI",
        "Digital I/O > Event Source",
        "Line Trigger / ExSync",
        "Line Trigger / ExSync > Line Trigger Input",
        "Line Trigger / ExSync > Line Trigger Input > Downscale",
        "Line Trigger / ExSync > Shaft Encoder A/B Filter",
        "Line Trigger / ExSync > ExSync Output",
        "Image Trigger / Flash",
        "Image Trigger / Flash > Image Trigger Input",
        "Image Trigger / Flash > Image Trigger Input > Flash",
        "Image Trigger / Flash > Image Trigger Input > Software Trigger",
        "Signal Analyzer",
    };
    for (const std::string& g : imagePathGroups())
        if (!(a.gray && g == "White Balance")) groups.push_back(g);
    return groups;
}

// The host meets the newest top-level group first.
std::vector<std::string> expectedTopLevel(const LineApplet& a) {
    std::vector<std::string> top;
    for (const std::string& g : expectedGroups(a))
        if (g.find(" > ") == std::string::npos) top.insert(top.begin(), g);
    return top;
}

std::vector<std::string> names(const std::vector<Expected>& records) {
    std::vector<std::string> out;
    for (const Expected& r : records) out.push_back(r.name);
    return out;
}

class LineCatalogue : public Catalogue, public testing::WithParamInterface<LineApplet> {};

// Records are matched by id, so a missing or extra record is named as such
// and the others are still compared field by field; their order is checked
// on its own.
TEST_P(LineCatalogue, EveryPortAsTheTablesGiveIt) {
    const LineApplet& a = GetParam();
    open(a.name);
    const std::vector<Expected> expected = expectedRecords(a);
    std::set<int32_t> expectedIds;
    for (const Expected& x : expected) expectedIds.insert(x.id);
    for (int port = 0; port < a.cameras; ++port) {
        SCOPED_TRACE("port " + std::to_string(port));
        const RegisterInfo* head = info(port);
        ASSERT_NE(head, nullptr);
        const Port walked = walk(head);
        EXPECT_EQ(walked.groups, expectedGroups(a));
        EXPECT_EQ(walked.topLevel, expectedTopLevel(a));
        EXPECT_EQ(static_cast<int>(walked.groups.size()), a.groups) << "groups";
        EXPECT_EQ(static_cast<int>(walked.records.size()), a.records) << "records";

        std::map<int32_t, std::pair<std::string, const RegisterInfo*>> byId;
        std::vector<std::string> order;  // the records both sides have, in the port's order
        for (const auto& [path, r] : walked.records) {
            if (!byId.insert({r->paramId, {path, r}}).second)
                ADD_FAILURE() << "record " << str(r->identifier) << " repeats the id " << r->paramId;
            if (expectedIds.count(r->paramId))
                order.push_back(str(r->identifier));
            else
                ADD_FAILURE() << "extra record " << str(r->identifier) << " (" << r->paramId << ") in " << path;
        }
        std::vector<Expected> present;
        for (const Expected& x : expected) {
            const auto found = byId.find(x.id);
            if (found == byId.end()) {
                ADD_FAILURE() << "missing record " << x.name << " (" << x.id << ") in " << x.path;
                continue;
            }
            present.push_back(x);
            expectRecord(found->second.first, found->second.second, x, port, a.pixelRateMHz, lineTables());
        }
        EXPECT_EQ(order, names(present)) << "creation order";
    }
    // No port beyond the cameras.
    EXPECT_EQ(info(a.cameras), nullptr);
    unsigned int size = 0;
    EXPECT_EQ(plugin->api.Fg_getParameterInfoXML(plugin->fg(), a.cameras, nullptr, &size), -2075);
}

// Every port offers the signals of all cameras of its applet and of no
// other, whatever the rows of the transcribed tables.
TEST_P(LineCatalogue, SignalSourcesNameTheCamerasOfTheApplet) {
    const LineApplet& a = GetParam();
    open(a.name);
    const std::set<int32_t> lineSources = {200338, 200384, 200385, 200386, 200387, 200388,
                                           200389, 200390, 200391, 200392, 200393};
    const std::set<int32_t> analyzerSources = {200440, 200442, 200420, 200430};
    for (int port = 0; port < a.cameras; ++port) {
        SCOPED_TRACE("port " + std::to_string(port));
        int seen = 0;
        for (const auto& [path, r] : walk(info(port)).records) {
            const bool analyzer = analyzerSources.count(r->paramId) > 0;
            if (!analyzer && !lineSources.count(r->paramId)) continue;
            ++seen;
            SCOPED_TRACE(str(r->identifier));
            ASSERT_EQ(r->type, RI_ENUM);
            const auto& e = r->value.enumeration;
            const std::set<int32_t> values(e.entryValues, e.entryValues + e.entryCount);
            for (int cam = 0; cam < 4; ++cam) {
                const std::size_t offered = cam < a.cameras ? 1 : 0;
                for (int32_t signal : {0, 1, 2, 7, 8})
                    EXPECT_EQ(values.count(2000 + 10 * cam + signal), offered) << cam;
                for (int32_t signal : {0, 1, 2, 3})
                    EXPECT_EQ(values.count(2100 + 10 * cam + signal), analyzer ? offered : 0u) << cam;
            }
            EXPECT_EQ(e.entryCount, 14 + (analyzer ? 9 : 5) * a.cameras);
            ASSERT_GT(e.entryCount, 0);
            EXPECT_STREQ(e.entryNames[e.entryCount - 1], "Front GPI 3");
            EXPECT_EQ(e.entryValues[e.entryCount - 1], 1111);
        }
        EXPECT_EQ(seen, 15);
    }
}

TEST_P(LineCatalogue, XmlOfTheLastPortIsWellFormed) {
    if (!haveXmllint()) GTEST_SKIP() << "xmllint missing";
    expectWellFormedXml(open(GetParam().name), GetParam().cameras - 1, GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, LineCatalogue, testing::ValuesIn(kApplets), appletName);

}  // namespace
