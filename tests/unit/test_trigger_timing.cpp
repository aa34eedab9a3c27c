// The area trigger's arithmetic with the worked numbers of both design
// clocks (run on the i386 and the native build alike), the transition table
// against the machine's pattern rules, and the downscale pair checks on
// cached values that a configuration file can leave.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "applet_constants_data.h"
#include "area_rows.h"
#include "trigger_hooks.h"
#include "trigger_state.h"
#include "trigger_timing.h"

namespace {

using namespace tevo;
using namespace tevo::area;
using tevo::designs::kTetraFrameMonoConstants;
using tevo::designs::kTetraFrameMosaicConstants;

// Clocks built from two applets' constants. The worked numbers below take their ticks as 6.25 ns
// and 8 ns.
const TriggerClock k160MHz(kTetraFrameMosaicConstants);  // 6.25 ns
const TriggerClock k125MHz(kTetraFrameMonoConstants);    // 8 ns

TEST(TriggerTiming, PeriodRegisterOfARate) {
    struct Case {
        const TriggerClock& clock;
        double rate;
        uint32_t value;
    };
    // The register holds the ticks per period, rounded up, minus 10. For example, 30 Hz at 160 MHz
    // is 5333333.3 ticks, which rounds up to 5333334 and gives 5333324. A rate just under 16 MHz
    // needs just over 10 ticks and gives 1.
    const Case cases[] = {
        {k160MHz, 1000.0, 159990},
        {k160MHz, 1.0, 159999990},
        {k160MHz, 30.0, 5333324},
        {k160MHz, 8.0, 19999990},
        {k160MHz, 0.037252902984619140625, 4294967286u},
        {k160MHz, 15999999.999999998, 1},
        {k125MHz, 1000.0, 124990},
        {k125MHz, 8.0, 15624990},
        {k125MHz, 0.02910383045673370361328125, 4294967286u},
        {k125MHz, 0.0291038304567337, 4294967287u},  // the published minimum, one step below
        {k125MHz, 12500000.0, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.clock.periodRegister(c.rate), c.value) << c.rate;
}

// The 125 MHz minimum is the double just below 125e6 / 2^32, so its period needs 2^32 + 1 ticks
// and gives 4294967287 above.
TEST(TriggerTiming, RateLimitsIncludeBothBounds) {
    // The published minimum of each applet: 125 MHz / 2^32 is one step above it.
    EXPECT_EQ(k160MHz.lowestRate(), 0.037252902984619140625);
    EXPECT_EQ(k125MHz.lowestRate(), 0.0291038304567337);
    EXPECT_EQ(std::nextafter(k125MHz.lowestRate(), 1.0), 0.02910383045673370361328125);
    for (const TriggerClock* clock : {&k160MHz, &k125MHz}) {
        EXPECT_TRUE(clock->inRateLimits(clock->lowestRate()));
        EXPECT_TRUE(clock->inRateLimits(clock->highestRate()));
        EXPECT_FALSE(clock->inRateLimits(std::nextafter(clock->lowestRate(), 0.0)));
        EXPECT_FALSE(clock->inRateLimits(std::nan("")));
    }
    // At exactly 16 MHz, 160 MHz gives a 10-tick period (register 0), and this rate is already out
    // of range.
    EXPECT_FALSE(k160MHz.inRateLimits(16000000.0));
    EXPECT_FALSE(k125MHz.inRateLimits(12500000.000000002));
}

TEST(TriggerTiming, RecomputedRateIsTheRateUpToRounding) {
    for (const TriggerClock* clock : {&k160MHz, &k125MHz}) {
        // Period fits compare against 1e6 / rate: these must come back exact.
        EXPECT_EQ(clock->recomputedRate(1000.0), 1000.0);
        EXPECT_EQ(clock->recomputedRate(8.0), 8.0);
        EXPECT_DOUBLE_EQ(clock->recomputedRate(clock->lowestRate()), clock->lowestRate());
        // No period to recompute from.
        EXPECT_EQ(clock->recomputedRate(0.0), 0.0);
        // Zero, negative and NaN rates all give 0 instead of an infinite or NaN result.
        EXPECT_EQ(clock->recomputedRate(-1.0), 0.0);
        EXPECT_EQ(clock->recomputedRate(std::nan("")), 0.0);
    }
}

TEST(TriggerTiming, TicksOfATimeAndBack) {
    struct Case {
        const TriggerClock& clock;
        double microseconds;
        uint32_t ticks;
        double back;
    };
    // Ticks are microseconds times MHz, rounded to nearest with halves up. For example, 0.015625 x
    // 160 = 2.5 gives 3, which reads back as 3 x 0.00625 = 0.01875, and 1.003 x 160 = 160.48 gives
    // 160.
    const Case cases[] = {
        {k160MHz, 0.0, 0, 0.0},
        {k160MHz, 0.015625, 3, 0.01875},  // 2.5 ticks: halves go up
        {k160MHz, 1.0, 160, 1.0},
        {k160MHz, 1.003, 160, 1.0},
        {k160MHz, 4.0, 640, 4.0},
        {k160MHz, 999.998, 160000, 1000.0},
        {k160MHz, 26843545.59, 4294967294u, 26843545.5875},
        {k125MHz, 0.5, 63, 0.504},
        {k125MHz, 1.0, 125, 1.0},
        {k125MHz, 4.0, 500, 4.0},
        {k125MHz, 34359738.36, 4294967295u, 34359738.36},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.microseconds);
        ASSERT_TRUE(c.clock.ticksOf(c.microseconds).has_value());
        EXPECT_EQ(*c.clock.ticksOf(c.microseconds), c.ticks);
        EXPECT_EQ(roundToDouble(c.clock.microsecondsOf(c.ticks)), c.back);
    }
    EXPECT_EQ(roundToDouble(k160MHz.microsecondsOf(1)), 0.00625);
    EXPECT_EQ(roundToDouble(k125MHz.microsecondsOf(1)), 0.008);

    // 2^32 ticks and more do not fit the register: no count, not its low bits.
    EXPECT_FALSE(k160MHz.ticksOf(26843545.6));
    // 34359738.364 x 125 = 4294967295.5, which rounds to 2^32 and is refused. Negative and NaN
    // times are refused as well.
    EXPECT_FALSE(k125MHz.ticksOf(34359738.364));
    EXPECT_FALSE(k125MHz.ticksOf(-0.001));
    EXPECT_FALSE(k125MHz.ticksOf(std::nan("")));
}

TEST(TriggerTiming, PeriodFitIsStrictAndRefusesWhatCannotBeDivided) {
    // periodMicroseconds gives 1e6 / rate as a long double, and no value at all for a zero or NaN
    // rate.
    const long double period = *periodMicroseconds(1000.0);
    EXPECT_EQ(period, 1000.0L);
    // The fit is strict: 999.99 us fits one 1000 us period but 1000 does not, and 6999.99 fits
    // seven but 7000 does not.
    EXPECT_TRUE(fitsPeriod(999.99L, 1, period));
    EXPECT_FALSE(fitsPeriod(1000.0L, 1, period));
    EXPECT_TRUE(fitsPeriod(6999.99L, 7, period));
    EXPECT_FALSE(fitsPeriod(7000.0L, 7, period));
    EXPECT_FALSE(fitsPeriod(0.0L, 0, period)) << "a cached downscale of 0";
    EXPECT_FALSE(periodMicroseconds(0.0)) << "a cached rate of 0";
    EXPECT_FALSE(periodMicroseconds(std::nan("")));
}

// ---- The transition table against the pattern it follows ------------------------------------

using Steps = std::vector<Step>;

// leave lists the steps that switch off an active mode being left. Every mode includes OE0;
// External puts EXT0 before it and Synchronized puts SYN0 after it.
Steps leave(int mode) {
    switch (mode) {
        case kExternal: return {Step::EXT0, Step::OE0};
        case kSynchronized: return {Step::OE0, Step::SYN0};
        default: return {Step::OE0};
    }
}
// enter lists the steps that switch a mode on. External and the default mode begin with the DSCLR,
// RQ, GDSCLR sequence. Every mode includes CLRPFG then OE1, followed by its own enable step where
// it has one.
Steps enter(int mode) {
    switch (mode) {
        case kGenerator: return {Step::CLRPFG, Step::OE1, Step::GEN1};
        case kExternal: return {Step::DSCLR, Step::RQ, Step::GDSCLR, Step::CLRPFG, Step::OE1, Step::EXT1};
        case kSynchronized: return {Step::SYN1, Step::CLRPFG, Step::OE1, Step::PIN1};
        default: return {Step::DSCLR, Step::RQ, Step::GDSCLR, Step::CLRPFG, Step::OE1};
    }
}
// start reactivates the same mode from a stop. Generator adds OE1 only when coming from the
// asynchronous stop. The other modes add OE0 first when coming from the synchronous stop, and
// Synchronized omits the SYN1 that stopped transitions into it already issue.
Steps start(int mode, int from) {
    if (mode == kGenerator)
        return from == kAsyncStop ? Steps{Step::CLRPFG, Step::OE1, Step::GEN1} : Steps{Step::CLRPFG, Step::GEN1};
    Steps steps = from == kSyncStop ? Steps{Step::OE0} : Steps{};
    Steps rest = mode == kSynchronized ? Steps{Step::CLRPFG, Step::OE1, Step::PIN1} : enter(mode);
    steps.insert(steps.end(), rest.begin(), rest.end());
    return steps;
}
// stop deactivates without changing mode. held maps each mode number to its disable step, and OE0
// comes first only for the asynchronous stop.
Steps stop(int mode, int to) {
    const Step held[] = {Step::None, Step::GEN0, Step::EXT0, Step::PIN0, Step::None};
    Steps steps = to == kAsyncStop ? Steps{Step::OE0} : Steps{};
    if (held[mode] != Step::None) steps.push_back(held[mode]);
    return steps;
}

// Same-mode rows start, stop or move between stops. Mode changes from an active state go through
// leave and then enter, while mode changes between stops touch only SYN or GEN. Every row ends
// with RWC, plus SWRO when the target is External.
Steps byPattern(int fromMode, int fromState, int toMode, int toState) {
    Steps steps;
    if (fromMode == toMode) {
        if (toState == kActive) steps = start(toMode, fromState);
        else if (fromState == kActive) steps = stop(toMode, toState);
        else if (toState == kAsyncStop) steps = {Step::OE0};
    } else if (fromState == kActive) {
        steps = leave(fromMode);
        const Steps in = enter(toMode);
        steps.insert(steps.end(), in.begin(), in.end());
    } else if (toMode == kSynchronized) {
        if (fromState == kSyncStop) steps.push_back(Step::OE0);
        steps.insert(steps.end(), {Step::SYN1, Step::PIN0});
    } else if (fromMode == kSynchronized) {
        steps = {Step::SYN0};
    } else if (toMode == kGenerator) {
        steps = {Step::GEN0};
    }
    steps.push_back(Step::RWC);
    if (toMode == kExternal) steps.push_back(Step::SWRO);
    return steps;
}

TEST(TriggerTransitions, EveryRowFollowsThePattern) {
    int rows = 0, synchronized = 0;
    for (int fromMode = 1; fromMode <= 4; ++fromMode)
        for (int fromState = 0; fromState <= 2; ++fromState)
            for (int toMode = 1; toMode <= 4; ++toMode)
                for (int toState = 0; toState <= 2; ++toState) {
                    // A row exists only when exactly one of mode and state changes, so rows that
                    // change both or neither must be absent from the table.
                    const bool one = (fromMode == toMode) != (fromState == toState);
                    const Transition* t = findTransition(fromMode, fromState, toMode, toState);
                    if (!one) {
                        EXPECT_EQ(t, nullptr);
                        continue;
                    }
                    SCOPED_TRACE(testing::Message() << fromMode << "/" << fromState << " -> " << toMode << "/"
                                                    << toState);
                    ASSERT_NE(t, nullptr);
                    Steps steps;
                    // None entries are skipped before comparing.
                    for (Step s : t->steps)
                        if (s != Step::None) steps.push_back(s);
                    EXPECT_EQ(steps, byPattern(fromMode, fromState, toMode, toState));
                    ++rows;
                    synchronized += fromMode == kSynchronized || toMode == kSynchronized;
                }
    // Every table row was reached by the loop, so the table holds no rows beyond these.
    EXPECT_EQ(rows, static_cast<int>(transitionTable().size()));
    // Without Synchronized there are 3 modes x 3 states = 9 starting points, each with 2
    // state-only and 2 mode-only moves: 9 x 4 = 36.
    EXPECT_EQ(rows - synchronized, 36) << "camera 0's rows";
}

// ---- Pair checks on cached values no setter would accept ----------------------------------------

TEST(TriggerPairs, NoCachedValueWrapsIntoAPass) {
    // A parameter set over the area rows with empty records, so that cached slots can be written
    // directly, bypassing every setter.
    tevo::RecordIndex records;
    tevo::params::Environment environment;
    environment.constants = &kTetraFrameMosaicConstants;
    environment.records = &records;
    tevo::params::ParameterSet set(environment, areaParameterRows(), kGroups, 1);
    // Ids 300205 and 300216 go through the downscale check and the others through the phase check.
    // Each gets a fresh value as a setter would.
    auto check = [&](int32_t id, uint32_t value) {
        tevo::params::Call call{set, *set.find(id), 0, 0, true};
        tevo::params::Value v;
        v.u32 = value;
        return id == 300205 || id == 300216 ? checkDownscale(call, v) : checkPhase(call, v);
    };
    // A downscale of 0 leaves no phase.
    set.slot(0, 300216).u32 = 0;
    // Both downscale slots are forced to 0, which no setter accepts. Every phase, including 2^32 -
    // 1, must then be refused with -6000 instead of wrapping into a pass.
    set.slot(0, 300205).u32 = 0;
    for (uint32_t phase : {0u, 6u, 0xFFFFFFFFu}) {
        EXPECT_EQ(check(300217, phase), -6000) << phase;
        EXPECT_EQ(check(300206, phase), -6000) << phase;
    }
    // No phase lets a downscale of 0 through, not even 2^32 - 1.
    set.slot(0, 300206).u32 = 0xFFFFFFFFu;
    // With the cached phases at 2^32 - 1, no downscale passes: 0 is refused, and so is 2^31 - 1,
    // which is below the phase.
    set.slot(0, 300217).u32 = 0xFFFFFFFFu;
    EXPECT_EQ(check(300205, 0), -6000);
    EXPECT_EQ(check(300216, 0), -6000);
    EXPECT_EQ(check(300205, 2147483647u), -6000);
}

}  // namespace
