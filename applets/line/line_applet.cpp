#include "line_applet.h"

#include "applet_factories.h"
#include "line_rows.h"

FgKxWrapper* tevo::designs::createLineApplet(const AppletDescriptor& applet) { return new LineApplet(applet); }

namespace tevo {

LineApplet::LineApplet(const AppletDescriptor& applet)
    : AppletBase(applet, line::lineParameterRows()), boardSignalSelections_(line::startSelections(*applet.constants)) {}

LineApplet::~LineApplet() noexcept(false) = default;

// The design is bound and every port described; the values are the
// caches' start values.
void LineApplet::completeStartUp(int) {
    initInternalMaps();
    retrieveIds();
    createUserParameters();
}

// The applet writes no camera sections yet and accepts a file without any.
bool LineApplet::loadConfig(Fg_ConfigFileParser&) { return true; }
void LineApplet::saveConfig(Fg_ConfigFileParser&) {}

}  // namespace tevo
