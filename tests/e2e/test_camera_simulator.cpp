// The camera simulator through the typed calls: speed modes and their
// access words, rates and the counts they write, frame geometry with its
// limits and published ranges, trigger mode and pattern. The worked
// numbers depend on extended precision and on the design clock being the
// double nearest its period; both builds run them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "grabcore_sim.h"
#include "trigger_fixture.h"

using testing_support::TriggerBoard;
using Log = std::vector<std::string>;

namespace {

// Parameter ids passed to set, get and records; tests use them only through the Simulator, so a
// wrong id shows up as a wrong record or a refused call.
enum : int {
    kSource = 30099,
    kWidth = 30102,
    kLineGap = 30105,
    kHeight = 200322,
    kFrameGap = 200325,
    kPattern = 200326,
    kRoll = 200327,
    kMode = 200328,
    kPixelFrequency = 30106,
    kLineRate = 200329,
    kFrameRate = 200352,
    kTriggerMode = 200355,
    kOffset = 200356,
    kActive = 30101,
    kPassive = 30100,
};
// Values written to kMode. The design's ControlPixelClock_Mode does not follow these numbers:
// pixel-frequency mode writes 0 and frame-rate mode writes 1.
enum : int32_t { kPixelFrequencyMode = 0, kLineRateMode = 1, kFrameRateMode = 2 };

// One plug-in with the start-up defaults skipped; the log and the design
// names are those of one camera's simulator.
struct Simulator : TriggerBoard {
    // The prefix names this process's design parameters, so camera 1 gives
    // "Device1_Process1_CameraSimulator_". The applet picks the clock and pixels per clock that
    // every worked number below depends on.
    explicit Simulator(const std::string& applet = "TetraFrameMosaic", int camera = 0) : TriggerBoard(applet) {
        prefix = "Device1_Process" + std::to_string(camera) + "_CameraSimulator_";
    }
    // The five access words that follow the speed mode.
    std::vector<int> modeAccess(int port = 0) {
        // Reads the records of one port by id. The five words come in a fixed order (pixel
        // frequency, line rate, frame rate, line gap, frame gap), and the k*Access vectors are
        // compared in that same order.
        auto r = records(port);
        return {r[kPixelFrequency]->access, r[kLineRate]->access, r[kFrameRate]->access, r[kLineGap]->access,
                r[kFrameGap]->access};
    }
    // Published upper bound of an integer record, such as the width limit that shrinks as the line
    // gap grows.
    uint32_t max(int id, int port = 0) { return records(port)[id]->value.u32.max; }
    // Published upper bound of a floating-point record, such as the rate maxima R / (W + N).
    double realMax(int id, int port = 0) { return records(port)[id]->value.f64.max; }
    // Switches the speed mode and then empties the call log, so a later writes() check sees only
    // the writes of the next step. Because ASSERT_EQ sits in a void function, a failure leaves
    // only this helper and the test goes on.
    void mode(int32_t m, int camera = 0) {
        ASSERT_EQ(set<int32_t>(kMode, m, camera), 0);
        simhost_clear_calls();
    }
};

// In each vector the mode's own quantity carries 7. In pixel-frequency mode the two gaps carry 7
// as well, while frame-rate mode gives them 1 and refuses them.
const std::vector<int> kPixelFrequencyAccess = {7, 1, 1, 7, 7};
const std::vector<int> kLineRateAccess = {1, 7, 1, 1, 7};
const std::vector<int> kFrameRateAccess = {1, 1, 7, 1, 1};

// All five words stay 7 until a mode is applied. The frame-rate switch writes the layout once for
// the switch and again after the frame-rate setter, so four layout writes appear twice.
TEST(CameraSimulator, FrameRateModeAsTheDefaultsApplyIt) {
    Simulator sim;
    EXPECT_EQ(sim.modeAccess(), std::vector<int>(5, 7)) << "before any mode is applied";
    ASSERT_EQ(sim.set<int32_t>(kMode, kFrameRateMode), 0);
    EXPECT_EQ(sim.writes(0),
              (Log{"ControlPixelClock_Mode=1", "Size_ImageWidth=128", "LineGap_Number=128", "Size_ImageHeight=1024",
                   "FrameGap_Number=1024",
                   // the frame-rate setter with the effective 10 Hz
                   "PixelFrequency_SequenceLength_ImageWidth=15625", "PixelFrequency_ActivePixel_Number=1",
                   "Size_ImageWidth=128", "LineGap_Number=128", "Size_ImageHeight=1024", "FrameGap_Number=1024"}));
    // After the switch only the frame rate keeps 7.
    EXPECT_EQ(sim.modeAccess(), kFrameRateAccess);
    // 15625 clocks of 8 pixels per line, less one clock; the frame holds
    // far more lines than the limit.
    EXPECT_EQ(sim.max(kWidth), 124991u);
    // In frame-rate mode both gaps are fixed at 0, so their maxima are 0 as well.
    EXPECT_EQ(sim.max(kLineGap), 0u);
    // This is the height's own upper limit; at this sequence length the frame could hold more
    // lines than that.
    EXPECT_EQ(sim.max(kHeight), 65536u);
    EXPECT_EQ(sim.max(kFrameGap), 0u);

    // Outside pixel-frequency mode the pixel frequency reads as the applet maximum, 1280 MHz.
    EXPECT_EQ(sim.get<double>(kPixelFrequency), 1280.0);
    // 1.28e9 pixels/s over 1024 pixels gives 1250000 lines/s; 1250000 over 1024 lines gives about
    // 1220 Hz. The 10 Hz frame rate therefore comes from the 15625-clock sequence, not from the
    // pixel rate.
    EXPECT_EQ(sim.get<double>(kLineRate), 1250000.0);
    EXPECT_EQ(sim.get<double>(kFrameRate), 10.0);
    for (int id : {kActive, kPassive, kLineGap, kFrameGap}) EXPECT_EQ(sim.get<uint32_t>(id), 0u) << id;
    // Size_ImageWidth=128 clocks of 8 pixels reads back as 1024 pixels.
    EXPECT_EQ(sim.get<uint32_t>(kWidth), 1024u);
    EXPECT_EQ(sim.get<uint32_t>(kHeight), 1024u);
    // Port 1 reads frame-rate mode, its starting value, but keeps all access words at 7 because no
    // mode was ever applied there.
    EXPECT_EQ(sim.get<int32_t>(kMode, 1), kFrameRateMode) << "another camera keeps its own state";
    EXPECT_EQ(sim.modeAccess(1), std::vector<int>(5, 7));
}

// 62 of 2000 clocks active: 62/2000 of 1280 MHz is 39.68 MHz. That gives 39.68e6 / 1024 = 38750
// lines/s, 38750 / 1024 = 37.841796875 frames/s, and a passive part of 2000 - 62 = 1938.
TEST(CameraSimulator, PixelFrequencyModeAtFortyMegahertz) {
    Simulator sim;
    ASSERT_EQ(sim.set<int32_t>(kMode, kPixelFrequencyMode), 0);
    // 62.5 + 0.5 falls just below 63 with the clock period as it is.
    EXPECT_EQ(sim.writes(0),
              (Log{"ControlPixelClock_Mode=0", "Size_ImageWidth=128", "LineGap_Number=128", "Size_ImageHeight=1024",
                   "FrameGap_Number=1024", "PixelFrequency_ActivePixel_Number=62",
                   "PixelFrequency_RepeatPat_Divisor=32", "PixelFrequency_SequenceLength_ImageWidth=2000"}));
    EXPECT_EQ(sim.modeAccess(), kPixelFrequencyAccess);
    EXPECT_EQ(sim.get<double>(kPixelFrequency), 39.68);
    EXPECT_EQ(sim.get<uint32_t>(kActive), 62u);
    EXPECT_EQ(sim.get<uint32_t>(kPassive), 1938u);
    EXPECT_EQ(sim.get<double>(kLineRate), 38750.0);
    EXPECT_EQ(sim.get<double>(kFrameRate), 37.841796875);
    // The frame-gap limit is what remains of 65536 lines after the 1024-line height.
    EXPECT_EQ(sim.max(kFrameGap), 65536u - 1024u);
}

TEST(CameraSimulator, PixelFrequenciesAndTheCountsTheyWrite) {
    Simulator sim;
    sim.mode(kPixelFrequencyMode);
    // NaN is refused like any other value outside the range.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double megahertz;
        int result;
        uint32_t active, divisor;
        double readBack;
    };
    // A count of 0 (up to 0.32 MHz) and one above 2000 (above the applet's
    // 1280 MHz) leave no divisor: refused before anything is kept.
    const Case cases[] = {
        {0.96, 0, 1, 2000, 0.64},     {0.33, 0, 1, 2000, 0.64},     {1280.0, 0, 2000, 1, 1280.0},
        {40.0, 0, 62, 32, 39.68},     {0.32, -6000, 0, 0, 39.68},   {0.0, -6000, 0, 0, 39.68},
        {1280.5, -6000, 0, 0, 39.68}, {4000.0, -6000, 0, 0, 39.68}, {4000.001, -6000, 0, 0, 39.68},
        {-0.001, -6000, 0, 0, 39.68}, {nan, -6000, 0, 0, 39.68},
    };
    // Each case starts from the log cleared. A refused value must make no host call and must leave
    // the read-back at the last accepted frequency, 39.68 after the 40 MHz case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.megahertz);
        simhost_clear_calls();
        // Accepted values write exactly three counts, and the sequence length is always 2000, so
        // one count is 1280/2000 = 0.64 MHz. For example, 1280 MHz gives active 2000 with divisor
        // 1.
        ASSERT_EQ(sim.set<double>(kPixelFrequency, c.megahertz), c.result);
        if (c.result == 0)
            EXPECT_EQ(sim.writes(0), (Log{"PixelFrequency_ActivePixel_Number=" + std::to_string(c.active),
                                          "PixelFrequency_RepeatPat_Divisor=" + std::to_string(c.divisor),
                                          "PixelFrequency_SequenceLength_ImageWidth=2000"}));
        else
            EXPECT_EQ(simhost_call_count(), 0);
        EXPECT_EQ(sim.get<double>(kPixelFrequency), c.readBack);
    }
}

