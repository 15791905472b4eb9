#include "console/line_stop.h"

#include <cstring>

#include "console/line_bytes.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace console {

// Three memchr passes, each only up to the previous hit. Out of line: inlined
// into the SSE2 search, it would make every call of that search save and
// restore registers that only this loop needs.
[[gnu::noinline]] std::size_t FindLineStopPortable(std::string_view bytes) {
  std::size_t limit = bytes.size();
  for (const char stop : {kCarriageReturn, kLineFeed, kEndOfInputMark}) {
    const void* hit = std::memchr(bytes.data(), stop, limit);
    if (hit != nullptr) {
      limit = static_cast<std::size_t>(static_cast<const char*>(hit) -
                                       bytes.data());
    }
  }
  return limit;
}

#if defined(__SSE2__)
namespace {

// The three stops are all below 27, and answer text seldom has a byte that
// low. So whole blocks of 128 bytes are passed over with one test of their
// smallest byte, and only from the first block with a byte below 27 on do
// the three exact passes run.
constexpr std::size_t kBlockSize = 128;
constexpr char kHighestStop = kEndOfInputMark;
static_assert(kCarriageReturn <= kHighestStop && kLineFeed <= kHighestStop);

// Whether one of the kBlockSize bytes at block is at most kHighestStop.
bool MayHoldLineStop(const char* block) {
  constexpr std::size_t kLaneSize = sizeof(__m128i);
  const auto lanes = [block](std::size_t offset) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + offset));
  };
  __m128i smallest = lanes(0);
  // Unrolled, the test of a block is a load and a minimum per 16 bytes.
#pragma GCC unroll 8
  for (std::size_t offset = kLaneSize; offset < kBlockSize;
       offset += kLaneSize) {
    smallest = _mm_min_epu8(smallest, lanes(offset));
  }
  // A byte is at most kHighestStop when its minimum with kHighestStop is the
  // byte itself.
  const __m128i at_most_highest_stop = _mm_cmpeq_epi8(
      _mm_min_epu8(smallest, _mm_set1_epi8(kHighestStop)), smallest);
  return _mm_movemask_epi8(at_most_highest_stop) != 0;
}

}  // namespace

std::size_t FindLineStopSse2(std::string_view bytes) {
  std::string_view rest = bytes;
  while (rest.size() >= kBlockSize && !MayHoldLineStop(rest.data())) {
    rest.remove_prefix(kBlockSize);
  }
  const std::size_t passed = bytes.size() - rest.size();
  if (rest.empty()) return passed;
  return passed + FindLineStopPortable(rest);
}
#endif

std::size_t FindLineStop(std::string_view bytes) {
#if defined(__SSE2__)
  return FindLineStopSse2(bytes);
#else
  return FindLineStopPortable(bytes);
#endif
}

}  // namespace console
