#include <emscripten.h>
#include <errno.h>

#include <cstddef>
#include <memory>
#include <span>
#include <string_view>

#include "console/standard_streams.h"

// The page that runs the program is its terminal: it keeps what the student
// has typed in a queue, shows standard output in its transcript and standard
// error apart from it. Each call below reaches the page's own functions on
// the module object (Module.terminal).

// Takes up to `size` queued bytes of input into `buffer`: their count, 0 for
// a queued end of input (taken too), or -1 when nothing is queued.
EM_JS(int, quiz_take_input, (char* buffer, int size), {
  return Module.terminal.takeInput(HEAPU8.subarray(buffer, buffer + size));
});

// Returns once something has been queued. The program's stack is saved
// meanwhile (Asyncify), so the page goes on working while it waits.
EM_ASYNC_JS(void, quiz_wait_for_input, (),
            { await Module.terminal.inputQueued(); });

// Whether the transcript took the bytes: 1, or 0 when the page failed to.
EM_JS(int, quiz_write_output, (const char* bytes, int size), {
  try {
    return Module.terminal.writeOutput(HEAPU8.slice(bytes, bytes + size));
  } catch (error) {
    return 0;
  }
});

EM_JS(void, quiz_write_error, (const char* bytes, int size),
      { Module.terminal.writeError(HEAPU8.slice(bytes, bytes + size)); });

namespace console {
namespace {

// The page's calls take int counts; the channel never passes more than one
// buffer at a time, nor the report more than a few hundred bytes.
int CountOf(std::size_t size) { return static_cast<int>(size); }

class WebStreams final : public StandardStreams {
 public:
  WebStreams() = default;
  WebStreams(const WebStreams&) = delete;
  WebStreams& operator=(const WebStreams&) = delete;

  // Bytes already queued come back at once; only an empty queue waits.
  FetchResult Fetch(std::span<char> buffer) override {
    for (;;) {
      const int taken = quiz_take_input(buffer.data(), CountOf(buffer.size()));
      if (taken >= 0) return {static_cast<std::size_t>(taken), kIoOk};
      quiz_wait_for_input();
    }
  }

  bool WriteOutput(std::string_view bytes) override {
    return quiz_write_output(bytes.data(), CountOf(bytes.size())) == 1;
  }

  IoStatus OutOfMemoryStatus() const override { return ENOMEM; }

  void WriteError(std::string_view bytes) override {
    quiz_write_error(bytes.data(), CountOf(bytes.size()));
  }
};

}  // namespace

std::unique_ptr<StandardStreams> OpenStandardStreams() {
  return std::make_unique<WebStreams>();
}

}  // namespace console
