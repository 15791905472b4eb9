// Prints, as a JSON string, the whole standard output that the quiz must
// write for a run whose questions go as OUTCOMES says, ending with the report
// for GRADE and PERCENT:
//
//   expected_dialogue_tool OUTCOMES GRADE PERCENT
//
// OUTCOMES has one character per question: 1, 2 or 3 for right at that try,
// x for given up; for example 123x111111 24 80.00.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "quiz_testing/expected_dialogue.h"

namespace {

bool ParseOutcomes(std::string_view text, quiz_testing::Outcomes& outcomes) {
  if (text.size() != outcomes.size()) return false;
  for (std::size_t i = 0; i < outcomes.size(); ++i) {
    if (text[i] == 'x') {
      outcomes[i] = quiz_testing::GivenUp();
    } else if (text[i] >= '1' && text[i] <= '3') {
      outcomes[i] = quiz_testing::RightAt(text[i] - '0');
    } else {
      return false;
    }
  }
  return true;
}

// JSON keeps every byte: the dialogue's CR LF and quotes included.
std::string AsJson(std::string_view bytes) {
  std::string json = "\"";
  for (const char byte : bytes) {
    const auto code = static_cast<unsigned char>(byte);
    if (byte == '"' || byte == '\\') {
      json += '\\';
      json += byte;
    } else if (code < 0x20 || code >= 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", code);
      json += escaped;
    } else {
      json += byte;
    }
  }
  return json + "\"";
}

}  // namespace

int main(int argc, char** argv) {
  quiz_testing::Outcomes outcomes;
  if (argc != 4 || !ParseOutcomes(argv[1], outcomes)) {
    std::fputs("usage: expected_dialogue_tool OUTCOMES GRADE PERCENT\n",
               stderr);
    return EXIT_FAILURE;
  }
  const std::string dialogue = quiz_testing::ExpectedDialogue(
      outcomes, quiz_testing::ReportLine(std::atoi(argv[2]), argv[3]));
  std::puts(AsJson(dialogue).c_str());
  return EXIT_SUCCESS;
}
