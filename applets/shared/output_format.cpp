/*
 * Works out and writes the output stage of a camera process. planStage picks the last branch that
 * carries the cached format and derives the dynamic shift from the alignment mode, without writing
 * anything. writeStage then sets the trash switch of each branch that has one, followed by the
 * shift and the source select. applyFormat reads the format, alignment and custom shift from the
 * cache and plans before any write. The alignment and custom-shift hooks only re-run another row's
 * setter, so each change goes back through the format path, and afterFormat bounds the custom
 * shift by the format's entry in kShiftMaxima.
 */
#include "output_format.h"

#include <algorithm>

#include "applet_base.h"
#include "tevo/fg_error.h"
#include "tevo/fg_kx_wrapper.h"

namespace tevo::output {
namespace {

using params::Call;
using params::Value;

// writeStage writes both of these last, the shift before the source select.
const DesignName kShift("Device1_Process{k}_OutputFormat_DynamicShift_Shift_Value");
const DesignName kSelectSource("Device1_Process{k}_OutputFormat_FG_FORMAT_SelectSource");

// Right alignment keeps at most this many bits.
constexpr int32_t kRightAlignedBits = 14;

// A format code and the largest custom shift it allows; the table is searched in order and the
// first matching code wins.
struct ShiftMaximum {
    int32_t format;
    uint32_t maximum;
};

// The colour and gray formats, then four codes no applet offers, which a
// loaded configuration may still leave in the cache.
constexpr ShiftMaximum kShiftMaxima[] = {
    {2, 7}, {5, 9}, {7, 11}, {9, 13}, {6, 15},    // FG_COL24 .. FG_COL48
    {3, 7}, {21, 9}, {22, 11}, {23, 13}, {1, 15},  // FG_GRAY .. FG_GRAY16
    {4, 31}, {20, 31}, {8, 0}, {50, 7},
};

// Re-runs another row's setter with the value it holds.
int rerun(Call& call, int32_t id) {
    // Only the 32-bit integer member is taken from the slot; the called setter's answer is rerun's
    // answer.
    Value cached;
    cached.i32 = call.set.slot(call.process, id).i32;
    return call.set.set(call.process, id, cached, false);
}

}  // namespace

// For example, format 9 gives 13 and code 8 gives 0; an unlisted code leaves `maximum` as it was
// and returns false.
bool customShiftMaximum(int32_t format, uint32_t& maximum) {
    for (const ShiftMaximum& m : kShiftMaxima)
        if (m.format == format) {
            maximum = m.maximum;
            return true;
        }
    return false;
}

int planStage(const OutputFormatTable& table, int32_t format, int32_t alignment, uint32_t customShift,
              Stage& stage) {
    bool found = false;
    int64_t bits = 0;
    // Clamped to the vector's size, so an inputCount larger than the branch list never reads past
    // it.
    const int32_t inputs = std::min<int32_t>(table.inputCount, static_cast<int32_t>(table.inputs.size()));
    for (int32_t i = 0; i < inputs; ++i) {
        // A later branch of the same format replaces an earlier one.
        if (table.inputs[static_cast<std::size_t>(i)].format != format) continue;
        stage.selected = i;
        bits = table.inputs[static_cast<std::size_t>(i)].bits;
        found = true;
    }
    if (!found) return FG_VALUE_OUT_OF_RANGE;

    const int64_t maxBits = table.maxBits;
    int64_t shift = 0;
    switch (alignment) {
        case kCustomShiftMode:
            // For example, with maxBits 16, a 10-bit branch and custom shift 3, the shift is 9; it
            // must lie in 0 .. maxBits-1.
            shift = maxBits - bits + customShift;
            if (shift < 0 || shift >= maxBits) return FG_VALUE_OUT_OF_RANGE;
            break;
        case kLeftAligned: shift = maxBits - bits; break;
        // A 16-bit branch under 16 maxBits gives 2; a branch of 14 bits or fewer gets the same
        // shift as left alignment.
        case kRightAligned: shift = maxBits - std::min<int64_t>(bits, kRightAlignedBits); break;
        default: return FG_VALUE_OUT_OF_RANGE;
    }
    stage.shift = static_cast<uint32_t>(shift);
    return 0;
}

int writeStage(const FgKxWrapper& wrapper, const Design& design, const OutputFormatTable& table,
               int32_t format, const Stage& stage) {
    const int32_t inputs = std::min<int32_t>(table.inputCount, static_cast<int32_t>(table.inputs.size()));
    for (int32_t i = 0; i < inputs; ++i) {
        const OutputFormatInput& input = table.inputs[static_cast<std::size_t>(i)];
        if (!input.hasSelect) continue;
        // Every branch that carries the format gets 0, and every other branch gets 1.
        const uint32_t trash = input.format == format ? 0 : 1;
        // A branch without a usable select id counts as a refusal: -2031. Switches written before
        // it keep their new value, and the shift and select are not written.
        if (input.selectId <= 0 ||
            wrapper.setUnwrappedParameterWithType(input.selectId, &trash, design.dmaIndex(), FG_PARAM_TYPE_UINT32) != 0)
            return FG_HOST_UNUSABLE;
    }
    // A refused shift returns before the source select, which keeps its old value.
    if (int error = design.set(kShift, stage.shift)) return error;
    return design.set(kSelectSource, static_cast<uint32_t>(stage.selected));
}

int applyFormat(Call& call, const OutputFormatTable& table) {
    params::ParameterSet& set = call.set;
    const int32_t format = set.slot(call.process, kFormatId).i32;
    Stage stage;
    // Planning first means a format, alignment or shift that fails leaves every design value
    // untouched.
    if (int error = planStage(table, format, set.slot(call.process, kAlignmentId).i32,
                              set.slot(call.process, kCustomShiftId).u32, stage))
        return error;
    return writeStage(call.wrapper(), design(call), table, format, stage);
}

void afterFormat(Call& call) {
    uint32_t maximum = 0;
    // An unlisted format leaves the custom shift's maximum as it was.
    if (!customShiftMaximum(call.set.slot(call.process, kFormatId).i32, maximum)) return;
    call.set.setMax(call.process, kCustomShiftId, maximum);
}

// The value argument is unused; the format setter reads the alignment from the cache.
int applyAlignment(Call& call, const Value&) { return rerun(call, kFormatId); }

// Holds in every alignment mode, so that a later switch to the custom mode
// meets a shift that fits the format.
int checkCustomShift(Call& call, const Value& value) {
    uint32_t maximum = 0;
    // A format without a listed maximum is -2031; format 9 with a shift of 14 is -6000.
    if (!customShiftMaximum(call.set.slot(call.process, kFormatId).i32, maximum)) return FG_HOST_UNUSABLE;
    return value.u32 > maximum ? FG_VALUE_OUT_OF_RANGE : 0;
}

// This re-runs the alignment row's setter, which in turn re-runs the format setter.
int applyCustomShift(Call& call, const Value&) { return rerun(call, kAlignmentId); }

}  // namespace tevo::output
