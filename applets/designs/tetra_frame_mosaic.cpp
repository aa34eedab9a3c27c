// Register binding of the four-camera Bayer area applet.
#include "area_tables.h"

namespace tevo::designs {
namespace {
using namespace area;

// Each camera consumes 35 names (18 + 8 + 9); the middle term is the one that differs from the
// gray (1) and RGB (3) bindings.
constexpr NameRun kCameraBlock[] = {{kPerCamera, 18 + 8 + 9}};
// Adds the coefficient runs that the gray binding lacks; kBayerCoefficientNames in the template
// list supplies their names.
constexpr std::span<const NameRun> kRuns[] = {kCameraBlock, kBoardRun, kCameraRuns, kCoefficientRuns, kTriggerRuns};
constexpr std::span<const NameTemplate> kTemplates[] = {kCameraNames,    kBayerCameraNames,      kCameraTriggerNames,
                                                        kBoardNames,     kCameraRunNames,        kBayerCoefficientNames,
                                                        kTriggerRunNames};
static_assert(consumedTemplates(kRuns) == providedTemplates(kTemplates));

// The colour LUT segment is followed by the Bayer scaling table, ahead of the trigger table.
constexpr std::span<const SdkParameter> kSdk[] = {kSdkHead,      kSdkLutEnable, kSdkLutHead,      kSdkLutColour,
                                                  kSdkLutTail,   kSdkScalingBayer, kSdkTrigger};
constexpr std::span<const ParameterText> kTexts[] = {kDescriptions};
}  // namespace

constexpr DesignBinding kTetraFrameMosaicBinding = {4, {kRuns, kTemplates}, kSdk, kTexts, kInternalEvents, 2};

}  // namespace tevo::designs
