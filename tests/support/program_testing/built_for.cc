// Compiled into each test program of its own, with the settings its build
// gives it: QUIZ_PATH, and QUIZ_LAUNCHER and QUIZ_TARGET_WINDOWS where they
// apply.

#include "program_testing/built_for.h"

#ifndef QUIZ_LAUNCHER
#define QUIZ_LAUNCHER ""
#endif

namespace quiz_test {

const BuiltFor kBuiltFor = {
    .program = QUIZ_PATH,
    .launcher = QUIZ_LAUNCHER,
#ifdef QUIZ_TARGET_WINDOWS
    .windows = true,
#else
    .windows = false,
#endif
};

}  // namespace quiz_test
