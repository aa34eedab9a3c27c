/*
 * Declares one AppletInfoData object per applet, fifteen in all, with external linkage. The nine
 * frame applets come first and the six row applets after, an order that differs from
 * applet_constants_data.h.
 */
#ifndef TEVO_DESIGNS_APPLET_INFO_DATA_H
#define TEVO_DESIGNS_APPLET_INFO_DATA_H

#include "tevo/applet_descriptor.h"

namespace tevo::designs {

// What Info answers for each applet beyond its name and port count.
extern const AppletInfoData kTetraFrameMosaicInfo;
extern const AppletInfoData kTetraFrameTrichromeInfo;
extern const AppletInfoData kTetraFrameMonoInfo;
extern const AppletInfoData kBinaFrameMosaicInfo;
extern const AppletInfoData kBinaFrameTrichromeInfo;
extern const AppletInfoData kBinaFrameMonoInfo;
extern const AppletInfoData kUnoFrameMosaicInfo;
extern const AppletInfoData kUnoFrameTrichromeInfo;
extern const AppletInfoData kUnoFrameMonoInfo;
extern const AppletInfoData kTetraRowTrichromeInfo;
extern const AppletInfoData kTetraRowMonoInfo;
extern const AppletInfoData kBinaRowTrichromeInfo;
extern const AppletInfoData kBinaRowMonoInfo;
extern const AppletInfoData kUnoRowTrichromeInfo;
extern const AppletInfoData kUnoRowMonoInfo;

}  // namespace tevo::designs

#endif
