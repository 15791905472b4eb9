#ifndef QUIZ_FUZZ_FETCH_SCRIPT_H_
#define QUIZ_FUZZ_FETCH_SCRIPT_H_

#include <string>
#include <string_view>
#include <vector>

#include "console/io_status.h"
#include "console_testing/fake_streams.h"

namespace quiz_fuzz {

// What one fetch from standard input gives.
struct Fetch {
  enum class Kind { kBytes, kEndOfInput, kFailure };
  Kind kind = Kind::kEndOfInput;
  std::string bytes;                          // kBytes: 1 to 256 bytes
  console::IoStatus status = console::kIoOk;  // kFailure: never 0
};

// Reads a fuzz input as a list of fetches, one record each, to its end:
//   'E'        the fetch reports the end of input
//   'X' s      the fetch fails with status s (0 stands for 256)
//   c n bytes  for any other c: the fetch delivers the next n bytes (0 stands
//              for 256), or what is left of the input if that is less
// After the list, every fetch reports the end of input.
std::vector<Fetch> ParseFetches(std::string_view data);

// Gives the fetches to the fake, one fetch each.
void Load(const std::vector<Fetch>& fetches,
          console_testing::FakeStreams& streams);

// Reports a broken promise and crashes, so that the fuzzer keeps the input.
[[noreturn]] void Fail(const std::string& what);

inline void Expect(bool holds, const std::string& what) {
  if (!holds) Fail(what);
}

// Bytes made visible for a report: printable ASCII as it is, others escaped.
std::string Escaped(std::string_view bytes);

}  // namespace quiz_fuzz

#endif  // QUIZ_FUZZ_FETCH_SCRIPT_H_
