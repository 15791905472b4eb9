// A line longer than the memory left: the read fails with the platform's
// out-of-memory status, and the report is still written once no memory is
// left at all; so are numbers. Each case runs in a child process under an
// address-space limit.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <span>
#include <string_view>

#include "console/channel.h"
#include "console/io_failure.h"
#include "console/io_status.h"
#include "console/standard_streams.h"
#include "console_testing/address_sanitizer.h"

namespace console {
namespace {

// Standard input that never ends its line. The report goes straight to the
// test's standard error, with no buffer of its own.
class EndlessLine final : public StandardStreams {
 public:
  static constexpr IoStatus kOutOfMemory = 77;

  FetchResult Fetch(std::span<char> buffer) override {
    std::fill(buffer.begin(), buffer.end(), 'x');
    return {buffer.size(), kIoOk};
  }
  bool WriteOutput(std::string_view /*bytes*/) override { return true; }
  IoStatus OutOfMemoryStatus() const override { return kOutOfMemory; }
  void WriteError(std::string_view bytes) override {
    while (!bytes.empty()) {
      const ssize_t written =
          ::write(STDERR_FILENO, bytes.data(), bytes.size());
      if (written <= 0) return;
      bytes.remove_prefix(static_cast<std::size_t>(written));
    }
  }
};

// Standard output kept in a buffer of its own, which needs no memory.
class RecordedOutput final : public StandardStreams {
 public:
  FetchResult Fetch(std::span<char> /*buffer*/) override { return {0, kIoOk}; }
  bool WriteOutput(std::string_view bytes) override {
    if (bytes.size() > output_.size() - size_) return false;
    std::copy(bytes.begin(), bytes.end(), output_.begin() + size_);
    size_ += bytes.size();
    return true;
  }
  IoStatus OutOfMemoryStatus() const override { return 77; }
  void WriteError(std::string_view /*bytes*/) override {}

  std::string_view output() const { return {output_.data(), size_}; }

 private:
  std::array<char, 64> output_{};
  std::size_t size_ = 0;
};

// Limits this process's address space to what it uses now and `more` bytes.
void LimitAddressSpace(std::size_t more) {
  std::size_t pages = 0;
  std::ifstream("/proc/self/statm") >> pages;
  const auto page_size = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  const rlimit limit{pages * page_size + more, RLIM_INFINITY};
  if (pages == 0 || ::setrlimit(RLIMIT_AS, &limit) != 0) std::_Exit(1);
}

// Takes every block of memory that can still be had, from large to small,
// and keeps it: afterwards no allocation of any size succeeds.
void ExhaustMemory() {
  for (std::size_t size = std::size_t{1} << 20; size >= sizeof(void*);
       size /= 2) {
    // Each block holds the previous one, so nothing else needs memory.
    static void* taken = nullptr;
    while (void* block = std::malloc(size)) {
      *static_cast<void**>(block) = taken;
      taken = block;
    }
  }
}

constexpr std::size_t kMemoryForTheLine = std::size_t{16} << 20;

class ChannelOutOfMemoryTest : public testing::Test {
 protected:
  void SetUp() override {
#ifdef QUIZ_ADDRESS_SANITIZER
    GTEST_SKIP() << "AddressSanitizer reserves its shadow memory up front, so "
                    "an address-space limit cannot work";
#endif
#ifdef QUIZ_EMULATOR
    GTEST_SKIP() << "the emulator (" << QUIZ_EMULATOR
                 << ") keeps address-space limits from the system";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
  }
};

TEST_F(ChannelOutOfMemoryTest, ReadLineFailsWithThePlatformsStatus) {
  EXPECT_EXIT(
      {
        LimitAddressSpace(kMemoryForTheLine);
        EndlessLine streams;
        Channel channel(streams);
        try {
          channel.ReadLine();
        } catch (const IoFailure& failure) {
          const bool as_expected =
              failure.status() == EndlessLine::kOutOfMemory &&
              failure.operation() == "read line";
          std::_Exit(as_expected ? 0 : 2);
        }
        std::_Exit(3);
      },
      testing::ExitedWithCode(0), "");
}

TEST_F(ChannelOutOfMemoryTest, ReportIsWrittenWithNoMemoryLeft) {
  EXPECT_EXIT(
      {
        LimitAddressSpace(kMemoryForTheLine);
        EndlessLine streams;
        Channel channel(streams);
        try {
          channel.ReadLine();
        } catch (const IoFailure& failure) {
          ExhaustMemory();
          std::_Exit(channel.ReportFailure(failure));
        }
        std::_Exit(3);
      },
      testing::ExitedWithCode(EndlessLine::kOutOfMemory),
      "^Runtime error 77 at \\$[0-9A-F]{16}\r\n"
      "  \\$[0-9A-F]{16}  read line at "
      "src/console/channel_out_of_memory_test.cc:[0-9]+:[0-9]+ in [^\r\n]+"
      "\r\n\r\n$");
}

TEST_F(ChannelOutOfMemoryTest, NumbersAreWrittenWithNoMemoryLeft) {
  EXPECT_EXIT(
      {
        LimitAddressSpace(kMemoryForTheLine);
        RecordedOutput streams;
        Channel channel(streams);
        ExhaustMemory();
        channel.WriteInteger(std::numeric_limits<std::int32_t>::min());
        channel.WriteChar(' ');
        channel.WriteFixed(-16.666666666666664, 2);
        channel.EndLine();
        std::_Exit(streams.output() == "-2147483648 -16.67\r\n" ? 0 : 2);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace console
