// The picture writer: what it writes is what the engine's strip reader and each kind's Load
// read back, cel for cel.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "Asset.h"
#include "Bitmap.h"
#include "BitmapStrip.h"
#include "Bitmap_16bit.h"
#include "PictureWriter.h"
#include "StaticBuffer.h"
#include "StringId.h"

namespace fs = std::filesystem;

namespace {

// Two cels of 6 x 4: a clear border, colours already in RGB565 (so dithering keeps them), one
// translucent pixel in the second cel.
Image TwoCels() {
  // Colours are 0xAARRGGBB and SetPixel takes x, y, then the cel. The block below fills x 1 to 3
  // and y 1 to 2 of the first cel.
  Image image(6, 4, 2);
  for (int y = 1; y < 3; y++) {
    for (int x = 1; x < 4; x++) image.SetPixel(x, y, 0, 0xFF0000F8u);
  }
  // The second cel leaves (1, 1) clear, where the first cel is blue, so a mix-up of cels shows
  // when they are drawn.
  image.SetPixel(2, 1, 1, 0xFFF80000u);
  image.SetPixel(4, 2, 1, 0x8000FC00u);
  return image;
}

// The buffer and asset end with this call while the strip lives on, so callers rely on the
// constructor having taken all it needs from them.
std::unique_ptr<BitmapStrip> Read(const std::vector<uint8_t>& bytes) {
  StaticBuffer buffer(bytes.data(), int32_t(bytes.size()));
  Asset asset(&buffer);
  return std::unique_ptr<BitmapStrip>(new BitmapStrip(asset));
}

// Joins four bytes, lowest first, whatever the host's byte order: 02 00 00 00 gives 2. Nothing
// checks the range, so the caller must know that at + 4 bytes exist.
uint32_t U32At(const std::vector<uint8_t>& bytes, size_t at) {
  return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
         uint32_t(bytes[at + 3]) << 24;
}

TEST(PictureWriter, EveryKindReadsBackCelForCel) {
  const struct {
    PictureKind kind;
    const char* magic;
    const char* type;
  } cases[] = {
      {PictureKind::AlphaCrop, "ZLM16BAC", "Bitmap_16bitAlphaCrop"},
      {PictureKind::Plain16, "ZLM16BIT", "Bitmap_16bit"},
      {PictureKind::RunLength, "ZLMRLE16", "Bitmap_RLE16"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    const std::vector<uint8_t> bytes =
        picturefile::Encode(Picture{"data/x.zlm", c.kind, TwoCels()});
    // The header reads below reach byte 15, so a shorter file has to end the test here.
    ASSERT_GE(bytes.size(), 16u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 8), c.magic);
    EXPECT_EQ(U32At(bytes, 8), 0u);   // version
    EXPECT_EQ(U32At(bytes, 12), 2u);  // cels
    std::unique_ptr<BitmapStrip> strip = Read(bytes);
    ASSERT_EQ(strip->GetCelCount(), 2);
    for (int cel = 0; cel < 2; cel++) {
      Bitmap* bitmap = strip->GetCel(cel);
      EXPECT_EQ(bitmap->GetType(), StringId(c.type));
      // The full 6 x 4 frame is expected from each kind, though the visible pixels cover less of
      // it.
      EXPECT_EQ(bitmap->GetWidth(Transformation::None), 6);
      EXPECT_EQ(bitmap->GetHeight(Transformation::None), 4);
    }
    // Drawn over black, each cel shows its own pixels.
    Bitmap_16bit target(6, 4);
    target.Fill(0x0000, 255);
    strip->GetCel(0)->Blit(&target, 0, 0, 0xFFFF, 255, Transformation::None, false);
    // Blue 0xF8 keeps its top five bits in RGB565: 0xF8 >> 3 is 0x1F, the lowest bits of the
    // pixel.
    EXPECT_EQ(target.GetPixelColor(1, 1, Transformation::None), 0x001F);
    EXPECT_EQ(target.GetPixelColor(3, 2, Transformation::None), 0x001F);
    // Without a fresh fill, a clear pixel that is skipped in drawing would still show the first
    // cel's blue at (1, 1).
    target.Fill(0x0000, 255);
    strip->GetCel(1)->Blit(&target, 0, 0, 0xFFFF, 255, Transformation::None, false);
    EXPECT_EQ(target.GetPixelColor(2, 1, Transformation::None), 0xF800);
    EXPECT_EQ(target.GetPixelColor(1, 1, Transformation::None), 0x0000);
    if (c.kind != PictureKind::Plain16) {
      // The kinds with alpha keep the clear border clear and the translucent pixel translucent.
      EXPECT_EQ(strip->GetCel(1)->GetPixelAlpha(0, 0, Transformation::None), 0);
      // 0x80 is the top byte of the 0x8000FC00 set in TwoCels.
      EXPECT_EQ(strip->GetCel(1)->GetPixelAlpha(4, 2, Transformation::None), 0x80);
      EXPECT_EQ(strip->GetCel(0)->GetPixelAlpha(2, 2, Transformation::None), 255);
    }
  }
}

// Reads the same bytes twice, directly as a Bitmap_16bit and through the strip reader, so a single
// picture has to suit both.
TEST(PictureWriter, OneCelIsTheKindsOwnSaveThatItsLoadReads) {
  Image one(5, 3);
  one.SetPixel(2, 1, 0xFFF80000u);
  const std::vector<uint8_t> bytes =
      picturefile::Encode(Picture{"data/one.zlm", PictureKind::Plain16, one});
  EXPECT_EQ(U32At(bytes, 12), 0u);  // the cel count every Save writes
  StaticBuffer buffer(bytes.data(), int32_t(bytes.size()));
  Asset asset(&buffer);
  Bitmap_16bit loaded(asset);
  EXPECT_EQ(loaded.GetWidth(Transformation::None), 5);
  EXPECT_EQ(loaded.GetPixelColor(2, 1, Transformation::None), 0xF800);
  // The stored count of 0 still reads back as one cel.
  EXPECT_EQ(Read(bytes)->GetCelCount(), 1);
}

// A name needs the whole "data/" prefix, slash included, which is why "database/x.zlm" is refused.
// Empty, "." and ".." parts and backslashes are refused too.
TEST(PictureWriter, NamesMapIntoTheDataFolderOnly) {
  const struct {
    const char* name;
    const char* path;  // empty: refused
  } cases[] = {
      {"data/title.zlm", "out/title.zlm"},
      {"data/player/idle_left.zlm", "out/player/idle_left.zlm"},
      {"sound/x.zlm", ""},
      {"data/", ""},
      {"data/../escape.zlm", ""},
      {"data/a/./b.zlm", ""},
      {"data/a\\b.zlm", ""},
      {"data/folder/", ""},
      {"database/x.zlm", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(picturefile::PathInDataFolder("out", c.name), c.path) << c.name;
  }
}

TEST(PictureWriter, WritesEveryPictureAndRefusesANameGivenTwice) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  const fs::path folder = fs::temp_directory_path() / ("tarnby-writer-" + std::to_string(getpid()));
  fs::remove_all(folder);
  PictureSet set;
  set.Add("data/a.zlm", PictureKind::AlphaCrop, TwoCels());
  // The nested name makes WriteAll create folders that don't exist yet.
  set.Add("data/deep/er/b.zlm", PictureKind::RunLength, TwoCels());
  std::string error;
  ASSERT_TRUE(picturefile::WriteAll(set, folder.string(), &error)) << error;
  for (const Picture& picture : set.All()) {
    std::ifstream in(picturefile::PathInDataFolder(folder.string(), picture.name),
                     std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>()};
    // Encoding again has to give identical bytes, so this also needs Encode to be repeatable.
    EXPECT_EQ(bytes, picturefile::Encode(picture)) << picture.name;
  }

  // The kind differs from the first data/a.zlm, so the name alone makes it a duplicate, and the
  // error must contain that name.
  set.Add("data/a.zlm", PictureKind::Plain16, TwoCels());
  EXPECT_FALSE(picturefile::WriteAll(set, folder.string(), &error));
  EXPECT_NE(error.find("data/a.zlm"), std::string::npos) << error;
  PictureSet empty;
  // A default-constructed image must make the whole write fail.
  empty.Add("data/empty.zlm", PictureKind::AlphaCrop, Image());
  EXPECT_FALSE(picturefile::WriteAll(empty, folder.string(), &error));
  fs::remove_all(folder);
}

}  // namespace
