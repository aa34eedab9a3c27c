// A line-scan plug-in in the end-to-end tests: which of its parameters
// have their rows and reach the design yet (line_concerns.h).
#ifndef TEVO_TESTS_LINE_FIXTURE_H
#define TEVO_TESTS_LINE_FIXTURE_H

#include <string>

#include "grabcore_sim.h"
#include "line_concerns.h"
#include "plugin_fixture.h"

namespace testing_support {

// Whether the image-path setters write the line design: a fresh object of
// the applet takes the start-up sensor width. Resets the simulated host.
inline bool imagePathReachesDesign(const std::string& applet) {
    simhost_reset();
    bool reaches = false;
    {
        Plugin probe(applet);
        reaches = probe.open(simhost_device(), 1) && probe.set<uint32_t>(200220, 1024, 0) == 0;
    }
    simhost_reset();
    return reaches;
}

// Whether the applet has the row of an id's concern.
inline bool hasRows(Plugin& plugin, int32_t id) {
    return !waitsForConcern(id, [&](int32_t first) { return plugin.record(first) != nullptr; });
}

// Whether a typed set of the id can be expected to work on the applet.
inline bool settable(Plugin& plugin, int32_t id, bool imagePath) {
    return settable(id, imagePath, [&](int32_t first) { return plugin.record(first) != nullptr; });
}

}  // namespace testing_support

#endif
