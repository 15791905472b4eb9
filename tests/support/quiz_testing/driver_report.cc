/*
 * Checks an error stream as a runtime error report whose source place is the quiz driver, by
 * passing its path to the general console check.
 */
#include "quiz_testing/driver_report.h"

#include <gtest/gtest.h>

#include <string>

#include "console_testing/report_matcher.h"

namespace quiz_testing {

testing::AssertionResult IsReportFromTheDriver(const std::string& error,
                                               int status,
                                               const std::string& operation) {
  return console_testing::IsRuntimeErrorReport(error, status, operation,
                                               "src/quiz/quiz.cc");
}

}  // namespace quiz_testing
