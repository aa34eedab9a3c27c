/*
 * Checks tevo's number text routines. formatDouble writes twelve significant digits and switches
 * to exponent form for very large or very small values. formatDoubleExact writes the shortest text
 * that parseDouble reads back to the same double. Both routines must ignore a comma-decimal
 * LC_NUMERIC locale. parseInt and parseDouble stop at the first character they cannot use, and
 * parseInt clamps overflow to the int limits.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "tevo/number_format.h"

namespace {

// One expected pairing of a double and its text. The text also serves as the failure message, so a
// failing case names itself.
struct DoubleCase {
    double value;
    const char* text;
};

TEST(NumberFormat, DoubleAsTwelveSignificantDigits) {
    // 123456789012 has exactly twelve digits and stays in fixed form, while 1234567890123 has
    // thirteen and goes to exponent form rounded to 1.23456789012e+12. 0.00001 is already written
    // with an exponent, while 0.00625 is not.
    const DoubleCase cases[] = {
        {0.00625, "0.00625"},
        {160000000.0, "160000000"},
        {0.00001, "1e-05"},
        {160000000.0 / 4294967296.0, "0.0372529029846"},
        {1500000000000.0, "1.5e+12"},
        {1.0 / 3.0, "0.333333333333"},
        {-2.5, "-2.5"},
        {0.0, "0"},
        {123456789012.0, "123456789012"},
        {1234567890123.0, "1.23456789012e+12"},
    };
    for (const auto& c : cases) EXPECT_EQ(tevo::formatDouble(c.value), c.text) << c.text;
}

// Saved doubles load back as themselves; what twelve digits carry keeps
// its twelve-digit text.
TEST(NumberFormat, ExactDoublesReadBackAsThemselves) {
    // 1/3 needs sixteen digits and 1 plus the smallest step above it needs seventeen. The smallest
    // subnormal reads back from only twelve digits, and -0 keeps its sign in the text.
    const DoubleCase cases[] = {
        {8.0, "8"},
        {0.00625, "0.00625"},
        {1.0 / 3.0, "0.3333333333333333"},
        {160000000.0 / 4294967296.0, "0.03725290298461914"},
        {-0.63277961268856719, "-0.6327796126885672"},
        {1.0 + 2.220446049250313e-16, "1.0000000000000002"},
        {1234567890123.0, "1234567890123"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {4.9406564584124654e-324, "4.94065645841e-324"},
        {-0.0, "-0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tevo::formatDoubleExact(c.value), c.text) << c.text;
        // -0.0 == 0.0 in C++, so this line cannot tell the zeros apart; only the format check
        // above sees the sign of -0.
        EXPECT_EQ(tevo::parseDouble(c.text), c.value) << c.text;
    }
    EXPECT_EQ(tevo::formatDoubleExact(INFINITY), "inf");
    EXPECT_EQ(tevo::formatDoubleExact(NAN), "nan");
    // Values spread over the whole range, by their bits.
    uint64_t bits = 0x9E3779B97F4A7C15ull;
    for (int i = 0; i < 20000; ++i) {
        bits = bits * 6364136223846793005ull + 1442695040888963407ull;
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        if (!std::isfinite(value)) continue;
        // ASSERT stops at the first mismatch so one bad value does not flood the output, and the
        // message shows the value with seventeen digits through formatDouble's precision argument.
        ASSERT_EQ(tevo::parseDouble(tevo::formatDoubleExact(value).c_str()), value) << tevo::formatDouble(value, 17);
    }
}

TEST(NumberFormat, IndependentOfCommaDecimalLocale) {
    // Only meaningful where such a locale is installed; the C locale path is
    // exercised either way.
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // The text returned by setlocale may be overwritten by the next setlocale call, so it is
    // copied before switching.
    std::string saved = previous ? previous : "C";
    // Only LC_NUMERIC is switched, which is the category that sets the decimal separator used by
    // the C formatting and parsing functions.
    bool switched = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::setlocale(LC_NUMERIC, "fr_FR.UTF-8");
    EXPECT_EQ(tevo::formatDouble(0.5), "0.5");
    EXPECT_DOUBLE_EQ(tevo::parseDouble("0.25"), 0.25);
    // The locale is restored before any skip, so later tests run under the original locale;
    // without a comma locale, the two checks above still ran in the current one.
    std::setlocale(LC_ALL, saved.c_str());
    if (!switched) GTEST_SKIP() << "no comma-decimal locale installed";
}

TEST(NumberFormat, ParseIntFollowsStrtolAndSaturates) {
    // Leading blanks and a sign are accepted and reading stops at ';'. Text with no digits gives
    // 0, and out-of-range text saturates at INT_MAX or INT_MIN.
    EXPECT_EQ(tevo::parseInt("  -42;"), -42);
    EXPECT_EQ(tevo::parseInt("x"), 0);
    EXPECT_EQ(tevo::parseInt("+7"), 7);
    EXPECT_EQ(tevo::parseInt("99999999999999999999"), INT_MAX);
    EXPECT_EQ(tevo::parseInt("-99999999999999999999"), INT_MIN);
}

TEST(NumberFormat, ParseDoubleStopsAtFirstOtherCharacter) {
    const char* text = " 0.333333333333;";
    const char* end = nullptr;
    // The end pointer is left on the first character not taken, here the ';', so a caller can
    // carry on reading after the number.
    EXPECT_DOUBLE_EQ(tevo::parseDouble(text, &end), 0.333333333333);
    EXPECT_EQ(*end, ';');
}

}  // namespace
