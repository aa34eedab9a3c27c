// The simulated host as the end-to-end tests read and steer it: its call
// log with the design parameter names decoded, and design texts replaced
// while a plug-in starts.
#ifndef TEVO_TESTS_SIM_HOST_H
#define TEVO_TESTS_SIM_HOST_H

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "grabcore_sim.h"

namespace testing_support {

// The calls logged since the last clear, in call order; with `entry`, only
// the calls of that host entry.
inline std::vector<SimHostCall> hostCalls(const char* entry = nullptr) {
    std::vector<SimHostCall> calls;
    for (int i = 0; i < simhost_call_count(); ++i) {
        SimHostCall call{};
        simhost_call(i, &call);
        if (!entry || std::strcmp(call.call, entry) == 0) calls.push_back(call);
    }
    return calls;
}

// The host's id of a design parameter, expected to be known.
inline int designId(const std::string& name) {
    const int id = simhost_id_of(name.c_str());
    EXPECT_GT(id, 0) << name;
    return id;
}

// A typed set or get of a design parameter, with the name the host gives
// its id ("#<id>" for an id it does not name).
struct DesignAccess {
    SimHostCall call;
    bool write;
    std::string name;
};

// The design accesses since the last clear; a name that starts with
// `prefix` is given after it.
inline std::vector<DesignAccess> designAccesses(const std::string& prefix = "", bool withReads = true) {
    std::vector<DesignAccess> out;
    for (const SimHostCall& call : hostCalls()) {
        const bool write = std::strcmp(call.call, "Fg_setParameterWithType") == 0;
        if (!write && !(withReads && std::strcmp(call.call, "Fg_getParameterWithType") == 0)) continue;
        char name[256] = "";
        std::string shown = simhost_name_of(call.id, name, sizeof name) == 0 ? name : "#" + std::to_string(call.id);
        if (shown.rfind(prefix, 0) == 0) shown.erase(0, prefix.size());
        out.push_back({call, write, std::move(shown)});
    }
    return out;
}

// A parameterised test on the simulated board, which starts and ends clean.
template <typename Param>
class CleanBoardTest : public testing::TestWithParam<Param> {
protected:
    void SetUp() override { simhost_reset(); }
    void TearDown() override { simhost_reset(); }
};

// Design texts as (name, text).
using DesignTexts = std::vector<std::pair<std::string, std::string>>;

// Replaces design texts once the host has seeded the design's own values,
// which it has by the first id lookup of a start-up; hooked while in scope.
class DesignTextReplacement {
public:
    explicit DesignTextReplacement(DesignTexts texts) : texts_(std::move(texts)) {
        if (!texts_.empty()) simhost_set_hook("Fg_getParameterIdByName", replace, this);
    }
    ~DesignTextReplacement() { simhost_set_hook("Fg_getParameterIdByName", nullptr, nullptr); }
    DesignTextReplacement(const DesignTextReplacement&) = delete;
    DesignTextReplacement& operator=(const DesignTextReplacement&) = delete;

private:
    static void replace(const char*, void* context) {
        auto* self = static_cast<DesignTextReplacement*>(context);
        if (self->done_) return;
        self->done_ = true;
        for (const auto& [name, text] : self->texts_) simhost_set_string(simhost_id_of(name.c_str()), text.c_str());
    }

    DesignTexts texts_;
    bool done_ = false;
};

}  // namespace testing_support

#endif
