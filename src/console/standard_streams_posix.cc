#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cstddef>
#include <memory>
#include <span>
#include <string_view>

#include "console/standard_streams.h"

namespace console {
namespace {

// A fetch fails with the platform's own error number as its status. Every
// errno value is small and nonzero, so it also survives as an exit status.
IoStatus PosixFetchStatus(int error) {
  if (error <= 0 || error > 0xFFFF) return EIO;
  return static_cast<IoStatus>(error);
}

// A descriptor that someone else has put into non-blocking mode must still
// behave like a blocking stream: wait until it is ready instead of failing.
bool WaitUntilReady(int fd, short events) {
  pollfd request{fd, events, 0};
  while (::poll(&request, 1, -1) < 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

bool IsWouldBlock(int error) { return error == EAGAIN || error == EWOULDBLOCK; }

// Makes one write call, repeated only when it did nothing at all because of
// a signal or a non-blocking descriptor. Returns the count written, or -1.
ssize_t WriteOnce(int fd, std::string_view bytes) {
  for (;;) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written >= 0) return written;
    if (errno == EINTR) continue;
    if (IsWouldBlock(errno) && WaitUntilReady(fd, POLLOUT)) continue;
    return -1;
  }
}

// Whether a read that failed with this error may simply be made again: it
// was interrupted, or it would have blocked and the input is ready now. Out
// of line, so that the read that succeeds, the one on every fetch, stays
// short.
[[gnu::noinline]] bool CanReadAgainAfter(int error) {
  if (error == EINTR) return true;
  return IsWouldBlock(error) && WaitUntilReady(STDIN_FILENO, POLLIN);
}

class PosixStreams final : public StandardStreams {
 public:
  PosixStreams() {
    // A reader that has gone away (SIGPIPE) and a file-size limit reached
    // (SIGXFSZ) must show up as failed writes, EPIPE and EFBIG, not as
    // signals that kill the process before it can report.
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    for (const int ignored : {SIGPIPE, SIGXFSZ}) {
      ::sigaction(ignored, &ignore, nullptr);
    }
  }
  PosixStreams(const PosixStreams&) = delete;
  PosixStreams& operator=(const PosixStreams&) = delete;

  FetchResult Fetch(std::span<char> buffer) override {
    for (;;) {
      const ssize_t got = ::read(STDIN_FILENO, buffer.data(), buffer.size());
      if (got >= 0) return {static_cast<std::size_t>(got), kIoOk};
      const int error = errno;
      if (!CanReadAgainAfter(error)) return {0, PosixFetchStatus(error)};
    }
  }

  // One write call per buffer, and a short count is a failure: the channel
  // hands over at most one buffer at a time and never retries.
  bool WriteOutput(std::string_view bytes) override {
    const ssize_t written = WriteOnce(STDOUT_FILENO, bytes);
    return written >= 0 && static_cast<std::size_t>(written) == bytes.size();
  }

  IoStatus OutOfMemoryStatus() const override {
    return PosixFetchStatus(ENOMEM);
  }

  void WriteError(std::string_view bytes) override {
    while (!bytes.empty()) {
      const ssize_t written = WriteOnce(STDERR_FILENO, bytes);
      if (written <= 0) return;
      bytes.remove_prefix(static_cast<std::size_t>(written));
    }
  }
};

}  // namespace

std::unique_ptr<StandardStreams> OpenStandardStreams() {
  return std::make_unique<PosixStreams>();
}

}  // namespace console
