/*
 * Selects a trigger stage's board input by writing its source class and then the input index to
 * the camera's design, and logs and rethrows a failed index write.
 */
#include "line_inputs.h"

#include "applet_base.h"
#include "tevo/logging.h"

namespace tevo::line {

void selectInput(const params::Call& call, const DesignName& sourceClass, uint32_t classValue,
                 const DesignName& inputSelect, uint32_t index) {
    const Design camera = design(call);
    camera.put(sourceClass, classValue);
    if (const int error = camera.set(inputSelect, index)) {
        tools::logging::logMessage(call.wrapper().getDefaultLogger(), 4, "input select of SDK parameter '",
                                   call.row().name, "' on process ", call.process,
                                   " failed after its source class was written: ", error);
        // Throws the bare error number and leaves the class write in place.
        throw error;
    }
}

}  // namespace tevo::line
