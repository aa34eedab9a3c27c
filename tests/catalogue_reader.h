// Reads the hand-written catalogue tables under tests/data/catalogue and
// walks a port's tree as the host does, for the catalogue tests of both
// applet families.
#ifndef TEVO_TESTS_CATALOGUE_READER_H
#define TEVO_TESTS_CATALOGUE_READER_H

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "grabcore_sim.h"
#include "plugin_fixture.h"
#include "unit/temp_dir.h"

namespace catalogue_reader {

using testing_support::Plugin;

// Start-up without the default values: the records keep the values the
// catalogue gave them.
constexpr int kSkipDefaults = 1;

// ---- The transcribed tables -----------------------------------------------------------

inline std::vector<std::string> fields(const std::string& line) {
    // The line is split at each '|' and every field is trimmed of spaces at both ends. An
    // all-space field becomes "". A trailing '|' adds no empty last field, so "a | b |" gives
    // {"a", "b"}.
    std::vector<std::string> out;
    std::stringstream in(line);
    std::string field;
    while (std::getline(in, field, '|')) {
        const auto begin = field.find_first_not_of(' ');
        const auto end = field.find_last_not_of(' ');
        out.push_back(begin == std::string::npos ? "" : field.substr(begin, end - begin + 1));
    }
    return out;
}

inline std::vector<std::vector<std::string>> readTable(const char* file, std::size_t columns) {
    // Table files are named relative to the catalogue directory under the test data directory.
    std::ifstream in(std::string(TEVO_TEST_DATA_DIR "/catalogue/") + file);
    EXPECT_TRUE(in) << file;
    std::vector<std::vector<std::string>> rows;
    std::string line;
    while (std::getline(in, line)) {
        // Blank lines and '#' lines are skipped. A row with the wrong field count is reported but
        // still kept.
        if (line.empty() || line[0] == '#') continue;
        rows.push_back(fields(line));
        EXPECT_EQ(rows.back().size(), columns) << line;
    }
    return rows;
}

// The tables are written in UTF-8; catalogue texts are Latin-1.
inline std::string latin1(const std::string& utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        // Only the lead bytes C2 and C3 are decoded, which cover U+0080 to U+00FF. Example: "é" is
        // C3 A9, which gives (0x03 << 6) | 0x29 = 0xE9. A lead byte at the very end is copied
        // unchanged.
        if ((byte == 0xC2 || byte == 0xC3) && i + 1 < utf8.size()) {
            out += static_cast<char>(((byte & 0x1F) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F));
        } else {
            out += utf8[i];
        }
    }
    return out;
}

// A lone "-" in a table stands for the empty text.
inline std::string text(const std::string& field) { return field == "-" ? "" : latin1(field); }

struct Expected {
    std::string path, display, name;
    int32_t id = 0;
    std::string kind, a, b, c;  // see area_records.txt
    int access = 0, attribute1 = 0;
    std::string unit;
};

struct Entry {
    std::string text;
    int32_t value;
    std::string symbol;
};

using EnumTables = std::map<std::string, std::vector<Entry>>;

// The records of one process, in creation order.
inline std::vector<Expected> readRecords(const char* file) {
    std::vector<Expected> out;
    // The columns are path, display, name, id, kind, a, b, c, access, attribute and unit. atoi
    // gives 0 for a field that is no number.
    for (const auto& f : readTable(file, 11))
        out.push_back({f[0], f[1], f[2], std::atoi(f[3].c_str()), f[4], f[5], f[6], f[7], std::atoi(f[8].c_str()),
                       std::atoi(f[9].c_str()), text(f[10])});
    return out;
}

// Tables of "table | text | value | symbol" rows; a table is named once.
inline void readEnumTables(EnumTables& tables, const char* file) {
    std::string previous;
    for (const auto& f : readTable(file, 4)) {
        // Duplicates are checked only when the table name changes from the previous row.
        // Consecutive rows of one table pass, but a table named again later fails.
        if (f[0] != previous) {
            EXPECT_EQ(tables.count(f[0]), 0u) << f[0] << " is named twice";
        }
        previous = f[0];
        tables[f[0]].push_back({latin1(f[1]), std::atoi(f[2].c_str()), f[3]});
    }
}

