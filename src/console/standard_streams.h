#ifndef QUIZ_CONSOLE_STANDARD_STREAMS_H_
#define QUIZ_CONSOLE_STANDARD_STREAMS_H_

#include <cstddef>
#include <memory>
#include <span>
#include <string_view>

#include "console/io_status.h"

namespace console {

struct FetchResult {
  // Bytes placed at the start of the buffer; 0 at end of input and on failure.
  std::size_t count = 0;
  // kIoOk, or the platform's error already translated to an I/O status.
  IoStatus status = kIoOk;
};

// The process's standard input, output and error as raw byte streams. This is
// the whole of what the console channel needs from the operating system; each
// platform has one implementation, and tests substitute their own.
//
// Implementations report failures and never end the process themselves; no
// signal that a failed write raises may end it either. A stream that another
// process has put into non-blocking mode is waited on as a blocking one, and
// a call that a signal interrupts is made again.
class StandardStreams {
 public:
  virtual ~StandardStreams() = default;

  // Waits until standard input has at least one byte, or is at its end, and
  // fetches up to buffer.size() bytes. End of input is not a failure and is
  // not remembered: the next call asks the stream again.
  virtual FetchResult Fetch(std::span<char> buffer) = 0;

  // Passes bytes to standard output. Returns true when the stream accepted
  // all of them (by the platform's rules), false on failure or a short write.
  virtual bool WriteOutput(std::string_view bytes) = 0;

  // The I/O status of a read line that fails because memory for the line has
  // run out: the platform's own out-of-memory error, as a failed fetch with
  // that error would have it. Never kIoOk.
  virtual IoStatus OutOfMemoryStatus() const = 0;

  // Passes bytes to standard error, as far as it will take them. Used only for
  // the runtime error report, so there is nobody left to tell of a failure.
  virtual void WriteError(std::string_view bytes) = 0;
};

// The streams of this process, set up for the console channel.
std::unique_ptr<StandardStreams> OpenStandardStreams();

}  // namespace console

#endif  // QUIZ_CONSOLE_STANDARD_STREAMS_H_
