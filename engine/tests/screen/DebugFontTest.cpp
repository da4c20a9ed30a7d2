/*
 * Checks the debug font's glyph sheet and the functions that draw text with it. The sheet tests
 * read the raw bit table and hold IsGlyphPixelSet against it; the drawing tests then take
 * IsGlyphPixelSet as their reference for the pixels left in 8-, 16- and 32-bit buffers and in a
 * bitmap. If a sheet test fails, the expectations of the drawing tests are in doubt as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Bitmap_16bit.h"
#include "Bitmap_16bitAlphaCrop.h"
#include "DebugFont.h"

namespace {

// The pixels of a w x h buffer as rows of '#' (set to the colour) and '.'.
template <class Pixel>
std::vector<std::string> Rows(const std::vector<Pixel>& pixels, int w, int h, Pixel colour) {
  std::vector<std::string> rows;
  for (int y = 0; y < h; y++) {
    std::string row;
    for (int x = 0; x < w; x++) row += pixels[y * w + x] == colour ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

// Glyph pixels straight from the sheet, for comparison.
std::vector<std::string> GlyphRows(char c) {
  std::vector<std::string> rows;
  for (int r = 0; r < 16; r++) {
    std::string row;
    for (int i = 0; i < 8; i++) row += DebugFont::IsGlyphPixelSet(c, i, r) ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

TEST(DebugFont, TheSheetIsLaidOutInBandsOfFourteenGlyphs) {
  const uint32_t* table = DebugFont::GetGlyphTable();
  // Bit 9c + 8 of every row is the gap between glyphs, and bits past the fourteenth glyph
  // are unused; nothing is drawn there.
  for (int band = 0; band < 7; band++) {
    for (int row = 0; row < 16; row++) {
      // A band has 16 rows of four 32-bit words, with the lowest bit leftmost. Glyph column 3, for
      // example, covers bits 27 to 34, and its gap is bit 35, which is bit 3 of word 1.
      const uint32_t* words = table + (16 * band + row) * 4;
      for (int c = 0; c < 14; c++) {
        int gap = 9 * c + 8;
        EXPECT_EQ((words[gap / 32] >> (gap % 32)) & 1u, 0u) << band << " " << row << " " << c;
      }
      EXPECT_EQ(words[3] >> (126 - 96), 0u);
    }
  }
  // The last band holds only glyphs 84 to 95; its columns 12 and 13 are empty.
  for (int row = 0; row < 16; row++) {
    const uint32_t* words = table + (16 * 6 + row) * 4;
    // Seven bands have room for 98 glyphs and codes 32 to 127 fill 96, which leaves bits 108 to
    // 125 of this band empty.
    for (int bit = 9 * 12; bit < 126; bit++) EXPECT_EQ((words[bit / 32] >> (bit % 32)) & 1u, 0u);
  }
  // 'A' is glyph 33: band 2, column 5, its middle bar somewhere in rows 0 to 15.
  bool any = false;
  // 65 - 32 = 33 = 2 * 14 + 5, and column 5 starts at bit 9 * 5 = 45.
  for (int row = 0; row < 16; row++) {
    const uint32_t* words = table + (16 * 2 + row) * 4;
    for (int i = 0; i < 8; i++) {
      int bit = 45 + i;
      bool set = (words[bit / 32] >> (bit % 32)) & 1u;
      EXPECT_EQ(set, DebugFont::IsGlyphPixelSet('A', i, row));
      any = any || set;
    }
  }
  // Without this the comparison above would also pass for a blank glyph.
  EXPECT_TRUE(any);
}

TEST(DebugFont, EveryPrintableCharacterButTheSpaceHasPixels) {
  for (int code = 33; code < 128; code++) {
    bool any = false;
    for (int r = 0; r < 16; r++)
      for (int i = 0; i < 8; i++) any = any || DebugFont::IsGlyphPixelSet(char(code), i, r);
    EXPECT_TRUE(any) << code;
  }
  for (int r = 0; r < 16; r++)
    for (int i = 0; i < 8; i++) EXPECT_FALSE(DebugFont::IsGlyphPixelSet(' ', i, r));
}

TEST(DebugFont, ALetterAtTheCornerStaysInsideItsCell) {
  std::vector<uint16_t> pixels(20 * 20, 0);
  // Mind the argument order: x comes first, but y only after the buffer and its width and height.
  DebugFont::DrawText16(0, pixels.data(), 20, 20, 0, "A", 0xFFFF);
  std::vector<std::string> rows = Rows<uint16_t>(pixels, 20, 20, 0xFFFF);
  std::vector<std::string> glyph = GlyphRows('A');
  for (int y = 0; y < 20; y++) {
    for (int x = 0; x < 20; x++) {
      // The bounds are tested first because glyph has just 16 rows of 8, fewer than the buffer.
      bool expected = x < 8 && y < 16 && glyph[y][x] == '#';
      EXPECT_EQ(rows[y][x] == '#', expected) << x << "," << y;
    }
  }
}

TEST(DebugFont, TextIsClippedToTheBufferOnEverySide) {
  struct Case {
    int x, y;
  };
  // The text covers 16 x 16 pixels, more than the 12 x 10 buffer, so the offsets cut it at
  // different sides; {-30, -30} and {40, 40} put it wholly outside.
  const Case cases[] = {{-4, 0}, {0, -9}, {5, 3}, {-30, -30}, {40, 40}, {3, 195 - 190}};
  const int w = 12, h = 10;
  for (const Case& c : cases) {
    // Filled with 7 so that a stray write of 0 shows too.
    std::vector<uint32_t> pixels(w * h, 7);
    DebugFont::DrawText32(c.x, pixels.data(), w, h, c.y, "W8", 0xFF00FF00u);
    for (int y = 0; y < h; y++) {
      for (int x = 0; x < w; x++) {
        int gx = x - c.x, gy = y - c.y;
        bool expected = false;
        // Characters follow each other every 8 pixels without a gap. The range check also keeps
        // negative values away from the % below.
        if (gy >= 0 && gy < 16 && gx >= 0 && gx < 16) {
          expected = DebugFont::IsGlyphPixelSet(gx < 8 ? 'W' : '8', gx % 8, gy);
        }
        EXPECT_EQ(pixels[y * w + x], expected ? 0xFF00FF00u : 7u)
            << "at " << c.x << "," << c.y << " pixel " << x << "," << y;
      }
    }
  }
}

TEST(DebugFont, ControlAndHighCodesAreSkippedWithoutMovingThePen) {
  std::vector<uint8_t> plain(40 * 16, 0), mixed(40 * 16, 0);
  DebugFont::DrawText8(0, plain.data(), 40, 16, 0, "ab", 9);
  // The tab also ends the \xff escape: a b directly after it would be read as another hex digit.
  DebugFont::DrawText8(0, mixed.data(), 40, 16, 0, "\na\x80\xff\tb", 9);
  EXPECT_EQ(plain, mixed);
  std::vector<uint8_t> untouched(40 * 16, 0);
  DebugFont::DrawText8(0, untouched.data(), 40, 16, 0, nullptr, 9);
  DebugFont::DrawText8(0, untouched.data(), 40, 16, 0, "\x01\x90", 9);
  EXPECT_EQ(untouched, std::vector<uint8_t>(40 * 16, 0));
}

TEST(DebugFont, OnABitmapTheTextLandsInItsColourDataOnly) {
  Bitmap_16bit target(10, 20);
  DebugFont::DrawTextOnBitmap(&target, 1, 2, "I", 0x07E0);
  for (int y = 0; y < 20; y++) {
    for (int x = 0; x < 10; x++) {
      // The glyph cell covers columns 1 to 8 and rows 2 to 17, which leaves a border on each side
      // that must stay 0.
      bool expected =
          x >= 1 && x < 9 && y >= 2 && y < 18 && DebugFont::IsGlyphPixelSet('I', x - 1, y - 2);
      EXPECT_EQ(target.GetPixelColor(x, y, Transformation::None), expected ? 0x07E0 : 0)
          << x << "," << y;
    }
  }
  // A null target and a default-constructed one: both calls only have to return.
  DebugFont::DrawTextOnBitmap(nullptr, 0, 0, "I", 1);
  Bitmap_16bitAlphaCrop empty;
  DebugFont::DrawTextOnBitmap(&empty, 0, 0, "I", 1);
}

}  // namespace
