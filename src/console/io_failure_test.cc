/*
 * Checks the runtime error report: the status in decimal, the same 16-digit location code on both
 * lines, and the operation, project-relative file position and function name. A too-long function
 * name is cut so the report fits its capacity with its line ends intact. Location codes stay
 * stable and differ between places, even between two places on one line.
 */
#include "console/io_failure.h"

#include <gtest/gtest.h>

#include <regex>
#include <source_location>
#include <string>
#include <string_view>
#include <utility>

namespace console {
namespace {

// The default argument is evaluated at each call site, so Here returns its caller's location.
std::source_location Here(
    std::source_location where = std::source_location::current()) {
  return where;
}

TEST(RuntimeErrorReport, HasTheReportForm) {
  const IoFailure failure(101, "end line", Here());
  const std::string report(FormatRuntimeErrorReport(failure).view());
  const std::regex form(
      "Runtime error 101 at \\$([0-9A-F]{16})\r\n"
      "(  \\$[^\r\n]*\r\n)+"
      "\r\n");
  std::smatch match;
  ASSERT_TRUE(std::regex_match(report, match, form)) << report;

  // The first location line names the same place, and says what failed where.
  const std::string second_line = report.substr(report.find("\r\n") + 2);
  // rfind with position 0 is a starts-with test.
  EXPECT_EQ(second_line.rfind("  $" + match[1].str() + "  end line at ", 0), 0u)
      << second_line;
  EXPECT_NE(second_line.find("io_failure_test.cc:"), std::string::npos);
}

// A place in a function whose name is longer than any report can hold.
template <typename Long>
std::source_location HereWithALongName() {
  return std::source_location::current();
}

TEST(RuntimeErrorReport, CutsALongNameShortAndKeepsTheLineEnds) {
  const std::source_location where =
      HereWithALongName<std::make_index_sequence<400>>();
  // Confirms that the function name really exceeds the capacity, so the cut is actually exercised.
  ASSERT_GT(std::string_view(where.function_name()).size(),
            RuntimeErrorReport::kCapacity);
  const std::string report(
      FormatRuntimeErrorReport(IoFailure(12, "read line", where)).view());
  // The report is cut to exactly the capacity. The regex still demands both trailing line ends, so
  // the cut has to fall inside the function name.
  EXPECT_EQ(report.size(), RuntimeErrorReport::kCapacity);
  const std::regex form(
      "Runtime error 12 at \\$[0-9A-F]{16}\r\n"
      "  \\$[0-9A-F]{16}  read line at src/console/io_failure_test.cc:"
      "[0-9]+:[0-9]+ in [^\r\n]+\r\n"
      "\r\n");
  EXPECT_TRUE(std::regex_match(report, form)) << report;
  // The name is cut at its end, not left out.
  EXPECT_NE(report.find(std::string_view(where.function_name()).substr(0, 40)),
            std::string::npos);
}

TEST(RuntimeErrorReport, NamesFileRelativeToTheProject) {
  // The report regexes in these tests and the out-of-memory tests rely on this project-relative
  // path.
  EXPECT_EQ(std::string(Here().file_name()), "src/console/io_failure_test.cc");
}

TEST(RuntimeErrorReport, LocationCodeIsStableAndTellsPlacesApart) {
  const std::source_location first = Here();
  const std::source_location second = Here();
  EXPECT_EQ(LocationCode(first), LocationCode(first));
  EXPECT_NE(LocationCode(first), LocationCode(second));
  // Both calls share a line and differ only in column, which the hashed position includes.
  const std::source_location same_line[] = {Here(), Here()};
  EXPECT_NE(LocationCode(same_line[0]), LocationCode(same_line[1]));
}

TEST(RuntimeErrorReport, WritesTheStatusInDecimal) {
  // 65535 is the largest value a 16-bit IoStatus can hold.
  for (const IoStatus status : {IoStatus{5}, IoStatus{101}, IoStatus{65535}}) {
    const std::string report(
        FormatRuntimeErrorReport(IoFailure(status, "read line", Here()))
            .view());
    EXPECT_EQ(
        report.rfind("Runtime error " + std::to_string(status) + " at $", 0),
        0u);
  }
}

}  // namespace
}  // namespace console
