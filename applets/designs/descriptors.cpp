// Identity of the fifteen applets: name, camera count, camera version, and
// the tables each one has so far.
#include "descriptors.h"

#include "applet_info_data.h"
#include "design_binding.h"

namespace tevo::designs {

const AppletDescriptor kTetraFrameMosaic{"TetraFrameMosaic", 4, "2.6", &kTetraFrameMosaicInfo, &kTetraFrameMosaicBinding};
const AppletDescriptor kTetraFrameTrichrome{"TetraFrameTrichrome", 4, "2.5", &kTetraFrameTrichromeInfo, &kTetraFrameTrichromeBinding};
const AppletDescriptor kTetraFrameMono{"TetraFrameMono", 4, "2.6", &kTetraFrameMonoInfo, &kTetraFrameMonoBinding};
const AppletDescriptor kTetraRowTrichrome{"TetraRowTrichrome", 4, "2.6", nullptr, nullptr};
const AppletDescriptor kTetraRowMono{"TetraRowMono", 4, "2.5", nullptr, nullptr};
const AppletDescriptor kBinaFrameMosaic{"BinaFrameMosaic", 2, "2.6", nullptr, nullptr};
const AppletDescriptor kBinaFrameTrichrome{"BinaFrameTrichrome", 2, "2.5", nullptr, nullptr};
const AppletDescriptor kBinaFrameMono{"BinaFrameMono", 2, "2.6", nullptr, nullptr};
const AppletDescriptor kBinaRowTrichrome{"BinaRowTrichrome", 2, "2.6", nullptr, nullptr};
const AppletDescriptor kBinaRowMono{"BinaRowMono", 2, "2.5", nullptr, nullptr};
const AppletDescriptor kUnoFrameMosaic{"UnoFrameMosaic", 1, "2.5", nullptr, nullptr};
const AppletDescriptor kUnoRowTrichrome{"UnoRowTrichrome", 1, "2.5", nullptr, nullptr};
const AppletDescriptor kUnoFrameTrichrome{"UnoFrameTrichrome", 1, "2.4", nullptr, nullptr};
const AppletDescriptor kUnoRowMono{"UnoRowMono", 1, "2.4", nullptr, nullptr};
const AppletDescriptor kUnoFrameMono{"UnoFrameMono", 1, "2.5", nullptr, nullptr};

}  // namespace tevo::designs
