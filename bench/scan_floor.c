/* The least a program can do to read one line from its standard input 256
   bytes at a time: one read call per 256 bytes into a fetch buffer, one
   memchr over what came for the line end, and a copy of the bytes before it
   into a buffer that doubles when it is full. */
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

enum { kFetchSize = 256 };

int main(void) {
  char fetched[kFetchSize];
  size_t size = 0;
  size_t capacity = kFetchSize;
  char* line = malloc(capacity);
  for (;;) {
    if (line == NULL) return 1;
    if (capacity - size < kFetchSize) {
      capacity *= 2;
      line = realloc(line, capacity);
      continue;
    }
    const ssize_t got = read(STDIN_FILENO, fetched, kFetchSize);
    if (got <= 0) break;
    const char* end = memchr(fetched, '\n', (size_t)got);
    const size_t taken = end == NULL ? (size_t)got : (size_t)(end - fetched);
    memcpy(line + size, fetched, taken);
    size += taken;
    if (end != NULL) break;
  }
  free(line);
  return 0;
}
