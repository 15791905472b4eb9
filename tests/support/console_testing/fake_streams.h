#ifndef QUIZ_CONSOLE_TESTING_FAKE_STREAMS_H_
#define QUIZ_CONSOLE_TESTING_FAKE_STREAMS_H_

#include <algorithm>
#include <cstddef>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/io_status.h"
#include "console/standard_streams.h"

namespace console_testing {

// Standard streams for tests. Input follows a script of fetch results, built
// with Input, EndOfInput and InputError; output and error are recorded. On
// top of the script, the write or fetch with a given number (0 is the first)
// can be made to fail.
class FakeStreams final : public console::StandardStreams {
 public:
  enum class Call { kFetch, kWrite, kWriteError };
  friend void PrintTo(Call call, std::ostream* out) {
    static constexpr const char* kNames[] = {"fetch", "write", "write error"};
    *out << kNames[static_cast<int>(call)];
  }

  // The next fetches deliver these bytes, as much as the buffer takes each
  // time; an empty string adds nothing.
  FakeStreams& Input(std::string_view bytes) {
    if (!bytes.empty()) script_.push_back({std::string(bytes), console::kIoOk});
    return *this;
  }
  // One fetch reports the end of input; later fetches go on with the script.
  FakeStreams& EndOfInput() {
    script_.push_back({std::string(), console::kIoOk});
    return *this;
  }
  // One fetch fails with this status; later fetches go on with the script.
  FakeStreams& InputError(console::IoStatus status) {
    script_.push_back({std::string(), status});
    return *this;
  }

  // Fetch number `index` fails with this status instead of taking its step
  // of the script, which the next fetch takes.
  FakeStreams& FailFetchNumber(std::size_t index, console::IoStatus status) {
    failing_fetch_ = index;
    failing_fetch_status_ = status;
    return *this;
  }
  // Only write number `index` fails.
  FakeStreams& FailWriteNumber(std::size_t index) {
    only_failing_write_ = index;
    return *this;
  }
  // Write number `index` and every later one fail.
  FakeStreams& FailWritesFrom(std::size_t index) {
    first_failing_write_ = index;
    return *this;
  }

  console::FetchResult Fetch(std::span<char> buffer) override {
    const std::size_t index = fetch_sizes_.size();
    fetch_sizes_.push_back(buffer.size());
    calls_.push_back(Call::kFetch);
    if (index == failing_fetch_) return {0, failing_fetch_status_};
    if (next_step_ == script_.size()) return {};
    const Step& step = script_[next_step_];
    if (step.bytes.empty()) {
      ++next_step_;
      return {0, step.status};
    }
    const std::size_t count =
        std::min(buffer.size(), step.bytes.size() - step_offset_);
    std::copy_n(step.bytes.begin() + static_cast<std::ptrdiff_t>(step_offset_),
                count, buffer.begin());
    step_offset_ += count;
    if (step_offset_ == step.bytes.size()) {
      ++next_step_;
      step_offset_ = 0;
    }
    return {count, console::kIoOk};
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
  static constexpr console::IoStatus kOutOfMemoryStatus = 250;
  console::IoStatus OutOfMemoryStatus() const override {
    return kOutOfMemoryStatus;
  }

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
    std::string bytes;  // empty: the end of input, or an error
    console::IoStatus status;
  };

  static constexpr std::size_t kNever = static_cast<std::size_t>(-1);

  std::vector<Step> script_;
  std::size_t next_step_ = 0;
  std::size_t step_offset_ = 0;  // bytes of the next step already fetched
  std::vector<Call> calls_;
  std::vector<std::size_t> fetch_sizes_;
  std::vector<std::string> writes_;
  std::string error_;
  std::size_t attempted_writes_ = 0;
  std::size_t first_failing_write_ = kNever;
  std::size_t only_failing_write_ = kNever;
  std::size_t failing_fetch_ = kNever;
  console::IoStatus failing_fetch_status_ = console::kIoOk;
};

}  // namespace console_testing

#endif  // QUIZ_CONSOLE_TESTING_FAKE_STREAMS_H_
