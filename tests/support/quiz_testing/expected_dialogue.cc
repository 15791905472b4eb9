/*
 * Builds, piece by piece, the exact standard output a quiz run should produce, with every line
 * ended by CR LF. ExpectedDialogue is the main entry point: the opening banner, then each of the
 * ten questions repeated once per attempt, a give-up line for each question not answered right,
 * and finally the report line. Question texts come from one static table. QuestionTexts reads that
 * table by 1-based number, and both QuestionLines and the tests build on it.
 */
#include "quiz_testing/expected_dialogue.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quiz_testing {
namespace {

// Built on first use, so that tests may take texts from it for their own
// constants.
const std::vector<std::vector<std::string>>& Questions() {
  // A function-local static is built on the first call and shared by every later call. Questions 8
  // and 9 spread their question over three lines before the four choices.
  static const std::vector<std::vector<std::string>> questions = {
      {"Question 1: What is pascal (1B)", "A: Supercomputer", "B: Minicomputer",
       "C: Complier", "D: Mainframe"},
      {"Question 2: What does a counter do? (3C)", "A: A type of function",
       "B: All of these answers",
       "C: A tracker that keeps count of how many times the program doesn't "
       "run",
       "D: A tracker that keeps count of how many times a loop is repeated"},
      {"Question 3: What do you put at the top of a program for "
       "randomization(1F)",
       "A: randomize;", "B: random;", "C: randomize", "D: random"},
      {"Question 4: What number base do we use for the decimal system?(5C)",
       "A: Base 12", "B: Base 9", "C: Base 10", "D: Base 15"},
      {"Question 5: What is \"MOD\"", "A: Something tha modifies variable",
       "B: The remainder of a divsion problem",
       "C: A function that rounds numbers up ",
       "D: A function that rounds numbers down"},
      {"Question 6: What is a aray like (4C)", "A: Table",
       "B: Tall chest with compartments", "C: Window", "D: Oven"},
      {"Question 7: What does \"uses crt;\" do (6C)",
       "A: End th eprogram early", "B: Allow strings to not be case sensitive",
       "C: Scan a credit card",
       "D: Allows the programer to change the text color and add music"},
      {"Question 8: Which of these loops repeat until a answer is put in that",
       "the programmer wants", "(4A)", "A: FOR TO DO", "B: REPEAT UNTIL",
       "C: WHILE DO", "D: WHILE NOT"},
      {"Question 9: Which of the following is a variable name that will work "
       "in "
       "pascal",
       "(Cyle 1 and 2 reviews)", "A: variable_name", "B: variable name",
       "C: 1variabel_name", "D: variable*name"},
      {"Question 10: What is recursion (4D) ", "A: Nothing it is a fake idea",
       "B: A vairbale the reoocurs throughout the program",
       "C: A formula for dividing numbers",
       "D: A rule or formula that creates a sequence by operating on "
       "previously "
       "created values"},
  };
  return questions;
}

}  // namespace

Outcomes AllQuestions(Outcome outcome) {
  Outcomes outcomes;
  // Copies the one outcome into all ten slots, so AllQuestions(GivenUp()) means three asks and a
  // give-up for every question.
  outcomes.fill(outcome);
  return outcomes;
}

std::string Opening() {
  std::string text;
  for (const char* rule :
       {"You have 10 questions to answer and there is a total of 30 possible "
        "points",
        "Answer right in one try is the max of 3 points",
        "Answer right in two try is 2 points",
        "Answer right in three try is 1 points",
        "0 Points if not correct after three tries",
        "Make sure ALL your answers are capital, Ex. A,B,C,D"}) {
    // Each rule is followed by two line ends, which leaves a blank line after it.
    text += std::string(rule);
    text += kLineEnd;
    text += kLineEnd;
  }
  // After the rules comes a separator of 80 dashes on its own line.
  text += std::string(80, '-');
  text += kLineEnd;
  return text;
}

const std::vector<std::string>& QuestionTexts(int number) {
  // Number 1 maps to index 0 and number 10 to index 9. For any other number, such as 0 or 11, at()
  // throws std::out_of_range.
  return Questions().at(static_cast<std::size_t>(number - 1));
}

std::string QuestionLines(int number) {
  std::string text;
  for (const std::string& line : QuestionTexts(number)) {
    text += line;
    text += kLineEnd;
  }
  return text;
}

std::string GiveUpLine(int number) {
  // Only question 5's give-up line carries the "(2A)" suffix.
  return std::string("You got the answer wrong 0 points is rewarded") +
         (number == 5 ? "(2A)" : "");
}

std::string ReportLine(int grade, std::string_view percent) {
  // The percent is taken as text, not computed. For example, ReportLine(29, "96.67") gives "Your
  // grade is: 29/30 so your percent is 96.67%".
  return "Your grade is: " + std::to_string(grade) + "/30 so your percent is " +
         std::string(percent) + "%";
}

std::string ExpectedDialogue(const Outcomes& outcomes,
                             const std::string& report_line) {
  std::string text = Opening();
  for (int number = 1; number <= 10; ++number) {
    const Outcome& outcome = outcomes[static_cast<std::size_t>(number - 1)];
    // Each ask writes the full question and then three line ends. RightAt(2) writes question 2's
    // lines twice, and GivenUp writes them three times and then the give-up line plus a blank
    // line.
    for (int attempt = 0; attempt < outcome.asked; ++attempt) {
      text += QuestionLines(number);
      for (int i = 0; i < 3; ++i) text += kLineEnd;
    }
    if (!outcome.right) {
      text += GiveUpLine(number);
      text += kLineEnd;
      text += kLineEnd;
    }
  }
  // Unlike the other blocks, the report line ends with a single line end.
  text += report_line;
  text += kLineEnd;
  return text;
}

}  // namespace quiz_testing
