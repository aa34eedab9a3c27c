// Start-up routines of the image path that both applet families run once
// per camera process, after the catalogue and before the defaults: the
// debug modules and output-format inputs that the design describes in its
// texts, and the camera simulator's start state.
//
// Each step's failure ends that step, is logged at level 4 and leaves the
// tables counting only the records read completely; the other steps and
// processes still run, and the start-up itself never fails here.
#ifndef TEVO_START_UP_H
#define TEVO_START_UP_H

#include <string>

#include "applet_base.h"

namespace tevo {

// Logs the failure of a start-up step; `last` names the design text read
// last, when the step reads texts.
void logStartUpFailure(AppletBase& applet, int process, const char* what, const std::string* last, int error);

// Runs one start-up step of a camera process; a thrown error number ends
// only this step.
template <typename Body>
void startUpStep(AppletBase& applet, int process, const char* what, Body body, const std::string* last = nullptr) {
    try {
        body();
    } catch (int error) {
        logStartUpFailure(applet, process, what, last, error);
    }
}

// The debug-module and output-format tables of the process from the
// design's texts, then the simulator's start state (with its pixel
// frequency's published maximum) and the Bayer pattern.
void startImagePath(AppletBase& applet, int process);

}  // namespace tevo

#endif
