#include "console/number_format.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <limits>
#include <string>

namespace console {
namespace {

TEST(FormatInteger, WritesPlainDecimal) {
  EXPECT_EQ(FormatInteger(0), "0");
  EXPECT_EQ(FormatInteger(24), "24");
  EXPECT_EQ(FormatInteger(-5), "-5");
  EXPECT_EQ(FormatInteger(std::numeric_limits<std::int32_t>::max()),
            "2147483647");
  EXPECT_EQ(FormatInteger(std::numeric_limits<std::int32_t>::min()),
            "-2147483648");
}

struct FixedCase {
  double value;
  int decimals;
  const char* text;
};

TEST(FormatFixed, RoundsToTheGivenDecimals) {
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
           FixedCase{
               0.25, 1,
               "0.2"},  // exactly half: the implementer's choice, kept stable
           FixedCase{0.994, 2, "0.99"},
           FixedCase{0.996, 2, "1.00"},
           FixedCase{-0.001, 2, "-0.00"},
           FixedCase{2.5, 0, "2"},
           FixedCase{1e20, 2, "100000000000000000000.00"},
           FixedCase{1.5, -3, "2"},
       }) {
    EXPECT_EQ(FormatFixed(fixed.value, fixed.decimals), fixed.text)
        << fixed.value << " with " << fixed.decimals << " decimals";
  }
}

TEST(FormatFixed, WritesTheLargestDoubleInFull) {
  const std::string text = FormatFixed(std::numeric_limits<double>::max(), 2);
  EXPECT_EQ(text.size(), 309u + 3u);
  EXPECT_EQ(text.substr(text.size() - 3), ".00");
}

TEST(FormatFixed, IgnoresTheLocale) {
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr &&
      std::setlocale(LC_NUMERIC, "C.UTF-8") == nullptr) {
    GTEST_SKIP() << "no other locale on this machine";
  }
  EXPECT_EQ(FormatFixed(16.666666666666664, 2), "16.67");
  std::setlocale(LC_NUMERIC, "C");
}

}  // namespace
}  // namespace console