// The pixel-frequency limit N / T and the rounding of the active count change with each applet's
// clock and pixels per clock. BinaFrameMosaic: 40/1500 of 2000 is 53.3, which rounds to 53.
// UnoFrameMono: 40/2500 of 2000 is exactly 32.
TEST(CameraSimulator, EachAppletCountsWithItsOwnClockAndPixels) {
    struct Case {
        const char* applet;
        uint32_t activeAt40;  // floor(40e6 2000 T / N + 0.5)
        double maximum;       // N / T in MHz, as the records and rate modes report it
    };
    const Case cases[] = {
        {"TetraFrameMosaic", 62, 1280.0},
        {"TetraFrameTrichrome", 80, 999.9999999999999},
        {"BinaFrameMosaic", 53, 1500.0},
        {"UnoFrameMono", 32, 2500.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.applet);
        Simulator sim(c.applet);
        // The value read outside pixel-frequency mode and the published maximum must be the same
        // double, down to the 999.9999999999999 of the trichrome applet.
        EXPECT_EQ(sim.get<double>(kPixelFrequency), c.maximum) << "outside pixel-frequency mode";
        EXPECT_EQ(sim.realMax(kPixelFrequency), c.maximum);
        sim.mode(kPixelFrequencyMode);
        ASSERT_EQ(sim.set<double>(kPixelFrequency, 40.0), 0);
        EXPECT_EQ(sim.get<uint32_t>(kActive), c.activeAt40);
        // Setting exactly the maximum must land on the top count of 2000 and read back unchanged.
        ASSERT_EQ(sim.set<double>(kPixelFrequency, c.maximum), 0) << "the maximum itself is taken";
        EXPECT_EQ(sim.get<uint32_t>(kActive), 2000u);
        EXPECT_EQ(sim.get<double>(kPixelFrequency), c.maximum);
    }
}