// A signal table of the design with `cameras` cameras. The file lists the
// four-camera table and, per row, its row in the two- and one-camera tables.
inline std::vector<Entry> signalTable(const char* file, int cameras) {
    std::vector<std::pair<int, Entry>> rows;
    int index = 0;
    for (const auto& f : readTable(file, 5)) {
        // In the four-camera table a row's target is its own position. The two- and one-camera
        // columns give the target row, or "-" when the row is absent.
        const std::string& row = cameras == 4 ? std::to_string(index) : cameras == 2 ? f[3] : f[4];
        ++index;
        if (row != "-") rows.push_back({std::atoi(row.c_str()), {latin1(f[0]), std::atoi(f[1].c_str()), f[2]}});
    }
    // The rows are sorted by target, and the targets must then be exactly 0..n-1. Example: targets
    // 1, 0 sort to 0, 1 and pass. Targets 0, 2 fail at i = 1.
    std::sort(rows.begin(), rows.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    std::vector<Entry> out;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].first, static_cast<int>(i)) << "rows of the " << cameras << "-camera table of " << file;
        out.push_back(rows[i].second);
    }
    return out;
}

inline std::vector<Entry> enumTable(const EnumTables& tables, const std::string& name) {
    const auto found = tables.find(name);
    EXPECT_NE(found, tables.end()) << name;
    // A missing table is reported and yields an empty table, so the callers' entry checks fail as
    // well.
    return found == tables.end() ? std::vector<Entry>() : found->second;
}

// The groups after the trigger groups, in creation order: the same in both
// families.
inline std::vector<std::string> imagePathGroups() {
    return {"Overflow",
            "Image Selector",
            "White Balance",
            "Lookup Table",
            "Lookup Table > Applet Properties",
            "Processing",
            "Output Format",
            "Camera Simulator",
            "Miscellaneous",
            "Miscellaneous > Debug",
            "Miscellaneous > Debug > Input",
            "Miscellaneous > Debug > Output"};
}

// ---- Walking a port as the host does --------------------------------------------------

inline std::string str(const char* s) { return s ? s : "<null>"; }

struct Port {
    // The head of the list is the newest group.
    std::vector<std::string> topLevel;  // in list order, newest first
    std::vector<std::string> groups;    // paths, in creation order
    std::vector<std::pair<std::string, const RegisterInfo*>> records;
};

inline void walkGroup(Port& port, const RegisterInfo* group, const std::string& path) {
    port.groups.push_back(path);
    // Children come in creation order, and each child's index field must equal its position.
    for (int32_t i = 0; i < group->value.group.childCount; ++i) {
        const RegisterInfo* child = group->value.group.children[i];
        // The ASSERT returns only from this walkGroup call. Sibling and top-level groups are still
        // walked.
        ASSERT_NE(child, nullptr) << path;
        EXPECT_EQ(child->index, i) << path;
        // Nested paths are joined with " > ", e.g. "Lookup Table > Applet Properties".
        if (child->type == RI_GROUP)
            walkGroup(port, child, path + " > " + str(child->name));
        else
            port.records.push_back({path, child});
    }
}

inline Port walk(const RegisterInfo* head) {
    Port port;
    std::vector<const RegisterInfo*> top;
    // The 100-group bound ends the walk even if the next pointers form a cycle.
    for (const RegisterInfo* g = head; g && top.size() < 100; g = g->next) top.push_back(g);
    for (const RegisterInfo* g : top) port.topLevel.push_back(str(g->name));
    // The list is walked from its tail so that groups and records come out oldest first, in
    // creation order.
    for (auto g = top.rbegin(); g != top.rend(); ++g) walkGroup(port, *g, str((*g)->name));
    return port;
}

