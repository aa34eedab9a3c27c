/*
 * Declares the fifteen per-applet constant rows with extern, so other files can name them. Because
 * applet_constants.cpp includes this header before its constinit definitions, those const objects
 * get external linkage instead of being internal to that file.
 */
#ifndef TEVO_DESIGNS_APPLET_CONSTANTS_DATA_H
#define TEVO_DESIGNS_APPLET_CONSTANTS_DATA_H

#include "tevo/applet_constants.h"

namespace tevo::designs {

// A row added to applet_constants.cpp also needs a declaration here, or its const definition stays
// internal to that file.
extern const AppletConstants kTetraFrameMosaicConstants;
extern const AppletConstants kTetraFrameTrichromeConstants;
extern const AppletConstants kTetraFrameMonoConstants;
extern const AppletConstants kTetraRowTrichromeConstants;
extern const AppletConstants kTetraRowMonoConstants;
extern const AppletConstants kBinaFrameMosaicConstants;
extern const AppletConstants kBinaFrameTrichromeConstants;
extern const AppletConstants kBinaFrameMonoConstants;
extern const AppletConstants kBinaRowTrichromeConstants;
extern const AppletConstants kBinaRowMonoConstants;
extern const AppletConstants kUnoFrameMosaicConstants;
extern const AppletConstants kUnoRowTrichromeConstants;
extern const AppletConstants kUnoFrameTrichromeConstants;
extern const AppletConstants kUnoRowMonoConstants;
extern const AppletConstants kUnoFrameMonoConstants;

}  // namespace tevo::designs

#endif
