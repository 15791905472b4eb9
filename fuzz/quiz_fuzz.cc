// The whole quiz over random input: whatever the answers, the dialogue must
// keep its shape and the grade must be what the answers earn.
//
// Input: the fetches, as fetch_script.h describes them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "console/io_status.h"
#include "console_testing/fake_streams.h"
#include "console_testing/parsed_report.h"
#include "fetch_script.h"
#include "line_model.h"
#include "main/program.h"

namespace quiz_fuzz {
namespace {

constexpr std::size_t kQuestions = 10;
constexpr int kTries = 3;
// The right letter of each question in order.
constexpr std::array<char, kQuestions> kRightLetters = {
    'C', 'D', 'A', 'C', 'B', 'B', 'D', 'B', 'A', 'D'};
constexpr std::string_view kGiveUp =
    "You got the answer wrong 0 points is rewarded";
constexpr std::string_view kGiveUpQuestion5 =
    "You got the answer wrong 0 points is rewarded(2A)";
constexpr std::string_view kReportStart = "Your grade is: ";

// How the run must go, from the answers the line rules give.
struct Expected {
  // Tries made at each question, 0 to 3; given_up is true where all three were wrong.
  std::array<int, kQuestions> asked{};
  std::array<bool, kQuestions> given_up{};
  int grade = 0;
  bool reported = false;  // the report line is written
  // The failing fetch's status, or kIoOk when no fetch fails.
  console::IoStatus status = console::kIoOk;
};

bool IsRight(const std::string& answer, char letter) {
  // Only a one-byte answer can be right, in either case: "c" counts for 'C'.
  return answer.size() == 1 &&
         (answer[0] == letter || answer[0] == letter - 'A' + 'a');
}

// Drives the line model with the reads the program must make: one read line and one finish line
// per try, up to three tries per question. A right answer on try t scores 4 - t, so a grade is 0
// to 30.
Expected Foresee(const std::vector<Fetch>& fetches) {
  LineModel input(fetches);
  Expected expected;
  for (std::size_t question = 0; question < kQuestions; ++question) {
    for (int attempt = 1; attempt <= kTries; ++attempt) {
      expected.asked[question] = attempt;
      const std::string answer = input.ReadLine();
      // The finish line runs only after a read line that did not fail; a failure in either ends
      // the run before the report.
      if (input.status() == console::kIoOk) input.FinishLine();
      if (input.status() != console::kIoOk) {
        expected.status = input.status();
        return expected;
      }
      if (IsRight(answer, kRightLetters[question])) {
        expected.grade += kTries + 1 - attempt;
        break;
      }
      // Only the third wrong try marks the question given up.
      expected.given_up[question] = attempt == kTries;
    }
  }
  // The report counts as written even if the last finish line fails; that failure still becomes
  // the expected status.
  expected.reported = true;
  input.FinishLine();
  expected.status = input.status();
  return expected;
}

// The percentage for a grade out of 30, rounded to hundredths.
std::string PercentText(int grade) {
  // Hundredths of a percent are grade * 10000 / 30 = grade * 1000 / 3; adding 1 rounds to nearest:
  // grade 2 gives 2001 / 3 = 667, "6.67", and grade 30 gives "100.00".
  const int hundredths = (grade * 1000 + 1) / 3;
  const int cents = hundredths % 100;
  // Pads the cents to two digits: grade 3 gives 1000, "10.00".
  return std::to_string(hundredths / 100) + "." + (cents < 10 ? "0" : "") +
         std::to_string(cents);
}

std::vector<std::string> SplitLines(const std::string& output) {
  // Every line must end with CRLF, so nothing is left after the last one found; a bare LF stays
  // inside its line.
  Expect(output.empty() || output.ends_with("\r\n"),
         "the output does not end with a line end");
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end = output.find("\r\n"); end != std::string::npos;
       end = output.find("\r\n", start)) {
    lines.push_back(output.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// The question that this line opens, 1 to 10, or 0.
std::size_t QuestionOpenedBy(std::string_view line) {
  // Returns 0 for a line that opens no question.
  for (std::size_t number = kQuestions; number >= 1; --number) {
    if (line.starts_with("Question " + std::to_string(number) + ": ")) {
      return number;
    }
  }
  return 0;
}

void CheckDialogue(const std::string& output, const Expected& expected) {
  std::array<int, kQuestions> asked{};
  std::array<bool, kQuestions> given_up{};
  std::size_t current = 0;
  std::vector<std::string> report_lines;
  for (const std::string& line : SplitLines(output)) {
    if (const std::size_t number = QuestionOpenedBy(line); number != 0) {
      // A question may repeat for another try or move on to the next one, but never skip ahead or
      // go back.
      Expect(number == current || number == current + 1,
             "question " + std::to_string(number) + " after question " +
                 std::to_string(current));
      Expect(report_lines.empty(), "a question after the report");
      current = number;
      const int times = ++asked[number - 1];
      Expect(times <= kTries, "question " + std::to_string(number) +
                                  " written " + std::to_string(times) +
                                  " times");
      Expect(!given_up[number - 1], "question written after its give-up");
    } else if (line == kGiveUp || line == kGiveUpQuestion5) {
      // A give-up line must follow the third time its question is written.
      Expect(current != 0 && asked[current - 1] == kTries,
             "give-up line before the third try");
      Expect(!given_up[current - 1], "two give-up lines");
      // Question 5 and only question 5 uses the give-up line with the suffix.
      Expect((line == kGiveUpQuestion5) == (current == 5),
             "wrong give-up line for question " + std::to_string(current));
      given_up[current - 1] = true;
    } else if (line.starts_with(kReportStart)) {
      report_lines.push_back(line);
    }
  }

  // The counts seen in the output must match what the line model foresaw for each question.
  for (std::size_t question = 0; question < kQuestions; ++question) {
    const std::string name = "question " + std::to_string(question + 1);
    Expect(asked[question] == expected.asked[question],
           name + " written " + std::to_string(asked[question]) +
               " times, its answers ask for " +
               std::to_string(expected.asked[question]));
    Expect(given_up[question] == expected.given_up[question],
           name + (given_up[question] ? " given up" : " not given up"));
  }

  // Exactly one report line when the run reaches the report, none when a failure ends it sooner.
  Expect(report_lines.size() == (expected.reported ? 1u : 0u),
         std::to_string(report_lines.size()) + " report lines");
  if (!expected.reported) return;
  // atoi reads the digits that follow the report start.
  const int grade = std::atoi(report_lines[0].c_str() + kReportStart.size());
  Expect(grade >= 0 && grade <= 30, "grade " + std::to_string(grade));
  const std::string report =
      std::string(kReportStart) + std::to_string(expected.grade) +
      "/30 so your percent is " + PercentText(expected.grade) + "%\r\n";
  // The exact report line, with grade and percent, must be the last line of the output.
  Expect(output.ends_with(report),
         "the dialogue does not end with " + Escaped(report));
}

}  // namespace
}  // namespace quiz_fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  using namespace quiz_fuzz;
  // The same parsed fetches drive both the model's forecast and the program through the fake.
  const std::vector<Fetch> fetches =
      ParseFetches(std::string_view(reinterpret_cast<const char*>(data), size));
  const Expected expected = Foresee(fetches);

  console_testing::FakeStreams streams;
  Load(fetches, streams);
  const int status = quiz::RunProgram(streams);
  Expect(status == expected.status, "status " + std::to_string(status) +
                                        ", expected " +
                                        std::to_string(expected.status));
  // Standard error stays empty on success; on failure it must hold one runtime error report that
  // names the status.
  if (status == console::kIoOk) {
    Expect(streams.error().empty(),
           "wrote to standard error without a failure");
  } else {
    const auto report =
        console_testing::ParseRuntimeErrorReport(streams.error());
    Expect(report && report->status == std::to_string(status),
           "report " + Escaped(streams.error()));
  }
  // The dialogue is checked whatever the status, since the forecast stops where the failure does.
  CheckDialogue(streams.output(), expected);
  return 0;
}
