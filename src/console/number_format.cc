#include "console/number_format.h"

#include <charconv>
#include <limits>
#include <string>
#include <system_error>

namespace console {

std::string FormatInteger(std::int32_t value) {
  char digits[std::numeric_limits<std::int32_t>::digits10 + 2];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  return std::string(digits, result.ptr);
}

std::string FormatFixed(double value, int decimals) {
  if (decimals < 0) decimals = 0;
  // Zero is not negative, whatever its sign bit says.
  if (value == 0) value = 0.0;
  // Sign, every integer digit a double can have, the point and the decimals.
  std::string text(std::numeric_limits<double>::max_exponent10 + 4 +
                       static_cast<std::size_t>(decimals),
                   '\0');
  const auto result = std::to_chars(text.data(), text.data() + text.size(),
                                    value, std::chars_format::fixed, decimals);
  text.resize(result.ec == std::errc()
                  ? static_cast<std::size_t>(result.ptr - text.data())
                  : 0);
  return text;
}

}  // namespace console
