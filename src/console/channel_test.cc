/*
 * Tests Channel against scripted FakeStreams. Input is read the way the quiz reads it, a ReadLine
 * and then a FinishLine per answer, and the tests check line ends, fetch sizes, byte 26 and end of
 * input that is not remembered. Output tests check that text reaches the stream only at line ends,
 * when the 256-byte buffer fills, or at Close, and check the number formats. Failure tests check
 * the status and operation name each IoFailure carries, and what ReportFailure writes and returns.
 */
#include "console/channel.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "console/io_failure.h"
#include "console/runtime_error_report.h"
#include "console_testing/fake_streams.h"

namespace console {
namespace {

using console_testing::FakeStreams;
using namespace std::string_literals;

// Reads `count` answers the way the quiz does: read line, then finish line.
std::vector<std::string> ReadAnswers(Channel& channel, std::size_t count) {
  // Each line is copied into a std::string before the temporary Text is destroyed, so the answers
  // outlive the reads.
  std::vector<std::string> answers;
  for (std::size_t i = 0; i < count; ++i) {
    answers.emplace_back(channel.ReadLine().view());
    channel.FinishLine();
  }
  return answers;
}

// Each string in fetches becomes one Input step, and FakeStreams hands out one step per fetch.
// This lets a case put a line end exactly on a fetch boundary.
struct LineCase {
  const char* name;
  std::vector<std::string> fetches;  // what each fetch delivers
  std::vector<std::string> answers;  // then every further answer is empty

