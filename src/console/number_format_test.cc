#include "console/number_format.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <version>

namespace console {
namespace {

struct IntegerCase {
  std::int64_t value;
  std::string_view text;
};

TEST(FormattedInteger, WritesPlainDecimal) {
  for (const IntegerCase& integer : {
           IntegerCase{0, "0"},
           IntegerCase{24, "24"},
           IntegerCase{-5, "-5"},
           IntegerCase{std::numeric_limits<std::int32_t>::max(), "2147483647"},
           IntegerCase{std::numeric_limits<std::int32_t>::min(), "-2147483648"},
           IntegerCase{std::numeric_limits<std::uint16_t>::max(), "65535"},
           IntegerCase{std::numeric_limits<std::int64_t>::max(),
                       "9223372036854775807"},
           IntegerCase{std::numeric_limits<std::int64_t>::min(),
                       "-9223372036854775808"},
       }) {
    EXPECT_EQ(FormattedInteger(integer.value).view(), integer.text);
  }
}

// The C library's way, which the program takes where the C++ library has no
// fixed-point to_chars.
std::string ByPrintf(double value, int decimals) {
  std::array<char, 2048> out{};
  const std::size_t size = FormatFixedWithPrintf(value, decimals, out);
  return {out.data(), size};
}

struct FixedCase {
  double value;
  int decimals;
  std::string_view text;
};

TEST(FormattedFixed, RoundsToTheGivenDecimals) {
  for (const FixedCase& fixed : {
           FixedCase{100.0, 2, "100.00"},
           FixedCase{0.0, 2, "0.00"},
           FixedCase{-0.0, 2, "0.00"},
           FixedCase{80.0, 2, "80.00"},
           FixedCase{3.3333333333333335, 2, "3.33"},
           FixedCase{6.666666666666667, 2, "6.67"},
           FixedCase{16.666666666666664, 2, "16.67"},
           FixedCase{96.66666666666667, 2, "96.67"},
           FixedCase{-0.5, 2, "-0.50"},
           FixedCase{-16.666666666666664, 2, "-16.67"},
           FixedCase{
               0.25, 1,
               "0.2"},  // exactly half: the implementer's choice, kept stable
           FixedCase{0.994, 2, "0.99"},
           FixedCase{0.996, 2, "1.00"},
           FixedCase{9.995000000000001, 2, "10.00"},
           FixedCase{-0.001, 2, "-0.00"},
           FixedCase{2.5, 0, "2"},
           FixedCase{1e20, 2, "100000000000000000000.00"},
           FixedCase{1.5, -3, "2"},
       }) {
    EXPECT_EQ(FormattedFixed(fixed.value, fixed.decimals).view(), fixed.text)
        << fixed.value << " with " << fixed.decimals << " decimals";
    EXPECT_EQ(ByPrintf(fixed.value, fixed.decimals), fixed.text)
        << fixed.value << " with " << fixed.decimals << " decimals, by printf";
  }
}

// The percentage is the grade times 10/3, rounded to two decimals. Worked
// out here in whole hundredths: grade * 1000 / 3, plus a half, rounded down
// (no grade lies on a half).
std::string PercentText(int grade) {
  const int hundredths = (grade * 1000 * 2 + 3) / 6;
  const int fraction = hundredths % 100;
  return std::to_string(hundredths / 100) + (fraction < 10 ? ".0" : ".") +
         std::to_string(fraction);
}

TEST(FormattedFixed, WritesEveryPercentageOfTheQuiz) {
  // The rule gives the quiz's own examples.
  const struct {
    int grade;
    std::string_view text;
  } examples[] = {{0, "0.00"},  {1, "3.33"},   {2, "6.67"},   {3, "10.00"},
                  {5, "16.67"}, {24, "80.00"}, {29, "96.67"}, {30, "100.00"}};
  for (const auto& example : examples) {
    EXPECT_EQ(PercentText(example.grade), example.text);
  }
  for (int grade = 0; grade <= 30; ++grade) {
    // Divided first, then multiplied, both in double precision.
    double percent = static_cast<double>(grade) / 30.0;
    percent = percent * 100.0;
    EXPECT_EQ(FormattedFixed(percent, 2).view(), PercentText(grade))
        << "grade " << grade;
    EXPECT_EQ(ByPrintf(percent, 2), PercentText(grade))
        << "grade " << grade << ", by printf";
  }
}

TEST(FormattedFixed, WritesTheLargestDoublesInFull) {
  constexpr double kLargest = std::numeric_limits<double>::max();
  const std::string text(FormattedFixed(-kLargest, 2).view());
  EXPECT_EQ(text.size(), 1u + 309u + 3u);
  EXPECT_EQ(text.substr(0, 5), "-1797");
  EXPECT_EQ(text.substr(text.size() - 3), ".00");

  // The most characters any double can take: every decimal of the largest.
  const FormattedFixed longest_digits(-kLargest, FormattedFixed::kMaxDecimals);
  const std::string_view longest = longest_digits.view();
  EXPECT_EQ(longest.size(), 1u + 309u + 1u + 1074u);
  EXPECT_EQ(longest.substr(longest.size() - 4), "0000");
}

TEST(FormattedFixed, WritesEveryDecimalOfTheSmallestDouble) {
  // 2^-1074 in full: 1074 decimals, the last of them the 5 that every
  // negative power of two ends in.
  constexpr double kSmallest = std::numeric_limits<double>::denorm_min();
  EXPECT_EQ(FormattedFixed::kMaxDecimals, 1074);
  const FormattedFixed digits(kSmallest, FormattedFixed::kMaxDecimals);
  const std::string_view text = digits.view();
  EXPECT_EQ(text.size(), 2u + 1074u);
  EXPECT_EQ(text.substr(0, 2 + 323), "0." + std::string(323, '0'));
  EXPECT_EQ(text.substr(2 + 323, 3), "494");
  EXPECT_EQ(text.back(), '5');
  // No double has a digit after that: more decimals are taken as 1074.
  EXPECT_EQ(FormattedFixed(kSmallest, 5000).view(), text);
  EXPECT_EQ(FormattedFixed(kSmallest, 2).view(), "0.00");
}

TEST(FormattedFixed, IgnoresTheLocale) {
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr &&
      std::setlocale(LC_NUMERIC, "C.UTF-8") == nullptr) {
    GTEST_SKIP() << "no other locale on this machine";
  }
  EXPECT_EQ(FormattedFixed(16.666666666666664, 2).view(), "16.67");
  EXPECT_EQ(ByPrintf(16.666666666666664, 2), "16.67");
  std::setlocale(LC_NUMERIC, "C");
}

TEST(FormatFixedWithPrintf, AgreesWithToCharsOnManyDoubles) {
#if defined(__cpp_lib_to_chars)
  // Doubles of every magnitude and sign, from random bit patterns, and
  // values near the halves that the rounding must get right.
  std::mt19937_64 random(20261217);
  std::array<char, 2048> expected{};
  for (int round = 0; round < 20000; ++round) {
    double value = std::bit_cast<double>(random());
    if (round % 2 == 1) value = static_cast<double>(random() % 100000) / 800.0;
    if (!std::isfinite(value)) continue;
    const int decimals = static_cast<int>(random() % 24);
    const auto result = std::to_chars(
        expected.data(), expected.data() + expected.size(),
        value == 0 ? 0.0 : value, std::chars_format::fixed, decimals);
    ASSERT_EQ(result.ec, std::errc());
    ASSERT_EQ(ByPrintf(value, decimals),
              std::string_view(
                  expected.data(),
                  static_cast<std::size_t>(result.ptr - expected.data())))
        << std::hexfloat << value << " with " << decimals << " decimals";
  }
#else
  GTEST_SKIP() << "this C++ library has no fixed-point to_chars to hold "
                  "printf against; the cases above hold it";
#endif
}

TEST(FormatFixedWithPrintf, WritesNothingWhenTheRoomIsShort) {
  std::array<char, 6> out{};
  // "100.00" takes six bytes, and printf a seventh for its NUL.
  EXPECT_EQ(FormatFixedWithPrintf(100.0, 2, out), 0u);
  EXPECT_EQ(FormatFixedWithPrintf(10.0, 2, out), 5u);
}

}  // namespace
}  // namespace console
