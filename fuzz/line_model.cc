/*
 * Replays the fetch list by the console's input rules: a read line takes bytes up to the first CR,
 * LF or byte 26, and a finish line consumes that stop. Peek is the only place a fetch happens, and
 * it counts one each time the fetched bytes run out, even past the list's end.
 */
#include "line_model.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace quiz_fuzz {
namespace {

constexpr char kCr = '\r';
constexpr char kLf = '\n';
constexpr char kEndMark = '\x1a';

bool EndsARead(char byte) {
  return byte == kCr || byte == kLf || byte == kEndMark;
}

}  // namespace

LineModel::Next LineModel::Peek() {
  if (position_ < fetched_.size()) return Next::kByte;
  // Counted before the end of the list is checked, so a fetch past the end counts too.
  ++fetch_count_;
  fetched_.clear();
  position_ = 0;
  if (next_fetch_ == fetches_.size()) return Next::kEnd;
  const Fetch& fetch = fetches_[next_fetch_++];
  switch (fetch.kind) {
    case Fetch::Kind::kBytes: fetched_ = fetch.bytes; return Next::kByte;
    case Fetch::Kind::kEndOfInput: return Next::kEnd;
    case Fetch::Kind::kFailure: status_ = fetch.status; return Next::kFailed;
  }
  return Next::kFailed;
}

std::string LineModel::ReadLine() {
  std::string line;
  for (;;) {
    const Next next = Peek();
    // A failed fetch ends the read with the bytes taken so far; status() tells the caller.
    if (next == Next::kFailed) return line;
    read_stopped_at_end_ = next == Next::kEnd;
    if (next == Next::kEnd) return line;
    const char byte = PeekedByte();
    if (EndsARead(byte)) return line;
    line += byte;
    ++position_;
  }
}

void LineModel::FinishLine() {
  if (read_stopped_at_end_) {
    read_stopped_at_end_ = false;
    return;
  }
  for (;;) {
    if (Peek() != Next::kByte) return;
    const char byte = PeekedByte();
    // A byte 26 is never consumed, so every later read stops at it again.
    if (byte == kEndMark) return;
    ++position_;
    if (byte == kLf) return;
    if (byte == kCr) {
      // A CR at the end of a fetch costs one more fetch: with "a\r" then "\nb", the LF of the
      // second fetch is consumed too.
      if (Peek() == Next::kByte && PeekedByte() == kLf) ++position_;
      return;
    }
  }
}

bool LineModel::Exhausted() const {
  if (position_ < fetched_.size()) return fetched_[position_] == kEndMark;
  return next_fetch_ == fetches_.size();
}

// The same stop rule as ReadLine, applied within one run of bytes.
std::size_t LineStopIn(std::string_view bytes) {
  std::size_t index = 0;
  while (index < bytes.size() && !EndsARead(bytes[index])) ++index;
  return index;
}

}  // namespace quiz_fuzz