  friend void PrintTo(const LineCase& line_case, std::ostream* out) {
    *out << line_case.name;
  }
};

class LineEndTest : public testing::TestWithParam<LineCase> {};

TEST_P(LineEndTest, SplitsInputIntoAnswers) {
  const LineCase& line_case = GetParam();
  FakeStreams streams;
  for (const std::string& fetch : line_case.fetches) streams.Input(fetch);
  Channel channel(streams);

  // Two extra empty answers check that reading past the end of input gives empty lines and never
  // fails. For "CrLf" that means four reads expecting C, D, "", "".
  std::vector<std::string> expected = line_case.answers;
  expected.insert(expected.end(), 2, "");
  EXPECT_EQ(ReadAnswers(channel, expected.size()), expected);
}

// LF CR is not a pair, so it gives an empty answer between C and D. In CR CR LF the first CR
// stands alone and CR LF counts as one line end. The fetch-boundary cases show that FinishLine
// looks past a CR into the next fetch. The s suffix keeps the embedded NUL in the text. After a
// byte 26 nothing further is ever answered.
INSTANTIATE_TEST_SUITE_P(
    Channel, LineEndTest,
    testing::Values(
        LineCase{"CrLf", {"C\r\nD\r\n"}, {"C", "D"}},
        LineCase{"Lf", {"C\nD\n"}, {"C", "D"}},
        LineCase{"LoneCr", {"C\rD\r"}, {"C", "D"}},
        LineCase{"LoneCrThenLf", {"C\rD\n"}, {"C", "D"}},
        LineCase{"LfCrIsTwoLineEnds", {"C\n\rD\n"}, {"C", "", "D"}},
        LineCase{"CrCrLfIsTwoLineEnds", {"C\r\r\nD\n"}, {"C", "", "D"}},
        LineCase{"EmptyLines", {"\r\n\n\rC\n"}, {"", "", "", "C"}},
        LineCase{"NoFinalLineEnd", {"C\nD"}, {"C", "D"}},
        LineCase{"CrEndsOneFetchLfStartsTheNext", {"C\r", "\nD\n"}, {"C", "D"}},
        LineCase{
            "CrEndsOneFetchLetterStartsTheNext", {"C\r", "D\n"}, {"C", "D"}},
        LineCase{
            "LineSpreadOverFetches", {"ab", "cd", "e\nf\n"}, {"abcde", "f"}},
        LineCase{"OtherBytesAreAnswerText",
                 {"\tC \0\x7f\xff\x01\n"s},
                 {"\tC \0\x7f\xff\x01"s}},
        LineCase{"ByteTwentySixEndsInput",
                 {"C\x1a"
                  "D\n"},
                 {"C"}},
        LineCase{"ByteTwentySixAfterLineEnd",
                 {"C\r\n\x1a"
                  "D\n"},
                 {"C"}},
        LineCase{"ByteTwentySixBetweenCrAndLf", {"C\r\x1a\nD\n"}, {"C"}},
        LineCase{"ByteTwentySixInLaterFetch", {"C\n", "\x1a", "D\n"}, {"C"}}),
    [](const auto& test) { return std::string(test.param.name); });

// 1001 bytes take four fetches of 256 (1024). The LF arrives in the fourth, so no fifth fetch is
// asked for. Every fetch asks for the full 256 bytes, even the last one, which delivers only 233.
TEST(ChannelInput, FetchesAtMost256BytesAtATime) {
  FakeStreams streams;
  streams.Input(std::string(1000, 'x') + "\n");
  Channel channel(streams);
  EXPECT_EQ(channel.ReadLine().size(), 1000u);
  for (const std::size_t size : streams.fetch_sizes()) EXPECT_EQ(size, 256u);
  EXPECT_EQ(streams.fetch_sizes().size(), 4u);
}

TEST(ChannelInput, ReturnsLongLinesWhole) {
  // 255, 256 and 257 straddle the buffer size; at 256 the CR arrives only in the next fetch. 8 MiB
  // makes the line grow far past the buffer.
  for (const std::size_t length : {255u, 256u, 257u, 300u, 8u << 20}) {
    std::string line;
    line.reserve(length);
    for (std::size_t i = 0; i < length; ++i) {
      line.push_back(static_cast<char>('a' + i % 26));
    }
    FakeStreams streams;
    streams.Input(line + "\r\nB\n");
    Channel channel(streams);
    EXPECT_EQ(ReadAnswers(channel, 2), (std::vector<std::string>{line, "B"}))
        << "length " << length;
  }
}

// Without a prior ReadLine, FinishLine discards "skip this" and its CR LF.
TEST(ChannelInput, FinishLineAloneConsumesTheNextWholeLine) {
  FakeStreams streams;
  streams.Input("skip this\r\nC\n");
  Channel channel(streams);
  channel.FinishLine();
  EXPECT_EQ(channel.ReadLine(), "C");
}

// The first fetch delivers only the "C\x1a" step. A single recorded fetch therefore proves that
// every later FinishLine and ReadLine stopped in front of byte 26 and never asked for "D\n".
TEST(ChannelInput, ByteTwentySixIsNeverConsumedNorReadPast) {
  FakeStreams streams;
  streams.Input("C\x1a");
  streams.Input("D\n");
  Channel channel(streams);
  EXPECT_EQ(channel.ReadLine(), "C");
  for (int i = 0; i < 5; ++i) {
    channel.FinishLine();
    EXPECT_EQ(channel.ReadLine(), "");
  }
  EXPECT_EQ(streams.fetch_sizes().size(), 1u) << "fetched past byte 26";
}

// Trace: "A" and its LF; a fetch hits the end, giving "", and FinishLine then does nothing; the
// next fetch hits the second end, again ""; then "B".
TEST(ChannelInput, EndOfInputIsNotRemembered) {
  FakeStreams streams;
  streams.Input("A\n").EndOfInput().EndOfInput().Input("B\n");
  Channel channel(streams);
  EXPECT_EQ(ReadAnswers(channel, 4),
            (std::vector<std::string>{"A", "", "", "B"}));
}

TEST(ChannelInput, FinishLineAfterALineEndedByEndOfInputDoesNotFetch) {
  // At a terminal, Ctrl-D ends the input once; the user's next line is the
  // next answer, not a line end to throw away.
  FakeStreams streams;
  // The first fetch reports the end, so ReadLine gives "" and marks the line as ended by end of
  // input. FinishLine must then not fetch, or it would eat "B\n".
  streams.EndOfInput().Input("B\n");
  Channel channel(streams);
  EXPECT_EQ(channel.ReadLine(), "");
  channel.FinishLine();
  EXPECT_EQ(streams.fetch_sizes().size(), 1u);
  EXPECT_EQ(channel.ReadLine(), "B");
}

TEST(ChannelInput, FinishLineAloneAtEndOfInputReturns) {
  FakeStreams streams;
  streams.Input("C\n").EndOfInput().Input("D\n");
  Channel channel(streams);
  EXPECT_EQ(ReadAnswers(channel, 1), std::vector<std::string>{"C"});
  // Here FinishLine itself fetches and hits the end; it returns without remembering it, so
  // ReadLine fetches again and gets "D".
  channel.FinishLine();  // the closing pause, at the end of input
  EXPECT_EQ(channel.ReadLine(), "D");
}

TEST(ChannelInput, EmptyInputGivesEmptyLinesWithoutFailing) {
  // With an empty script, every fetch returns zero bytes, which Channel treats as end of input.
  FakeStreams streams;
  Channel channel(streams);
  EXPECT_EQ(ReadAnswers(channel, 3), (std::vector<std::string>{"", "", ""}));
  channel.FinishLine();
  EXPECT_NO_THROW(channel.Close());
}

TEST(ChannelInput, LineEndedByEndOfInputAfterCr) {
  FakeStreams streams;
  // ReadLine stops at the CR. FinishLine consumes it and fetches to check for an LF, but gets the
  // end instead. The later "\n" then ends an empty answer of its own before "D".
  streams.Input("C\r").EndOfInput().Input("\nD\n");
  Channel channel(streams);
  EXPECT_EQ(channel.ReadLine(), "C");
  channel.FinishLine();  // the CR, then the end of input ends the look-ahead
  // The LF that comes after the end of input belongs to a line of its own.
  EXPECT_EQ(ReadAnswers(channel, 2), (std::vector<std::string>{"", "D"}));
}

TEST(ChannelOutput, EachFinishedLineIsOneWrite) {
  FakeStreams streams;
  Channel channel(streams);
  channel.WriteText("Your grade is: ");
  channel.WriteInteger(24);
  channel.WriteText("/30 so your percent is ");
  channel.WriteFixed(80.0, 2);
  channel.WriteChar('%');
  // Nothing is written until EndLine. Each EndLine passes its line in one write, so the second
  // EndLine writes "\r\n" alone.
  EXPECT_TRUE(streams.writes().empty()) << "wrote before the line end";
  channel.EndLine();
  channel.EndLine();
  EXPECT_EQ(streams.writes(),
            (std::vector<std::string>{
                "Your grade is: 24/30 so your percent is 80.00%\r\n", "\r\n"}));
}

TEST(ChannelOutput, FullBufferGoesOutBeforeTheLineEnds) {
  FakeStreams streams;
  Channel channel(streams);
  // The first 256 bytes go out as soon as the buffer is full. The remaining 44 bytes and CR LF go
  // out at EndLine as the second write.
  const std::string long_line(300, 'x');
  channel.WriteText(long_line);
  EXPECT_EQ(streams.writes(),
            std::vector<std::string>{long_line.substr(0, 256)});
  channel.EndLine();
  EXPECT_EQ(streams.output(), long_line + "\r\n");
  EXPECT_EQ(streams.writes().size(), 2u);
}

TEST(ChannelOutput, LineFillingTheBufferExactlyIsOneWrite) {
  FakeStreams streams;
  Channel channel(streams);
  // 254 bytes plus CR LF fill the 256-byte buffer exactly. The single recorded write shows that
  // neither the full buffer nor Close adds a second, empty write.
  channel.WriteText(std::string(254, 'x'));
  channel.EndLine();
  channel.Close();
  EXPECT_EQ(streams.writes(),
            std::vector<std::string>{std::string(254, 'x') + "\r\n"});
}

TEST(ChannelOutput, CloseDeliversAnUnfinishedLine) {
  FakeStreams streams;
  Channel channel(streams);
  // Close passes on buffered text that has no line end and adds no CR LF.
  channel.WriteText("no line end");
  channel.Close();
  EXPECT_EQ(streams.output(), "no line end");
}

struct NumberCase {
  double value;
  const char* text;
};

TEST(ChannelOutput, WritesNumbersInTheirFixedFormats) {
  FakeStreams streams;
  Channel channel(streams);
  std::string expected;
  for (const int value : {0, 24, -5, 30}) {
    channel.WriteInteger(value);
    channel.WriteChar('|');
  }
  expected += "0|24|-5|30|";
  // WriteFixed rounds to the given number of decimals: 16.666… gives 16.67, 3.333… gives 3.33, and
  // -0.5 keeps its sign as -0.50. Everything sits on one line, so output() holds exactly one
  // write.
  for (const NumberCase& number :
       {NumberCase{100.0, "100.00"}, NumberCase{0.0, "0.00"},
        NumberCase{80.0, "80.00"}, NumberCase{3.3333333333333335, "3.33"},
        NumberCase{16.666666666666664, "16.67"},
        NumberCase{96.66666666666667, "96.67"}, NumberCase{-0.5, "-0.50"}}) {
    channel.WriteFixed(number.value, 2);
    channel.WriteChar('|');
    expected += std::string(number.text) + "|";
  }
  channel.EndLine();
  EXPECT_EQ(streams.output(), expected + "\r\n");
}

// Runs `operation` and returns the failure it must end with.
template <typename Operation>
IoFailure ExpectFailure(Operation operation) {
  try {
    operation();
  } catch (const IoFailure& failure) {
    return failure;
  }
  // Records a non-fatal failure and returns kIoOk, so the caller's status checks fail as well.
  ADD_FAILURE() << "the operation did not fail";
  return IoFailure(kIoOk, "", std::source_location::current());
}

TEST(ChannelFailure, FailedWriteEndsWithStatus101AndDropsTheBuffer) {
  FakeStreams streams;
  // Write 0 ("first\r\n") is accepted; write 1 and every later write fail.
  streams.FailWritesFrom(1);
  Channel channel(streams);
  channel.WriteText("first");
  channel.EndLine();
  channel.WriteText("second");
  // The lambda's EndLine call sits on the next line, and the default Where argument records that
  // line.
  const int line = __LINE__ + 1;
  const IoFailure failure = ExpectFailure([&] { channel.EndLine(); });
  EXPECT_EQ(failure.status(), kWriteFailed);
  EXPECT_EQ(failure.operation(), "end line");
  EXPECT_EQ(failure.where().line(), static_cast<unsigned>(line));

  // The failed bytes are not offered again.
  EXPECT_NO_THROW(channel.Close());
  // Only two writes were attempted, so Close after the failure did not offer "second\r\n" again;
  // the failed bytes are gone.
  EXPECT_EQ(streams.attempted_writes(), 2u);
  EXPECT_EQ(streams.output(), "first\r\n");
}

TEST(ChannelFailure, WriteFailingWhenTheBufferFillsEndsThatWrite) {
  FakeStreams streams;
  streams.FailWritesFrom(0);
  Channel channel(streams);
  // The buffer fills at 256 bytes and that first write fails. WriteText throws at once instead of
  // writing the other 344 bytes.
  const IoFailure failure =
      ExpectFailure([&] { channel.WriteText(std::string(600, 'x')); });
  EXPECT_EQ(failure.status(), kWriteFailed);
  EXPECT_EQ(failure.operation(), "write text");
  EXPECT_EQ(streams.attempted_writes(), 1u)
      << "went on writing after a failure";
}

TEST(ChannelFailure, FailedFetchEndsWithItsStatus) {
  for (const bool read_first : {true, false}) {
    FakeStreams streams;
    // With read_first, ReadLine takes "par", fetches again looking for a line end, and fails;
    // FinishLine never runs. Without it, FinishLine meets the failure itself.
    streams.Input("par").InputError(21);
    Channel channel(streams);
    const IoFailure failure = ExpectFailure([&] {
      if (read_first) channel.ReadLine();
      channel.FinishLine();
    });
    EXPECT_EQ(failure.status(), 21);
    EXPECT_EQ(failure.operation(), read_first ? "read line" : "finish line");
  }
}

TEST(ChannelFailure, ReportGoesToStandardErrorAndBufferedOutputIsDelivered) {
  FakeStreams streams;
  streams.InputError(9);
  Channel channel(streams);
  channel.WriteText("pending");
  const IoFailure failure = ExpectFailure([&] { channel.ReadLine(); });
  // ReportFailure returns the failure's status as the exit status. It writes the formatted report
  // to standard error and still delivers the buffered "pending".
  EXPECT_EQ(channel.ReportFailure(failure), 9);
  EXPECT_EQ(streams.error(), RuntimeErrorReport(failure).view());
  EXPECT_EQ(streams.output(), "pending");
}

TEST(ChannelFailure, ReportingIgnoresAFailingLastWrite) {
  FakeStreams streams;
  streams.InputError(5).FailWritesFrom(0);
  Channel channel(streams);
  channel.WriteText("pending");
  const IoFailure failure = ExpectFailure([&] { channel.ReadLine(); });
  // A failing write of the buffered output changes neither the returned status nor the report on
  // standard error.
  EXPECT_EQ(channel.ReportFailure(failure), 5);
  EXPECT_EQ(streams.error(), RuntimeErrorReport(failure).view());
}

}  // namespace
}  // namespace console