// S = 129: the exact width limit 8 129 - 8 = 1024 evaluates just below it
// with the 6.25 ns clock; with an exact pixel rate and the 8 ns clock it
// stays N S - N. Arithmetic in double precision gives 1024 in both.
TEST(CameraSimulator, LimitsFromTheSequenceLengthInExtendedPrecision) {
    struct Case {
        const char* applet;
        uint32_t limit;
    };
    // TetraFrameMosaic's limit drops to 1023 by the rounding described above. BinaFrameMosaic with
    // 12 pixels per clock keeps the exact 12 × 129 - 12 = 1536.
    for (const Case& c : {Case{"TetraFrameMosaic", 1023}, Case{"BinaFrameMosaic", 12 * 129 - 12}}) {
        SCOPED_TRACE(c.applet);
        Simulator sim(c.applet);
        sim.mode(kLineRateMode);
        // The host then reports a sequence length of 129 clocks whatever the mode switch wrote, so
        // the limit comes from 129.
        sim.hold("PixelFrequency_SequenceLength_ImageWidth", 129);
        // One pixel over the limit is refused before any parameter write reaches the host.
        EXPECT_EQ(sim.set<uint32_t>(kWidth, c.limit + 1), -6000);
        EXPECT_EQ(simhost_count_of("Fg_setParameterWithType"), 0);
        ASSERT_EQ(sim.set<uint32_t>(kWidth, c.limit), 0);
        // With the width at its limit, no line gap is left, so only 0 fits.
        ASSERT_EQ(sim.set<uint32_t>(kLineGap, 0), 0) << "the line is full";
        EXPECT_EQ(sim.max(kWidth), c.limit);
    }
    Simulator sim;
    sim.mode(kLineRateMode);
    sim.hold("PixelFrequency_SequenceLength_ImageWidth", 129);
    // The check uses the requested 1023, which passes. The stored width is then rounded up to 128
    // whole 8-pixel clocks, giving 1024, a value that would itself be refused.
    ASSERT_EQ(sim.set<uint32_t>(kWidth, 1023), 0);
    EXPECT_EQ(sim.get<uint32_t>(kWidth), 1024u) << "rounded up to whole clocks";

    // Frame-rate mode, H = W = 1024: 1024 lines of 129 clocks make the
    // same boundary for the height.
    Simulator frames;
    frames.mode(kFrameRateMode);
    frames.hold("PixelFrequency_SequenceLength_ImageWidth", 129);
    // The refused height leaves the 1024 read back from start-up.
    EXPECT_EQ(frames.set<uint32_t>(kHeight, 1024), -6000);
    EXPECT_EQ(frames.get<uint32_t>(kHeight), 1024u);
    EXPECT_EQ(frames.set<uint32_t>(kHeight, 1023), 0);
}

