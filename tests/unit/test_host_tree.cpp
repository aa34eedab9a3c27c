// The index of the host's description tree: the first match by parameter id
// in breadth-first order (the mirror) and in depth-first pre-order (the
// limit lookups), and walks that end on null children and cycles.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host_tree.h"
#include "host_tree_builder.h"

using testing_support::HostTreeBuilder;
using tevo::HostTree;

namespace {

// Null becomes "(none)", so a failed lookup compares as text against the expected names.
std::string nameOf(const RegisterInfo* record) { return record ? record->name : "(none)"; }

std::string pathOf(const HostTree::Match& match) {
    std::string out;
    // Joins the match's groups with "/", top first; a match with no groups gives "".
    for (const RegisterInfo* group : match.groups) out += (out.empty() ? "" : "/") + nameOf(group);
    return out;
}

// One tree shape per row, with the id searched, the first hit expected in each order and the group
// path of the breadth-first hit.
struct Case {
    const char* what;
    // Builds the tree and answers its first record.
    std::function<const RegisterInfo*(HostTreeBuilder&)> tree;
    int32_t id;
    const char* breadthFirst;  // leaf name, or "(none)"
    const char* path;          // its groups, top first
    const char* depthFirst;
};

// Where the orders disagree the rows show the rules: breadth-first sees a whole level, including
// later top-level groups, before going deeper, while depth-first finishes the first child's
// subtree first. A group carrying the id never matches.
const Case kCases[] = {
    {"a shallower leaf wins breadth-first, the first child's subtree depth-first",
     [](HostTreeBuilder& t) {
         return t.group("Root", {t.group("First", {t.group("Inner", {t.leaf(RI_UINT, "deep", 7)})}),
                                 t.leaf(RI_UINT, "other", 8), t.leaf(RI_UINT, "third child", 7)});
     },
     7, "third child", "Root", "deep"},
    {"a following top-level group comes before grandchildren breadth-first",
     [](HostTreeBuilder& t) {
         RegisterInfo* first = t.group("G1", {t.group("S1", {t.group("T1", {t.leaf(RI_UINT, "deep", 9)})})});
         first->next = t.group("G2", {t.leaf(RI_UINT, "in G2", 9)});
         return first;
     },
     9, "in G2", "G2", "deep"},
    {"an id only under the second top-level group",
     [](HostTreeBuilder& t) {
         RegisterInfo* first = t.group("G1", {t.group("S1", {t.leaf(RI_UINT, "a", 1)}), t.leaf(RI_UINT, "b", 2)});
         first->next = t.group("G2", {t.group("S2", {t.leaf(RI_DOUBLE, "found", 3)})});
         return first;
     },
     3, "found", "G2/S2", "found"},
    {"a group carrying the id is no match",
     [](HostTreeBuilder& t) {
         RegisterInfo* inner = t.group("Carrier", {t.leaf(RI_UINT, "a", 1)});
         inner->paramId = 5;
         return t.group("Root", {inner});
     },
     5, "(none)", "", "(none)"},
    {"id 0 matches the first leaf of id 0, not a group",
     [](HostTreeBuilder& t) { return t.group("Root", {t.group("G", {t.leaf(RI_UINT, "zero", 0)})}); }, 0,
     "zero", "Root/G", "zero"},
    {"a leaf behind a leaf is seen depth-first only",
     [](HostTreeBuilder& t) {
         // A next link from a leaf below the top level is followed depth-first but not
         // breadth-first.
         RegisterInfo* a = t.leaf(RI_UINT, "a", 1);
         a->next = t.leaf(RI_UINT, "behind", 5);
         return t.group("Root", {a});
     },
     5, "(none)", "", "behind"},
    {"a leaf at the top ends the breadth-first walk",
     [](HostTreeBuilder& t) {
         // A leaf in the top-level chain stops the breadth-first walk there, so later is found
         // only depth-first.
         RegisterInfo* top = t.leaf(RI_UINT, "top", 3);
         top->next = t.group("G", {t.leaf(RI_UINT, "later", 4)});
         return top;
     },
     4, "(none)", "", "later"},
    {"the first of two equal ids in one group", [](HostTreeBuilder& t) {
         // Between equal ids in one group, both orders take the earlier child.
         return t.group("Root", {t.leaf(RI_UINT, "one", 6), t.leaf(RI_UINT, "two", 6)});
     },
     6, "one", "Root", "one"},
    {"an empty tree", [](HostTreeBuilder&) -> const RegisterInfo* { return nullptr; }, 0, "(none)", "",
     "(none)"},
};

TEST(HostTree, FirstMatchInBothOrders) {
    for (const Case& c : kCases) {
        HostTreeBuilder builder;
        const RegisterInfo* first = c.tree(builder);
        const HostTree tree(first);
        const HostTree::Match match = tree.breadthFirst(c.id);
        EXPECT_EQ(nameOf(match.record), c.breadthFirst) << c.what;
        EXPECT_EQ(pathOf(match), c.path) << c.what;
        EXPECT_EQ(nameOf(tree.depthFirst(c.id)), c.depthFirst) << c.what;
        // findRegisterInfoByParamId must agree with depthFirst on every row.
        EXPECT_EQ(nameOf(tevo::findRegisterInfoByParamId(first, c.id)), c.depthFirst) << c.what;
    }
}

// A host tree with null children and cycles through children and next:
// both walks end and still find what lies beyond the cycle.
TEST(HostTree, NullChildrenAndCyclesEndTheWalks) {
    HostTreeBuilder t;
    RegisterInfo* root = t.group("Root");
    // Loop points back to Root and Root lists Loop twice, so a walk that revisited records would
    // never end.
    RegisterInfo* loop = t.group("Loop", {nullptr, root, t.leaf(RI_UINT, "inside", 11)});
    t.setChildren(root, {nullptr, loop, loop});
    RegisterInfo* second = t.group("Second");
    root->next = second;
    // Second and Root point at each other, a cycle in the next chain as well.
    second->next = root;
    RegisterInfo* self = t.group("Self");
    // Self is its own first child.
    t.setChildren(self, {self, t.leaf(RI_UINT, "own", 13)});
    RegisterInfo* broken = t.group("Broken");
    // Broken claims four children whose pointers stay null.
    broken->value.group.childCount = 4;  // children stay null
    RegisterInfo* negative = t.group("Negative", {t.leaf(RI_UINT, "hidden", 14)});
    // A count of -1 makes the walks skip the children, so hidden under id 14 is never found.
    negative->value.group.childCount = -1;
    t.setChildren(second, {t.leaf(RI_UINT, "beyond", 12), self, broken, negative});

    const HostTree tree(root);
    const struct {
        int32_t id;
        const char* found;
        const char* path;
    } rows[] = {{11, "inside", "Root/Loop"}, {12, "beyond", "Second"}, {13, "own", "Second/Self"},
                {14, "(none)", ""},          {99, "(none)", ""}};
    for (const auto& row : rows) {
        const HostTree::Match match = tree.breadthFirst(row.id);
        EXPECT_EQ(nameOf(match.record), row.found) << row.id;
        EXPECT_EQ(pathOf(match), row.path) << row.id;
        EXPECT_EQ(nameOf(tree.depthFirst(row.id)), row.found) << row.id;
        EXPECT_EQ(nameOf(tevo::findRegisterInfoByParamId(root, row.id)), row.found) << row.id;
    }
}

}  // namespace
