#ifndef TEVO_DESIGNS_APPLET_FACTORIES_H
#define TEVO_DESIGNS_APPLET_FACTORIES_H

#include "tevo/applet_descriptor.h"

namespace tevo::designs {

// The applet classes: area scan (applets/area) and line scan (applets/line).
FgKxWrapper* createAreaApplet(const AppletDescriptor& applet);
FgKxWrapper* createLineApplet(const AppletDescriptor& applet);

}  // namespace tevo::designs

#endif
