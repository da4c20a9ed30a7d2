// font_text: the launcher's bitmap-font files and the text renderer of the menu canvas.
//
// A font file is read whole into memory by the caller and checked once with font_validate;
// the checked font_t then refers to those bytes in place (it does not copy or own them, so
// the bytes must outlive every text_draw with it). text_draw colours each text row from a
// 100-entry ramp (see menu_draw.h) and writes a pixel only where it makes the canvas brighter.
//
// File layout (little-endian, offsets from the start of the file):
//   0    4    free for a signature; never read
//   4    1    glyph height (rows of every glyph); the line step is glyph height + 1
//   5    1    baseline offset: subtracted from the y given to text_draw
//   6    512  256 uint16 glyph offsets, one per character code, counted from byte 518
//   518  ...  glyph records: lead u8, width u8, width x height coverage bytes (nonzero = ink),
//             trail u8, kern count u8, kern count pairs {next character u8, extra advance u8}
//
// The pen moves by lead before a glyph is drawn and by trail after it; the glyph's width is
// not added, so a writer of fonts puts the whole advance past the glyph's left edge in trail.
// After the trail, the first kerning pair naming the next character of the text adds its
// extra advance. All advances are unsigned: kerning only widens.
//
// Depends on: nothing but the C library.
#ifndef LAUNCHER_DRAW_FONT_TEXT_H
#define LAUNCHER_DRAW_FONT_TEXT_H

#include <stddef.h>
#include <stdint.h>

/*
===============================================================================

  Types

===============================================================================
*/

enum {
  FONT_HEADER_SIZE = 518,  // signature, height, baseline and the glyph offset table
  FONT_GLYPH_COUNT = 256
};

// Results of font_validate.
enum {
  FONT_OK = 0,
  FONT_ERR_NULL = -1,       // null bytes or null result record
  FONT_ERR_TOO_SHORT = -2,  // fewer bytes than the header needs
};

// A font file checked by font_validate. `usable` is 0 for a font that failed validation or was
// never loaded: text_draw draws nothing with it. `glyph_ok`[c] is 1 when the whole record of
// character c (lead, width, coverage, trail, kern count and pairs) lies inside the file;
// text_draw skips a character whose record does not.
typedef struct font_t {
  const uint8_t* bytes;  // the whole file, not owned; null when not usable
  size_t size;
  int usable;
  int bad_glyph_count;  // characters whose record runs past the end of the file
  uint8_t glyph_ok[FONT_GLYPH_COUNT];
} font_t;

/*
===============================================================================

  Functions

===============================================================================
*/

// Checks a whole font file held in memory and fills `font` to refer to it. Returns FONT_OK
// when the font can be drawn with (some glyphs may still be skipped, see bad_glyph_count),
// else a negative FONT_ERR_ code, leaving `font` not usable. Never reads past `size` bytes.
int font_validate(const uint8_t* bytes, size_t size, font_t* font);

// Draws `text` (zero-terminated bytes; '\n' starts a new line at x) into the 356 x 200 RGBA
// canvas with the pen starting at (x, y), y being the line's baseline position. Each ink pixel
// takes ramp[clamp(row within the text block + ramp_offset, 0, 99)] and is written, all four
// bytes, only when the sum of its red, green and blue is greater than that of the canvas
// pixel. Pixels outside the canvas are skipped; nothing wraps. Does nothing when font is
// null or not usable, or text, ramp or canvas is null.
void text_draw(const font_t* font, const char* text, int x, int y, const uint32_t* ramp,
               uint8_t* canvas, int ramp_offset);

#endif
