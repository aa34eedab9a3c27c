// One index of the host library's own parameter description tree, read in
// one pass, answering by parameter id the first leaf in the two orders the
// applet looks records up in:
//
// - breadth-first, as the design-parameter mirror copies records: groups
//   in queue order (a group's child groups, then its next sibling when that
//   is a group), leaves matched while their group's children are scanned;
//   leaves outside a group and the links behind a leaf are not looked at.
// - depth-first pre-order, as the limit lookups search: a record, its
//   children in index order with each child's subtree and next chain, then
//   its own next chain; leaves on any next chain are looked at.
//
// Groups never match. The host's tree is taken as it comes: null children
// are passed over and a record reached again (shared, or on a cycle through
// children or next) is not walked twice, so every walk ends.
#ifndef TEVO_HOST_TREE_H
#define TEVO_HOST_TREE_H

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "tevo/host_types.h"

namespace tevo {

class HostTree {
public:
    // Reads the tree whose first top-level record is `first` (null: empty).
    // The records stay the host's and must outlive the index.
    explicit HostTree(const RegisterInfo* first);

    struct Match {
        const RegisterInfo* record = nullptr;     // null: no leaf has the id
        std::vector<const RegisterInfo*> groups;  // the groups above it, top first
    };
    // The first leaf with `id` in breadth-first order, with its group path.
    Match breadthFirst(int32_t id) const;
    // The first leaf with `id` in depth-first pre-order, null when none.
    const RegisterInfo* depthFirst(int32_t id) const;

private:
    struct Found {
        const RegisterInfo* record;
        const RegisterInfo* group;
    };
    std::unordered_map<int32_t, Found> breadth_;
    std::unordered_map<int32_t, const RegisterInfo*> depth_;
    // Each group the breadth-first walk reached, with the group it was
    // first reached from (null at the top).
    std::unordered_map<const RegisterInfo*, const RegisterInfo*> parent_;
};

// Whether a host record of this type code is mirrored as a design
// parameter: the scalar kinds, not groups or fields.
bool isMirrorableKind(int32_t type);

// The first leaf with `id` in depth-first pre-order of the tree starting at
// `first`, null when there is none.
const RegisterInfo* findRegisterInfoByParamId(const RegisterInfo* first, int32_t id);

}  // namespace tevo

#endif
