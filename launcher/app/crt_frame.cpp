// crt_frame.cpp - decoding of the bezel picture's run-length tables.
#include "crt_frame.h"

#include <string.h>

// Expands {count, value} pairs into the picture in two passes, grey first and alpha second: the
// grey pass writes whole pixels, so running it last would wipe the alpha bytes. The position
// carries on from pair to pair, so {200, 7} starting at x = 1000 covers 24 pixels of that row and
// 176 of the next.
static void crt_decode_pass(uint32_t* picture, const uint8_t* table, size_t pairs, int alpha) {
  int32_t x = 0;
  int32_t y = 0;
  for (size_t i = 0; i < pairs && y < CRT_FRAME_SIZE; i++) {
    uint32_t count = table[2 * i];
    uint32_t value = table[2 * i + 1];
    for (uint32_t n = 0; n < count && y < CRT_FRAME_SIZE; n++) {
      uint32_t* pixel = &picture[size_t(y) * CRT_FRAME_SIZE + size_t(x)];
      int border = x == 0 || x == CRT_FRAME_SIZE - 1 || y == 0 || y == CRT_FRAME_SIZE - 1;
      if (alpha) {
        *pixel = (*pixel & 0x00FFFFFFu) | ((border ? 255u : value) << 24);
      } else {
        *pixel = border ? 0u : value * 0x010101u;
      }
      x += 1;
      if (x == CRT_FRAME_SIZE) {
        x = 0;
        y += 1;
      }
    }
  }
}

void crt_decode_frame(uint32_t* picture, const uint8_t* grey, size_t grey_pairs,
                      const uint8_t* alpha, size_t alpha_pairs) {
  memset(picture, 0, sizeof(uint32_t) * CRT_FRAME_SIZE * CRT_FRAME_SIZE);
  crt_decode_pass(picture, grey, grey_pairs, 0);
  crt_decode_pass(picture, alpha, alpha_pairs, 1);
}
