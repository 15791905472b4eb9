/*
 * Checks the question table's shape against what the driver and the dialogue tests rely on: four
 * lettered options last, prompts numbered in order, the accepted letters and give-up lines, and
 * printable bytes only.
 */
#include "quiz/question_bank.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "quiz_testing/expected_dialogue.h"

namespace quiz {
namespace {

TEST(QuestionBank, EveryQuestionEndsWithFourLetteredOptions) {
  for (const Question& question : QuestionBank()) {
    const auto lines = question.display_lines;
    // One to three prompt lines plus the four options give five to seven lines.
    ASSERT_GE(lines.size(), 5u);
    ASSERT_LE(lines.size(), 7u);
    const auto options = lines.last(4);
    for (std::size_t i = 0; i < 4; ++i) {
      // For i from 0 to 3 this builds "A: " through "D: ".
      const std::string prefix =
          std::string(1, static_cast<char>('A' + i)) + ": ";
      EXPECT_EQ(options[i].substr(0, 3), prefix) << lines.front();
    }
  }
}

TEST(QuestionBank, QuestionsAreNumberedInAskingOrder) {
  int number = 0;
  for (const Question& question : QuestionBank()) {
    ++number;
    const std::string prefix = "Question " + std::to_string(number) + ": ";
    EXPECT_EQ(question.display_lines.front().substr(0, prefix.size()), prefix);
  }
}

TEST(QuestionBank, AcceptedLettersAndGiveUpLines) {
  std::string letters;
  for (const Question& question : QuestionBank()) {
    letters += question.accepted_letter;
  }
  // One accepted letter per question, joined in asking order.
  EXPECT_EQ(letters, "CDACBBDBAD");
  for (std::size_t i = 0; i < kQuestionCount; ++i) {
    EXPECT_EQ(QuestionBank()[i].give_up_line,
              quiz_testing::GiveUpLine(static_cast<int>(i) + 1))
        << "question " << i + 1;
  }
}

TEST(QuestionBank, TextsArePrintableAscii) {
  for (const Question& question : QuestionBank()) {
    for (const std::string_view line : question.display_lines) {
      for (const char byte : line) {
        // Space through tilde only, so tabs, CR, LF and bytes above 0x7E all fail.
        EXPECT_TRUE(byte >= ' ' && byte <= '~') << line;
      }
    }
  }
}

}  // namespace
}  // namespace quiz
