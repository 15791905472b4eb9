#include "console/line_stop.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "console_testing/line_stop_searches.h"

#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#include <unistd.h>
#define QUIZ_HAVE_GUARD_PAGES 1
#endif

namespace console_testing {

void PrintTo(const LineStopSearch& search, std::ostream* out) {
  *out << search.name;
}

}  // namespace console_testing

namespace console {
namespace {

using console_testing::LineStopSearch;
using console_testing::LineStopSearches;

using namespace std::string_literals;

constexpr char kStops[] = {'\r', '\n', '\x1a'};

struct StopCase {
  const char* name;
  std::string bytes;
  std::size_t stop;
};

std::string Letters(std::size_t length) { return std::string(length, 'X'); }

// A block is the 128 bytes that the fast search passes over at once, a lane
// one of its 16-byte loads.
std::vector<StopCase> StopCases() {
  return {
      {"empty", "", 0},
      {"no stop", "ABC", 3},
      {"CR", "AB\rC", 2},
      {"LF", "AB\nC", 2},
      {"byte 26", "AB\x1a"s + "C", 2},
      {"stop first", "\nAB", 0},
      {"stop last", "AB\r", 2},
      {"CR LF stops at the CR", "C\r\nD", 1},
      {"LF before CR", "C\n\rD", 1},
      {"byte 26 before LF", "C\x1a\n", 1},
      {"bytes next to the stops are text",
       "\t\x0b\x0c\x0e\x19\x1b\x00 "s + "\n", 8},
      {"high bytes are text whatever their low bits", "\x8a\x8d\x9a\xff\r", 4},
      {"300 bytes of text, no stop", Letters(300), 300},
      {"stop after 300 bytes of text", Letters(300) + "\n", 300},
      {"stop in the last byte of a 16-byte lane", Letters(63) + "\r", 63},
      {"stop in the first byte of a 16-byte lane", Letters(64) + "\x1a", 64},
      {"stop in the last byte of the first block",
       Letters(127) + "\r" + Letters(128), 127},
      {"stop in the first byte of the second block",
       Letters(128) + "\x1a" + Letters(127), 128},
      {"stop in the last byte of the second block", Letters(255) + "\n", 255},
      {"stop in the byte after two blocks", Letters(256) + "\r", 256},
      {"stop in the first byte of the third block",
       Letters(256) + "\n" + Letters(127), 256},
      {"tab early, stop in a later block", "\t" + Letters(130) + "\n", 131},
      {"tab and stop in one block", Letters(70) + "\t\tX\r" + Letters(5), 73},
      {"low bytes in every block, no stop",
       ("\t" + Letters(40) + "\x01") + ("\t" + Letters(40) + "\x01") +
           ("\t" + Letters(40) + "\x01"),
       126},
  };
}

class LineStopTest : public testing::TestWithParam<LineStopSearch> {};

TEST_P(LineStopTest, FindsTheFirstStop) {
  for (const StopCase& stop_case : StopCases()) {
    EXPECT_EQ(GetParam().find(stop_case.bytes), stop_case.stop)
        << stop_case.name;
  }
}

// Letters, and with low bytes a tab every 29 of them, so that the fast
// search cannot pass over a block of text.
std::string TextOfLength(std::size_t length, bool with_low_bytes) {
  std::string text;
  for (std::size_t i = 0; i < length; ++i) {
    const bool low = with_low_bytes && i % 29 == 5;
    text.push_back(low ? '\t' : static_cast<char>('a' + i % 26));
  }
  return text;
}

// line holds text. Whether the search finds no stop in it, and each stop at
// each position when it is put there in turn.
testing::AssertionResult FindsEveryStop(const LineStopSearch& search,
                                        char* line, std::string_view text) {
  const std::string_view bytes(line, text.size());
  if (search.find(bytes) != text.size()) {
    return testing::AssertionFailure()
           << "a stop found in text of length " << text.size();
  }
  for (std::size_t position = 0; position < text.size(); ++position) {
    for (const char stop : kStops) {
      line[position] = stop;
      const std::size_t found = search.find(bytes);
      if (found != position) {
        return testing::AssertionFailure()
               << "length " << text.size() << ", stop byte " << int{stop}
               << " at " << position << " found at " << found;
      }
    }
    line[position] = text[position];
  }
  return testing::AssertionSuccess();
}

// Every stop at every position of lines up to 200 bytes, the line starting
// at each of 16 offsets into its buffer. The buffer has stops just before
// and just after the line, which the search must not see.
TEST_P(LineStopTest, FindsEveryStopAtEveryPositionAndAlignment) {
  constexpr std::size_t kLongest = 200;
  for (const bool with_low_text_bytes : {false, true}) {
    const std::string text = TextOfLength(kLongest, with_low_text_bytes);
    for (std::size_t offset = 0; offset < 16; ++offset) {
      for (std::size_t length = 0; length <= kLongest; ++length) {
        std::string buffer =
            std::string(offset, '\n') + text.substr(0, length) + "\r\n\x1a";
        ASSERT_TRUE(FindsEveryStop(GetParam(), buffer.data() + offset,
                                   std::string_view(text).substr(0, length)))
            << "offset " << offset << ", tabs " << with_low_text_bytes;
      }
    }
  }
}

#if QUIZ_HAVE_GUARD_PAGES
// Two pages, the second one inaccessible: a search that reads one byte past
// text placed at the end of the first page crashes.
class GuardPage final {
 public:
  GuardPage()
      : page_size_(static_cast<std::size_t>(::sysconf(_SC_PAGESIZE))),
        pages_(::mmap(nullptr, 2 * page_size_, PROT_READ | PROT_WRITE,
                      MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)) {
    if (pages_ == MAP_FAILED) return;
    guarded_ =
        ::mprotect(first_page() + page_size_, page_size_, PROT_NONE) == 0;
  }
  GuardPage(const GuardPage&) = delete;
  GuardPage& operator=(const GuardPage&) = delete;
  ~GuardPage() {
    if (pages_ != MAP_FAILED) ::munmap(pages_, 2 * page_size_);
  }

