// The two optional catalogue categories: one record per design register
// with its width-derived maximum and direction-derived access, and copies
// of the host's records of the mirrored design parameters under copies of
// the host's groups.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "direct_access.h"
#include "host_tree_builder.h"
#include "minimal_applet.h"
#include "tevo/parameter_info.h"
#include "torvel_sim.h"

using testing_support::HostTreeBuilder;
using tevo::RecordIndex;

namespace {

// Lets render print groups whose identifier is null, as the category's top group and the second
// process group are in the mirror test, instead of building a string from a null pointer.
std::string orNull(const char* text) { return text ? text : "(null)"; }

// The top-level groups of a port, first first.
std::vector<std::string> topLevel(const Fg_ParameterInfo& store, int port) {
    std::vector<std::string> names;
    // Follows next links from the port's first top-level record, so an empty port gives an empty
    // vector that the assertions compare against directly.
    for (const RegisterInfo* r = store.getRegisterInfo(port); r; r = r->next) names.push_back(r->name);
    return names;
}

// Callers keep index below the group's childCount; nothing here checks it.
const RegisterInfo* child(const RegisterInfo* group, int index) { return group->value.group.children[index]; }

// A subtree as indented lines: groups with their identifier, records with
// SDK name, kind and id.
void render(const RegisterInfo* r, int depth, std::string& out) {
    // Two spaces per level, so nesting in the expected text is shown by indentation alone.
    out += std::string(2 * depth, ' ');
    if (r->type == RI_GROUP) {
        out += std::string(r->name) + " [" + orNull(r->identifier) + "]\n";
        for (int i = 0; i < r->value.group.childCount; ++i) render(child(r, i), depth + 1, out);
    } else {
        // The kind is printed as the integer value of the type field, which is what the number
        // after each DKXA name in the expected tree is.
        out += std::string(r->identifier) + " " + std::to_string(r->type) + " " + std::to_string(r->paramId) + "\n";
    }
}

TEST(RegisterCategory, MaximumAccessAndKindFollowWidthAndDirection) {
    // The rows spell out the rules: widths up to 32 give RI_UINT and wider ones RI_UINT64; the
    // maximum is 2^width − 1, so 32 gives 4294967295 and 48 gives 281474976710655, while 64 and 65
    // both saturate at the 64-bit maximum and width 0 gives 0. A fourth register field of 0 gives
    // access 1 and any of 1 to 3 gives 7.
    const struct {
        tevo::DesignRegister reg;
        int kind;
        uint64_t max;
        int access;
    } rows[] = {
        {{"Flag", 300, 1, 0}, RI_UINT, 1, 1},
        {{"Word", 7, 32, 1}, RI_UINT, 4294967295u, 7},
        {{"Wider", 8, 33, 3}, RI_UINT64, 8589934591ull, 7},
        {{"Stamp", 9, 48, 2}, RI_UINT64, 281474976710655ull, 7},
        {{"Full", 10, 64, 3}, RI_UINT64, std::numeric_limits<uint64_t>::max(), 7},
        {{"Beyond", 11, 65, 0}, RI_UINT64, std::numeric_limits<uint64_t>::max(), 1},
        {{"Empty", 12, 0, 0}, RI_UINT, 0, 1},
    };
    // The register list is built from the rows themselves so that child i of the group can be
    // checked against row i.
    std::vector<tevo::DesignRegister> registers;
    for (const auto& row : rows) registers.push_back(row.reg);

    // Two ports, of which only port 1 is filled; port 0 must stay without records.
    Fg_ParameterInfo store(2);
    RecordIndex records;
    tevo::addRegisterCategory(store, records, 1, registers);

    ASSERT_EQ(topLevel(store, 1), std::vector<std::string>{"Direct Register Access"});
    EXPECT_EQ(store.getRegisterInfo(0), nullptr);
    const RegisterInfo* group = store.getRegisterInfo(1);
    ASSERT_EQ(group->value.group.childCount, static_cast<int32_t>(std::size(rows)));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const auto& row = rows[i];
        const RegisterInfo* r = child(group, static_cast<int>(i));
        const std::string what = row.reg.name;
        // The record name carries the width in parentheses, e.g. "Word (32)", and the identifier
        // is the register name with DRA_ in front.
        EXPECT_EQ(std::string(r->name), row.reg.name + " (" + std::to_string(row.reg.width) + ")") << what;
        EXPECT_EQ(std::string(r->identifier), "DRA_" + row.reg.name) << what;
        // Register ids are shifted by 1000000, so register 7 becomes record 1000007.
        EXPECT_EQ(r->paramId, row.reg.id + 1000000) << what;
        EXPECT_EQ(r->type, row.kind) << what;
        EXPECT_EQ(r->access, row.access) << what;
        EXPECT_EQ(r->attribute, 1) << what;
        EXPECT_EQ(r->published, 1) << what;
        EXPECT_EQ(r->unit, nullptr) << what;
        EXPECT_EQ(r->port, 1) << what;
        // The value union is read through the member matching the kind; already a 33-bit register
        // needs the 64-bit members.
        if (row.kind == RI_UINT) {
            EXPECT_EQ(r->value.u32.min, 0u) << what;
            EXPECT_EQ(r->value.u32.max, row.max) << what;
            EXPECT_EQ(r->value.u32.step, 1u) << what;
        } else {
            const auto v = r->value.u64;
            EXPECT_EQ(v.min, 0u) << what;
            EXPECT_EQ(v.max, row.max) << what;
            EXPECT_EQ(v.step, 1u) << what;
        }
        // The index is keyed by port, then id, and must hold the very record that sits in the
        // group.
        EXPECT_EQ(records[1][r->paramId], r) << what;
    }
}

