/*
 * Implements the standard streams over the three Win32 standard handles, taken once at
 * construction. Each fetch and each output write is a single ReadFile or WriteFile call. Error
 * codes and short console writes are judged by the windows_rules functions, so their numbers are
 * tested on every platform.
 */
#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <span>
#include <string_view>

#include "console/standard_streams.h"
#include "console/windows_rules.h"

namespace console {
namespace {

// GetConsoleMode succeeds only for a console handle, which tells a console from a file or pipe.
bool IsConsole(HANDLE handle) {
  DWORD mode = 0;
  return GetConsoleMode(handle, &mode) != 0;
}

class WindowsStreams final : public StandardStreams {
 public:
  WindowsStreams()
      : input_(GetStdHandle(STD_INPUT_HANDLE)),
        output_(GetStdHandle(STD_OUTPUT_HANDLE)),
        error_(GetStdHandle(STD_ERROR_HANDLE)) {}
  WindowsStreams(const WindowsStreams&) = delete;
  WindowsStreams& operator=(const WindowsStreams&) = delete;

  FetchResult Fetch(std::span<char> buffer) override {
    DWORD got = 0;
    if (ReadFile(input_, buffer.data(), static_cast<DWORD>(buffer.size()), &got,
                 nullptr)) {
      return {got, kIoOk};
    }
    const DWORD error = GetLastError();
    // A broken pipe is the end of input: count 0 with kIoOk, the same result as a read of zero
    // bytes.
    if (windows::IsEndOfInput(error)) return {};
    return {0, windows::FetchStatus(error)};
  }

  // One call per buffer, as on every platform; the channel hands over at most
  // one buffer at a time and never retries.
  bool WriteOutput(std::string_view bytes) override {
    DWORD written = 0;
    const DWORD size = static_cast<DWORD>(bytes.size());
    if (!WriteFile(output_, bytes.data(), size, &written, nullptr)) {
      return false;
    }
    // A short count is accepted only from a console whose code page counts characters rather than
    // bytes.
    return written == size || windows::ShortWriteIsComplete(
                                  IsConsole(output_), GetConsoleOutputCP());
  }

  IoStatus OutOfMemoryStatus() const override {
    // Ties the portable constant to the system header, so the rule tested on every platform is the
    // one used here.
    static_assert(windows::kNotEnoughMemory == ERROR_NOT_ENOUGH_MEMORY);
    return windows::OutOfMemoryStatus();
  }

  void WriteError(std::string_view bytes) override {
    while (!bytes.empty()) {
      DWORD written = 0;
      if (!WriteFile(error_, bytes.data(), static_cast<DWORD>(bytes.size()),
                     &written, nullptr) ||
          written == 0) {
        return;
      }
      // std::min keeps the removed prefix within the view whatever count WriteFile reports.
      bytes.remove_prefix(std::min<std::size_t>(written, bytes.size()));
    }
  }

 private:
  HANDLE input_;
  HANDLE output_;
  HANDLE error_;
};

}  // namespace

std::unique_ptr<StandardStreams> OpenStandardStreams() {
  return std::make_unique<WindowsStreams>();
}

}  // namespace console
