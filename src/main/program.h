#ifndef QUIZ_MAIN_PROGRAM_H_
#define QUIZ_MAIN_PROGRAM_H_

#include "console/standard_streams.h"

namespace quiz {

// The whole program over these streams: the quiz from start to end, then the
// delivery of the last output; or, when a console operation fails, the
// runtime error report. Returns the exit status: 0, or the I/O status of the
// failed operation.
int RunProgram(console::StandardStreams& streams);

}  // namespace quiz

#endif  // QUIZ_MAIN_PROGRAM_H_
