// The pulse-form generators' delay and width in ticks of each design clock,
// the period fit they keep, and the downscale and phase pairs with the
// limits they advertise to each other.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "trigger_fixture.h"

using namespace testing_support;

namespace {

constexpr int kRate = 90;
// Each generator n owns four ids spaced by 4, starting at 300216 + 4n in the order downscale,
// phase, delay, width; generator 2's delay is therefore 300218 + 8 = 300226.
int delayId(int n) { return 300218 + 4 * n; }
int widthId(int n) { return 300219 + 4 * n; }
int downscaleId(int n) { return 300216 + 4 * n; }
int phaseId(int n) { return 300217 + 4 * n; }
// Builds the register prefix of generator n on camera k; generator(1, 2) names PulseFormGenerator2
// under TriggerCam1.
std::string generator(int k, int n) {
    return "TriggerCam" + std::to_string(k) + "_PulseFormGenerators_PulseFormGenerator" + std::to_string(n);
}

// Each row sets a delay or width on the applet's last camera and, when accepted, checks the tick
// count written and the time read back. TetraFrameMosaic counts 160 ticks per microsecond;
// TetraFrameTrichrome, BinaFrameMosaic, BinaFrameTrichrome and UnoFrameMono count 125. For
// example, 0.5 us at 125 gives 62.5, rounded up to 63, which reads back as 63 / 125 = 0.504.
TEST(PulseForm, TimesGoToTheNearestTickAndReadBackQuantised) {
    // When result is nonzero the row expects a refusal, and ticks and back are not checked.
    struct Case {
        const char* applet;
        bool delay;
        double microseconds;
        int result;
        int64_t ticks;
        double back;
    };
    const Case cases[] = {
        {"TetraFrameMosaic", true, 0.0, 0, 1, 0.00625},  // never 0 ticks
        {"TetraFrameTrichrome", true, 0.0, 0, 1, 0.008},
        {"TetraFrameMosaic", true, 0.015625, 0, 3, 0.01875},  // 2.5 ticks: halves go up
        {"BinaFrameMosaic", true, 0.5, 0, 63, 0.504},
        {"TetraFrameMosaic", false, 1.0, 0, 160, 1.0},
        {"UnoFrameMono", false, 1.0, 0, 125, 1.0},
        {"TetraFrameMosaic", false, 1.003, 0, 160, 1.0},
        {"BinaFrameTrichrome", false, 1.003, 0, 125, 1.0},
        {"TetraFrameMono", false, 0.9999, -6000, 0, 0},
        {"TetraFrameMono", false, 68000000.5, -6000, 0, 0},
        {"TetraFrameMono", true, 34000000.0, -2079, 0, 0},  // in range, longer than a period at 8 Hz
        {"TetraFrameMono", true, 34000000.5, -6000, 0, 0},
        {"TetraFrameMono", true, -0.001, -6000, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.applet) + (c.delay ? " delay " : " width ") + std::to_string(c.microseconds));
        TriggerBoard board(c.applet);
        // On the four-camera Tetra applets the last index is 3, so a port other than 0 is
        // exercised.
        const int cameraLast = cameraCount(c.applet) - 1;
        const int id = c.delay ? delayId(2) : widthId(2);
        EXPECT_EQ(board.set<double>(id, c.microseconds, cameraLast), c.result);
        // A refused value must never reach the host, so no typed set is recorded.
        if (c.result) {
            EXPECT_EQ(simhost_count_of("Fg_setParameterWithType"), 0);
            continue;
        }
        // Delay and width land in differently named registers of the same generator.
        const std::string reg = generator(cameraLast, 2) + (c.delay ? "_Delay_Delay_Width" : "_Width_Width");
        // The last write for this camera carries the rounded count; 1.003 us on TetraFrameMosaic
        // is 160.48 ticks, written as 160.
        EXPECT_EQ(board.writes(cameraLast).back(), reg + "=" + std::to_string(c.ticks));
        // The read back converts the stored ticks, not the request, so 1.003 comes back as 1.0.
        EXPECT_EQ(board.get<double>(id, cameraLast), c.back);
    }
}

