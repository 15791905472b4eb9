#ifndef QUIZ_CONSOLE_NUMBER_FORMAT_H_
#define QUIZ_CONSOLE_NUMBER_FORMAT_H_

#include <cstdint>
#include <string>

namespace console {

// Decimal digits with a leading "-" when negative; no leading zeros or
// spaces. Independent of the locale.
std::string FormatInteger(std::int32_t value);

// A leading "-" when the value is negative, at least one integer digit, ".",
// then exactly `decimals` digits (none and no "." when decimals <= 0), the
// last one rounded to nearest on the exact value. Independent of the locale.
std::string FormatFixed(double value, int decimals);

}  // namespace console

#endif  // QUIZ_CONSOLE_NUMBER_FORMAT_H_
