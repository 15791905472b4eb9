// The stream layer's ways of waiting and retrying, each forced to happen:
// standard input and output that another process has put into non-blocking
// mode, and calls that a signal interrupts (injected with strace). The
// dialogue must come out whole, as if nothing had happened, and a wait must
// not cost processor time. A short write is proven by the file-size limit in
// resource_limit_test.cc.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "console_testing/address_sanitizer.h"
#include "program_testing/scratch_file.h"
#include "program_testing/subprocess.h"
#include "quiz_testing/expected_dialogue.h"

namespace quiz_test {
namespace {

using quiz_testing::AllQuestions;
using quiz_testing::ExpectedDialogue;
using quiz_testing::GivenUp;
using quiz_testing::Opening;
using quiz_testing::QuestionLines;
using quiz_testing::ReportLine;
using quiz_testing::RightAt;

const std::vector<std::string> kRightAnswers = {
    "C\n", "D\n", "A\n", "C\n", "B\n", "B\n", "D\n", "B\n", "A\n", "D\n"};

const std::string kReportLine = ReportLine(30, "100.00");

// Longer than the program needs to reach its next read on a busy machine.
constexpr std::chrono::milliseconds kPause(50);

// Long enough for anything on a busy machine.
constexpr std::chrono::seconds kPatience(20);

// Reads from `fd` until `output` holds at least `size` bytes; false if the
// stream ends or stays silent too long.
bool ReadUntilSize(int fd, std::string& output, std::size_t size) {
  return ReadUntil(fd, output, [size](const std::string& so_far) {
    return so_far.size() >= size;
  });
}

// Reads `fd` to its end, a little at a time, as a slow reader would.
std::string ReadSlowly(int fd) {
  std::string output;
  char buffer[256];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) return output;
    output.append(buffer, static_cast<std::size_t>(n));
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// Types the right answers one by one, each only after the program has shown
// the question and has had time to find its input empty, then the closing
// Enter. Returns everything the program wrote.
std::string TypeSlowly(Child& child) {
  const std::string dialogue =
      ExpectedDialogue(AllQuestions(RightAt(1)), kReportLine);
  std::string output;
  std::string shown = Opening();
  for (std::size_t question = 0; question <= kRightAnswers.size(); ++question) {
    const bool pause = question == kRightAnswers.size();
    if (pause) {
      shown = dialogue;
    } else {
      shown += QuestionLines(static_cast<int>(question) + 1);
    }
    EXPECT_TRUE(ReadUntilSize(child.output.get(), output, shown.size()))
        << "before answer " << question + 1;
    std::this_thread::sleep_for(kPause);
    EXPECT_FALSE(child.process.Exited())
        << "ended instead of waiting for answer " << question + 1;
    const std::string& typed = pause ? "\n" : kRightAnswers[question];
    EXPECT_EQ(::write(child.input.get(), typed.data(), typed.size()),
              static_cast<ssize_t>(typed.size()));
    shown += "\r\n\r\n\r\n";
  }
  child.input.Close();
  output += ReadSlowly(child.output.get());
  child.output.Close();
  return output;
}

std::string ReadAll(OwnedFd& fd) {
  std::string text = ReadSlowly(fd.get());
  fd.Close();
  return text;
}

// Types every answer slowly; the whole dialogue must arrive, and the run end
// with status 0 and nothing on standard error.
void ExpectAWholeRunTypedSlowly(Child& child) {
  const std::string output = TypeSlowly(child);
  EXPECT_EQ(output, ExpectedDialogue(AllQuestions(RightAt(1)), kReportLine));
  const std::string error = ReadAll(child.error);
  Result result;
  WaitForExit(child, result);
  EXPECT_EQ(result.exit_status, 0) << error;
  EXPECT_EQ(error, "");
}

TEST(NonBlockingStreams, EmptyInputIsWaitedFor) {
  Child child = StartQuizProcess({.non_blocking = true});
  ExpectAWholeRunTypedSlowly(child);
}

// How much of the processor the program takes while the test sleeps for
// `span`: its processor time over that wall time, by the system's counts at
// either end; nothing where they cannot be read.
std::optional<double> ProcessorShareOver(ChildProcess& process,
                                         std::chrono::milliseconds span) {
  const std::optional<std::chrono::microseconds> before =
      process.cpu_time_so_far();
  const auto start = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(span);
  const std::optional<std::chrono::microseconds> after =
      process.cpu_time_so_far();
  const std::chrono::duration<double> wall =
      std::chrono::steady_clock::now() - start;
  if (!before || !after) return std::nullopt;
  const std::chrono::duration<double> used = *after - *before;
  return used / wall;
}

// The wait is a poll, not a spin: an answer held back for a long while costs
// the program next to no processor time over that time.
TEST(NonBlockingStreams, EmptyInputIsWaitedForWithoutUsingTheProcessor) {
  constexpr std::chrono::milliseconds kHoldBack(1000);
  Child child = StartQuizProcess({.non_blocking = true});
  std::string output;
  ASSERT_TRUE(ReadUntilSize(child.output.get(), output,
                            (Opening() + QuestionLines(1)).size()));
  std::this_thread::sleep_for(kPause);
  const std::optional<double> share =
      ProcessorShareOver(child.process, kHoldBack);
  ASSERT_TRUE(share.has_value()) << "no processor time in /proc";
  std::string answers;
  for (const std::string& answer : kRightAnswers) answers += answer;
  answers += "\n";
  EXPECT_EQ(::write(child.input.get(), answers.data(), answers.size()),
            static_cast<ssize_t>(answers.size()));
  child.input.Close();
  output += ReadAll(child.output);
  const std::string error = ReadAll(child.error);
  Result result;
  WaitForExit(child, result);

  EXPECT_EQ(output, ExpectedDialogue(AllQuestions(RightAt(1)), kReportLine));
  EXPECT_EQ(result.exit_status, 0) << error;
  EXPECT_EQ(error, "");
  // A spin would take about all of the processor it gets, less only what a
  // busy machine gives to others.
  EXPECT_LT(share.value_or(1.0), 0.25)
      << "share of the processor while held back for " << kHoldBack.count()
      << " ms";
}

// The wait for room in a full output is a poll as well: a reader that leaves
// the pipe full for a long while, as a paused one does, costs the program
// next to no processor time, and the dialogue still comes out whole.
TEST(NonBlockingStreams, FullOutputIsWaitedForWithoutUsingTheProcessor) {
  constexpr std::chrono::milliseconds kHoldBack(1000);
  constexpr int kPipeSize = 4096;
  // The most the program writes at once: its output buffer.
  constexpr int kLargestWrite = 256;
  const std::string dialogue =
      ExpectedDialogue(AllQuestions(GivenUp()), ReportLine(0, "0.00"));
  ASSERT_GT(dialogue.size(), static_cast<std::size_t>(kPipeSize));
  Child child =
      StartQuizProcess({.non_blocking = true, .output_pipe_size = kPipeSize});
  child.input.Close();

  // Full: the next write cannot go in whole, so the program waits.
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  int held = 0;
  while (held <= kPipeSize - kLargestWrite &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(::ioctl(child.output.get(), FIONREAD, &held), 0);
  }
  ASSERT_GT(held, kPipeSize - kLargestWrite) << "the pipe did not fill";
  std::this_thread::sleep_for(kPause);
  const std::optional<double> share =
      ProcessorShareOver(child.process, kHoldBack);
  ASSERT_TRUE(share.has_value()) << "no processor time in /proc";
  const std::string output = ReadAll(child.output);
  const std::string error = ReadAll(child.error);
  Result result;
  WaitForExit(child, result);

  EXPECT_EQ(output, dialogue);
  EXPECT_EQ(result.exit_status, 0) << error;
  EXPECT_EQ(error, "");
  // A spin would take about all of the processor it gets, less only what a
  // busy machine gives to others.
  EXPECT_LT(share.value_or(1.0), 0.25)
      << "share of the processor while the pipe stayed full for "
      << kHoldBack.count() << " ms";
}

TEST(NonBlockingStreams, FullOutputIsWaitedFor) {
  const std::string dialogue =
      ExpectedDialogue(AllQuestions(GivenUp()), ReportLine(0, "0.00"));
  constexpr int kPipeSize = 4096;
  ASSERT_GT(dialogue.size(), static_cast<std::size_t>(kPipeSize));
  Child child =
      StartQuizProcess({.non_blocking = true, .output_pipe_size = kPipeSize});
  child.input.Close();

  // The pipe fills up long before the dialogue ends: the program must wait
  // for its reader, not give up.
  std::this_thread::sleep_for(kPause);
  EXPECT_FALSE(child.process.Exited()) << "did not wait for the reader";
  const std::string output = ReadAll(child.output);
  const std::string error = ReadAll(child.error);
  Result result;
  WaitForExit(child, result);
  EXPECT_EQ(output, dialogue);
  EXPECT_EQ(result.exit_status, 0) << error;
  EXPECT_EQ(error, "");
}

// Why strace cannot inject an interrupted call here, or "" when it can: it
// must be installed, and tracing must be allowed (some containers forbid it).
std::string WhyStraceCannotInject() {
  if (std::system("command -v strace >/dev/null 2>&1") != 0) {
    return "strace is not installed (apt-get install strace)";
  }
  if (std::system("strace -o /dev/null true >/dev/null 2>&1") != 0) {
    return "strace may not trace processes here";
  }
  return "";
}

// Runs the program under strace with these options: it fails the chosen
// calls with EINTR, as if a signal had come, and says nothing of it.
std::vector<std::string> Interrupting(std::vector<std::string> options) {
  std::vector<std::string> wrapper = {"strace", "-o", "/dev/null"};
#ifdef QUIZ_ADDRESS_SANITIZER
  // LeakSanitizer cannot work under ptrace; the other checks still can.
  const char* const asan_options = std::getenv("ASAN_OPTIONS");
  wrapper.insert(wrapper.end(),
                 {"-E", std::string("ASAN_OPTIONS=") +
                            (asan_options != nullptr ? asan_options : "") +
                            ":detect_leaks=0"});
#endif
  wrapper.insert(wrapper.end(), options.begin(), options.end());
  wrapper.emplace_back("--");
  return wrapper;
}

struct InterruptedCase {
  const char* name;
  // Options for strace; IN and OUT stand for the input and output files.
  std::vector<std::string> options;

