// An applet's design maps built the way start-up builds them, for the
// register-binding tests: the design events found missing, the event
// lookups as the exports answer them, designs of events given as text, and
// the design parameter list against the written one.
#ifndef TEVO_TESTS_BUILT_MAPS_H
#define TEVO_TESTS_BUILT_MAPS_H

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "binding_support.h"
#include "design_maps.h"
#include "tevo/properties_file.h"

namespace testing_support {

struct BuiltMaps {
    explicit BuiltMaps(const tevo::DesignBinding& binding) : maps(&binding) { properties.setCaseSensitive(true); }
    void build(tevo::MapSources sources = {}) {
        sources.missingEvent = [this](const std::string& name) { missingEvents.push_back(name); };
        tevo::buildInternalMaps(maps, sources, properties, section);
    }
    // Built on `design`, which gives the registers and events.
    void build(fpga_design* design) {
        tevo::MapSources sources;
        sources.design = design;
        build(sources);
    }
    uint64_t mask(const char* name) {
        Fg_Error error;
        return tevo::eventMask(maps, error, name);
    }
    std::string name(uint64_t mask) {
        Fg_Error error;
        const char* text = tevo::eventName(maps, error, mask);
        return text ? text : "(null)";
    }
    tevo::DesignMaps maps;
    tevo::templates::platform::PropertiesFile properties;
    std::string section = "none";
    std::vector<std::string> missingEvents;
};

// The design parameter list of a binding, name by name against the
// applet's written lookup order; `last` ends it.
inline void expectWrittenLookupOrder(const tevo::DesignBinding& binding, const std::string& applet, std::size_t count,
                                     const std::string& last) {
    const auto expected = designList(applet);
    ASSERT_EQ(expected.size(), count);
    const auto list = tevo::designParameterList(binding);
    ASSERT_EQ(list.size(), count);
    EXPECT_EQ(list.front().name, "Device1_Process0_Buffer_0_SensorWidth");
    EXPECT_EQ(list.back().name, last);
    for (std::size_t i = 0; i < list.size(); ++i) ASSERT_EQ(list[i].name, expected[i]) << "at position " << i;
}

// A design of nothing but events, as (name, kind), indexed from `firstIndex`.
inline std::string eventDesign(const std::vector<std::pair<std::string, int>>& events, int firstIndex = 0) {
    std::string text = "design Events\n";
    int index = firstIndex;
    for (const auto& [name, kind] : events)
        text += "event " + std::to_string(index++) + " " + name + " " + std::to_string(kind) + "\n";
    return text;
}

// Maps built at once on a design given as text.
struct EventMaps : BuiltMaps {
    EventMaps(const tevo::DesignBinding& binding, const std::string& text)
        : BuiltMaps(binding), design(designFromText(text)) {
        build(design.get());
    }
    Design design;
};

}  // namespace testing_support

#endif
