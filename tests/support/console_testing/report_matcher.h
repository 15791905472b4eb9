/*
 * Checks text for gtest assertions against an expected runtime error report.
 * ParseRuntimeErrorReport splits the text into status, code, operation and place, and this
 * compares three of them. A failure message shows what was found next to what was expected, with
 * the whole report quoted.
 */
#ifndef QUIZ_CONSOLE_TESTING_REPORT_MATCHER_H_
#define QUIZ_CONSOLE_TESTING_REPORT_MATCHER_H_

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "console_testing/parsed_report.h"

namespace console_testing {

// Succeeds when `report` is a whole runtime error report for `status` whose
// first location line names `operation` at a place in `file`.
inline testing::AssertionResult IsRuntimeErrorReport(std::string_view report,
                                                     int status,
                                                     std::string_view operation,
                                                     std::string_view file) {
  const auto parts = ParseRuntimeErrorReport(report);
  if (!parts) {
    return testing::AssertionFailure()
           << "not a runtime error report: " << testing::PrintToString(report);
  }
  // The file is matched together with its colon, so "main.cc" accepts the place "main.cc:12:5" but
  // not "main.cc.in:12:5".
  if (parts->status != std::to_string(status) ||
      parts->operation != operation ||
      !parts->place.starts_with(std::string(file) + ":")) {
    return testing::AssertionFailure()
           << "the report names status " << parts->status << ", \""
           << parts->operation << "\" at " << parts->place << "; expected "
           << status << ", \"" << operation << "\" in " << file << ": "
           << testing::PrintToString(report);
  }
  return testing::AssertionSuccess();
}

}  // namespace console_testing

#endif  // QUIZ_CONSOLE_TESTING_REPORT_MATCHER_H_
