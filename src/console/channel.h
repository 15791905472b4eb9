#ifndef QUIZ_CONSOLE_CHANNEL_H_
#define QUIZ_CONSOLE_CHANNEL_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/io_failure.h"
#include "console/io_status.h"
#include "console/source_location.h"
#include "console/standard_streams.h"
#include "console/text.h"

namespace console {

// Line-oriented text over the standard streams.
//
// Output is collected in a 256-byte buffer that goes to the stream whenever it
// is full and at every line end, so each finished line is delivered before the
// program next waits for input. Lines end with CR LF.
//
// Input is fetched up to 256 bytes at a time. An input line ends at CR, LF or
// CR LF. A byte 26 marks the end of input for good: it is never consumed, and
// both reads stop in front of it. End of the stream itself is not remembered:
// each read at the end asks the stream again.
//
// Every operation ends with the status examination: when the operation failed
// it throws IoFailure (naming the caller's location) and never returns. What
// can fail, and the status each failure has:
// - a failed or short write to standard output, a file-size limit reached
//   included: kWriteFailed (101);
// - a failed fetch from standard input: the platform's own error, translated
//   (StandardStreams::Fetch);
// - a read line longer than the memory left can hold: the platform's
//   out-of-memory status, as a failed fetch
//   (StandardStreams::OutOfMemoryStatus).
// End of input is not a failure. Only a read line allocates memory (for the
// line), so IoFailure is all that can leave an operation.
class Channel final {
 public:
  static constexpr std::size_t kBufferSize = 256;
  using Where = SourceLocation;

  explicit Channel(StandardStreams& streams) : streams_(streams) {}
  Channel(const Channel&) = delete;
  Channel& operator=(const Channel&) = delete;

  void WriteText(std::string_view text, const Where& where = Where::current());
  // Numbers in the forms of FormattedInteger and FormattedFixed.
  void WriteInteger(std::int32_t value, const Where& where = Where::current());
  void WriteFixed(double value, int decimals,
                  const Where& where = Where::current());
  void WriteChar(char byte, const Where& where = Where::current());
  // Appends CR LF and passes everything buffered to the stream.
  void EndLine(const Where& where = Where::current());

  // The bytes from the read position up to, not including, the first CR, LF
  // or byte 26, or up to the end of input; empty at the end of input. The
  // byte that stopped the read is left unread. A line longer than the memory
  // left can hold fails like a failed fetch (see above).
  Text ReadLine(const Where& where = Where::current());
  // Consumes the rest of the current line and its line end (LF, CR, or CR LF
  // as one). Stops in front of a byte 26; does nothing at the end of input,
  // nor right after a read line that the end of input ended.
  void FinishLine(const Where& where = Where::current());

  // Normal end of the run: passes buffered output to the stream.
  void Close(const Where& where = Where::current());

  // Failure end of the run: writes the runtime error report to standard
  // error, passes any buffered output on, and returns the exit status. It
  // allocates no memory, so it works when memory has run out.
  int ReportFailure(const IoFailure& failure);

 private:
  void Append(std::string_view bytes);
  void FlushOutput();
  bool FetchInput();
  std::string_view BufferedInput() const;
  void Examine(std::string_view operation, const Where& where);

  StandardStreams& streams_;
  IoStatus status_ = kIoOk;

  std::array<char, kBufferSize> output_{};
  std::size_t output_size_ = 0;

  std::array<char, kBufferSize> input_{};
  std::size_t input_position_ = 0;
  std::size_t input_end_ = 0;
  // The last read line stopped at the end of input, not at a line end.
  bool line_ended_by_end_of_input_ = false;
};

}  // namespace console

#endif  // QUIZ_CONSOLE_CHANNEL_H_
