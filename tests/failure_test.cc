// Console failures end the whole program: the runtime error report on
// standard error, the I/O status as exit status, nothing more on standard
// output.

#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

#include "program_testing/subprocess.h"
#include "quiz_testing/driver_report.h"
#include "quiz_testing/expected_dialogue.h"

namespace quiz_test {
namespace {

using quiz_testing::IsReportFromTheDriver;
using quiz_testing::Opening;
using quiz_testing::QuestionLines;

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

  friend void PrintTo(const InputFailureCase& test_case, std::ostream* out) {
    *out << test_case.name;
  }
};

class InputFailureTest : public testing::TestWithParam<InputFailureCase> {};

TEST_P(InputFailureTest, EndsWithTheSystemErrorAfterQuestionOne) {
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

// Long enough for anything on a busy machine.
constexpr std::chrono::seconds kPatience(20);

// Reads from `fd` until `text` has arrived; false if it does not come.
bool ReadUntilText(int fd, std::string& seen, const std::string& text) {
  return ReadUntil(fd, seen, [&](const std::string& so_far) {
    return so_far.find(text) != std::string::npos;
  });
}

TEST(Quiz, ReaderLeavingMidRunEndsWithStatus101) {
  Child child = StartQuizProcess({});

  // The reader takes question 1, then goes away before the answer.
  std::string seen;
  EXPECT_TRUE(ReadUntilText(child.output.get(), seen, QuestionLines(1)));
  child.output.Close();
  EXPECT_EQ(::write(child.input.get(), "C\n", 2), 2);
  child.input.Close();

  std::string report;
  ReadUntilText(child.error.get(), report, "\r\n\r\n");
  child.error.Close();
  Result result;
  WaitForExit(child, result);
  EXPECT_EQ(result.signal, 0) << "killed by a signal";
  EXPECT_EQ(result.exit_status, 101);
  EXPECT_TRUE(IsReportFromTheDriver(report, 101, "end line"));
  EXPECT_EQ(seen, Opening() + QuestionLines(1));
}

// A terminal's output queue: the program's end, in raw mode so that bytes
// pass unchanged, and the end the test reads. A terminal takes a write as far
// as it has room, to the byte, where a pipe or a socket takes one as short as
// a report whole or not at all.
struct TerminalQueue {
  OwnedFd reader;
  OwnedFd writer;  // non-blocking
};

TerminalQueue OpenTerminalQueue() {
  int reader = -1;
  int writer = -1;
  if (::openpty(&reader, &writer, nullptr, nullptr, nullptr) != 0) return {};
  TerminalQueue queue{OwnedFd(reader), OwnedFd(writer)};
  termios mode{};
  ::tcgetattr(writer, &mode);
  ::cfmakeraw(&mode);
  ::tcsetattr(writer, TCSANOW, &mode);
  ::fcntl(reader, F_SETFD, FD_CLOEXEC);
  ::fcntl(writer, F_SETFD, FD_CLOEXEC);
  ::fcntl(writer, F_SETFL, O_NONBLOCK);
  return queue;
}

// How many bytes a write of `size` bytes puts into the queue.
std::size_t Put(const TerminalQueue& queue, std::size_t size) {
  const std::string bytes(size, 'x');
  const ssize_t taken = ::write(queue.writer.get(), bytes.data(), size);
  return taken > 0 ? static_cast<std::size_t>(taken) : 0;
}

// The reading end's own buffer, which takes from the terminal's buffers on
// the system's own time. Once it is full nothing moves but what is written
// and read, so two queues given the same writes have the same room left.
// Returns the bytes put in.
std::size_t FillReaderBuffer(const TerminalQueue& queue) {
  constexpr std::size_t kReaderBuffer = 4095;  // as on Linux
  const std::size_t put = Put(queue, kReaderBuffer);
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  for (int held = 0; held < static_cast<int>(put) &&
                     std::chrono::steady_clock::now() < deadline;) {
    ::ioctl(queue.reader.get(), FIONREAD, &held);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return put;
}

// Fills `queue` so that it has room for fewer than `chunk` bytes: as many
// whole chunks as a twin queue took before it took one only in part. Returns
// the bytes put in, or nothing where the twin had no room left at all.
std::optional<std::size_t> FillLeavingRoomForLessThan(
    const TerminalQueue& queue, std::size_t chunk) {
  const TerminalQueue twin = OpenTerminalQueue();
  FillReaderBuffer(twin);
  std::size_t chunks = 0;
  std::size_t last = 0;
  while ((last = Put(twin, chunk)) == chunk) ++chunks;
  if (last == 0) return std::nullopt;
  std::size_t put = FillReaderBuffer(queue);
  for (std::size_t i = 0; i < chunks; ++i) put += Put(queue, chunk);
  return put;
}

// The bytes that the process has written so far, by the system's count.
std::optional<long long> BytesWritten(const ChildProcess& process) {
  std::ifstream io("/proc/" + std::to_string(process.pid()) + "/io");
  for (std::string key; io >> key;) {
    long long value = 0;
    io >> value;
    if (key == "wchar:") return value;
  }
  return std::nullopt;
}

TEST(Quiz, ReportThatStandardErrorTakesInPartIsWrittenWhole) {
  if (!RunsHere(RunsOn::kPosixOnly)) GTEST_SKIP() << "not for this system";
  // Each try leaves another room; a try whose report went in one write
  // proves nothing of the rest, and the next one is made.
  for (std::size_t chunk = 100; chunk >= 40; chunk -= 10) {
    SCOPED_TRACE("room for less than " + std::to_string(chunk) + " bytes");
    TerminalQueue error = OpenTerminalQueue();
    ASSERT_TRUE(error.writer.is_open()) << "no pseudo-terminal";
    const std::optional<std::size_t> filled =
        FillLeavingRoomForLessThan(error, chunk);
    if (!filled) continue;
    Child child = StartQuizProcess(
        {.output_kind = Output::kFullDisk, .error_fd = error.writer.get()});
    error.writer.Close();

    // It writes what fits, then waits for room.
    std::optional<long long> first_part;
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while ((first_part = BytesWritten(child.process)).value_or(0) == 0 &&
           !child.process.Exited() &&
           std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const std::string received = ReadToEnd(error.reader.get());
    Result result;
    WaitForExit(child, result);

    EXPECT_EQ(result.signal, 0) << "killed by a signal";
    EXPECT_EQ(result.exit_status, 101);
    ASSERT_GE(received.size(), *filled);
    EXPECT_EQ(received.substr(0, *filled), std::string(*filled, 'x'));
    const std::string report = received.substr(*filled);
    EXPECT_TRUE(IsReportFromTheDriver(report, 101, "end line"));
    if (HasFailure()) return;
    // Under a launcher that writes files of its own the system's count holds
    // its writes too and cannot show the first write short: the whole report
    // is all there is to see.
    if (LauncherWritesFiles()) return;
    const long long first = first_part.value_or(0);
    if (first > 0 && static_cast<std::size_t>(first) < report.size()) return;
  }
  FAIL() << "standard error took every report whole or not at all";
}

}  // namespace
}  // namespace quiz_test
