#include <cstdlib>

#include "console/channel.h"
#include "console/io_failure.h"
#include "console/standard_streams.h"
#include "quiz/quiz.h"

// Command-line arguments are ignored.
int main() {
  const auto streams = console::OpenStandardStreams();
  console::Channel channel(*streams);
  try {
    quiz::RunQuiz(channel);
    channel.Close();
  } catch (const console::IoFailure& failure) {
    return channel.ReportFailure(failure);
  }
  return EXIT_SUCCESS;
}
