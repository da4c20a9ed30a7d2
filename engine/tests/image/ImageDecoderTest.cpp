/*
 * Checks how encoded bytes become an Image. The bytes are wrapped in a StaticBuffer and an Asset,
 * the registry finds a decoder that accepts them, and the Image constructor takes size, cels,
 * pixels and delays from it. The formats come from the testimage helpers, whose shared counters
 * tell which format tests ran, how many pixels were written and how many decoders are still alive.
 * The fixture resets those counters before a test and looks for leaked decoders after it. The
 * later tests cover heights that do not divide evenly, unknown data, impossible sizes and failing
 * memory.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Asset.h"
#include "FailingAllocator.h"
#include "Image.h"
#include "ImageDecoder.h"
#include "ImageDecoderRegistry.h"
#include "StaticBuffer.h"
#include "TestImageFormat.h"

namespace {

// The counters are shared by the whole process, so a test that compares them exactly has to use
// this fixture, or it would see calls left over from an earlier test.
class ImageDecoding : public ::testing::Test {
 protected:
  // Runs before each test, so registering must bear being repeated in one process.
  void SetUp() override {
    testimage::Register();
    testimage::GetCalls() = testimage::Calls();
  }
  // Runs once the test body has returned and its local images are gone, so a decoder that a
  // constructor forgot on a failure path shows up here too.
  void TearDown() override {
    // Every decoder the registry made was deleted again.
    EXPECT_EQ(testimage::GetCalls().decodersAlive, 0);
  }
};

testimage::Picture TwoCels() {
  testimage::Picture p;
  p.width = 3;
  p.height = 2;
  p.cels = 2;
  p.delays = {0.1f, 0.5f};
  // The 3 x 2 x 2 = 12 pixels all differ, so one read from the wrong place is noticed. The largest
  // colour, 11 x 0x010203 = 0x0B1621, does not reach the alpha byte.
  for (uint32_t i = 0; i < 12; i++) p.pixels.push_back(0xFF000000u | (i * 0x010203u));
  return p;
}

TEST_F(ImageDecoding, RegistryAsksTheTestsInOrderAndTheFirstAcceptingOneCreates) {
  const std::vector<uint8_t> bytes = testimage::Encode(TwoCels());
  StaticBuffer buffer(bytes.data(), static_cast<int32_t>(bytes.size()));
  Asset asset(&buffer);
  ImageDecoder* decoder = ImageDecoderRegistry::Create(asset);
  ASSERT_NE(decoder, nullptr);
  EXPECT_EQ(decoder->GetWidth(), 3);  // the first format's decoder, not the third's fixed 2 x 1
  EXPECT_EQ(testimage::GetCalls().firstTests, 1);
  EXPECT_EQ(testimage::GetCalls().secondTests, 0);
  EXPECT_EQ(testimage::GetCalls().thirdTests, 0);
  // The caller owns the decoder that Create returns; without this delete TearDown would still
  // count it as alive.
  delete decoder;

  const char two[] = "ZTESTTWO";
  // The length 8 leaves out the terminating zero of the literal.
  StaticBuffer twoBuffer(two, 8);
  Asset twoAsset(&twoBuffer);
  decoder = ImageDecoderRegistry::Create(twoAsset);
  ASSERT_NE(decoder, nullptr);
  EXPECT_EQ(decoder->GetWidth(), 2);
  EXPECT_EQ(testimage::GetCalls().secondTests, 1);
  delete decoder;

  const char other[] = "NOTANIMAGE";
  StaticBuffer otherBuffer(other, 10);
  Asset otherAsset(&otherBuffer);
  // The first two assets were accepted before the third test was reached, so its counter is still
  // 0 here and must become exactly 1.
  EXPECT_EQ(ImageDecoderRegistry::Create(otherAsset), nullptr);
  EXPECT_EQ(testimage::GetCalls().thirdTests, 1);  // every test was asked
}

TEST_F(ImageDecoding, ImageTakesSizeCelsPixelsAndDelaysFromTheDecoder) {
  const testimage::Picture p = TwoCels();
  const std::vector<uint8_t> bytes = testimage::Encode(p);
  StaticBuffer buffer(bytes.data(), static_cast<int32_t>(bytes.size()));
  Asset asset(&buffer);
  const Image image(asset);
  EXPECT_EQ(image.GetWidth(), 3);
  EXPECT_EQ(image.GetHeight(), 2);
  EXPECT_EQ(image.GetCelCount(), 2);
  EXPECT_FLOAT_EQ(image.GetCelDelay(0), 0.1f);
  EXPECT_FLOAT_EQ(image.GetCelDelay(1), 0.5f);
  EXPECT_FLOAT_EQ(image.GetCelDelay(2), 0.0f);
  EXPECT_FLOAT_EQ(image.GetCelDelay(-1), 0.0f);
  for (int cel = 0; cel < 2; cel++)
    for (int y = 0; y < 2; y++)
      for (int x = 0; x < 3; x++)
        EXPECT_EQ(image.GetPixel(x, y, cel), p.pixels[(cel * 2 + y) * 3 + x]) << x << y << cel;
}

TEST_F(ImageDecoding, CelCountFormStacksTheCelsAndDropsTheDelays) {
  // One 2 x 6 picture read as three cels of 2 x 2.
  testimage::Picture p;
  p.width = 2;
  p.height = 6;
  p.cels = 1;
  p.delays = {0.75f};
  for (uint32_t i = 0; i < 12; i++) p.pixels.push_back(0xFF000000u | i);
  const std::vector<uint8_t> bytes = testimage::Encode(p);
  StaticBuffer buffer(bytes.data(), static_cast<int32_t>(bytes.size()));
  Asset asset(&buffer);
  const Image image(asset, 3);
  EXPECT_EQ(image.GetWidth(), 2);
  EXPECT_EQ(image.GetHeight(), 2);
  EXPECT_EQ(image.GetCelCount(), 3);
  // Each cel holds 4 values, so this is value 2 x 4 + 1 x 2 + 1 = 11, and the first pixel of cel 1
  // below is value 4.
  EXPECT_EQ(image.GetPixel(1, 1, 2), 0xFF00000Bu);
  EXPECT_EQ(image.GetPixel(0, 0, 1), 0xFF000004u);
  EXPECT_FLOAT_EQ(image.GetCelDelay(0), 0.0f);

  // Cel count 1 takes the decoder's cel count and divides the height by it.
  const testimage::Picture two = TwoCels();
  const std::vector<uint8_t> twoBytes = testimage::Encode(two);
  StaticBuffer twoBuffer(twoBytes.data(), static_cast<int32_t>(twoBytes.size()));
  Asset twoAsset(&twoBuffer);
  // Two cels from the decoder turn the height of 2 into 2 / 2 = 1 row per cel, so cel 1 starts at
  // value 3 and its third pixel is value 5.
  const Image halves(twoAsset, 1);
  EXPECT_EQ(halves.GetCelCount(), 2);
  EXPECT_EQ(halves.GetWidth(), 3);
  EXPECT_EQ(halves.GetHeight(), 1);
  EXPECT_EQ(halves.GetPixel(2, 0, 1), two.pixels[5]);
}

TEST_F(ImageDecoding, HeightNotAMultipleOfTheCelCountStaysInsideTheStorage) {
  // 2 x 7 as three cels: 2 rows a cel, the seventh row unused. The decoder writes all 14
  // values; the sanitizers check that they land in the image's storage.
  testimage::Picture p;
  p.width = 2;
  p.height = 7;
  p.cels = 1;
  p.delays = {0.0f};
  for (uint32_t i = 0; i < 14; i++) p.pixels.push_back(0xFF000000u | i);
  const std::vector<uint8_t> bytes = testimage::Encode(p);
  StaticBuffer buffer(bytes.data(), static_cast<int32_t>(bytes.size()));
  Asset asset(&buffer);
  // 7 / 3 gives 2 rows, so GetPixel reaches only 2 x 2 x 3 = 12 values while the decoder writes
  // 14. Storage sized from the divided height would be two values short.
  Image image(asset, 3);
  EXPECT_EQ(testimage::GetCalls().pixelsWritten, 14);
  EXPECT_EQ(image.GetHeight(), 2);
  EXPECT_EQ(image.GetPixel(1, 1, 2), 0xFF00000Bu);
  // Copying and the filters below run on the same image, so they too are checked against storage
  // larger than the visible cels.
  const Image copy(image);
  EXPECT_EQ(copy.GetPixel(1, 1, 2), 0xFF00000Bu);
  image.Grow(1);
  image.Sharpen(1.0f);

  // The decoder reports two cels of 2 x 3 (12 values) and the caller asks for one cel: the
  // image is 2 x 1 per cel with two cels, and all 12 values are written into its storage.
  testimage::Picture q;
  q.width = 2;
  q.height = 3;
  q.cels = 2;
  q.delays = {0.0f, 0.0f};
  const std::vector<uint8_t> qBytes = testimage::Encode(q);
  StaticBuffer qBuffer(qBytes.data(), static_cast<int32_t>(qBytes.size()));
  Asset qAsset(&qBuffer);
  // Height 3 / 2 = 1, so only 2 x 1 x 2 = 4 of the 12 values belong to the visible cels.
  const Image stacked(qAsset, 1);
  EXPECT_EQ(stacked.GetCelCount(), 2);
  EXPECT_EQ(stacked.GetHeight(), 1);
}

TEST_F(ImageDecoding, NoDecoderGivesTheEmptyImageOrEmptyCels) {
  const char bytes[] = "SOMETHING ELSE";
  StaticBuffer buffer(bytes, sizeof bytes);
  Asset asset(&buffer);
  const Image image(asset);
  EXPECT_EQ(image.GetWidth(), 0);
  EXPECT_EQ(image.GetHeight(), 0);
  EXPECT_EQ(image.GetCelCount(), 0);
  EXPECT_EQ(image.GetPixels(), nullptr);

  // This form keeps the requested cel count even without a decoder, so a valid cel index does not
  // imply that there are pixels.
  const Image cels(asset, 4);
  EXPECT_EQ(cels.GetCelCount(), 4);
  EXPECT_EQ(cels.GetWidth(), 0);
  EXPECT_EQ(cels.GetHeight(), 0);
  EXPECT_EQ(cels.GetPixels(), nullptr);
  EXPECT_EQ(cels.GetPixel(0, 0, 3), 0u);

  // A named asset with no file system behind it has no source at all.
  Asset missing("nowhere/picture.png");
  const Image none(missing);
  EXPECT_EQ(none.GetPixels(), nullptr);
}

// Sizes a decoder may report from a damaged file: nothing is allocated or written for them.
TEST_F(ImageDecoding, ImpossibleSizesFromADecoderGiveAnImageWithoutPixels) {
  struct Case {
    int32_t width, height, cels;
  };
  // Several products overflow: 65536 x 65536 is 2^32 and wraps to 0 in 32 bits, 2^30 cubed wraps
  // to 0 even in 64 bits, and 46341 squared is just above the largest int32_t. In the last case
  // the pixel count of 2^30 fits, but at 4 bytes each the byte count is 2^32.
  const Case cases[] = {
      {-1, 4, 1},
      {4, -1, 1},
      {4, 4, -2},
      {0, 4, 1},
      {4, 4, 0},
      {65536, 65536, 1},
      {1 << 30, 1 << 30, 1 << 30},
      {46341, 46341, 1},
      {1, 1, 1 << 30},
  };
  for (const Case& c : cases) {
    testimage::Picture p;
    p.width = c.width;
    p.height = c.height;
    p.cels = c.cels;
    const std::vector<uint8_t> bytes = testimage::Encode(p);
    StaticBuffer buffer(bytes.data(), static_cast<int32_t>(bytes.size()));
    Asset asset(&buffer);
    // Cleared for each case, so the check at the end of the loop covers both constructors for this
    // size alone.
    testimage::GetCalls().pixelsWritten = 0;
    const Image image(asset);
    EXPECT_EQ(image.GetPixels(), nullptr) << c.width << " " << c.height << " " << c.cels;
    EXPECT_EQ(image.GetWidth(), 0);
    EXPECT_EQ(image.GetCelCount(), 0);
    const Image stacked(asset, 2);
    EXPECT_EQ(stacked.GetPixels(), nullptr) << c.width << " " << c.height << " " << c.cels;
    EXPECT_EQ(testimage::GetCalls().pixelsWritten, 0);
  }
}

TEST_F(ImageDecoding, CelCountBelowOneWithADecoderReadsNothing) {
  const std::vector<uint8_t> bytes = testimage::Encode(TwoCels());
  StaticBuffer buffer(bytes.data(), static_cast<int32_t>(bytes.size()));
  Asset asset(&buffer);
  // The data is valid and has a decoder, so it is the cel count of 0 that has to stop the read
  // before a division by it.
  const Image zero(asset, 0);
  EXPECT_EQ(zero.GetPixels(), nullptr);
  EXPECT_EQ(zero.GetCelCount(), 0);
  EXPECT_EQ(zero.GetHeight(), 0);
  EXPECT_EQ(testimage::GetCalls().pixelsWritten, 0);
}

TEST_F(ImageDecoding, OutOfMemoryGivesTheEmptyImageAndDeletesTheDecoder) {
  const std::vector<uint8_t> bytes = testimage::Encode(TwoCels());
  StaticBuffer buffer(bytes.data(), static_cast<int32_t>(bytes.size()));
  Asset asset(&buffer);
  // Created after the bytes, buffer and asset, so their setup is finished before allocations start
  // to fail.
  FailingAllocator failing(0);
  const Image image(asset);
  EXPECT_EQ(image.GetPixels(), nullptr);
  EXPECT_EQ(image.GetWidth(), 0);
  const Image stacked(asset, 2);
  EXPECT_EQ(stacked.GetPixels(), nullptr);
}

}  // namespace
