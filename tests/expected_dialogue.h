#ifndef QUIZ_TESTS_EXPECTED_DIALOGUE_H_
#define QUIZ_TESTS_EXPECTED_DIALOGUE_H_

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace quiz_test {

// How one question goes: how often it is asked, and whether the last of
// those answers is right. A question not answered right is asked three
// times and then given up.
struct Outcome {
  int asked;
  bool right;
};

inline constexpr Outcome RightAt(int attempt) { return {attempt, true}; }
inline constexpr Outcome GivenUp() { return {3, false}; }

using Outcomes = std::array<Outcome, 10>;

// Outcomes with every question the same.
Outcomes AllQuestions(Outcome outcome);

// The rules banner and the separator that open every run.
std::string Opening();

// The lines that ask question `number` (1 to 10), each ended with CR LF.
std::string QuestionLines(int number);

// The whole standard output of a run that goes as `outcomes` say and ends
// with the given report line (without its line end).
std::string ExpectedDialogue(const Outcomes& outcomes,
                             const std::string& report_line);

// Succeeds when `error` is the whole runtime error report of a failure with
// this status, and names the operation and a place in the driver.
testing::AssertionResult IsReportFromTheDriver(const std::string& error,
                                               int status,
                                               const std::string& operation);

}  // namespace quiz_test

#endif  // QUIZ_TESTS_EXPECTED_DIALOGUE_H_
