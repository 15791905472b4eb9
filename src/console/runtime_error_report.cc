/*
 * Formats the runtime error report into a fixed 1024-byte array. LocationCode feeds the same
 * file:line:column text that the report prints, through AddPosition, into a 64-bit FNV-1a hash.
 * The constructor writes that code as 16 hex digits on both lines, with the status, operation,
 * position and function around it. Every piece goes through Append, which cuts it short so that
 * the four bytes of the two closing line ends stay free. The constructor writes those line ends
 * last.
 */
#include "console/runtime_error_report.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "console/line_bytes.h"
#include "console/number_format.h"

namespace console {
namespace {

// 64-bit FNV-1a: simple, and the same on every platform.
class Fnv1a {
 public:
  void Add(std::string_view bytes) {
    for (const char byte : bytes) {
      hash_ ^= static_cast<unsigned char>(byte);
      hash_ *= 0x100000001B3u;
    }
  }
  std::uint64_t hash() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xCBF29CE484222325u;
};

// Sixteen upper-case hexadecimal digits, leading zeros included.
class Hex16 {
 public:
  explicit Hex16(std::uint64_t value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    // Fills from the last digit backwards, four bits at a time, so 0x1F gives fourteen zeros and
    // then "1F".
    for (auto digit = digits_.rbegin(); digit != digits_.rend(); ++digit) {
      *digit = kDigits[value & 0xF];
      value >>= 4;
    }
  }
  std::string_view view() const { return {digits_.data(), digits_.size()}; }

 private:
  std::array<char, 16> digits_{};
};

// Passes "<file>:<line>:<column>" to `add`, piece by piece.
template <typename Add>
void AddPosition(const SourceLocation& where, Add add) {
  add(where.file_name());
  add(":");
  add(FormattedInteger(where.line()).view());
  add(":");
  add(FormattedInteger(where.column()).view());
}

}  // namespace

std::uint64_t LocationCode(const SourceLocation& where) {
  Fnv1a hash;
  // The hash covers the printed position itself, so two places on one line differ only by their
  // column.
  AddPosition(where, [&](std::string_view piece) { hash.Add(piece); });
  return hash.hash();
}

RuntimeErrorReport::RuntimeErrorReport(const IoFailure& failure) {
  const Hex16 code(LocationCode(failure.where()));
  const auto add = [this](std::string_view piece) { Append(piece); };
  add("Runtime error ");
  add(FormattedInteger(failure.status()).view());
  add(" at $");
  add(code.view());
  add(kLineEnd);
  add("  $");
  add(code.view());
  add("  ");
  add(failure.operation());
  add(" at ");
  AddPosition(failure.where(), add);
  add(" in ");
  add(failure.where().function_name());
  // Into the room that Append keeps for them.
  for (std::size_t line_end = 0; line_end < kClosingLineEnds; ++line_end) {
    std::memcpy(bytes_.data() + size_, kLineEnd.data(), kLineEnd.size());
    size_ += kLineEnd.size();
  }
}

// Takes what fits before the room kept for the closing line ends.
void RuntimeErrorReport::Append(std::string_view bytes) {
  // size_ is at most 1020 before the closing line ends, so room never underflows. At size_ 1010, a
  // 30-byte name keeps 10 bytes and every later piece keeps none.
  const std::size_t room =
      bytes_.size() - kClosingLineEnds * kLineEnd.size() - size_;
  const std::size_t taken = std::min(bytes.size(), room);
  std::memcpy(bytes_.data() + size_, bytes.data(), taken);
  size_ += taken;
}

}  // namespace console
