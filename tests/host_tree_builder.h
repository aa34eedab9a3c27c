// Hand-built description trees as a host library hands them out, for tests
// of the walks over them: also the shapes a record store never makes (null
// children, cycles through children or next, leaves on next chains).
#ifndef TEVO_TESTS_HOST_TREE_BUILDER_H
#define TEVO_TESTS_HOST_TREE_BUILDER_H

#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "tevo/host_types.h"

namespace testing_support {

class HostTreeBuilder {
public:
    // A leaf of `type` whose display name is its identifier unless given.
    RegisterInfo* leaf(int type, const char* identifier, int32_t id = 0, const char* name = nullptr) {
        RegisterInfo* r = record(type, name ? name : identifier);
        r->identifier = text(identifier);
        r->paramId = id;
        r->access = 3;
        r->attribute = 1;
        r->published = 1;
        return r;
    }
    RegisterInfo* group(const char* name, std::vector<RegisterInfo*> children = {},
                        const char* identifier = nullptr) {
        RegisterInfo* g = record(RI_GROUP, name);
        g->identifier = identifier ? text(identifier) : nullptr;
        setChildren(g, std::move(children));
        return g;
    }
    // Replaces a group's children; null entries stay as given.
    void setChildren(RegisterInfo* group, std::vector<RegisterInfo*> children) {
        lists_.push_back(std::move(children));
        group->value.group.childCount = static_cast<int32_t>(lists_.back().size());
        group->value.group.children = lists_.back().empty() ? nullptr : lists_.back().data();
    }
    // Enumeration entries as (text, value, symbol).
    struct Entry {
        const char* text;
        int32_t value;
        const char* symbol;
    };
    RegisterInfo* enumeration(const char* identifier, int32_t id, std::vector<Entry> entries) {
        RegisterInfo* r = leaf(RI_ENUM, identifier, id);
        auto& names = texts_.emplace_back();
        auto& symbols = texts_.emplace_back();
        auto& values = values_.emplace_back();
        for (const Entry& e : entries) {
            names.push_back(text(e.text));
            symbols.push_back(text(e.symbol));
            values.push_back(e.value);
        }
        r->value.enumeration.entryCount = static_cast<int32_t>(entries.size());
        r->value.enumeration.entryNames = names.data();
        r->value.enumeration.entryValues = values.data();
        r->value.enumeration.entrySymbols = symbols.data();
        return r;
    }
    char* text(const char* value) { return value ? strings_.emplace_back(value).data() : nullptr; }

private:
    RegisterInfo* record(int type, const char* name) {
        RegisterInfo* r = &records_.emplace_back();
        std::memset(r, 0, sizeof *r);
        r->type = type;
        r->name = text(name);
        return r;
    }
    // Deques: growing them moves no element, so handed-out pointers stay.
    std::deque<RegisterInfo> records_;
    std::deque<std::vector<RegisterInfo*>> lists_;
    std::deque<std::vector<char*>> texts_;
    std::deque<std::vector<int32_t>> values_;
    std::deque<std::string> strings_;
};

}  // namespace testing_support

#endif
