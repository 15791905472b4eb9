#ifndef QUIZ_QUIZ_QUIZ_H_
#define QUIZ_QUIZ_QUIZ_H_

#include "console/channel.h"

namespace quiz {

// Runs the whole quiz once: the rules, the ten questions with up to three
// tries each, the grade report and the closing pause.
//
// What can fail is the console, and each failure leaves through the
// channel's IoFailure, with the answer texts released on the way; Channel
// lists the failures and their statuses. Nothing else can fail.
void RunQuiz(console::Channel& channel);

}  // namespace quiz

#endif  // QUIZ_QUIZ_QUIZ_H_
