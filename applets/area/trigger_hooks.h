// Hooks of the area trigger (params_trigger.cpp) for rows that sit among
// the trigger inputs and outputs (params_trigger_io.cpp).
#ifndef TEVO_TRIGGER_HOOKS_H
#define TEVO_TRIGGER_HOOKS_H

#include "tevo/param_set.h"

namespace tevo::area {

// Period limits and missing frame response: the flags of the board's
// trigger status word and their clear pulses.
void getExceededPeriodLimits(params::Call& call, void* value, FgParamTypes type);
void getMissingFrameResponse(params::Call& call, void* value, FgParamTypes type);
int clearExceededPeriodLimits(params::Call& call, const params::Value& value);
int clearMissingFrameResponse(params::Call& call, const params::Value& value);

// A downscale and its phase, checked against each other; the trigger
// input's pair and the pulse-form generators' pairs alike.
int checkDownscale(params::Call& call, const params::Value& value);
int applyDownscale(params::Call& call, const params::Value& value);
void narrowPhase(params::Call& call);
int checkPhase(params::Call& call, const params::Value& value);
int applyPhase(params::Call& call, const params::Value& value);
void narrowDownscale(params::Call& call);

// The frame rate's design step at start-up.
int applyDefaultFrameRate(params::Call& call, const params::Value& value);

}  // namespace tevo::area

#endif
