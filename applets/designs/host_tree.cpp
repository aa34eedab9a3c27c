#include "host_tree.h"

#include <algorithm>
#include <unordered_set>

namespace tevo {

namespace {

// What a walk reads of one host record, copied out once: the packed
// record may hold its links misaligned, and the host's tree is read in one
// pass.
struct Node {
    int32_t type = RI_GROUP;
    int32_t id = 0;
    std::vector<const RegisterInfo*> children;  // non-null only, in index order
    const RegisterInfo* next = nullptr;
};

Node readNode(const RegisterInfo* record) {
    Node node;
    node.type = record->type;
    node.id = record->paramId;
    node.next = record->next;
    if (node.type == RI_GROUP) {
        const int32_t count = record->value.group.childCount;
        RegisterInfo* const* children = record->value.group.children;
        for (int32_t i = 0; children && i < count; ++i)
            if (children[i]) node.children.push_back(children[i]);
    }
    return node;
}

// Visits every record reachable from `first` once, in depth-first
// pre-order: a record, then its children's subtrees in index order, then
// the records behind it through next. A record met again is skipped, so
// shared records and cycles end the walk instead of repeating it. `visit`
// gets each record with what was read of it and returns true to stop.
template <typename Visit>
void walkDepthFirst(const RegisterInfo* first, Visit visit) {
    std::vector<const RegisterInfo*> pending;
    std::unordered_set<const RegisterInfo*> seen;
    if (first) pending.push_back(first);
    while (!pending.empty()) {
        const RegisterInfo* record = pending.back();
        pending.pop_back();
        if (!seen.insert(record).second) continue;
        Node node = readNode(record);
        // Behind the subtree: pushed first, taken last.
        if (node.next) pending.push_back(node.next);
        for (auto child = node.children.rbegin(); child != node.children.rend(); ++child) pending.push_back(*child);
        if (visit(record, std::move(node))) return;
    }
}

}  // namespace

HostTree::HostTree(const RegisterInfo* first) {
    std::unordered_map<const RegisterInfo*, Node> nodes;
    walkDepthFirst(first, [&](const RegisterInfo* record, Node node) {
        if (node.type != RI_GROUP) depth_.try_emplace(node.id, record);
        nodes.emplace(record, std::move(node));
        return false;
    });

    // The breadth-first walk runs over what the pass read: every child and
    // next of a visited record was visited too.
    std::vector<const RegisterInfo*> queue;
    if (first && nodes.at(first).type == RI_GROUP) {
        queue.push_back(first);
        parent_.emplace(first, nullptr);
    }
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const RegisterInfo* group = queue[head];
        const Node& node = nodes.at(group);
        for (const RegisterInfo* child : node.children) {
            const Node& member = nodes.at(child);
            if (member.type != RI_GROUP)
                breadth_.try_emplace(member.id, Found{child, group});
            else if (parent_.try_emplace(child, group).second)
                queue.push_back(child);
        }
        // A following group at the same level, under the same parent.
        if (node.next && nodes.at(node.next).type == RI_GROUP &&
            parent_.try_emplace(node.next, parent_.at(group)).second)
            queue.push_back(node.next);
    }
}

HostTree::Match HostTree::breadthFirst(int32_t id) const {
    Match match;
    const auto found = breadth_.find(id);
    if (found == breadth_.end()) return match;
    match.record = found->second.record;
    // Each group keeps the group it was first reached from, so the chain
    // ends at the top even in a tree with cycles.
    for (const RegisterInfo* group = found->second.group; group; group = parent_.at(group))
        match.groups.push_back(group);
    std::reverse(match.groups.begin(), match.groups.end());
    return match;
}

const RegisterInfo* HostTree::depthFirst(int32_t id) const {
    const auto found = depth_.find(id);
    return found == depth_.end() ? nullptr : found->second;
}

bool isMirrorableKind(int32_t type) {
    switch (type) {
        case RI_UINT: case RI_ENUM: case RI_STRING: case RI_DOUBLE: case RI_UINT64: case RI_INT: case RI_INT64:
            return true;
        default:
            return false;
    }
}

const RegisterInfo* findRegisterInfoByParamId(const RegisterInfo* first, int32_t id) {
    const RegisterInfo* match = nullptr;
    walkDepthFirst(first, [&](const RegisterInfo* record, const Node& node) {
        if (node.type != RI_GROUP && node.id == id) match = record;
        return match != nullptr;
    });
    return match;
}

}  // namespace tevo
