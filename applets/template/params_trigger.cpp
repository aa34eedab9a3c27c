// The area trigger: mode and state, frame rate, software trigger, pulse
// multiplication, queue and the four pulse-form generators.
#include "area_rows.h"
#include "enum_tables.h"

namespace tevo::area {
namespace {
using namespace params;
using namespace designs;

// This is the step of the Frames/Sec row; the pulse-form Delay and Signal Width rows step by kTick
// instead.
constexpr long double kEpsilon = 2.220446049250313e-16;  // 2^-52
// This is the per-applet tick length, used as the step of every generator's Delay and Signal
// Width, so those times move in whole ticks.
constexpr auto kTick = TEVO_PER_APPLET(c.tickMicroseconds);

// clang-format off
constexpr Row kSoftwareTrigger[] = {
    u32(SoftwareTrigger, "Send Pulses", "FG_SENDSOFTWARETRIGGER", 8800, 1, 1, 1, RWC, 2, "pulses").cache(1),
    enumeration(SoftwareTrigger, "Software Trigger Busy", "FG_SOFTWARETRIGGER_IS_BUSY", 110075, BusyFlag, RO, 1),
    u32(SoftwareTrigger, "Software Trigger Queue Filllevel", "FG_SOFTWARETRIGGER_QUEUE_FILLLEVEL", 8802, 0, 2040, 1, RO, 2, "pulses"),
};

// This is a single row: Upscale Trigger Pulses takes 1 to 65535 and starts at 1, so by default it
// changes nothing.
constexpr Row kSequencer[] = {
    u32(Sequencer, "Upscale Trigger Pulses", "FG_TRIGGER_MULTIPLY_PULSES", 300213, 1, 65535, 1, RWC, 1).cache(1),
};

// Both thresholds share the range 2 to 2047. The on threshold starts at the top, 2047, and the off
// threshold at the bottom, 2. The read-only Filllevel is capped at 2040, the same cap as the
// software trigger queue's fill level.
constexpr Row kQueue[] = {
    enumeration(Queue, "Queue Mode", "FG_TRIGGERQUEUE_MODE", 300214, OnOff, RWC, 1).cache(0),
    u32(Queue, "Filllevel", "FG_TRIGGERQUEUE_FILLLEVEL", 300215, 0, 2040, 1, RO, 1, "pulses"),
    u32(Queue, "Queue Fill Level Event On Threshold", "FG_TRIGGER_QUEUE_FILLLEVEL_EVENT_ON_THRESHOLD", 300240, 2, 2047, 1, RWC, 1, "pulses").cache(2047),
    u32(Queue, "Queue Fill Level Event Off Threshold", "FG_TRIGGER_QUEUE_FILLLEVEL_EVENT_OFF_THRESHOLD", 300241, 2, 2047, 1, RWC, 1, "pulses").cache(2),
};

// Generator n has the ids 300216 + 4n to 300219 + 4n.
#define TEVO_PULSE_FORM(n)                                                                                               \
    u32(PulseForm##n, "Downscale", "FG_TRIGGER_PULSEFORMGEN" #n "_DOWNSCALE", 300216 + 4 * n, 1, 7, 1, RWC, 2).cache(1),   \
    u32(PulseForm##n, "Phase", "FG_TRIGGER_PULSEFORMGEN" #n "_DOWNSCALE_PHASE", 300217 + 4 * n, 0, 6, 1, RWC, 2).cache(0), \
    f64(PulseForm##n, "Delay", "FG_TRIGGER_PULSEFORMGEN" #n "_DELAY", 300218 + 4 * n, 0.0, 34000000.0, kTick, RWC, 1,    \
        "\xB5s").keep(0.0),                                                                                             \
    f64(PulseForm##n, "Signal Width", "FG_TRIGGER_PULSEFORMGEN" #n "_WIDTH", 300219 + 4 * n, 1.0, 68000000.0, kTick,     \
        RWC, 1, "\xB5s").keep(4.0)

// There are sixteen rows, four per generator, in the order Downscale, Phase, Delay, Signal Width.
// For example, generator 2 takes ids 300216 + 8 = 300224 through 300227. Phase's range of 0 to 6
// stays one below Downscale's upper bound of 7.
constexpr Row kPulseForm[] = {TEVO_PULSE_FORM(0), TEVO_PULSE_FORM(1), TEVO_PULSE_FORM(2), TEVO_PULSE_FORM(3)};
#undef TEVO_PULSE_FORM

// Area Trigger Mode starts at 1 and Trigger State at 2. Frames/Sec is bounded per applet by
// frameRateMin and frameRateMax, steps by kEpsilon and starts at 8.0.
constexpr Row kTrigger[] = {
    enumeration(Trigger, "Area Trigger Mode", "FG_AREATRIGGERMODE", 300200, areaTriggerModeTable, RWC, 1).cache(1),
    enumeration(Trigger, "Trigger State", "FG_TRIGGERSTATE", 300201, TriggerStates, RWC, 1).cache(2),
    f64(Trigger, "Frames/Sec", "FG_TRIGGER_FRAMESPERSECOND", 90, TEVO_PER_APPLET(c.frameRateMin),
        TEVO_PER_APPLET(c.frameRateMax), kEpsilon, RWC, 2, "Hz").keep(8.0),
};
// clang-format on

}  // namespace

constinit const std::span<const Row> kSoftwareTriggerRows = kSoftwareTrigger;
constinit const std::span<const Row> kSequencerRows = kSequencer;
constinit const std::span<const Row> kQueueRows = kQueue;
constinit const std::span<const Row> kPulseFormRows = kPulseForm;
constinit const std::span<const Row> kTriggerRows = kTrigger;

}  // namespace tevo::area
