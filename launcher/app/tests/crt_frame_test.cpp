#include "crt_frame.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const size_t kPixels = size_t(CRT_FRAME_SIZE) * CRT_FRAME_SIZE;

// A table of {count, value} pairs.
std::vector<uint8_t> Table(std::initializer_list<std::pair<int, int>> runs) {
  std::vector<uint8_t> table;
  for (const auto& run : runs) {
    table.push_back(uint8_t(run.first));
    table.push_back(uint8_t(run.second));
  }
  return table;
}

// A table that fills the whole picture with one value.
std::vector<uint8_t> Flat(int value) {
  std::vector<uint8_t> table;
  for (size_t i = 0; i < kPixels / 128; ++i) {
    table.push_back(128);
    table.push_back(uint8_t(value));
  }
  return table;
}

uint32_t At(const std::vector<uint32_t>& picture, int x, int y) {
  return picture[size_t(y) * CRT_FRAME_SIZE + size_t(x)];
}

TEST(CrtFrame, FlatTablesGiveGreyAndAlphaWithForcedBorders) {
  std::vector<uint8_t> grey = Flat(0x40);
  std::vector<uint8_t> alpha = Flat(0x80);
  std::vector<uint32_t> picture(kPixels, 0xDEADBEEFu);
  crt_decode_frame(picture.data(), grey.data(), grey.size() / 2, alpha.data(), alpha.size() / 2);
  struct Probe {
    int x, y;
    uint32_t pixel;
  } probes[] = {
      {1, 1, 0x80404040u},       {512, 512, 0x80404040u},  {1022, 1022, 0x80404040u},
      {0, 0, 0xFF000000u},       {1023, 0, 0xFF000000u},   {0, 1023, 0xFF000000u},
      {1023, 1023, 0xFF000000u}, {500, 0, 0xFF000000u},    {0, 500, 0xFF000000u},
      {1023, 500, 0xFF000000u},  {500, 1023, 0xFF000000u},
  };
  for (const Probe& p : probes) EXPECT_EQ(At(picture, p.x, p.y), p.pixel) << p.x << "," << p.y;
}

TEST(CrtFrame, RunsWrapAtTheRowEndAndShortTablesLeaveTheRestClear) {
  // Grey: 1020 pixels of 0x10 then 10 of 0x20 (wrapping into row 1), nothing more.
  std::vector<uint8_t> grey =
      Table({{255, 0x10}, {255, 0x10}, {255, 0x10}, {255, 0x10}, {10, 0x20}});
  std::vector<uint8_t> alpha = Table({{0, 0x77}, {3, 0x99}});  // a zero count emits nothing
  std::vector<uint32_t> picture(kPixels, 0xDEADBEEFu);
  crt_decode_frame(picture.data(), grey.data(), grey.size() / 2, alpha.data(), alpha.size() / 2);
  EXPECT_EQ(At(picture, 0, 0), 0xFF000000u);     // border
  EXPECT_EQ(At(picture, 1, 0), 0xFF000000u);     // border row, alpha from the table is replaced
  EXPECT_EQ(At(picture, 3, 0), 0x00000000u);     // beyond the alpha table: clear
  EXPECT_EQ(At(picture, 1019, 0), 0x00000000u);  // top row is border: colour 0
  EXPECT_EQ(At(picture, 1022, 0), 0x00000000u);
  EXPECT_EQ(At(picture, 0, 1), 0x00000000u);  // left border
  EXPECT_EQ(At(picture, 1, 1), 0x00202020u);
  EXPECT_EQ(At(picture, 5, 1), 0x00202020u);
  EXPECT_EQ(At(picture, 6, 1), 0x00000000u);  // beyond the grey table: clear
  EXPECT_EQ(At(picture, 512, 512), 0x00000000u);
}

TEST(CrtFrame, PairsBeyondTheLastPixelAreIgnored) {
  std::vector<uint8_t> grey = Flat(0x30);
  grey.push_back(200);
  grey.push_back(0x99);
  std::vector<uint8_t> alpha = Flat(0x00);
  for (int i = 0; i < 100; ++i) alpha.insert(alpha.end(), {255, 0x55});
  std::vector<uint32_t> picture(kPixels + 1, 0x12345678u);  // one guard pixel after the end
  crt_decode_frame(picture.data(), grey.data(), grey.size() / 2, alpha.data(), alpha.size() / 2);
  EXPECT_EQ(At(picture, 1022, 1022), 0x00303030u);
  EXPECT_EQ(picture[kPixels], 0x12345678u);
}

}  // namespace
