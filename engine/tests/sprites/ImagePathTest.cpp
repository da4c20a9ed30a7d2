// Strips and font layers made from Image pictures, read through the image tests' own decoder
// (the engine registers none).

#include <gtest/gtest.h>

#include "../image/TestImageFormat.h"
#include "BitmapStrip.h"
#include "BitmapStripHandle.h"
#include "Bitmap_16bit.h"
#include "Bitmap_RLE8.h"
#include "Font.h"
#include "FontHandle.h"
#include "Image.h"
#include "SpriteTestSupport.h"

using namespace sprites;

namespace {

class ImagePath : public EngineTest {
 protected:
  // The base constructor has run by now, and each test gets a new fixture, so the decoder is in
  // place before a test body loads a file.
  ImagePath() { testimage::Register(); }
};

TEST_F(ImagePath, AStripFromAnImageHasOneCelPerImageCelTruncatedNotDithered) {
  Image image(2, 1, 3);
  // Colours with low bits set, which dithering would spread to the neighbour.
  for (int k = 0; k < 3; k++) {
    // Cel k gets 0x0F * (k + 1) in each colour channel under an alpha of 0x80: 0x0F, 0x1E, 0x2D.
    // None passes 0xFF, so no channel carries into the next one or into the alpha.
    image.SetPixel(0, 0, k, 0x80000000u | (0x0F0F0Fu * (k + 1)));
    // These are the largest channel values that still drop to 0 in 5-6-5, so a single step of
    // error carried over from the left pixel would show.
    image.SetPixel(1, 0, k, 0xFF070307u);
  }
  BitmapStrip strip(image);
  ASSERT_EQ(strip.GetCelCount(), 3);
  for (int k = 0; k < 3; k++) {
    Bitmap* cel = strip.GetCel(k);
    EXPECT_EQ(cel->GetType(), StringId("Bitmap_16bitAlpha"));
    const uint32_t p = 0x0F0F0Fu * (k + 1);
    // The 5-6-5 value keeps each channel's top bits without rounding. For k = 2, p is 0x2D2D2D:
    // red 5, green 11 and blue 5 pack to 0x2800 | 0x0160 | 0x0005 = 0x2965.
    const uint16_t truncated =
        static_cast<uint16_t>(((p >> 8) & 0xF800) | ((p >> 5) & 0x07E0) | ((p >> 3) & 0x001F));
    EXPECT_EQ(cel->GetPixelColor(0, 0, Transformation::None), truncated) << k;
    EXPECT_EQ(cel->GetPixelAlpha(0, 0, Transformation::None), 0x80) << k;
    EXPECT_EQ(cel->GetPixelColor(1, 0, Transformation::None), 0) << k;  // 7, 3, 7 truncate to 0
    EXPECT_EQ(cel->GetPixelAlpha(1, 0, Transformation::None), 255) << k;
  }
  EXPECT_EQ(BitmapStrip(Image()).GetCelCount(), 0);
}

TEST_F(ImagePath, AHandleFromAnImageRegistersAnUnnamedStrip) {
  Image image(3, 2);
  image.SetPixel(2, 1, 0xFFFFFFFFu);
  {
    // The inner block ends the handle's life before the last check: its single reference goes with
    // it, and the entry then leaves the resources.
    BitmapStripHandle handle(image);
    EXPECT_EQ(handle.GetCelCount(), 1);
    EXPECT_EQ(handle.GetCelWidth(0), 3);
    EXPECT_EQ(resources->GetBitmapStripEntry(handle.GetStrip())->referenceCount, 1);
    EXPECT_EQ(resources->GetBitmapStripEntry(handle.GetStrip())->name, StringId());
  }
  EXPECT_EQ(resources->GetBitmapStripCount(), 0);
}

TEST_F(ImagePath, ANameThatIsNotAPictureFileIsDecodedAsAnImage) {
  testimage::Picture picture;
  picture.width = 2;
  picture.height = 4;  // two cels of 2 x 2, one above the other
  picture.cels = 1;
  picture.delays = {0};
  picture.pixels = {0xFFFF0000u, 0xFFFF0000u, 0xFFFF0000u, 0xFFFF0000u,
                    0xFF0000FFu, 0xFF0000FFu, 0xFF0000FFu, 0xFF0000FFu};
  AddFile("data/walk.tst", testimage::Encode(picture));
  // The file itself holds one cel of 2 x 4; the handle's second argument splits it, 4 rows / 2
  // cels = 2 rows each, from the top down.
  BitmapStripHandle handle("data/walk.tst", 2);
  ASSERT_EQ(handle.GetCelCount(), 2);
  EXPECT_EQ(handle.GetCelHeight(0), 2);
  EXPECT_EQ(handle.GetCel(0)->GetPixelColor(1, 1, Transformation::None), 0xF800);
  EXPECT_EQ(handle.GetCel(1)->GetPixelColor(0, 0, Transformation::None), 0x001F);
}

// The glyphs are cut from the layer pictures in the definition's folder: outline and fill.
TEST_F(ImagePath, AnXmlDefinitionCutsItsGlyphsFromTheLayerPictures) {
  const uint32_t o = 0xFF000000u, f = 0xFFFFFFFFu, _ = 0;
  testimage::Picture outline;
  outline.width = 6;
  outline.height = 3;
  outline.cels = 1;
  outline.delays = {0};
  outline.pixels = {o, o, o, _, o, _,  //
                    o, _, o, o, _, o,  //
                    o, o, o, _, o, _};
  testimage::Picture fill = outline;
  fill.pixels = {_, _, _, _, _, _,  //
                 _, f, _, _, f, _,  //
                 _, _, _, _, _, _};
  AddFile("fonts/big_outline.tst", testimage::Encode(outline));
  AddFile("fonts/big_fill.tst", testimage::Encode(fill));
  // O takes columns 0 to 2 and X columns 3 to 6 of a picture whose last column is 5. The layer
  // filenames carry no folder; they are found beside the XML file, under fonts/.
  platform.fileSystem->AddFile(
      "fonts/big.xml",
      std::string("<Font name=\"Big\" size=\"3\" lineSpacing=\"1\">"
                  "<Character ascii=\"79\" spacing=\"4\" x=\"0\" y=\"0\" width=\"3\" "
                  "height=\"3\"/>"
                  "<Character ascii=\"88\" spacing=\"4\" x=\"3\" y=\"0\" width=\"4\" "
                  "height=\"3\"/>"
                  "<Layer filename=\"big_outline.tst\"/><Layer filename=\"big_fill.tst\"/>"
                  "</Font>"));
  FontHandle font("fonts/big.xml");
  ASSERT_EQ(font.GetFont()->GetLayerCount(), 2);
  const Glyph& x = font.GetFont()->GetGlyph('X');
  ASSERT_EQ(x.layers.GetCount(), 2);
  EXPECT_EQ(x.layers.Get(0)->GetWidth(Transformation::None), 4);  // its fourth column is outside
  Bitmap_16bit target(9, 3);
  // A new target reads as 0, the same as the black outline, so a third colour is needed to keep
  // untouched pixels out of both results.
  target.Fill(0x1234, 255);
  font.Render(&target, 0, 0, "OX", 0, 0xFFFF, 255);
  const std::vector<std::string> black = ColourRows(target, 0x0000);
  const std::vector<std::string> white = ColourRows(target, 0xFFFF);
  // The spacing of 4 puts X at column 4. The outline dot in picture column 4 is X's glyph column
  // 1, so it lands at 4 + 1 = 5.
  EXPECT_EQ(black, (std::vector<std::string>{"###..#...", "#.#.#.#..", "###..#..."}));
  EXPECT_EQ(white, (std::vector<std::string>{".........", ".#...#...", "........."}));
}

// Rectangles of any size, also far outside the picture: each cut is at most the picture's
// size, so loading stays quick, and what lies outside the picture is transparent.
TEST_F(ImagePath, HugeGlyphRectanglesAreCutWithinThePicture) {
  testimage::Picture dot;
  dot.width = 2;
  dot.height = 2;
  dot.cels = 1;
  dot.delays = {0};
  dot.pixels = {0xFFFFFFFFu, 0, 0, 0};
  AddFile("fonts/dot.tst", testimage::Encode(dot));
  // A asks for far more than the 2 x 2 picture holds. B ends left of column 0, and its bottom
  // edge, 2147483647 + 2147483647, does not fit a 32-bit int, so plain int corner sums would
  // overflow here.
  platform.fileSystem->AddFile(
      "fonts/huge.xml",
      std::string("<Font name=\"Huge\" size=\"3\" lineSpacing=\"1\">"
                  "<Character ascii=\"65\" spacing=\"4\" x=\"0\" y=\"0\" width=\"2000000000\" "
                  "height=\"2000000000\"/>"
                  "<Character ascii=\"66\" spacing=\"4\" x=\"-2147483648\" y=\"2147483647\" "
                  "width=\"2147483647\" height=\"2147483647\"/>"
                  "<Layer filename=\"dot.tst\"/></Font>"));
  FontHandle font("fonts/huge.xml");
  const Glyph& a = font.GetFont()->GetGlyph('A');
  ASSERT_EQ(a.layers.GetCount(), 1);
  EXPECT_EQ(a.layers.Get(0)->GetWidth(Transformation::None), 2);
  EXPECT_EQ(a.layers.Get(0)->GetHeight(Transformation::None), 2);
  const Glyph& b = font.GetFont()->GetGlyph('B');
  // A rectangle that misses the picture altogether still gives the glyph its layer.
  ASSERT_EQ(b.layers.GetCount(), 1);
  Bitmap_16bit target(4, 2);
  font.Render(&target, 0, 0, "AB", 0, 0xFFFF, 255);
  EXPECT_EQ(ColourRows(target, 0xFFFF), (std::vector<std::string>{"#...", "...."}));
}

}  // namespace
