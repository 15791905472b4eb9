#ifndef QUIZ_QUIZ_TESTING_DRIVER_REPORT_H_
#define QUIZ_QUIZ_TESTING_DRIVER_REPORT_H_

#include <gtest/gtest.h>

#include <string>

namespace quiz_testing {

// Succeeds when `error` is the whole runtime error report of a failure with
// this status, and names the operation and a place in the driver.
testing::AssertionResult IsReportFromTheDriver(const std::string& error,
                                               int status,
                                               const std::string& operation);

}  // namespace quiz_testing

#endif  // QUIZ_QUIZ_TESTING_DRIVER_REPORT_H_
