// The board inputs a camera's trigger stages select in the line designs:
// the line trigger's source A, the shaft encoder's source B and the image
// trigger's source each name a source class first and then the input.
#ifndef TEVO_LINE_INPUTS_H
#define TEVO_LINE_INPUTS_H

#include <cstdint>

#include "design_access.h"
#include "signal_mapping.h"
#include "tevo/param_set.h"

namespace tevo::line {

// Writes the source class and then the input's index, with the call's
// camera and DMA index; throws the first failing write's error number. A
// failing index write leaves the class written and is logged, as the
// caller's cache goes back to the old source.
void selectInput(const params::Call& call, const DesignName& sourceClass, uint32_t classValue,
                 const DesignName& inputSelect, uint32_t index);

}  // namespace tevo::line

#endif
