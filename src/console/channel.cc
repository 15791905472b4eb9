#include "console/channel.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string_view>
#include <utility>

#include "console/line_bytes.h"
#include "console/line_stop.h"
#include "console/number_format.h"
#include "console/runtime_error_report.h"

namespace console {

void Channel::WriteText(std::string_view text, const Where& where) {
  Append(text);
  Examine("write text", where);
}

void Channel::WriteInteger(std::int32_t value, const Where& where) {
  Append(FormattedInteger(value).view());
  Examine("write integer", where);
}

void Channel::WriteFixed(double value, int decimals, const Where& where) {
  Append(FormattedFixed(value, decimals).view());
  Examine("write fixed-point number", where);
}

void Channel::WriteChar(char byte, const Where& where) {
  Append(std::string_view(&byte, 1));
  Examine("write character", where);
}

void Channel::EndLine(const Where& where) {
  Append(kLineEnd);
  if (status_ == kIoOk) FlushOutput();
  Examine("end line", where);
}

Text Channel::ReadLine(const Where& where) {
  Text line;
  line_ended_by_end_of_input_ = true;
  try {
    while (input_position_ < input_end_ || FetchInput()) {
      const std::string_view available = BufferedInput();
      const std::size_t stop = FindLineStop(available);
      line.Append(available.substr(0, stop));
      input_position_ += stop;
      if (stop < available.size()) {
        line_ended_by_end_of_input_ = false;
        break;
      }
    }
  } catch (const std::bad_alloc&) {
    // A line too long for the memory left is a failed read. Its bytes go at
    // once, so that the way out has memory to work with.
    line = Text();
    status_ = streams_.OutOfMemoryStatus();
  }
  Examine("read line", where);
  return line;
}

void Channel::FinishLine(const Where& where) {
  // A line that the end of input ended has no terminator to consume. Asking
  // the stream again would, at a terminal, wait for the next line and throw
  // it away.
  if (std::exchange(line_ended_by_end_of_input_, false)) {
    Examine("finish line", where);
    return;
  }
  bool after_carriage_return = false;
  while (input_position_ < input_end_ || FetchInput()) {
    const std::string_view available = BufferedInput();
    if (after_carriage_return) {
      if (available.front() == kLineFeed) ++input_position_;
      break;
    }
    const std::size_t stop = FindLineStop(available);
    input_position_ += stop;
    if (stop == available.size()) continue;
    if (available[stop] == kEndOfInputMark) break;
    ++input_position_;
    if (available[stop] == kLineFeed) break;
    after_carriage_return = true;
  }
  Examine("finish line", where);
}

void Channel::Close(const Where& where) {
  FlushOutput();
  Examine("close output", where);
}

int Channel::ReportFailure(const IoFailure& failure) {
  streams_.WriteError(RuntimeErrorReport(failure).view());
  // The failure has been reported once; whatever happens to the last of the
  // output now is not reported again.
  FlushOutput();
  status_ = kIoOk;
  return failure.status();
}

void Channel::Append(std::string_view bytes) {
  while (!bytes.empty() && status_ == kIoOk) {
    const std::size_t taken =
        std::min(bytes.size(), output_.size() - output_size_);
    // Formatted numbers come as temporaries that live until Append returns.
    // cppcheck-suppress danglingTemporaryLifetime
    std::memcpy(output_.data() + output_size_, bytes.data(), taken);
    output_size_ += taken;
    bytes.remove_prefix(taken);
    if (output_size_ == output_.size()) FlushOutput();
  }
}

// Sets the status on failure. The bytes are gone either way: a failed write
// is not retried.
void Channel::FlushOutput() {
  if (output_size_ == 0) return;
  const bool accepted =
      streams_.WriteOutput(std::string_view(output_.data(), output_size_));
  output_size_ = 0;
  if (!accepted) status_ = kWriteFailed;
}

// Refills the input buffer. Returns false at the end of input and on failure,
// which sets the status.
bool Channel::FetchInput() {
  const FetchResult fetched = streams_.Fetch(input_);
  input_position_ = 0;
  input_end_ =
      fetched.status == kIoOk ? std::min(fetched.count, input_.size()) : 0;
  if (fetched.status != kIoOk) status_ = fetched.status;
  return input_end_ > 0;
}

std::string_view Channel::BufferedInput() const {
  return std::string_view(input_.data() + input_position_,
                          input_end_ - input_position_);
}

void Channel::Examine(std::string_view operation, const Where& where) {
  if (status_ == kIoOk) return;
  const IoStatus status = status_;
  status_ = kIoOk;
  throw IoFailure(status, operation, where);
}

}  // namespace console
