#ifndef QUIZ_CONSOLE_TEXT_H_
#define QUIZ_CONSOLE_TEXT_H_

#include <cstddef>
#include <string_view>

namespace console {

// A byte string of any length, such as one input line without its
// terminator. It grows with realloc so that a very long line is extended in
// place where the allocator can (large blocks are remapped, not copied):
// there it never needs two full copies of itself at once. Where realloc
// cannot grow the block in place, it copies, and for that moment the old
// and the new block are both held.
class Text final {
 public:
  Text() = default;
  Text(Text&& other) noexcept;
  Text& operator=(Text&& other) noexcept;
  Text(const Text&) = delete;
  Text& operator=(const Text&) = delete;
  ~Text();

  // Throws std::bad_alloc when the memory cannot be had; the text is then
  // left as it was.
  void Append(std::string_view bytes);

  std::string_view view() const { return {data_, size_}; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  friend bool operator==(const Text& text, std::string_view bytes) {
    return text.view() == bytes;
  }

 private:
  // Append when the bytes do not fit. Apart, so that an append that fits,
  // the one for nearly every block of a long line, is little more than the
  // copy.
  void GrowAndAppend(std::string_view bytes);

  char* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace console

#endif  // QUIZ_CONSOLE_TEXT_H_
