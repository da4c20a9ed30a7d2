// fps.cpp - the frame counter and the frames-per-second figure every screen technology
// draws into its frame when "-showfps" is given.
#include <stddef.h>

#include "app_pure.h"

// Both now and frequency must come from the same clock, frequency being its ticks per second; each
// call counts one frame.
void fps_count_at(app_t* app, int64_t now, int64_t frequency) {
  app->frames += 1;
  app->time_accumulated += now - app->time_last;
  app->time_last = now;
  if (frequency > 0 && app->time_accumulated >= frequency) {
    // Subtracting one second instead of clearing keeps the remainder: at 1000 ticks a second, 1016
    // leaves 16 for the next second, so the figure does not drift.
    app->time_accumulated -= frequency;
    app->fps = app->frames - app->frames_at_last_second;
    app->frames_at_last_second = app->frames;
  }
}

// Digit glyphs, 8 x 10 cells, one byte a row, most significant bit leftmost.
static const uint8_t fps_glyphs[10][10] = {
    {0x3C, 0x66, 0xC3, 0xC3, 0xDB, 0xDB, 0xC3, 0xC3, 0x66, 0x3C},
    {0x18, 0x38, 0x78, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x7E},
    {0x7C, 0xC6, 0x06, 0x0C, 0x18, 0x30, 0x60, 0xC0, 0xC6, 0xFE},
    {0x7C, 0xC6, 0x06, 0x06, 0x3C, 0x06, 0x06, 0x06, 0xC6, 0x7C},
    {0x0C, 0x1C, 0x3C, 0x6C, 0xCC, 0xFE, 0x0C, 0x0C, 0x0C, 0x1E},
    {0xFE, 0xC0, 0xC0, 0xC0, 0xFC, 0x06, 0x06, 0x06, 0xC6, 0x7C},
    {0x38, 0x60, 0xC0, 0xC0, 0xFC, 0xC6, 0xC6, 0xC6, 0xC6, 0x7C},
    {0xFE, 0xC6, 0x06, 0x06, 0x0C, 0x18, 0x30, 0x30, 0x30, 0x30},
    {0x7C, 0xC6, 0xC6, 0xC6, 0x7C, 0xC6, 0xC6, 0xC6, 0xC6, 0x7C},
    {0x7C, 0xC6, 0xC6, 0xC6, 0x7E, 0x06, 0x06, 0x06, 0x0C, 0x78},
};

// Fills a block of cells, clipped to the target.
static void fps_block(int is32bit, uint8_t* pixels, int32_t width, int32_t height, int32_t pitch,
                      int32_t left, int32_t top, int32_t scale, uint32_t value) {
  // Only the right and bottom edges are clipped, so left and top must not be negative; fps_overlay
  // passes none that are.
  for (int32_t y = top; y < top + scale && y < height; y++) {
    uint8_t* row = pixels + size_t(y) * size_t(pitch);
    for (int32_t x = left; x < left + scale && x < width; x++) {
      if (is32bit) {
        reinterpret_cast<uint32_t*>(row)[x] = value;
      } else {
        reinterpret_cast<uint16_t*>(row)[x] = uint16_t(value);
      }
    }
  }
}

void fps_overlay(app_t* app, int is32bit, void* pixels, int32_t width, int32_t height,
                 int32_t pitch, int32_t scale) {
  // The upper bound protects digits, which has room for four.
  if (!app->showfps || app->fps < 0 || app->fps > 9999 || pixels == nullptr || scale < 1) {
    return;
  }
  int digits[4];
  int count = 0;
  int32_t value = app->fps;
  // Digits come out lowest first, so 120 is stored as 0, 2, 1 and read backwards when drawn.
  // Testing at the end lets a value of 0 still produce one digit.
  do {
    digits[count++] = value % 10;
    value /= 10;
  } while (value > 0);
  if (height <= 10 || width < 9 * count) {
    return;
  }

  uint32_t e;
  switch (app->screen_active) {
    case SCREEN_CRT:
      e = 0xFFFFFFFFu;
      break;
    case SCREEN_D3D9:
      e = 0xFFFFFFB0u;
      break;
    case SCREEN_DDRAW:
      e = 0xFFFFC0FFu;
      break;
    case SCREEN_GDI:
      e = 0xFFC0FFFFu;
      break;
    default:
      e = 0xFF808080u;
      break;
  }
  uint32_t colour;
  if (is32bit) {
    // The lowest and third bytes change places and the top byte is dropped: 0xFFFFFFB0 becomes
    // 0x00B0FFFF.
    colour = ((e & 0xFF) << 16) | (e & 0xFF00) | ((e >> 16) & 0xFF);
  } else {
    // Keeps the upper 5, 6 and 5 bits of the three bytes: 0xFFFFC0FF becomes 0xFE1F.
    colour = ((e >> 3) & 0x1F) | (((e >> 10) & 0x3F) << 5) | (((e >> 19) & 0x1F) << 11);
  }

  uint8_t* target = static_cast<uint8_t*>(pixels);
  for (int d = 0; d < count; d++) {
    const uint8_t* glyph = fps_glyphs[digits[count - 1 - d]];
    for (int32_t row = 0; row < 10; row++) {
      for (int32_t column = 0; column < 8; column++) {
        if (!(glyph[row] & (0x80 >> column))) {
          continue;
        }
        // A digit takes 9 cells, 8 for the glyph and 1 for the gap.
        int32_t cx = d * 9 + column;
        fps_block(is32bit, target, width, height, pitch, cx * scale, row * scale, scale, colour);
        // The black shadow lies one cell right and down. If that cell belongs to the glyph, it is
        // visited later and coloured over, so black remains only beside the strokes.
        fps_block(is32bit, target, width, height, pitch, (cx + 1) * scale, (row + 1) * scale, scale,
                  0);
      }
    }
  }
}
