#ifndef QUIZ_CONSOLE_LINE_BYTES_H_
#define QUIZ_CONSOLE_LINE_BYTES_H_

#include <string_view>

namespace console {

// An input line ends at a CR, an LF or a byte 26; a CR LF counts as one line
// end.
inline constexpr char kCarriageReturn = '\r';
inline constexpr char kLineFeed = '\n';
// Ctrl-Z: the end of the input, wherever it stands.
inline constexpr char kEndOfInputMark = '\x1a';

// Every line the program writes ends with CR LF, on every platform: the
// dialogue on standard output and the runtime error report alike.
inline constexpr char kLineEndBytes[] = {kCarriageReturn, kLineFeed};
inline constexpr std::string_view kLineEnd(kLineEndBytes, sizeof kLineEndBytes);

}  // namespace console

#endif  // QUIZ_CONSOLE_LINE_BYTES_H_
