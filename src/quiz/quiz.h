#ifndef QUIZ_QUIZ_QUIZ_H_
#define QUIZ_QUIZ_QUIZ_H_

#include "console/channel.h"

namespace quiz {

// Runs the whole quiz once: the rules, the ten questions with up to three
// tries each, the grade report and the closing pause.
//
// What can fail is the console, and each failure leaves through the
// channel's IoFailure, with the answer texts released on the way: a failed
// or short write (status 101), a failed fetch (the platform's error), and
// an answer line too long for the memory left (the platform's out-of-memory
// error, as a failed read line). End of input is not a failure. Nothing
// else can fail: a read line is the only step that allocates memory.
void RunQuiz(console::Channel& channel);

}  // namespace quiz

#endif  // QUIZ_QUIZ_QUIZ_H_
