// The direct register access and design-mirror categories of a real area
// plug-in on the simulated board, with both environment switches on: the
// records every port lists, their agreement with the name lookups, and a
// host tree with null children and cycles.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "binding_support.h"
#include "grabcore_sim.h"
#include "host_tree_builder.h"
#include "plugin_fixture.h"

using testing_support::HostTreeBuilder;
using testing_support::Plugin;
using testing_support::ScopedEnv;

namespace {

std::vector<std::string> topLevel(const RegisterInfo* first) {
    std::vector<std::string> names;
    for (const RegisterInfo* r = first; r; r = r->next) names.push_back(r->name);
    return names;
}

const RegisterInfo* topGroup(const RegisterInfo* first, const std::string& name) {
    for (const RegisterInfo* r = first; r; r = r->next)
        if (name == r->name) return r;
    return nullptr;
}

const RegisterInfo* child(const RegisterInfo* group, int index) { return group->value.group.children[index]; }

// Every record below a group, depth first.
void leaves(const RegisterInfo* group, std::vector<const RegisterInfo*>& out) {
    for (int i = 0; i < group->value.group.childCount; ++i) {
        const RegisterInfo* r = child(group, i);
        if (r->type == RI_GROUP)
            leaves(r, out);
        else
            out.push_back(r);
    }
}

// Each test starts from a reset host, which forgets a tree a test installed.
using DirectAccess = testing_support::OpenedPlugin;

// The registers of the TetraFrameMosaic design, as its design file lists
// them; the read-only one (direction 0) is the only read-only record.
TEST_F(DirectAccess, EveryPortListsTheRegistersAndTheMirroredParameters) {
    ScopedEnv dra("TEVO_ENABLE_DRA", "1");
    ScopedEnv mirror("TEVO_ENABLE_DKXA", "on");
    Plugin& p = open("TetraFrameMosaic");
    const struct {
        const char* display;
        const char* name;
        int32_t id;
        int kind;
        uint64_t max;
        int access = 7;
    } registers[] = {
        {"Device1_Process0_BoardStatus_Version (32)", "DRA_Device1_Process0_BoardStatus_Version", 1000256, RI_UINT,
         4294967295u, 1},
        {"Device1_Process0_Buffer_0_DRAM_BaseAddress (32)", "DRA_Device1_Process0_Buffer_0_DRAM_BaseAddress", 1000260,
         RI_UINT, 4294967295u},
        {"Device1_Process0_BoardStatus_TimeStamp (48)", "DRA_Device1_Process0_BoardStatus_TimeStamp", 1000264,
         RI_UINT64, 281474976710655ull},
        {"Device1_Process1_Buffer_0_DRAM_BaseAddress (32)", "DRA_Device1_Process1_Buffer_0_DRAM_BaseAddress", 1000512,
         RI_UINT, 4294967295u},
        {"Device1_Process4_Trigger_SoftwareTriggerPulse (1)", "DRA_Device1_Process4_Trigger_SoftwareTriggerPulse",
         1000768, RI_UINT, 1},
    };
    // The mirrored names as the parameter list gives them.
    std::set<std::string> mirrored;
    for (int i = 0; i < p.api.Fg_getNrOfParameter(p.fg()); ++i) {
        const std::string name = p.api.Fg_getParameterName(p.fg(), i);
        if (name.starts_with("DKXA_")) mirrored.insert(name);
    }
    ASSERT_GT(mirrored.size(), 100u);

    for (int port = 0; port < 4; ++port) {
        const RegisterInfo* first = p.api.Fg_getParameterInfo(p.fg(), port);
        const std::vector<std::string> top = topLevel(first);
        ASSERT_GE(top.size(), 3u);
        EXPECT_EQ(std::vector<std::string>(top.begin(), top.begin() + 3),
                  (std::vector<std::string>{"Direct KX Access", "Direct Register Access", "Miscellaneous"}));

        const RegisterInfo* group = topGroup(first, "Direct Register Access");
        ASSERT_EQ(group->value.group.childCount, 5);
        for (int i = 0; i < 5; ++i) {
            const auto& expected = registers[i];
            const RegisterInfo* r = child(group, i);
            EXPECT_STREQ(r->name, expected.display);
            EXPECT_STREQ(r->identifier, expected.name);
            EXPECT_EQ(r->paramId, expected.id);
            EXPECT_EQ(p.api.Fg_getParameterIdByName(p.fg(), expected.name), expected.id);
            EXPECT_EQ(r->type, expected.kind);
            EXPECT_EQ(r->access, expected.access) << expected.name;
            EXPECT_EQ(r->port, port);
            const uint64_t max = r->type == RI_UINT ? r->value.u32.max : static_cast<uint64_t>(r->value.u64.max);
            EXPECT_EQ(max, expected.max) << expected.name;
        }

        // The host groups by process, copied in the order their first
        // mirrored name comes; each mirrored name once, under its own id.
        const RegisterInfo* kx = topGroup(first, "Direct KX Access");
        std::vector<std::string> groups;
        for (int i = 0; i < kx->value.group.childCount; ++i) groups.push_back(child(kx, i)->name);
        EXPECT_EQ(groups, (std::vector<std::string>{"Device1_Process0", "Device1_Process1", "Device1_Process2",
                                                    "Device1_Process3", "Device1_Process4"}));
        std::vector<const RegisterInfo*> records;
        leaves(kx, records);
        std::set<std::string> listed;
        for (const RegisterInfo* r : records) {
            listed.insert(r->identifier);
            EXPECT_EQ(p.api.Fg_getParameterIdByName(p.fg(), r->identifier), r->paramId) << r->identifier;
            EXPECT_EQ(r->port, port);
        }
        EXPECT_EQ(records.size(), mirrored.size());
        EXPECT_EQ(listed, mirrored);
    }

    // The description of a port renders the mirror and, as ever, leaves the
    // registers out.
    unsigned int size = 0;
    ASSERT_EQ(p.api.Fg_getParameterInfoXML(p.fg(), 2, nullptr, &size), 0);
    std::string xml(size, '\0');
    ASSERT_EQ(p.api.Fg_getParameterInfoXML(p.fg(), 2, xml.data(), &size), 0);
    EXPECT_EQ(xml.find("DRA_"), std::string::npos);
    EXPECT_NE(xml.find("<Integer Name='DKXA_Device1_Process0_"), std::string::npos);
}

TEST_F(DirectAccess, SwitchesOffListNeitherCategory) {
    ScopedEnv dra("TEVO_ENABLE_DRA", "no");
    ScopedEnv mirror("TEVO_ENABLE_DKXA", nullptr);
    Plugin& p = open("UnoFrameMono");
    const RegisterInfo* first = p.api.Fg_getParameterInfo(p.fg(), 0);
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->name, "Miscellaneous");
    for (const std::string& name : topLevel(first)) EXPECT_FALSE(name.starts_with("Direct")) << name;
}

