#ifndef QUIZ_CONSOLE_LINE_STOP_SEARCHES_H_
#define QUIZ_CONSOLE_LINE_STOP_SEARCHES_H_

// For tests and fuzzers only: every way of finding the line stop, so that
// they can hold each one to the line rules, not only the one FindLineStop
// uses. The program itself includes line_stop.h.

#include <cstddef>
#include <span>
#include <string_view>

namespace console {

// One way of finding the line stop; each gives the index FindLineStop gives.
struct LineStopSearch {
  std::string_view name;
  std::size_t (*find)(std::string_view bytes);
};

// Every search built for this processor, the portable one first and the one
// FindLineStop uses last.
std::span<const LineStopSearch> LineStopSearches();

}  // namespace console

#endif  // QUIZ_CONSOLE_LINE_STOP_SEARCHES_H_
