// Output signal mapping, digital I/O, signal analyzers and custom signal events of the line-scan applets.
#include "line_rows.h"

namespace tevo::line {

constinit const std::span<const Row> kDigitalIoCameraRows = {};
constinit const std::span<const Row> kGpoRows = {};
constinit const std::span<const Row> kGpiRows = {};
constinit const std::span<const Row> kEventSourceRows = {};
constinit const std::span<const Row> kSignalAnalyzerRows = {};

}  // namespace tevo::line
