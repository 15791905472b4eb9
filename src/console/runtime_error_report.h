#ifndef QUIZ_CONSOLE_RUNTIME_ERROR_REPORT_H_
#define QUIZ_CONSOLE_RUNTIME_ERROR_REPORT_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/io_failure.h"
#include "console/source_location.h"

namespace console {

// A 64-bit name for a place in the program, made from its file, line and
// column. The same place gives the same code on every run of a build, and
// in every build that the same compiler makes of the same sources; another
// compiler may count the column of the same call differently.
std::uint64_t LocationCode(const SourceLocation& where);

// The runtime error report, every line ended with CR LF:
//   Runtime error <status> at $<code>
//     $<code>  <operation> at <file>:<line>:<column> in <function>
//   (an empty line)
// It is formatted in a buffer of its own, without allocating, so that it can
// be written when memory has run out. A file or function name too long for
// the buffer is cut short; the lines keep their line ends.
class RuntimeErrorReport final {
 public:
  static constexpr std::size_t kCapacity = 1024;

  explicit RuntimeErrorReport(const IoFailure& failure);

  std::string_view view() const { return {bytes_.data(), size_}; }

 private:
  // The line ends of the location line and of the empty line.
  static constexpr std::size_t kClosingLineEnds = 2;

  void Append(std::string_view bytes);

  std::array<char, kCapacity> bytes_{};
  std::size_t size_ = 0;
};

}  // namespace console

#endif  // QUIZ_CONSOLE_RUNTIME_ERROR_REPORT_H_