// A host whose tree has null children and cycles through children and
// next: the plug-in opens, and every port mirrors what the tree holds.
TEST_F(DirectAccess, HostTreeWithNullChildrenAndCycles) {
    HostTreeBuilder t;
    RegisterInfo* top = t.group("Top", {}, "TopId");
    RegisterInfo* sub = t.group("Sub", {nullptr, top, t.enumeration("Bravo", 4243, {{"Off", 0, "OFF"}})});
    t.setChildren(top, {nullptr, t.leaf(RI_UINT, "Alpha", 4242), sub, t.leaf(RI_UINT_FIELD, "Table", 4245)});
    RegisterInfo* second = t.group("Second", {t.leaf(RI_DOUBLE, "Charlie", 4244), nullptr});
    top->next = second;
    second->next = top;
    simhost_set_id("Alpha", 4242);
    simhost_set_id("Bravo", 4243);
    simhost_set_id("Charlie", 4244);
    simhost_set_parameter_info(top);

    ScopedEnv mirror("TEVO_ENABLE_DKXA", "yes");
    Plugin& p = open("BinaFrameMosaic");
    for (int port = 0; port < 2; ++port) {
        const RegisterInfo* kx = p.api.Fg_getParameterInfo(p.fg(), port);
        ASSERT_STREQ(kx->name, "Direct KX Access");
        ASSERT_EQ(kx->value.group.childCount, 2);
        const RegisterInfo* topCopy = child(kx, 0);
        EXPECT_STREQ(topCopy->name, "Top");
        EXPECT_STREQ(topCopy->identifier, "TopId");
        ASSERT_EQ(topCopy->value.group.childCount, 2);
        EXPECT_STREQ(child(topCopy, 0)->identifier, "DKXA_Alpha");
        EXPECT_EQ(child(topCopy, 0)->paramId, 2004242);
        const RegisterInfo* subCopy = child(topCopy, 1);
        EXPECT_STREQ(subCopy->name, "Sub");
        ASSERT_EQ(subCopy->value.group.childCount, 1);
        EXPECT_STREQ(child(subCopy, 0)->identifier, "DKXA_Bravo");
        EXPECT_STREQ(child(subCopy, 0)->value.enumeration.entrySymbols[0], "OFF");
        const RegisterInfo* secondCopy = child(kx, 1);
        EXPECT_STREQ(secondCopy->name, "Second");
        ASSERT_EQ(secondCopy->value.group.childCount, 1);
        EXPECT_STREQ(child(secondCopy, 0)->identifier, "DKXA_Charlie");
        EXPECT_EQ(child(secondCopy, 0)->paramId, 2004244);
    }
}

}  // namespace
