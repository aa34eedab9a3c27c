// The trigger pulse outputs and the generator of one camera, as start-up
// and the trigger mode machine switch them.
#ifndef TEVO_TRIGGER_OUTPUTS_H
#define TEVO_TRIGGER_OUTPUTS_H

#include "design_access.h"

namespace tevo::area {

// In the trigger process: 1 holds the camera's pulse-form generators
// cleared, 0 releases them, 2 clears them once.
extern const DesignName kPulseFormClear;
// 1 clears the camera's trigger queue and holds its generator; 0 releases it.
extern const DesignName kClearQueuePulse;

// Releases (true) or holds cleared (false) the pulse-form generators of the
// camera that `camera` addresses. 0 or the host's error number.
int triggerOutputsEnable(const Design& camera, bool enable);

// Stops the camera's trigger generator by clearing its queue. 0 or the
// host's error number.
int stopTriggerGenerator(const Design& camera);

}  // namespace tevo::area

#endif
