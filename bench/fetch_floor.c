/* The least a program can do to read its standard input 256 bytes at a time
   and keep every byte: one read call per 256 bytes, straight into a buffer
   that doubles when it is full. */
#include <stdlib.h>
#include <unistd.h>

enum { kFetchSize = 256 };

int main(void) {
  size_t size = 0;
  size_t capacity = kFetchSize;
  char* kept = malloc(capacity);
  for (;;) {
    if (kept == NULL) return 1;
    if (capacity - size < kFetchSize) {
      capacity *= 2;
      kept = realloc(kept, capacity);
      continue;
    }
    const ssize_t got = read(STDIN_FILENO, kept + size, kFetchSize);
    if (got <= 0) break;
    size += (size_t)got;
  }
  free(kept);
  return 0;
}
