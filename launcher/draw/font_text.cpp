// font_text: checking of bitmap-font files and the menu's text renderer.
#include "font_text.h"

#include <string.h>

#include "menu_draw.h"

/*
===============================================================================

  Internal functions

===============================================================================
*/

static uint32_t font_glyph_offset(const uint8_t* bytes, int c) {
  // Joined byte by byte, so neither the alignment of the buffer nor the host's byte order matters.
  // Code 255 reads bytes 516 and 517, the last of the header.
  return (uint32_t)bytes[6 + 2 * c] | ((uint32_t)bytes[7 + 2 * c] << 8);
}

// Whether the record of character c lies wholly inside the file. All sums stay below
// 518 + 65535 + 2 + 255 * 255 + 2 + 510, far from any overflow.
static int font_glyph_fits(const uint8_t* bytes, size_t size, int c) {
  size_t at = FONT_HEADER_SIZE + (size_t)font_glyph_offset(bytes, c);
  size_t height = bytes[4];
  // Each size check covers the bytes that the next step reads: first lead and width, then trail
  // and kern count, then the pairs. A 3 x 5 glyph has its trail 17 bytes into the record and its
  // kern count at 18.
  if (at + 2 > size) return 0;
  size_t coverage = (size_t)bytes[at + 1] * height;
  size_t tail = at + 2 + coverage;  // trail and kern count
  if (tail + 2 > size) return 0;
  size_t kern_count = bytes[tail + 1];
  return tail + 2 + 2 * kern_count <= size;
}

// Takes 64 bits because a row plus a ramp_offset near INT_MAX would overflow an int before it
// could be clamped.
static int64_t clamp_ramp_index(int64_t i) {
  if (i < 0) return 0;
  if (i > RAMP_SIZE - 1) return RAMP_SIZE - 1;
  return i;
}

/*
===============================================================================

  Public functions

===============================================================================
*/

int font_validate(const uint8_t* bytes, size_t size, font_t* font) {
  if (!font) return FONT_ERR_NULL;
  // Cleared before the other checks, so each later error return leaves usable at 0.
  memset(font, 0, sizeof *font);
  if (!bytes) return FONT_ERR_NULL;
  if (size < FONT_HEADER_SIZE) return FONT_ERR_TOO_SHORT;
  for (int c = 0; c < FONT_GLYPH_COUNT; ++c) {
    font->glyph_ok[c] = (uint8_t)font_glyph_fits(bytes, size, c);
    if (!font->glyph_ok[c]) font->bad_glyph_count++;
  }
  font->bytes = bytes;
  font->size = size;
  font->usable = 1;
  return FONT_OK;
}

void text_draw(const font_t* font, const char* text, int x, int y, const uint32_t* ramp,
               uint8_t* canvas, int ramp_offset) {
  if (!font || !font->usable || !font->bytes || !text || !ramp || !canvas) return;
  const uint8_t* bytes = font->bytes;
  const int glyph_height = bytes[4];
  // 64-bit pen and line positions: a long text cannot overflow them.
  const int64_t top = (int64_t)y - bytes[5];
  int64_t pen = x;
  int64_t line_top = top;

  // Read as unsigned so that codes 128 to 255 do not become negative indexes into glyph_ok.
  for (const unsigned char* p = (const unsigned char*)text; *p; ++p) {
    const int c = *p;
    if (font->glyph_ok[c]) {
      const uint8_t* glyph = bytes + FONT_HEADER_SIZE + font_glyph_offset(bytes, c);
      const int width = glyph[1];
      const uint8_t* coverage = glyph + 2;
      pen += glyph[0];
      for (int r = 0; r < glyph_height; ++r) {
        const int64_t cy = line_top + r;
        if (cy < 0 || cy >= CANVAS_HEIGHT) continue;
        // Counted from the top of the first line, clipped or not: with glyph height 5 the second
        // line starts at entry 6, and a text starting at canvas row -2 shows entry 2 first.
        const uint32_t colour = ramp[clamp_ramp_index(cy - top + ramp_offset)];
        const int colour_sum =
            (int)(colour & 0xFF) + (int)((colour >> 8) & 0xFF) + (int)((colour >> 16) & 0xFF);
        for (int k = 0; k < width; ++k) {
          if (!coverage[r * width + k]) continue;
          const int64_t cx = pen + k;
          if (cx < 0 || cx >= CANVAS_WIDTH) continue;
          uint8_t* px = canvas + ((size_t)cy * CANVAS_WIDTH + (size_t)cx) * 4;
          if (colour_sum > px[0] + px[1] + px[2]) pixel_store(px, colour);
        }
      }
      const uint8_t* after = coverage + (size_t)width * glyph_height;
      pen += after[0];
      const int kern_count = after[1];
      const uint8_t* pairs = after + 2;
      for (int i = 0; i < kern_count; ++i) {
        // p[1] is at worst the terminating zero, as *p is not zero here.
        if (pairs[2 * i] == p[1]) {
          pen += pairs[2 * i + 1];
          break;
        }
      }
    }
    // Outside the glyph_ok test, so a newline without a usable record still breaks the line; one
    // with a record is drawn first and its advance dropped.
    if (c == '\n') {
      line_top += glyph_height + 1;
      pen = x;
    }
  }
}
