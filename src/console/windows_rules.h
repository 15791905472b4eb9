#ifndef QUIZ_CONSOLE_WINDOWS_RULES_H_
#define QUIZ_CONSOLE_WINDOWS_RULES_H_

#include <cstdint>

#include "console/io_status.h"

// How the Windows stream layer reads the system's answers. Plain functions of
// numbers, so that they are tested on every platform.
namespace console::windows {

// ERROR_BROKEN_PIPE: the writing end of the input pipe has closed.
inline constexpr std::uint32_t kBrokenPipe = 109;

// A fetch that fails with this error code has merely reached the end of input.
constexpr bool IsEndOfInput(std::uint32_t error_code) {
  return error_code == kBrokenPipe;
}

// The I/O status of a fetch that failed with this error code. Never 0.
IoStatus FetchStatus(std::uint32_t error_code);

// ERROR_NOT_ENOUGH_MEMORY: a line too long for the memory left fails the
// read with this error code, translated like any other.
inline constexpr std::uint32_t kNotEnoughMemory = 8;

inline IoStatus OutOfMemoryStatus() { return FetchStatus(kNotEnoughMemory); }

// Whether a write that the console reports as shorter than what it was given
// still took everything. Consoles with these output code pages count
// characters rather than bytes.
bool ShortWriteIsComplete(bool output_is_console,
                          std::uint32_t output_code_page);

}  // namespace console::windows

#endif  // QUIZ_CONSOLE_WINDOWS_RULES_H_
