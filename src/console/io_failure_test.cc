#include "console/io_failure.h"

#include <gtest/gtest.h>

#include <source_location>
#include <string>

#include "console_testing/report_matcher.h"

namespace console {
namespace {

std::source_location Here(
    std::source_location where = std::source_location::current()) {
  return where;
}

TEST(RuntimeErrorReport, HasTheReportForm) {
  const IoFailure failure(101, "end line", Here());
  const std::string report = FormatRuntimeErrorReport(failure);
  EXPECT_TRUE(console_testing::IsRuntimeErrorReport(
      report, 101, "end line", "src/console/io_failure_test.cc"));
}

TEST(RuntimeErrorReport, NamesFileRelativeToTheProject) {
  EXPECT_EQ(std::string(Here().file_name()), "src/console/io_failure_test.cc");
}

TEST(RuntimeErrorReport, LocationCodeIsStableAndTellsPlacesApart) {
  const std::source_location first = Here();
  const std::source_location second = Here();
  EXPECT_EQ(LocationCode(first), LocationCode(first));
  EXPECT_NE(LocationCode(first), LocationCode(second));
  const std::source_location same_line[] = {Here(), Here()};
  EXPECT_NE(LocationCode(same_line[0]), LocationCode(same_line[1]));
}

TEST(RuntimeErrorReport, WritesTheStatusInDecimal) {
  for (const IoStatus status : {IoStatus{5}, IoStatus{101}, IoStatus{65535}}) {
    const std::string report =
        FormatRuntimeErrorReport(IoFailure(status, "read line", Here()));
    EXPECT_TRUE(console_testing::IsRuntimeErrorReport(
        report, status, "read line", "src/console/io_failure_test.cc"));
  }
}

}  // namespace
}  // namespace console
