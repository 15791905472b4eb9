#ifndef QUIZ_CONSOLE_IO_FAILURE_H_
#define QUIZ_CONSOLE_IO_FAILURE_H_

#include <exception>
#include <string_view>

#include "console/io_status.h"
#include "console/source_location.h"

namespace console {

// A console operation that failed. The channel throws it from the status
// examination after the operation, so the caller's frames are unwound (its
// answer texts released) and the process entry reports it and ends.
class IoFailure final : public std::exception {
 public:
  IoFailure(IoStatus status, std::string_view operation,
            const SourceLocation& where)
      : status_(status), operation_(operation), where_(where) {}

  IoStatus status() const { return status_; }
  // The channel operation, such as "end line".
  std::string_view operation() const { return operation_; }
  // The place in the program that asked for the operation.
  const SourceLocation& where() const { return where_; }

  const char* what() const noexcept override {
    return "console operation failed";
  }

 private:
  IoStatus status_;
  std::string_view operation_;
  SourceLocation where_;
};

}  // namespace console

#endif  // QUIZ_CONSOLE_IO_FAILURE_H_
