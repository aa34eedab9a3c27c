// The area trigger: mode and state, frame rate, software trigger, pulse
// multiplication, queue, monitoring and the four pulse-form generators.
#include <algorithm>
#include <ctime>

#include "area_rows.h"
#include "enum_tables.h"
#include "tevo/fg_error.h"
#include "trigger_hooks.h"
#include "trigger_outputs.h"
#include "trigger_state.h"

namespace tevo::area {

namespace {
using namespace params;
using namespace designs;

#define TEVO_TRIGGER_CAM "Device1_Process{N}_Trigger_TriggerCam{k}_"
const DesignName kEnableQueue(TEVO_TRIGGER_CAM "Generators_EnableQueue_Select");
const DesignName kMinimumPeriod(TEVO_TRIGGER_CAM "Generators_Generator_MinimumPeriod_Number");
const DesignName kMaximumReached(TEVO_TRIGGER_CAM "Generators_Generator_MaximumReached_Status");
const DesignName kQueueValue(TEVO_TRIGGER_CAM "Generators_QueueValue_Status");
const DesignName kQueueFullValue(TEVO_TRIGGER_CAM "Generators_Queue_QueueFullValue_Number");
const DesignName kQueueEnabled(TEVO_TRIGGER_CAM "Generators_Queue_QueueEnabled_Select");
const DesignName kSequenceDownscale(TEVO_TRIGGER_CAM "Generators_Sequence_Downscale");
const DesignName kSequenceSelectedPulse(TEVO_TRIGGER_CAM "Generators_Sequence_SelectedPulse");
const DesignName kOnLevel(TEVO_TRIGGER_CAM "Hysteresis_OnLevel_Number");
const DesignName kOffLevel(TEVO_TRIGGER_CAM "Hysteresis_OffLevel_Number");
const DesignName kSoftwarePulse(TEVO_TRIGGER_CAM "TriggerMode_SoftwareTrigger_Mode");
const DesignName kInputDownscale(TEVO_TRIGGER_CAM "Downscale_Downscale_Downscale");
const DesignName kInputSelectedPulse(TEVO_TRIGGER_CAM "Downscale_Downscale_SelectedPulse");
const DesignName kPulseFormDelay(TEVO_TRIGGER_CAM "PulseFormGenerators_PulseFormGenerator{i}_Delay_Delay_Width", 4);
const DesignName kPulseFormWidth(TEVO_TRIGGER_CAM "PulseFormGenerators_PulseFormGenerator{i}_Width_Width", 4);
const DesignName kPulseFormDownscale(TEVO_TRIGGER_CAM "PulseFormGenerators_PulseFormGenerator{i}_Downscale_Downscale", 4);
const DesignName kPulseFormSelectedPulse(TEVO_TRIGGER_CAM "PulseFormGenerators_PulseFormGenerator{i}_Downscale_SelectedPulse",
                                         4);
#undef TEVO_TRIGGER_CAM
// Board-wide, three bits per camera k: 3k period limits exceeded, 3k+1
// queue full, 3k+2 missing camera frame response.
const DesignName kStatusWord("Device1_Process{N}_Trigger_Monitoring_ReadQueueStatus_Status");
const DesignName kClearOverride("Device1_Process{N}_Trigger_Monitoring_ClearOverrideCam{k}_Mode");
const DesignName kClearMissingFrame("Device1_Process{N}_Trigger_Monitoring_ClearMissingFrame_Cam{k}_Mode");

constexpr uint32_t kQueueSize = 2040;

// ---- Shared pieces -------------------------------------------------------------------

bool statusBit(const TriggerCamera& camera, int bit) {
    const int at = 3 * camera.camera() + bit;
    return at < 32 && (camera.design().word(kStatusWord) >> at) & 1u;
}

// Pulses waiting in the camera's queue; a pulse still being generated
// counts as one.
uint32_t queueLevel(const TriggerCamera& camera) {
    if (statusBit(camera, 1)) return kQueueSize;
    if (const uint32_t waiting = camera.design().word(kQueueValue)) return waiting;
    return camera.design().word(kMaximumReached) ? 0 : 1;
}

// The generator still counts out a period or pulses wait in the queue.
bool generatorBusy(const TriggerCamera& camera) {
    const uint32_t ready = camera.design().word(kMaximumReached);
    const uint32_t waiting = camera.design().word(kQueueValue);
    return ready == 0 || waiting != 0;
}

// Generator n of a pulse-form row, from its id.
int generatorOf(const Call& call) { return (call.row().id - kPulseFormFirstId) / 4; }
uint32_t cachedDownscale(const TriggerCamera& camera, int n) { return camera.cached(kPulseFormFirstId + 4 * n).u32; }

// ---- Frequency generator and queue -----------------------------------------------------

// The frame rate's setter again, with the cached rate as the generator
// reproduces it.
void applyCachedRate(const TriggerCamera& camera) {
    Value rate;
    rate.f64 = camera.clock().recomputedRate(camera.cached(kFramesPerSecondId).f64);
    camera.parameters().set(camera.camera(), kFramesPerSecondId, rate, true);
}

void startGenerator(const TriggerCamera& camera, uint32_t serveQueue) {
    camera.design().put(kClearQueuePulse, 1);
    camera.design().put(kEnableQueue, serveQueue);
    applyCachedRate(camera);
    camera.design().put(kPulseFormInput, 1);
    camera.design().put(kClearQueuePulse, 0);
}

// NaN passes here; the period fit refuses it.
int checkFrameRate(Call& call, const Value& v) {
    const TriggerClock clock(call.constants());
    return (v.f64 < clock.lowestRate() || v.f64 > clock.highestRate()) ? FG_VALUE_OUT_OF_RANGE : 0;
}

// Written whatever the mode and state: the period of the running generator
// or the spacing of queued pulses.
int applyFrameRate(Call& call, const Value& v) {
    const TriggerCamera camera(call);
    if (!checkNewFrequency(camera, v.f64)) return FG_VALUE_DOES_NOT_FIT;
    camera.design().put(kMinimumPeriod, camera.clock().periodRegister(v.f64));
    return 0;
}

}  // namespace

// The start-up frame rate fits the period as the setter's does, but writes
// the applet's fixed generator word, which the setter's computation misses
// by one tick at 160 MHz.
int applyDefaultFrameRate(Call& call, const Value& v) {
    const TriggerCamera camera(call);
    if (!checkNewFrequency(camera, v.f64)) return FG_VALUE_DOES_NOT_FIT;
    camera.design().put(kMinimumPeriod, call.constants().defaultGeneratorPeriod);
    return 0;
}

namespace {

void getFrameRate(Call& call, void* value, FgParamTypes) {
    answer<double>(value, TriggerClock(call.constants()).recomputedRate(call.slot().f64));
}

// In generator mode the queue mode is only recorded; it reaches the design
// when it is set again in another mode.
int applyQueueMode(Call& call, const Value& v) {
    const TriggerCamera camera(call);
    if (camera.mode() == kGenerator) return 0;
    if (v.i32 == 0) {
        camera.design().put(kMinimumPeriod, 10);
        camera.design().put(kQueueFullValue, 1);
        camera.design().put(kQueueEnabled, 0);
    } else {
        applyCachedRate(camera);
        camera.design().put(kQueueFullValue, kQueueSize);
        camera.design().put(kQueueEnabled, 1);
    }
    return 0;
}

// The software trigger takes as many pulses as the queue holds.
void afterQueueMode(Call& call) {
    call.set.setMax(call.process, kSendSoftwareTriggerId, call.slot().i32 == 1 ? kQueueSize : 1);
}

// The sequence's selected pulse never exceeds its downscale on the way.
int applyMultiplier(Call& call, const Value& v) {
    const TriggerCamera camera(call);
    uint32_t& written = camera.inEffect().multiplier;
    if (v.u32 > written) {
        camera.design().put(kSequenceDownscale, v.u32);
        camera.design().put(kSequenceSelectedPulse, v.u32);
    } else {
        camera.design().put(kSequenceSelectedPulse, v.u32);
        camera.design().put(kSequenceDownscale, v.u32);
    }
    written = v.u32;
    camera.design().put(kSequenceDownscaleClear, 2);
    return 0;
}

int applyOnLevel(Call& call, const Value& v) {
    TriggerCamera(call).design().put(kOnLevel, v.u32);
    return 0;
}
int applyOffLevel(Call& call, const Value& v) {
    TriggerCamera(call).design().put(kOffLevel, v.u32);
    return 0;
}

// Nothing queues in generator or synchronized mode, nor when stopped at once.
void getQueueFillLevel(Call& call, void* value, FgParamTypes) {
    const TriggerCamera camera(call);
    const int32_t mode = camera.mode();
    const bool idle = mode == kGenerator || mode == kSynchronized || camera.state() == kAsyncStop;
    answer<uint32_t>(value, idle ? 0 : queueLevel(camera));
}

// ---- Software trigger --------------------------------------------------------------------

int checkSend(Call& call, const Value& v) {
    const uint32_t limit = TriggerCamera(call).queueOn() ? kQueueSize : 1;
    return (v.u32 == 0 || v.u32 > limit) ? FG_VALUE_OUT_OF_RANGE : 0;
}

// With the queue on the design queues the pulses, so no busy test; the
// pulses already sent stay sent when a later one fails.
int applySend(Call& call, const Value& v) {
    const TriggerCamera camera(call);
    if (camera.mode() != kSoftware) return FG_WRONG_TRIGGER_MODE;
    if (camera.state() != kActive) return FG_WRONG_TRIGGER_STATE;
    if (!camera.queueOn() && generatorBusy(camera)) return FG_TRIGGER_BUSY;
    const timespec pause{0, camera.clock().pulsePauseNanoseconds()};
    for (uint32_t pulse = 0; pulse < v.u32; ++pulse) {
        camera.design().put(kSoftwarePulse, 2);
        nanosleep(&pause, nullptr);
    }
    return 0;
}

void getSoftwareTriggerBusy(Call& call, void* value, FgParamTypes) {
    const TriggerCamera camera(call);
    answer<int32_t>(value, camera.mode() == kSoftware && generatorBusy(camera) ? 1 : 0);
}

void getSoftwareTriggerFillLevel(Call& call, void* value, FgParamTypes) {
    const TriggerCamera camera(call);
    if (camera.mode() != kSoftware || camera.state() == kAsyncStop) return answer<uint32_t>(value, 0);
    answer<uint32_t>(value, queueLevel(camera) * camera.cached(kMultiplyPulsesId).u32);
}

// ---- Pulse-form generators: delay and width ------------------------------------------------

enum class Time { Delay, Width };

// The row's range, and a tick count that the 32-bit register can hold.
int checkTime(Call& call, const Value& v) {
    if (int error = call.set.defaultCheck(call.process, call.param, v)) return error;
    return TriggerClock(call.constants()).ticksOf(v.f64) ? 0 : FG_VALUE_OUT_OF_RANGE;
}

// The requested time, not its tick count, takes part in the fit, with the
// partner as the design holds it.
template <Time time>
bool fitsWithPartner(const TriggerCamera& camera, int n, double microseconds) {
    const auto period = periodMicroseconds(camera.cached(kFramesPerSecondId).f64);
    const uint32_t partnerTicks = camera.design().word(time == Time::Delay ? kPulseFormWidth : kPulseFormDelay, n);
    if (!period) return false;
    const uint32_t downscale = cachedDownscale(camera, n);
    return fitsPeriod(microseconds, downscale, *period) &&
           fitsPeriod(camera.clock().microsecondsOf(partnerTicks), downscale, *period);
}

template <Time time>
int applyTime(Call& call, const Value& v) {
    const TriggerCamera camera(call);
    const int n = generatorOf(call);
    if (!fitsWithPartner<time>(camera, n, v.f64)) return FG_VALUE_DOES_NOT_FIT;
    uint32_t ticks = camera.clock().ticksOf(v.f64).value_or(0);
    if (time == Time::Delay && ticks == 0) ticks = 1;  // the delay register never takes 0
    camera.design().put(time == Time::Delay ? kPulseFormDelay : kPulseFormWidth, ticks, n);
    return 0;
}

// The design holds the time in whole ticks: a read gives what it holds.
template <Time time>
void getTime(Call& call, void* value, FgParamTypes) {
    const TriggerCamera camera(call);
    const uint32_t ticks = camera.design().word(time == Time::Delay ? kPulseFormDelay : kPulseFormWidth, generatorOf(call));
    answer<double>(value, roundToDouble(camera.clock().microsecondsOf(ticks)));
}

// ---- Downscale and phase -----------------------------------------------------------------

// A pair: the trigger input's (generator -1) or pulse-form generator n's.
struct Pair {
    int32_t downscaleId, phaseId;
    const DesignName& downscale;
    const DesignName& selectedPulse;
    int generator;
};

Pair pairOf(const Call& call) {
    const int32_t id = call.row().id;
    if (id == kTriggerInDownscaleId || id == kTriggerInPhaseId)
        return {kTriggerInDownscaleId, kTriggerInPhaseId, kInputDownscale, kInputSelectedPulse, -1};
    const int n = generatorOf(call);
    return {kPulseFormFirstId + 4 * n, kPulseFormFirstId + 4 * n + 1, kPulseFormDownscale, kPulseFormSelectedPulse, n};
}

// A generator's delay and width, as the design holds them, must fit d
// trigger periods.
bool downscaleFits(const TriggerCamera& camera, int n, uint32_t downscale) {
    const auto period = periodMicroseconds(camera.clock().recomputedRate(camera.cached(kFramesPerSecondId).f64));
    const uint32_t delay = camera.design().word(kPulseFormDelay, n);
    const uint32_t width = camera.design().word(kPulseFormWidth, n);
    return period && *period > 0 && fitsPeriod(camera.clock().microsecondsOf(delay), downscale, *period) &&
           fitsPeriod(camera.clock().microsecondsOf(width), downscale, *period);
}

}  // namespace

// The row's range, then the phase. The pair's arithmetic in 64 bits: a
// phase of 2^32 - 1 or a cached downscale of 0 must not wrap into a pass.
int checkDownscale(Call& call, const Value& v) {
    if (int error = call.set.defaultCheck(call.process, call.param, v)) return error;
    const uint64_t phase = call.set.slot(call.process, pairOf(call).phaseId).u32;
    return uint64_t{v.u32} < phase + 1 ? FG_VALUE_OUT_OF_RANGE : 0;
}

int applyDownscale(Call& call, const Value& v) {
    const Pair pair = pairOf(call);
    const TriggerCamera camera(call);
    if (pair.generator >= 0 && !downscaleFits(camera, pair.generator, v.u32)) return FG_INVALID_TYPE;
    camera.design().put(pair.downscale, v.u32, pair.generator < 0 ? 0 : pair.generator);
    return 0;
}

void narrowPhase(Call& call) { call.set.setMax(call.process, pairOf(call).phaseId, call.slot().u32 - 1); }

int checkPhase(Call& call, const Value& v) {
    const uint64_t downscale = call.set.slot(call.process, pairOf(call).downscaleId).u32;
    return uint64_t{v.u32} + 1 > downscale ? FG_VALUE_OUT_OF_RANGE : 0;
}

// The register counts the selected pulse from 1.
int applyPhase(Call& call, const Value& v) {
    const Pair pair = pairOf(call);
    TriggerCamera(call).design().put(pair.selectedPulse, v.u32 + 1, pair.generator < 0 ? 0 : pair.generator);
    return 0;
}

void narrowDownscale(Call& call) {
    RegisterInfo* record = call.set.record(call.process, pairOf(call).downscaleId);
    if (record && record->type == RI_UINT) record->value.u32.min = call.slot().u32 + 1;
}

// ---- Monitoring ----------------------------------------------------------------------------

// Generator and synchronized mode keep the period by construction.
void getExceededPeriodLimits(Call& call, void* value, FgParamTypes) {
    const TriggerCamera camera(call);
    const int32_t mode = camera.mode();
    answer<int32_t>(value, mode == kGenerator || mode == kSynchronized ? 0 : statusBit(camera, 0));
}

void getMissingFrameResponse(Call& call, void* value, FgParamTypes) {
    answer<int32_t>(value, statusBit(TriggerCamera(call), 2));
}

// Every accepted clear gives the pulse, set flag or not.
int clearExceededPeriodLimits(Call& call, const Value&) {
    TriggerCamera(call).design().put(kClearOverride, 2);
    return 0;
}
int clearMissingFrameResponse(Call& call, const Value&) {
    TriggerCamera(call).design().put(kClearMissingFrame, 2);
    return 0;
}

// ---- The generator's operations of the mode machine ------------------------------------------

void triggerGeneratorEnable(const TriggerCamera& camera, bool enable) {
    if (enable)
        startGenerator(camera, 0);
    else if (int error = stopTriggerGenerator(camera.design()))
        throw error;
}

void triggerResetQueue(const TriggerCamera& camera) { startGenerator(camera, 1); }

bool checkNewFrequency(const TriggerCamera& camera, double rate) {
    long double longest = 0;
    for (int n = 0; n < 4; ++n) {
        const long double delay = camera.clock().microsecondsOf(camera.design().word(kPulseFormDelay, n));
        const long double width = camera.clock().microsecondsOf(camera.design().word(kPulseFormWidth, n));
        const uint32_t downscale = cachedDownscale(camera, n);
        if (downscale == 0) return false;
        longest = std::max({longest, delay / downscale, width / downscale});
    }
    const auto period = periodMicroseconds(rate);
    return period && *period > longest;
}

namespace {

// ---- Mode and state ------------------------------------------------------------------------

// The machine moves from the pair the block is in; the value cache may
// already hold a loaded request.
int applyTriggerMode(Call& call, const Value& v) {
    const TriggerCamera camera(call);
    TriggerInEffect& now = camera.inEffect();
    switchTriggerModeAndState(camera, now.mode, now.state, v.i32, now.state);
    now.mode = v.i32;
    return 0;
}

int applyTriggerState(Call& call, const Value& v) {
    const TriggerCamera camera(call);
    TriggerInEffect& now = camera.inEffect();
    switchTriggerModeAndState(camera, now.mode, now.state, now.mode, v.i32);
    now.state = v.i32;
    return 0;
}

constexpr auto kTick = TEVO_PER_APPLET(c.tickMicroseconds);

// clang-format off
constexpr Row kSoftwareTrigger[] = {
    u32(SoftwareTrigger, "Send Pulses", "FG_SENDSOFTWARETRIGGER", 8800, 1, 1, 1, RWC, 2, "pulses").cache(1).check(checkSend).apply(applySend),
    enumeration(SoftwareTrigger, "Software Trigger Busy", "FG_SOFTWARETRIGGER_IS_BUSY", 110075, BusyFlag, RO, 1).getter(getSoftwareTriggerBusy),
    u32(SoftwareTrigger, "Software Trigger Queue Filllevel", "FG_SOFTWARETRIGGER_QUEUE_FILLLEVEL", 8802, 0, 2040, 1, RO, 2, "pulses")
        .getter(getSoftwareTriggerFillLevel),
};

constexpr Row kSequencer[] = {
    u32(Sequencer, "Upscale Trigger Pulses", "FG_TRIGGER_MULTIPLY_PULSES", 300213, 1, 65535, 1, RWC, 1).cache(1).apply(applyMultiplier),
};

constexpr Row kQueue[] = {
    enumeration(Queue, "Queue Mode", "FG_TRIGGERQUEUE_MODE", 300214, OnOff, RWC, 1).cache(0).apply(applyQueueMode).after(afterQueueMode),
    u32(Queue, "Filllevel", "FG_TRIGGERQUEUE_FILLLEVEL", 300215, 0, 2040, 1, RO, 1, "pulses").getter(getQueueFillLevel),
    u32(Queue, "Queue Fill Level Event On Threshold", "FG_TRIGGER_QUEUE_FILLLEVEL_EVENT_ON_THRESHOLD", 300240, 2, 2047, 1, RWC, 1, "pulses")
        .cache(2047).apply(applyOnLevel),
    u32(Queue, "Queue Fill Level Event Off Threshold", "FG_TRIGGER_QUEUE_FILLLEVEL_EVENT_OFF_THRESHOLD", 300241, 2, 2047, 1, RWC, 1, "pulses")
        .cache(2).apply(applyOffLevel),
};

// Generator n has the ids 300216 + 4n to 300219 + 4n.
#define TEVO_PULSE_FORM(n)                                                                                               \
    u32(PulseForm##n, "Downscale", "FG_TRIGGER_PULSEFORMGEN" #n "_DOWNSCALE", 300216 + 4 * n, 1, 7, 1, RWC, 2).cache(1)    \
        .check(checkDownscale).apply(applyDownscale).after(narrowPhase),                                                \
    u32(PulseForm##n, "Phase", "FG_TRIGGER_PULSEFORMGEN" #n "_DOWNSCALE_PHASE", 300217 + 4 * n, 0, 6, 1, RWC, 2).cache(0) \
        .check(checkPhase).apply(applyPhase).after(narrowDownscale),                                                    \
    f64(PulseForm##n, "Delay", "FG_TRIGGER_PULSEFORMGEN" #n "_DELAY", 300218 + 4 * n, 0.0, 34000000.0, kTick, RWC, 1,    \
        "\xB5s").keep(0.0).check(checkTime).apply(applyTime<Time::Delay>).getter(getTime<Time::Delay>),    \
    f64(PulseForm##n, "Signal Width", "FG_TRIGGER_PULSEFORMGEN" #n "_WIDTH", 300219 + 4 * n, 1.0, 68000000.0, kTick,     \
        RWC, 1, "\xB5s").keep(4.0).check(checkTime).apply(applyTime<Time::Width>).getter(getTime<Time::Width>)

constexpr Row kPulseForm[] = {TEVO_PULSE_FORM(0), TEVO_PULSE_FORM(1), TEVO_PULSE_FORM(2), TEVO_PULSE_FORM(3)};
#undef TEVO_PULSE_FORM

constexpr Row kTrigger[] = {
    enumeration(Trigger, "Area Trigger Mode", "FG_AREATRIGGERMODE", 300200, areaTriggerModeTable, RWC, 1).cache(1).apply(applyTriggerMode),
    enumeration(Trigger, "Trigger State", "FG_TRIGGERSTATE", 300201, TriggerStates, RWC, 1).cache(2).apply(applyTriggerState),
    f64(Trigger, "Frames/Sec", "FG_TRIGGER_FRAMESPERSECOND", 90, TEVO_PER_APPLET(c.frameRateMin),
        TEVO_PER_APPLET(c.frameRateMax), kAnyDoubleStep, RWC, 2, "Hz").keep(8.0).check(checkFrameRate).apply(applyFrameRate).getter(getFrameRate),
};
// clang-format on

}  // namespace

constinit const std::span<const Row> kSoftwareTriggerRows = kSoftwareTrigger;
constinit const std::span<const Row> kSequencerRows = kSequencer;
constinit const std::span<const Row> kQueueRows = kQueue;
constinit const std::span<const Row> kPulseFormRows = kPulseForm;
constinit const std::span<const Row> kTriggerRows = kTrigger;

}  // namespace tevo::area
