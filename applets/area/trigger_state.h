// The area trigger of one camera: its parameters and design registers as
// the trigger code reaches them, and the mode and state machine that moves
// the camera's trigger block from one (mode, state) pair to another.
#ifndef TEVO_TRIGGER_STATE_H
#define TEVO_TRIGGER_STATE_H

#include <cstdint>
#include <span>

#include "applet.h"
#include "design_access.h"
#include "trigger_timing.h"

namespace tevo::area {

// SDK ids the trigger code reads or writes beyond its own row.
enum TriggerId : int32_t {
    kFramesPerSecondId = 90,
    kSendSoftwareTriggerId = 8800,
    kAreaTriggerModeId = 300200,
    kTriggerStateId = 300201,
    kTriggerInDownscaleId = 300205,
    kTriggerInPhaseId = 300206,
    kMultiplyPulsesId = 300213,
    kQueueModeId = 300214,
    kPulseFormFirstId = 300216,  // generator n: downscale, phase, delay, width at 300216 + 4n ...
};

enum TriggerMode : int32_t { kGenerator = 1, kExternal = 2, kSynchronized = 3, kSoftware = 4 };
enum TriggerState : int32_t { kActive = 0, kAsyncStop = 1, kSyncStop = 2 };

// One camera k of an area applet: its value cache, the records of its
// port and the registers of its block in the trigger process, always
// reached with DMA index k.
class TriggerCamera {
public:
    TriggerCamera(FgKxWrapperImpl& applet, int camera);
    explicit TriggerCamera(const params::Call& call);

    int camera() const { return camera_; }
    FgKxWrapperImpl& applet() const { return applet_; }
    params::ParameterSet& parameters() const { return applet_.parameters(); }
    params::Slot& cached(int32_t id) const { return parameters().slot(camera_, id); }
    TriggerInEffect& inEffect() const { return applet_.trigger(camera_); }
    const TriggerClock& clock() const { return clock_; }
    // The camera's registers; word() and put() throw a failure as its error number.
    const Design& design() const { return design_; }

    int32_t mode() const { return cached(kAreaTriggerModeId).i32; }
    int32_t state() const { return cached(kTriggerStateId).i32; }
    bool queueOn() const { return cached(kQueueModeId).i32 == 1; }

private:
    FgKxWrapperImpl& applet_;
    int camera_;
    Design design_;
    TriggerClock clock_;
};

// Registers that the machine and the generator both write.
extern const DesignName kPulseFormInput;          // trigger pulses into the pulse-form generators
extern const DesignName kSequenceDownscaleClear;  // one clear pulse of the generator sequence downscale

// ---- The machine ---------------------------------------------------------------------

enum class Step : uint8_t {
    None,
    OE0, OE1,      // pulse-form generators held cleared (outputs off) / released
    EXT0, EXT1,    // trigger from the selected external input
    SYN0, SYN1,    // follow camera 0's trigger (cameras 1 and up)
    PIN0, PIN1,    // trigger pulses into the pulse-form generators (cameras 1 and up)
    CLRPFG,        // missing-frame check reset, pulse-form generators cleared once
    DSCLR,         // input downscale counter cleared once
    GDSCLR,        // generator sequence downscale counter cleared once
    GEN0, GEN1,    // generator stopped / started for generator mode
    RQ,            // generator started to serve the emptied queue
    RWC,           // every trigger record of the port read-write
    SWRO,          // the software trigger record read-only
};

struct Transition {
    int32_t fromMode, fromState, toMode, toState;
    Step steps[10];  // in order, up to the first Step::None
};

// Every transition between two different pairs; the rows with the
// synchronized mode serve cameras 1 and up only.
std::span<const Transition> transitionTable();
const Transition* findTransition(int32_t fromMode, int32_t fromState, int32_t toMode, int32_t toState);

// Performs one transition (the same pair: only the final access step).
// Throws the error number of the first failing write; the steps already
// done stay done and the access step is skipped.
void switchTriggerModeAndState(const TriggerCamera& camera, int32_t fromMode, int32_t fromState, int32_t toMode,
                               int32_t toState);
void setAllTriggerAccessModesToRWC(const TriggerCamera& camera);

// ---- The generator's operations the machine uses (params_trigger.cpp) ------------------

// Starts (true) or stops (false) the generator for generator mode.
void triggerGeneratorEnable(const TriggerCamera& camera, bool enable);
// Starts the generator to serve the queue, the queue emptied.
void triggerResetQueue(const TriggerCamera& camera);
// Whether a rate keeps every pulse-form generator inside its period.
bool checkNewFrequency(const TriggerCamera& camera, double rate);

}  // namespace tevo::area

#endif
