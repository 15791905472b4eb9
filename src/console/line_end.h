#ifndef QUIZ_CONSOLE_LINE_END_H_
#define QUIZ_CONSOLE_LINE_END_H_

#include <string_view>

namespace console {

// Every line the program writes ends with CR LF, on every platform: the
// dialogue on standard output and the runtime error report alike.
inline constexpr std::string_view kLineEnd = "\r\n";

}  // namespace console

#endif  // QUIZ_CONSOLE_LINE_END_H_
