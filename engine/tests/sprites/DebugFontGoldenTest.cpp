// The debug font's drawing into a back buffer, held to a recorded hash so that a change of the
// glyph design or of the drawing shows, with a few pixels checked by hand.

#include <gtest/gtest.h>

#include "Bitmap_16bit.h"
#include "DebugFont.h"
#include "SpriteTestSupport.h"

using namespace sprites;

namespace {

TEST(DebugFontGolden, KnownTextOnABackBuffer) {
  Bitmap_16bit backBuffer(320, 200);
  DebugFont::DrawTextOnBitmap(&backBuffer, 4, 2, "Tarnby 0123456789 !?", 0xFFFF);
  DebugFont::DrawTextOnBitmap(&backBuffer, -4, 40, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 0xF800);
  DebugFont::DrawTextOnBitmap(&backBuffer, 0, 60, "abcdefghijklmnopqrstuvwxyz{|}~", 0x07E0);
  DebugFont::DrawTextOnBitmap(&backBuffer, 300, 195, "#$%&'()*+,-./:;<=>@[\\]^_`", 0x001F);
  EXPECT_EQ(PixelHash(backBuffer), 2864293622u);
  // 'T' and '?' in their cells, pixel for pixel.
  for (int r = 0; r < 16; r++) {
    for (int i = 0; i < 8; i++) {
      EXPECT_EQ(backBuffer.GetPixelColor(4 + i, 2 + r, Transformation::None),
                DebugFont::IsGlyphPixelSet('T', i, r) ? 0xFFFF : 0);
      EXPECT_EQ(backBuffer.GetPixelColor(4 + 19 * 8 + i, 2 + r, Transformation::None),
                DebugFont::IsGlyphPixelSet('?', i, r) ? 0xFFFF : 0);
    }
  }

  // Nothing outside the cells the text covers.
  for (int x = 0; x < 320; x++) {
    EXPECT_EQ(backBuffer.GetPixelColor(x, 18, Transformation::None), 0) << x;
    EXPECT_EQ(backBuffer.GetPixelColor(x, 30, Transformation::None), 0) << x;
  }
  for (int y = 2; y < 18; y++) {
    EXPECT_EQ(backBuffer.GetPixelColor(3, y, Transformation::None), 0) << y;  // left of 'T'
    EXPECT_EQ(backBuffer.GetPixelColor(4 + 20 * 8, y, Transformation::None), 0) << y;
  }
  // The first glyph cut at the left edge keeps only its right half.
  for (int r = 0; r < 16; r++)
    for (int i = 4; i < 8; i++)
      EXPECT_EQ(backBuffer.GetPixelColor(i - 4, 40 + r, Transformation::None),
                DebugFont::IsGlyphPixelSet('A', i, r) ? 0xF800 : 0)
          << i << "," << r;
  // Only the top five rows of the last line fit.
  bool any = false;
  for (int x = 300; x < 320; x++)
    for (int y = 195; y < 200; y++)
      any = any || backBuffer.GetPixelColor(x, y, Transformation::None) == 0x001F;
  EXPECT_TRUE(any);
}

}  // namespace
