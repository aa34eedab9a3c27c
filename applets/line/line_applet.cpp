#include "line_applet.h"

#include "applet_factories.h"
#include "line_rows.h"
#include "start_up.h"

FgKxWrapper* tevo::designs::createLineApplet(const AppletDescriptor& applet) { return new LineApplet(applet); }

namespace tevo {

LineApplet::LineApplet(const AppletDescriptor& applet)
    : AppletBase(applet, line::lineParameterRows()), boardSignalSelections_(line::startSelections(*applet.constants)) {}

LineApplet::~LineApplet() noexcept(false) = default;

// The design is bound, every port described and the start-up routines
// have run; the values are the caches' start values.
void LineApplet::completeStartUp(int) {
    initInternalMaps();
    retrieveIds();
    createUserParameters();
    executeInitRoutines();
}

void LineApplet::executeInitRoutines() {
    for (int k = 0; k < parameters().processes(); ++k) startImagePath(*this, k);
}

// The applet writes no camera sections yet and accepts a file without any.
bool LineApplet::loadConfig(Fg_ConfigFileParser&) { return true; }
void LineApplet::saveConfig(Fg_ConfigFileParser&) {}

}  // namespace tevo