// Line rate 10240 Hz at the 160 MHz clock: 160e6 / 10240 = 15625 clocks per line, with one active
// pixel count. Over 1024 lines this gives 10 frames/s.
TEST(CameraSimulator, LineRateMode) {
    Simulator sim;
    ASSERT_EQ(sim.set<int32_t>(kMode, kLineRateMode), 0);
    EXPECT_EQ(sim.modeAccess(), kLineRateAccess);
    simhost_clear_calls();
    ASSERT_EQ(sim.set<double>(kLineRate, 10240.0), 0);
    EXPECT_EQ(sim.writes(0), (Log{"PixelFrequency_SequenceLength_ImageWidth=15625",
                                  "PixelFrequency_ActivePixel_Number=1", "Size_ImageWidth=128", "LineGap_Number=128"}));
    EXPECT_EQ(sim.get<double>(kLineRate), 10240.0);
    EXPECT_EQ(sim.get<double>(kFrameRate), 10.0);
    EXPECT_EQ(sim.get<double>(kPixelFrequency), 1280.0);

    // Here the line-rate limit is R / (W + N) = 1.28e9 / (1024 + 8). The next double above it, a
    // rate below 0.1 Hz and NaN must all be refused without any host call, while the limit itself
    // is accepted.
    const double top = 1.28e9 / 1032;  // 1240310.0775193798, below the extended quotient
    simhost_clear_calls();
    EXPECT_EQ(sim.set<double>(kLineRate, std::nextafter(top, 2 * top)), -6000);
    EXPECT_EQ(sim.set<double>(kLineRate, 0.09), -6000);
    EXPECT_EQ(sim.set<double>(kLineRate, std::numeric_limits<double>::quiet_NaN()), -6000);
    EXPECT_EQ(simhost_call_count(), 0);
    EXPECT_EQ(sim.set<double>(kLineRate, top), 0);
}

// The frame-rate limit is 1.28e9 / (1032 1024) = 1211.24 Hz; 2000 active
// clocks run 1220.70 frames per second.
TEST(CameraSimulator, AFailedModeSwitchKeepsTheModeAndItsAccessWords) {
    Simulator sim;
    sim.mode(kPixelFrequencyMode);
    ASSERT_EQ(sim.set<double>(kPixelFrequency, 1280.0), 0);
    EXPECT_EQ(sim.get<double>(kFrameRate), 1220.703125);
    EXPECT_EQ(sim.set<int32_t>(kMode, kFrameRateMode), -6000);
    // The mode and its access words stay as they were, but ControlPixelClock_Mode keeps the 1
    // written before the refusal.
    EXPECT_EQ(sim.get<int32_t>(kMode), kPixelFrequencyMode);
    EXPECT_EQ(sim.modeAccess(), kPixelFrequencyAccess);
    EXPECT_EQ(sim.value("ControlPixelClock_Mode"), 1) << "design writes made on the way stay";

    // Mode 3 is outside the three speed modes. Trigger mode 1 is refused on this port; only 0, 8
    // and 9 are accepted in the trigger table below.
    EXPECT_EQ(sim.set<int32_t>(kMode, 3), -6000);
    EXPECT_EQ(sim.set<int32_t>(kTriggerMode, 1), -6000);
    EXPECT_EQ(sim.get<int32_t>(kMode), kPixelFrequencyMode);
}

