// The signal selectors of the line-scan designs: a signal value of the SDK
// interface and a polarity to the select index and invert flag of a
// selector, and the board-wide selectors every camera process shares.
#ifndef TEVO_LINE_OUTPUTS_H
#define TEVO_LINE_OUTPUTS_H

#include <array>
#include <cstdint>
#include <optional>

#include "signal_mapping.h"
#include "tevo/applet_constants.h"

namespace tevo::line {

// The constant levels; every other signal is inverted by a low polarity.
inline constexpr int32_t kGnd = 4;
inline constexpr int32_t kVcc = 5;
inline constexpr int32_t kLow = 0;
inline constexpr int32_t kHigh = 1;

// The selectors of the trigger process that no camera owns, in this order.
enum BoardSelector : int {
    kGpo0 = 0,           // GPO 0 to 7
    kFrontGpo0 = 8,      // front GPO 0 and 1
    kAnalyzer0 = 10,     // signal analyzers 0 and 1
    kCustomEvent0 = 12,  // custom signal events 0 and 1
    kBoardSelectors = 14
};

// A selector's signal and polarity as the SDK names them.
struct SignalSelection {
    int32_t source;
    int32_t polarity;

    bool operator==(const SignalSelection&) const = default;
};
using BoardSelections = std::array<SignalSelection, kBoardSelectors>;

// The signal a board-wide selector starts with in an applet; every
// polarity starts high.
int32_t startSource(const AppletConstants& c, int selector);
BoardSelections startSelections(const AppletConstants& c);

// The setting of a signal under a polarity in a design of `cameras`
// cameras. The select indices are those of the four-camera design in every
// design; none for a value that is no signal of this design.
std::optional<SelectorSetting> outputMapping(int32_t signal, int32_t polarity, int cameras);

}  // namespace tevo::line

#endif
