#ifndef QUIZ_CONSOLE_IO_STATUS_H_
#define QUIZ_CONSOLE_IO_STATUS_H_

#include <cstdint>

namespace console {

// The outcome of one console operation: 0 while everything is fine,
// otherwise the number that the runtime error report names and that becomes
// the exit status.
using IoStatus = std::uint16_t;

inline constexpr IoStatus kIoOk = 0;

// A failed or short write to standard output. Channel lists every failure
// and the status it has.
inline constexpr IoStatus kWriteFailed = 101;

}  // namespace console

#endif  // QUIZ_CONSOLE_IO_STATUS_H_