// The design keeps line clocks (width + gap) / 8 in Size_ImageWidth and active clocks width / 8 in
// LineGap_Number. A gap of 13 rounds up to 16, so (1024 + 16) / 8 = 130 and 1024 / 8 = 128.
TEST(CameraSimulator, FrameGeometry) {
    Simulator sim;
    sim.mode(kPixelFrequencyMode);
    ASSERT_EQ(sim.set<uint32_t>(kLineGap, 13), 0);
    EXPECT_EQ(sim.writes(0), (Log{"Size_ImageWidth=130", "LineGap_Number=128"}));
    EXPECT_EQ(sim.get<uint32_t>(kLineGap), 16u);
    // The width limit shrinks by the 16-pixel gap.
    EXPECT_EQ(sim.max(kWidth), 131088u - 16u);

    simhost_clear_calls();
    // A width of 1 rounds up to one 8-pixel clock: (8 + 16) / 8 = 3 line clocks and 1 active
    // clock.
    ASSERT_EQ(sim.set<uint32_t>(kWidth, 1), 0);
    EXPECT_EQ(sim.writes(0), (Log{"Size_ImageWidth=3", "LineGap_Number=1"}));
    EXPECT_EQ(sim.get<uint32_t>(kWidth), 8u);
    EXPECT_EQ(sim.max(kLineGap), 131088u - 8u);
    // R / (W + N) with W = 8 and N = 8 gives 1.28e9 / 16; the 16-pixel gap does not enter it.
    EXPECT_EQ(sim.realMax(kLineRate), 1.28e9 / 16);

    // 131072 is the largest accepted width; width and height may not be 0, but both gaps may.
    EXPECT_EQ(sim.set<uint32_t>(kWidth, 131073), -6000);
    EXPECT_EQ(sim.set<uint32_t>(kWidth, 131072), 0);
    for (int id : {kWidth, kHeight}) EXPECT_EQ(sim.set<uint32_t>(id, 0), -6000) << id;
    EXPECT_EQ(sim.set<uint32_t>(kLineGap, 0), 0);
    EXPECT_EQ(sim.set<uint32_t>(kFrameGap, 0), 0);

    // W = H = 1024 and 65536: the published rate maxima R / (W + N) and
    // R / ((W + N) H).
    ASSERT_EQ(sim.set<uint32_t>(kLineGap, 0), 0);
    struct Case {
        uint32_t size;
        double lineRate, frameRate;
    };
    // For 1024: 1.28e9 / 1032 lines/s and 1.28e9 / (1032 × 1024) frames/s. The line rate is
    // compared within a few ulps, while the frame rate must match exactly.
    for (const Case& c :
         {Case{1024, 1240310.0775193798, 1211.2403100775193}, Case{65536, 1.28e9 / 65544, 0.2979868485292323}}) {
        ASSERT_EQ(sim.set<uint32_t>(kHeight, c.size), 0);
        ASSERT_EQ(sim.set<uint32_t>(kWidth, c.size), 0);
        EXPECT_EQ(sim.realMax(kFrameRate), c.frameRate) << c.size;
        EXPECT_DOUBLE_EQ(sim.realMax(kLineRate), c.lineRate) << c.size;
    }

    // Frame-rate mode drops both gaps; they stay requested.
    Simulator frames;
    // The frame gap of 100 is requested in pixel-frequency mode. Frame-rate mode then refuses both
    // gaps and reads 0, and returning to pixel-frequency mode brings the 100 back.
    frames.mode(kPixelFrequencyMode);
    ASSERT_EQ(frames.set<uint32_t>(kFrameGap, 100), 0);
    frames.mode(kFrameRateMode);
    EXPECT_EQ(frames.set<uint32_t>(kLineGap, 8), -6000);
    EXPECT_EQ(frames.set<uint32_t>(kFrameGap, 1), -6000);
    EXPECT_EQ(frames.get<uint32_t>(kFrameGap), 0u);
    frames.mode(kPixelFrequencyMode);
    EXPECT_EQ(frames.get<uint32_t>(kFrameGap), 100u);
}

