/*
 * Checks the report through the shared matcher: its form, its status in decimal, a function name
 * cut to fit while the line ends stay, a file name relative to the project, and location codes
 * that differ between places, even on one line.
 */
#include "console/runtime_error_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <source_location>
#include <string>
#include <string_view>
#include <utility>

#include "console/io_failure.h"
#include "console/io_status.h"
#include "console_testing/report_matcher.h"

namespace console {
namespace {

// As a default argument, current() is taken where Here is called, so each call gives its caller's
// line and column.
std::source_location Here(
    std::source_location where = std::source_location::current()) {
  return where;
}

TEST(RuntimeErrorReport, HasTheReportForm) {
  const IoFailure failure(101, "end line", Here());
  const std::string report(RuntimeErrorReport(failure).view());
  EXPECT_TRUE(console_testing::IsRuntimeErrorReport(
      report, 101, "end line", "src/console/runtime_error_report_test.cc"));
}

// A place in a function whose name is longer than any report can hold.
template <typename Long>
std::source_location HereWithALongName() {
  // The template argument appears in the function name, and an index sequence of 400 makes that
  // name long. The ASSERT below checks that it outruns kCapacity.
  return std::source_location::current();
}

TEST(RuntimeErrorReport, CutsALongNameShortAndKeepsTheLineEnds) {
  const std::source_location where =
      HereWithALongName<std::make_index_sequence<400>>();
  ASSERT_GT(std::string_view(where.function_name()).size(),
            RuntimeErrorReport::kCapacity);
  const std::string report(
      RuntimeErrorReport(IoFailure(12, "read line", where)).view());
  // A cut report fills the buffer exactly: the name takes the room Append leaves, and then come
  // the four closing bytes.
  EXPECT_EQ(report.size(), RuntimeErrorReport::kCapacity);
  EXPECT_TRUE(console_testing::IsRuntimeErrorReport(
      report, 12, "read line", "src/console/runtime_error_report_test.cc"));
  // One LF each for the first line, the location line and the empty line.
  EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 3);
  // The name is cut at its end, not left out.
  EXPECT_NE(report.find(std::string_view(where.function_name()).substr(0, 40)),
            std::string::npos);
}

TEST(RuntimeErrorReport, NamesFileRelativeToTheProject) {
  EXPECT_EQ(std::string(Here().file_name()),
            "src/console/runtime_error_report_test.cc");
}

TEST(RuntimeErrorReport, LocationCodeIsStableAndTellsPlacesApart) {
  const std::source_location first = Here();
  const std::source_location second = Here();
  EXPECT_EQ(LocationCode(first), LocationCode(first));
  EXPECT_NE(LocationCode(first), LocationCode(second));
  // Two calls on one line share the file and the line, so only the column tells their codes apart.
  const std::source_location same_line[] = {Here(), Here()};
  EXPECT_NE(LocationCode(same_line[0]), LocationCode(same_line[1]));
}

TEST(RuntimeErrorReport, WritesTheStatusInDecimal) {
  for (const IoStatus status : {IoStatus{5}, IoStatus{101}, IoStatus{65535}}) {
    const std::string report(
        RuntimeErrorReport(IoFailure(status, "read line", Here())).view());
    EXPECT_TRUE(console_testing::IsRuntimeErrorReport(
        report, status, "read line",
        "src/console/runtime_error_report_test.cc"));
  }
}

}  // namespace
}  // namespace console
