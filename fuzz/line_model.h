#ifndef QUIZ_FUZZ_LINE_MODEL_H_
#define QUIZ_FUZZ_LINE_MODEL_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "console/io_status.h"
#include "fetch_script.h"

namespace quiz_fuzz {

// The input rules of the console, written out plainly over the same list of
// fetches, byte by byte: where a line ends, when a fetch happens, and what
// end of input, a byte 26 and a failed fetch do. The channel must agree with
// it in every answer and every fetch.
class LineModel {
 public:
  explicit LineModel(std::vector<Fetch> fetches)
      : fetches_(std::move(fetches)) {}

  // Both set status() to the failing fetch's status and stop there.
  std::string ReadLine();
  void FinishLine();

  console::IoStatus status() const { return status_; }
  // Fetches made so far, those past the end of the list included.
  std::size_t fetch_count() const { return fetch_count_; }
  // Nothing is left to read: every fetch of the list has been made and
  // its bytes read, or the read position is at a byte 26.
  bool Exhausted() const;

 private:
  enum class Next { kByte, kEnd, kFailed };

  // Looks at the next byte, fetching when the fetched bytes are used up.
  Next Peek();
  char PeekedByte() const { return fetched_[position_]; }

  std::vector<Fetch> fetches_;
  std::size_t next_fetch_ = 0;
  std::size_t fetch_count_ = 0;
  std::string fetched_;
  std::size_t position_ = 0;
  console::IoStatus status_ = console::kIoOk;
  // The last read line stopped at the end of input: the finish line after
  // it has no line end to consume and does not look for one.
  bool read_stopped_at_end_ = false;
};

// Where a read line stops in these bytes by the same rules: the index of the
// first CR, LF or byte 26, or bytes.size() when there is none.
std::size_t LineStopIn(std::string_view bytes);

}  // namespace quiz_fuzz

#endif  // QUIZ_FUZZ_LINE_MODEL_H_
