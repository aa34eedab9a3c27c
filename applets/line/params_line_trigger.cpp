// Line trigger and ExSync, line trigger input, shaft encoder of the line-scan applets.
#include "line_rows.h"

namespace tevo::line {

constinit const std::span<const Row> kLineTriggerDownscaleRows = {};
constinit const std::span<const Row> kLineTriggerInputRows = {};
constinit const std::span<const Row> kShaftEncoderRows = {};
constinit const std::span<const Row> kExSyncOutputRows = {};
constinit const std::span<const Row> kLineTriggerRows = {};

}  // namespace tevo::line
