/*
 * Builds the runtime error report for an IoFailure. The failure's place, as file:line:column text,
 * is hashed with 64-bit FNV-1a into a location code shown as 16 upper-case hex digits. The report
 * has two lines and then an empty line, each ending in CR LF.
 */
#include "console/io_failure.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "console/line_end.h"
#include "console/number_format.h"

namespace console {
namespace {

// 64-bit FNV-1a: simple, and the same on every platform.
class Fnv1a {
 public:
  void Add(std::string_view bytes) {
    for (const char byte : bytes) {
      // Each byte is taken as unsigned char, so bytes from 0x80 up are not sign-extended; FNV-1a
      // XORs before it multiplies.
      hash_ ^= static_cast<unsigned char>(byte);
      hash_ *= 0x100000001B3u;
    }
  }
  std::uint64_t hash() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xCBF29CE484222325u;
};

// Digits are filled from the right, low nibble first, with leading zeros kept: 0x1F gives
// "000000000000001F".
std::string Hex16(std::uint64_t value) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text(16, '0');
  for (auto digit = text.rbegin(); digit != text.rend(); ++digit) {
    *digit = kDigits[value & 0xF];
    value >>= 4;
  }
  return text;
}

std::string Position(const std::source_location& where) {
  return std::string(where.file_name()) + ":" + std::to_string(where.line()) +
         ":" + std::to_string(where.column());
}

}  // namespace

std::uint64_t LocationCode(const std::source_location& where) {
  Fnv1a hash;
  // The column is part of the hashed text, so two places on one line get different codes.
  hash.Add(Position(where));
  return hash.hash();
}

// Form: "Runtime error 101 at $<code>", then "  $<code>  end line at file:line:column in
// <function>", then an empty line.
std::string FormatRuntimeErrorReport(const IoFailure& failure) {
  const std::string code = Hex16(LocationCode(failure.where()));
  std::string report = "Runtime error ";
  report += FormatInteger(failure.status());
  report += " at $";
  report += code;
  report += kLineEnd;
  report += "  $";
  report += code;
  report += "  ";
  report += failure.operation();
  report += " at ";
  report += Position(failure.where());
  report += " in ";
  report += failure.where().function_name();
  report += kLineEnd;
  report += kLineEnd;
  return report;
}

}  // namespace console
