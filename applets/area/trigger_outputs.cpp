/*
 * Two register writes for one camera's trigger block: hold or release its pulse-form generators,
 * and clear its queue, which stops its generator.
 */
#include "trigger_outputs.h"

namespace tevo::area {

const DesignName kPulseFormClear("Device1_Process{N}_Trigger_TriggerCam{k}_PulseFormGenerators_Clear_Mode");
const DesignName kClearQueuePulse("Device1_Process{N}_Trigger_TriggerCam{k}_Generators_ClearQueuePulse_Mode");

int triggerOutputsEnable(const Design& camera, bool enable) {
    return camera.set(kPulseFormClear, enable ? 0u : 1u);
}

int stopTriggerGenerator(const Design& camera) { return camera.set(kClearQueuePulse, 1u); }

}  // namespace tevo::area