  friend void PrintTo(const InterruptedCase& test_case, std::ostream* out) {
    *out << test_case.name;
  }
};

class InterruptedCallTest : public testing::TestWithParam<InterruptedCase> {};

TEST_P(InterruptedCallTest, IsMadeAgain) {
  if (const std::string why = WhyStraceCannotInject(); !why.empty()) {
    GTEST_SKIP() << why;
  }
  const ScratchFile input(std::string(GetParam().name) + "_input");
  const ScratchFile output(std::string(GetParam().name) + "_output");
  std::string answers;
  for (const std::string& answer : kRightAnswers) answers += answer;
  input.Write(answers + "\n");
  std::vector<std::string> options = GetParam().options;
  for (std::string& option : options) {
    if (option == "IN") option = input.path();
    if (option == "OUT") option = output.path();
  }
  const Result result = RunQuizProcess({.input_kind = Input::kFile,
                                        .output_kind = Output::kFile,
                                        .input_file = input.path(),
                                        .output_file = output.path(),
                                        .wrapper = Interrupting(options)});
  EXPECT_EQ(result.exit_status, 0) << result.error;
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(output.Read(),
            ExpectedDialogue(AllQuestions(RightAt(1)), kReportLine));
}

// -P limits the injection to the calls on those files, so that the calls of
// a dynamic loader or a sanitizer's runtime are left alone.
INSTANTIATE_TEST_SUITE_P(
    Quiz, InterruptedCallTest,
    testing::Values(
        InterruptedCase{"Read",
                        {"-P", "IN", "-e", "inject=read:error=EINTR:when=1"}},
        InterruptedCase{"Write",
                        {"-P", "OUT", "-e", "inject=write:error=EINTR:when=1"}},
        InterruptedCase{"EveryOtherCall",
                        {"-P", "IN", "-P", "OUT", "-e",
                         "inject=read,write:error=EINTR:when=1+2"}}),
    [](const auto& test) { return std::string(test.param.name); });

// A non-blocking input that is empty makes the program wait in poll, which a
// signal can interrupt as well.
TEST(InterruptedCall, WaitForInputIsMadeAgain) {
  if (const std::string why = WhyStraceCannotInject(); !why.empty()) {
    GTEST_SKIP() << why;
  }
  Child child =
      StartQuizProcess({.wrapper = Interrupting(
                            {"-e", "inject=poll,ppoll:error=EINTR:when=1+2"}),
                        .non_blocking = true});
  ExpectAWholeRunTypedSlowly(child);
}

}  // namespace
}  // namespace quiz_test