// At 1000 Hz the period is 1000 us; a time over its downscale must stay
// strictly below it, the partner as the design holds it included.
TEST(PulseForm, TheRequestAndItsPartnerMustFitThePeriod) {
    TriggerBoard board("TetraFrameMosaic");
    // At 1000 Hz one period is 1000 us, which is 160000 ticks on this design.
    ASSERT_EQ(board.set<double>(kRate, 1000.0), 0);
    EXPECT_EQ(board.set<double>(delayId(0), 999.99), 0);
    // A time equal to the period is refused with -2079, the same answer as every other time that
    // does not fit.
    EXPECT_EQ(board.set<double>(delayId(0), 1000.0), -2079);
    // The request decides, not its count: one whole period of ticks.
    EXPECT_EQ(board.set<double>(delayId(0), 999.998), 0);
    // 999.998 us times 160 is 159999.68, rounded to 160000, exactly one period, and the write
    // still went through.
    EXPECT_EQ(board.value(generator(0, 0) + "_Delay_Delay_Width"), 160000);
    EXPECT_EQ(board.set<double>(widthId(1), 1000.0), -2079);

    // Downscale 7 makes the window seven periods, 7000 us, for generator 1 only.
    ASSERT_EQ(board.set<uint32_t>(downscaleId(1), 7), 0);
    EXPECT_EQ(board.set<double>(widthId(1), 6999.99), 0);
    EXPECT_EQ(board.set<double>(widthId(1), 7000.0), -2079);

    // A delay that fits alone, beside a width register that does not.
    simhost_set_int(board.id(generator(0, 3) + "_Width_Width"), 160000);
    // The width register is put straight into the host at 160000 ticks, one full period. Clearing
    // the call record afterwards lets the count below see only the delay attempt.
    simhost_clear_calls();
    // 10 us plus the 1000 us held in the partner register exceeds the period, so the delay is
    // refused although it fits alone.
    EXPECT_EQ(board.set<double>(delayId(3), 10.0), -2079);
    EXPECT_EQ(simhost_count_of("Fg_setParameterWithType"), 0);
}

// Counts of 2^32 ticks and more do not fit the 32-bit register.
TEST(PulseForm, TimesBeyondTheRegisterAreRefused) {
    TriggerBoard board("TetraFrameMosaic");
    // 0.037252902984619140625 Hz makes the period 26843545.6 us, which at 160 ticks per
    // microsecond is 2^32 ticks.
    ASSERT_EQ(board.set<double>(kRate, 0.037252902984619140625), 0);  // one period is 2^32 ticks
    // Downscale 2 doubles the window, so the period fit alone would allow the times below and only
    // the register width limits them.
    ASSERT_EQ(board.set<uint32_t>(downscaleId(0), 2), 0);
    // 26843545.6 us is 2^32 ticks, one past the largest 32-bit count.
    EXPECT_EQ(board.set<double>(delayId(0), 26843545.6), -6000);
    EXPECT_EQ(board.set<double>(widthId(0), 26843545.6), -6000);
    // 26843545.59 us gives 4294967294.4 ticks, rounded to 4294967294.
    EXPECT_EQ(board.set<double>(delayId(0), 26843545.59), 0);
    EXPECT_EQ(board.value(generator(0, 0) + "_Delay_Delay_Width"), 4294967294);
}

TEST(PulseForm, ARefusedWriteLeavesTheDesignValue) {
    TriggerBoard board("UnoFrameTrichrome");
    ASSERT_EQ(board.set<double>(widthId(0), 2.0), 0);
    // Makes the host answer -55 to this register's write, so the applet's set fails at the host.
    simhost_fail("Fg_setParameterWithType", board.id(generator(0, 0) + "_Width_Width"), -55);
    EXPECT_EQ(board.set<double>(widthId(0), 3.0), -55);
    simhost_fail("Fg_setParameterWithType", board.id(generator(0, 0) + "_Width_Width"), 0);
    // The earlier 2.0 is still reported, so the refused 3.0 was not kept.
    EXPECT_EQ(board.get<double>(widthId(0)), 2.0);
}

// Ids and host register names of one downscale and phase pair.
struct Pair {
    int downscale, phase;
    std::string downscaleReg, selectedReg;
};
// The trigger input's pair on camera 1; its ids do not follow the generator spacing.
const Pair kInput = {300205, 300206, "TriggerCam1_Downscale_Downscale_Downscale", "TriggerCam1_Downscale_Downscale_SelectedPulse"};
const Pair kGenerator2 = {downscaleId(2), phaseId(2), generator(1, 2) + "_Downscale_Downscale",
                          generator(1, 2) + "_Downscale_SelectedPulse"};