// A port that refuses records (here a finalized one) leaves no empty slot
// in the record index for later code to dereference.
TEST(DirectAccess, RefusedRecordsLeaveNoSlot) {
    HostTreeBuilder t;
    // A one-leaf host tree, so the mirror call has a real match to refuse.
    const RegisterInfo* root = t.group("P", {t.leaf(RI_UINT, "A", 5)});
    Fg_ParameterInfo store(2);
    // Finalizing port 0 is what makes it refuse records.
    store.finalize(0);
    RecordIndex records;
    const tevo::DesignRegister reg{"Word", 7, 32, 3};
    tevo::addRegisterCategory(store, records, 0, std::span(&reg, 1));
    tevo::addMirrorCategory(store, records, 0, {{"DKXA_A", 2000005}}, tevo::HostTree(root));
    // Port 5 lies outside the two-port store, a second way a port refuses.
    tevo::addRegisterCategory(store, records, 5, std::span(&reg, 1));  // no such port
    // None of the three calls may create even an empty per-port entry.
    EXPECT_TRUE(records.empty());
    EXPECT_EQ(store.getRegisterInfo(0), nullptr);
}

// The host's own description: two processes, one with a nested group; a
// field, an unknown id, a group carrying a mirrored id and an id that
// occurs twice among them.
class Mirror : public testing::Test {
protected:
    Mirror() {
        // Buffer holds a field record under id 103, which the mirror leaves out, and ShadowTemp
        // under 104, the same id as the shallower Temp.
        RegisterInfo* buffer =
            t.group("Buffer",
                    {t.leaf(RI_UINT_FIELD, "LUT", 103),
                     t.enumeration("Mode", 102, {{"Off", 0, "MODE_OFF"}, {"On", 5, "MODE_ON"}}), offset(),
                     // Deeper than Temp, and first in depth-first order.
                     t.leaf(RI_DOUBLE, "ShadowTemp", 104)},
                    "BufferId");
        RegisterInfo* label = t.leaf(RI_STRING, "Label", 105);
        label->value.str.text = t.text("abc");
        // Temp sits directly under the process group, so a breadth-first search for 104 reaches it
        // before ShadowTemp inside Buffer.
        RegisterInfo* temperature = t.leaf(RI_DOUBLE, "Temp", 104, "Temperature");
        temperature->value.f64 = {-40.0, 125.5, 0.25};
        temperature->unit = t.text("Celsius");
        root = t.group("Device1_Process0", {buffer, temperature, label}, "P0");
        RegisterInfo* count = t.leaf(RI_INT64, "Count", 106);
        count->value.i64 = {-5, INT64_MAX, 1};
        // Count is unpublished, so its copy must keep published at 0.
        count->published = 0;
        RegisterInfo* gain = t.leaf(RI_INT, "Gain", 107);
        gain->value.i32 = {-3, 3, 1};
        RegisterInfo* big = t.leaf(RI_UINT64, "Big", 108);
        big->value.u64 = {1, UINT64_MAX, 2};
        // Carrier is a group carrying id 109; groups never count as matches, so DKXA_Carrier gets
        // no record.
        RegisterInfo* carrier = t.group("Carrier");
        carrier->paramId = 109;
        // The second process group is chained through next and has no identifier, so it renders as
        // (null).
        root->next = t.group("Device1_Process1", {count, gain, big, carrier});
    }
    // XOffset gets its own range, access, attribute and unit so the copy can be checked field by
    // field.
    RegisterInfo* offset() {
        RegisterInfo* r = t.leaf(RI_UINT, "XOffset", 101, "X Offset");
        r->value.u32 = {0, 100, 4};
        r->access = 7;
        r->attribute = 2;
        r->unit = t.text("pixel");
        return r;
    }

