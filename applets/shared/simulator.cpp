#include "simulator.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "tevo/fg_error.h"

namespace tevo::simulator {
namespace {

using Real = long double;

#define TEVO_SIMULATOR "Device1_Process{k}_CameraSimulator_"
const DesignName kSizeWidth(TEVO_SIMULATOR "Size_ImageWidth");
const DesignName kLineGapNumber(TEVO_SIMULATOR "LineGap_Number");
const DesignName kSizeHeight(TEVO_SIMULATOR "Size_ImageHeight");
const DesignName kFrameGapNumber(TEVO_SIMULATOR "FrameGap_Number");
const DesignName kActivePixels(TEVO_SIMULATOR "PixelFrequency_ActivePixel_Number");
const DesignName kRepeatDivisor(TEVO_SIMULATOR "PixelFrequency_RepeatPat_Divisor");
const DesignName kSequenceLength(TEVO_SIMULATOR "PixelFrequency_SequenceLength_ImageWidth");
const DesignName kPixelClockMode(TEVO_SIMULATOR "ControlPixelClock_Mode");
const DesignName kFreeRun(TEVO_SIMULATOR "TriggerValve_FreeRun_Select");
const DesignName kValveMode(TEVO_SIMULATOR "TriggerValve_TriggerValve_Mode");
const DesignName kSelectSource(TEVO_SIMULATOR "Enable_SelectSource");
const DesignName kEnableX(TEVO_SIMULATOR "EnableX_Enable_Value");
const DesignName kYDivisor(TEVO_SIMULATOR "Y_Divisor");
const DesignName kOffset(TEVO_SIMULATOR "Offset_Value");
const DesignName kFrameDivisor(TEVO_SIMULATOR "Frame_Divisor");
#undef TEVO_SIMULATOR

[[noreturn]] void refuse() { throw static_cast<int>(FG_VALUE_OUT_OF_RANGE); }

// Truncation toward zero to a signed 64-bit integer; false outside that
// range and for NaN.
bool truncated(Real v, int64_t& out) {
    constexpr Real kBound = 9223372036854775808.0L;  // 2^63
    if (!(v > -kBound && v < kBound)) return false;
    out = static_cast<int64_t>(v);
    return true;
}

// A limit computed in extended precision: its truncation when that lies
// in [0, bound], else the bound.
uint32_t limitOf(Real v, uint32_t bound) {
    int64_t x = 0;
    return truncated(v, x) && x >= 0 && x <= bound ? static_cast<uint32_t>(x) : bound;
}

// floor(v + 0.5) as the design takes it: the low 32 bits of the count.
uint32_t roundedCount(Real v) {
    int64_t x = 0;
    return truncated(v + 0.5L, x) ? static_cast<uint32_t>(static_cast<uint64_t>(x)) : 0;
}

// What is left of a limit after `used`.
uint32_t roomOf(uint32_t limit, uint32_t used) { return used >= limit ? 0 : limit - used; }

// A rate whose divisor counts clocks, pixels or lines: nothing to count
// (a sequence or frame of length 0) produces nothing.
Real rateOf(Real numerator, Real divisor) { return divisor == 0 ? 0 : numerator / divisor; }

// A published maximum, never below the smallest normal double.
double published(Real v) { return v > static_cast<Real>(DBL_MIN) ? static_cast<double>(v) : DBL_MIN; }

uint64_t roundedUp(uint32_t v, uint64_t n) { return (uint64_t{v} + n - 1) / n * n; }

// The records whose access words follow the speed mode, and the words per mode.
constexpr int32_t kModeRecords[5] = {kPixelFrequencyId, kLineRateId, kFrameRateId, kLineGapId, kFrameGapId};
constexpr int32_t kModeAccess[3][5] = {{7, 1, 1, 7, 7}, {1, 7, 1, 1, 7}, {1, 1, 7, 1, 1}};

}  // namespace

CameraSimulator::CameraSimulator(params::ParameterSet& set, int process, const Design& design, SimulatorState& state)
    : set_(set), process_(process), design_(design), state_(state) {}

int32_t CameraSimulator::mode() const { return cached(kModeId).i32; }
Real CameraSimulator::tick() const { return set_.constants().tickSeconds; }
uint32_t CameraSimulator::pixelsPerClock() const { return set_.constants().simPixelsPerClock; }

// P = A N / 2000 / T / 10^6 10^6: the pixel frequency in MHz, scaled back.
Real CameraSimulator::pixelRate(uint32_t active) const {
    return static_cast<Real>(active) * pixelsPerClock() / kSequence / tick() / 1000000 * 1000000;
}

// The sequencer's line rate in the rate modes from the sequence length the
// design holds; false when there is no line period (length 0).
bool CameraSimulator::sequencerLineRate(int32_t mode, Real& rate) const {
    const uint64_t length = design_.word(kSequenceLength);
    if (mode == kLineRateMode) {
        if (length == 0) return false;
        rate = 1 / (length * tick());
        return true;
    }
    const uint64_t lines = height();
    const uint64_t frame = lines * length;
    if (frame == 0) return false;
    rate = lines * (1 / (frame * tick()));
    return true;
}

// ---- Limits ------------------------------------------------------------------------------

uint32_t CameraSimulator::widthLimit() const {
    const int32_t m = mode();
    if (m == kPixelFrequencyMode) return roomOf(kLineLimit, state_.lineGap);
    if (m != kLineRateMode && m != kFrameRateMode) return kLineLimit;
    Real lines = 0;
    if (!sequencerLineRate(m, lines)) return kLineLimit;
    return limitOf(static_cast<Real>(state_.maxPixelRate) / lines - pixelsPerClock(), kLineLimit);
}

uint32_t CameraSimulator::lineGapLimit() const {
    const int32_t m = mode();
    const uint32_t room = roomOf(kLineLimit, state_.lineWidth);
    if (m == kFrameRateMode) return 0;
    if (m != kLineRateMode) return room;
    Real lines = 0;
    if (!sequencerLineRate(m, lines)) return room;
    return limitOf((static_cast<Real>(state_.maxPixelRate) / lines - state_.lineWidth) - pixelsPerClock(), room);
}

uint32_t CameraSimulator::heightLimit() const {
    if (mode() != kFrameRateMode) return roomOf(kFrameLimit, state_.frameGap);
    const uint64_t frame = uint64_t{height()} * design_.word(kSequenceLength);
    if (frame == 0) return kFrameLimit;
    const uint64_t line = uint64_t{state_.lineWidth} + pixelsPerClock();
    return limitOf(static_cast<Real>(state_.maxPixelRate) / (line * (1 / (frame * tick()))), kFrameLimit);
}

uint32_t CameraSimulator::frameGapLimit() const {
    return mode() == kPixelFrequencyMode ? roomOf(kFrameLimit, height()) : 0;
}

Real CameraSimulator::lineRateLimit() const {
    return static_cast<Real>(state_.maxPixelRate) / (uint64_t{state_.lineWidth} + pixelsPerClock());
}

Real CameraSimulator::frameRateLimit() const {
    const uint64_t pixels = (uint64_t{state_.lineWidth} + pixelsPerClock()) * height();
    return rateOf(state_.maxPixelRate, pixels);
}

// ---- Geometry writers and published ranges --------------------------------------------------

void CameraSimulator::setWidth(uint32_t width, uint32_t lineGap) {
    const uint64_t n = pixelsPerClock();
    const uint64_t w = roundedUp(width, n), g = roundedUp(lineGap, n);
    if (w + g > kLineLimit) refuse();
    design_.put(kSizeWidth, static_cast<uint32_t>((w + g) / n));
    design_.put(kLineGapNumber, static_cast<uint32_t>(w / n));
    state_.lineWidth = static_cast<uint32_t>(w);
    state_.lineGap = static_cast<uint32_t>(g);
}

void CameraSimulator::setHeight(uint32_t height, uint32_t frameGap) {
    if (uint64_t{height} + frameGap > kFrameLimit) refuse();
    design_.put(kSizeHeight, height + frameGap);
    design_.put(kFrameGapNumber, height);
    state_.frameGap = frameGap;
}

// No record, no limit computed: the limits may read the design.
void CameraSimulator::updateRange(int32_t id) {
    if (!set_.record(process_, id)) return;
    try {
        Real max = 0;
        switch (id) {
            case kWidthId: max = widthLimit(); break;
            case kLineGapId: max = lineGapLimit(); break;
            case kHeightId: max = heightLimit(); break;
            case kFrameGapId: max = frameGapLimit(); break;
            case kLineRateId: max = published(lineRateLimit()); break;
            case kFrameRateId: max = published(frameRateLimit()); break;
            default: return;
        }
        set_.setMax(process_, id, max);
    } catch (int) {
        // The record keeps its maximum.
    }
}

// ---- Frame geometry setters ---------------------------------------------------------------

void CameraSimulator::checkWidth(uint32_t width) const {
    if (width == 0 || width > widthLimit()) refuse();
}

// In the rate modes a line carries no gap; the requested gap stays cached.
void CameraSimulator::applyWidth(uint32_t width) {
    setWidth(width, mode() == kPixelFrequencyMode ? state_.lineGap : 0);
}

void CameraSimulator::afterWidth() {
    for (int32_t id : {kLineGapId, kHeightId, kLineRateId, kFrameRateId}) updateRange(id);
}

void CameraSimulator::checkLineGap(uint32_t gap) const {
    if (gap > lineGapLimit()) refuse();
}

void CameraSimulator::applyLineGap(uint32_t gap) { setWidth(state_.lineWidth, gap); }

void CameraSimulator::afterLineGap() { updateRange(kWidthId); }

// Judged against the height in effect before the change.
void CameraSimulator::checkHeight(uint32_t height) const {
    if (height == 0 || height > heightLimit()) refuse();
}

// In frame-rate mode the sequencer is derived again for the new height.
void CameraSimulator::applyHeight(uint32_t height) {
    const bool frameRate = mode() == kFrameRateMode;
    setHeight(height, frameRate ? 0 : state_.frameGap);
    if (!frameRate) return;
    params::Value rate;
    rate.f64 = cached(kFrameRateId).f64;
    set_.set(process_, kFrameRateId, rate, true);
}

void CameraSimulator::afterHeight() {
    for (int32_t id : {kWidthId, kFrameGapId, kFrameRateId}) updateRange(id);
}

void CameraSimulator::checkFrameGap(uint32_t gap) const {
    if (gap > frameGapLimit()) refuse();
}

void CameraSimulator::applyFrameGap(uint32_t gap) { setHeight(height(), gap); }

void CameraSimulator::afterFrameGap() { updateRange(kHeightId); }

// ---- Timing -------------------------------------------------------------------------------

uint32_t CameraSimulator::activeCount(double megahertz) const {
    return roundedCount(static_cast<Real>(megahertz) * 1000000 * kSequence * tick() / pixelsPerClock());
}

// The frame rate the design runs at, by the cached speed mode.
Real CameraSimulator::frameRateByMode() const {
    const uint64_t lines = uint64_t{height()} + state_.frameGap;
    switch (mode()) {
        case kPixelFrequencyMode: {
            const uint64_t pixels = (uint64_t{state_.lineWidth} + state_.lineGap) * lines;
            return rateOf(pixelRate(design_.word(kActivePixels)), pixels);
        }
        case kLineRateMode:
            return rateOf(rateOf(1, design_.word(kSequenceLength) * tick()), lines);
        case kFrameRateMode:
            return rateOf(1, uint64_t{height()} * design_.word(kSequenceLength) * tick());
        default:
            throw static_cast<int>(FG_NO_DESCRIPTION);
    }
}

// A count of 0 would leave the divisor undefined, one above the sequence
// a divisor of 0: both lie outside what the simulator can produce, whose
// top is the applet's maximum pixel rate (2000 active clocks of 2000).
// The row's range is checked before.
void CameraSimulator::checkPixelFrequency(double megahertz) const {
    const uint32_t active = activeCount(megahertz);
    if (active == 0 || active > kSequence) refuse();
}

void CameraSimulator::applyPixelFrequency(double megahertz) {
    const uint32_t active = activeCount(megahertz);
    design_.put(kActivePixels, active);
    design_.put(kRepeatDivisor, kSequence / active);
    design_.put(kSequenceLength, kSequence);
    state_.frameRate = static_cast<double>(frameRateByMode());
}

void CameraSimulator::checkLineRate(double hertz) const {
    if (!(hertz >= 0.1) || hertz > lineRateLimit()) refuse();
}

void CameraSimulator::applyLineRate(double hertz) {
    design_.put(kSequenceLength, roundedCount(1 / (hertz * tick())));
    design_.put(kActivePixels, 1);
    setWidth(state_.lineWidth, 0);
    state_.frameRate = static_cast<double>(frameRateByMode());
}

void CameraSimulator::afterLineRate() {
    for (int32_t id : {kWidthId, kLineGapId}) updateRange(id);
}

void CameraSimulator::checkFrameRate(double hertz) const {
    if (!(hertz >= 0.1) || hertz > frameRateLimit()) refuse();
}

// Whatever the cached mode, the frame rate is the sequencer's.
void CameraSimulator::applyFrameRate(double hertz) {
    const uint32_t lines = height();
    design_.put(kSequenceLength, roundedCount(rateOf(1 / (hertz * tick()), lines)));
    design_.put(kActivePixels, 1);
    setWidth(state_.lineWidth, 0);
    setHeight(lines, 0);
    state_.frameRate = static_cast<double>(rateOf(1, uint64_t{lines} * design_.word(kSequenceLength) * tick()));
}

void CameraSimulator::afterFrameRate() {
    for (int32_t id : {kWidthId, kHeightId}) updateRange(id);
}

// The access words of the new mode first; a failure later puts the old
// words back, as the cached mode goes back.
void CameraSimulator::applyMode(int32_t m) {
    if (m < kPixelFrequencyMode || m > kFrameRateMode) refuse();
    int32_t before[5] = {};
    for (int i = 0; i < 5; ++i) {
        if (const RegisterInfo* record = set_.record(process_, kModeRecords[i])) before[i] = record->access;
        set_.setAccess(process_, kModeRecords[i], kModeAccess[m][i]);
    }
    try {
        // The requested width, as a loaded configuration leaves it.
        const uint32_t width = cached(kWidthId).u32;
        design_.put(kPixelClockMode, m == kPixelFrequencyMode ? 0 : 1);
        setWidth(width, cached(kLineGapId).u32);
        setHeight(height(), cached(kFrameGapId).u32);
        params::Value rate;
        int32_t id = kPixelFrequencyId;
        if (m == kPixelFrequencyMode) {
            rate.f64 = cached(kPixelFrequencyId).f64;
        } else if (m == kLineRateMode) {
            // The cached rate, or the highest the line takes: as a double
            // not above that limit, so that the line-rate check accepts it.
            const Real limit =
                static_cast<Real>(state_.maxPixelRate) / (uint64_t{state_.lineWidth} + pixelsPerClock());
            const Real chosen = std::min(static_cast<Real>(cached(kLineRateId).f64), limit);
            rate.f64 = static_cast<double>(chosen);
            if (rate.f64 > limit) rate.f64 = std::nextafter(rate.f64, 0.0);
            id = kLineRateId;
        } else {
            rate.f64 = state_.frameRate;
            id = kFrameRateId;
        }
        set_.set(process_, id, rate, true);
    } catch (int) {
        for (int i = 0; i < 5; ++i)
            if (set_.record(process_, kModeRecords[i])) set_.setAccess(process_, kModeRecords[i], before[i]);
        throw;
    }
}

void CameraSimulator::afterMode() {
    for (int32_t id : {kWidthId, kLineGapId, kHeightId, kFrameGapId}) updateRange(id);
}

// ---- Trigger mode and pattern -----------------------------------------------------------------

void CameraSimulator::applyTriggerMode(int32_t mode) const {
    // Valve mode 1: a trigger starts a line; 2: a frame (free run too).
    uint32_t freeRun = 0, valve = 0;
    switch (mode) {
        case 0:
            freeRun = 1, valve = 2;
            break;  // free run
        case 8:
            freeRun = 0, valve = 1;
            break;  // a rising edge starts a line
        case 9:
            freeRun = 0, valve = 2;
            break;  // a rising edge starts a frame
        default:
            refuse();
    }
    design_.put(kFreeRun, freeRun);
    design_.put(kValveMode, valve);
}

void CameraSimulator::applySource(int32_t source) const { design_.put(kSelectSource, static_cast<uint32_t>(source)); }

void CameraSimulator::applyPattern(int32_t pattern) const {
    uint32_t enableX = 0, yDivisor = 0;
    switch (pattern) {
        case 1:
            enableX = 1, yDivisor = 1;
            break;  // horizontal
        case 2:
            enableX = 0, yDivisor = 256;
            break;  // vertical
        case 3:
            enableX = 1, yDivisor = 256;
            break;  // diagonal
        default:
            refuse();
    }
    design_.put(kEnableX, enableX);
    design_.put(kYDivisor, yDivisor);
}

void CameraSimulator::applyPatternOffset(uint32_t offset) const { design_.put(kOffset, offset); }

void CameraSimulator::applyRoll(int32_t roll) const { design_.put(kFrameDivisor, roll == 1 ? 256 : 1); }

// ---- Reading back -------------------------------------------------------------------------

uint32_t CameraSimulator::lineGap() const { return mode() == kPixelFrequencyMode ? state_.lineGap : 0; }

uint32_t CameraSimulator::frameGap() const { return mode() == kFrameRateMode ? 0 : state_.frameGap; }

// Outside pixel-frequency mode pixels flow at the applet's maximum.
double CameraSimulator::pixelFrequency() const {
    if (mode() != kPixelFrequencyMode) return set_.constants().simMaxMHz;
    return static_cast<double>(static_cast<Real>(design_.word(kActivePixels)) * pixelsPerClock() / kSequence / tick() /
                               1000000);
}

double CameraSimulator::lineRate() const {
    switch (mode()) {
        case kPixelFrequencyMode:
            return static_cast<double>(
                rateOf(pixelRate(design_.word(kActivePixels)), uint64_t{state_.lineWidth} + state_.lineGap));
        case kLineRateMode:
            return static_cast<double>(rateOf(1, design_.word(kSequenceLength) * tick()));
        case kFrameRateMode:
            return static_cast<double>(rateOf(pixelsPerClock(), state_.lineWidth * tick()));
        default:
            throw static_cast<int>(FG_NO_DESCRIPTION);
    }
}

double CameraSimulator::frameRate() const { return static_cast<double>(frameRateByMode()); }

// Active and passive parts exist only in pixel-frequency mode; elsewhere
// they read 0, as saved files carry them.
uint32_t CameraSimulator::activeParts() const { return mode() == kPixelFrequencyMode ? design_.word(kActivePixels) : 0; }

uint32_t CameraSimulator::passiveParts() const {
    if (mode() != kPixelFrequencyMode) return 0;
    return roomOf(kSequence, design_.word(kActivePixels));
}

}  // namespace tevo::simulator
