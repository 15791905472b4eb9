#ifndef QUIZ_CONSOLE_NUMBER_FORMAT_H_
#define QUIZ_CONSOLE_NUMBER_FORMAT_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string_view>

namespace console {

// The numbers are formatted in buffers of their own, without allocating, so
// that writing one cannot fail for want of memory, and independently of the
// locale.

// Decimal digits with a leading "-" when negative; no leading zeros or
// spaces.
class FormattedInteger final {
 public:
  explicit FormattedInteger(std::int64_t value);

  std::string_view view() const { return {bytes_.data(), size_}; }

 private:
  // A sign and every digit of the widest value.
  std::array<char, std::numeric_limits<std::int64_t>::digits10 + 2> bytes_{};
  std::size_t size_ = 0;
};

// A leading "-" when the value is negative, at least one integer digit, ".",
// then exactly `decimals` digits (none and no "." when decimals <= 0), the
// last one rounded to nearest on the exact value.
class FormattedFixed final {
 public:
  // Every double is a whole multiple of the smallest one, 2^-1074, so no
  // double has a nonzero digit after the 1074th decimal: larger counts are
  // taken as this one.
  static constexpr int kMaxDecimals = std::numeric_limits<double>::digits -
                                      std::numeric_limits<double>::min_exponent;

  FormattedFixed(double value, int decimals);

  std::string_view view() const { return {bytes_.data(), size_}; }

 private:
  // A sign, every integer digit a double can have, the point, the decimals,
  // and the NUL that printf ends them with.
  std::array<char, 1 + (std::numeric_limits<double>::max_exponent10 + 1) + 1 +
                       kMaxDecimals + 1>
      bytes_{};
  std::size_t size_ = 0;
};

// Writes `value` as FormattedFixed does, with the C library's printf, which
// rounds on the exact value as well, into `out`; returns the count written, or
// 0 when `out` is too small. FormattedFixed uses it where the C++ library has
// no fixed-point to_chars with a precision; it is built everywhere, so that
// its tests run on every host.
std::size_t FormatFixedWithPrintf(double value, int decimals,
                                  std::span<char> out);

}  // namespace console

#endif  // QUIZ_CONSOLE_NUMBER_FORMAT_H_
