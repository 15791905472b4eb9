#ifndef QUIZ_CONSOLE_LINE_STOP_H_
#define QUIZ_CONSOLE_LINE_STOP_H_

#include <cstddef>
#include <span>
#include <string_view>

namespace console {

// Index of the first CR, LF or byte 26 in bytes, or bytes.size() if there is
// none: where a read line stops. Uses the fastest search built for this
// processor.
std::size_t FindLineStop(std::string_view bytes);

// One way of finding the line stop; each gives the same index as every other.
struct LineStopSearch {
  std::string_view name;
  std::size_t (*find)(std::string_view bytes);
};

// Every search built for this processor, the portable one first and the one
// FindLineStop uses last, so that tests and fuzzers can run them all on the
// same bytes.
std::span<const LineStopSearch> LineStopSearches();

}  // namespace console

#endif  // QUIZ_CONSOLE_LINE_STOP_H_
