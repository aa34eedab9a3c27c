// Register binding of the four-camera gray area applet.
#include "area_tables.h"

namespace tevo::designs {
namespace {
using namespace area;

// Each camera consumes 28 names (18 + 1 + 9); only the middle term differs from the Bayer (8) and
// RGB (3) bindings.
constexpr NameRun kCameraBlock[] = {{kPerCamera, 18 + 1 + 9}};
constexpr std::span<const NameRun> kRuns[] = {kCameraBlock, kBoardRun, kCameraRuns, kTriggerRuns};
constexpr std::span<const NameTemplate> kTemplates[] = {kCameraNames, kGrayCameraNames, kCameraTriggerNames,
                                                        kBoardNames,  kCameraRunNames,  kTriggerRunNames};
// Fails the build unless the templates the runs consume match those the listed name tables
// provide.
static_assert(consumedTemplates(kRuns) == providedTemplates(kTemplates));

// Unlike the two colour bindings, no scaling table follows the gray LUT segment.
constexpr std::span<const SdkParameter> kSdk[] = {kSdkHead, kSdkLutEnable, kSdkLutHead, kSdkLutGray, kSdkLutTail,
                                                  kSdkTrigger};
constexpr std::span<const ParameterText> kTexts[] = {kDescriptions};
}  // namespace

constexpr DesignBinding kTetraFrameMonoBinding = {4, {kRuns, kTemplates}, kSdk, kTexts, kInternalEvents, 2};

}  // namespace tevo::designs