    HostTreeBuilder t;
    RegisterInfo* root = nullptr;
    // Each key maps to the host id plus 2000000, e.g. 2000104 for Temp's 104; DKXA_Missing's 999
    // has no host record at all.
    const tevo::MirrorIds mirror = {{"DKXA_Big", 2000108},  {"DKXA_Carrier", 2000109}, {"DKXA_Count", 2000106},
                                    {"DKXA_Gain", 2000107}, {"DKXA_LUT", 2000103},     {"DKXA_Missing", 2000999},
                                    {"DKXA_Mode", 2000102}, {"DKXA_Label", 2000105},   {"DKXA_Temp", 2000104},
                                    {"DKXA_XOffset", 2000101}};
};

TEST_F(Mirror, CopiesTheGroupPathsOncePerProcessInKeyOrder) {
    Fg_ParameterInfo store(2);
    RecordIndex records;
    const tevo::HostTree host(root);
    for (int process = 0; process < 2; ++process) {
        // Miscellaneous exists before the mirror call, yet the expected top-level list puts Direct
        // KX Access first: the category goes in front of the port's existing groups.
        store.addGroupInfo(process, nullptr, "Miscellaneous");
        tevo::addMirrorCategory(store, records, process, mirror, host);
    }
    // Groups appear as their first record is met in key order: Big creates Device1_Process1, Label
    // then creates Device1_Process0, Mode creates Buffer under it, and XOffset later joins that
    // same Buffer instead of a second one. Label coming before Mode shows the keys are taken
    // sorted, not in initializer order; copied groups keep the host identifiers P0 and BufferId.
    const char* expected =
        "Direct KX Access [(null)]\n"
        "  Device1_Process1 [(null)]\n"
        "    DKXA_Big 9 2000108\n"
        "    DKXA_Count 12 2000106\n"
        "    DKXA_Gain 11 2000107\n"
        "  Device1_Process0 [P0]\n"
        "    DKXA_Label 5 2000105\n"
        "    Buffer [BufferId]\n"
        "      DKXA_Mode 3 2000102\n"
        "      DKXA_XOffset 1 2000101\n"
        "    DKXA_Temp 6 2000104\n";
    for (int process = 0; process < 2; ++process) {
        EXPECT_EQ(topLevel(store, process), (std::vector<std::string>{"Direct KX Access", "Miscellaneous"}));
        std::string tree;
        render(store.getRegisterInfo(process), 0, tree);
        EXPECT_EQ(tree, expected) << process;
        // Both processes copy from one host tree, yet every record is indexed under, and tagged
        // with, its own port.
        for (int32_t id : {2000101, 2000102, 2000104, 2000105, 2000106, 2000107, 2000108}) {
            ASSERT_TRUE(records[process][id]) << id;
            EXPECT_EQ(records[process][id]->paramId, id);
            EXPECT_EQ(records[process][id]->port, process);
        }
        // The field record, the group carrier and the missing id leave no index entry at all.
        for (int32_t id : {2000103, 2000109, 2000999}) EXPECT_FALSE(records[process].contains(id)) << id;
    }
}

TEST_F(Mirror, RecordsCarryTheHostWords) {
    Fg_ParameterInfo store(1);
    RecordIndex records;
    tevo::addMirrorCategory(store, records, 0, mirror, tevo::HostTree(root));
    auto at = [&](int32_t id) { return records[0].at(id); };

    const RegisterInfo* offset = at(2000101);
    // The copy's name is the host record's display name, while its identifier is the DKXA key.
    EXPECT_STREQ(offset->name, "X Offset");
    EXPECT_EQ(offset->value.u32.min, 0u);
    EXPECT_EQ(offset->value.u32.max, 100u);
    EXPECT_EQ(offset->value.u32.step, 4u);
    EXPECT_EQ(offset->access, 7);
    EXPECT_EQ(offset->attribute, 2);
    EXPECT_EQ(offset->published, 1);
    EXPECT_STREQ(offset->unit, "pixel");

    // Enumeration entries keep the host's names, values and symbols in the host's order; entry 1
    // is On with value 5.
    const auto& mode = at(2000102)->value.enumeration;
    ASSERT_EQ(mode.entryCount, 2);
    EXPECT_STREQ(mode.entryNames[1], "On");
    EXPECT_EQ(mode.entryValues[1], 5);
    EXPECT_STREQ(mode.entrySymbols[1], "MODE_ON");

    const auto temperature = at(2000104)->value.f64;
    EXPECT_EQ(temperature.min, -40.0);
    EXPECT_EQ(temperature.max, 125.5);
    EXPECT_EQ(temperature.step, 0.25);
    EXPECT_STREQ(at(2000104)->unit, "Celsius");
    EXPECT_STREQ(at(2000105)->value.str.text, "abc");
    // Count's INT64_MAX maximum and Big's UINT64_MAX must pass through the copy unchanged.
    const auto count = at(2000106)->value.i64;
    EXPECT_EQ(count.min, -5);
    EXPECT_EQ(count.max, INT64_MAX);
    EXPECT_EQ(at(2000106)->published, 0);
    EXPECT_EQ(at(2000107)->value.i32.min, -3);
    const auto big = at(2000108)->value.u64;
    EXPECT_EQ(big.max, UINT64_MAX);
    EXPECT_EQ(big.step, 2u);
}

