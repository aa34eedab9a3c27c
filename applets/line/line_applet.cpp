#include "line_applet.h"

#include "applet_factories.h"
#include "line_order.h"
#include "line_rows.h"
#include "start_up.h"

FgKxWrapper* tevo::designs::createLineApplet(const AppletDescriptor& applet) { return new LineApplet(applet); }

namespace tevo {

LineApplet::LineApplet(const AppletDescriptor& applet)
    : AppletBase(applet, line::lineParameterRows()), boardSignalSelections_(line::startSelections(*applet.constants)) {}

LineApplet::~LineApplet() noexcept(false) = default;

// The design is bound, every port described and the start-up routines
// have run; the defaults follow, unless the host's flags ask for none.
void LineApplet::completeStartUp(int flags) {
    initInternalMaps();
    retrieveIds();
    createUserParameters();
    executeInitRoutines();
    if (!(flags & 1)) applyDefaults(line::lineOrder());
}

void LineApplet::executeInitRoutines() {
    for (int k = 0; k < parameters().processes(); ++k) startImagePath(*this, k);
}

// Configuration sections in the line-scan order.
bool LineApplet::loadConfig(Fg_ConfigFileParser& parser) { return loadSections(parser, line::lineOrder()); }
void LineApplet::saveConfig(Fg_ConfigFileParser& parser) { saveSections(parser, line::lineOrder()); }

}  // namespace tevo
