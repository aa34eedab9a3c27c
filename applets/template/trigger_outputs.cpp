/*
 * Switches a camera's pulse-form generators and trigger queue through single design writes, and
 * answers reads of the board output select rows from the applet's boardOutputSelects instead of
 * per-row storage. The write helpers return the design's code unchanged. The getter throws instead
 * of returning one.
 */
#include "trigger_outputs.h"

#include <cstring>

#include "area_rows.h"
#include "tevo/fg_error.h"

namespace tevo::area {

const DesignName kPulseFormClear("Device1_Process{N}_Trigger_TriggerCam{k}_PulseFormGenerators_Clear_Mode");
const DesignName kClearQueuePulse("Device1_Process{N}_Trigger_TriggerCam{k}_Generators_ClearQueuePulse_Mode");

namespace {

constexpr int32_t kFirstOutputSelect = 200384;  // FG_TRIGGEROUT_SELECT_GPO_0; the front outputs follow GPO_7

}  // namespace

int triggerOutputsEnable(const Design& camera, bool enable) {
    // Enabling writes 0 to the clear mode and disabling writes 1, so the design value is the
    // inverse of enable.
    return camera.set(kPulseFormClear, enable ? 0u : 1u);
}

int stopTriggerGenerator(const Design& camera) { return camera.set(kClearQueuePulse, 1u); }

void boardOutputSelect(params::Call& call, void* value, FgParamTypes) {
    const BoardOutputSelects& selects = applet(call).boardOutputSelects();
    // For example, FG_TRIGGEROUT_SELECT_FRONT_GPO_0, id 200392, gives n = 8. Any id below 200384
    // or past the end of selects fails the check below and throws FG_INVALID_PARAMETER as an int.
    const int32_t n = call.row().id - kFirstOutputSelect;
    if (n < 0 || n >= static_cast<int32_t>(selects.size())) throw static_cast<int>(FG_INVALID_PARAMETER);
    std::memcpy(value, &selects[static_cast<std::size_t>(n)], sizeof(int32_t));
}

}  // namespace tevo::area
