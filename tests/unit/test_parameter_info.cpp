/*
 * Exercises Fg_ParameterInfo, a per-port store of RegisterInfo records. Top-level groups form a
 * newest-first list of roots per port, and groups and typed parameter records added under a parent
 * group keep creation order in its children array. An add is refused with null when the port is
 * out of range or finalized, or when the parent is not a group of the same port and store. init
 * empties and reopens a port, finalize closes it to adds, and destroy and the destructor free
 * records. Enumeration entries are filled by index or shared from a static table, and texts are
 * copied unless a ConstantTexts guard is in scope.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "tevo/parameter_info.h"

namespace {

// Records are packed to 4 bytes, so on 64-bit builds a pointer member may be
// misaligned: checks compare copies instead of binding references to it.
template <typename T>
T* ptr(T* value) {
    return value;
}

class ParameterInfoStore : public ::testing::Test {
protected:
    // Two ports, 0 and 1; port 2 is already out of range.
    Fg_ParameterInfo store{2};
};

TEST_F(ParameterInfoStore, TopLevelGroupsComeNewestFirst) {
    RegisterInfo* a = store.addGroupInfo(0, nullptr, "A");
    RegisterInfo* b = store.addGroupInfo(0, nullptr, "B");
    RegisterInfo* c = store.addGroupInfo(0, nullptr, "C");
    ASSERT_TRUE(a && b && c);

    // getRegisterInfo answers the newest root. getNextRegisterInfo with null starts at that root
    // and then follows next links toward older roots, ending in null.
    EXPECT_EQ(store.getRegisterInfo(0), c);
    EXPECT_EQ(store.getNextRegisterInfo(nullptr, 0), c);
    EXPECT_EQ(store.getNextRegisterInfo(c, 0), b);
    EXPECT_EQ(store.getNextRegisterInfo(b, 0), a);
    EXPECT_EQ(store.getNextRegisterInfo(a, 0), nullptr);
    // prev points back to the newer neighbour, so the newest root has none.
    EXPECT_EQ(ptr(c->prev), nullptr);
    EXPECT_EQ(ptr(b->prev), c);
    EXPECT_EQ(ptr(a->prev), b);

    // A top-level group has level 0, no parent name, identifier or unit, and an empty children
    // array.
    for (RegisterInfo* group : {a, b, c}) {
        EXPECT_EQ(group->type, RI_GROUP);
        EXPECT_EQ(group->level, 0);
        EXPECT_EQ(ptr(group->parentName), nullptr);
        EXPECT_EQ(ptr(group->identifier), nullptr);
        EXPECT_EQ(ptr(group->unit), nullptr);
        EXPECT_EQ(group->port, 0);
        EXPECT_EQ(group->value.group.childCount, 0);
        EXPECT_EQ(ptr(group->value.group.children), nullptr);
    }
    // Port 1 holds nothing, and port 2 is out of range, so both answer null.
    EXPECT_EQ(store.getRegisterInfo(1), nullptr);
    EXPECT_EQ(store.getNextRegisterInfo(nullptr, 2), nullptr);
}

TEST_F(ParameterInfoStore, ChildrenKeepCreationOrderAndDepth) {
    RegisterInfo* top = store.addGroupInfo(1, nullptr, "Trigger");
    // The arguments are parent, name, identifier, min, max, step, access, attribute, published,
    // unit, parameter id and port.
    RegisterInfo* first = store.addInfoUInt(top, "Width", "FG_WIDTH", 0, 10, 1, 3, 1, 1, "", 100, 1);
    RegisterInfo* sub = store.addGroupInfo(1, top, "Pulse Form Generator 0");
    RegisterInfo* last = store.addInfoInt(top, "Offset", "FG_OFFSET", -1, 1, 1, 3, 1, 1, nullptr, 101, 1);
    RegisterInfo* deep = store.addGroupInfo(1, sub, "Deeper");
    ASSERT_TRUE(first && sub && last && deep);

    // Children of any kind share one array in creation order, and nextChildIndex is the index the
    // next child will get.
    ASSERT_EQ(top->value.group.childCount, 3);
    EXPECT_EQ(top->value.group.nextChildIndex, 3);
    const RegisterInfo* expected[] = {first, sub, last};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(top->value.group.children[i], expected[i]);
        // Each child's index is its position in the parent's array.
        EXPECT_EQ(expected[i]->index, i);
        // Children are reached only through the parent's array; next and prev link top-level roots
        // alone.
        EXPECT_EQ(ptr(expected[i]->next), nullptr);
        EXPECT_EQ(ptr(expected[i]->prev), nullptr);
    }
    EXPECT_EQ(sub->level, 1);
    EXPECT_STREQ(sub->parentName, "Trigger");
    // parentName is the record's own copy of the parent's name, not a pointer to it.
    EXPECT_NE(ptr(sub->parentName), ptr(top->name));
    // level counts depth: Deeper sits under Pulse Form Generator 0, which sits under Trigger, so
    // it is 2. Its index restarts at 0 in its own parent.
    EXPECT_EQ(deep->level, 2);
    EXPECT_STREQ(deep->parentName, "Pulse Form Generator 0");
    EXPECT_EQ(deep->index, 0);
    EXPECT_EQ(ptr(first->parentName), nullptr);
    // A null unit stays null rather than becoming an empty text.
    EXPECT_EQ(ptr(last->unit), nullptr);
    // Child groups are not part of the top-level list.
    EXPECT_EQ(store.getRegisterInfo(1), top);
    EXPECT_EQ(ptr(top->next), nullptr);
}

TEST_F(ParameterInfoStore, UIntRecordCopiesEverything) {
    RegisterInfo* group = store.addGroupInfo(0, nullptr, "Sensor Geometry");
    // This earlier child takes index 0, so the width record gets index 1.
    store.addInfoUInt(group, "Sensor Height", "FG_SENSORHEIGHT", 1, 2, 1, 3, 1, 1, "pixel", 200221, 0);
    char name[] = "Sensor Width";
    char identifier[] = "FG_SENSORWIDTH";
    char unit[] = "pixel";
    RegisterInfo* r = store.addInfoUInt(group, name, identifier, 8, 8192, 1, 3, 2, 1, unit, 200220, 0);
    ASSERT_NE(r, nullptr);
    // Overwriting the caller's buffers after the add proves that name, identifier and unit were
    // copied.
    std::memset(name, 'x', sizeof name - 1);
    std::memset(identifier, 'x', sizeof identifier - 1);
    std::memset(unit, 'x', sizeof unit - 1);

    EXPECT_EQ(r->type, RI_UINT);
    EXPECT_EQ(r->index, 1);
    EXPECT_STREQ(r->name, "Sensor Width");
    EXPECT_STREQ(r->identifier, "FG_SENSORWIDTH");
    EXPECT_EQ(r->value.u32.min, 8u);
    EXPECT_EQ(r->value.u32.max, 8192u);
    EXPECT_EQ(r->value.u32.step, 1u);
    EXPECT_EQ(r->access, 3);
    EXPECT_EQ(r->attribute, 2);
    EXPECT_EQ(r->published, 1);
    EXPECT_EQ(r->paramId, 200220);
    EXPECT_STREQ(r->unit, "pixel");
    EXPECT_EQ(r->port, 0);
}

TEST_F(ParameterInfoStore, ValueAreaPerKind) {
    RegisterInfo* g = store.addGroupInfo(0, nullptr, "G");

    RegisterInfo* i32 = store.addInfoInt(g, "i", "I", -5, 5, 2, 3, 1, 1, "", 1, 0);
    EXPECT_EQ(i32->type, RI_INT);
    EXPECT_EQ(i32->value.i32.min, -5);
    EXPECT_EQ(i32->value.i32.max, 5);
    EXPECT_EQ(i32->value.i32.step, 2);

    RegisterInfo* u64 = store.addInfoUInt64(g, "u", "U", 1, UINT64_MAX, 3, 3, 1, 1, "", 2, 0);
    EXPECT_EQ(u64->type, RI_UINT64);
    EXPECT_EQ(u64->value.u64.min, 1u);
    EXPECT_EQ(u64->value.u64.max, UINT64_MAX);
    EXPECT_EQ(u64->value.u64.step, 3u);

    RegisterInfo* i64 = store.addInfoInt64(g, "s", "S", INT64_MIN, INT64_MAX, 1, 3, 1, 1, "", 3, 0);
    EXPECT_EQ(i64->type, RI_INT64);
    EXPECT_EQ(i64->value.i64.min, INT64_MIN);
    EXPECT_EQ(i64->value.i64.max, INT64_MAX);

    // Double limits and step are kept exactly, and the unit bytes come back as they were given.
    RegisterInfo* dbl = store.addInfoDouble(g, "d", "D", 0.00625, 1.5e12, 0.5, 3, 1, 1, "\xB5s", 4, 0);
    EXPECT_EQ(dbl->type, RI_DOUBLE);
    EXPECT_EQ(dbl->value.f64.min, 0.00625);
    EXPECT_EQ(dbl->value.f64.max, 1.5e12);
    EXPECT_EQ(dbl->value.f64.step, 0.5);
    EXPECT_STREQ(dbl->unit, "\xB5s");

    // Field kinds keep the element count and a copy of min; the step is dropped.
    RegisterInfo* uf = store.addInfoUIntField(g, "uf", "UF", 4096, 7, 16383, 99, 3, 1, 1, "", 5, 0);
    EXPECT_EQ(uf->type, RI_UINT_FIELD);
    EXPECT_EQ(uf->value.ufield.min, 7u);
    EXPECT_EQ(uf->value.ufield.max, 16383u);
    EXPECT_EQ(uf->value.ufield.elementCount, 4096);
    // zero is 0 for every field kind here, with min2 repeating min.
    EXPECT_EQ(uf->value.ufield.zero, 0);
    EXPECT_EQ(uf->value.ufield.min2, 7u);

    RegisterInfo* sf = store.addInfoIntField(g, "if", "IF", 8, -3, 3, 99, 3, 1, 1, "", 6, 0);
    EXPECT_EQ(sf->type, RI_INT_FIELD);
    EXPECT_EQ(sf->value.ifield.min, -3);
    EXPECT_EQ(sf->value.ifield.max, 3);
    EXPECT_EQ(sf->value.ifield.elementCount, 8);
    EXPECT_EQ(sf->value.ifield.zero, 0);
    EXPECT_EQ(sf->value.ifield.min2, -3);

    RegisterInfo* df = store.addInfoDoubleField(g, "df", "DF", 3, -1.5, 2.5, 99.0, 3, 1, 1, "", 7, 0);
    EXPECT_EQ(df->type, RI_DOUBLE_FIELD);
    EXPECT_EQ(df->value.dfield.min, -1.5);
    EXPECT_EQ(df->value.dfield.max, 2.5);
    EXPECT_EQ(df->value.dfield.elementCount, 3);
    EXPECT_EQ(df->value.dfield.zero, 0);
    EXPECT_EQ(df->value.dfield.min2, -1.5);

    RegisterInfo* text = store.addInfoString(g, "t", "T", "initial", 3, 1, 1, "", 8, 0);
    EXPECT_EQ(text->type, RI_STRING);
    EXPECT_EQ(text->value.str.zero, 0);
    EXPECT_STREQ(text->value.str.text, "initial");
    // A null initial text stays null rather than becoming empty.
    RegisterInfo* empty = store.addInfoString(g, "n", "N", nullptr, 3, 1, 1, nullptr, 9, 0);
    EXPECT_EQ(ptr(empty->value.str.text), nullptr);

    // All nine records, whatever their kind, are children of g in creation order.
    EXPECT_EQ(g->value.group.childCount, 9);
}

// Every refused add returns null and leaves parent, port list and roots as
// they were.
TEST_F(ParameterInfoStore, RefusedAddsChangeNothing) {
    RegisterInfo* group = store.addGroupInfo(0, nullptr, "G");
    RegisterInfo* param = store.addInfoUInt(group, "p", "P", 0, 1, 1, 3, 1, 1, "", 1, 0);
    // Port 1 is finalized while still empty, so adds on it can be checked for refusal.
    store.finalize(1);
    // Kept to prove no refused add reallocated the children array.
    RegisterInfo* const* childrenBefore = group->value.group.children;

    struct Case {
        const char* what;
        std::function<RegisterInfo*()> add;
    };
    const Case cases[] = {
        {"port == portCount", [&] { return store.addInfoUInt(group, "x", "X", 0, 1, 1, 3, 1, 1, "", 2, 2); }},
        {"negative port", [&] { return store.addInfoInt(group, "x", "X", 0, 1, 1, 3, 1, 1, "", 2, -1); }},
        {"finalized port", [&] { return store.addInfoDouble(group, "x", "X", 0, 1, 1, 3, 1, 1, "", 2, 1); }},
        {"null parent", [&] { return store.addInfoString(nullptr, "x", "X", "", 3, 1, 1, "", 2, 0); }},
        {"parameter as parent", [&] { return store.addInfoEnum(param, "x", "X", 2, 3, 1, 1, "", 2, 0); }},
        {"negative entry count", [&] { return store.addInfoEnum(group, "x", "X", -1, 3, 1, 1, "", 2, 0); }},
        {"field, null parent",
         [&] { return store.addInfoUIntField(nullptr, "x", "X", 4, 0, 1, 1, 3, 1, 1, "", 2, 0); }},
        {"group on port == portCount", [&] { return store.addGroupInfo(2, nullptr, "X"); }},
        {"group on finalized port", [&] { return store.addGroupInfo(1, nullptr, "X"); }},
        {"group under a parameter", [&] { return store.addGroupInfo(0, param, "X"); }},
    };
    // After each refusal, the group's count, next index and array, and the roots of both ports,
    // are as before.
    for (const Case& c : cases) {
        EXPECT_EQ(c.add(), nullptr) << c.what;
        EXPECT_EQ(group->value.group.childCount, 1) << c.what;
        EXPECT_EQ(group->value.group.nextChildIndex, 1) << c.what;
        EXPECT_EQ(ptr(group->value.group.children), childrenBefore) << c.what;
        EXPECT_EQ(store.getRegisterInfo(0), group) << c.what;
        EXPECT_EQ(store.getRegisterInfo(1), nullptr) << c.what;
    }
}

// A parent must be a group of the same port of this store. Anything else
// is refused before it is read: the record would be owned by one list and
// hang in another forest, or a host record's children array would be
// replaced and freed by the store.
TEST_F(ParameterInfoStore, ParentsOfOtherPortsStoresOrTheHostAreRefusedUntouched) {
    RegisterInfo* own = store.addGroupInfo(0, nullptr, "Own");
    RegisterInfo* otherPort = store.addGroupInfo(1, nullptr, "Other port");
    Fg_ParameterInfo otherStore(2);
    RegisterInfo* otherStoreGroup = otherStore.addGroupInfo(0, nullptr, "Other store");
    RegisterInfo* otherStoreEnum = otherStore.addInfoEnum(otherStoreGroup, "e", "E", 1, 3, 1, 1, "", 1, 0);
    // A group record built on the stack with a one-slot children array, neither created by the
    // store, so any write to it by the store would show.
    RegisterInfo* hostChildren[1] = {nullptr};
    RegisterInfo host{};
    host.type = RI_GROUP;
    host.value.group.childCount = 1;
    host.value.group.children = hostChildren;
    host.value.group.nextChildIndex = 1;
    ASSERT_TRUE(own && otherPort && otherStoreGroup && otherStoreEnum);

    struct Case {
        const char* what;
        RegisterInfo* parent;
    };
    const Case cases[] = {
        {"group of another port", otherPort},
        {"group of another store", otherStoreGroup},
        {"record of the host", &host},
    };
    for (const Case& c : cases) {
        // A whole copy of the parent, taken before the attempts, so its fields can be compared
        // afterwards.
        const RegisterInfo before = *c.parent;
        EXPECT_EQ(store.addGroupInfo(0, c.parent, "x"), nullptr) << c.what;
        EXPECT_EQ(store.addInfoUInt(c.parent, "x", "X", 0, 1, 1, 3, 1, 1, "", 2, 0), nullptr) << c.what;
        EXPECT_EQ(store.addInfoString(c.parent, "x", "X", "", 3, 1, 1, "", 2, 0), nullptr) << c.what;
        EXPECT_EQ(c.parent->value.group.childCount, before.value.group.childCount) << c.what;
        EXPECT_EQ(ptr(c.parent->value.group.children), ptr(before.value.group.children)) << c.what;
        EXPECT_EQ(c.parent->value.group.nextChildIndex, before.value.group.nextChildIndex) << c.what;
    }
    EXPECT_EQ(own->value.group.childCount, 0);
    EXPECT_EQ(store.getRegisterInfo(0), own);
    EXPECT_EQ(ptr(own->next), nullptr);
    EXPECT_EQ(store.addEnumNameValue(otherStoreEnum, 0, "On", 1, "FG_ON"), -1) << "entries of another store's record";
    // The refused entry was never written, so its name stays null.
    EXPECT_EQ(ptr(otherStoreEnum->value.enumeration.entryNames[0]), nullptr);

    // A group of a cleared port is gone; adding under it is refused without
    // reading the freed record (the sanitizers would see a read).
    store.init(1);
    // init(1) freed otherPort along with the rest of port 1, and both adds under it are refused.
    EXPECT_EQ(store.addInfoUInt(otherPort, "x", "X", 0, 1, 1, 3, 1, 1, "", 2, 1), nullptr);
    EXPECT_EQ(store.addGroupInfo(1, otherPort, "x"), nullptr);
    EXPECT_EQ(store.getRegisterInfo(1), nullptr);
}

TEST_F(ParameterInfoStore, InitEmptiesAndReopensAPort) {
    RegisterInfo* group = store.addGroupInfo(0, nullptr, "G");
    store.addInfoUInt(group, "p", "P", 0, 1, 1, 3, 1, 1, "", 1, 0);
    store.addGroupInfo(1, nullptr, "Other");
    store.finalize(0);
    // After finalize(0), even a top-level group is refused on that port.
    EXPECT_EQ(store.addGroupInfo(0, nullptr, "Late"), nullptr);

    // init clears port 0 and reopens it for adds, while port 1 keeps its Other group.
    store.init(0);
    EXPECT_EQ(store.getRegisterInfo(0), nullptr);
    RegisterInfo* again = store.addGroupInfo(0, nullptr, "Again");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(ptr(again->next), nullptr);
    EXPECT_NE(store.addInfoUInt(again, "p", "P", 0, 1, 1, 3, 1, 1, "", 1, 0), nullptr);
    ASSERT_NE(store.getRegisterInfo(1), nullptr);
    EXPECT_STREQ(store.getRegisterInfo(1)->name, "Other");

    // Out-of-range ports are ignored.
    store.init(-1);
    store.init(2);
    store.destroy(5);
    store.finalize(-3);
}

TEST_F(ParameterInfoStore, DestroyLeavesNoDanglingRoot) {
    store.addGroupInfo(0, nullptr, "G");
    // destroy frees the port's records and resets its root, so both lookups answer null instead of
    // a freed record, and the port still accepts adds afterwards.
    store.destroy(0);
    EXPECT_EQ(store.getRegisterInfo(0), nullptr);
    EXPECT_EQ(store.getNextRegisterInfo(nullptr, 0), nullptr);
    EXPECT_NE(store.addGroupInfo(0, nullptr, "H"), nullptr);
}

TEST(ParameterInfoPorts, StoreWithoutPortsRefusesEverything) {
    // A zero or negative count gives getPortCount 0, so port 0 is already out of range for every
    // call.
    for (int ports : {0, -4}) {
        Fg_ParameterInfo store(ports);
        EXPECT_EQ(store.getPortCount(), 0);
        EXPECT_EQ(store.addGroupInfo(0, nullptr, "G"), nullptr);
        EXPECT_EQ(store.getRegisterInfo(0), nullptr);
        EXPECT_EQ(store.getNextRegisterInfo(nullptr, 0), nullptr);
    }
}

TEST_F(ParameterInfoStore, EnumerationEntries) {
    RegisterInfo* g = store.addGroupInfo(0, nullptr, "G");
    // Three entries are created, each starting with a null name and symbol and value 0, and are
    // filled by index.
    RegisterInfo* e = store.addInfoEnum(g, "Trigger Mode", "FG_TRIGGERMODE", 3, 3, 1, 1, "", 200500, 0);
    ASSERT_NE(e, nullptr);
    auto& entries = e->value.enumeration;
    ASSERT_EQ(entries.entryCount, 3);

    EXPECT_EQ(store.addEnumNameValue(e, 0, "Off", 0, "FG_OFF"), 0);
    // Index 2 is filled before index 1, which stays empty.
    EXPECT_EQ(store.addEnumNameValue(e, 2, "Plain", 7, nullptr), 0);

    EXPECT_STREQ(entries.entryNames[0], "Off");
    EXPECT_EQ(entries.entryValues[0], 0);
    EXPECT_STREQ(entries.entrySymbols[0], "FG_OFF");
    // Never filled.
    EXPECT_EQ(entries.entryNames[1], nullptr);
    EXPECT_EQ(entries.entryValues[1], 0);
    EXPECT_EQ(entries.entrySymbols[1], nullptr);
    // Null symbol.
    EXPECT_STREQ(entries.entryNames[2], "Plain");
    EXPECT_EQ(entries.entryValues[2], 7);
    EXPECT_EQ(entries.entrySymbols[2], nullptr);

    // A second call replaces the entry, also back to a null symbol.
    EXPECT_EQ(store.addEnumNameValue(e, 0, "On", 1, nullptr), 0);
    EXPECT_STREQ(entries.entryNames[0], "On");
    EXPECT_EQ(entries.entryValues[0], 1);
    EXPECT_EQ(entries.entrySymbols[0], nullptr);

    // Anything but an entry of an enumeration is refused without a change.
    RegisterInfo* notEnum = store.addInfoUInt(g, "p", "P", 0, 1, 1, 3, 1, 1, "", 1, 0);
    // Index 3 is one past entryCount, and -1 is below 0.
    EXPECT_EQ(store.addEnumNameValue(e, 3, "x", 9, "X"), -1);
    EXPECT_EQ(store.addEnumNameValue(e, -1, "x", 9, "X"), -1);
    EXPECT_EQ(store.addEnumNameValue(notEnum, 0, "x", 9, "X"), -1);
    EXPECT_EQ(store.addEnumNameValue(g, 0, "x", 9, "X"), -1);
    EXPECT_EQ(store.addEnumNameValue(nullptr, 0, "x", 9, "X"), -1);
    EXPECT_STREQ(entries.entryNames[0], "On");
    // The refused call wrote nothing into notEnum's value area.
    EXPECT_EQ(notEnum->value.u32.max, 1u);

    RegisterInfo* none = store.addInfoEnum(g, "n", "N", 0, 3, 1, 1, "", 2, 0);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->value.enumeration.entryCount, 0);
    // With entryCount 0 there is no index to fill, so even index 0 is refused.
    EXPECT_EQ(store.addEnumNameValue(none, 0, "x", 1, "X"), -1);
}

// Texts are copied, unless the caller vouches that they outlive the store.
TEST_F(ParameterInfoStore, ConstantTextsAreReferencedOnlyWhileDeclared) {
    static const char kName[] = "Width", kId[] = "FG_WIDTH", kUnit[] = "px";
    RegisterInfo* g = store.addGroupInfo(0, nullptr, "G");
    RegisterInfo* copied = store.addInfoUInt(g, kName, kId, 0, 1, 1, 3, 1, 1, kUnit, 100, 0);
    RegisterInfo* referenced = nullptr;
    {
        // While the guard lives, adds keep the caller's pointers for name, identifier and unit.
        // Leaving the scope restores copying, as 'after' shows.
        const Fg_ParameterInfo::ConstantTexts constant(store);
        referenced = store.addInfoUInt(g, kName, kId, 0, 1, 1, 3, 1, 1, kUnit, 101, 0);
    }
    RegisterInfo* after = store.addInfoUInt(g, kName, kId, 0, 1, 1, 3, 1, 1, kUnit, 102, 0);
    ASSERT_TRUE(copied && referenced && after);
    EXPECT_EQ(ptr(referenced->name), kName);
    EXPECT_EQ(ptr(referenced->identifier), kId);
    EXPECT_EQ(ptr(referenced->unit), kUnit);
    for (RegisterInfo* r : {copied, after}) {
        EXPECT_NE(ptr(r->name), kName);
        EXPECT_STREQ(r->name, kName);
        EXPECT_NE(ptr(r->unit), kUnit);
    }
}

// Records of one static table share its entries across records and ports;
// changing an entry of one leaves the others, and the table, as they were.
TEST_F(ParameterInfoStore, TableEnumerationsShareEntriesUntilOneChanges) {
    const std::string longText(300, 'x');
    // The null text shows as empty and the 300-character text is cut to the 255 passed as the text
    // limit. The null symbol stays null.
    const tevo::EnumTableEntry rows[] = {{"Low", 0, "FG_LOW"}, {nullptr, 1, nullptr}, {longText.c_str(), 2, "FG_LONG"}};
    RegisterInfo* g0 = store.addGroupInfo(0, nullptr, "G");
    RegisterInfo* g1 = store.addGroupInfo(1, nullptr, "G");
    RegisterInfo* a = store.addInfoEnumTable(g0, "A", "FG_A", rows, 3, 255, 3, 1, 1, "", 1, 0);
    RegisterInfo* b = store.addInfoEnumTable(g0, "B", "FG_B", rows, 3, 255, 3, 1, 1, "", 2, 0);
    // c takes only the first two rows of the table, on port 1.
    RegisterInfo* c = store.addInfoEnumTable(g1, "C", "FG_C", rows, 2, 255, 3, 1, 1, "", 3, 1);
    ASSERT_TRUE(a && b && c);
    for (RegisterInfo* r : {a, b}) {
        const auto& e = r->value.enumeration;
        ASSERT_EQ(e.entryCount, 3);
        EXPECT_STREQ(e.entryNames[0], "Low");
        EXPECT_STREQ(e.entryNames[1], "") << "a null text shows as empty";
        EXPECT_EQ(std::string(e.entryNames[2]), longText.substr(0, 255));
        EXPECT_EQ(e.entryValues[2], 2);
        EXPECT_STREQ(e.entrySymbols[0], "FG_LOW");
        EXPECT_EQ(e.entrySymbols[1], nullptr);
    }
    EXPECT_EQ(c->value.enumeration.entryCount, 2);

    // Changing one entry of a gives a its own entries, with the other entries copied over. b, c
    // and the table itself still hold the original values.
    ASSERT_EQ(store.addEnumNameValue(a, 0, "High", 9, "FG_HIGH"), 0);
    EXPECT_STREQ(a->value.enumeration.entryNames[0], "High");
    EXPECT_EQ(a->value.enumeration.entryValues[0], 9);
    EXPECT_STREQ(a->value.enumeration.entryNames[2], b->value.enumeration.entryNames[2]) << "the rest copied";
    EXPECT_STREQ(b->value.enumeration.entryNames[0], "Low");
    EXPECT_EQ(b->value.enumeration.entryValues[0], 0);
    EXPECT_STREQ(c->value.enumeration.entryNames[0], "Low");
    EXPECT_STREQ(rows[0].text, "Low");

    // A port torn down leaves the other port's records of the table intact.
    store.destroy(0);
    EXPECT_STREQ(c->value.enumeration.entryNames[0], "Low");
    // A null table is refused.
    EXPECT_EQ(store.addInfoEnumTable(g1, "D", "FG_D", nullptr, 1, 255, 3, 1, 1, "", 4, 1), nullptr);
}

// A forest of every kind on several ports, torn down by init, destroy and
// the destructor: the sanitizer build reports any leak or double free.
TEST(ParameterInfoOwnership, EveryKindIsFreed) {
    // Three ports, each with a forest holding one record of every kind, are freed in three
    // different ways below.
    Fg_ParameterInfo store(3);
    for (int port = 0; port < 3; ++port) {
        RegisterInfo* top = store.addGroupInfo(port, nullptr, "Top");
        RegisterInfo* sub = store.addGroupInfo(port, top, "Sub");
        store.addInfoUInt(sub, "a", "A", 0, 1, 1, 3, 1, 1, "u", 1, port);
        store.addInfoInt(sub, "b", "B", 0, 1, 1, 3, 1, 1, nullptr, 2, port);
        store.addInfoUInt64(sub, "c", "C", 0, 1, 1, 3, 1, 1, "u", 3, port);
        store.addInfoInt64(top, "d", "D", 0, 1, 1, 3, 1, 1, "u", 4, port);
        store.addInfoDouble(top, "e", "E", 0, 1, 1, 3, 1, 1, "u", 5, port);
        store.addInfoUIntField(top, "f", "F", 2, 0, 1, 1, 3, 1, 1, "u", 6, port);
        store.addInfoIntField(top, "g", "G", 2, 0, 1, 1, 3, 1, 1, "u", 7, port);
        store.addInfoDoubleField(top, "h", "H", 2, 0, 1, 1, 3, 1, 1, "u", 8, port);
        store.addInfoString(top, "i", "I", "text", 3, 1, 1, "u", 9, port);
        RegisterInfo* e = store.addInfoEnum(top, "j", "J", 2, 3, 1, 1, "u", 10, port);
        store.addEnumNameValue(e, 0, "zero", 0, "Z");
        // Refilling entry 0 replaces its name and symbol, so the sanitizer build also checks that
        // the replaced texts are freed.
        store.addEnumNameValue(e, 0, "zero again", 0, "Z2");
        store.addEnumNameValue(e, 1, "one", 1, nullptr);
    }
    // Port 0 is cleared by init, port 1 by destroy, and port 2 by the destructor at the end of the
    // test.
    store.init(0);
    store.destroy(1);
    EXPECT_EQ(store.getRegisterInfo(0), nullptr);
    EXPECT_EQ(store.getRegisterInfo(1), nullptr);
    ASSERT_NE(store.getRegisterInfo(2), nullptr);
    // Top on port 2 holds Sub plus the seven records d through j, so it has eight children.
    EXPECT_EQ(store.getRegisterInfo(2)->value.group.childCount, 8);
}

}  // namespace
