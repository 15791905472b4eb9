#ifndef QUIZ_CONSOLE_LINE_STOP_H_
#define QUIZ_CONSOLE_LINE_STOP_H_

#include <cstddef>
#include <string_view>

namespace console {

// Index of the first CR, LF or byte 26 in bytes, or bytes.size() if there is
// none: where a read line stops. Uses the fastest search built for this
// processor.
std::size_t FindLineStop(std::string_view bytes);

// The searches FindLineStop chooses from, each giving the index it gives.
// Apart so that the tests and fuzzers hold every one to the line rules, not
// only the one this processor uses.
std::size_t FindLineStopPortable(std::string_view bytes);
#if defined(__SSE2__)
std::size_t FindLineStopSse2(std::string_view bytes);
#endif

}  // namespace console

#endif  // QUIZ_CONSOLE_LINE_STOP_H_
