// Register binding of the four-camera RGB area applet.
#include "area_tables.h"

namespace tevo::designs {
namespace {
using namespace area;

// Each camera consumes 30 names (18 + 3 + 9); the middle term is the one that differs from the
// gray (1) and Bayer (8) bindings.
constexpr NameRun kCameraBlock[] = {{kPerCamera, 18 + 3 + 9}};
constexpr std::span<const NameRun> kRuns[] = {kCameraBlock, kBoardRun, kCameraRuns, kCoefficientRuns, kTriggerRuns};
constexpr std::span<const NameTemplate> kTemplates[] = {kCameraNames,    kRgbCameraNames,      kCameraTriggerNames,
                                                        kBoardNames,     kCameraRunNames,      kRgbCoefficientNames,
                                                        kTriggerRunNames};
static_assert(consumedTemplates(kRuns) == providedTemplates(kTemplates));

// Same order as the Bayer binding, with the RGB scaling table in place of the Bayer one.
constexpr std::span<const SdkParameter> kSdk[] = {kSdkHead,    kSdkLutEnable,  kSdkLutHead, kSdkLutColour,
                                                  kSdkLutTail, kSdkScalingRgb, kSdkTrigger};
// The RGB descriptions come before the shared ones; of these three bindings, only this one has two
// text tables.
constexpr std::span<const ParameterText> kTexts[] = {kRgbDescriptions, kDescriptions};
}  // namespace

constexpr DesignBinding kTetraFrameTrichromeBinding = {4, {kRuns, kTemplates}, kSdk, kTexts, kInternalEvents, 2};

}  // namespace tevo::designs
