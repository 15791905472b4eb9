#ifndef QUIZ_QUIZ_QUESTION_BANK_H_
#define QUIZ_QUIZ_QUESTION_BANK_H_

#include <cstddef>
#include <span>
#include <string_view>

namespace quiz {

struct Question {
  // One to three prompt lines, then the options "A: " to "D: ", each written
  // as one output line.
  std::span<const std::string_view> display_lines;
  // The upper-case letter that counts as right (its lower case does too).
  char accepted_letter;
  // Written once the third try has failed.
  std::string_view give_up_line;
};

inline constexpr std::size_t kQuestionCount = 10;

// The questions in asking order: question k is element k - 1.
std::span<const Question, kQuestionCount> QuestionBank();

}  // namespace quiz

#endif  // QUIZ_QUIZ_QUESTION_BANK_H_
