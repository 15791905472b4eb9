#include "console/number_format.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <system_error>

namespace console {

FormattedInteger::FormattedInteger(std::int64_t value) {
  const auto result =
      std::to_chars(bytes_.data(), bytes_.data() + bytes_.size(), value);
  size_ = static_cast<std::size_t>(result.ptr - bytes_.data());
}

FormattedFixed::FormattedFixed(double value, int decimals) {
  decimals = std::clamp(decimals, 0, kMaxDecimals);
  // Zero is not negative, whatever its sign bit says.
  if (value == 0) value = 0.0;
  const auto result =
      std::to_chars(bytes_.data(), bytes_.data() + bytes_.size(), value,
                    std::chars_format::fixed, decimals);
  size_ = result.ec == std::errc()
              ? static_cast<std::size_t>(result.ptr - bytes_.data())
              : 0;
}

}  // namespace console
