// quiz.exe with a Windows anonymous pipe as its standard input, as when
// another Windows program pipes into it. Once the writer has closed the pipe
// and the program has read everything, its next read fails with
// ERROR_BROKEN_PIPE: that is the end of input, not a failure. pipe_feeder.exe
// makes the pipe and passes on what the test writes; fed a Unix pipe, as the
// other tests under Wine feed it, the program sees a read of no bytes instead.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <ostream>
#include <string>

#include "program_testing/subprocess.h"
#include "quiz_testing/expected_dialogue.h"

namespace quiz_test {
namespace {

using quiz_testing::AllQuestions;
using quiz_testing::ExpectedDialogue;
using quiz_testing::GivenUp;
using quiz_testing::Outcomes;
using quiz_testing::ReportLine;
using quiz_testing::RightAt;

struct PipeCase {
  const char* name;
  std::string input;
  Outcomes outcomes;
  std::string report_line;

  friend void PrintTo(const PipeCase& test_case, std::ostream* out) {
    *out << test_case.name;
  }
};

class WindowsPipeTest : public testing::TestWithParam<PipeCase> {
 protected:
  // The launcher (wine) starts the feeder, and the feeder the program.
  static void SetUpTestSuite() {
    std::string launcher;
    for (const std::string& word : Launcher()) launcher += word + ' ';
    ::setenv("QUIZ_LAUNCHER", (launcher + QUIZ_PIPE_FEEDER).c_str(), 1);
  }
};

TEST_P(WindowsPipeTest, EndsTheInputWhenTheWriterCloses) {
  const PipeCase& pipe = GetParam();
  const Result result = RunQuizProcess({.input = pipe.input});
  EXPECT_EQ(result.output, ExpectedDialogue(pipe.outcomes, pipe.report_line));
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(result.exit_status, 0);
}

const Outcomes kOnlyFirst = {RightAt(1), GivenUp(), GivenUp(), GivenUp(),
                             GivenUp(),  GivenUp(), GivenUp(), GivenUp(),
                             GivenUp(),  GivenUp()};
const Outcomes kFirstTwo = {RightAt(1), RightAt(1), GivenUp(), GivenUp(),
                            GivenUp(),  GivenUp(),  GivenUp(), GivenUp(),
                            GivenUp(),  GivenUp()};

INSTANTIATE_TEST_SUITE_P(
    Quiz, WindowsPipeTest,
    testing::Values(PipeCase{"ClosedAtOnce", "", AllQuestions(GivenUp()),
                             ReportLine(0, "0.00")},
                    // The last answer has no line end: the input's end ends it.
                    PipeCase{"ClosedInsideAnAnswer", "C\nD", kFirstTwo,
                             ReportLine(6, "20.00")},
                    // Whether an LF follows the CR is asked of the closed pipe.
                    PipeCase{"ClosedAfterALoneCr", "C\r", kOnlyFirst,
                             ReportLine(3, "10.00")},
                    PipeCase{"ClosedBetweenTries", "C\nX\n", kOnlyFirst,
                             ReportLine(3, "10.00")},
                    // The closing pause ends at once.
                    PipeCase{"ClosedBeforeThePause",
                             "C\nD\nA\nC\nB\nB\nD\nB\nA\nD\n",
                             AllQuestions(RightAt(1)),
                             ReportLine(30, "100.00")}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace quiz_test
