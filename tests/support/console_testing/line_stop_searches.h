#ifndef QUIZ_CONSOLE_TESTING_LINE_STOP_SEARCHES_H_
#define QUIZ_CONSOLE_TESTING_LINE_STOP_SEARCHES_H_

// Every way of finding the line stop, so that tests and fuzzers can hold
// each one to the line rules, not only the one FindLineStop uses.

#include <cstddef>
#include <span>
#include <string_view>

#include "console/line_stop.h"

namespace console_testing {

// One way of finding the line stop; each gives the index FindLineStop gives.
struct LineStopSearch {
  std::string_view name;
  std::size_t (*find)(std::string_view bytes);
};

// Every search built for this processor, the portable one first and the one
// FindLineStop uses last.
inline std::span<const LineStopSearch> LineStopSearches() {
  static constexpr LineStopSearch kSearches[] = {
    {"portable", console::FindLineStopPortable},
#if defined(__SSE2__)
    {"sse2", console::FindLineStopSse2},
#endif
  };
  return kSearches;
}

}  // namespace console_testing

#endif  // QUIZ_CONSOLE_TESTING_LINE_STOP_SEARCHES_H_
