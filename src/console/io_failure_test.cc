#include "console/io_failure.h"

#include <gtest/gtest.h>

#include <regex>
#include <source_location>
#include <string>

namespace console {
namespace {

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
  EXPECT_EQ(second_line.rfind("  $" + match[1].str() + "  end line at ", 0), 0u)
      << second_line;
  EXPECT_NE(second_line.find("io_failure_test.cc:"), std::string::npos);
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
