#include "trigger_timing.h"

#include <algorithm>
#include <cmath>

namespace tevo {

namespace {

constexpr long double kTwoTo32 = 4294967296.0L;
constexpr long double kTwoTo64 = 18446744073709551616.0L;
// The design's own constant: the double nearest to 1e-9, slightly above it.
constexpr long double kNano = static_cast<long double>(1e-9);

}  // namespace

double roundToDouble(long double value) {
    // A store to memory rounds; a register may keep the extra bits.
    volatile double rounded = static_cast<double>(value);
    return rounded;
}

TriggerClock::TriggerClock(const AppletConstants& c)
    : tickNs_(1000000000.0L / static_cast<long double>(c.clockHz)),
      megahertz_(static_cast<long double>(c.clockHz) / 1000000.0L),
      // The published minimum lies one step below clock / 2^32 in the 8 ns
      // applets; its period still fits the register, as its longest.
      lowestRate_(std::min(roundToDouble(static_cast<long double>(c.clockHz) / kTwoTo32), c.frameRateMin)),
      highestRate_(c.frameRateMax) {}

std::optional<uint32_t> TriggerClock::ticksOf(double microseconds) const {
    if (!(microseconds >= 0.0)) return std::nullopt;
    const long double ticks = std::floor(static_cast<long double>(microseconds) * 1000.0L / tickNs_ + 0.5L);
    if (!(ticks >= 0.0L && ticks < kTwoTo32)) return std::nullopt;
    return static_cast<uint32_t>(ticks);
}

uint32_t TriggerClock::debounceUnits(double microseconds) const {
    const long double units = std::floor(static_cast<long double>(microseconds) * megahertz_ / 3.0L + 0.5L);
    return units >= 0.0L && units < kTwoTo32 ? static_cast<uint32_t>(units) : 0;
}

long double TriggerClock::microsecondsOf(uint32_t ticks) const {
    return static_cast<long double>(ticks) * tickNs_ / 1000.0L;
}

uint32_t TriggerClock::periodRegister(double rate) const {
    const long double quotient = 1.0L / ((static_cast<long double>(rate) * tickNs_) * kNano);
    if (!(quotient >= 0.0L && quotient < kTwoTo64)) return 0;  // only rates outside the limits get here
    const uint64_t whole = static_cast<uint64_t>(quotient);
    return static_cast<uint32_t>(whole - 9u);
}

double TriggerClock::recomputedRate(double rate) const {
    if (!(rate > 0.0 && std::isfinite(rate))) return 0.0;
    const long double period = 1.0L / ((static_cast<long double>(rate) * tickNs_) * kNano);
    return roundToDouble(1.0L / ((period * tickNs_) * kNano));
}

std::optional<long double> periodMicroseconds(double rate) {
    if (!(rate > 0.0)) return std::nullopt;
    return 1000000.0L / static_cast<long double>(rate);
}

bool fitsPeriod(long double microseconds, uint32_t downscale, long double period) {
    if (downscale == 0) return false;
    return period > microseconds / static_cast<long double>(downscale);
}

}  // namespace tevo
