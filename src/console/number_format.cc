/*
 * Writes integers and doubles as text in fixed buffers, apart from the locale. FormattedInteger
 * hands its int64 to to_chars. FormattedFixed clamps the decimal count and makes negative zero
 * plain zero. It then uses fixed-precision to_chars where the library has it, and
 * FormatFixedWithPrintf where it does not; that function also puts "." where the locale's decimal
 * point was.
 */
#include "console/number_format.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <span>
#include <string_view>
#include <system_error>
#include <version>

namespace console {

FormattedInteger::FormattedInteger(std::int64_t value) {
  const auto result =
      std::to_chars(bytes_.data(), bytes_.data() + bytes_.size(), value);
  // bytes_ holds 20 characters, as many as "-9223372036854775808" takes, so every value fits and
  // the end pointer gives the length.
  size_ = static_cast<std::size_t>(result.ptr - bytes_.data());
}

FormattedFixed::FormattedFixed(double value, int decimals) {
  // Counts out of range are clamped: -3 gives 0 decimals, so 1.5 becomes "2".
  decimals = std::clamp(decimals, 0, kMaxDecimals);
  // Zero is not negative, whatever its sign bit says.
  if (value == 0) value = 0.0;
#if defined(__cpp_lib_to_chars)
  const auto result =
      std::to_chars(bytes_.data(), bytes_.data() + bytes_.size(), value,
                    std::chars_format::fixed, decimals);
  size_ = result.ec == std::errc()
              ? static_cast<std::size_t>(result.ptr - bytes_.data())
              : 0;
#else
  size_ = FormatFixedWithPrintf(value, decimals, bytes_);
#endif
}

std::size_t FormatFixedWithPrintf(double value, int decimals,
                                  std::span<char> out) {
  decimals = std::clamp(decimals, 0, FormattedFixed::kMaxDecimals);
  if (value == 0) value = 0.0;
  // snprintf needs room for its closing NUL as well.
  const int written =
      std::snprintf(out.data(), out.size(), "%.*f", decimals, value);
  // Output that fills out exactly still counts as too small: "100.00" in six bytes gives 0.
  if (written < 0 || static_cast<std::size_t>(written) >= out.size()) return 0;
  std::size_t size = static_cast<std::size_t>(written);
  // printf writes the locale's decimal point; the program's is always ".".
  const std::string_view point = std::localeconv()->decimal_point;
  const std::string_view text(out.data(), size);
  if (const std::size_t at = text.find(point);
      point != "." && !point.empty() && at != std::string_view::npos) {
    out[at] = '.';
    // A multi-byte point shrinks to one byte: "." takes its first byte, and the text after it
    // moves left by point.size() - 1.
    std::memmove(out.data() + at + 1, out.data() + at + point.size(),
                 size - at - point.size());
    size -= point.size() - 1;
  }
  return size;
}

}  // namespace console
