// The camera simulator: frame layout, timing and pattern. The work is the
// simulator's (simulator.cpp); each hook is one step of it, handed the
// process's state.
#include "shared_rows.h"
#include "enum_tables.h"
#include "simulator.h"

namespace tevo {
namespace {
using namespace params;
using namespace designs;

// Bayer cameras need at least four active and passive parts.
constexpr auto kMinParts = TEVO_PER_APPLET(c.sensor == Sensor::Bayer ? 4 : 1);

using Simulator = simulator::CameraSimulator;

// A Simulator value is built anew for every hook from the call's parameter set, process, design
// handle and this process's simulator state.
Simulator simulatorOf(const Call& call) {
    return {call.set, call.process, design(call), state(call).simulator};
}

// The hooks of a row, each one step of the simulator's setter or getter.
template <typename T>
T argument(const Value& v);
// argument reads the Value member matching a step's parameter type: u32, i32 or f64. Any other
// type has no definition and fails to link.
template <>
uint32_t argument(const Value& v) { return v.u32; }
template <>
int32_t argument(const Value& v) { return v.i32; }
template <>
double argument(const Value& v) { return v.f64; }

// argumentOf is only declared and is used only inside decltype. It recovers T from a one-argument
// member function pointer, const or not. For a step taking uint32_t, decltype(argumentOf(step)) is
// uint32_t, which picks argument<uint32_t> and so v.u32.
template <typename T>
T argumentOf(void (Simulator::*)(T));
template <typename T>
T argumentOf(void (Simulator::*)(T) const);

// A check answers its refusal; it never throws.
template <auto step>
int check(Call& call, const Value& v) {
    // A simulator check refuses by throwing an int error code. The catch turns that code into the
    // return value, and a normal return means the value is accepted.
    try {
        (simulatorOf(call).*step)(argument<decltype(argumentOf(step))>(v));
    } catch (int error) {
        return error;
    }
    return 0;
}

// The row's range first, then the simulator's own rule.
template <auto step>
int checkInRange(Call& call, const Value& v) {
    // Only Pixel Frequency uses this, so its 0 to 4000 MHz row bounds are tested before the
    // simulator's own rule sees the value.
    if (int error = call.set.defaultCheck(call.process, call.param, v)) return error;
    return check<step>(call, v);
}

// Unlike check, apply has no try block, and it returns 0 whenever the step returns.
template <auto step>
int apply(Call& call, const Value& v) {
    Simulator simulator = simulatorOf(call);
    (simulator.*step)(argument<decltype(argumentOf(step))>(v));
    return 0;
}

// The non-type parameter's type restricts after to steps taking no argument, and the hook returns
// nothing.
template <void (Simulator::*step)()>
void after(Call& call) {
    Simulator simulator = simulatorOf(call);
    (simulator.*step)();
}

// get calls a reader with no argument and hands its result, with the caller's value pointer, to
// answer. The FgParamTypes argument is not used.
template <auto read>
void get(Call& call, void* value, FgParamTypes) {
    answer(value, (simulatorOf(call).*read)());
}

// clang-format off
constexpr Row kCameraSimulator[] = {
    enumeration(CameraSimulator, "Image Source", "FG_CAMERASIMULATOR_ENABLE", 30099, CameraSimulatorSource, RWC, 1).cache(0)
        .apply(apply<&Simulator::applySource>),
    u32(CameraSimulator, "Width", "FG_CAMERASIMULATOR_WIDTH", simulator::kWidthId, 1, 131088, 1, RWC, 2, "pixel").keep(1024)
        .check(check<&Simulator::checkWidth>).apply(apply<&Simulator::applyWidth>)
        .after(after<&Simulator::afterWidth>).getter(get<&Simulator::width>),
    u32(CameraSimulator, "Line Gap", "FG_CAMERASIMULATOR_LINE_GAP", simulator::kLineGapId, 0, 131088, 1, RWC, 2, "pixel").keep(0)
        .check(check<&Simulator::checkLineGap>).apply(apply<&Simulator::applyLineGap>)
        .after(after<&Simulator::afterLineGap>).getter(get<&Simulator::lineGap>),
    u32(CameraSimulator, "Height", "FG_CAMERASIMULATOR_HEIGHT", simulator::kHeightId, 1, 65536, 1, RWC, 2, "pixel").cache(1024)
        .check(check<&Simulator::checkHeight>).apply(apply<&Simulator::applyHeight>)
        .after(after<&Simulator::afterHeight>),
    u32(CameraSimulator, "Frame Gap", "FG_CAMERASIMULATOR_FRAME_GAP", simulator::kFrameGapId, 0, 65536, 1, RWC, 2, "pixel").keep(0)
        .check(check<&Simulator::checkFrameGap>).apply(apply<&Simulator::applyFrameGap>)
        .after(after<&Simulator::afterFrameGap>).getter(get<&Simulator::frameGap>),
    enumeration(CameraSimulator, "Pattern", "FG_CAMERASIMULATOR_PATTERN", 200326, CameraSimulatorPattern, RWC, 1).cache(3)
        .apply(apply<&Simulator::applyPattern>),
    u32(CameraSimulator, "Pattern Offset", "FG_CAMERASIMULATOR_PATTERN_OFFSET", 200356, 0, 255, 1, RWC, 2, "pixel value").cache(0)
        .apply(apply<&Simulator::applyPatternOffset>),
    enumeration(CameraSimulator, "Roll", "FG_CAMERASIMULATOR_ROLL", 200327, OnOff, RWC, 1).cache(1)
        .apply(apply<&Simulator::applyRoll>),
    enumeration(CameraSimulator, "Speed Mode", "FG_CAMERASIMULATOR_SELECT_MODE", simulator::kModeId, CameraSimulatorMode, RWC, 1).cache(2)
        .apply(apply<&Simulator::applyMode>).after(after<&Simulator::afterMode>),
    f64(CameraSimulator, "Pixel Frequency", "FG_CAMERASIMULATOR_PIXEL_FREQUENCY", simulator::kPixelFrequencyId, 0.0, 4000.0, kAnyDoubleStep, RWC, 2, "MHz").keep(40.0)
        .check(checkInRange<&Simulator::checkPixelFrequency>).apply(apply<&Simulator::applyPixelFrequency>)
        .getter(get<&Simulator::pixelFrequency>),
    f64(CameraSimulator, "Line Rate", "FG_CAMERASIMULATOR_LINERATE", simulator::kLineRateId, 0.1, 10000000.0, kAnyDoubleStep, RWC, 2, "Hz").keep(10240.0)
        .check(check<&Simulator::checkLineRate>).apply(apply<&Simulator::applyLineRate>)
        .after(after<&Simulator::afterLineRate>).getter(get<&Simulator::lineRate>),
    f64(CameraSimulator, "Framerate", "FG_CAMERASIMULATOR_FRAMERATE", simulator::kFrameRateId, 0.1, 10000000.0, kAnyDoubleStep, RWC, 2, "Hz").keep(10.0)
        .check(check<&Simulator::checkFrameRate>).apply(apply<&Simulator::applyFrameRate>)
        .after(after<&Simulator::afterFrameRate>).getter(get<&Simulator::frameRate>),
    enumeration(CameraSimulator, "Trigger Mode", "FG_CAMERASIMULATOR_TRIGGER_MODE", 200355, CameraSimulatorTriggerMode, RWC, 1).cache(0)
        .apply(apply<&Simulator::applyTriggerMode>),
    u32(CameraSimulator, "Active Parts", "FG_CAMERASIMULATOR_ACTIVE", 30101, kMinParts, 2000, 1, RO, 1, "pixel")
        .getter(get<&Simulator::activeParts>),
    u32(CameraSimulator, "Passive Parts", "FG_CAMERASIMULATOR_PASSIVE", 30100, kMinParts, 2000, 1, RO, 1, "pixel")
        .getter(get<&Simulator::passiveParts>),
};
// clang-format on

}  // namespace

// Exported so other files can list the simulator rows.
constinit const std::span<const Row> kCameraSimulatorRows = kCameraSimulator;

}  // namespace tevo
