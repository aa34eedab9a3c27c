// The SDK parameter catalogue of the nine area applets as the host reads it:
// every port's tree through Fg_getParameterInfo, checked against tables
// written down by hand (tests/data/catalogue: the records of one process of
// TetraFrameMosaic and the enumeration tables) and the per-applet
// differences below, and the XML of real ports through
// Fg_getParameterInfoXML.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "catalogue_reader.h"

using namespace catalogue_reader;

namespace {

// Bayer keeps the reference records; gray drops the scaling factors, the white-balance group and
// two of the three LUT records; RGB reorders three records.
enum class Sensor { Bayer, Rgb, Gray };

// What sets the catalogue of one applet apart from that of TetraFrameMosaic.
struct AreaApplet {
    const char* name;
    int cameras;
    Sensor sensor;
    // At 125 MHz the trigger statistics, pulse-form steps and trigger frame rates get other limits
    // in expectedRecords.
    bool clock160;             // 160 MHz design clock; the others run at 125 MHz
    uint32_t widthMin, widthMax, widthStep;  // also FG_SENSORWIDTH and FG_DEBUGOUTXPOS
    uint32_t xOffsetMax;
    uint32_t heightMin;        // FG_SENSORHEIGHT, FG_HEIGHT, FG_DEBUGOUTYPOS
    bool lutEnable;
    uint32_t lutElements, lutMax;
    const char* gainMax;
    // Compared as text with what the simulator reports before any speed mode is set.
    const char* pixelRateMHz;  // the simulator's pixel-frequency maximum after start-up
    // The group and record counts of each port, checked against the walk as well as against the
    // patched tables.
    int groups, records;
};

// gtest prints a parameter with this overload, so failures name the applet and not its bytes.
void PrintTo(const AreaApplet& a, std::ostream* out) { *out << a.name; }
// Gives each instantiated test its applet name as suffix.
std::string appletName(const testing::TestParamInfo<AreaApplet>& info) { return info.param.name; }

// clang-format off
const AreaApplet kApplets[] = {
    {"TetraFrameMosaic",    4, Sensor::Bayer, true,  8,  8192,  4,  8184,  4, true,  4096,  16383, "4096.0",  "1280",              30, 155},
    {"TetraFrameTrichrome", 4, Sensor::Rgb,   false, 8,  65536, 4,  65528, 1, true,  16384, 65535, "16384.0", "999.9999999999999", 30, 155},
    {"TetraFrameMono",      4, Sensor::Gray,  false, 8,  65536, 8,  65528, 1, true,  16384, 65535, "16384.0", "999.9999999999999", 29, 150},
    {"BinaFrameMosaic",     2, Sensor::Bayer, false, 8,  16384, 8,  16376, 4, false, 16384, 16383, "16384.0", "1500",              30, 154},
    {"BinaFrameTrichrome",  2, Sensor::Rgb,   false, 12, 65536, 4,  65524, 1, true,  16384, 65535, "16384.0", "999.9999999999999", 30, 155},
    {"BinaFrameMono",       2, Sensor::Gray,  false, 16, 65536, 16, 65520, 1, true,  16384, 65535, "16384.0", "1500",              29, 150},
    {"UnoFrameMosaic",      1, Sensor::Bayer, false, 8,  49152, 8,  49144, 4, false, 16384, 16383, "16384.0", "2500",              30, 154},
    {"UnoFrameTrichrome",   1, Sensor::Rgb,   false, 16, 65536, 8,  65520, 1, true,  16384, 65535, "16384.0", "999.9999999999999", 30, 155},
    {"UnoFrameMono",        1, Sensor::Gray,  false, 16, 65536, 16, 65520, 1, false, 65536, 65535, "65536.0", "2500",              29, 149},
};
// clang-format on

// ---- The transcribed tables -----------------------------------------------------------

const std::vector<Expected>& tetraFrameMosaicRecords() {
    // Read once per process and shared by all applets; each one patches its own copy.
    static const std::vector<Expected> records = readRecords("area_records.txt");
    return records;
}

// The tables by the names the records give them; the signal tables by design
// and process ("SignalMappingEx_<N>Port_Process<k>").
const EnumTables& areaTables() {
    // Built once. The signal table depends only on the number of cameras, so every process of one
    // design gets the same copy: 4 + 2 + 1 = 7 named tables.
    static const EnumTables tables = [] {
        EnumTables out;
        readEnumTables(out, "enum_tables.txt");
        for (int cameras : {4, 2, 1})
            for (int k = 0; k < cameras; ++k)
                out["SignalMappingEx_" + std::to_string(cameras) + "Port_Process" + std::to_string(k)] =
                    signalTable("signal_table.txt", cameras);
        return out;
    }();
    return tables;
}

// The records of process k of one applet: those of TetraFrameMosaic with
// the applet's differences.
std::vector<Expected> expectedRecords(const AreaApplet& a, int process) {
    // Copies each reference record and patches its fields. For enumerations a is the table name
    // and b the entry count; for integers a, b and c are minimum, maximum and step. Skipping with
    // continue is what brings a gray applet's count from 155 down to 150 or 149.
    const bool gray = a.sensor == Sensor::Gray;
    const std::string widthMin = std::to_string(a.widthMin), widthMax = std::to_string(a.widthMax);
    const std::string heightMin = std::to_string(a.heightMin);
    std::vector<Expected> out;
    for (Expected r : tetraFrameMosaicRecords()) {
        const std::string& n = r.name;
        if (n == "FG_PIXELFORMAT") {
            r.a = a.sensor == Sensor::Bayer ? "cxp_pixel_format_bayer8_10_12_14"
                  : gray                    ? "cxp_pixel_format_mono8_10_12_14_16"
                                            : "cxp_pixel_format_rgb8_10_12_14_16";
            r.b = a.sensor == Sensor::Bayer ? "16" : "5";
        } else if (n == "FG_FORMAT" && gray) {
            r.a = "FormatGray8_10_12_14_16";
        } else if (n == "FG_SENSORWIDTH" || n == "FG_DEBUGOUTXPOS") {
            r.a = widthMin;
            r.b = widthMax;
        } else if (n == "FG_WIDTH") {
            r.a = widthMin;
            r.b = widthMax;
            r.c = std::to_string(a.widthStep);
        } else if (n == "FG_XOFFSET") {
            r.b = std::to_string(a.xOffsetMax);
            r.c = std::to_string(a.widthStep);
        } else if (n == "FG_SENSORHEIGHT" || n == "FG_HEIGHT" || n == "FG_DEBUGOUTYPOS") {
            r.a = heightMin;
        } else if (n.rfind("FG_TRIGGERIN_STATS_", 0) == 0 && n.find("FREQUENCY") != std::string::npos &&
                   r.kind == "double" && !a.clock160) {
            r.b = "125000000.0";
        } else if (n.rfind("FG_TRIGGER_PULSEFORMGEN", 0) == 0 && r.kind == "double" && !a.clock160) {
            r.c = "0.008";
        } else if (n == "FG_TRIGGER_FRAMESPERSECOND" && !a.clock160) {
            r.a = "0.0291038304567337";
            r.b = "12500000.0";
        } else if (n == "FG_AREATRIGGERMODE" && process > 0) {
            // Ports after port 0 get a fourth trigger mode, matching the 3 and 4 entries checked
            // in TriggerModesAndSignalEntriesPerPort.
            r.a = "AreaTriggerModesPlusSync";
            r.b = "4";
        } else if (r.a == "SignalMappingEx") {
            r.a = "SignalMappingEx_" + std::to_string(a.cameras) + "Port_Process" + std::to_string(process);
            // The entry counts 66, 50 and 42 match the signal-row counts checked per mapping
            // below.
            r.b = a.cameras == 4 ? "66" : a.cameras == 2 ? "50" : "42";
        } else if (n.rfind("FG_SCALINGFACTOR_", 0) == 0 && gray) {
            continue;
        } else if (n == "FG_LUT_ENABLE" && !a.lutEnable) {
            continue;
        } else if (n.rfind("FG_LUT_VALUE_", 0) == 0) {
            // Gray applets keep only the red table and publish it under a single name and id.
            if (gray && n != "FG_LUT_VALUE_RED") continue;
            if (gray) {
                r.display = "LUT Values";
                r.name = "FG_LUT_VALUE";
                r.id = 300001;
            }
            r.a = std::to_string(a.lutElements);
            r.c = std::to_string(a.lutMax);
        } else if (n == "FG_PROCESSING_GAIN") {
            r.b = a.gainMax;
        } else if ((n == "FG_CAMERASIMULATOR_ACTIVE" || n == "FG_CAMERASIMULATOR_PASSIVE") &&
                   a.sensor != Sensor::Bayer) {
            r.a = "1";
        }
        out.push_back(r);
    }
    // Rotating [green, red, blue] at the first of the three gives [red, blue, green]. EXPECT_NE
    // does not stop the test, so the guard keeps a missing record from being dereferenced.
    if (a.sensor == Sensor::Rgb) {
        // Red, blue, green instead of green, red, blue.
        auto green = std::find_if(out.begin(), out.end(), [](const Expected& r) { return r.id == 13030; });
        EXPECT_NE(green, out.end());
        if (green != out.end()) std::rotate(green, green + 1, green + 3);
    }
    return out;
}

// The groups of one process in creation order.
std::vector<std::string> expectedGroups(const AreaApplet& a) {
    // These 18 groups come first. With the 30 groups of a Bayer or RGB port, imagePathGroups
    // contributes 12, and gray applets drop White Balance to reach 29.
    std::vector<std::string> groups = {
        "CoaXPress",
        "Sensor Geometry",
        "ROI",
        "Trigger",
        "Trigger > Trigger Input",
        "Trigger > Trigger Input > External",
        "Trigger > Trigger Input > Software Trigger",
        "Trigger > Trigger Input > Statistics",
        "Trigger > Sequencer",
        "Trigger > Queue",
        "Trigger > Pulse Form Generator 0",
        "Trigger > Pulse Form Generator 1",
        "Trigger > Pulse Form Generator 2",
        "Trigger > Pulse Form Generator 3",
        "Trigger > Camera Out Signal Mapping",
        "Trigger > Digital Output",
        "Trigger > Digital Output > Statistics",
        "Trigger > Output Event",
    };
    for (const std::string& g : imagePathGroups())
        if (!(a.sensor == Sensor::Gray && g == "White Balance")) groups.push_back(g);
    return groups;
}

// ---- Every port of every area applet --------------------------------------------------

class AreaCatalogue : public Catalogue, public testing::WithParamInterface<AreaApplet> {};

// Process k's records are expected on port k, so the expected tables are built per port.
TEST_P(AreaCatalogue, EveryPortAsTheTablesGiveIt) {
    const AreaApplet& a = GetParam();
    open(a.name);
    for (int port = 0; port < a.cameras; ++port) {
        SCOPED_TRACE("port " + std::to_string(port));
        const RegisterInfo* head = info(port);
        ASSERT_NE(head, nullptr);
        const Port walked = walk(head);
        EXPECT_EQ(walked.groups, expectedGroups(a));
        EXPECT_EQ(static_cast<int>(walked.groups.size()), a.groups);
        ASSERT_EQ(static_cast<int>(walked.records.size()), a.records);
        const std::vector<Expected> expected = expectedRecords(a, port);
        ASSERT_EQ(expected.size(), walked.records.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            expectRecord(walked.records[i].first, walked.records[i].second, expected[i], port, a.pixelRateMHz,
                         areaTables());
    }
    // No port beyond the cameras, so a one-camera applet has nothing on port 1.
    EXPECT_EQ(info(a.cameras), nullptr);
    unsigned int size = 0;
    EXPECT_EQ(plugin->api.Fg_getParameterInfoXML(plugin->fg(), a.cameras, nullptr, &size), -2075);
}

// Entry counts per port, with the rows that tell the designs apart.
TEST_P(AreaCatalogue, TriggerModesAndSignalEntriesPerPort) {
    const AreaApplet& a = GetParam();
    open(a.name);
    // One mapping table per camera count; its length matches the b field patched in
    // expectedRecords.
    const std::size_t signals = a.cameras == 4 ? 66 : a.cameras == 2 ? 50 : 42;
    for (int port = 0; port < a.cameras; ++port) {
        SCOPED_TRACE("port " + std::to_string(port));
        const Port walked = walk(info(port));
        std::map<int32_t, const RegisterInfo*> byId;
        for (const auto& [path, r] : walked.records) byId[r->paramId] = r;

        const RegisterInfo* mode = byId[300200];
        ASSERT_NE(mode, nullptr);
        EXPECT_EQ(mode->value.enumeration.entryCount, port == 0 ? 3 : 4);
        // The count of entries with value 3 becomes a bool: the synchronized mode is present on
        // every port except port 0.
        const bool synchronized = std::count(mode->value.enumeration.entryValues,
                                             mode->value.enumeration.entryValues + mode->value.enumeration.entryCount, 3);
        EXPECT_EQ(synchronized, port != 0);

        // The nine camera mappings and the ten board outputs.
        int mappings = 0;
        for (const auto& [id, r] : byId) {
            // The ids of nine camera mappings and ten board outputs, 19 in all, and all of them
            // must share the design's signal table.
            if (!((id >= 200330 && id <= 200338) || (id >= 200384 && id <= 200393))) continue;
            ++mappings;
            const auto& e = r->value.enumeration;
            ASSERT_EQ(e.entryCount, static_cast<int32_t>(signals)) << id;
            EXPECT_STREQ(e.entryNames[0], "Vcc");
            EXPECT_EQ(e.entryValues[0], 5);
            EXPECT_STREQ(e.entryNames[signals - 1], "Not Pulse Generator 3");
            EXPECT_EQ(e.entryValues[signals - 1], 9);
            // The shared rows begin after the rows of the design's cameras.
            const std::size_t gpi = a.cameras == 4 ? 34 : a.cameras == 2 ? 18 : 10;
            EXPECT_STREQ(e.entryNames[gpi], "Bypass GPI 0");
            EXPECT_EQ(e.entryValues[gpi], 10);
            const std::set<int32_t> values(e.entryValues, e.entryValues + e.entryCount);
            EXPECT_EQ(values.count(76), a.cameras == 4 ? 1u : 0u);  // CAM_C_NOT_PULSEGEN0
            EXPECT_EQ(values.count(54), a.cameras >= 2 ? 1u : 0u);   // CAM_B_PULSEGEN0
        }
        EXPECT_EQ(mappings, 19);
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, AreaCatalogue, testing::ValuesIn(kApplets), appletName);

// ---- The reference applet --------------------------------------------------------------

TEST_F(Catalogue, TetraFrameMosaicCountsByKindAccessAndAttribute) {
    open("TetraFrameMosaic");
    for (int port = 0; port < 4; ++port) {
        SCOPED_TRACE("port " + std::to_string(port));
        const Port walked = walk(info(port));
        std::map<std::string, int> kinds;
        std::map<int, int> access, attribute1;
        std::set<std::string> readWrite;
        std::set<int32_t> ids;
        for (const auto& [path, r] : walked.records) {
            ++kinds[kindName(r->type)];
            ++access[r->access];
            ++attribute1[r->attribute];
            if (r->access == 3) readWrite.insert(str(r->identifier));
            EXPECT_TRUE(ids.insert(r->paramId).second) << r->paramId << " repeats";
            EXPECT_LT(r->paramId, 1000000);
        }
        EXPECT_EQ(kinds, (std::map<std::string, int>{{"enum", 59}, {"u32", 53}, {"double", 27}, {"string", 8},
                                                      {"u32field", 4}, {"u64", 2}, {"doublefield", 2}}));
        EXPECT_EQ(access, (std::map<int, int>{{7, 99}, {1, 48}, {3, 8}}));
        EXPECT_EQ(readWrite, (std::set<std::string>{"FG_VANTAGEPOINT", "FG_SENSORWIDTH", "FG_SENSORHEIGHT", "FG_WIDTH",
                                                    "FG_HEIGHT", "FG_XOFFSET", "FG_YOFFSET", "FG_FORMAT"}));
        EXPECT_EQ(attribute1, (std::map<int, int>{{1, 124}, {2, 31}}));
        // The host finds the newest top-level group first.
        EXPECT_EQ(walked.topLevel,
                  (std::vector<std::string>{"Miscellaneous", "Camera Simulator", "Output Format", "Processing",
                                            "Lookup Table", "White Balance", "Image Selector", "Overflow", "Trigger",
                                            "ROI", "Sensor Geometry", "CoaXPress"}));
    }
}

TEST_F(Catalogue, MicrosecondsAreLatin1InTheRecords) {
    open("TetraFrameMosaic");
    std::set<std::string> microseconds;
    for (const auto& [path, r] : walk(info(0)).records) {
        const std::string unit = r->unit ? r->unit : "";
        // 0xB5 is the Latin-1 micro sign; 0xC2 would be the lead byte of its UTF-8 form.
        if (unit == "\xB5s") microseconds.insert(str(r->identifier));
        EXPECT_EQ(unit.find('\xC2'), std::string::npos) << str(r->identifier) << " has a UTF-8 unit";
    }
    // The debounce time plus the delay and width of each of the four pulse-form generators: 9
    // records.
    std::set<std::string> expected = {"FG_TRIGGERIN_DEBOUNCE"};
    for (int n = 0; n < 4; ++n) {
        expected.insert("FG_TRIGGER_PULSEFORMGEN" + std::to_string(n) + "_DELAY");
        expected.insert("FG_TRIGGER_PULSEFORMGEN" + std::to_string(n) + "_WIDTH");
    }
    EXPECT_EQ(microseconds, expected);
}

// The limits that follow from the design clock are the exact doubles, not
// neighbours of them.
TEST_F(Catalogue, ClockDerivedLimitsAreExactDoubles) {
    struct Case {
        const char* applet;
        uint64_t frameRateMin, frameRateMax, pulseStep;
    };
    const Case cases[] = {
        {"TetraFrameMosaic", 0x3FA312D000000000ull, 0x416E847FFFFFFFFFull, 0x3F7999999999999Aull},
        {"UnoFrameMono", 0x3F9DCD64FFFFFFFFull, 0x4167D78400000000ull, 0x3F80624DD2F1A9FCull},
    };
    // Compared by bit pattern so that a neighbouring double fails; memcpy copies the bytes without
    // breaking aliasing rules.
    auto bits = [](double d) {
        uint64_t b;
        std::memcpy(&b, &d, sizeof b);
        return b;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.applet);
        open(c.applet);
        std::map<int32_t, const RegisterInfo*> byId;
        for (const auto& [path, r] : walk(info(0)).records) byId[r->paramId] = r;
        // operator[] inserts a null pointer for a missing id, and this guard stops the test before
        // it is dereferenced.
        ASSERT_TRUE(byId[90] && byId[300218] && byId[300231]);
        EXPECT_EQ(bits(byId[90]->value.f64.min), c.frameRateMin);
        EXPECT_EQ(bits(byId[90]->value.f64.max), c.frameRateMax);
        EXPECT_EQ(bits(byId[300218]->value.f64.step), c.pulseStep);
        EXPECT_EQ(bits(byId[300231]->value.f64.step), c.pulseStep);
        // The opened plugin is dropped so that the next applet is opened fresh.
        plugin.reset();
    }
}

// ---- The XML of real ports ----------------------------------------------------------------

// The text between `open` at `from` and the next `close`.
std::string between(const std::string& doc, const std::string& open, const std::string& close, std::size_t from = 0) {
    // Searches only from `from`, and returns "" when `open` is absent. With no `close` it returns
    // the rest of the text, so between("<a>x</a>", "<a>", "</a>") is "x".
    const std::size_t begin = doc.find(open, from);
    if (begin == std::string::npos) return "";
    const std::size_t end = doc.find(close, begin + open.size());
    return doc.substr(begin + open.size(), end == std::string::npos ? std::string::npos : end - begin - open.size());
}

std::vector<std::string> pFeatures(const std::string& category) {
    std::vector<std::string> out;
    // ++at moves one byte past the match, so the next find reaches the following tag and each
    // pFeature is taken exactly once.
    for (std::size_t at = 0; (at = category.find("<pFeature>", at)) != std::string::npos; ++at)
        out.push_back(between(category, "<pFeature>", "</pFeature>", at));
    return out;
}

TEST_P(AreaCatalogue, XmlOfTheLastPortIsWellFormed) {
    if (!haveXmllint()) GTEST_SKIP() << "xmllint missing";
    // The last port is the one beyond which info() returns null.
    expectWellFormedXml(open(GetParam().name), GetParam().cameras - 1, GetParam().name);
}

class CatalogueXml : public Catalogue {
protected:
    // Port 1 of TetraFrameMosaic: its trigger modes are not in value order.
    void SetUp() override {
        Catalogue::SetUp();
        Plugin& p = open("TetraFrameMosaic");
        // The XML text and the walked records come from the same port, so the tests can match
        // names and entries one to one.
        doc = xmlOf(p, 1);
        records = walk(info(1)).records;
    }
    std::string doc;
    std::vector<std::pair<std::string, const RegisterInfo*>> records;
};

TEST_F(CatalogueXml, WellFormedUtf8) {
    EXPECT_TRUE(validUtf8(doc));
    // Units are not part of the description, so no Latin-1 byte is left over.
    EXPECT_EQ(doc.find('\xB5'), std::string::npos);
    if (!haveXmllint()) GTEST_SKIP() << "xmllint missing";
    EXPECT_TRUE(xmllintAccepts(doc, "TetraFrameMosaic_1"));
}

TEST_F(CatalogueXml, DescribesScalarRecordsOnly) {
    std::vector<std::string> described, left;
    for (const auto& [path, r] : records) {
        const bool scalar = r->type == RI_UINT || r->type == RI_ENUM || r->type == RI_STRING || r->type == RI_DOUBLE;
        (scalar ? described : left).push_back(str(r->identifier));
    }
    // 53 u32 + 59 enum + 8 string + 27 double = 147. The 8 left are the 4 u32 fields, 2 u64 and 2
    // double fields, and their names must not appear anywhere in the text.
    EXPECT_EQ(described.size(), 147u);
    EXPECT_EQ(left, (std::vector<std::string>{"FG_LUT_VALUE_RED", "FG_LUT_VALUE_GREEN", "FG_LUT_VALUE_BLUE",
                                              "FG_DEBUGWRITEPIXEL", "FG_SYSTEMMONITOR_FPGA_DNA",
                                              "FG_SYSTEMMONITOR_CHANNEL_CURRENT", "FG_SYSTEMMONITOR_CHANNEL_VOLTAGE",
                                              "FG_SYSTEMMONITOR_CHANNEL_STATE"}));
    for (const std::string& name : left) EXPECT_EQ(doc.find(name), std::string::npos) << name;

    // Every described record is filed exactly once under some category.
    std::multiset<std::string> filed;
    // Only pFeatures naming FG_ records are counted, so category links such as "Statistics" drop
    // out. The multiset comparison then catches both a missing record and a record filed twice.
    for (std::size_t at = 0; (at = doc.find("<pFeature>FG_", at)) != std::string::npos; ++at)
        filed.insert(between(doc, "<pFeature>", "</pFeature>", at));
    EXPECT_EQ(filed, std::multiset<std::string>(described.begin(), described.end()));
}

// Entries are listed by value, whatever the table order.
TEST_F(CatalogueXml, EnumerationEntriesInValueOrder) {
    int enumerations = 0;
    for (const auto& [path, r] : records) {
        if (r->type != RI_ENUM) continue;
        ++enumerations;
        SCOPED_TRACE(str(r->identifier));
        // Enumeration names are quoted with single quotes and entry names with double quotes, so
        // the search strings must match each.
        const std::string block = between(doc, "<Enumeration Name='" + str(r->identifier) + "'>", "</Enumeration>");
        ASSERT_FALSE(block.empty());
        std::vector<std::pair<int32_t, std::string>> expected;
        const auto& e = r->value.enumeration;
        for (int32_t i = 0; i < e.entryCount; ++i) expected.push_back({e.entryValues[i], str(e.entrySymbols[i])});
        // Sorted by value and then by symbol, to compare against the order the XML lists.
        std::sort(expected.begin(), expected.end());
        std::vector<std::pair<int32_t, std::string>> listed;
        for (std::size_t at = 0; (at = block.find("<EnumEntry Name=\"", at)) != std::string::npos; ++at)
            listed.push_back({std::atoi(between(block, "<Value>", "</Value>", at).c_str()),
                              between(block, "<EnumEntry Name=\"", "\">", at)});
        EXPECT_EQ(listed, expected);
    }
    // 59 matches the enum count of TetraFrameMosaic.
    EXPECT_EQ(enumerations, 59);
    // Two of them, as the tables order them differently.
    const std::string modes = between(doc, "<Enumeration Name='FG_AREATRIGGERMODE'>", "</Enumeration>");
    EXPECT_LT(modes.find("ATM_SYNCHRONIZED"), modes.find("ATM_SOFTWARE"));
    const std::string formats = between(doc, "<Enumeration Name='FG_FORMAT'>", "</Enumeration>");
    EXPECT_LT(formats.find("FG_COL48"), formats.find("FG_COL36"));
}

TEST_F(CatalogueXml, TheTwoStatisticsGroupsShareOneCategory) {
    // From the Root category on, so the search looks at the category part of the document rather
    // than at feature text.
    const std::string categories = doc.substr(doc.find("<Category Name='Root'"));
    std::size_t count = 0;
    for (std::size_t at = 0; (at = categories.find("<Category Name='Statistics'", at)) != std::string::npos; ++at)
        ++count;
    EXPECT_EQ(count, 1u);
    const std::vector<std::string> root = pFeatures(between(categories, "<Category Name='Root'", "</Category>"));
    EXPECT_EQ(std::count(root.begin(), root.end(), "Statistics"), 1);
    // The trigger-input statistics and the digital-output statistics are merged, in that order,
    // under the one category.
    EXPECT_EQ(pFeatures(between(categories, "<Category Name='Statistics'", "</Category>")),
              (std::vector<std::string>{
                  "FG_TRIGGERIN_STATS_SOURCE", "FG_TRIGGERIN_STATS_POLARITY", "FG_TRIGGERIN_STATS_PULSECOUNT",
                  "FG_TRIGGERIN_STATS_PULSECOUNT_CLEAR", "FG_TRIGGERIN_STATS_FREQUENCY",
                  "FG_TRIGGERIN_STATS_MINFREQUENCY", "FG_TRIGGERIN_STATS_MAXFREQUENCY",
                  "FG_TRIGGERIN_STATS_MINMAXFREQUENCY_CLEAR", "FG_TRIGGER_EXCEEDED_PERIOD_LIMITS",
                  "FG_TRIGGER_EXCEEDED_PERIOD_LIMITS_CLEAR", "FG_TRIGGEROUT_STATS_SOURCE",
                  "FG_TRIGGEROUT_STATS_PULSECOUNT", "FG_TRIGGEROUT_STATS_PULSECOUNT_CLEAR",
                  "FG_MISSING_CAMERA_FRAME_RESPONSE", "FG_MISSING_CAMERA_FRAME_RESPONSE_CLEAR"}));
}

}  // namespace

namespace {

// ---- The XML text of every port ----------------------------------------------------------

uint64_t fnv1a(const std::string& text) {
    // 64-bit FNV-1a: for each byte, xor it in and then multiply by the FNV prime, with wrap-around
    // from unsigned arithmetic.
    uint64_t h = 0xcbf29ce484222325u;
    for (const unsigned char c : text) h = (h ^ c) * 0x100000001b3u;
    return h;
}

// Any change to one byte of any port's description, with or without the
// start-up defaults, shows here; the applets are opened in the order the
// digests were taken, one after the other in one process.
TEST(CatalogueXmlText, EveryPortGivesTheTextItGaveBefore) {
    std::ifstream in(std::string(TEVO_TEST_DATA_DIR) + "/catalogue/xml_digests.txt");
    ASSERT_TRUE(in) << "xml_digests.txt";
    std::unique_ptr<Plugin> plugin;
    std::string opened;
    int checked = 0;
    // Each row holds the applet, "with" or another word for the defaults, the port, the text
    // length and the hexadecimal digest; blank lines and lines starting with # are skipped.
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream row(line);
        std::string applet, defaults, digest;
        int port = -1;
        std::size_t length = 0;
        ASSERT_TRUE(row >> applet >> defaults >> port >> length >> digest) << line;
        // The plugin is reopened only when the applet or the defaults change. The old one is reset
        // first, so only one is open at a time.
        if (applet + defaults != opened) {
            plugin.reset();
            plugin = std::make_unique<Plugin>(applet);
            int error = -1;
            ASSERT_TRUE(plugin->open(simhost_device(), defaults == "with" ? 0 : kSkipDefaults, &error)) << line;
            ASSERT_EQ(error, 0) << line;
            opened = applet + defaults;
        }
        const std::string xml = xmlOf(*plugin, port);
        // The length is checked on its own, so a size change is reported separately from a changed
        // digest.
        EXPECT_EQ(xml.size(), length) << line;
        EXPECT_EQ(fnv1a(xml), std::stoull(digest, nullptr, 16)) << line;
        ++checked;
    }
    // 70 rows must have been checked, so a truncated digest file fails as well.
    EXPECT_EQ(checked, 70);
}

}  // namespace
