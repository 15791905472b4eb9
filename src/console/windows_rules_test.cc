/*
 * Checks the Windows rules as plain functions of numbers: how fetch error codes are translated,
 * which code means end of input, and when a short console write counts as complete.
 */
#include "console/windows_rules.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace console::windows {
namespace {

TEST(WindowsRules, TranslatesFetchErrorCodes) {
  struct Case {
    std::uint32_t error_code;
    IoStatus status;
  };
  // Several table entries share status 5. Any other code from 1 to 65535 keeps its value, and 0 or
  // anything above 65535 becomes 65535, so a failure never reads as success.
  for (const Case& translation : {
           // Codes 19 to 31 move up by 131: 19 becomes 150, 25 becomes 156, 31 becomes 162.
           Case{19, 150},
           Case{20, 151},
           Case{25, 156},
           Case{31, 162},
           Case{32, 5},
           Case{112, 101},
           Case{145, 5},
           Case{183, 5},
           Case{206, 3},
           // Everything else keeps its code.
           Case{1, 1},
           Case{2, 2},
           Case{5, 5},
           Case{6, 6},
           Case{18, 18},
           Case{33, 33},
           Case{111, 111},
           Case{113, 113},
           Case{232, 232},
           Case{995, 995},
           Case{65535, 65535},
           // Codes a status cannot hold still mean failure.
           Case{0, 65535},
           Case{65536, 65535},
           Case{0x80070005u, 65535},
       }) {
    EXPECT_EQ(FetchStatus(translation.error_code), translation.status)
        << "error code " << translation.error_code;
  }
}

TEST(WindowsRules, MemoryRunningOutIsErrorEight) {
  // Code 8 lies below the shifted range and has no table entry, so it keeps its value.
  EXPECT_EQ(OutOfMemoryStatus(), 8);
}

TEST(WindowsRules, OnlyABrokenPipeIsEndOfInput) {
  EXPECT_TRUE(IsEndOfInput(109));
  for (const std::uint32_t other : {0u, 6u, 38u, 232u}) {
    EXPECT_FALSE(IsEndOfInput(other)) << other;
  }
}

TEST(WindowsRules, ShortWritesCountOnlyOnCharacterCountingConsoles) {
  for (const std::uint32_t code_page :
       {1200u, 1201u, 12000u, 12001u, 65000u, 65001u}) {
    EXPECT_TRUE(ShortWriteIsComplete(true, code_page)) << code_page;
    EXPECT_FALSE(ShortWriteIsComplete(false, code_page)) << code_page;
  }
  for (const std::uint32_t code_page :
       {0u, 437u, 850u, 1252u, 20127u, 65002u}) {
    // A console with any other code page, 65002 among them, gets no allowance for a short count.
    EXPECT_FALSE(ShortWriteIsComplete(true, code_page)) << code_page;
  }
}

}  // namespace
}  // namespace console::windows
