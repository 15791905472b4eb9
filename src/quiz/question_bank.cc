/*
 * Holds the quiz's ten questions as fixed tables of text lines and hands them out in asking order
 * through QuestionBank. kQuestionBank pairs each question's lines with the letter RunQuiz accepts
 * and the line written after the third failed try. Every Question only points into these arrays
 * through spans and string views, and the arrays have static storage, so what QuestionBank returns
 * never dangles. Nothing here changes at run time, and every call returns the same span.
 */
#include "quiz/question_bank.h"

#include <array>
#include <span>
#include <string_view>

namespace quiz {
namespace {

// The give-up line that every question except question 5 uses.
constexpr std::string_view kGiveUp =
    "You got the answer wrong 0 points is rewarded";
// Only question 5 uses this one: the same text with its own parenthesised code appended.
constexpr std::string_view kGiveUpQuestion5 =
    "You got the answer wrong 0 points is rewarded(2A)";

// The codes in parentheses are part of the text only; they do not name the
// right answer.
constexpr std::string_view kQuestion1[] = {
    "Question 1: What is pascal (1B)",
    "A: Supercomputer",
    "B: Minicomputer",
    "C: Complier",
    "D: Mainframe",
};

constexpr std::string_view kQuestion2[] = {
    "Question 2: What does a counter do? (3C)",
    "A: A type of function",
    "B: All of these answers",
    "C: A tracker that keeps count of how many times the program doesn't run",
    "D: A tracker that keeps count of how many times a loop is repeated",
};

constexpr std::string_view kQuestion3[] = {
    "Question 3: What do you put at the top of a program for "
    "randomization(1F)",
    "A: randomize;",
    "B: random;",
    "C: randomize",
    "D: random",
};

constexpr std::string_view kQuestion4[] = {
    "Question 4: What number base do we use for the decimal system?(5C)",
    "A: Base 12",
    "B: Base 9",
    "C: Base 10",
    "D: Base 15",
};

constexpr std::string_view kQuestion5[] = {
    "Question 5: What is \"MOD\"",
    "A: Something tha modifies variable",
    "B: The remainder of a divsion problem",
    "C: A function that rounds numbers up ",  // the trailing space is shown
    "D: A function that rounds numbers down",
};

constexpr std::string_view kQuestion6[] = {
    "Question 6: What is a aray like (4C)",
    "A: Table",
    "B: Tall chest with compartments",
    "C: Window",
    "D: Oven",
};

constexpr std::string_view kQuestion7[] = {
    "Question 7: What does \"uses crt;\" do (6C)",
    "A: End th eprogram early",
    "B: Allow strings to not be case sensitive",
    "C: Scan a credit card",
    "D: Allows the programer to change the text color and add music",
};

// Question 8's prompt runs over three lines, each written as an output line of its own, so its
// span has seven elements, the most the tests allow.
constexpr std::string_view kQuestion8[] = {
    "Question 8: Which of these loops repeat until a answer is put in that",
    "the programmer wants",
    "(4A)",
    "A: FOR TO DO",
    "B: REPEAT UNTIL",
    "C: WHILE DO",
    "D: WHILE NOT",
};

// Question 9 also has three prompt lines; the third is a parenthesised note, not an option, and so
// it comes before "A: ".
constexpr std::string_view kQuestion9[] = {
    "Question 9: Which of the following is a variable name that will work in "
    "pascal",
    "(Cyle 1 and 2 reviews)",
    "A: variable_name",
    "B: variable name",
    "C: 1variabel_name",
    "D: variable*name",
};

constexpr std::string_view kQuestion10[] = {
    "Question 10: What is recursion (4D) ",  // the trailing space is shown
    "A: Nothing it is a fake idea",
    "B: A vairbale the reoocurs throughout the program",
    "C: A formula for dividing numbers",
    "D: A rule or formula that creates a sequence by operating on previously "
    "created values",
};

// Entries go in asking order: element k - 1 is question k. Each array converts to display_lines as
// a span over its whole length, so the count of lines comes from the array and not from a stored
// number.
constexpr std::array<Question, kQuestionCount> kQuestionBank = {{
    {kQuestion1, 'C', kGiveUp},
    {kQuestion2, 'D', kGiveUp},
    {kQuestion3, 'A', kGiveUp},
    {kQuestion4, 'C', kGiveUp},
    {kQuestion5, 'B', kGiveUpQuestion5},
    {kQuestion6, 'B', kGiveUp},
    {kQuestion7, 'D', kGiveUp},
    {kQuestion8, 'B', kGiveUp},
    {kQuestion9, 'A', kGiveUp},
    {kQuestion10, 'D', kGiveUp},
}};

}  // namespace

std::span<const Question, kQuestionCount> QuestionBank() {
  // The array converts to a span with the same fixed extent, so callers can index up to
  // kQuestionCount - 1 without a size check.
  return kQuestionBank;
}

}  // namespace quiz
