#ifndef ZELMO_BUFFERREADING_H
#define ZELMO_BUFFERREADING_H

#include <cstdint>

// The clamping rule of every buffer read: how many whole elements of elementSize bytes a read
// of count elements at position gives from size bytes, and the bytes it copies. A position
// outside 0..size or a count of 0 or less reads nothing. A trailing partial element is left
// unread. Computed in 64 bits, so no sum can wrap.
inline int32_t ClampBufferRead(int64_t size, int64_t position, int32_t count, int32_t elementSize,
                               int64_t* bytes) {
  *bytes = 0;
  if (count <= 0 || position < 0 || position > size) {
    return 0;
  }
  const int64_t available = size - position;
  const int64_t wanted = static_cast<int64_t>(count) * elementSize;
  if (wanted <= available) {
    *bytes = wanted;
    return count;
  }
  const int64_t whole = available / elementSize;
  *bytes = whole * elementSize;
  return static_cast<int32_t>(whole);
}

#endif