// The host refuses the first layout write of a setter: the width and gaps
// read as the design still holds them.
TEST(CameraSimulator, ARefusedLayoutWriteKeepsTheLayoutInEffect) {
    // The width and line-gap setters write Size_ImageWidth first; the frame-gap setter writes
    // Size_ImageHeight first.
    struct Case {
        int id;
        uint32_t value;
        const char* refused;
    };
    const Case cases[] = {
        {kWidth, 1, "Size_ImageWidth"},
        {kLineGap, 64, "Size_ImageWidth"},
        {kFrameGap, 100, "Size_ImageHeight"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " = " + std::to_string(c.value));
        Simulator sim;
        sim.mode(kPixelFrequencyMode);
        ASSERT_EQ(sim.set<uint32_t>(kLineGap, 16), 0);
        ASSERT_EQ(sim.set<uint32_t>(kFrameGap, 50), 0);
        // A snapshot of the four design values, so the refused setter can be shown to leave the
        // design as it was.
        const std::vector<int64_t> design = {sim.value("Size_ImageWidth"), sim.value("LineGap_Number"),
                                             sim.value("Size_ImageHeight"), sim.value("FrameGap_Number")};
        // Every write of the named parameter now returns -1. The setter passes that code through
        // unchanged instead of -6000.
        simhost_fail("Fg_setParameterWithType", sim.id(c.refused), -1);
        EXPECT_EQ(sim.set<uint32_t>(c.id, c.value), -1);
        EXPECT_EQ(sim.get<uint32_t>(kWidth), 1024u);
        EXPECT_EQ(sim.get<uint32_t>(kLineGap), 16u);
        EXPECT_EQ(sim.get<uint32_t>(kFrameGap), 50u);
        EXPECT_EQ((std::vector<int64_t>{sim.value("Size_ImageWidth"), sim.value("LineGap_Number"),
                                        sim.value("Size_ImageHeight"), sim.value("FrameGap_Number")}),
                  design);
        // The next layout write starts from the layout in effect.
        simhost_fail("Fg_setParameterWithType", sim.id(c.refused), 0);
        ASSERT_EQ(sim.set<uint32_t>(kHeight, 1000), 0);
        // Size_ImageHeight holds height plus frame gap in lines: 1000 + 50 = 1050. The 50 is the
        // gap kept from before the refusal.
        EXPECT_EQ(sim.value("Size_ImageHeight"), 1050);
        ASSERT_EQ(sim.set<uint32_t>(kLineGap, 16), 0);
        // (1024 + 16) / 8 = 130 line clocks, using the width in effect before the refused write.
        EXPECT_EQ(sim.value("Size_ImageWidth"), (1024 + 16) / 8);
    }
}

// 160 MHz / (1000 Hz × 1070 lines) is 149.53 clocks, rounded up to 150. At 1000 lines the same
// rate needs exactly 160.
TEST(CameraSimulator, AHeightTheFrameRateCannotFollowIsNotKept) {
    Simulator sim;
    sim.mode(kFrameRateMode);
    ASSERT_EQ(sim.set<double>(kFrameRate, 1000.0), 0);
    // 1070 lines at 1000 Hz: 149.53 clocks a line, rounded up to 150. The
    // height limit of that sequence (1244 lines) lets 1242 through, but
    // 1000 Hz takes at most 1.28e9 / (1032 1242) = 998.6 Hz.
    ASSERT_EQ(sim.set<uint32_t>(kHeight, 1070), 0);
    EXPECT_EQ(sim.value("PixelFrequency_SequenceLength_ImageWidth"), 150);
    EXPECT_EQ(sim.max(kHeight), 1244u);
    // The height passes its own limit but is refused on the frame rate. Its read-back stays 1070,
    // while the design keeps the 1242 lines already written.
    EXPECT_EQ(sim.set<uint32_t>(kHeight, 1242), -6000);
    EXPECT_EQ(sim.get<uint32_t>(kHeight), 1070u);
    EXPECT_EQ(sim.value("Size_ImageHeight"), 1242) << "the layout written on the way stays";

    ASSERT_EQ(sim.set<uint32_t>(kHeight, 1000), 0);
    EXPECT_EQ(sim.value("PixelFrequency_SequenceLength_ImageWidth"), 160);
    EXPECT_EQ(sim.get<double>(kFrameRate), 1000.0);
}

