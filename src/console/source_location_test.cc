/*
 * Checks that BuiltinSourceLocation, taken as a defaulted argument, names the same caller as
 * std::source_location: its file, its line and its function name. It has a column only where the
 * compiler offers one, and empty values when made by default.
 */
#include "console/source_location.h"

#include <gtest/gtest.h>

#include <source_location>
#include <string_view>

namespace console {
namespace {

// As the channel's operations take it: a default argument names the caller.
struct Places {
  BuiltinSourceLocation builtin;
  std::source_location standard;
};
// Default arguments are evaluated at each call site, so both locations name the line that calls
// CalledFrom, not this function.
Places CalledFrom(
    BuiltinSourceLocation builtin = BuiltinSourceLocation::current(),
    std::source_location standard = std::source_location::current()) {
  return {builtin, standard};
}

TEST(BuiltinSourceLocation, NamesTheCallerAsTheStandardOneDoes) {
  const Places places = CalledFrom();
  EXPECT_STREQ(places.builtin.file_name(), places.standard.file_name());
  EXPECT_EQ(places.builtin.line(), places.standard.line());
  // __LINE__ here minus 3 is the line of the CalledFrom call above, so moving either line apart
  // breaks this check.
  EXPECT_EQ(places.builtin.line(), static_cast<unsigned>(__LINE__ - 3));
  // The plain name of the calling function, within the standard's fuller one.
  const std::string_view function = places.builtin.function_name();
  EXPECT_FALSE(function.empty());
  // Only containment is required: the builtin's name may be the bare function name, while the
  // standard's may be a fuller signature.
  EXPECT_NE(std::string_view(places.standard.function_name()).find(function),
            std::string_view::npos)
      << function << " in " << places.standard.function_name();
#if defined(__has_builtin) && __has_builtin(__builtin_COLUMN)
  EXPECT_GT(places.builtin.column(), 0u);
#else
  EXPECT_EQ(places.builtin.column(), 0u);
#endif
}

TEST(BuiltinSourceLocation, TellsApartTwoCallsOnTwoLines) {
  const Places first = CalledFrom();
  const Places second = CalledFrom();
  EXPECT_EQ(second.builtin.line(), first.builtin.line() + 1);
}

TEST(BuiltinSourceLocation, IsEmptyWhenMadeByDefault) {
  constexpr BuiltinSourceLocation nowhere;
  EXPECT_STREQ(nowhere.file_name(), "");
  EXPECT_STREQ(nowhere.function_name(), "");
  EXPECT_EQ(nowhere.line(), 0u);
}

}  // namespace
}  // namespace console
