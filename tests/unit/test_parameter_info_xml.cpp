/*
 * Tests the builder that turns one port's parameter records into a register-description XML
 * document. It compares a whole document with a golden file and checks smaller parts by substring
 * search. buildForest fills a store with groups and every parameter kind on port 0. documentOf
 * renders one port, and categoriesOf cuts the category block out of a document. Further cases
 * cover access modes, locale-independent doubles, category filing, enumeration entries, the two
 * text filters and the Category tree on its own.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

#include "temp_dir.h"
#include "tevo/parameter_info.h"
#include "tevo/parameter_info_xml.h"

namespace {

using tevo::Category;
using tevo::ParameterInfoBuilderXML;
using tevo::xmlNameFilter;
using tevo::xmlStringFilter;

// One forest on port 0 covering every node form, the skipped records and
// the category filing rules; port 1 holds a record that must not appear.
void buildForest(Fg_ParameterInfo& s) {
    // Top-level groups are added in this order, but the filing case below shows Root listing later
    // top-level groups first, so the golden file's category order reverses this.
    RegisterInfo* geometry = s.addGroupInfo(0, nullptr, "Sensor Geometry");
    RegisterInfo* trigger = s.addGroupInfo(0, nullptr, "Trigger");
    RegisterInfo* dra = s.addGroupInfo(0, nullptr, "Direct Register Access");
    RegisterInfo* board = s.addGroupInfo(0, nullptr, "Board");
    RegisterInfo* root = s.addGroupInfo(0, nullptr, "Root");

    // The arguments are group, label, symbol, min, max, step, access bits, two flags, unit, id and
    // port. The access test shows that only the two low access bits decide the mode.
    s.addInfoUInt(root, "Applet Version", "FG_APPLET_VERSION", 0, UINT32_MAX, 1, 1, 1, 1, "", 24001, 0);

    RegisterInfo* boardInput = s.addGroupInfo(0, board, "Trigger Input");
    // A signed range under a nested group with access 7, which the access test maps to RW.
    s.addInfoInt(boardInput, "Input Debounce", "FG_TRIGGERIN_DEBOUNCE", -5, 5, 1, 7, 1, 1, "", 200700, 0);

    // A record placed directly in a group that also gets a subgroup, so one category must list
    // both a feature and a child category.
    s.addInfoUInt(dra, "Register 1", "DRA_1", 0, UINT32_MAX, 1, 3, 1, 1, "", 1000001, 0);
    RegisterInfo* registers = s.addGroupInfo(0, dra, "Registers");
    s.addInfoUInt(registers, "Register 2", "DRA_2", 0, UINT32_MAX, 1, 2, 1, 1, "", 1000002, 0);

    // The label and unit hold a byte above 0x7F for the string filter to re-encode. The min and
    // max exercise both the plain and the exponent form of the 12-digit double format.
    s.addInfoDouble(trigger, "Exposure (\xB5s)", "FG_EXPOSURE", 0.00625, 1.5e12, 0.00001, 3, 1, 1, "\xB5s", 200400,
                    0);
    // Six entries follow: two share value 1, one has a null symbol and one a negative value, so
    // the golden file fixes how each of these renders.
    RegisterInfo* mode = s.addInfoEnum(trigger, "Trigger Mode", "FG_TRIGGERMODE", 6, 3, 1, 1, "", 200500, 0);
    s.addEnumNameValue(mode, 0, "Synchronized", 3, "ATM_SYNCHRONIZED");
    s.addEnumNameValue(mode, 1, "Free Run", 1, "ATM_GENERATOR");
    s.addEnumNameValue(mode, 2, "External", 2, "ATM_EXTERNAL");
    s.addEnumNameValue(mode, 3, "Software", 1, "ATM_SOFTWARE");
    s.addEnumNameValue(mode, 4, "Hidden", 4, nullptr);
    s.addEnumNameValue(mode, 5, "None", -1, "ATM_NONE");

    RegisterInfo* pulse = s.addGroupInfo(0, trigger, "Pulse Form Generator 0");
    // The label holds XML-special characters that must be escaped, while the symbol goes through
    // the name filter, which drops '&'.
    s.addInfoString(pulse, "Pulse <Label>", "FG_PULSE&LABEL", "x", 3, 1, 1, "", 200600, 0);
    // A zero step and a zero id.
    s.addInfoUInt(pulse, "Pulse Count", "FG_PULSECOUNT", 0, 100, 0, 0, 1, 1, "", 0, 0);
    RegisterInfo* polarity = s.addInfoEnum(pulse, "Polarity", "FG_POLARITY", 2, 3, 1, 1, "", 200610, 0);
    s.addEnumNameValue(polarity, 0, "High", 0, nullptr);
    s.addEnumNameValue(polarity, 1, "Low", 1, nullptr);

    // The 0 before the unit marks the record as skipped, so FG_HIDDEN must stay out of the
    // document.
    s.addInfoUInt(trigger, "Unpublished", "FG_HIDDEN", 0, 1, 1, 3, 1, 0, "", 200601, 0);
    s.addInfoUInt64(trigger, "Big", "FG_BIG", 0, 1, 1, 3, 1, 1, "", 200602, 0);
    s.addInfoInt64(trigger, "Signed Big", "FG_SBIG", -1, 1, 1, 3, 1, 1, "", 200603, 0);
    // Field kinds. The filing case below treats a field record like the unpublished one.
    s.addInfoUIntField(trigger, "Lut", "FG_LUT", 4, 0, 1, 1, 3, 1, 1, "", 200604, 0);
    s.addInfoIntField(trigger, "Signed Lut", "FG_SLUT", 4, 0, 1, 1, 3, 1, 1, "", 200605, 0);
    s.addInfoDoubleField(trigger, "Gains", "FG_GAINS", 4, 0, 1, 1, 3, 1, 1, "", 200606, 0);

    RegisterInfo* input = s.addGroupInfo(0, trigger, "TriggerInput");
    // An empty label, a null default and a symbol whose leading '_' the name filter drops, leaving
    // '1INPUT'.
    s.addInfoString(input, "", "_1INPUT", nullptr, 1, 1, 1, "", 200620, 0);

    // Filed under the first top-level group added.
    s.addInfoUInt(geometry, "Sensor Width", "FG_SENSORWIDTH", 8, 8192, 1, 3, 2, 1, "pixel", 200220, 0);

    // This record is on port 1 and must not appear when port 0 is built.
    RegisterInfo* other = s.addGroupInfo(1, nullptr, "Other Port");
    s.addInfoUInt(other, "Other", "FG_OTHER", 0, 1, 1, 3, 1, 1, "", 1, 1);
}

// The slice runs from the Root category tag up to the Port element, which covers every category
// the document lists. Both markers occur in every document these tests build, including the empty
// frame.
std::string categoriesOf(const std::string& doc) {
    const size_t begin = doc.find("<Category Name='Root'");
    const size_t end = doc.find("<Port Name=");
    return doc.substr(begin, end - begin);
}

// A new builder for each call, so each document reflects the store's records as they are at that
// moment.
std::string documentOf(Fg_ParameterInfo& store, int port = 0) {
    return ParameterInfoBuilderXML(&store, "TetraFrameMosaic", port).build();
}

TEST(ParameterInfoXml, GoldenDocument) {
    Fg_ParameterInfo store(2);
    buildForest(store);
    ParameterInfoBuilderXML builder(&store, "TetraFrameMosaic", 0);
    const std::string doc = builder.build();
    // The golden file fixes every byte: order, escaping, number formats and line breaks.
    EXPECT_EQ(doc, tevo_test::TempDir::read(TEVO_TEST_DATA_DIR "/xml/forest.xml"));
    // The same records give the same text again.
    EXPECT_EQ(builder.build(), doc);
}

TEST(ParameterInfoXml, GoldenDocumentIsWellFormed) {
    // The shell lookup exits non-zero when the tool is not on the path, and the test is then
    // skipped rather than failed.
    if (std::system("command -v xmllint >/dev/null 2>&1") != 0) GTEST_SKIP() << "xmllint missing";
    Fg_ParameterInfo store(2);
    buildForest(store);
    tevo_test::TempDir dir;
    const std::string path = dir.write("forest.xml", documentOf(store));
    // With --noout nothing is printed, and the exit status is 0 only for well-formed input.
    EXPECT_EQ(std::system(("xmllint --noout '" + path + "'").c_str()), 0);
}

TEST(ParameterInfoXml, EmptyPortGivesFrameOnly) {
    Fg_ParameterInfo store(1);
    // A store with no records still yields the full frame, and the '&' in the model name is
    // escaped in the attribute.
    const std::string doc = ParameterInfoBuilderXML(&store, "A&B", 0).build();
    EXPECT_NE(doc.find("ModelName=\"A&amp;B\"\n"), std::string::npos);
    const std::string tail =
        "GenApiSchema_Version_1_0.xsd\">\n"
        "<Category Name='Root' NameSpace='Standard' >\n</Category>\n"
        "<Port Name=\"DevicePort\"></Port>\n</RegisterDescription>\n";
    // The Root category is present but empty, and the Port element has no content.
    EXPECT_EQ(doc.substr(doc.size() - tail.size()), tail);
    // A port outside the store renders the same empty frame.
    EXPECT_EQ(ParameterInfoBuilderXML(&store, "A&B", 5).build(), doc);
}

TEST(ParameterInfoXml, LiveChangesShowInTheNextDocument) {
    Fg_ParameterInfo store(1);
    RegisterInfo* g = store.addGroupInfo(0, nullptr, "G");
    RegisterInfo* width = store.addInfoUInt(g, "Width", "FG_WIDTH", 8, 8192, 1, 3, 1, 1, "", 100, 0);
    ASSERT_NE(documentOf(store).find("<AccessMode>RW</AccessMode>"), std::string::npos);
    // Fields changed after the record was added show up in the next build, so the builder reads
    // the records on every build.
    width->access = 1;
    width->value.u32.max = 4096;
    const std::string doc = documentOf(store);
    EXPECT_NE(doc.find("<AccessMode>RO</AccessMode>"), std::string::npos);
    EXPECT_NE(doc.find("<Max>4096</Max>"), std::string::npos);
}

struct AccessCase {
    int access;
    const char* mode;
};

TEST(ParameterInfoXml, AccessModeFromTheTwoLowBits) {
    // Only access & 3 matters: 3 and 7 give RW, 1 and 5 give RO, 2 gives WO, and 0 and 4 give an
    // empty mode.
    const AccessCase cases[] = {{3, "RW"}, {7, "RW"}, {1, "RO"}, {5, "RO"}, {2, "WO"}, {0, ""}, {4, ""}};
    for (const AccessCase& c : cases) {
        Fg_ParameterInfo store(1);
        RegisterInfo* g = store.addGroupInfo(0, nullptr, "G");
        store.addInfoInt(g, "x", "FG_X", 0, 1, 1, c.access, 1, 1, "", 1, 0);
        EXPECT_NE(documentOf(store).find(std::string("<AccessMode>") + c.mode + "</AccessMode>\n"),
                  std::string::npos)
            << c.access;
    }
}

struct DoubleCase {
    double value;
    const char* text;
};

// Doubles carry 12 significant digits whatever the process locale says.
TEST(ParameterInfoXml, DoublesAsTwelveSignificantDigits) {
    // The values are formatted in %g style with 12 significant digits. 0.00001 switches to the
    // exponent form, and 160e6 / 2^32 is cut to 0.0372529029846.
    const DoubleCase cases[] = {{0.00625, "0.00625"},
                                {160000000.0, "160000000"},
                                {0.00001, "1e-05"},
                                {160000000.0 / 4294967296.0, "0.0372529029846"},
                                {1500000000000.0, "1.5e+12"},
                                {-2.5, "-2.5"}};
    // A comma-decimal locale would turn "-2.5" into "-2,5" if the formatter followed the process
    // locale. The test records whether that locale could be set.
    const bool commaLocale = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    for (const DoubleCase& c : cases) {
        Fg_ParameterInfo store(1);
        RegisterInfo* g = store.addGroupInfo(0, nullptr, "G");
        // Min and max are the same value, so both tags can be matched in one search.
        store.addInfoDouble(g, "x", "FG_X", c.value, c.value, 0, 3, 1, 1, "", 1, 0);
        const std::string doc = documentOf(store);
        EXPECT_NE(doc.find(std::string("<Min>") + c.text + "</Min>\n<Max>" + c.text + "</Max>\n</Float>"),
                  std::string::npos)
            << c.text;
    }
    // The C locale is restored before any skip, so later tests are not run under the comma locale.
    std::setlocale(LC_ALL, "C");
    // Skipping after the loop keeps the C-locale results checked on machines without that locale.
    if (!commaLocale) GTEST_SKIP() << "de_DE.UTF-8 not available; checked under the C locale only";
}

// Filing rules through whole documents: the category part alone.
TEST(ParameterInfoXml, CategoryFiling) {
    struct Case {
        const char* what;
        void (*fill)(Fg_ParameterInfo&);
        const char* categories;
    };
    // Each case fills a fresh store and compares the exact category text, including the double
    // spaces in the tags.
    const Case cases[] = {
        {"later top-level group first",
         [](Fg_ParameterInfo& s) {
             // A is added before B, yet Root lists B first and the B category is emitted before A.
             s.addInfoUInt(s.addGroupInfo(0, nullptr, "A"), "a", "FG_A", 0, 1, 1, 3, 1, 1, "", 1, 0);
             s.addInfoUInt(s.addGroupInfo(0, nullptr, "B"), "b", "FG_B", 0, 1, 1, 3, 1, 1, "", 2, 0);
         },
         "<Category Name='Root' NameSpace='Standard' >\n<pFeature>B</pFeature>\n<pFeature>A</pFeature>\n"
         "</Category>\n<Category Name='B'  >\n<pFeature>FG_B</pFeature>\n</Category>\n"
         "<Category Name='A'  >\n<pFeature>FG_A</pFeature>\n</Category>\n"},
        {"name of only blanks, punctuation and high bytes",
         [](Fg_ParameterInfo& s) {
             // The name filter drops blanks, punctuation and high bytes, leaving an empty category
             // name that Root still references.
             s.addInfoUInt(s.addGroupInfo(0, nullptr, " -\xE4. "), "a", "FG_A", 0, 1, 1, 3, 1, 1, "", 1, 0);
         },
         "<Category Name='Root' NameSpace='Standard' >\n<pFeature></pFeature>\n</Category>\n"
         "<Category Name=''  >\n<pFeature>FG_A</pFeature>\n</Category>\n"},
        {"group without own parameters and skipped records",
         [](Fg_ParameterInfo& s) {
             // Outer holds only skipped records (an unpublished one and a field), so it gets no
             // category and Inner1 is filed directly under Root.
             RegisterInfo* outer = s.addGroupInfo(0, nullptr, "Outer");
             s.addInfoUInt(outer, "hidden", "FG_H", 0, 1, 1, 3, 1, 0, "", 1, 0);
             s.addInfoUIntField(outer, "lut", "FG_L", 2, 0, 1, 1, 3, 1, 1, "", 2, 0);
             RegisterInfo* inner = s.addGroupInfo(0, outer, "Inner 1");
             // The leading digit is dropped by the name filter, giving FG_A.
             s.addInfoUInt(inner, "a", "9FG_A", 0, 1, 1, 3, 1, 1, "", 3, 0);
         },
         "<Category Name='Root' NameSpace='Standard' >\n<pFeature>Inner1</pFeature>\n</Category>\n"
         "<Category Name='Inner1'  >\n<pFeature>FG_A</pFeature>\n</Category>\n"},
    };
    for (const Case& c : cases) {
        Fg_ParameterInfo store(1);
        c.fill(store);
        EXPECT_EQ(categoriesOf(documentOf(store)), c.categories) << c.what;
    }
}

TEST(ParameterInfoXml, EnumerationEntries) {
    Fg_ParameterInfo store(1);
    RegisterInfo* g = store.addGroupInfo(0, nullptr, "G");
    // Entries are added out of order. The expected text lists them by ascending value, which here
    // is also the order of their symbols.
    RegisterInfo* e = store.addInfoEnum(g, "", "FG_E", 3, 3, 1, 1, "", 0, 0);
    store.addEnumNameValue(e, 0, "c", 3, "C");
    store.addEnumNameValue(e, 1, "a", 1, "A&1");
    store.addEnumNameValue(e, 2, "b", 2, "B");
    // Entry names keep '&' as an escape instead of dropping it. Each enumeration points through
    // pValue to a 4-byte unsigned little-endian register named after the symbol plus _Reg.
    const std::string expected =
        "<Enumeration Name='FG_E'>\n"
        "<EnumEntry Name=\"A&amp;1\">\n<Value>1</Value>\n</EnumEntry>\n"
        "<EnumEntry Name=\"B\">\n<Value>2</Value>\n</EnumEntry>\n"
        "<EnumEntry Name=\"C\">\n<Value>3</Value>\n</EnumEntry>\n"
        "<pValue>FG_E_Reg</pValue>\n</Enumeration>\n\n"
        "<IntReg Name=\"FG_E_Reg\">\n<Length>4</Length>\n<AccessMode>RW</AccessMode>\n"
        "<pPort>DevicePort</pPort>\n<Sign>Unsigned</Sign>\n<Endianess>LittleEndian</Endianess>\n</IntReg>\n\r";
    EXPECT_NE(documentOf(store).find(expected), std::string::npos);
}

TEST(ParameterInfoXmlFilters, StringFilter) {
    // Escaping makes a single pass, so an existing entity is escaped again. Each byte above 0x7F
    // becomes a two-byte sequence, and tab and newline pass through unchanged.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"Sensor Width", "Sensor Width"},
        {"\"&'<>", "&quot;&amp;&apos;&lt;&gt;"},
        {"&amp;", "&amp;amp;"},
        // Latin-1 to UTF-8.
        {"\xB5s", "\xC2\xB5s"},
        {"\x80\xFF", "\xC2\x80\xC3\xBF"},
        {"a\tb\n", "a\tb\n"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(xmlStringFilter(in), out) << in;
}

TEST(ParameterInfoXmlFilters, NameFilter) {
    // The first character is dropped when it is not a letter. After it, letters, digits and
    // underscores are kept and everything else is dropped, so " 1abc" keeps its digit.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"Sensor Geometry", "SensorGeometry"},
        {"Pulse Form Generator 0", "PulseFormGenerator0"},
        {"FG_A&B", "FG_AB"},
        {"9lives", "lives"},
        {"_1abc", "1abc"},
        {" 1abc", "1abc"},
        {"\xB5s-x.y", "sxy"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(xmlNameFilter(in), out) << in;
    // A second pass drops one more leading character: "_1abc" gives "1abc" and then "abc".
    EXPECT_EQ(xmlNameFilter(xmlNameFilter("_1abc")), "abc");
}

TEST(ParameterInfoXmlCategory, ChildrenAndFeatures) {
    // Categories keep duplicates: adding A twice gives three children, and adding F twice gives
    // two features. Name lookup is case-sensitive and finds the first match. An index past the end
    // gives nullptr or an empty string.
    Category root("Root");
    Category& a = root.addChild("A");
    root.addChild("B");
    root.addChild("A");
    root.addFeature("F");
    root.addFeature("F");

    EXPECT_EQ(root.getChildCount(), 3u);
    EXPECT_EQ(root.getChild(0), &a);
    EXPECT_EQ(root.getChild("A"), &a);
    EXPECT_EQ(root.getChild(3), nullptr);
    EXPECT_EQ(root.getChild("a"), nullptr);
    EXPECT_TRUE(root.hasChild("B"));
    EXPECT_FALSE(root.hasChild("Root"));
    EXPECT_EQ(root.getFeatureCount(), 2u);
    EXPECT_EQ(root.getFeature(1), "F");
    EXPECT_EQ(root.getFeature(2), "");
    EXPECT_TRUE(root.hasFeature("F"));
    EXPECT_FALSE(root.hasFeature("f"));
}

}  // namespace
