// Register binding of the nine area applets: each design's slots.
#include "area_tables.h"

namespace tevo::designs {
using namespace area;

// clang-format off
//                                                                    cameras banks LUT content                 Bayer init LUT enable white balance
constexpr DesignBinding kTetraFrameMosaicBinding    = AreaDesign<AreaSlots{4, 1, LutContent::ColourTwoTables, true,  true,  Coefficients::Bayer}>::kBinding;
// Each slot row matches the same applet's row in applet_constants.cpp: cameras and banks equal its
// cams and banks columns, the LUT-enable slot equals lutEnable, and the white-balance slot follows
// its WB column. Bayer init is set only for the three mosaic designs.
constexpr DesignBinding kTetraFrameTrichromeBinding = AreaDesign<AreaSlots{4, 1, LutContent::Colour,          false, true,  Coefficients::Rgb}>::kBinding;
constexpr DesignBinding kTetraFrameMonoBinding      = AreaDesign<AreaSlots{4, 1, LutContent::Gray,            false, true,  Coefficients::None}>::kBinding;
// Only the Tetra mosaic design takes ColourTwoTables, and it is also the only constants row with
// copies 2. The other mosaic designs use one colour table.
constexpr DesignBinding kBinaFrameMosaicBinding     = AreaDesign<AreaSlots{2, 2, LutContent::Colour,          true,  false, Coefficients::Bayer}>::kBinding;
constexpr DesignBinding kBinaFrameTrichromeBinding  = AreaDesign<AreaSlots{2, 1, LutContent::Colour,          false, true,  Coefficients::Rgb}>::kBinding;
constexpr DesignBinding kBinaFrameMonoBinding       = AreaDesign<AreaSlots{2, 2, LutContent::Gray,            false, true,  Coefficients::None}>::kBinding;
constexpr DesignBinding kUnoFrameMosaicBinding      = AreaDesign<AreaSlots{1, 2, LutContent::Colour,          true,  false, Coefficients::Bayer}>::kBinding;
constexpr DesignBinding kUnoFrameTrichromeBinding   = AreaDesign<AreaSlots{1, 4, LutContent::Colour,          false, true,  Coefficients::Rgb}>::kBinding;
// Each kBinding is built at compile time, so a dramBanks slot other than 1, 2 or 4 stops the build
// at AreaDesign's static_assert.
constexpr DesignBinding kUnoFrameMonoBinding        = AreaDesign<AreaSlots{1, 4, LutContent::Gray,            false, false, Coefficients::None}>::kBinding;
// clang-format on

}  // namespace tevo::designs
