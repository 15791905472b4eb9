// The program at a real terminal: a pseudo-terminal in its default (cooked)
// mode, with echo, typed answers and Ctrl-D.

#include <gtest/gtest.h>

#include <chrono>

#include "program_testing/pseudo_terminal.h"
#include "program_testing/subprocess.h"
#include "quiz_testing/expected_dialogue.h"

namespace quiz_test {
namespace {

using quiz_testing::QuestionTexts;
using quiz_testing::ReportLine;

// Enough for the program to have read its input and be waiting again.
constexpr std::chrono::milliseconds kSettle(200);

TEST(Terminal, TypedAnswersAreScoredAndCtrlDGivesAnEmptyAnswer) {
  PseudoTerminal terminal(QuizCommand());
  ASSERT_TRUE(terminal.started());

  // Question 1 is on the screen before anything is typed.
  ASSERT_TRUE(terminal.WaitFor(QuestionTexts(1).back())) << terminal.screen();
  EXPECT_TRUE(terminal.StillWaiting(kSettle));
  ASSERT_TRUE(terminal.Type("C\r"));
  ASSERT_TRUE(terminal.WaitFor(QuestionTexts(2).front())) << terminal.screen();

  // Ctrl-D on an empty line: an empty answer, and question 2 again.
  ASSERT_TRUE(terminal.Type("\x04"));
  ASSERT_TRUE(terminal.WaitFor(QuestionTexts(2).front(), 2))
      << terminal.screen();
  // The end of input is not for good: the program waits for the next answer.
  EXPECT_TRUE(terminal.StillWaiting(kSettle));
  ASSERT_TRUE(terminal.Type("d\r"));
  ASSERT_TRUE(terminal.WaitFor(QuestionTexts(3).front())) << terminal.screen();

  for (const char* answer :
       {"A\r", "C\r", "B\r", "B\r", "D\r", "B\r", "A\r", "D\r"}) {
    ASSERT_TRUE(terminal.Type(answer));
  }
  ASSERT_TRUE(terminal.WaitFor(ReportLine(29, "96.67"))) << terminal.screen();

  // The closing pause lasts until Enter.
  EXPECT_TRUE(terminal.StillWaiting(kSettle));
  ASSERT_TRUE(terminal.Type("\r"));
  EXPECT_EQ(terminal.WaitForExit(), 0);
}

}  // namespace
}  // namespace quiz_test
