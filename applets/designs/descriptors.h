/*
 * Declares the fifteen applet descriptors defined in descriptors.cpp, under the same names, so
 * other code can reach each one; there, the Tetra, Bina and Uno groups carry 4, 2 and 1 cameras.
 */
#ifndef TEVO_DESIGNS_DESCRIPTORS_H
#define TEVO_DESIGNS_DESCRIPTORS_H

#include "tevo/applet_descriptor.h"

namespace tevo::designs {

// A const object at namespace scope would otherwise have internal linkage, so these extern
// declarations are what let the definitions be used from other files.
extern const AppletDescriptor kTetraFrameMosaic;
extern const AppletDescriptor kTetraFrameTrichrome;
extern const AppletDescriptor kTetraFrameMono;
extern const AppletDescriptor kTetraRowTrichrome;
extern const AppletDescriptor kTetraRowMono;
extern const AppletDescriptor kBinaFrameMosaic;
extern const AppletDescriptor kBinaFrameTrichrome;
extern const AppletDescriptor kBinaFrameMono;
extern const AppletDescriptor kBinaRowTrichrome;
extern const AppletDescriptor kBinaRowMono;
extern const AppletDescriptor kUnoFrameMosaic;
extern const AppletDescriptor kUnoRowTrichrome;
extern const AppletDescriptor kUnoFrameTrichrome;
extern const AppletDescriptor kUnoRowMono;
extern const AppletDescriptor kUnoFrameMono;

}  // namespace tevo::designs

#endif
