/*
 * Converts between double and text in the C locale, whatever the process locale is, and reads ints
 * with clamping. Formatting uses to_chars; parsing uses strtod_l with a C locale object made once.
 */
#include "tevo/number_format.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <locale.h>

namespace tevo {

namespace {
locale_t cLocale() {
    // The locale is made on first use and kept for the life of the process, so every parse shares
    // it.
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}
}  // namespace

std::string formatDouble(double value, int precision) {
    char buffer[64];
    // to_chars with a precision is specified as printf's %.*g in the C locale.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, precision);
    // A failed conversion gives an empty string.
    if (result.ec != std::errc()) return std::string();
    return std::string(buffer, result.ptr);
}

std::string formatDoubleExact(double value) {
    std::string text = formatDouble(value, 12);
    if (!std::isfinite(value)) return text;
    // The loop adds digits, from 13 up to 17, until the text parses back to the same double; 0.1
    // already round-trips as "0.1" at 12 digits.
    for (int precision = 13; precision <= 17 && parseDouble(text.c_str()) != value; ++precision)
        text = formatDouble(value, precision);
    return text;
}

double parseDouble(const char* text, const char** end) {
    char* stop = nullptr;
    double value = strtod_l(text, &stop, cLocale());
    if (end) *end = stop;
    return value;
}

int parseInt(const char* text) {
    errno = 0;
    long value = std::strtol(text, nullptr, 10);
    // long can be wider than int, so out-of-range results clamp to the int limits.
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace tevo
