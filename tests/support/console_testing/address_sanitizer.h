#ifndef QUIZ_CONSOLE_TESTING_ADDRESS_SANITIZER_H_
#define QUIZ_CONSOLE_TESTING_ADDRESS_SANITIZER_H_

// QUIZ_ADDRESS_SANITIZER is defined when the tests, and so the program they
// run, are built with AddressSanitizer.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUIZ_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QUIZ_ADDRESS_SANITIZER 1
#endif

#endif  // QUIZ_CONSOLE_TESTING_ADDRESS_SANITIZER_H_
