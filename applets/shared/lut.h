// The lookup table of a camera process: the processing curve, custom
// tables loaded from a LUT file or written entry by entry, the LUT switch,
// and the access words that tie the processing values and the file name to
// the LUT type. The cached tables are the value caches of the camera's
// FG_LUT_VALUE rows (red, green, blue, or the one gray table); the design
// holds one table per colour, or two in some designs, or one gray table.
//
// The hooks serve every applet family; the applet's constants give the
// layout. Whole tables reach the cache only after every design table took
// them, so a refused write leaves the cached tables as they were.
#ifndef TEVO_LUT_H
#define TEVO_LUT_H

#include <cstdint>
#include <vector>

#include "tevo/param_set.h"

namespace tevo::lut {

inline constexpr int32_t kTypeCustom = 0;      // LUT_TYPE_CUSTOM
inline constexpr int32_t kTypeProcessing = 3;  // LUT_TYPE_PROCESSING

struct Curve {
    double offset = 0.0;
    double gain = 1.0;
    double gamma = 1.0;
    int32_t invert = 0;
};

// Fills every entry of `table` (its size is the entry count) with the
// curve, scaled to 0 .. maxValue.
void computeCurve(const Curve& curve, uint32_t maxValue, std::vector<uint32_t>& table);

// Row hooks.
int applyValues(params::Call& call, const params::Value& value);  // FG_LUT_VALUE_<C>, FG_LUT_VALUE
int applyEnable(params::Call& call, const params::Value& value);  // FG_LUT_ENABLE
int applyType(params::Call& call, const params::Value& value);    // FG_LUT_TYPE
void afterType(params::Call& call);
int applyProcessing(params::Call& call, const params::Value& value);  // FG_PROCESSING_*
int applyCustomFile(params::Call& call, const params::Value& value);  // FG_LUT_CUSTOM_FILE
int applySaveFile(params::Call& call, const params::Value& value);    // FG_LUT_SAVE_FILE

}  // namespace tevo::lut

#endif
