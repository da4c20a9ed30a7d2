#ifndef ZELMO_DEBUGFONT_H
#define ZELMO_DEBUGFONT_H

#include <cstdint>

class Bitmap;

// A built-in 8 x 16 pixel font of the printable ASCII codes 32 to 127, one bit per pixel, that
// needs no file. Text is drawn in one solid colour straight into a pixel buffer of width x
// height pixels (row stride = width), clipped to it, without blending; (x, y) is the top-left
// corner of the first character. Each character advances the pen 8 pixels; every other code
// (below 32, or 128 and above) is skipped without moving the pen. A null text draws nothing.
class DebugFont {
 public:
  enum { kGlyphWidth = 8, kGlyphHeight = 16, kFirstCharacter = 32, kGlyphCount = 96 };
  // The glyph sheet: seven bands of 16 rows of 128 bits (four words each, bits from the least
  // significant bit of the first word); glyph g sits in band g / 14 at bits 9 * (g % 14) to
  // 9 * (g % 14) + 7 of each row, bit 9 * (g % 14) + i being pixel column i.
  enum { kBandGlyphs = 14, kBandCount = 7, kWordsPerRow = 4, kTableWords = 448 };

  static void DrawText16(int x, uint16_t* pixels, int width, int height, int y, const char* text,
                         uint16_t color);
  static void DrawText8(int x, uint8_t* pixels, int width, int height, int y, const char* text,
                        uint8_t color);
  static void DrawText32(int x, uint32_t* pixels, int width, int height, int y, const char* text,
                         uint32_t color);
  // Into target's colour data, in the target's logical coordinates; the alpha map is left
  // alone and a target without colour data gets nothing.
  static void DrawTextOnBitmap(Bitmap* target, int x, int y, const char* text, uint16_t color);

  // Whether pixel (column, row) of the glyph of character is set; false for codes without one.
  static bool IsGlyphPixelSet(char character, int column, int row);
  static const uint32_t* GetGlyphTable();
};

#endif
