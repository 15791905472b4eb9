#ifndef QUIZ_QUIZ_TESTING_EXPECTED_DIALOGUE_H_
#define QUIZ_QUIZ_TESTING_EXPECTED_DIALOGUE_H_

#include <array>
#include <string>
#include <string_view>
#include <vector>

// The quiz's dialogue as the program must write it, typed out here once from
// the quiz's texts and rules, apart from the sources the tests check.
namespace quiz_testing {

inline constexpr std::string_view kLineEnd = "\r\n";

// How one question goes: how often it is asked, and whether the last of
// those answers is right. A question not answered right is asked three
// times and then given up.
struct Outcome {
  int asked;
  bool right;
};

inline constexpr Outcome RightAt(int attempt) { return {attempt, true}; }
inline constexpr Outcome GivenUp() { return {3, false}; }

using Outcomes = std::array<Outcome, 10>;

// Outcomes with every question the same.
Outcomes AllQuestions(Outcome outcome);

// The rules banner and the separator that open every run.
std::string Opening();

// The texts of the lines that ask question `number` (1 to 10), without their
// line ends.
const std::vector<std::string>& QuestionTexts(int number);

// The lines that ask question `number`, each ended with CR LF.
std::string QuestionLines(int number);

// The line, without its line end, that gives question `number` up.
std::string GiveUpLine(int number);

// The closing report line, without its line end, for a grade out of 30 and
// its percentage as written, such as "96.67".
std::string ReportLine(int grade, std::string_view percent);

// The whole standard output of a run that goes as `outcomes` say and ends
// with the given report line (without its line end).
std::string ExpectedDialogue(const Outcomes& outcomes,
                             const std::string& report_line);

}  // namespace quiz_testing

#endif  // QUIZ_QUIZ_TESTING_EXPECTED_DIALOGUE_H_
