#include "console/windows_rules.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace console::windows {
namespace {

struct Translation {
  std::uint32_t error_code;
  IoStatus status;
};

// Error codes with a status of their own; any other code is its own status.
constexpr std::array<Translation, 5> kFetchTranslations = {{
    {32, 5},     // ERROR_SHARING_VIOLATION
    {112, 101},  // ERROR_DISK_FULL
    {145, 5},    // ERROR_DIR_NOT_EMPTY
    {183, 5},    // ERROR_ALREADY_EXISTS
    {206, 3},    // ERROR_FILENAME_EXCED_RANGE
}};

// ERROR_WRITE_PROTECT (19) to ERROR_NOT_DOS_DISK (31) move up to 150..162.
constexpr std::uint32_t kFirstShiftedCode = 19;
constexpr std::uint32_t kLastShiftedCode = 31;
constexpr std::uint32_t kShift = 131;

// Unicode code pages: UTF-16 (1200, 1201), UTF-32 (12000, 12001), UTF-7
// (65000) and UTF-8 (65001).
constexpr std::array<std::uint32_t, 6> kCharacterCountingCodePages = {
    1200, 1201, 12000, 12001, 65000, 65001};

// A code the status cannot hold must not turn into 0, which means success.
constexpr IoStatus kUnrepresentable = 0xFFFF;

}  // namespace

IoStatus FetchStatus(std::uint32_t error_code) {
  if (error_code >= kFirstShiftedCode && error_code <= kLastShiftedCode) {
    return static_cast<IoStatus>(error_code + kShift);
  }
  const auto* translation = std::find_if(
      kFetchTranslations.begin(), kFetchTranslations.end(),
      [&](const Translation& entry) { return entry.error_code == error_code; });
  if (translation != kFetchTranslations.end()) return translation->status;
  if (error_code == 0 || error_code > 0xFFFF) return kUnrepresentable;
  return static_cast<IoStatus>(error_code);
}

bool ShortWriteIsComplete(bool output_is_console,
                          std::uint32_t output_code_page) {
  return output_is_console &&
         std::find(kCharacterCountingCodePages.begin(),
                   kCharacterCountingCodePages.end(),
                   output_code_page) != kCharacterCountingCodePages.end();
}

}  // namespace console::windows
