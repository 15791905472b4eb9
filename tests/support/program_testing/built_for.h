#ifndef QUIZ_PROGRAM_TESTING_BUILT_FOR_H_
#define QUIZ_PROGRAM_TESTING_BUILT_FOR_H_

namespace quiz_test {

// The program that a test program was built to test, and how to start it.
struct BuiltFor {
  const char* program;   // its path
  const char* launcher;  // the command it is started through; "" for none
  bool windows;          // the Windows build, run under Wine
};

// Defined in every test program that links program_testing, by built_for.cc
// compiled with that program's own settings.
extern const BuiltFor kBuiltFor;

}  // namespace quiz_test

#endif  // QUIZ_PROGRAM_TESTING_BUILT_FOR_H_