TEST(DownscalePair, EachSideIsCheckedAgainstTheOther) {
    // Both kinds of pair must follow the same rules, each checked on a fresh board.
    for (const Pair& pair : {kInput, kGenerator2}) {
        SCOPED_TRACE(pair.downscale);
        TriggerBoard board("TetraFrameTrichrome");
        EXPECT_EQ(board.set<uint32_t>(pair.phase, 3, 1), -6000) << "downscale 1 leaves phase 0 only";
        EXPECT_EQ(board.set<uint32_t>(pair.phase, 0xFFFFFFFFu, 1), -6000);
        // A downscale of 0 is refused.
        EXPECT_EQ(board.set<uint32_t>(pair.downscale, 0, 1), -6000);
        // None of the three refusals reached the host.
        EXPECT_EQ(simhost_count_of("Fg_setParameterWithType"), 0);
        ASSERT_EQ(board.set<uint32_t>(pair.downscale, 4, 1), 0);
        ASSERT_EQ(board.set<uint32_t>(pair.phase, 3, 1), 0);
        // Phase 3 reaches the host as 4 in the selected-pulse register, one more than the phase.
        EXPECT_EQ(board.writes(1), (std::vector<std::string>{pair.downscaleReg + "=4", pair.selectedReg + "=4"}));
        EXPECT_EQ(board.set<uint32_t>(pair.downscale, 3, 1), -6000) << "the phase must come down first";
        // The refused downscale leaves 4 in place.
        EXPECT_EQ(board.get<uint32_t>(pair.downscale, 1), 4u);
    }
    TriggerBoard board("TetraFrameTrichrome");
    EXPECT_EQ(board.set<uint32_t>(downscaleId(0), 7), 0);
    // A generator's downscale takes at most 7.
    EXPECT_EQ(board.set<uint32_t>(downscaleId(0), 8), -6000);
    // The trigger input's downscale takes up to 2147483647, which is 2^31 - 1, and refuses 2^31.
    EXPECT_EQ(board.set<uint32_t>(300205, 2147483647u), 0);
    EXPECT_EQ(board.set<uint32_t>(300205, 2147483648u), -6000);
}

TEST(DownscalePair, AcceptedValuesNarrowThePartnersLimits) {
    TriggerBoard board("BinaFrameMono");
    // The records are taken once and reached through pointers, so the limits read below show
    // changes from later sets.
    auto records = board.records(1);
    ASSERT_EQ(board.set<uint32_t>(300205, 5, 1), 0);
    // Downscale 5 allows phases 0 to 4.
    EXPECT_EQ(records[300206]->value.u32.max, 4u);
    ASSERT_EQ(board.set<uint32_t>(300206, 2, 1), 0);
    // Phase 2 needs a downscale of at least 3.
    EXPECT_EQ(records[300205]->value.u32.min, 3u);

    ASSERT_EQ(board.set<uint32_t>(downscaleId(2), 4, 1), 0);
    // Generator 2's phase maximum follows its downscale of 4 down to 3.
    EXPECT_EQ(records[phaseId(2)]->value.u32.max, 3u);
    // The other generators keep a phase maximum of 6, one below the largest downscale of 7.
    for (int n : {0, 1, 3}) EXPECT_EQ(records[phaseId(n)]->value.u32.max, 6u) << n;
    ASSERT_EQ(board.set<uint32_t>(phaseId(0), 0, 1), 0);
    // Phase 0 sets generator 0's downscale minimum to 1.
    EXPECT_EQ(records[downscaleId(0)]->value.u32.min, 1u);

    // Refused values leave them.
    EXPECT_EQ(board.set<uint32_t>(downscaleId(2), 9, 1), -6000);
    // This makes the host fail the next downscale write with -42.
    simhost_fail("Fg_setParameterWithType", board.id(generator(1, 2) + "_Downscale_Downscale"), -42);
    EXPECT_EQ(board.set<uint32_t>(downscaleId(2), 6, 1), -42);
    // Neither refusal moved the phase maximum from 3.
    EXPECT_EQ(records[phaseId(2)]->value.u32.max, 3u);
    EXPECT_EQ(board.records(0)[300206]->value.u32.max, 4294967294u) << "the other camera's port";
}

// The generator's delay and width registers must fit the new number of
// periods; equality fails.
TEST(DownscalePair, AGeneratorDownscaleMustKeepItsTimesInsideThePeriods) {
    TriggerBoard board("TetraFrameMosaic");
    ASSERT_EQ(board.set<double>(kRate, 1000.0), 0);
    // Downscale 2 gives generator 1 a 2000 us window at 1000 Hz.
    ASSERT_EQ(board.set<uint32_t>(downscaleId(1), 2), 0);
    simhost_set_int(board.id(generator(0, 1) + "_Width_Width"), 160000);  // 1000 us
    simhost_clear_calls();
    // Downscale 1 shrinks the window to 1000 us, equal to the held width, so it is refused with
    // -2078.
    EXPECT_EQ(board.set<uint32_t>(downscaleId(1), 1), -2078);
    // The refusal follows reads of both time registers and comes before any write.
    EXPECT_EQ(board.accesses(0), (std::vector<std::string>{"?" + generator(0, 1) + "_Delay_Delay_Width",
                                                            "?" + generator(0, 1) + "_Width_Width"}));
    // The refused downscale leaves 2 in place.
    EXPECT_EQ(board.get<uint32_t>(downscaleId(1)), 2u);
    // Downscale 3 gives a 3000 us window, which holds the width.
    EXPECT_EQ(board.set<uint32_t>(downscaleId(1), 3), 0);
}

}  // namespace
