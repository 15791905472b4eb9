#ifndef QUIZ_CONSOLE_FAKE_STREAMS_H_
#define QUIZ_CONSOLE_FAKE_STREAMS_H_

#include <algorithm>
#include <cstddef>
#include <deque>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/io_status.h"
#include "console/standard_streams.h"

namespace console {

// Standard streams for tests: input follows a script of fetch results, output
// and error are recorded, and any write or fetch can be made to fail.
class FakeStreams final : public StandardStreams {
 public:
  enum class Call { kFetch, kWrite, kWriteError };
  friend void PrintTo(Call call, std::ostream* out) {
    static constexpr const char* kNames[] = {"fetch", "write", "write error"};
    *out << kNames[static_cast<int>(call)];
  }

  // The next fetches deliver these bytes, as much as the buffer takes each
  // time; an empty string is skipped.
  FakeStreams& Input(std::string_view bytes) {
    if (!bytes.empty()) script_.push_back({std::string(bytes), kIoOk});
    return *this;
  }
  // One fetch reports the end of input; later fetches go on with the script.
  FakeStreams& EndOfInput() {
    script_.push_back({std::string(), kIoOk});
    return *this;
  }
  // One fetch fails with this status.
  FakeStreams& FetchFailure(IoStatus status) {
    script_.push_back({std::string(), status});
    return *this;
  }
  // The write with this index (0 is the first) and all later ones fail.
  FakeStreams& FailWritesFrom(std::size_t index) {
    first_failing_write_ = index;
    return *this;
  }
  // Only the write with this index fails.
  FakeStreams& FailWrite(std::size_t index) {
    only_failing_write_ = index;
    return *this;
  }
  // The fetch with this index fails with this status, whatever the script
  // says; the script goes on with the next fetch.
  FakeStreams& FailFetch(std::size_t index, IoStatus status) {
    failing_fetch_ = index;
    failing_fetch_status_ = status;
    return *this;
  }

  FetchResult Fetch(std::span<char> buffer) override {
    const std::size_t index = fetch_sizes_.size();
    fetch_sizes_.push_back(buffer.size());
    calls_.push_back(Call::kFetch);
    if (index == failing_fetch_) return {0, failing_fetch_status_};
    if (script_.empty()) return {};
    Step& step = script_.front();
    if (step.bytes.empty()) {
      const FetchResult result{0, step.status};
      script_.pop_front();
      return result;
    }
    const std::size_t count = std::min(buffer.size(), step.bytes.size());
    std::copy_n(step.bytes.begin(), count, buffer.begin());
    step.bytes.erase(0, count);
    if (step.bytes.empty()) script_.pop_front();
    return {count, kIoOk};
  }

  bool WriteOutput(std::string_view bytes) override {
    const std::size_t index = attempted_writes_++;
    calls_.push_back(Call::kWrite);
    if (index >= first_failing_write_ || index == only_failing_write_) {
      return false;
    }
    writes_.emplace_back(bytes);
    return true;
  }

  // Memory never runs out in the fake's own doing; a test that exhausts it
  // sees this status, which no platform gives.
  static constexpr IoStatus kOutOfMemoryStatus = 250;
  IoStatus OutOfMemoryStatus() const override { return kOutOfMemoryStatus; }

  void WriteError(std::string_view bytes) override {
    calls_.push_back(Call::kWriteError);
    error_.append(bytes);
  }

  // Every accepted write, in order.
  const std::vector<std::string>& writes() const { return writes_; }
  std::string output() const {
    std::string joined;
    for (const std::string& write : writes_) joined += write;
    return joined;
  }
  const std::string& error() const { return error_; }
  // The buffer size of every fetch so far.
  const std::vector<std::size_t>& fetch_sizes() const { return fetch_sizes_; }
  std::size_t attempted_writes() const { return attempted_writes_; }
  // Every call the channel made, in order.
  const std::vector<Call>& calls() const { return calls_; }

 private:
  struct Step {
    std::string bytes;  // empty: end of input, or a failure
    IoStatus status;
  };

  static constexpr std::size_t kNever = static_cast<std::size_t>(-1);

  std::deque<Step> script_;
  std::vector<Call> calls_;
  std::vector<std::size_t> fetch_sizes_;
  std::vector<std::string> writes_;
  std::string error_;
  std::size_t attempted_writes_ = 0;
  std::size_t first_failing_write_ = kNever;
  std::size_t only_failing_write_ = kNever;
  std::size_t failing_fetch_ = kNever;
  IoStatus failing_fetch_status_ = kIoOk;
};

}  // namespace console

#endif  // QUIZ_CONSOLE_FAKE_STREAMS_H_
