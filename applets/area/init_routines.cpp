// Start-up routines of the area applets, run once before the defaults: the
// image path's tables and simulator start state (start_up.cpp), then the
// trigger start of every camera and the board output selects.
//
// The trigger start of each camera is one step: a failure ends that step,
// is logged at level 4 and the other cameras still run; the start-up
// itself never fails here.
#include "applet.h"
#include "start_up.h"
#include "trigger_outputs.h"

namespace tevo::area {
namespace {

// Holds the camera's pulse-form generators cleared while its trigger queue
// is cleared, then releases them.
void startTrigger(const Design& camera) {
    if (int error = triggerOutputsEnable(camera, false)) throw error;
    if (int error = stopTriggerGenerator(camera)) throw error;
    if (int error = triggerOutputsEnable(camera, true)) throw error;
}

}  // namespace
}  // namespace tevo::area

void FgKxWrapperImpl::executeInitRoutines() {
    using namespace tevo::area;
    for (int k = 0; k < parameters().processes(); ++k) {
        tevo::startImagePath(*this, k);
        tevo::startUpStep(*this, k, "trigger start", [&] { startTrigger(design(k, k)); });
        if (k == 0) boardOutputSelects_ = startOutputSelects(constants());
    }
}
