// quiz.exe at a real console: Wine gives a console program started at a
// pseudo-terminal a console of its own, which shows the program's lines and
// takes the keys typed at the terminal. Wine's console draws with terminal
// escape sequences and wraps long lines, so the screen is searched for texts,
// not compared byte for byte.

#include <gtest/gtest.h>

#include <chrono>

#include "program_testing/pseudo_terminal.h"
#include "program_testing/subprocess.h"
#include "quiz_testing/expected_dialogue.h"

namespace quiz_test {
namespace {

using quiz_testing::GiveUpLine;
using quiz_testing::QuestionTexts;
using quiz_testing::ReportLine;

// Enough for Wine's console to have passed the typed line on and for the
// program to be waiting again.
constexpr std::chrono::milliseconds kSettle(500);

TEST(WindowsConsole, TypedAnswersAreScoredAndCtrlZEnterGivesAnEmptyAnswer) {
  // Wine wraps lines at the console's width: wide enough for every line.
  PseudoTerminal console(QuizCommand(), 132);
  ASSERT_TRUE(console.started());

  // Question 1 is on the screen before anything is typed.
  ASSERT_TRUE(console.WaitFor(QuestionTexts(1).back())) << console.screen();
  EXPECT_TRUE(console.StillWaiting(kSettle));
  EXPECT_EQ(console.Count(QuestionTexts(2).front()), 0);
  ASSERT_TRUE(console.Type("C\r"));
  ASSERT_TRUE(console.WaitFor(QuestionTexts(2).front())) << console.screen();

  // Ctrl-Z then Enter: one empty answer, and question 2 again.
  ASSERT_TRUE(console.WaitFor(QuestionTexts(2).back())) << console.screen();
  ASSERT_TRUE(console.Type("\x1a\r"));
  ASSERT_TRUE(console.WaitFor(QuestionTexts(2).front(), 2)) << console.screen();
  // The input has not ended for good: the next line is read as usual.
  EXPECT_TRUE(console.StillWaiting(kSettle));
  EXPECT_EQ(console.Count(QuestionTexts(3).front()), 0);
  ASSERT_TRUE(console.Type("d\r"));
  ASSERT_TRUE(console.WaitFor(QuestionTexts(3).front())) << console.screen();

  for (const char* answer :
       {"A\r", "C\r", "B\r", "B\r", "D\r", "B\r", "A\r", "D\r"}) {
    ASSERT_TRUE(console.Type(answer));
  }
  ASSERT_TRUE(console.WaitFor(ReportLine(29, "96.67"))) << console.screen();
  EXPECT_EQ(console.Count(GiveUpLine(1)), 0) << console.screen();

  // The closing pause lasts until Enter.
  EXPECT_TRUE(console.StillWaiting(kSettle));
  ASSERT_TRUE(console.Type("\r"));
  EXPECT_EQ(console.WaitForExit(), 0) << console.screen();
}

}  // namespace
}  // namespace quiz_test
