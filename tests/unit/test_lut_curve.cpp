// The processing curve on values no setter lets through (a loaded
// configuration can still hold them): every entry stays within 0 .. M and
// no conversion leaves the range of its type.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "lut.h"

namespace {

using tevo::lut::computeCurve;
using tevo::lut::Curve;

TEST(LutCurve, ExtremeValuesStayWithinTheTable) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const uint32_t M = 16383;
    struct Case {
        const char* name;
        Curve curve;
        uint32_t first, middle, last;  // entries 0, 2, 4 of five
    };
    const Case cases[] = {
        {"gain not a number", {0, nan, 1, 0}, 0, 0, 0},
        {"gain not a number, inverted", {0, nan, 1, 1}, M, M, M},
        {"gamma not a number", {0, 1, nan, 0}, 0, 0, M},  // 1 to any power is 1
        {"offset not a number", {nan, 1, 1, 0}, 0, 0, 0},
        {"infinite gain", {0, inf, 1, 0}, 0, M, M},  // inf * 0 is not a number
        {"gain far beyond 2^31", {0, 1e300, 1, 0}, 0, M, M},
        {"gain far beyond 2^31, inverted", {0, 1e300, 1, 1}, M, 0, 0},
        {"gamma tiny", {0, 1, 1e-300, 0}, 0, 0, M},
        {"negative gamma at zero", {0, 1, -2, 0}, M, M, M},
        {"negative gain", {0, -1, 1, 0}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> table(5, 12345);
        computeCurve(c.curve, M, table);
        EXPECT_EQ(table[0], c.first) << c.name;
        EXPECT_EQ(table[2], c.middle) << c.name;
        EXPECT_EQ(table[4], c.last) << c.name;
        for (uint32_t entry : table) EXPECT_LE(entry, M) << c.name;
    }
}

TEST(LutCurve, TablesOfOneAndNoEntries) {
    std::vector<uint32_t> one(1);
    computeCurve({0.5, 1, 1, 0}, 65535, one);
    EXPECT_EQ(one[0], 32768u);
    std::vector<uint32_t> none;
    computeCurve({}, 65535, none);
    EXPECT_TRUE(none.empty());
}

}  // namespace
