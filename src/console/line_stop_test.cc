#include "console/line_stop.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace console {

void PrintTo(const LineStopSearch& search, std::ostream* out) {
  *out << search.name;
}

namespace {

using namespace std::string_literals;

constexpr char kStops[] = {'\r', '\n', '\x1a'};

struct StopCase {
  const char* name;
  std::string bytes;
  std::size_t stop;
};

std::string Letters(std::size_t length) { return std::string(length, 'X'); }

std::vector<StopCase> StopCases() {
  return {
      {"empty", "", 0},
      {"no stop", "ABC", 3},
      {"CR", "AB\rC", 2},
      {"LF", "AB\nC", 2},
      {"byte 26", "AB\x1a"s + "C", 2},
      {"stop first", "\nAB", 0},
      {"stop last", "AB\r", 2},
      {"CR LF stops at the CR", "C\r\nD", 1},
      {"LF before CR", "C\n\rD", 1},
      {"byte 26 before LF", "C\x1a\n", 1},
      {"bytes next to the stops are text",
       "\t\x0b\x0c\x0e\x19\x1b\x00 "s + "\n", 8},
      {"high bytes are text whatever their low bits", "\x8a\x8d\x9a\xff\r", 4},
      {"300 bytes of text, no stop", Letters(300), 300},
      {"stop after 300 bytes of text", Letters(300) + "\n", 300},
      {"stop at the end of the first 64 bytes", Letters(63) + "\r", 63},
      {"stop at the start of the second 64 bytes", Letters(64) + "\x1a", 64},
      {"stop in the last of 256 bytes", Letters(255) + "\n", 255},
      {"tab early, stop in a later block", "\t" + Letters(130) + "\n", 131},
      {"tab and stop in one block", Letters(70) + "\t\tX\r" + Letters(5), 73},
      {"low bytes in every block, no stop",
       ("\t" + Letters(40) + "\x01") + ("\t" + Letters(40) + "\x01") +
           ("\t" + Letters(40) + "\x01"),
       126},
  };
}

class LineStopTest : public testing::TestWithParam<LineStopSearch> {};

TEST_P(LineStopTest, FindsTheFirstStop) {
  for (const StopCase& stop_case : StopCases()) {
    EXPECT_EQ(GetParam().find(stop_case.bytes), stop_case.stop)
        << stop_case.name;
  }
}

// Every stop at every position of lines up to 200 bytes, the line starting
// at each of 16 offsets into its buffer. The buffer has stops just before
// and just after the line, which the search must not see.
TEST_P(LineStopTest, FindsEveryStopAtEveryPositionAndAlignment) {
  constexpr std::size_t kLongest = 200;
  for (const bool with_low_text_bytes : {false, true}) {
    std::string text;
    for (std::size_t i = 0; i < kLongest; ++i) {
      const bool low = with_low_text_bytes && i % 29 == 5;
      text.push_back(low ? '\t' : static_cast<char>('a' + i % 26));
    }
    for (std::size_t offset = 0; offset < 16; ++offset) {
      for (std::size_t length = 0; length <= kLongest; ++length) {
        std::string buffer =
            std::string(offset, '\n') + text.substr(0, length) + "\r\n\x1a";
        const std::string_view line =
            std::string_view{buffer}.substr(offset, length);
        ASSERT_EQ(GetParam().find(line), length)
            << "no stop, length " << length << ", offset " << offset;
        for (std::size_t position = 0; position < length; ++position) {
          for (const char stop : kStops) {
            buffer[offset + position] = stop;
            ASSERT_EQ(GetParam().find(line), position)
                << "length " << length << ", offset " << offset
                << ", stop byte " << int{stop} << ", tabs "
                << with_low_text_bytes;
          }
          buffer[offset + position] = text[position];
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Console, LineStopTest,
    testing::ValuesIn(LineStopSearches().begin(), LineStopSearches().end()),
    [](const testing::TestParamInfo<LineStopSearch>& search) {
      return std::string(search.param.name);
    });

TEST(FindLineStop, FindsTheFirstStop) {
  for (const StopCase& stop_case : StopCases()) {
    EXPECT_EQ(FindLineStop(stop_case.bytes), stop_case.stop) << stop_case.name;
  }
}

TEST(LineStopSearches, IncludeTheSse2SearchOnX64) {
  std::vector<std::string_view> names;
  for (const LineStopSearch& search : LineStopSearches()) {
    names.push_back(search.name);
  }
#if defined(__x86_64__)
  EXPECT_EQ(names, (std::vector<std::string_view>{"portable", "sse2"}));
#else
  EXPECT_EQ(names, (std::vector<std::string_view>{"portable"}));
#endif
}

}  // namespace
}  // namespace console
