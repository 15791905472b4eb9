// Console failures end the whole program: the runtime error report on
// standard error, the I/O status as exit status, nothing more on standard
// output.

#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <ostream>
#include <string>

#include "quiz_testing/expected_dialogue.h"
#include "subprocess.h"

namespace quiz_test {
namespace {

using quiz_testing::IsReportFromTheDriver;
using quiz_testing::Opening;
using quiz_testing::QuestionLines;

struct OutputFailureCase {
  const char* name;
  Output output;
  RunsOn systems = RunsOn::kEverySystem;

  friend void PrintTo(const OutputFailureCase& test_case, std::ostream* out) {
    *out << test_case.name;
  }
};

class OutputFailureTest : public testing::TestWithParam<OutputFailureCase> {};

TEST_P(OutputFailureTest, EndsWithStatus101) {
  if (!RunsHere(GetParam().systems)) GTEST_SKIP() << "not for this system";
  const Result result =
      RunQuizProcess({.input = "C\n", .output_kind = GetParam().output});
  EXPECT_EQ(result.signal, 0) << "killed by a signal";
  EXPECT_EQ(result.exit_status, 101);
  // The very first line failed; that is where the report points.
  EXPECT_TRUE(IsReportFromTheDriver(result.error, 101, "end line"));
}

INSTANTIATE_TEST_SUITE_P(
    Quiz, OutputFailureTest,
    testing::Values(OutputFailureCase{"PipeWithoutReader",
                                      Output::kPipeWithoutReader},
                    OutputFailureCase{"FullDisk", Output::kFullDisk},
                    OutputFailureCase{"Closed", Output::kClosed},
                    OutputFailureCase{"OpenedReadOnly", Output::kReadOnly}),
    [](const auto& test) { return std::string(test.param.name); });

struct InputFailureCase {
  const char* name;
  Input input;
  int status;  // the system's error number; 0 where it varies by system
  RunsOn systems = RunsOn::kEverySystem;

  friend void PrintTo(const InputFailureCase& test_case, std::ostream* out) {
    *out << test_case.name;
  }
};

class InputFailureTest : public testing::TestWithParam<InputFailureCase> {};

TEST_P(InputFailureTest, EndsWithTheSystemErrorAfterQuestionOne) {
  if (!RunsHere(GetParam().systems)) GTEST_SKIP() << "not for this system";
  const Result result = RunQuizProcess({.input_kind = GetParam().input});
  if (GetParam().status != 0) {
    EXPECT_EQ(result.exit_status, GetParam().status);
  } else {
    EXPECT_GT(result.exit_status, 0);
  }
  EXPECT_TRUE(
      IsReportFromTheDriver(result.error, result.exit_status, "read line"));
  // Everything up to the first read, and not a byte after it.
  EXPECT_EQ(result.output, Opening() + QuestionLines(1));
}

// Windows' own error codes here differ between Windows versions and Wine.
int PosixError(int error) { return TargetIsWindows() ? 0 : error; }

INSTANTIATE_TEST_SUITE_P(
    Quiz, InputFailureTest,
    testing::Values(
        InputFailureCase{"Directory", Input::kDirectory, PosixError(EISDIR)},
        InputFailureCase{"Closed", Input::kClosed, PosixError(EBADF)},
        InputFailureCase{"OpenedWriteOnly", Input::kWriteOnly,
                         PosixError(EBADF)}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(Quiz, SameFailureGivesTheSameReport) {
  const Result first = RunQuizProcess({.input_kind = Input::kDirectory});
  const Result second = RunQuizProcess({.input_kind = Input::kDirectory});
  EXPECT_EQ(first.error, second.error);
  const Result other = RunQuizProcess({.output_kind = Output::kFullDisk});
  EXPECT_NE(first.error.substr(first.error.find('$')),
            other.error.substr(other.error.find('$')))
      << "two different places got the same location";
}

// Reads from `fd` until `text` has arrived, or fails the test after a while.
bool ReadUntil(int fd, std::string& seen, const std::string& text) {
  while (seen.find(text) == std::string::npos) {
    pollfd request{fd, POLLIN, 0};
    if (::poll(&request, 1, 10000) <= 0) return false;
    char buffer[4096];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) return false;
    seen.append(buffer, static_cast<std::size_t>(n));
  }
  return true;
}

TEST(Quiz, ReaderLeavingMidRunEndsWithStatus101) {
  Child child = StartQuizProcess({});

  // The reader takes question 1, then goes away before the answer.
  std::string seen;
  EXPECT_TRUE(ReadUntil(child.output.get(), seen, QuestionLines(1)));
  child.output.Close();
  EXPECT_EQ(::write(child.input.get(), "C\n", 2), 2);
  child.input.Close();

  std::string report;
  ReadUntil(child.error.get(), report, "\r\n\r\n");
  child.error.Close();
  Result result;
  WaitForExit(child, result);
  EXPECT_EQ(result.signal, 0) << "killed by a signal";
  EXPECT_EQ(result.exit_status, 101);
  EXPECT_TRUE(IsReportFromTheDriver(report, 101, "end line"));
  EXPECT_EQ(seen, Opening() + QuestionLines(1));
}

}  // namespace
}  // namespace quiz_test
