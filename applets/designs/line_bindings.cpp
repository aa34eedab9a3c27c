// Register binding of the six line-scan applets: each design's slots.
#include <iterator>

#include "line_tables.h"

namespace tevo::designs {
namespace {

using namespace area;

// What one line-scan design puts in the slots where the six differ.
struct LineSlots {
    int cameras;
    bool gray;      // one gray LUT and no white balance, else red, green and blue
    int dramBanks;  // 1: plain DRAM width and fill level; else banked, fill level over this many banks
    bool lutEnable;
};

template <LineSlots S>
struct LineDesign {
    static_assert(S.dramBanks == 1 || S.dramBanks == 2 || S.dramBanks == 4);

    // The buffer has no Y offset of its own: the image window sets it.
    static constexpr Templates kBufferGeometry = Templates(kBufferGeometryNames).first(8);
    static constexpr Templates kLut = S.gray ? Templates(kLutGrayNames) : Templates(kLutColourNames);
    static constexpr Templates kFillLevel =
        S.dramBanks == 1 ? Templates(kPlainFillLevelNames)
                         : Templates(kBankedFillLevelNames).first(static_cast<std::size_t>(S.dramBanks));

    static constexpr NameRun kCameraBlock[] = {
        {kPerCamera, static_cast<int>(kBufferGeometry.size() + 2 + std::size(kFormatAndSimulatorNames) +
                                      kLut.size() + std::size(line::kImageWindowNames))}};
    static constexpr NameRun kFillLevelRun[] = {{kPerCamera, 1 + static_cast<int>(kFillLevel.size())}};

    static constexpr Runs kRuns[] = {
        kCameraBlock,
        kBoardRun,
        kCameraHeadRuns,
        kFillLevelRun,
        kCameraTailRuns,
        S.gray ? Runs() : Runs(kCoefficientRuns),
        S.lutEnable ? Runs(kLutEnableRun) : Runs(),
        line::kCameraTriggerRuns,
        line::kBoardIoRuns,
    };
    static constexpr Templates kTemplates[] = {
        kBufferGeometry,
        S.dramBanks == 1 ? Templates(kPlainDramWidthNames) : Templates(kBankedDramWidthNames),
        kFormatAndSimulatorNames,
        kLut,
        line::kImageWindowNames,
        kBoardNames,
        kCameraRunHeadNames,
        kFillLevel,
        kCameraRunTailNames,
        S.gray ? Templates() : Templates(kRgbCoefficientNames),
        S.lutEnable ? Templates(kLutEnableNames) : Templates(),
        line::kCameraTriggerNames,
        line::kBoardIoNames,
    };
    static_assert(consumedTemplates(kRuns) == providedTemplates(kTemplates));

    static constexpr SdkList kSdk[] = {
        kSdkHead,
        S.gray ? SdkList() : SdkList(kSdkScalingRgb),
        S.lutEnable ? SdkList(kSdkLutEnable) : SdkList(),
        kSdkLutHead,
        S.gray ? SdkList(kSdkLutGray) : SdkList(kSdkLutColour),
        kSdkLutTail,
        line::kSdkLineTrigger,
    };
    // The first table that names a parameter gives its text.
    static constexpr Texts kTexts[] = {line::kDescriptions, kRgbDescriptions, area::kDescriptions};

    // No camera reports to a second monitoring group.
    static constexpr DesignBinding kBinding = {S.cameras,     {kRuns, kTemplates}, kSdk,
                                               kTexts,        line::kInternalEvents, S.cameras,
                                               kLineDescriptionBufferSize};
};

}  // namespace

// clang-format off
//                                                               cameras gray   banks LUT enable
constexpr DesignBinding kTetraRowTrichromeBinding = LineDesign<LineSlots{4, false, 1, true}>::kBinding;
constexpr DesignBinding kTetraRowMonoBinding      = LineDesign<LineSlots{4, true,  1, true}>::kBinding;
constexpr DesignBinding kBinaRowTrichromeBinding  = LineDesign<LineSlots{2, false, 1, true}>::kBinding;
constexpr DesignBinding kBinaRowMonoBinding       = LineDesign<LineSlots{2, true,  2, true}>::kBinding;
constexpr DesignBinding kUnoRowTrichromeBinding   = LineDesign<LineSlots{1, false, 4, true}>::kBinding;
constexpr DesignBinding kUnoRowMonoBinding        = LineDesign<LineSlots{1, true,  4, false}>::kBinding;
// clang-format on

}  // namespace tevo::designs
