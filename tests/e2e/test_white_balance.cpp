// White balance: each factor goes unchanged, as a double, to its colour's
// coefficient of the camera's white-balance block.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "image_fixture.h"

using testing_support::ImageBoard;

namespace {

// Plug-in ids of the three factors; the `colours` table below pairs each with the coefficient name
// its write must carry.
constexpr int kRed = 13000;
constexpr int kBlue = 13010;
constexpr int kGreen = 13030;

// One applet under test: its name, its camera count and the design block that holds its
// white-balance coefficients.
struct ColourApplet {
    const char* name;
    int cameras;
    const char* block;
};

const ColourApplet kColourApplets[] = {
    {"TetraFrameMosaic", 4, "Bayer_White"},         {"BinaFrameMosaic", 2, "Bayer_White"},
    {"UnoFrameMosaic", 1, "Bayer_White"},           {"TetraFrameTrichrome", 4, "WhiteBalance_White"},
    {"BinaFrameTrichrome", 2, "WhiteBalance_White"}, {"UnoFrameTrichrome", 1, "WhiteBalance_White"},
};

// Lets gtest show a parameter by its applet name in failure output.
void PrintTo(const ColourApplet& a, std::ostream* os) { *os << a.name; }

class WhiteBalance : public ::testing::TestWithParam<ColourApplet> {};

TEST_P(WhiteBalance, EachFactorReachesItsCoefficient) {
    const ColourApplet& a = GetParam();
    ImageBoard board(a.name);
    // The last camera is used, so on multi-camera applets both the process number and the DMA
    // index differ from 0, e.g. a four-camera applet gives camera 3 and
    // "Device1_Process3_Bayer_White_".
    const int camera = a.cameras - 1;
    const std::string prefix = "Device1_Process" + std::to_string(camera) + "_" + a.block + "_";
    const std::pair<int, const char*> colours[] = {{kRed, "RedCoefficient"}, {kGreen, "GreenCoefficient"},
                                                   {kBlue, "BlueCoefficient"}};
    // The factor rises by 0.25 before each set, giving red 0.75, green 1.0 and blue 1.25, so each
    // coefficient gets a value of its own; these fractions are exact in binary, so the exact
    // comparisons hold.
    double factor = 0.5;
    for (const auto& [id, coefficient] : colours) {
        // Clears the log so that writes() holds only this colour's write.
        simhost_clear_calls();
        factor += 0.25;
        ASSERT_EQ(board.set<double>(id, factor, camera), 0);
        const auto writes = ImageBoard::writes();
        ASSERT_EQ(writes.size(), 1u);
        EXPECT_EQ(writes[0].name, prefix + coefficient);
        EXPECT_EQ(writes[0].type, FG_PARAM_TYPE_DOUBLE);
        EXPECT_EQ(writes[0].dmaIndex, camera);
        EXPECT_EQ(writes[0].real, factor);
        EXPECT_EQ(board.get<double>(id, camera), factor);
    }
    // With one camera, red was set on camera 0 and reads 0.75; otherwise camera 0 was never
    // touched and must still read 1.0.
    EXPECT_EQ(board.get<double>(kRed, 0), camera == 0 ? 0.75 : 1.0);
}

INSTANTIATE_TEST_SUITE_P(Area, WhiteBalance, ::testing::ValuesIn(kColourApplets),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WhiteBalanceRange, BoundsAreInsideAndNothingElse) {
    struct Case {
        double factor;
        int result;
    };
    // The first two factors are accepted; a value just above the second, a negative value, NaN and
    // both infinities are refused with -6000.
    const Case cases[] = {
        {0.0, 0},
        {3.9990234375, 0},
        {3.9990235, -6000},
        {-0.0001, -6000},
        {std::numeric_limits<double>::quiet_NaN(), -6000},
        {std::numeric_limits<double>::infinity(), -6000},
        {-std::numeric_limits<double>::infinity(), -6000},
    };
    ImageBoard board("TetraFrameTrichrome");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.factor);
        // Resets to 2.0 before each case, so that after a refusal the read-back must still be 2.0.
        ASSERT_EQ(board.set<double>(kBlue, 2.0), 0);
        simhost_clear_calls();
        EXPECT_EQ(board.set<double>(kBlue, c.factor), c.result);
        EXPECT_EQ(simhost_count_of("Fg_setParameterWithType"), c.result == 0 ? 1 : 0);
        EXPECT_EQ(board.get<double>(kBlue), c.result == 0 ? c.factor : 2.0) << "the last accepted factor";
    }
}

TEST(WhiteBalanceRange, AHostRefusalKeepsTheOldFactor) {
    ImageBoard board("BinaFrameMosaic");
    ASSERT_EQ(board.set<double>(kGreen, 1.5, 1), 0);
    // Makes the host's write to the green coefficient of process 1 fail with -77; the set must
    // return that code and keep 1.5.
    simhost_fail("Fg_setParameterWithType", simhost_id_of("Device1_Process1_Bayer_White_GreenCoefficient"), -77);
    EXPECT_EQ(board.set<double>(kGreen, 2.5, 1), -77);
    EXPECT_EQ(board.get<double>(kGreen, 1), 1.5);
}

TEST(WhiteBalanceRange, GrayAppletsHaveNone) {
    for (const char* applet : {"TetraFrameMono", "BinaFrameMono", "UnoFrameMono"}) {
        ImageBoard board(applet);
        // Mono applets refuse every colour with -2070 and never reach the host.
        for (int id : {kRed, kGreen, kBlue}) EXPECT_EQ(board.set<double>(id, 1.0), -2070) << applet << " " << id;
        EXPECT_EQ(simhost_count_of("Fg_setParameterWithType"), 0);
    }
}

}  // namespace
