#ifndef QUIZ_CONSOLE_TESTING_PARSED_REPORT_H_
#define QUIZ_CONSOLE_TESTING_PARSED_REPORT_H_

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace console_testing {

// What a runtime error report says. The report is, every line ended with
// CR LF:
//   Runtime error <status> at $<16 upper-case hexadecimal digits>
//   one or more lines that begin with "  $"
//   an empty line
// and the first of the "  $" lines reads
//   "  $<the same digits>  <operation> at <file>:<line>:<column> in
//   <function>".
struct ParsedReport {
  std::string status;     // as written, in decimal
  std::string code;       // the 16 digits
  std::string operation;  // such as "end line"
  std::string place;      // <file>:<line>:<column>
};

// The parts of `report`, or nothing when it does not have the form above.
inline std::optional<ParsedReport> ParseRuntimeErrorReport(
    std::string_view report) {
  std::vector<std::string_view> lines;
  while (!report.empty()) {
    const std::size_t end = report.find("\r\n");
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view line = report.substr(0, end);
    if (line.find_first_of("\r\n") != std::string_view::npos) {
      return std::nullopt;
    }
    lines.push_back(line);
    report.remove_prefix(end + 2);
  }
  if (lines.size() < 3 || !lines.back().empty()) return std::nullopt;

  const auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
  const auto is_hex = [&](char c) {
    return is_digit(c) || (c >= 'A' && c <= 'F');
  };
  ParsedReport parts;
  std::string_view header = lines.front();
  if (!header.starts_with("Runtime error ")) return std::nullopt;
  header.remove_prefix(std::string_view("Runtime error ").size());
  const std::size_t digits = header.find(" at $");
  if (digits == 0 || digits == std::string_view::npos ||
      !std::all_of(header.begin(), header.begin() + digits, is_digit)) {
    return std::nullopt;
  }
  parts.status = header.substr(0, digits);
  parts.code = header.substr(digits + std::string_view(" at $").size());
  if (parts.code.size() != 16 ||
      !std::all_of(parts.code.begin(), parts.code.end(), is_hex)) {
    return std::nullopt;
  }
  for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
    if (!lines[i].starts_with("  $")) return std::nullopt;
  }

  const std::string location_start = "  $" + parts.code + "  ";
  std::string_view location = lines[1];
  if (!location.starts_with(location_start)) return std::nullopt;
  location.remove_prefix(location_start.size());
  const std::size_t at = location.find(" at ");
  const std::size_t in = location.find(" in ");
  if (at == std::string_view::npos || in == std::string_view::npos || in < at) {
    return std::nullopt;
  }
  parts.operation = location.substr(0, at);
  parts.place = location.substr(at + 4, in - at - 4);
  return parts;
}

}  // namespace console_testing

#endif  // QUIZ_CONSOLE_TESTING_PARSED_REPORT_H_
