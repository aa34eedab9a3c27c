// Identity of the fifteen applets: name, camera count, the tables each one
// has, and the class its applet object is made of.
#include "descriptors.h"

#include "applet_constants_data.h"
#include "applet_factories.h"
#include "applet_info_data.h"
#include "design_binding.h"

namespace tevo::designs {

// clang-format off
const AppletDescriptor kTetraFrameMosaic{"TetraFrameMosaic", 4, &kTetraFrameMosaicInfo, &kTetraFrameMosaicBinding, &kTetraFrameMosaicConstants, createAreaApplet};
// Fields run name, camera count, info, binding, constants, then the factory that makes the applet
// object. Each entry points at the tables named after itself. It links externally only because
// descriptors.h, included above, declares it extern.
const AppletDescriptor kTetraFrameTrichrome{"TetraFrameTrichrome", 4, &kTetraFrameTrichromeInfo, &kTetraFrameTrichromeBinding, &kTetraFrameTrichromeConstants, createAreaApplet};
const AppletDescriptor kTetraFrameMono{"TetraFrameMono", 4, &kTetraFrameMonoInfo, &kTetraFrameMonoBinding, &kTetraFrameMonoConstants, createAreaApplet};
// Row designs are made by createLineApplet and Frame designs by createAreaApplet, throughout the
// list.
const AppletDescriptor kTetraRowTrichrome{"TetraRowTrichrome", 4, &kTetraRowTrichromeInfo, &kTetraRowTrichromeBinding, &kTetraRowTrichromeConstants, createLineApplet};
const AppletDescriptor kTetraRowMono{"TetraRowMono", 4, &kTetraRowMonoInfo, &kTetraRowMonoBinding, &kTetraRowMonoConstants, createLineApplet};
// Bina entries carry 2 cameras, where Tetra entries carry 4 and Uno entries 1. No group has a Row
// variant of Mosaic.
const AppletDescriptor kBinaFrameMosaic{"BinaFrameMosaic", 2, &kBinaFrameMosaicInfo, &kBinaFrameMosaicBinding, &kBinaFrameMosaicConstants, createAreaApplet};
const AppletDescriptor kBinaFrameTrichrome{"BinaFrameTrichrome", 2, &kBinaFrameTrichromeInfo, &kBinaFrameTrichromeBinding, &kBinaFrameTrichromeConstants, createAreaApplet};
const AppletDescriptor kBinaFrameMono{"BinaFrameMono", 2, &kBinaFrameMonoInfo, &kBinaFrameMonoBinding, &kBinaFrameMonoConstants, createAreaApplet};
const AppletDescriptor kBinaRowTrichrome{"BinaRowTrichrome", 2, &kBinaRowTrichromeInfo, &kBinaRowTrichromeBinding, &kBinaRowTrichromeConstants, createLineApplet};
const AppletDescriptor kBinaRowMono{"BinaRowMono", 2, &kBinaRowMonoInfo, &kBinaRowMonoBinding, &kBinaRowMonoConstants, createLineApplet};
// The Uno group mixes Row and Frame entries, where the other two groups list their Frame entries
// first.
const AppletDescriptor kUnoFrameMosaic{"UnoFrameMosaic", 1, &kUnoFrameMosaicInfo, &kUnoFrameMosaicBinding, &kUnoFrameMosaicConstants, createAreaApplet};
const AppletDescriptor kUnoRowTrichrome{"UnoRowTrichrome", 1, &kUnoRowTrichromeInfo, &kUnoRowTrichromeBinding, &kUnoRowTrichromeConstants, createLineApplet};
const AppletDescriptor kUnoFrameTrichrome{"UnoFrameTrichrome", 1, &kUnoFrameTrichromeInfo, &kUnoFrameTrichromeBinding, &kUnoFrameTrichromeConstants, createAreaApplet};
const AppletDescriptor kUnoRowMono{"UnoRowMono", 1, &kUnoRowMonoInfo, &kUnoRowMonoBinding, &kUnoRowMonoConstants, createLineApplet};
const AppletDescriptor kUnoFrameMono{"UnoFrameMono", 1, &kUnoFrameMonoInfo, &kUnoFrameMonoBinding, &kUnoFrameMonoConstants, createAreaApplet};
// clang-format on

}  // namespace tevo::designs
