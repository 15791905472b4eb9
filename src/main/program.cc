#include "main/program.h"

#include <cstdlib>

#include "console/channel.h"
#include "console/io_failure.h"
#include "console/standard_streams.h"
#include "quiz/quiz.h"

namespace quiz {

int RunProgram(console::StandardStreams& streams) {
  console::Channel channel(streams);
  try {
    RunQuiz(channel);
    channel.Close();
  } catch (const console::IoFailure& failure) {
    // The quiz's own state is gone with its frames: report, then end.
    return channel.ReportFailure(failure);
  }
  return EXIT_SUCCESS;
}

}  // namespace quiz
