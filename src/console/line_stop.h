#ifndef QUIZ_CONSOLE_LINE_STOP_H_
#define QUIZ_CONSOLE_LINE_STOP_H_

#include <cstddef>
#include <string_view>

namespace console {

// Index of the first CR, LF or byte 26 in bytes, or bytes.size() if there is
// none: where a read line stops. Uses the fastest search built for this
// processor.
std::size_t FindLineStop(std::string_view bytes);

}  // namespace console

#endif  // QUIZ_CONSOLE_LINE_STOP_H_
