/*
 * Turns a fuzz input into the list of fetches that both the fake streams and the line model
 * replay, and holds the failure reporting the fuzz targets share. ParseFetches reads records to
 * the end of the data, Load hands each fetch to the fake in list order, and Fail, Expect and
 * Escaped report a broken promise with its bytes made readable.
 */
#include "fetch_script.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace quiz_fuzz {
namespace {

// A count byte of 0 maps to 256, so a failure status is never 0 and a bytes fetch asks for 1 to
// 256 bytes.
constexpr std::size_t kMaxFetch = 256;

// A size or status byte, where 0 stands for 256.
std::size_t CountFrom(char byte) {
  const auto count = static_cast<unsigned char>(byte);
  return count == 0 ? kMaxFetch : count;
}

}  // namespace

std::vector<Fetch> ParseFetches(std::string_view data) {
  std::vector<Fetch> fetches;
  while (!data.empty()) {
    const char tag = data.front();
    data.remove_prefix(1);
    Fetch fetch;
    if (tag == 'E') {
      fetch.kind = Fetch::Kind::kEndOfInput;
    } else if (data.empty()) {
      // A tag with no byte after it makes no fetch; the list ends there.
      break;
    } else if (tag == 'X') {
      fetch.kind = Fetch::Kind::kFailure;
      fetch.status = static_cast<console::IoStatus>(CountFrom(data.front()));
      data.remove_prefix(1);
    } else {
      const std::size_t count = CountFrom(data.front());
      data.remove_prefix(1);
      // A count byte that ends the data makes no fetch, so a bytes fetch is never empty.
      if (data.empty()) break;
      fetch.kind = Fetch::Kind::kBytes;
      // substr clips to what is left: a count of 5 with three bytes left gives a fetch of those
      // three.
      fetch.bytes = data.substr(0, count);
      data.remove_prefix(fetch.bytes.size());
    }
    fetches.push_back(std::move(fetch));
  }
  return fetches;
}

void Load(const std::vector<Fetch>& fetches,
          console_testing::FakeStreams& streams) {
  for (const Fetch& fetch : fetches) {
    switch (fetch.kind) {
      case Fetch::Kind::kBytes: streams.Input(fetch.bytes); break;
      case Fetch::Kind::kEndOfInput: streams.EndOfInput(); break;
      case Fetch::Kind::kFailure: streams.InputError(fetch.status); break;
    }
  }
}

void Fail(const std::string& what) {
  std::fprintf(stderr, "broken promise: %s\n", what.c_str());
  // Aborting makes libFuzzer count the input as a crash.
  std::abort();
}

std::string Escaped(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text = "\"";
  for (const char byte : bytes) {
    const auto code = static_cast<unsigned char>(byte);
    // Backslash and quote are escaped too, so the text between the quotes is unambiguous: a line
    // feed shows as \x0A.
    if (code >= 0x20 && code < 0x7F && byte != '\\' && byte != '"') {
      text += byte;
    } else {
      text += "\\x";
      text += kDigits[code >> 4];
      text += kDigits[code & 0xF];
    }
  }
  return text + "\"";
}

}  // namespace quiz_fuzz
