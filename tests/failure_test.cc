// Console failures end the whole program: the runtime error report on
// standard error, the I/O status as exit status, nothing more on standard
// output.

#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <ostream>
#include <regex>
#include <string>

#include "expected_dialogue.h"
#include "subprocess.h"

namespace quiz_test {
namespace {

// "Runtime error N at $" and 16 hex digits, location lines, an empty line.
void ExpectReport(const std::string& error, int status) {
  const std::regex form("Runtime error " + std::to_string(status) +
                        " at \\$[0-9A-F]{16}\r\n(  \\$[^\r\n]+\r\n)+\r\n");
  EXPECT_TRUE(std::regex_match(error, form)) << error;
}

struct OutputFailureCase {
  const char* name;
  Output output;

  friend void PrintTo(const OutputFailureCase& test_case, std::ostream* out) {
    *out << test_case.name;
  }
};

class OutputFailureTest : public testing::TestWithParam<OutputFailureCase> {};

TEST_P(OutputFailureTest, EndsWithStatus101) {
  const Result result =
      RunQuiz({.input = "C\n", .output_kind = GetParam().output});
  EXPECT_EQ(result.signal, 0) << "killed by a signal";
  EXPECT_EQ(result.exit_status, 101);
  ExpectReport(result.error, 101);
  // The very first line failed; that is where the report points.
  EXPECT_NE(result.error.find("  end line at src/quiz/quiz.cc:"),
            std::string::npos)
      << result.error;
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

  friend void PrintTo(const InputFailureCase& test_case, std::ostream* out) {
    *out << test_case.name;
  }
};

class InputFailureTest : public testing::TestWithParam<InputFailureCase> {};

TEST_P(InputFailureTest, EndsWithTheSystemErrorAfterQuestionOne) {
  const Result result = RunQuiz({.input_kind = GetParam().input});
  if (GetParam().status != 0) {
    EXPECT_EQ(result.exit_status, GetParam().status);
  } else {
    EXPECT_GT(result.exit_status, 0);
  }
  ExpectReport(result.error, result.exit_status);
  EXPECT_NE(result.error.find("  read line at src/quiz/quiz.cc:"),
            std::string::npos)
      << result.error;
  // Everything up to the first read, and not a byte after it.
  EXPECT_EQ(result.output, Opening() + QuestionLines(1));
}

#ifdef QUIZ_TARGET_WINDOWS
// Windows' own error codes here differ between Windows versions and Wine.
constexpr int kDirectoryError = 0;
constexpr int kClosedError = 0;
constexpr int kWriteOnlyError = 0;
#else
constexpr int kDirectoryError = EISDIR;
constexpr int kClosedError = EBADF;
constexpr int kWriteOnlyError = EBADF;
#endif

INSTANTIATE_TEST_SUITE_P(
    Quiz, InputFailureTest,
    testing::Values(InputFailureCase{"Directory", Input::kDirectory,
                                     kDirectoryError},
                    InputFailureCase{"Closed", Input::kClosed, kClosedError},
                    InputFailureCase{"OpenedWriteOnly", Input::kWriteOnly,
                                     kWriteOnlyError}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(Quiz, SameFailureGivesTheSameReport) {
  const Result first = RunQuiz({.input_kind = Input::kDirectory});
  const Result second = RunQuiz({.input_kind = Input::kDirectory});
  EXPECT_EQ(first.error, second.error);
  const Result other = RunQuiz({.output_kind = Output::kFullDisk});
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
  const Child child = StartQuiz({});

  // The reader takes question 1, then goes away before the answer.
  std::string seen;
  EXPECT_TRUE(ReadUntil(child.output, seen, "D: Mainframe\r\n"));
  ::close(child.output);
  EXPECT_EQ(::write(child.input, "C\n", 2), 2);
  ::close(child.input);

  std::string report;
  ReadUntil(child.error, report, "\r\n\r\n");
  ::close(child.error);
  Result result;
  WaitForExit(child, result);
  EXPECT_EQ(result.signal, 0) << "killed by a signal";
  EXPECT_EQ(result.exit_status, 101);
  ExpectReport(report, 101);
  EXPECT_EQ(seen, Opening() + QuestionLines(1));
}

}  // namespace
}  // namespace quiz_test
