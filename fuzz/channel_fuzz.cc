// The input side of the channel against the line model: the same fetches,
// the same random reads, and they must agree on every answer, on every fetch
// and on every failure. Every line-stop search built for this processor, not
// only the one the channel uses, must agree with the model on where a read
// stops in each of those fetches.
//
// Input: the reads, one byte each up to the first ':' ('R' read line, 'F'
// finish line, any other byte by its lowest bit: 0 read line, 1 finish
// line), then the fetches as fetch_script.h describes them.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console/channel.h"
#include "console/io_failure.h"
#include "console_testing/fake_streams.h"
#include "console_testing/line_stop_searches.h"
#include "fetch_script.h"
#include "line_model.h"

namespace quiz_fuzz {
namespace {

enum class Read { kReadLine, kFinishLine };

Read ReadFrom(char byte) {
  if (byte == 'R') return Read::kReadLine;
  if (byte == 'F') return Read::kFinishLine;
  return (byte & 1) == 0 ? Read::kReadLine : Read::kFinishLine;
}

void CompareLineStop(std::string_view bytes) {
  const std::size_t expected = LineStopIn(bytes);
  for (const console_testing::LineStopSearch& search :
       console_testing::LineStopSearches()) {
    const std::size_t found = search.find(bytes);
    if (found != expected) {
      Fail("the " + std::string(search.name) + " search stops " +
           Escaped(bytes) + " at " + std::to_string(found) +
           ", the line rules at " + std::to_string(expected));
    }
  }
}

// Each fetch from every read position on, as the channel searches it, and
// each part of it from its start. The bytes sit in a buffer of their exact
// size, so that the address sanitizer sees a search reading past the end, and
// a search reading past the end of a part finds a stop that is not in it.
void CompareLineStops(const std::vector<Fetch>& fetches) {
  for (const Fetch& fetch : fetches) {
    const std::size_t size = fetch.bytes.size();
    const auto buffer = std::make_unique<char[]>(size);
    std::copy(fetch.bytes.begin(), fetch.bytes.end(), buffer.get());
    const std::string_view bytes(buffer.get(), size);
    for (std::size_t start = 0; start <= size; ++start) {
      CompareLineStop(bytes.substr(start));
      CompareLineStop(bytes.substr(0, start));
    }
  }
}

class Comparison {
 public:
  explicit Comparison(const std::vector<Fetch>& fetches)
      : model_(fetches), channel_(streams_) {
    Load(fetches, streams_);
  }

  // Makes the read on both sides. Returns false once a fetch has failed:
  // the program would have ended there.
  bool Make(Read read) {
    std::string line;
    std::string model_line;
    console::IoStatus status = console::kIoOk;
    std::string_view operation;
    try {
      if (read == Read::kReadLine) {
        line = std::string(channel_.ReadLine().view());
      } else {
        channel_.FinishLine();
      }
    } catch (const console::IoFailure& failure) {
      status = failure.status();
      operation = failure.operation();
    }
    if (read == Read::kReadLine) {
      model_line = model_.ReadLine();
    } else {
      model_.FinishLine();
    }

    const std::string step =
        "read " + std::to_string(++reads_) + " (" +
        (read == Read::kReadLine ? "read line" : "finish line") + "): ";
    Expect(streams_.fetch_sizes().size() == model_.fetch_count(),
           step + std::to_string(streams_.fetch_sizes().size()) +
               " fetches, the line rules make " +
               std::to_string(model_.fetch_count()));
    Expect(status == model_.status(),
           step + "status " + std::to_string(status) + ", expected " +
               std::to_string(model_.status()));
    if (status != console::kIoOk) {
      Expect(
          operation == (read == Read::kReadLine ? "read line" : "finish line"),
          step + "the failure names " + std::string(operation));
      return false;
    }
    Expect(line == model_line, step + "the channel read " + Escaped(line) +
                                   ", the line rules give " +
                                   Escaped(model_line));
    return true;
  }

  // Reads whatever the reads left, answer by answer, then asks once more:
  // nothing may be left over on either side.
  void ReadToTheEnd() {
    while (!model_.Exhausted()) {
      if (!Make(Read::kReadLine) || !Make(Read::kFinishLine)) return;
    }
    if (!Make(Read::kReadLine)) return;
    Make(Read::kFinishLine);
  }

 private:
  console_testing::FakeStreams streams_;
  LineModel model_;
  console::Channel channel_;
  int reads_ = 0;
};

}  // namespace
}  // namespace quiz_fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  using namespace quiz_fuzz;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t colon = input.find(':');
  const std::string_view reads = input.substr(0, colon);
  const std::string_view fetches =
      colon == std::string_view::npos ? "" : input.substr(colon + 1);

  const std::vector<Fetch> script = ParseFetches(fetches);
  CompareLineStops(script);
  Comparison comparison(script);
  for (const char read : reads) {
    if (!comparison.Make(ReadFrom(read))) return 0;
  }
  comparison.ReadToTheEnd();
  return 0;
}
