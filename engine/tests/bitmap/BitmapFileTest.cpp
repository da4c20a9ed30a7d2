/*
 * Checks how the bitmap kinds are written to and read from files. Small helpers put files together
 * byte by byte from a magic, 32-bit words and a data block, and run them through Load, Save,
 * ReadData or WriteData on memory buffers. The tests cover a round trip for each kind, older file
 * forms, refused files that must leave a bitmap unchanged, blocks that end early and saving to a
 * read-only buffer.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Bitmap_16bit.h"
#include "Bitmap_16bitAlpha.h"
#include "Bitmap_16bitAlphaCrop.h"
#include "Bitmap_Alpha.h"
#include "Bitmap_RLE16.h"
#include "Bitmap_RLE8.h"
#include "DynamicBuffer.h"
#include "RunLengthReference.h"

namespace {

// Gives the whole file. Save receives the asset unopened, whereas Block has to call Create before
// WriteData.
std::vector<uint8_t> Saved(Bitmap& bitmap) {
  DynamicBuffer buffer(64);
  Asset asset(&buffer);
  bitmap.Save(asset);
  return std::vector<uint8_t>(buffer.GetData(), buffer.GetData() + buffer.GetSize());
}

// Gives the data block alone, without magic, version or cel count, so a test can put its own
// header in front of it.
std::vector<uint8_t> Block(Bitmap& bitmap) {
  DynamicBuffer buffer(64);
  Asset asset(&buffer);
  asset.Create();
  bitmap.WriteData(asset);
  return std::vector<uint8_t>(buffer.GetData(), buffer.GetData() + buffer.GetSize());
}

void Load(Bitmap& bitmap, const std::vector<uint8_t>& bytes) {
  StaticBuffer buffer(bytes.data(), static_cast<int32_t>(bytes.size()));
  Asset asset(&buffer);
  bitmap.Load(asset);
}

// The magic is stored without its terminating zero, so the next field follows directly after its
// last letter.
std::vector<uint8_t> File(const char* magic, const std::vector<uint8_t>& rest) {
  std::vector<uint8_t> out(magic, magic + std::strlen(magic));
  out.insert(out.end(), rest.begin(), rest.end());
  return out;
}

std::vector<uint8_t> U32s(std::initializer_list<uint32_t> values) {
  std::vector<uint8_t> out;
  for (uint32_t v : values) ref::PutU32(out, v);
  return out;
}

// Takes the left side by value and appends to that copy, so header, block and pixel bytes can be
// chained without changing the parts.
std::vector<uint8_t> operator+(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Every kind: type id, container magic and cel count, and a save-load round trip that keeps
// every field and pixel.
TEST(BitmapFile, EveryKindSavesItsContainerAndLoadsItBack) {
  ref::Rng rng(8);
  Bitmap_16bit plain(3, 2);
  Bitmap_16bitAlpha alpha(2, 2);
  Bitmap_Alpha mask(4, 1);
  for (int i = 0; i < 6; i++)
    plain.SetPixelColor(i % 3, i / 3, rng.Next() & 0xFFFF, Transformation::None);
  for (int i = 0; i < 4; i++) {
    alpha.SetPixelColor(i % 2, i / 2, rng.Next() & 0xFFFF, Transformation::None);
    alpha.SetPixelAlpha(i % 2, i / 2, rng.Alpha(), Transformation::None);
    mask.SetPixelAlpha(i, 0, rng.Alpha(), Transformation::None);
  }
  Bitmap_16bitAlphaCrop crop;
  // The words are logical size 20 x 10, offset (7, 3) and stored size 1 x 1. One colour follows,
  // low byte first, so 0x34, 0x12 reads as 0x1234, and then its alpha 0x80.
  ref::ReadBlock(crop, U32s({20, 10, 7, 3, 1, 1}) + std::vector<uint8_t>{0x34, 0x12, 0x80});
  ref::Picture p = ref::RandomPicture(rng, 9, 5, 1, 1, 6, 3, 5);
  Bitmap_RLE8 rle8;
  ref::ReadBlock(rle8, ref::Rle8Block(p, ref::RandomColors(rng, 5), 1, ref::Rle8ColorStream(p),
                                      ref::Rle8AlphaStream(p)));
  ref::Picture q = ref::RandomPicture(rng, 9, 5, 2, 1, 6, 3, 0);
  Bitmap_RLE16 rle16;
  ref::ReadBlock(rle16, ref::Rle16Block(q, ref::Rle16Stream(q, false), ref::Rle16Stream(q, true)));

  // One row for each kind: bitmap points at a local of the test, while fresh owns the empty bitmap
  // that the saved file is loaded into.
  struct Case {
    Bitmap* bitmap;
    const char* type;
    const char* magic;
    uint32_t cels;
    std::unique_ptr<Bitmap> fresh;
  } cases[] = {
      {&plain, "Bitmap_16bit", "ZLM16BIT", 0, std::unique_ptr<Bitmap>(new Bitmap_16bit())},
      {&alpha, "Bitmap_16bitAlpha", "ZLM16BAL", 0,
       std::unique_ptr<Bitmap>(new Bitmap_16bitAlpha())},
      {&mask, "Bitmap_Alpha", "ZLMALPHA", 0, std::unique_ptr<Bitmap>(new Bitmap_Alpha())},
      {&crop, "Bitmap_16bitAlphaCrop", "ZLM16BAC", 0,
       std::unique_ptr<Bitmap>(new Bitmap_16bitAlphaCrop())},
      {&rle8, "Bitmap_RLE8", "ZLMRLE8B", 1, std::unique_ptr<Bitmap>(new Bitmap_RLE8())},
      {&rle16, "Bitmap_RLE16", "ZLMRLE16", 0, std::unique_ptr<Bitmap>(new Bitmap_RLE16())},
  };
  for (Case& c : cases) {
    EXPECT_EQ(c.bitmap->GetType(), StringId(c.type));
    EXPECT_STREQ(c.bitmap->GetType().GetString(), c.type);
    const std::vector<uint8_t> file = Saved(*c.bitmap);
    // The expected file is the magic, version 0, the cel count and the data block. The count is 1
    // for the Bitmap_RLE8 row and 0 for the others.
    EXPECT_EQ(file, File(c.magic, U32s({0, c.cels})) + Block(*c.bitmap)) << c.type;
    Load(*c.fresh, file);
    // Writing the loaded bitmap again must give the same bytes, which also covers fields that no
    // pixel shows.
    EXPECT_EQ(Block(*c.fresh), Block(*c.bitmap)) << c.type;
    EXPECT_EQ(c.fresh->GetWidth(Transformation::None), c.bitmap->GetWidth(Transformation::None));
    // Runs from -1 to one past the largest picture, 20 x 10, so reads just outside are compared
    // too.
    for (int y = -1; y < 11; y++) {
      for (int x = -1; x < 21; x++) {
        ASSERT_EQ(c.fresh->GetPixelAlpha(x, y, Transformation::None),
                  c.bitmap->GetPixelAlpha(x, y, Transformation::None))
            << c.type;
        ASSERT_EQ(c.fresh->GetPixelColor(x, y, Transformation::None),
                  c.bitmap->GetPixelColor(x, y, Transformation::None))
            << c.type;
      }
    }
  }
  // The crop of one visible pixel at (7, 3) of 20 x 10.
  EXPECT_EQ(crop.GetPixelAlpha(7, 3, Transformation::None), 0x80);
  EXPECT_EQ(crop.GetPixelColor(7, 3, Transformation::None), 0x1234);
  // Inside the picture but left of the stored pixel, so it reads as clear.
  EXPECT_EQ(crop.GetPixelAlpha(6, 3, Transformation::None), 0);
  EXPECT_EQ(crop.GetWidth(Transformation::None), 20);
}

TEST(BitmapFile, OlderFormsAreRead) {
  Bitmap_16bit plain;
  // In this older form the size follows the version directly, with no cel count between them.
  Load(plain, File("ZELMO_BM", U32s({0, 1, 1}) + std::vector<uint8_t>{0xCD, 0xAB}));
  EXPECT_EQ(plain.GetPixelColor(0, 0, Transformation::None), 0xABCD);

  Bitmap_16bitAlpha alpha;
  Load(alpha, File("ZELMO_ABM", U32s({0, 1, 1}) + std::vector<uint8_t>{1, 0, 77}));
  EXPECT_EQ(alpha.GetPixelAlpha(0, 0, Transformation::None), 77);
  Bitmap_16bitAlpha wrongByte;
  // Differs from the accepted file in the ninth letter alone, which shows that the letter after
  // the first eight is compared for this kind.
  Load(wrongByte, File("ZELMO_ABX", U32s({0, 1, 1}) + std::vector<uint8_t>{1, 0, 77}));
  EXPECT_EQ(wrongByte.GetWidth(Transformation::None), 0);

  Bitmap_Alpha mask;
  Load(mask, File("ZELMO_AM", U32s({0, 2, 1}) + std::vector<uint8_t>{5, 6}));
  EXPECT_EQ(mask.GetPixelAlpha(1, 0, Transformation::None), 6);

  // The old cropped body keeps offsets and stored size in 16 bits.
  Bitmap_16bitAlphaCrop crop;
  std::vector<uint8_t> body = U32s({0, 8, 4});
  // Offset (2, 1) and stored size 1 x 1, after the 32-bit logical size 8 x 4.
  for (uint16_t v : {2, 1, 1, 1}) ref::PutU16(body, v);
  body.insert(body.end(), {0x21, 0x43, 200});
  Load(crop, File("ZELMO_CABM", body));
  EXPECT_EQ(crop.GetPixelColor(2, 1, Transformation::None), 0x4321);
  EXPECT_EQ(crop.GetPixelAlpha(2, 1, Transformation::None), 200);
  EXPECT_EQ(crop.GetHeight(Transformation::None), 4);

  ref::Picture p;
  p.width = 2;
  p.height = 1;
  p.dataWidth = 2;
  p.dataHeight = 1;
  // The same block serves all three Bitmap_RLE8 cases below, so only the header decides whether it
  // is read.
  const std::vector<uint8_t> rle8Block = ref::Rle8Block(p, {0x0F0F}, 0, {0x02, 0}, {});
  Bitmap_RLE8 rle8;
  Load(rle8, File("ZELMO_RLE", U32s({0, 1})) + rle8Block);
  EXPECT_EQ(rle8.GetPixelAlpha(1, 0, Transformation::None), 255);
  Bitmap_RLE8 anyByte;  // the byte after the old magic is not compared
  Load(anyByte, File("ZELMO_RLZ", U32s({0, 1})) + rle8Block);
  EXPECT_EQ(anyByte.GetPixelAlpha(1, 0, Transformation::None), 255);
  Bitmap_RLE8 noCels;  // a container with cel count 0 reads nothing here
  Load(noCels, File("ZLMRLE8B", U32s({0, 0})) + rle8Block);
  EXPECT_EQ(noCels.GetWidth(Transformation::None), 0);

  const std::vector<uint8_t> rle16Block = ref::Rle16Block(p, {0, 0, 1, 0, 0x34, 0x12}, {});
  Bitmap_RLE16 rle16;
  Load(rle16, File("ZELMO_RLE16", U32s({0})) + rle16Block);
  EXPECT_EQ(rle16.GetPixelAlpha(0, 0, Transformation::None), 255);
  Bitmap_RLE16 wrong;
  // Only the last letter of the magic is different, and that is enough for the file to be refused.
  Load(wrong, File("ZELMO_RLE17", U32s({0})) + rle16Block);
  EXPECT_EQ(wrong.GetWidth(Transformation::None), 0);
}

TEST(BitmapFile, ForeignMagicsAndVersionsLeaveTheBitmapAsItWas) {
  Bitmap_16bit bitmap(2, 2);
  bitmap.Fill(0x1234, 255);
  // The first three would give a 1 x 1 picture if their header were accepted, so the width of 2
  // shows that they were refused.
  const std::vector<std::vector<uint8_t>> files = {
      File("ZLM16BIT", U32s({1, 0, 1, 1, 0})),  // version 1
      File("ZLM16BAL", U32s({0, 0, 1, 1, 0})),  // another kind's magic
      File("ZELMO_BM", U32s({2, 1, 1, 0})),     // old form, version 2
      File("ZLM16B", {}),                       // too short for a magic
      {},
  };
  // All files go into the same bitmap in turn, so it must come through each refusal with size and
  // pixels intact.
  for (const auto& file : files) {
    Load(bitmap, file);
    EXPECT_EQ(bitmap.GetWidth(Transformation::None), 2);
    EXPECT_EQ(bitmap.GetPixelColor(1, 1, Transformation::None), 0x1234);
  }
}

TEST(BitmapFile, ShortBlocksKeepWhatWasRead) {
  // Data width 0: no colour data and a logical size of 0 x (data height).
  Bitmap_16bit empty;
  ref::ReadBlock(empty, U32s({0, 5}));
  EXPECT_EQ(empty.GetColorData(), nullptr);
  EXPECT_EQ(empty.GetWidth(Transformation::None), 0);
  EXPECT_EQ(empty.GetHeight(Transformation::None), 5);
  // Two of four colours present: the rest read as 0.
  Bitmap_16bit cut;
  // A 2 x 2 picture needs 8 colour bytes and gets 5. The fifth is half of the third colour, and
  // that pixel, (0, 1), reads 0 instead of 3.
  ref::ReadBlock(cut, U32s({2, 2}) + std::vector<uint8_t>{1, 0, 2, 0, 3});
  EXPECT_EQ(cut.GetPixelColor(1, 0, Transformation::None), 2);
  EXPECT_EQ(cut.GetPixelColor(0, 1, Transformation::None), 0);
  // A run-length stream longer than the file holds what is there.
  Bitmap_RLE8 rle;
  std::vector<uint8_t> block;
  for (uint16_t v : {2, 1, 2, 1}) ref::PutU16(block, v);
  block.push_back(1);
  ref::PutU16(block, 0x7777);
  block.push_back(0);
  // The stream claims 0xFFFFFFF0 bytes, which is -16 as a signed number, while two follow. The
  // size kept must be the 2 bytes found, not the claim.
  ref::PutU32(block, 0xFFFFFFF0u);
  block.insert(block.end(), {0x02, 0});
  ref::ReadBlock(rle, block);
  EXPECT_EQ(rle.GetColorStreamSize(), 2u);
  EXPECT_EQ(rle.GetPixelAlpha(1, 0, Transformation::None), 255);
  // Reading again replaces what the bitmap held.
  ref::ReadBlock(rle, {});
  EXPECT_EQ(rle.GetColorStreamSize(), 0u);
  EXPECT_EQ(rle.GetPixelAlpha(1, 0, Transformation::None), 0);
}

TEST(BitmapFile, SaveToAReadOnlySourceWritesNothing) {
  Bitmap_16bit bitmap(1, 1);
  std::vector<uint8_t> bytes(4, 0);
  StaticBuffer buffer(bytes.data(), 4);
  Asset asset(&buffer);
  bitmap.Save(asset);
  EXPECT_EQ(bytes, std::vector<uint8_t>(4, 0));
  // The crop of a fully clear picture writes its sizes and no pixel arrays.
  Bitmap_16bitAlphaCrop crop;
  // Logical size 12 x 9 with an empty stored rectangle: the width must still read 12, and each
  // pixel is clear.
  ref::ReadBlock(crop, U32s({12, 9, 0, 0, 0, 0}));
  EXPECT_EQ(Block(crop), U32s({12, 9, 0, 0, 0, 0}));
  EXPECT_EQ(crop.GetPixelAlpha(3, 3, Transformation::None), 0);
  EXPECT_EQ(crop.GetWidth(Transformation::None), 12);
}

}  // namespace
