#include "line_applet.h"

#include "applet_factories.h"

FgKxWrapper* tevo::designs::createLineApplet(const AppletDescriptor& applet) { return new LineApplet(applet); }

namespace tevo {

LineApplet::LineApplet(const AppletDescriptor& applet) : AppletBase(applet) {}

LineApplet::~LineApplet() noexcept(false) = default;

// The design is bound; the SDK parameters have no records or values yet.
void LineApplet::completeStartUp(int) {
    initInternalMaps();
    retrieveIds();
    createUserParameters();
}

void LineApplet::createUserParameters() {}

// The applet writes no camera sections yet and accepts a file without any.
bool LineApplet::loadConfig(Fg_ConfigFileParser&) { return true; }
void LineApplet::saveConfig(Fg_ConfigFileParser&) {}

}  // namespace tevo