inline const char* kindName(int32_t type) {
    switch (type) {
        case RI_UINT:
            return "u32";
        case RI_INT:
            return "i32";
        case RI_UINT64:
            return "u64";
        case RI_INT64:
            return "i64";
        case RI_DOUBLE:
            return "double";
        case RI_ENUM:
            return "enum";
        case RI_STRING:
            return "string";
        case RI_UINT_FIELD:
            return "u32field";
        case RI_DOUBLE_FIELD:
            return "doublefield";
        default:
            // Any type not listed gives "other".
            return "other";
    }
}

// These return 0 for text that is no number, as strtoull, strtoll and strtod do.
inline uint64_t number(const std::string& s) { return std::strtoull(s.c_str(), nullptr, 10); }
inline int64_t integer(const std::string& s) { return std::strtoll(s.c_str(), nullptr, 10); }
inline double real(const std::string& s) { return std::strtod(s.c_str(), nullptr); }

inline void expectEntries(const RegisterInfo* record, const std::vector<Entry>& table) {
    const auto& e = record->value.enumeration;
    // On a count mismatch the test stops before indexing entries that may not exist.
    ASSERT_EQ(e.entryCount, static_cast<int32_t>(table.size())) << "entry count";
    for (std::size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE("entry " + std::to_string(i));
        EXPECT_EQ(str(e.entryNames[i]), table[i].text);
        EXPECT_EQ(e.entryValues[i], table[i].value);
        EXPECT_EQ(str(e.entrySymbols[i]), table[i].symbol);
    }
}

// For number kinds, the row's a, b and c are the minimum, maximum and step.
template <typename Limits, typename Parse>
void expectLimits(const Limits& limits, const Expected& x, Parse parse) {
    EXPECT_EQ(limits.min, parse(x.a)) << "minimum";
    EXPECT_EQ(limits.max, parse(x.b)) << "maximum";
    EXPECT_EQ(limits.step, parse(x.c)) << "step";
}

// One record against its table row. The start-up routines lower the
// simulator's pixel-frequency maximum to the applet's pixel rate, so that
// maximum may also be `pixelRateMHz`.
inline void expectRecord(const std::string& path, const RegisterInfo* r, const Expected& x, int port,
                         const std::string& pixelRateMHz, const EnumTables& tables) {
    SCOPED_TRACE(x.name);
    EXPECT_EQ(path, x.path);
    EXPECT_EQ(str(r->name), x.display);
    EXPECT_EQ(str(r->identifier), x.name);
    EXPECT_EQ(r->paramId, x.id);
    EXPECT_STREQ(kindName(r->type), x.kind.c_str());
    EXPECT_EQ(r->access, x.access);
    EXPECT_EQ(r->attribute, x.attribute1);
    // Every catalogue record is expected to be published and to carry the port it was read from.
    EXPECT_EQ(r->published, 1);
    EXPECT_EQ(r->port, port);
    ASSERT_NE(r->unit, nullptr) << "a record without a unit carries the empty text";
    EXPECT_EQ(std::string(r->unit), x.unit);
    // A kind mismatch is already reported above, and this return keeps the wrong union member from
    // being read.
    if (kindName(r->type) != x.kind) return;  // the value words mean something else
    if (x.kind == "u32") {
        expectLimits(r->value.u32, x, number);
    } else if (x.kind == "i32") {
        expectLimits(r->value.i32, x, integer);
    } else if (x.kind == "u64") {
        expectLimits(r->value.u64, x, number);
    } else if (x.kind == "i64") {
        expectLimits(r->value.i64, x, integer);
    } else if (x.kind == "double") {
        EXPECT_EQ(r->value.f64.min, real(x.a));
        // This is the pixel-frequency record, whose maximum may have been lowered to pixelRateMHz.
        if (x.id == 30106) {
            EXPECT_TRUE(r->value.f64.max == real(x.b) || r->value.f64.max == real(pixelRateMHz))
                << "r->value.f64.max is " << r->value.f64.max;
        } else {
            EXPECT_EQ(r->value.f64.max, real(x.b));
        }
        EXPECT_EQ(r->value.f64.step, real(x.c));
    } else if (x.kind == "string") {
        ASSERT_NE(r->value.str.text, nullptr);
        EXPECT_EQ(std::string(r->value.str.text), text(x.a));
    } else if (x.kind == "u32field") {
        // For field kinds, a is the element count, b the minimum and c the maximum.
        EXPECT_EQ(r->value.ufield.elementCount, static_cast<int32_t>(number(x.a)));
        EXPECT_EQ(r->value.ufield.min, number(x.b));
        EXPECT_EQ(r->value.ufield.max, number(x.c));
    } else if (x.kind == "doublefield") {
        EXPECT_EQ(r->value.dfield.elementCount, static_cast<int32_t>(number(x.a)));
        EXPECT_EQ(r->value.dfield.min, real(x.b));
        EXPECT_EQ(r->value.dfield.max, real(x.c));
    } else if (x.kind == "enum") {
        // For enums, a names the table and b gives its expected entry count.
        const std::vector<Entry> table = enumTable(tables, x.a);
        EXPECT_EQ(table.size(), number(x.b)) << x.a;
        expectEntries(r, table);
    }
}