// A host without a tree leaves the group empty in every process.
TEST_F(Mirror, NoHostTreeLeavesTheGroupEmpty) {
    Fg_ParameterInfo store(2);
    RecordIndex records;
    for (int process = 0; process < 2; ++process) {
        tevo::addMirrorCategory(store, records, process, mirror, tevo::HostTree(nullptr));
        ASSERT_EQ(topLevel(store, process), std::vector<std::string>{"Direct KX Access"});
        // The group is still added, with zero children, and no record enters the index.
        EXPECT_EQ(store.getRegisterInfo(process)->value.group.childCount, 0);
    }
    EXPECT_TRUE(records.empty());
}

// Which categories an applet object gets from its switch and maps.
TEST(DirectAccess, CategoriesFollowTheSwitchAndTheMirrorMap) {
    // Status is read back with id 300 and width 32, Wide with id 7 and width 64.
    static const char kDesign[] =
        "design Test\n"
        "register Status 300 32 ro\n"
        "register Wide 7 64 rw\n";
    const struct {
        bool dra;
        bool mirrored;
        std::vector<std::string> groups;
    } rows[] = {
        {false, false, {}},
        {true, false, {"Direct Register Access"}},
        {false, true, {"Direct KX Access"}},
        {true, true, {"Direct KX Access", "Direct Register Access"}},
    };
    for (const auto& row : rows) {
        testing_support::MinimalApplet applet("TetraFrameMosaic", 2);
        // The length leaves out the array's terminating NUL.
        applet.useDesign(GlivLoadDesignFromBuffer(kDesign, sizeof kDesign - 1, 1));
        tevo::DesignMaps maps(nullptr);
        // row.dra sets both the switch passed to addDirectAccessCategories and the name maps the
        // register ids are listed in.
        if (row.dra) {
            // As the name maps hold them: the runtime's ids plus 1000000.
            maps.parameterNames = {{0, "FG_WIDTH"}, {1, "DRA_Status"}, {2, "DRA_Wide"}};
            // FG_WIDTH is in the maps but gets no record; only the two DRA_ names become children.
            maps.sdkParameterIds = {{"FG_WIDTH", 100}, {"DRA_Status", 1000300}, {"DRA_Wide", 1000007}};
        }
        // This one key alone is enough for the Direct KX Access group to appear.
        if (row.mirrored) maps.dkxaParameterIds = {{"DKXA_A", 2000005}};
        RecordIndex records;
        for (int process = 0; process < 2; ++process)
            tevo::addDirectAccessCategories(applet, records, maps, row.dra, process);

        for (int process = 0; process < 2; ++process) {
            const Fg_ParameterInfo& store = *applet.parameterInfo();
            EXPECT_EQ(topLevel(store, process), row.groups);
            if (!row.dra) continue;
            const RegisterInfo* group = store.getRegisterInfo(process);
            // With both categories present, Direct KX Access comes first, so the register group is
            // its next.
            if (row.mirrored) group = group->next;
            ASSERT_EQ(group->value.group.childCount, 2);
            EXPECT_STREQ(child(group, 0)->name, "Status (32)");
            EXPECT_EQ(child(group, 0)->paramId, 1000300);
            EXPECT_STREQ(child(group, 1)->name, "Wide (64)");
            EXPECT_EQ(child(group, 1)->type, RI_UINT64);
            // Wide's id 7 is indexed as 1000007 in each process.
            EXPECT_EQ(records[process][1000007], child(group, 1));
        }
    }
}

}  // namespace
