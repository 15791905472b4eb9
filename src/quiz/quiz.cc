#include "quiz/quiz.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "console/channel.h"
#include "console/text.h"
#include "quiz/question_bank.h"

namespace quiz {
namespace {

constexpr std::string_view kRules[] = {
    "You have 10 questions to answer and there is a total of 30 possible "
    "points",
    "Answer right in one try is the max of 3 points",
    "Answer right in two try is 2 points",
    "Answer right in three try is 1 points",
    "0 Points if not correct after three tries",
    "Make sure ALL your answers are capital, Ex. A,B,C,D",
};

constexpr std::string_view kSeparator =
    "----------------------------------------"
    "----------------------------------------";

constexpr int kTries = 3;
constexpr int kEmptyLinesAfterAnswer = 3;
constexpr std::int32_t kPointsAtFirstTry = 3;
// The rules and the report name 30 as the maximum in their text.
constexpr std::int32_t kMaxGrade = 30;
static_assert(kQuestionCount * kPointsAtFirstTry == kMaxGrade);

// Everything the run remembers, from its start to its end.
struct QuizState {
  // The latest answer to each question.
  console::Text Q1, Q2, Q3, Q4, Q5, Q6, Q7, Q8, Q9, Q10;
  // Tries of the current question; 4 once they are used up.
  std::int32_t COUNTER = 0;
  std::int32_t GRADE = 0;
  double PERCENT = 0.0;
};

// Question k reads into its own answer text, Qk.
constexpr auto kAnswerTexts = std::to_array<console::Text QuizState::*>({
    &QuizState::Q1,
    &QuizState::Q2,
    &QuizState::Q3,
    &QuizState::Q4,
    &QuizState::Q5,
    &QuizState::Q6,
    &QuizState::Q7,
    &QuizState::Q8,
    &QuizState::Q9,
    &QuizState::Q10,
});
static_assert(kAnswerTexts.size() == kQuestionCount);

// Only the whole answer counts: exactly the letter, in upper or lower case.
bool IsRight(const console::Text& answer, char letter) {
  const char lower_case = static_cast<char>(letter - 'A' + 'a');
  return answer == std::string_view(&letter, 1) ||
         answer == std::string_view(&lower_case, 1);
}

// 3 points at the first try, 2 at the second, 1 at the third; none once
// the tries are used up.
std::int32_t PointsFor(std::int32_t tries) {
  return tries <= kTries ? kPointsAtFirstTry + 1 - tries : 0;
}

}  // namespace

void RunQuiz(console::Channel& channel) {
  QuizState state;

  for (const std::string_view rule : kRules) {
    channel.WriteText(rule);
    channel.EndLine();
    channel.EndLine();
  }
  channel.WriteText(kSeparator);
  channel.EndLine();

  for (std::size_t index = 0; index < kQuestionCount; ++index) {
    const Question& question = QuestionBank()[index];
    state.COUNTER = 0;
    for (;;) {
      ++state.COUNTER;
      if (state.COUNTER > kTries) {
        channel.WriteText(question.give_up_line);
        channel.EndLine();
        channel.EndLine();
        break;
      }
      for (const std::string_view line : question.display_lines) {
        channel.WriteText(line);
        channel.EndLine();
      }
      console::Text& answer = state.*kAnswerTexts[index];
      answer = channel.ReadLine();
      channel.FinishLine();
      for (int empty = 0; empty < kEmptyLinesAfterAnswer; ++empty) {
        channel.EndLine();
      }
      if (IsRight(answer, question.accepted_letter)) break;
    }
    state.GRADE += PointsFor(state.COUNTER);
  }

  // Divide first, then multiply, both in double precision.
  state.PERCENT = static_cast<double>(state.GRADE) / kMaxGrade;
  state.PERCENT = state.PERCENT * 100.0;
  channel.WriteText("Your grade is: ");
  channel.WriteInteger(state.GRADE);
  channel.WriteText("/30 so your percent is ");
  channel.WriteFixed(state.PERCENT, 2);
  channel.WriteChar('%');
  channel.EndLine();

  // The closing pause: one more line, whatever it holds.
  channel.FinishLine();
}

}  // namespace quiz
