#ifndef QUIZ_CONSOLE_SOURCE_LOCATION_H_
#define QUIZ_CONSOLE_SOURCE_LOCATION_H_

#include <cstdint>
#include <version>

#if defined(__cpp_lib_source_location)
#include <source_location>
#endif

namespace console {

// The place in the program that called an operation, taken from the
// compiler's builtins, as std::source_location is. For C++ libraries that
// have no <source_location> yet; built everywhere, so that its tests run on
// every host. A compiler without __builtin_COLUMN gives column 0, and the
// function is named by its plain name, without its class, namespace or
// parameters.
class BuiltinSourceLocation final {
 public:
  static constexpr BuiltinSourceLocation current(
      const char* file_name = __builtin_FILE(),
      std::uint_least32_t line = __builtin_LINE(),
#if defined(__has_builtin) && __has_builtin(__builtin_COLUMN)
      std::uint_least32_t column = __builtin_COLUMN(),
#else
      std::uint_least32_t column = 0,
#endif
      const char* function_name = __builtin_FUNCTION()) noexcept {
    BuiltinSourceLocation where;
    where.file_name_ = file_name;
    where.line_ = line;
    where.column_ = column;
    where.function_name_ = function_name;
    return where;
  }

  constexpr BuiltinSourceLocation() noexcept = default;

  constexpr const char* file_name() const noexcept { return file_name_; }
  constexpr std::uint_least32_t line() const noexcept { return line_; }
  constexpr std::uint_least32_t column() const noexcept { return column_; }
  constexpr const char* function_name() const noexcept {
    return function_name_;
  }

 private:
  const char* file_name_ = "";
  std::uint_least32_t line_ = 0;
  std::uint_least32_t column_ = 0;
  const char* function_name_ = "";
};

#if defined(__cpp_lib_source_location)
using SourceLocation = std::source_location;
#else
using SourceLocation = BuiltinSourceLocation;
#endif

}  // namespace console

#endif  // QUIZ_CONSOLE_SOURCE_LOCATION_H_