// One applet object on the simulated board, opened without the defaults.
class Catalogue : public testing::Test {
protected:
    void SetUp() override { simhost_reset(); }
    void TearDown() override {
        // Resetting the plugin closes it, which must happen before the host is checked for
        // leftover handles.
        plugin.reset();
        EXPECT_EQ(simhost_live_handles(), 0);
    }
    Plugin& open(const char* applet) {
        plugin = std::make_unique<Plugin>(applet);
        int error = -1;
        // The defaults are skipped so that records keep the catalogue's own values.
        EXPECT_TRUE(plugin->open(simhost_device(), kSkipDefaults, &error));
        EXPECT_EQ(error, 0);
        return *plugin;
    }
    const RegisterInfo* info(int port) { return plugin->api.Fg_getParameterInfo(plugin->fg(), port); }

    std::unique_ptr<Plugin> plugin;
};

// ---- The XML of a port ----------------------------------------------------------------

inline std::string xmlOf(Plugin& p, int port) {
    unsigned int size = 0;
    // The first call passes no buffer and only asks for the size, which counts the terminating
    // NUL.
    EXPECT_EQ(p.api.Fg_getParameterInfoXML(p.fg(), port, nullptr, &size), 0);
    if (size == 0) return "";
    std::vector<char> buffer(size);
    EXPECT_EQ(p.api.Fg_getParameterInfoXML(p.fg(), port, buffer.data(), &size), 0);
    EXPECT_EQ(size, buffer.size());
    EXPECT_EQ(buffer.back(), '\0');
    // The last byte is forced to NUL so the string below stops inside the buffer even when the
    // check above failed.
    buffer.back() = '\0';
    return std::string(buffer.data());
}

inline bool validUtf8(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The sequence length comes from the lead byte: 0xxxxxxx gives 1, 110xxxxx gives 2,
        // 1110xxxx gives 3 and 11110xxx gives 4. Any other lead byte gives 0. Example: 0xC3 >> 5
        // is 6, so 2.
        const std::size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        // A sequence cut off by the end of the text fails.
        if (n == 0 || i + n > s.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

// The shell command exits with 0 only when xmllint is found on the PATH.
inline bool haveXmllint() { return std::system("command -v xmllint >/dev/null 2>&1") == 0; }

inline bool xmllintAccepts(const std::string& doc, const std::string& name) {
    tevo_test::TempDir dir;
    const std::string path = dir.write(name + ".xml", doc);
    // The path is single-quoted for the shell. Any nonzero exit counts as rejection.
    return std::system(("xmllint --noout '" + path + "'").c_str()) == 0;
}

// The XML of a port: UTF-8 that xmllint accepts. The caller skips when
// xmllint is missing.
inline void expectWellFormedXml(Plugin& p, int port, const std::string& name) {
    const std::string doc = xmlOf(p, port);
    // An empty document stops the test before the UTF-8 and xmllint checks.
    ASSERT_FALSE(doc.empty());
    EXPECT_TRUE(validUtf8(doc));
    EXPECT_TRUE(xmllintAccepts(doc, name));
}

}  // namespace catalogue_reader

#endif
