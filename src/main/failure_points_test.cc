// Every console operation of a whole run can fail. For each write and each
// fetch of a scripted run, one at a time, the run must end at that very call
// with the runtime error report and the failure's status, and must write
// nothing more.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "console/io_status.h"
#include "console_testing/fake_streams.h"
#include "console_testing/parsed_report.h"
#include "main/program.h"
#include "quiz_testing/driver_report.h"
#include "quiz_testing/expected_dialogue.h"

namespace quiz {
namespace {

using console::IoStatus;
using console_testing::FakeStreams;
using Call = FakeStreams::Call;
using quiz_testing::IsReportFromTheDriver;
using quiz_testing::ReportLine;

struct ScriptedRun {
  const char* name;
  std::vector<std::string> fetches;  // then the input is at its end
  std::string report_line;

  friend void PrintTo(const ScriptedRun& run, std::ostream* out) {
    *out << run.name;
  }
};

void Load(const ScriptedRun& run, FakeStreams& streams) {
  for (const std::string& fetch : run.fetches) streams.Input(fetch);
}

struct Ending {
  int exit_status = -1;
  // The calls made up to the end of the run, before any report.
  std::size_t calls = 0;
  std::string operation;  // the operation that failed, if any
};

Ending RunToTheEnd(FakeStreams& streams) {
  Ending ending;
  ending.exit_status = RunProgram(streams);
  const std::vector<Call>& calls = streams.calls();
  ending.calls = static_cast<std::size_t>(
      std::find(calls.begin(), calls.end(), Call::kWriteError) - calls.begin());
  const auto report = console_testing::ParseRuntimeErrorReport(streams.error());
  if (report) ending.operation = report->operation;
  return ending;
}

// The failing call was the last one of the run: afterwards only the report
// and the delivery of any buffered output.
void ExpectEndedAt(const FakeStreams& streams, const Ending& ending,
                   Call failing_call, std::size_t failing_index) {
  const std::vector<Call>& calls = streams.calls();
  ASSERT_GE(ending.calls, 1u);
  ASSERT_LE(ending.calls, calls.size());
  const auto run = calls.begin() + static_cast<std::ptrdiff_t>(ending.calls);
  EXPECT_EQ(calls[ending.calls - 1], failing_call);
  EXPECT_EQ(
      static_cast<std::size_t>(std::count(calls.begin(), run, failing_call)),
      failing_index + 1)
      << "the run did not end at the failing call";

  const std::vector<Call> after(run, calls.end());
  const std::vector<Call> report = {Call::kWriteError};
  const std::vector<Call> report_and_delivery = {Call::kWriteError,
                                                 Call::kWrite};
  EXPECT_TRUE(after == report || after == report_and_delivery)
      << after.size() << " calls after the failure";
}

// The writes of `clean` made before its call number `calls`.
std::vector<std::string> WritesBefore(const FakeStreams& clean,
                                      std::size_t calls) {
  const auto end = clean.calls().begin() + static_cast<std::ptrdiff_t>(calls);
  const auto count = std::count(clean.calls().begin(), end, Call::kWrite);
  return {clean.writes().begin(), clean.writes().begin() + count};
}

// The position in the call log of the call of this kind with this index.
std::size_t PositionOf(const FakeStreams& streams, Call kind,
                       std::size_t index) {
  std::size_t seen = 0;
  for (std::size_t call = 0; call < streams.calls().size(); ++call) {
    if (streams.calls()[call] == kind && seen++ == index) return call;
  }
  ADD_FAILURE() << "no call " << index << " of its kind";
  return 0;
}

class FailurePointTest : public testing::TestWithParam<ScriptedRun> {
 protected:
  void SetUp() override {
    Load(GetParam(), clean_);
    ASSERT_EQ(RunToTheEnd(clean_).exit_status, EXIT_SUCCESS);
    const std::string last_line = GetParam().report_line + "\r\n";
    const std::string output = clean_.output();
    ASSERT_GE(output.size(), last_line.size());
    ASSERT_EQ(output.substr(output.size() - last_line.size()), last_line);
    ASSERT_EQ(clean_.error(), "");
  }

  FakeStreams clean_;
};

TEST_P(FailurePointTest, EveryFailingWriteEndsTheRunWithStatus101) {
  const std::size_t writes = clean_.attempted_writes();
  ASSERT_EQ(writes, clean_.writes().size());
  for (std::size_t k = 0; k < writes; ++k) {
    SCOPED_TRACE("write " + std::to_string(k));
    FakeStreams streams;
    Load(GetParam(), streams);
    streams.FailWriteNumber(k);
    const Ending ending = RunToTheEnd(streams);

    EXPECT_EQ(ending.exit_status, console::kWriteFailed);
    ExpectEndedAt(streams, ending, Call::kWrite, k);
    EXPECT_EQ(streams.writes(),
              WritesBefore(clean_, PositionOf(clean_, Call::kWrite, k)));
    EXPECT_TRUE(IsReportFromTheDriver(streams.error(), console::kWriteFailed,
                                      ending.operation));
    EXPECT_EQ(ending.operation, "end line");

    FakeStreams again;
    Load(GetParam(), again);
    again.FailWriteNumber(k);
    RunToTheEnd(again);
    EXPECT_EQ(again.error(), streams.error()) << "the report changed";
  }
}

TEST_P(FailurePointTest, EveryFailingFetchEndsTheRunWithItsStatus) {
  // Statuses as the platform layer translates them.
  static constexpr IoStatus kStatuses[] = {5, 9, 21, 150, 162, 101};
  const std::size_t fetches = clean_.fetch_sizes().size();
  ASSERT_GE(fetches, GetParam().fetches.size());
  for (std::size_t k = 0; k < fetches; ++k) {
    SCOPED_TRACE("fetch " + std::to_string(k));
    const IoStatus status = kStatuses[k % std::size(kStatuses)];
    FakeStreams streams;
    Load(GetParam(), streams);
    streams.FailFetchNumber(k, status);
    const Ending ending = RunToTheEnd(streams);

    EXPECT_EQ(ending.exit_status, status);
    ExpectEndedAt(streams, ending, Call::kFetch, k);
    EXPECT_EQ(streams.writes(),
              WritesBefore(clean_, PositionOf(clean_, Call::kFetch, k)));
    EXPECT_TRUE(
        IsReportFromTheDriver(streams.error(), status, ending.operation));
    EXPECT_TRUE(ending.operation == "read line" ||
                ending.operation == "finish line")
        << ending.operation;

    FakeStreams again;
    Load(GetParam(), again);
    again.FailFetchNumber(k, status);
    RunToTheEnd(again);
    EXPECT_EQ(again.error(), streams.error()) << "the report changed";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Quiz, FailurePointTest,
    testing::Values(
        // Right at the first, second and third try, one question given up.
        ScriptedRun{"TwentyFourPoints",
                    {"C\n", "X\n", "D\n", "X\n", "X\n", "A\n", "X\n", "X\n",
                     "X\n", "B\n", "B\n", "D\n", "B\n", "A\n", "D\n", "\n"},
                    ReportLine(24, "80.00")},
        // Every later read meets the end of input.
        ScriptedRun{"InputEndsAfterQuestionThree",
                    {"C\r\n", "D\r\n", "A\r\n"},
                    ReportLine(9, "30.00")},
        // A line end split between fetches makes finish line fetch again.
        ScriptedRun{"LineEndsAcrossFetches",
                    {"c\r", "\nd\r", "a", "\r", "\n", "c\rb\r", "\nb", "\n",
                     "d\r", "b\r", "a\r", "d\r", "\r"},
                    ReportLine(30, "100.00")}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace quiz
