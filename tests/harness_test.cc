// The harness must keep what a program that ends too early says: however
// often a check asks whether it is still running, its exit status and
// standard error are still there for the test to report.

#include <errno.h>
#include <gtest/gtest.h>
#include <poll.h>

#include <chrono>
#include <string>

#include "program_testing/pseudo_terminal.h"
#include "program_testing/subprocess.h"
#include "quiz_testing/driver_report.h"

namespace quiz_test {
namespace {

using quiz_testing::IsReportFromTheDriver;

using std::chrono::steady_clock;

// Far more than a start takes on a busy machine, far less than the
// harness's own patience.
constexpr std::chrono::seconds kSoon(20);

TEST(Harness, ChildThatEndedEarlyKeepsItsStatus) {
  // A directory for input fails the very first read.
  Child child = StartQuizProcess({.input_kind = Input::kDirectory});
  const std::string error = ReadToEnd(child.error.get());
  const auto deadline = steady_clock::now() + kSoon;
  while (!child.process.Exited()) {
    ASSERT_LT(steady_clock::now(), deadline) << "the quiz did not end";
    ::poll(nullptr, 0, 5);
  }
  EXPECT_TRUE(child.process.Exited()) << "asked again";

  Result result;
  WaitForExit(child, result);
  EXPECT_EQ(result.exit_status, EISDIR);
  EXPECT_TRUE(IsReportFromTheDriver(error, EISDIR, "read line"));
}

TEST(Harness, TerminalProgramThatEndedEarlyKeepsItsStatus) {
  PseudoTerminal terminal({"sh", "-c", "echo gone; exit 3"});
  ASSERT_TRUE(terminal.started());
  ASSERT_TRUE(terminal.WaitFor("gone")) << terminal.screen();
  const auto start = steady_clock::now();
  while (terminal.StillWaiting(std::chrono::milliseconds(10))) {
    ASSERT_LT(steady_clock::now(), start + kSoon) << "sh did not end";
  }
  EXPECT_EQ(terminal.WaitForExit(), 3);
  const std::chrono::duration<double> waited = steady_clock::now() - start;
  EXPECT_LT(waited.count(), kSoon.count())
      << "seconds waited for an ended child";
}

}  // namespace
}  // namespace quiz_test
