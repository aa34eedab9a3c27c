// The output stage of a camera process: which conversion branch of the
// design feeds the DMA, which branches are dropped through their trash
// switches, and which bits of the pipeline word reach the buffer. The
// three SDK parameters that shape it re-derive the whole stage on every
// change: the alignment re-runs the format setter, the custom shift the
// alignment setter. Shared by every applet family; the area and line
// classes keep the branch table of each process themselves.
#ifndef TEVO_OUTPUT_FORMAT_H
#define TEVO_OUTPUT_FORMAT_H

#include <cstdint>

#include "process_state.h"
#include "design_access.h"
#include "tevo/param_set.h"

class FgKxWrapper;

namespace tevo::output {

inline constexpr int32_t kFormatId = 700;           // FG_FORMAT
inline constexpr int32_t kAlignmentId = 4010;       // FG_BITALIGNMENT
inline constexpr int32_t kCustomShiftId = 200396;   // FG_CUSTOM_BIT_SHIFT_RIGHT

inline constexpr int32_t kRightAligned = 0;
inline constexpr int32_t kLeftAligned = 1;
inline constexpr int32_t kCustomShiftMode = 2;

// The largest custom shift under an output format (its bits per component
// minus one); false for a format without one.
bool customShiftMaximum(int32_t format, uint32_t& maximum);

// What the stage becomes.
struct Stage {
    int32_t selected = 0;  // the branch that feeds the DMA
    uint32_t shift = 0;    // the dynamic shift
};

// Works out the stage for a format under an alignment and custom shift,
// writing nothing: 0, or -6000 when no branch carries the format, the
// alignment is not one of the three modes, or a custom shift leaves the
// pipeline word.
int planStage(const OutputFormatTable& table, int32_t format, int32_t alignment, uint32_t customShift,
              Stage& stage);

// Writes the trash switches in branch order (a refusal is -2031), then the
// shift and the source select (a refusal is the host's number).
int writeStage(const FgKxWrapper& wrapper, const Design& design, const OutputFormatTable& table,
               int32_t format, const Stage& stage);

// The FG_FORMAT setter's work from the cached format, alignment and custom
// shift: checks everything first, so a refused format leaves the design
// untouched.
int applyFormat(params::Call& call, const OutputFormatTable& table);

// Row hooks.
void afterFormat(params::Call& call);                                 // FG_FORMAT: the custom shift's maximum
int applyAlignment(params::Call& call, const params::Value& value);   // FG_BITALIGNMENT
int checkCustomShift(params::Call& call, const params::Value& value);  // FG_CUSTOM_BIT_SHIFT_RIGHT
int applyCustomShift(params::Call& call, const params::Value& value);

}  // namespace tevo::output

#endif