TEST(CameraSimulator, TriggerModeAndPattern) {
    // Port 1 of BinaFrameMono; every call below names camera 1 explicitly.
    Simulator sim("BinaFrameMono", 1);
    struct Case {
        int id;
        int32_t value;
        int result;
        Log writes;
    };
    // Trigger mode 8 and 9 select valve mode 1 and 2 with free run off. Mode 0 turns free run on
    // and writes valve mode 2 again. Pattern 1 to 3 each map to an enable and a divisor; pattern 0
    // and 4 are refused.
    const Case cases[] = {
        {kTriggerMode, 8, 0, {"TriggerValve_FreeRun_Select=0", "TriggerValve_TriggerValve_Mode=1"}},
        {kTriggerMode, 9, 0, {"TriggerValve_FreeRun_Select=0", "TriggerValve_TriggerValve_Mode=2"}},
        {kTriggerMode, 0, 0, {"TriggerValve_FreeRun_Select=1", "TriggerValve_TriggerValve_Mode=2"}},
        {kTriggerMode, 2, -6000, {}},
        {kPattern, 2, 0, {"EnableX_Enable_Value=0", "Y_Divisor=256"}},
        {kPattern, 1, 0, {"EnableX_Enable_Value=1", "Y_Divisor=1"}},
        {kPattern, 3, 0, {"EnableX_Enable_Value=1", "Y_Divisor=256"}},
        {kPattern, 0, -6000, {}},
        {kPattern, 4, -6000, {}},
        {kRoll, 1, 0, {"Frame_Divisor=256"}},
        {kRoll, 0, 0, {"Frame_Divisor=1"}},
        {kRoll, 2, -6000, {}},
        {kSource, 1, 0, {"Enable_SelectSource=1"}},
        {kSource, -1, -6000, {}},
        {kOffset, 255, 0, {"Offset_Value=255"}},
        {kOffset, 256, -6000, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " = " + std::to_string(c.value));
        simhost_clear_calls();
        // The value from before the call is kept so that refused cases can be shown to change
        // nothing and write nothing.
        const int32_t before = sim.get<int32_t>(c.id, 1);
        EXPECT_EQ(sim.set<int32_t>(c.id, c.value, 1), c.result);
        EXPECT_EQ(sim.writes(1), c.writes);
        EXPECT_EQ(sim.get<int32_t>(c.id, 1), c.result ? before : c.value);
    }

    // A refused second write keeps the first and puts the cached pattern back.
    simhost_fail("Fg_setParameterWithType", sim.id("Y_Divisor"), -77);
    simhost_clear_calls();
    EXPECT_EQ(sim.set<int32_t>(kPattern, 2, 1), -77);
    EXPECT_EQ(sim.get<int32_t>(kPattern, 1), 3);
    // The design keeps the 0 from the first write, while the read-back pattern stays 3.
    EXPECT_EQ(sim.value("EnableX_Enable_Value"), 0);
}

TEST(CameraSimulator, ActiveAndPassivePartsOutsidePixelFrequencyModeAreZero) {
    Simulator sim;
    // Each mode switch may write the active count (frame-rate mode writes 1), so the 62 is set
    // again after every switch before reading.
    sim.hold("PixelFrequency_ActivePixel_Number", 62);
    for (int32_t m : {kLineRateMode, kFrameRateMode}) {
        sim.mode(m);
        sim.hold("PixelFrequency_ActivePixel_Number", 62);
        EXPECT_EQ(sim.get<uint32_t>(kActive), 0u) << m;
        EXPECT_EQ(sim.get<uint32_t>(kPassive), 0u) << m;
    }
    sim.mode(kPixelFrequencyMode);
    // Above the 2000-clock sequence the active count reads as it is, but the passive part stops at
    // 0 instead of wrapping around as an unsigned value.
    sim.hold("PixelFrequency_ActivePixel_Number", 2001);
    EXPECT_EQ(sim.get<uint32_t>(kActive), 2001u);
    EXPECT_EQ(sim.get<uint32_t>(kPassive), 0u) << "no negative passive part";
}

}  // namespace
