// Unit conversions of the area and line triggers: microseconds and design
// clock ticks, the debouncer's count, rates and the generator's period
// register. Every step is done in explicit long double (64-bit
// significand) and every result that leaves as a double is rounded once,
// through memory, so that the i386 build (x87 registers) and the native
// build give the same numbers.
#ifndef TEVO_TRIGGER_TIMING_H
#define TEVO_TRIGGER_TIMING_H

#include <cstdint>
#include <optional>

#include "tevo/applet_constants.h"

namespace tevo {

// The double nearest to a long double, rounded once whatever the build
// keeps in its floating-point registers.
double roundToDouble(long double value);

class TriggerClock {
public:
    explicit TriggerClock(const AppletConstants& c);

    long double tickNanoseconds() const { return tickNs_; }
    // The rates the generator accepts, both included: the published minimum
    // (a period of 2^32 ticks, the register's longest) and one of 10 ticks.
    double lowestRate() const { return lowestRate_; }
    double highestRate() const { return highestRate_; }
    // Refuses a rate that is not a number.
    bool inRateLimits(double rate) const { return rate >= lowestRate_ && rate <= highestRate_; }

    // The nearest whole tick of a time, halves going up; none when the
    // time is negative, not a number, or needs 2^32 ticks or more.
    std::optional<uint32_t> ticksOf(double microseconds) const;
    long double microsecondsOf(uint32_t ticks) const;

    // The generator's minimum-period register for a rate:
    // floor(1 / ((r * tick) * 1e-9)) - 9, the 1e-9 being the double nearest
    // to it; the subtraction in 64 bits, the low 32 bits kept.
    uint32_t periodRegister(double rate) const;
    // A rate as the generator reproduces it from its period, without
    // truncation; equal to the rate up to rounding. 0 for a rate that is not
    // a positive finite number (it has no period).
    double recomputedRate(double rate) const;

    // The board debouncer's count for a time: units of three ticks, the
    // nearest, halves going up (t x MHz / 3 + 0.5, truncated). A time that
    // is negative, not a number, or too long for the register gives 0.
    uint32_t debounceUnits(double microseconds) const;

    // The pause after each software trigger pulse.
    long pulsePauseNanoseconds() const { return tickNs_ < 8 ? 60 : 80; }

private:
    long double tickNs_;
    long double megahertz_;
    double lowestRate_;
    double highestRate_;
};

// The trigger period of a rate in microseconds; none for a rate that is not
// a positive number (a configuration file can leave 0 in the cache).
std::optional<long double> periodMicroseconds(double rate);

// The period fit rule: a time divided by its generator's downscale must be
// strictly below the trigger period. A downscale of 0 fits nothing.
bool fitsPeriod(long double microseconds, uint32_t downscale, long double period);

}  // namespace tevo

#endif
