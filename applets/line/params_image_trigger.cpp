// Image trigger input, flash and software trigger, image trigger mode and window of the line-scan applets.
#include "line_rows.h"

namespace tevo::line {

constinit const std::span<const Row> kFlashRows = {};
constinit const std::span<const Row> kImageSoftwareTriggerRows = {};
constinit const std::span<const Row> kImageTriggerInputRows = {};
constinit const std::span<const Row> kImageTriggerRows = {};

}  // namespace tevo::line