  bool guarded() const { return guarded_; }

  // Copies bytes so that their last one is the last readable byte.
  char* Place(std::string_view bytes) {
    char* const start = first_page() + page_size_ - bytes.size();
    std::memcpy(start, bytes.data(), bytes.size());
    return start;
  }

 private:
  char* first_page() const { return static_cast<char*>(pages_); }

  std::size_t page_size_;
  void* pages_;
  bool guarded_ = false;
};
#endif

// Every length up to 300, the text ending on the last byte before an
// inaccessible page, with no stop and with every stop at every position.
TEST_P(LineStopTest, ReadsNoByteAfterTheText) {
#if QUIZ_HAVE_GUARD_PAGES
  GuardPage guard;
  ASSERT_TRUE(guard.guarded()) << std::strerror(errno);
  constexpr std::size_t kLongest = 300;
  for (const bool with_low_text_bytes : {false, true}) {
    for (std::size_t length = 0; length <= kLongest; ++length) {
      const std::string text = TextOfLength(length, with_low_text_bytes);
      ASSERT_TRUE(FindsEveryStop(GetParam(), guard.Place(text), text))
          << "tabs " << with_low_text_bytes;
    }
  }
#else
  GTEST_SKIP() << "needs mmap and mprotect to put an inaccessible page there";
#endif
}

INSTANTIATE_TEST_SUITE_P(
    Console, LineStopTest,
    testing::ValuesIn(LineStopSearches().begin(), LineStopSearches().end()),
    [](const testing::TestParamInfo<LineStopSearch>& search) {
      return std::string(search.param.name);
    });

TEST(FindLineStop, FindsTheFirstStop) {
  for (const StopCase& stop_case : StopCases()) {
    EXPECT_EQ(FindLineStop(stop_case.bytes), stop_case.stop) << stop_case.name;
  }
}

TEST(LineStopSearches, IncludeTheSse2SearchOnX64) {
  std::vector<std::string_view> names;
  for (const LineStopSearch& search : LineStopSearches()) {
    names.push_back(search.name);
  }
#if defined(__x86_64__)
  EXPECT_EQ(names, (std::vector<std::string_view>{"portable", "sse2"}));
#else
  EXPECT_EQ(names, (std::vector<std::string_view>{"portable"}));
#endif
}

}  // namespace
}  // namespace console
