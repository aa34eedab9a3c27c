/*
 * Moves one camera's trigger block from one (mode, state) pair to another.
 * switchTriggerModeAndState finds the pair's row in kTransitions and runs its steps in order
 * through perform. Each step either calls an output or generator operation, changes record access,
 * or makes the register writes listed in kStepWrites. Every transition ends with RWC, which opens
 * each record in kTriggerRecords; transitions into external mode add SWRO after it. TriggerCamera
 * bundles the applet, the camera number, its Design and its clock for each of these calls.
 */
#include "trigger_state.h"

#include <iterator>

#include "tevo/fg_error.h"
#include "tevo/logging.h"
#include "tevo/param_row.h"
#include "trigger_outputs.h"

namespace tevo::area {

// These two are defined outside the anonymous namespace because trigger_state.h declares them
// extern for the generator code.
const DesignName kPulseFormInput("Device1_Process{N}_Trigger_TriggerCam{k}_PulseFormGenerators_Enable_Select");
const DesignName kSequenceDownscaleClear("Device1_Process{N}_Trigger_TriggerCam{k}_Generators_ClearDownscale_Mode");

namespace {

const DesignName kSelectExternal("Device1_Process{N}_Trigger_TriggerCam{k}_TriggerMode_SelectExternal_Select");
const DesignName kSlaveMode("Device1_Process{N}_Trigger_TriggerCam{k}_Synchronize_SlaveMode_Select");
const DesignName kResetMissing("Device1_Process{N}_Trigger_Monitoring_CheckForMissingFrame_Cam{k}_ResetMissing_Mode");
const DesignName kInputDownscaleClear("Device1_Process{N}_Trigger_TriggerCam{k}_Downscale_Clear_Mode");

// The register writes of a step, in order; steps of other kinds carry none.
struct StepWrites {
    Step step;
    int firstCamera;  // the design has the registers from this camera on
    // A step has at most two writes. An entry the initializer leaves out is value-initialised, so
    // its name is null and perform skips it.
    struct {
        const DesignName* name;
        uint32_t value;
    } writes[2];
};

// clang-format off
const StepWrites kStepWrites[] = {
    {Step::EXT0,   0, {{&kSelectExternal, 0}}},
    {Step::EXT1,   0, {{&kSelectExternal, 1}}},
    {Step::SYN0,   1, {{&kSlaveMode, 0}}},
    {Step::SYN1,   1, {{&kSlaveMode, 1}}},
    {Step::PIN0,   1, {{&kPulseFormInput, 0}}},
    {Step::PIN1,   1, {{&kPulseFormInput, 1}}},
    {Step::CLRPFG, 0, {{&kResetMissing, 2}, {&kPulseFormClear, 2}}},
    {Step::DSCLR,  0, {{&kInputDownscaleClear, 2}}},
    {Step::GDSCLR, 0, {{&kSequenceDownscaleClear, 2}}},
};

// These aliases are used only by kTransitions below.
constexpr int32_t Gen = kGenerator, Ext = kExternal, Sync = kSynchronized, Sw = kSoftware;
constexpr int32_t Active = kActive, AsyncStop = kAsyncStop, SyncStop = kSyncStop;
constexpr Step OE0 = Step::OE0, OE1 = Step::OE1, EXT0 = Step::EXT0, EXT1 = Step::EXT1, SYN0 = Step::SYN0,
               SYN1 = Step::SYN1, PIN0 = Step::PIN0, PIN1 = Step::PIN1, CLRPFG = Step::CLRPFG, DSCLR = Step::DSCLR,
               GDSCLR = Step::GDSCLR, GEN0 = Step::GEN0, GEN1 = Step::GEN1, RQ = Step::RQ, RWC = Step::RWC,
               SWRO = Step::SWRO;

// Each pair has five rows: the two other states of its mode, and the same state under each of the
// three other modes. A change of both mode and state at once finds no row. For example,
// generator/active to external/active holds the outputs cleared, clears both downscale counters
// and the queue, pulses the pulse-form clear, releases the outputs and selects the external input.
constexpr Transition kTransitions[] = {
    {Gen, Active, Gen, AsyncStop, {OE0, GEN0, RWC}},
    {Gen, Active, Gen, SyncStop, {GEN0, RWC}},
    {Gen, Active, Ext, Active, {OE0, DSCLR, RQ, GDSCLR, CLRPFG, OE1, EXT1, RWC, SWRO}},
    {Gen, Active, Sync, Active, {OE0, SYN1, CLRPFG, OE1, PIN1, RWC}},
    {Gen, Active, Sw, Active, {OE0, DSCLR, RQ, GDSCLR, CLRPFG, OE1, RWC}},
    {Gen, AsyncStop, Gen, Active, {CLRPFG, OE1, GEN1, RWC}},
    {Gen, AsyncStop, Gen, SyncStop, {RWC}},
    {Gen, AsyncStop, Ext, AsyncStop, {RWC, SWRO}},
    {Gen, AsyncStop, Sync, AsyncStop, {SYN1, PIN0, RWC}},
    {Gen, AsyncStop, Sw, AsyncStop, {RWC}},
    {Gen, SyncStop, Gen, Active, {CLRPFG, GEN1, RWC}},
    {Gen, SyncStop, Gen, AsyncStop, {OE0, RWC}},
    {Gen, SyncStop, Ext, SyncStop, {RWC, SWRO}},
    {Gen, SyncStop, Sync, SyncStop, {OE0, SYN1, PIN0, RWC}},
    {Gen, SyncStop, Sw, SyncStop, {RWC}},
    {Ext, Active, Gen, Active, {EXT0, OE0, CLRPFG, OE1, GEN1, RWC}},
    {Ext, Active, Ext, AsyncStop, {OE0, EXT0, RWC, SWRO}},
    {Ext, Active, Ext, SyncStop, {EXT0, RWC, SWRO}},
    {Ext, Active, Sync, Active, {EXT0, OE0, SYN1, CLRPFG, OE1, PIN1, RWC}},
    {Ext, Active, Sw, Active, {EXT0, OE0, DSCLR, RQ, GDSCLR, CLRPFG, OE1, RWC}},
    {Ext, AsyncStop, Gen, AsyncStop, {GEN0, RWC}},
    {Ext, AsyncStop, Ext, Active, {DSCLR, RQ, GDSCLR, CLRPFG, OE1, EXT1, RWC, SWRO}},
    {Ext, AsyncStop, Ext, SyncStop, {RWC, SWRO}},
    {Ext, AsyncStop, Sync, AsyncStop, {SYN1, PIN0, RWC}},
    {Ext, AsyncStop, Sw, AsyncStop, {RWC}},
    {Ext, SyncStop, Gen, SyncStop, {GEN0, RWC}},
    {Ext, SyncStop, Ext, Active, {OE0, DSCLR, RQ, GDSCLR, CLRPFG, OE1, EXT1, RWC, SWRO}},
    {Ext, SyncStop, Ext, AsyncStop, {OE0, RWC, SWRO}},
    {Ext, SyncStop, Sync, SyncStop, {OE0, SYN1, PIN0, RWC}},
    {Ext, SyncStop, Sw, SyncStop, {RWC}},
    {Sync, Active, Gen, Active, {OE0, SYN0, CLRPFG, OE1, GEN1, RWC}},
    {Sync, Active, Ext, Active, {OE0, SYN0, DSCLR, RQ, GDSCLR, CLRPFG, OE1, EXT1, RWC, SWRO}},
    {Sync, Active, Sync, AsyncStop, {OE0, PIN0, RWC}},
    {Sync, Active, Sync, SyncStop, {PIN0, RWC}},
    {Sync, Active, Sw, Active, {OE0, SYN0, DSCLR, RQ, GDSCLR, CLRPFG, OE1, RWC}},
    {Sync, AsyncStop, Gen, AsyncStop, {SYN0, RWC}},
    {Sync, AsyncStop, Ext, AsyncStop, {SYN0, RWC, SWRO}},
    {Sync, AsyncStop, Sync, Active, {CLRPFG, OE1, PIN1, RWC}},
    {Sync, AsyncStop, Sync, SyncStop, {RWC}},
    {Sync, AsyncStop, Sw, AsyncStop, {SYN0, RWC}},
    {Sync, SyncStop, Gen, SyncStop, {SYN0, RWC}},
    {Sync, SyncStop, Ext, SyncStop, {SYN0, RWC, SWRO}},
    {Sync, SyncStop, Sync, Active, {OE0, CLRPFG, OE1, PIN1, RWC}},
    {Sync, SyncStop, Sync, AsyncStop, {OE0, RWC}},
    {Sync, SyncStop, Sw, SyncStop, {SYN0, RWC}},
    {Sw, Active, Gen, Active, {OE0, CLRPFG, OE1, GEN1, RWC}},
    {Sw, Active, Ext, Active, {OE0, DSCLR, RQ, GDSCLR, CLRPFG, OE1, EXT1, RWC, SWRO}},
    {Sw, Active, Sync, Active, {OE0, SYN1, CLRPFG, OE1, PIN1, RWC}},
    {Sw, Active, Sw, AsyncStop, {OE0, RWC}},
    {Sw, Active, Sw, SyncStop, {RWC}},
    {Sw, AsyncStop, Gen, AsyncStop, {GEN0, RWC}},
    {Sw, AsyncStop, Ext, AsyncStop, {RWC, SWRO}},
    {Sw, AsyncStop, Sync, AsyncStop, {SYN1, PIN0, RWC}},
    {Sw, AsyncStop, Sw, Active, {DSCLR, RQ, GDSCLR, CLRPFG, OE1, RWC}},
    {Sw, AsyncStop, Sw, SyncStop, {RWC}},
    {Sw, SyncStop, Gen, SyncStop, {GEN0, RWC}},
    {Sw, SyncStop, Ext, SyncStop, {RWC, SWRO}},
    {Sw, SyncStop, Sync, SyncStop, {OE0, SYN1, PIN0, RWC}},
    {Sw, SyncStop, Sw, Active, {OE0, DSCLR, RQ, GDSCLR, CLRPFG, OE1, RWC}},
    {Sw, SyncStop, Sw, AsyncStop, {OE0, RWC}},
};
// clang-format on

// The records every mode or state change opens for writing, in this order.
constexpr int32_t kTriggerRecords[] = {
    300200, 300201, 90,     300203, 300240, 300241, 300242, 300204, 8110,   8116,   8800,   300205, 300206, 300213,
    300214, 300216, 300217, 300218, 300219, 300220, 300221, 300222, 300223, 300224, 300225, 300226, 300227, 300228,
    300229, 300230, 300231, 200338, 200330, 200331, 200332, 200333, 200334, 200335, 200336, 200337, 300249,
};
// Adding or removing an id from kTriggerRecords fails the build until this count is changed as
// well.
static_assert(std::size(kTriggerRecords) == 41);

// A linear search. It returns null for None and for the steps that perform handles in its switch.
const StepWrites* writesOf(Step step) {
    for (const StepWrites& s : kStepWrites)
        if (s.step == step) return &s;
    return nullptr;
}

void perform(const TriggerCamera& camera, Step step) {
    switch (step) {
        case Step::OE0:
        case Step::OE1:
            // triggerOutputsEnable returns an error number instead of throwing, so it is thrown
            // here as an int, matching put's failures.
            if (int error = triggerOutputsEnable(camera.design(), step == Step::OE1)) throw error;
            return;
        case Step::GEN0: triggerGeneratorEnable(camera, false); return;
        case Step::GEN1: triggerGeneratorEnable(camera, true); return;
        case Step::RQ: triggerResetQueue(camera); return;
        case Step::RWC: setAllTriggerAccessModesToRWC(camera); return;
        // Only the software trigger record turns read-only; the RWC step before it has already
        // opened it along with the rest.
        case Step::SWRO: camera.parameters().setAccess(camera.camera(), kSendSoftwareTriggerId, params::RO); return;
        default: break;
    }
    const StepWrites* s = writesOf(step);
    // Camera 0 has no rows with these steps; a design without the register
    // answers like any missing one.
    if (!s || camera.camera() < s->firstCamera) throw static_cast<int>(FG_INVALID_PARAMETER);
    // The writes run in table order. For CLRPFG the missing-frame reset pulse goes out before the
    // pulse-form clear pulse.
    for (const auto& w : s->writes)
        if (w.name) camera.design().put(*w.name, w.value);
}

}  // namespace

TriggerCamera::TriggerCamera(FgKxWrapperImpl& applet, int camera)
    : applet_(applet), camera_(camera), design_(applet.design(camera, camera)), clock_(applet.constants()) {}

// The call's process number is taken as the camera number.
TriggerCamera::TriggerCamera(const params::Call& call)
    : TriggerCamera(call.applet<FgKxWrapperImpl>(), call.process) {}

std::span<const Transition> transitionTable() { return kTransitions; }

// The first row matching all four values wins. Each pair of pairs has at most one row.
const Transition* findTransition(int32_t fromMode, int32_t fromState, int32_t toMode, int32_t toState) {
    for (const Transition& t : kTransitions)
        if (t.fromMode == fromMode && t.fromState == fromState && t.toMode == toMode && t.toState == toState)
            return &t;
    return nullptr;
}

void setAllTriggerAccessModesToRWC(const TriggerCamera& camera) {
    // Access is changed one record at a time, in the listed order.
    for (int32_t id : kTriggerRecords) camera.parameters().setAccess(camera.camera(), id, params::RWC);
}

void switchTriggerModeAndState(const TriggerCamera& camera, int32_t fromMode, int32_t fromState, int32_t toMode,
                               int32_t toState) {
    if (fromMode == toMode && fromState == toState) {
        // Nothing moves; the records open as at the end of every transition.
        setAllTriggerAccessModesToRWC(camera);
        if (toMode == kExternal) perform(camera, Step::SWRO);
        return;
    }
    const Transition* t = findTransition(fromMode, fromState, toMode, toState);
    if (!t) throw static_cast<int>(FG_VALUE_OUT_OF_RANGE);  // a pair the setters never let through
    // The longest row has ten steps and no Step::None, so the loop then ends at the end of the
    // array.
    for (Step step : t->steps) {
        if (step == Step::None) break;
        try {
            perform(camera, step);
        } catch (int error) {
            // The steps done stay done: the block is left between the pairs.
            tools::logging::logMessage(camera.applet().getDefaultLogger(), 4, "trigger of process ", camera.camera(),
                                       " stopped between mode ", fromMode, " state ", fromState, " and mode ", toMode,
                                       " state ", toState, ": error ", error);
            // The error number is rethrown unchanged; the steps after the failing one, including
            // the access steps, do not run.
            throw;
        }
    }
}

}  // namespace tevo::area
