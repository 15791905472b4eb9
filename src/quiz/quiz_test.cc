#include "quiz/quiz.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "console/channel.h"
#include "console_testing/fake_streams.h"
#include "quiz_testing/expected_dialogue.h"

namespace quiz {
namespace {

using console_testing::FakeStreams;
using Call = FakeStreams::Call;
using quiz_testing::kLineEnd;

// Each line reaches the streams in a write of its own.
std::string Line(std::string_view text) {
  return std::string(text) + std::string(kLineEnd);
}

const std::string kQuestion1 = Line(quiz_testing::QuestionTexts(1).front());
const std::string kQuestion5 = Line(quiz_testing::QuestionTexts(5).front());
const std::string kQuestion6 = Line(quiz_testing::QuestionTexts(6).front());
const std::string kGiveUp = Line(quiz_testing::GiveUpLine(1));
const std::string kGiveUpQuestion5 = Line(quiz_testing::GiveUpLine(5));
const std::string kEmptyLine = Line("");

// Runs the driver over these input lines, one fetch each, then the end of
// input.
std::unique_ptr<FakeStreams> RunOver(const std::vector<std::string>& lines) {
  auto streams = std::make_unique<FakeStreams>();
  for (const std::string& line : lines) streams->Input(line);
  console::Channel channel(*streams);
  RunQuiz(channel);
  channel.Close();
  return streams;
}

std::size_t CountOf(const std::vector<std::string>& writes,
                    const std::string& line) {
  return static_cast<std::size_t>(
      std::count(writes.begin(), writes.end(), line));
}

std::string ReportLine(int grade, std::string_view percent) {
  return Line(quiz_testing::ReportLine(grade, percent));
}

struct ScoringCase {
  const char* name;
  std::vector<std::string> answers;  // to question 1; then the input ends
  std::size_t asked;                 // how often question 1 is written
  std::string report;

  friend void PrintTo(const ScoringCase& scoring, std::ostream* out) {
    *out << scoring.name;
  }
};

class ScoringTest : public testing::TestWithParam<ScoringCase> {};

TEST_P(ScoringTest, PointsDependOnTheTryThatIsRight) {
  const auto streams = RunOver(GetParam().answers);
  const std::vector<std::string>& writes = streams->writes();
  EXPECT_EQ(CountOf(writes, kQuestion1), GetParam().asked);
  EXPECT_EQ(writes.back(), GetParam().report);
  // The end of input gave up questions 2 to 10; question 1 only if it was
  // never right.
  const bool given_up = GetParam().report == ReportLine(0, "0.00");
  EXPECT_EQ(CountOf(writes, kGiveUp) + CountOf(writes, kGiveUpQuestion5),
            given_up ? 10u : 9u);
}

INSTANTIATE_TEST_SUITE_P(
    Driver, ScoringTest,
    testing::Values(
        ScoringCase{"RightAtTheFirstTry", {"C\n"}, 1, ReportLine(3, "10.00")},
        ScoringCase{"LowerCaseAtTheSecondTry",
                    {"B\n", "c\n"},
                    2,
                    ReportLine(2, "6.67")},
        ScoringCase{"RightAtTheThirdTry",
                    {"C \n", " C\n", "C\n"},
                    3,
                    ReportLine(1, "3.33")},
        ScoringCase{"NeverRight",
                    {"CC\n", "C.\n", "\n", "C\n"},
                    3,
                    ReportLine(0, "0.00")}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(Driver, GivesUpAfterTheThirdWrongAnswerAndGoesOn) {
  const auto streams = RunOver({"C\n", "D\n", "A\n", "C\n", "A\n", "C\n", "D\n",
                                "B\n", "D\n", "B\n", "A\n", "D\n", "\n"});
  const std::vector<std::string>& writes = streams->writes();
  EXPECT_EQ(CountOf(writes, kQuestion5), 3u);
  EXPECT_EQ(CountOf(writes, kGiveUp), 0u);
  const auto give_up =
      std::find(writes.begin(), writes.end(), kGiveUpQuestion5);
  // The three empty lines after the last answer, the give-up line and one
  // empty line, then question 6.
  ASSERT_GE(give_up - writes.begin(), 3);
  ASSERT_GE(writes.end() - give_up, 3);
  EXPECT_EQ(
      std::vector<std::string>(give_up - 3, give_up + 3),
      (std::vector<std::string>{kEmptyLine, kEmptyLine, kEmptyLine,
                                kGiveUpQuestion5, kEmptyLine, kQuestion6}));
  EXPECT_EQ(writes.back(), ReportLine(27, "90.00"));
}

TEST(Driver, EveryAnswerIsFollowedByExactlyThreeEmptyLines) {
  const auto streams = RunOver({"C\n", "x\n", "D\n"});
  const std::vector<Call>& calls = streams->calls();
  const std::vector<std::string>& writes = streams->writes();
  // One fetch per answer line; the last fetch is the closing pause.
  std::size_t writes_so_far = 0;
  std::size_t answers = 0;
  for (std::size_t call = 0; call + 1 < calls.size(); ++call) {
    if (calls[call] == Call::kWrite) {
      ++writes_so_far;
      continue;
    }
    ++answers;
    ASSERT_GE(writes.size(), writes_so_far + 4);
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(writes[writes_so_far + i], kEmptyLine) << "answer " << answers;
    }
    EXPECT_NE(writes[writes_so_far + 3], kEmptyLine) << "answer " << answers;
  }
  // 3 answers read, then 8 questions given up at the end of input, 3 tries
  // each.
  EXPECT_EQ(answers, 3u + 8u * 3u);
}

TEST(Driver, EndOfInputGivesUpTheRestAndIsAskedAgainAtEveryRead) {
  const auto streams = RunOver({"C\n", "D\n"});
  const std::vector<std::string>& writes = streams->writes();
  EXPECT_EQ(CountOf(writes, kQuestion1), 1u);
  EXPECT_EQ(CountOf(writes, kQuestion6), 3u);
  EXPECT_EQ(CountOf(writes, kGiveUp), 7u);
  EXPECT_EQ(CountOf(writes, kGiveUpQuestion5), 1u);
  EXPECT_EQ(writes.back(), ReportLine(6, "20.00"));
  // Two answers, three empty reads for each of eight questions, the pause.
  EXPECT_EQ(streams->fetch_sizes().size(), 2u + 8u * 3u + 1u);
}

TEST(Driver, ClosingPauseTakesOneLineAfterTheReport) {
  const auto streams =
      RunOver({"C\n", "D\n", "A\n", "C\n", "B\n", "B\n", "D\n", "B\n", "A\n",
               "D\n", "anything at all\n", "never read\n"});
  const std::vector<Call>& calls = streams->calls();
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(streams->writes().back(), ReportLine(30, "100.00"));
  // After the report: one fetch for the pause, and nothing more.
  EXPECT_EQ(calls[calls.size() - 2], Call::kWrite);
  EXPECT_EQ(calls.back(), Call::kFetch);
  EXPECT_EQ(streams->fetch_sizes().size(), 11u);
}

}  // namespace
}  // namespace quiz
