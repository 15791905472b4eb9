// The whole program, run with piped input, against the dialogue it must
// write byte for byte.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "expected_dialogue.h"
#include "subprocess.h"

namespace quiz_test {
namespace {

using namespace std::string_literals;

std::string Report(int grade, const std::string& percent) {
  return "Your grade is: " + std::to_string(grade) + "/30 so your percent is " +
         percent + "%";
}

struct DialogueCase {
  const char* name;
  std::string input;
  Outcomes outcomes;
  std::string report_line;
  RunsOn systems = RunsOn::kEverySystem;

  friend void PrintTo(const DialogueCase& test_case, std::ostream* out) {
    *out << test_case.name;
  }
};

class DialogueTest : public testing::TestWithParam<DialogueCase> {};

TEST_P(DialogueTest, WritesTheWholeDialogue) {
  const DialogueCase& dialogue = GetParam();
  if (!RunsHere(dialogue.systems)) GTEST_SKIP() << "not for this system";
  const Result result = RunQuizProcess({.input = dialogue.input});
  EXPECT_EQ(result.output,
            ExpectedDialogue(dialogue.outcomes, dialogue.report_line));
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(result.exit_status, 0);
}

const Outcomes k24Points = {RightAt(1), RightAt(2), RightAt(3), GivenUp(),
                            RightAt(1), RightAt(1), RightAt(1), RightAt(1),
                            RightAt(1), RightAt(1)};
const Outcomes kOnlyFirstAtThirdTry = {
    RightAt(3), GivenUp(), GivenUp(), GivenUp(), GivenUp(),
    GivenUp(),  GivenUp(), GivenUp(), GivenUp(), GivenUp()};
const Outcomes kFirstThreeThenInputEnds = {
    RightAt(1), RightAt(1), RightAt(1), GivenUp(), GivenUp(),
    GivenUp(),  GivenUp(),  GivenUp(),  GivenUp(), GivenUp()};
const Outcomes kOnlyFirst = {RightAt(1), GivenUp(), GivenUp(), GivenUp(),
                             GivenUp(),  GivenUp(), GivenUp(), GivenUp(),
                             GivenUp(),  GivenUp()};

INSTANTIATE_TEST_SUITE_P(
    Quiz, DialogueTest,
    testing::Values(
        DialogueCase{"AllRight", "C\nD\nA\nC\nB\nB\nD\nB\nA\nD\n\n",
                     AllQuestions(RightAt(1)), Report(30, "100.00")},
        DialogueCase{"AllRightLowerCaseCrLf",
                     "c\r\nd\r\na\r\nc\r\nb\r\nb\r\nd\r\nb\r\na\r\nd\r\n\r\n",
                     AllQuestions(RightAt(1)), Report(30, "100.00")},
        DialogueCase{"AllRightLoneCr", "C\rD\rA\rC\rB\rB\rD\rB\rA\rD\r\r",
                     AllQuestions(RightAt(1)), Report(30, "100.00")},
        DialogueCase{"AllRightNoPauseLine", "C\nD\nA\nC\nB\nB\nD\nB\nA\nD",
                     AllQuestions(RightAt(1)), Report(30, "100.00")},
        DialogueCase{"OneWrongLineThenInputEnds", std::string(60, 'X') + "\n",
                     AllQuestions(GivenUp()), Report(0, "0.00")},
        DialogueCase{"ThirtyWrongLines",
                     [] {
                       std::string lines;
                       for (int i = 0; i < 30; ++i) lines += "E\n";
                       return lines + "\n";
                     }(),
                     AllQuestions(GivenUp()), Report(0, "0.00")},
        DialogueCase{"EmptyInput", "", AllQuestions(GivenUp()),
                     Report(0, "0.00")},
        DialogueCase{"TwentyFourPoints",
                     "C\nX\nD\nX\nX\nA\nX\nX\nX\nB\nB\nD\nB\nA\nD\n\n",
                     k24Points, Report(24, "80.00")},
        DialogueCase{"OnePoint", "A\nB\nC\n", kOnlyFirstAtThirdTry,
                     Report(1, "3.33")},
        DialogueCase{"NearMissesUseTries", " C\nC \nc\n", kOnlyFirstAtThirdTry,
                     Report(1, "3.33")},
        DialogueCase{"MoreNearMisses", "CC\nC.\nB\nC\t\n\n\n",
                     AllQuestions(GivenUp()), Report(0, "0.00")},
        DialogueCase{"ControlBytesAreJustWrong", "\0C\nC\0\n\xC3\n"s,
                     AllQuestions(GivenUp()), Report(0, "0.00")},
        DialogueCase{"InputEndsAfterQuestionThree", "C\nD\nA\n",
                     kFirstThreeThenInputEnds, Report(9, "30.00")},
        DialogueCase{"ByteTwentySixAfterTheLetter",
                     "C\x1a"
                     "D\nA\nC\n",
                     kOnlyFirst, Report(3, "10.00")},
        DialogueCase{"ByteTwentySixAlone",
                     "\x1a"
                     "C\nD\n",
                     AllQuestions(GivenUp()), Report(0, "0.00")},
        // The first answer fills the first 256-byte fetch up to its CR; the
        // LF comes at the start of the next fetch.
        DialogueCase{"CrAtFetchBoundary",
                     std::string(255, 'X') + "\r\nC\n",
                     {RightAt(2), GivenUp(), GivenUp(), GivenUp(), GivenUp(),
                      GivenUp(), GivenUp(), GivenUp(), GivenUp(), GivenUp()},
                     Report(2, "6.67")},
        DialogueCase{"LongAnswerLine",
                     std::string(100000, 'C') + "\nC\n",
                     {RightAt(2), GivenUp(), GivenUp(), GivenUp(), GivenUp(),
                      GivenUp(), GivenUp(), GivenUp(), GivenUp(), GivenUp()},
                     Report(2, "6.67")}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(Quiz, IgnoresItsArguments) {
  const Result result =
      RunQuizProcess({.input = "C\nD\nA\nC\nB\nB\nD\nB\nA\nD\n\n",
                      .arguments = {"--help", "-v", "answers.txt"}});
  EXPECT_EQ(result.output,
            ExpectedDialogue(AllQuestions(RightAt(1)), Report(30, "100.00")));
  EXPECT_EQ(result.exit_status, 0);
}

TEST(Quiz, OpensWithTheRulesThenQuestionOne) {
  const Result result = RunQuizProcess({});
  const std::string opening =
      "You have 10 questions to answer and there is a total of 30 possible "
      "points\r\n\r\n"
      "Answer right in one try is the max of 3 points\r\n\r\n"
      "Answer right in two try is 2 points\r\n\r\n"
      "Answer right in three try is 1 points\r\n\r\n"
      "0 Points if not correct after three tries\r\n\r\n"
      "Make sure ALL your answers are capital, Ex. A,B,C,D\r\n\r\n" +
      std::string(80, '-') + "\r\nQuestion 1: What is pascal (1B)\r\n";
  EXPECT_EQ(result.output.substr(0, opening.size()), opening);
}

TEST(Quiz, TrailingSpacesAreWritten) {
  const std::string output = RunQuizProcess({}).output;
  EXPECT_NE(output.find("\r\nC: A function that rounds numbers up \r\n"),
            std::string::npos);
  EXPECT_NE(output.find("\r\nQuestion 10: What is recursion (4D) \r\n"),
            std::string::npos);
}

}  // namespace
}  // namespace quiz_test
