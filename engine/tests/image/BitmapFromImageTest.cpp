/*
 * Builds bitmaps of several kinds from Image objects and compares their sizes, colours, alphas and
 * cropped boxes with values found independently. Hand-picked pixels give exact constants, while
 * seeded noise is compared with ToRGB565, the top byte of the source pixel or a separate
 * DitherImageTo565 call. Later tests send bitmaps through Save and Load and build them under a
 * FailingAllocator. The tests share no state beyond constants and helpers, so they can run in any
 * order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Asset.h"
#include "Bitmap_16bit.h"
#include "Bitmap_16bitAlpha.h"
#include "Bitmap_16bitAlphaCrop.h"
#include "Bitmap_Alpha.h"
#include "Bitmap_RLE16.h"
#include "Bitmap_RLE8.h"
#include "ColorQuantization.h"
#include "DynamicBuffer.h"
#include "FailingAllocator.h"
#include "Image.h"
#include "ImageTestSupport.h"
#include "StaticBuffer.h"

namespace {

using imagetest::Argb;
const Transformation kNone = Transformation::None;

// Fills whole 32-bit pixels, so the alpha byte is noise as well as the colours. The seed picks the
// picture, which keeps a failure repeatable.
Image Noise(uint32_t seed, int w, int h) {
  imagetest::Rng rng(seed);
  Image image(w, h);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) image.SetPixel(x, y, rng.Next());
  return image;
}

// A failing ASSERT leaves only this helper, not the test that called it, so the caller's later
// checks still run.
void ExpectSameImage(const Image& a, const Image& b) {
  ASSERT_EQ(a.GetWidth(), b.GetWidth());
  ASSERT_EQ(a.GetHeight(), b.GetHeight());
  for (int y = 0; y < a.GetHeight(); y++)
    for (int x = 0; x < a.GetWidth(); x++) ASSERT_EQ(a.GetPixel(x, y), b.GetPixel(x, y));
}

TEST(BitmapFromImage, EmptyImageGivesEmptyBitmapsOfEveryKind) {
  const Image empty;
  std::vector<std::unique_ptr<Bitmap>> bitmaps;
  bitmaps.emplace_back(new Bitmap_16bit(empty, true));
  bitmaps.emplace_back(new Bitmap_16bitAlpha(empty, false));
  bitmaps.emplace_back(new Bitmap_16bitAlphaCrop(empty, true));
  // The form with a mask gets an empty mask too, so the two sizes agree and this is not the
  // mismatch case.
  bitmaps.emplace_back(new Bitmap_16bitAlphaCrop(empty, empty, false));
  bitmaps.emplace_back(new Bitmap_Alpha(empty, true));
  bitmaps.emplace_back(new Bitmap_RLE8(empty, true));
  bitmaps.emplace_back(new Bitmap_RLE16(empty, false));
  for (const auto& b : bitmaps) {
    EXPECT_EQ(b->GetWidth(kNone), 0);
    EXPECT_EQ(b->GetHeight(kNone), 0);
    EXPECT_EQ(b->GetColorData(), nullptr);
    EXPECT_EQ(b->GetAlphaData(), nullptr);
    EXPECT_EQ(b->GetDataWidth(), 0);
  }
}

TEST(BitmapFromImage, PlainKindsTruncateOrDitherWithoutChangingTheImage) {
  const Image image = Noise(3, 11, 7);
  const Image before(image);
  std::vector<uint16_t> dithered(11 * 7);
  // This separate call supplies the expected colours, stored row by row: pixel (x, y) is at y * 11
  // + x.
  ASSERT_TRUE(DitherImageTo565(image, dithered.data()));

  Bitmap_16bit plain(image, false);
  Bitmap_16bit dither(image, true);
  Bitmap_16bitAlpha withAlpha(image, false);
  Bitmap_16bitAlpha withAlphaDither(image, true);
  // Checked after all four conversions, because the loop below reads its expected values from
  // image and would be misled if a dither had written into it.
  ExpectSameImage(image, before);
  for (int y = 0; y < 7; y++)
    for (int x = 0; x < 11; x++) {
      const uint32_t p = image.GetPixel(x, y);
      EXPECT_EQ(plain.GetPixelColor(x, y, kNone), ToRGB565(p));
      EXPECT_EQ(withAlpha.GetPixelColor(x, y, kNone), ToRGB565(p));
      EXPECT_EQ(dither.GetPixelColor(x, y, kNone), dithered[y * 11 + x]);
      EXPECT_EQ(withAlphaDither.GetPixelColor(x, y, kNone), dithered[y * 11 + x]);
      EXPECT_EQ(withAlpha.GetPixelAlpha(x, y, kNone), p >> 24);
      EXPECT_EQ(withAlphaDither.GetPixelAlpha(x, y, kNone), p >> 24);
    }
  EXPECT_EQ(plain.GetAlphaData(), nullptr);
  EXPECT_EQ(plain.GetWidth(kNone), 11);
  EXPECT_EQ(withAlpha.GetHeight(kNone), 7);

  // Dithering the image twice gives the same bitmap both times.
  Bitmap_16bit again(image, true);
  for (int y = 0; y < 7; y++)
    for (int x = 0; x < 11; x++)
      EXPECT_EQ(again.GetPixelColor(x, y, kNone), dither.GetPixelColor(x, y, kNone));
}

TEST(BitmapFromImage, OnlyCelZeroIsUsedAndAnImageWithoutCelsGivesZeros) {
  Image cels(2, 1, 2);
  cels.SetPixel(0, 0, 0, Argb(10, 0xF8, 0, 0));
  // Cel 1 differs in both colour and alpha, so reading the wrong cel would fail both checks. Cel 0
  // gives 0xF8 >> 3 = 31, and 31 << 11 = 0xF800.
  cels.SetPixel(0, 0, 1, Argb(20, 0, 0xFC, 0));
  Bitmap_16bitAlpha bitmap(cels, false);
  EXPECT_EQ(bitmap.GetPixelColor(0, 0, kNone), 0xF800);
  EXPECT_EQ(bitmap.GetPixelAlpha(0, 0, kNone), 10);

  // A size without cels is not the same as an empty image: the bitmap keeps 3 x 2 and owns a
  // zeroed colour block.
  const Image noCels(3, 2, 0);
  Bitmap_16bit zeros(noCels, true);
  EXPECT_EQ(zeros.GetWidth(kNone), 3);
  // Has to be an ASSERT, since the loop below reads through this pointer.
  ASSERT_NE(zeros.GetColorData(), nullptr);
  for (int i = 0; i < 6; i++) EXPECT_EQ(zeros.GetColorData()[i], 0);
}

// The flag picks the source of the alpha: true averages red, green and blue and ignores the alpha
// byte, false copies the alpha byte. Pure red gives 255 / 3 = 85. The last pixel gives (10 + 20 +
// 31) / 3 = 61 / 3, cut to 20, where the alpha byte would give 7.
TEST(BitmapFromImage, AlphaFromTheAlphaByteOrFromGrey) {
  const Image image = [] {
    Image i(3, 1);
    i.SetPixel(0, 0, Argb(255, 255, 255, 255));
    i.SetPixel(1, 0, Argb(255, 255, 0, 0));
    i.SetPixel(2, 0, Argb(7, 10, 20, 31));
    return i;
  }();
  Bitmap_Alpha grey(image, true);
  Bitmap_Alpha alpha(image, false);
  const uint8_t greys[] = {255, 85, 20};
  const uint8_t alphas[] = {255, 255, 7};
  for (int x = 0; x < 3; x++) {
    EXPECT_EQ(grey.GetPixelAlpha(x, 0, kNone), greys[x]);
    EXPECT_EQ(alpha.GetPixelAlpha(x, 0, kNone), alphas[x]);
  }
  EXPECT_EQ(grey.GetColorData(), nullptr);
}

TEST(BitmapFromImage, CropKeepsTheBoxOfTheVisiblePixels) {
  Image image(20, 10);
  // One visible pixel makes the box 1 x 1 at (7, 3), while lookups still use picture coordinates.
  // Full red 0xF800 and full green 0x07E0 combine to 0xFFE0.
  image.SetPixel(7, 3, Argb(99, 0xF8, 0xFC, 0));
  Bitmap_16bitAlphaCrop one(image, false);
  EXPECT_EQ(one.GetWidth(kNone), 20);
  EXPECT_EQ(one.GetHeight(kNone), 10);
  EXPECT_EQ(one.GetDataOffsetX(), 7);
  EXPECT_EQ(one.GetDataOffsetY(), 3);
  EXPECT_EQ(one.GetDataWidth(), 1);
  EXPECT_EQ(one.GetDataHeight(), 1);
  EXPECT_EQ(one.GetPixelAlpha(7, 3, kNone), 99);
  EXPECT_EQ(one.GetPixelColor(7, 3, kNone), 0xFFE0);
  EXPECT_EQ(one.GetPixelAlpha(6, 3, kNone), 0);

  // Fully transparent: the logical size stays, nothing is stored, and the data block says so.
  Image clear(6, 4);
  // White with alpha 0 shows that the box is found from alpha alone; colour does not make a pixel
  // visible.
  clear.SetPixel(1, 1, 0x00FFFFFFu);
  Bitmap_16bitAlphaCrop empty(clear, true);
  EXPECT_EQ(empty.GetWidth(kNone), 6);
  EXPECT_EQ(empty.GetHeight(kNone), 4);
  EXPECT_EQ(empty.GetDataWidth(), 0);
  EXPECT_EQ(empty.GetColorData(), nullptr);
  for (int y = 0; y < 4; y++)
    for (int x = 0; x < 6; x++) EXPECT_EQ(empty.GetPixelAlpha(x, y, kNone), 0);
  Bitmap_16bitAlpha target(6, 4);
  // A background other than zero reveals any write by the empty bitmap's Blit.
  target.Fill(0x1234, 255);
  empty.Blit(&target, 0, 0, 0xFFFF, 255, kNone, false);
  EXPECT_EQ(target.GetPixelColor(1, 1, kNone), 0x1234);
  DynamicBuffer written(64);
  Asset out(&written);
  out.Create();
  empty.WriteData(out);
  EXPECT_EQ(written.GetSize(), 24);  // six uint32 fields and no pixels
  const uint32_t* fields = reinterpret_cast<const uint32_t*>(written.GetData());
  EXPECT_EQ(fields[0], 6u);
  EXPECT_EQ(fields[4], 0u);
  EXPECT_EQ(fields[5], 0u);
}

TEST(BitmapFromImage, CropDitherUsesTheWholePicture) {
  Image image = Noise(12, 9, 8);
  // Clears the alpha of the three left columns and two top rows, and sets the lowest alpha bit
  // elsewhere so that noise with alpha 0 becomes 1. The box is therefore exactly x 3 to 8 and y 2
  // to 7, whatever the noise holds. The cleared pixels keep their colours, which still enter the
  // dither of the whole picture.
  for (int y = 0; y < 8; y++)
    for (int x = 0; x < 9; x++)
      image.SetPixel(x, y,
                     (x < 3 || y < 2) ? image.GetPixel(x, y) & 0x00FFFFFFu
                                      : image.GetPixel(x, y) | 0x01000000u);
  const Image before(image);
  std::vector<uint16_t> whole(9 * 8);
  ASSERT_TRUE(DitherImageTo565(image, whole.data()));
  Bitmap_16bitAlphaCrop crop(image, true);
  ExpectSameImage(image, before);
  ASSERT_EQ(crop.GetDataOffsetX(), 3);
  ASSERT_EQ(crop.GetDataOffsetY(), 2);
  for (int y = 2; y < 8; y++)
    for (int x = 3; x < 9; x++) {
      // Both sides are indexed by picture coordinates, not by position within the box.
      EXPECT_EQ(crop.GetPixelColor(x, y, kNone), whole[y * 9 + x]) << x << "," << y;
      EXPECT_EQ(crop.GetPixelAlpha(x, y, kNone), image.GetPixel(x, y) >> 24);
    }
}

TEST(BitmapFromImage, CropWithAMaskReadsTheMasksBlueByte) {
  const Image colour = Noise(4, 5, 5);
  Image mask(5, 5);
  // Full alpha, red and green with blue 0 must hide everything; the two pixels set later have only
  // blue and must show.
  for (int y = 0; y < 5; y++)
    for (int x = 0; x < 5; x++) mask.SetPixel(x, y, Argb(255, 255, 255, 0));  // blue 0
  Bitmap_16bitAlphaCrop none(colour, mask, false);
  EXPECT_EQ(none.GetWidth(kNone), 5);
  EXPECT_EQ(none.GetDataWidth(), 0);
  EXPECT_EQ(none.GetColorData(), nullptr);

  mask.SetPixel(1, 2, Argb(0, 0, 0, 200));
  mask.SetPixel(3, 3, Argb(0, 0, 0, 255));
  Bitmap_16bitAlphaCrop masked(colour, mask, false);
  // The visible pixels (1, 2) and (3, 3) span x 1 to 3 and y 2 to 3, hence a box of 3 x 2. Pixel
  // (2, 2) lies inside it but keeps alpha 0.
  EXPECT_EQ(masked.GetDataOffsetX(), 1);
  EXPECT_EQ(masked.GetDataOffsetY(), 2);
  EXPECT_EQ(masked.GetDataWidth(), 3);
  EXPECT_EQ(masked.GetDataHeight(), 2);
  EXPECT_EQ(masked.GetPixelAlpha(1, 2, kNone), 200);
  EXPECT_EQ(masked.GetPixelAlpha(3, 3, kNone), 255);
  EXPECT_EQ(masked.GetPixelAlpha(2, 2, kNone), 0);
  EXPECT_EQ(masked.GetPixelColor(3, 3, kNone), ToRGB565(colour.GetPixel(3, 3)));

  // A mask of another size gives a bitmap with no logical size at all, unlike the fully hidden
  // case above, which keeps its width of 5.
  const Image smaller(5, 4);
  Bitmap_16bitAlphaCrop mismatch(colour, smaller, true);
  EXPECT_EQ(mismatch.GetWidth(kNone), 0);
  EXPECT_EQ(mismatch.GetHeight(kNone), 0);
  EXPECT_EQ(mismatch.GetColorData(), nullptr);
}

TEST(BitmapFromImage, CropBoxBeyondSixteenBitsIsLeftEmpty) {
  // Visible pixels at both ends force a box 65537 wide, two more than 16 bits can hold; cut to 16
  // bits it would read as 1. The logical width is still kept whole.
  Image wide(65537, 1);
  wide.SetPixel(0, 0, Argb(255, 1, 2, 3));
  wide.SetPixel(65536, 0, Argb(255, 1, 2, 3));
  Bitmap_16bitAlphaCrop crop(wide, false);
  EXPECT_EQ(crop.GetWidth(kNone), 65537);
  EXPECT_EQ(crop.GetDataWidth(), 0);
  EXPECT_EQ(crop.GetColorData(), nullptr);
}

TEST(BitmapFromImage, MadeBitmapsSurviveTheirPictureFiles) {
  const Image image = Noise(21, 13, 6);
  std::vector<std::unique_ptr<Bitmap>> made;
  made.emplace_back(new Bitmap_16bitAlphaCrop(image, true));
  made.emplace_back(new Bitmap_RLE8(image, false));
  made.emplace_back(new Bitmap_RLE16(image, true));
  // Index k pairs the two lists, so both must hold the same kinds in the same order.
  std::vector<std::unique_ptr<Bitmap>> loaded;
  loaded.emplace_back(new Bitmap_16bitAlphaCrop());
  loaded.emplace_back(new Bitmap_RLE8());
  loaded.emplace_back(new Bitmap_RLE16());
  for (size_t k = 0; k < made.size(); k++) {
    DynamicBuffer file(256);
    Asset out(&file);
    made[k]->Save(out);
    StaticBuffer in(file);
    Asset reader(&in);
    loaded[k]->Load(reader);
    Bitmap_16bitAlpha a(13, 6), b(13, 6);
    // Both targets start from the same colour, so partly transparent pixels blend alike and any
    // difference comes from the bitmaps.
    a.Fill(0x5555, 255);
    b.Fill(0x5555, 255);
    made[k]->Blit(&a, 0, 0, 0xFFFF, 255, kNone, false);
    loaded[k]->Blit(&b, 0, 0, 0xFFFF, 255, kNone, false);
    for (int y = 0; y < 6; y++)
      for (int x = 0; x < 13; x++) {
        ASSERT_EQ(a.GetPixelColor(x, y, kNone), b.GetPixelColor(x, y, kNone)) << k;
        ASSERT_EQ(made[k]->GetPixelAlpha(x, y, kNone), image.GetPixel(x, y) >> 24) << k;
        ASSERT_EQ(loaded[k]->GetPixelAlpha(x, y, kNone), image.GetPixel(x, y) >> 24) << k;
      }
  }
}

TEST(BitmapFromImage, OutOfMemoryGivesEmptyBitmaps) {
  const Image image = Noise(1, 8, 8);
  for (int successes = 0; successes < 3; successes++) {
    // Declared after image, so the picture is built before the allocator is in place, and before
    // the bitmaps, so they are destroyed while it still exists.
    FailingAllocator failing(successes);
    Bitmap_16bit a(image, true);
    Bitmap_16bitAlpha b(image, true);
    Bitmap_16bitAlphaCrop c(image, true);
    Bitmap_Alpha d(image, false);
    Bitmap_RLE8 e(image, true);
    Bitmap_RLE16 f(image, true);
    // Whatever was made is whole: colour data of a bitmap that has any covers its area.
    if (a.GetColorData()) {
      EXPECT_EQ(a.GetDataWidth(), 8);
    }
    // Colour and alpha go together: without colour there must be no alpha left behind. The last
    // three bitmaps have no checks of their own and need only be built and destroyed without a
    // crash.
    if (!b.GetColorData()) {
      EXPECT_EQ(b.GetAlphaData(), nullptr);
    }
    if (!c.GetColorData()) {
      EXPECT_EQ(c.GetAlphaData(), nullptr);
    }
  }
}

}  // namespace
