#ifndef QUIZ_CONSOLE_IO_FAILURE_H_
#define QUIZ_CONSOLE_IO_FAILURE_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <source_location>
#include <string_view>

#include "console/io_status.h"

namespace console {

// A console operation that failed. The channel throws it from the status
// examination after the operation, so the caller's frames are unwound (its
// answer texts released) and the process entry reports it and ends.
class IoFailure final : public std::exception {
 public:
  IoFailure(IoStatus status, std::string_view operation,
            const std::source_location& where)
      : status_(status), operation_(operation), where_(where) {}

  IoStatus status() const { return status_; }
  // The channel operation, such as "end line".
  std::string_view operation() const { return operation_; }
  // The place in the program that asked for the operation.
  const std::source_location& where() const { return where_; }

  const char* what() const noexcept override {
    return "console operation failed";
  }

 private:
  IoStatus status_;
  std::string_view operation_;
  std::source_location where_;
};

// A stable 64-bit name for a place in the program: the same place gives the
// same code on every run of every build of the same sources.
std::uint64_t LocationCode(const std::source_location& where);

// The runtime error report, every line ended with CR LF:
//   Runtime error <status> at $<code>
//     $<code>  <operation> at <file>:<line>:<column> in <function>
//   (an empty line)
// It is formatted in a buffer of its own, without allocating, so that it can
// be written when memory has run out. A file or function name too long for
// the buffer is cut short; the lines keep their line ends.
class RuntimeErrorReport final {
 public:
  static constexpr std::size_t kCapacity = 1024;

  explicit RuntimeErrorReport(const IoFailure& failure);

  std::string_view view() const { return {bytes_.data(), size_}; }

 private:
  // The CR LF that ends the location line and the empty line.
  static constexpr std::size_t kClosingLineEnds = 4;

  void Append(std::string_view bytes);

  std::array<char, kCapacity> bytes_{};
  std::size_t size_ = 0;
};

RuntimeErrorReport FormatRuntimeErrorReport(const IoFailure& failure);

}  // namespace console

#endif  // QUIZ_CONSOLE_IO_FAILURE_H_
