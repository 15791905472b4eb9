// The whole program, run with piped input, against the dialogue it must
// write byte for byte.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "program_testing/subprocess.h"
#include "quiz_testing/expected_dialogue.h"

namespace quiz_test {
namespace {

using namespace std::string_literals;
using quiz_testing::AllQuestions;
using quiz_testing::ExpectedDialogue;
using quiz_testing::GivenUp;
using quiz_testing::Outcomes;
using quiz_testing::QuestionTexts;
using quiz_testing::ReportLine;
using quiz_testing::RightAt;

// One run of the whole program: the bytes piped to its standard input, how each question must go,
// and the report line the output must end with.
struct DialogueCase {
  const char* name;
  std::string input;
  Outcomes outcomes;
  // Without its line end; ExpectedDialogue adds it.
  std::string report_line;

  // Lets gtest print a case by its name instead of its raw input bytes.
  friend void PrintTo(const DialogueCase& test_case, std::ostream* out) {
    *out << test_case.name;
  }
};

class DialogueTest : public testing::TestWithParam<DialogueCase> {};

TEST_P(DialogueTest, WritesTheWholeDialogue) {
  const DialogueCase& dialogue = GetParam();
  // Only the input is set; every other run option keeps its default.
  const Result result = RunQuizProcess({.input = dialogue.input});
  EXPECT_EQ(result.output,
            ExpectedDialogue(dialogue.outcomes, dialogue.report_line));
  // A run that writes anything to standard error fails, right and wrong answers alike.
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(result.exit_status, 0);
}

// Matches the TwentyFourPoints input: C at once, X then D, X X then A, three X for question 4,
// then six first-try answers. That is 3 + 2 + 1 + 0 + 6 * 3 = 24, and 24 / 30 gives 80.00.
const Outcomes k24Points = {RightAt(1), RightAt(2), RightAt(3), GivenUp(),
                            RightAt(1), RightAt(1), RightAt(1), RightAt(1),
                            RightAt(1), RightAt(1)};
// Question 1 is right at the third try and the input then ends, so the rest are given up: 1 point,
// and 1 / 30 prints as 3.33.
const Outcomes kOnlyFirstAtThirdTry = {
    RightAt(3), GivenUp(), GivenUp(), GivenUp(), GivenUp(),
    GivenUp(),  GivenUp(), GivenUp(), GivenUp(), GivenUp()};
// Three first-try answers and then the end of input: 9 points, 30.00 percent.
const Outcomes kFirstThreeThenInputEnds = {
    RightAt(1), RightAt(1), RightAt(1), GivenUp(), GivenUp(),
    GivenUp(),  GivenUp(),  GivenUp(),  GivenUp(), GivenUp()};
// Used where byte 26 follows the first answer; the case expects the input to end there, so only
// question 1 counts.
const Outcomes kOnlyFirst = {RightAt(1), GivenUp(), GivenUp(), GivenUp(),
                             GivenUp(),  GivenUp(), GivenUp(), GivenUp(),
                             GivenUp(),  GivenUp()};

// ThirtyWrongLines, EmptyInput and OneWrongLineThenInputEnds all reach 0 points: ten questions
// with three tries each take exactly 30 wrong lines, and a run out of input gives up every
// question that is left.
INSTANTIATE_TEST_SUITE_P(
    Quiz, DialogueTest,
    testing::Values(
        DialogueCase{"AllRight", "C\nD\nA\nC\nB\nB\nD\nB\nA\nD\n\n",
                     AllQuestions(RightAt(1)), ReportLine(30, "100.00")},
        DialogueCase{"AllRightLowerCaseCrLf",
                     "c\r\nd\r\na\r\nc\r\nb\r\nb\r\nd\r\nb\r\na\r\nd\r\n\r\n",
                     AllQuestions(RightAt(1)), ReportLine(30, "100.00")},
        DialogueCase{"AllRightLoneCr", "C\rD\rA\rC\rB\rB\rD\rB\rA\rD\r\r",
                     AllQuestions(RightAt(1)), ReportLine(30, "100.00")},
        DialogueCase{"AllRightNoPauseLine", "C\nD\nA\nC\nB\nB\nD\nB\nA\nD",
                     AllQuestions(RightAt(1)), ReportLine(30, "100.00")},
        DialogueCase{"OneWrongLineThenInputEnds", std::string(60, 'X') + "\n",
                     AllQuestions(GivenUp()), ReportLine(0, "0.00")},
        DialogueCase{"ThirtyWrongLines",
                     [] {
                       std::string lines;
                       // 30 wrong answers: three tries for each of the ten questions.
                       for (int i = 0; i < 30; ++i) lines += "E\n";
                       // The extra empty line is taken by the closing pause after the report.
                       return lines + "\n";
                     }(),
                     AllQuestions(GivenUp()), ReportLine(0, "0.00")},
        DialogueCase{"EmptyInput", "", AllQuestions(GivenUp()),
                     ReportLine(0, "0.00")},
        DialogueCase{"TwentyFourPoints",
                     "C\nX\nD\nX\nX\nA\nX\nX\nX\nB\nB\nD\nB\nA\nD\n\n",
                     k24Points, ReportLine(24, "80.00")},
        DialogueCase{"OnePoint", "A\nB\nC\n", kOnlyFirstAtThirdTry,
                     ReportLine(1, "3.33")},
        DialogueCase{"NearMissesUseTries", " C\nC \nc\n", kOnlyFirstAtThirdTry,
                     ReportLine(1, "3.33")},
        DialogueCase{"MoreNearMisses", "CC\nC.\nB\nC\t\n\n\n",
                     AllQuestions(GivenUp()), ReportLine(0, "0.00")},
        DialogueCase{"ControlBytesAreJustWrong", "\0C\nC\0\n\xC3\n"s,
                     AllQuestions(GivenUp()), ReportLine(0, "0.00")},
        DialogueCase{"InputEndsAfterQuestionThree", "C\nD\nA\n",
                     kFirstThreeThenInputEnds, ReportLine(9, "30.00")},
        DialogueCase{"ByteTwentySixAfterTheLetter",
                     "C\x1a"
                     "D\nA\nC\n",
                     kOnlyFirst, ReportLine(3, "10.00")},
        DialogueCase{"ByteTwentySixAlone",
                     "\x1a"
                     "C\nD\n",
                     AllQuestions(GivenUp()), ReportLine(0, "0.00")},
        // The first answer fills the first 256-byte fetch up to its CR; the
        // LF comes at the start of the next fetch.
        DialogueCase{"CrAtFetchBoundary",
                     std::string(255, 'X') + "\r\nC\n",
                     {RightAt(2), GivenUp(), GivenUp(), GivenUp(), GivenUp(),
                      GivenUp(), GivenUp(), GivenUp(), GivenUp(), GivenUp()},
                     ReportLine(2, "6.67")},
        DialogueCase{"LongAnswerLine",
                     std::string(100000, 'C') + "\nC\n",
                     {RightAt(2), GivenUp(), GivenUp(), GivenUp(), GivenUp(),
                      GivenUp(), GivenUp(), GivenUp(), GivenUp(), GivenUp()},
                     ReportLine(2, "6.67")}),
    [](const auto& test) { return std::string(test.param.name); });

// These arguments, a file name among them, must leave the dialogue and the exit status just as a
// run without arguments.
TEST(Quiz, IgnoresItsArguments) {
  const Result result =
      RunQuizProcess({.input = "C\nD\nA\nC\nB\nB\nD\nB\nA\nD\n\n",
                      .arguments = {"--help", "-v", "answers.txt"}});
  EXPECT_EQ(result.output, ExpectedDialogue(AllQuestions(RightAt(1)),
                                            ReportLine(30, "100.00")));
  EXPECT_EQ(result.exit_status, 0);
}

TEST(Quiz, OpensWithTheRulesThenQuestionOne) {
  const Result result = RunQuizProcess({});
  // The rules and the separator, then question 1's first prompt line ended with CR LF like every
  // written line; nothing after that is compared.
  const std::string opening =
      quiz_testing::Opening() + QuestionTexts(1).front() + "\r\n";
  EXPECT_EQ(result.output.substr(0, opening.size()), opening);
}

// Each prompt or option line that ends in a space must appear in the output with that space kept.
TEST(Quiz, TrailingSpacesAreWritten) {
  const std::string output = RunQuizProcess({}).output;
  int lines_with_trailing_space = 0;
  for (int number = 1; number <= 10; ++number) {
    for (const std::string& line : QuestionTexts(number)) {
      if (!line.ends_with(' ')) continue;
      ++lines_with_trailing_space;
      // CR LF on both sides makes the match a whole line, so a line written without its trailing
      // space is not found.
      EXPECT_NE(output.find("\r\n" + line + "\r\n"), std::string::npos) << line;
    }
  }
  // Exactly two such lines are expected; with none, the loop above would check nothing.
  EXPECT_EQ(lines_with_trailing_space, 2);
}

}  // namespace
}  // namespace quiz_test
