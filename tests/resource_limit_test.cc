// Limits the system sets on a process are console failures like any other:
// a file-size limit on standard output is a failed write, an address space
// too small for an answer line is a failed read. Either way the program ends
// with the report and its status, never by a signal or an abort. A line that
// is not kept, the closing pause, needs no room at all.

#include <errno.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "console_testing/address_sanitizer.h"
#include "program_testing/scratch_file.h"
#include "program_testing/subprocess.h"
#include "quiz_testing/driver_report.h"
#include "quiz_testing/expected_dialogue.h"

namespace quiz_test {
namespace {

using quiz_testing::IsReportFromTheDriver;
using quiz_testing::Opening;
using quiz_testing::QuestionLines;

const std::string kRightAnswers = "C\nD\nA\nC\nB\nB\nD\nB\nA\nD\n";

std::string AllRightDialogue() {
  return quiz_testing::ExpectedDialogue(
      quiz_testing::AllQuestions(quiz_testing::RightAt(1)),
      quiz_testing::ReportLine(30, "100.00"));
}

// Where the limit on the size of the output file falls.
struct FileSizeCase {
  const char* name;
  std::size_t (*limit)(const std::string& dialogue);
  int exit_status;

  friend void PrintTo(const FileSizeCase& test_case, std::ostream* out) {
    *out << test_case.name;
  }
};

class FileSizeLimitTest : public testing::TestWithParam<FileSizeCase> {};

TEST_P(FileSizeLimitTest, OutputStopsAtTheLimitWithStatus101) {
  const std::string dialogue = AllRightDialogue();
  const std::size_t limit = GetParam().limit(dialogue);
  if (limit == 0 && LauncherWritesFiles()) {
    GTEST_SKIP() << "the launcher (" << Launcher().front()
                 << ") writes files of its own, which a limit of zero "
                    "forbids it before the program starts";
  }
  const ScratchFile output("file_size_limit_output");
  const Result result = RunQuizProcess(
      {.input = kRightAnswers + "\n",
       .output_kind = Output::kFile,
       .output_file = output.path(),
       .wrapper = {"prlimit", "--fsize=" + std::to_string(limit), "--"}});

  EXPECT_EQ(result.signal, 0) << "killed by a signal";
  EXPECT_EQ(result.exit_status, GetParam().exit_status);
  // Every byte up to the limit arrived, in order.
  EXPECT_EQ(output.Read(), dialogue.substr(0, limit));
  if (GetParam().exit_status == 0) {
    EXPECT_EQ(result.error, "");
  } else {
    EXPECT_TRUE(IsReportFromTheDriver(result.error, 101, "end line"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Quiz, FileSizeLimitTest,
    testing::Values(
        FileSizeCase{"Zero",
                     [](const std::string&) -> std::size_t { return 0; }, 101},
        // The first question's first line meets the limit before its first
        // byte: the write fails outright.
        FileSizeCase{"AtALineEnd",
                     [](const std::string&) { return Opening().size(); }, 101},
        // The write takes the bytes up to the limit and no more.
        FileSizeCase{"MidLine",
                     [](const std::string&) { return Opening().size() + 10; },
                     101},
        // A short write of the very last line: no later write could notice
        // the limit instead.
        FileSizeCase{
            "MidTheLastLine",
            [](const std::string& dialogue) { return dialogue.size() - 5; },
            101},
        FileSizeCase{
            "JustRoomForAll",
            [](const std::string& dialogue) { return dialogue.size(); }, 0}),
    [](const auto& test) { return std::string(test.param.name); });

// Room enough for the program, too little for the lines below.
constexpr std::size_t kAddressSpace = std::size_t{8} << 20;

// Why an address-space limit cannot bind the program here; empty if it can.
std::string WhyNoAddressSpaceLimit() {
#ifdef QUIZ_ADDRESS_SANITIZER
  return "AddressSanitizer reserves its shadow memory up front, so an "
         "address-space limit cannot work";
#else
  if (!Launcher().empty()) {
    return "an address-space limit would bind the launcher (" +
           Launcher().front() + "), not the program";
  }
  return "";
#endif
}

std::vector<std::string> AddressSpaceLimit() {
  return {"prlimit", "--as=" + std::to_string(kAddressSpace), "--"};
}

TEST(Quiz, LineLargerThanTheAddressSpaceIsAFailedRead) {
  const std::string why_not = WhyNoAddressSpaceLimit();
  if (!why_not.empty()) GTEST_SKIP() << why_not;
  const ScratchFile input("address_space_input");
  input.Write(std::string(2 * kAddressSpace, 'C') + "\nC\n");
  const Result result = RunQuizProcess({.input_kind = Input::kFile,
                                        .input_file = input.path(),
                                        .wrapper = AddressSpaceLimit()});

  EXPECT_EQ(result.signal, 0) << "killed by a signal";
  EXPECT_EQ(result.exit_status, ENOMEM);
  // The report and nothing else: no message of the C++ runtime.
  EXPECT_TRUE(IsReportFromTheDriver(result.error, ENOMEM, "read line"));
  EXPECT_EQ(result.output, Opening() + QuestionLines(1));
}

TEST(Quiz, PauseLineLargerThanTheAddressSpaceIsTakenWithoutKeepingIt) {
  const std::string why_not = WhyNoAddressSpaceLimit();
  if (!why_not.empty()) GTEST_SKIP() << why_not;
  const Result result = RunQuizProcess(
      {.input = kRightAnswers + std::string(4 * kAddressSpace, 'x') + "\n",
       .wrapper = AddressSpaceLimit()});

  EXPECT_EQ(result.signal, 0) << "killed by a signal";
  EXPECT_EQ(result.exit_status, 0) << result.error;
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(result.output, AllRightDialogue());
}

}  // namespace
}  // namespace quiz_test
