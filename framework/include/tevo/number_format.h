#ifndef TEVO_NUMBER_FORMAT_H
#define TEVO_NUMBER_FORMAT_H

#include <string>

namespace tevo {

// Numbers written to and read from files and XML are independent of the
// process locale: a host running under a comma-decimal locale must write
// and read the same text as one under "C". Nothing here changes a locale.

// The text of printf("%.*g", precision, value) in the C locale.
std::string formatDouble(double value, int precision = 12);

// The formatDouble text with the fewest significant digits, twelve at
// least, that parseDouble reads back as `value` itself (at most 17 do);
// NaN and infinities as formatDouble writes them.
std::string formatDoubleExact(double value);

// strtod in the C locale: leading white space and a sign accepted,
// conversion stops at the first other character; *end (when given)
// receives the stop position.
double parseDouble(const char* text, const char** end = nullptr);

// strtol(text, nullptr, 10) clamped into int: the value saturates instead
// of overflowing, and no digits give 0.
int parseInt(const char* text);

}  // namespace tevo

#endif
