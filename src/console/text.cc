#include "console/text.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace console {
namespace {

// Small texts start with room for a typical answer; larger ones grow by half
// again, which keeps the unused tail of a long line modest.
constexpr std::size_t kInitialCapacity = 64;

std::size_t GrownCapacity(std::size_t capacity, std::size_t needed) {
  const std::size_t grown =
      capacity < kInitialCapacity ? kInitialCapacity : capacity + capacity / 2;
  return grown < needed ? needed : grown;
}

}  // namespace

Text::Text(Text&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)) {}

Text& Text::operator=(Text&& other) noexcept {
  if (this != &other) {
    std::free(data_);
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
  }
  return *this;
}

Text::~Text() { std::free(data_); }

void Text::Append(std::string_view bytes) {
  if (bytes.empty()) return;
  if (bytes.size() > capacity_ - size_) {
    GrowAndAppend(bytes);
    return;
  }
  // data_ is null only while capacity_ is 0, and then bytes, not being
  // empty, has gone to GrowAndAppend.
  char* const end = data_ + size_;
  size_ += bytes.size();
  // NOLINTNEXTLINE(clang-analyzer-core.NonNullParamChecker)
  std::memcpy(end, bytes.data(), bytes.size());
}

void Text::GrowAndAppend(std::string_view bytes) {
  if (bytes.size() > SIZE_MAX - size_) throw std::bad_alloc();
  const std::size_t capacity = GrownCapacity(capacity_, size_ + bytes.size());
  void* grown = std::realloc(data_, capacity);
  if (grown == nullptr) throw std::bad_alloc();
  data_ = static_cast<char*>(grown);
  capacity_ = capacity;
  std::memcpy(data_ + size_, bytes.data(), bytes.size());
  size_ += bytes.size();
}

}  // namespace console
