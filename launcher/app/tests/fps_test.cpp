// Frame counter and the FPS figure drawn into a frame.
#include <gtest/gtest.h>

#include <vector>

#include "app_pure.h"

namespace {

TEST(FpsCount, FiguresOncePerSecond) {
  app_t app = {};
  app.fps = -1;
  app.time_last = 1000;
  // 10 frames 0.25 s apart at 100 ticks a second: the first second gives 4 frames.
  for (int i = 1; i <= 10; i++) {
    fps_count_at(&app, 1000 + i * 25, 100);
    if (i < 4) {
      EXPECT_EQ(app.fps, -1) << i;
    }
  }
  EXPECT_EQ(app.frames, 10);
  EXPECT_EQ(app.fps, 4);
  EXPECT_EQ(app.frames_at_last_second, 8);
  EXPECT_EQ(app.time_accumulated, 50);
}

struct target_t {
  int32_t width, height;
  std::vector<uint32_t> pixels;
  explicit target_t(int32_t w, int32_t h) : width(w), height(h), pixels(size_t(w) * h, 0x1234) {}
  uint32_t at(int32_t x, int32_t y) const { return pixels[size_t(y) * width + x]; }
};

TEST(FpsOverlay, DrawsDigitWithShadowInTechnologyColour) {
  app_t app = {};
  app.showfps = 1;
  app.fps = 1;
  app.screen_active = SCREEN_GDI;
  target_t t(20, 12);
  fps_overlay(&app, 1, t.pixels.data(), t.width, t.height, t.width * 4, 1);
  // Digit 1, row 0 = 0x18: cells 3 and 4 set; GDI colour 0xFFC0FFFF with bytes 0 and 2
  // exchanged and the top byte cleared.
  EXPECT_EQ(t.at(2, 0), 0x1234u);
  EXPECT_EQ(t.at(3, 0), 0x00FFFFC0u);
  EXPECT_EQ(t.at(4, 0), 0x00FFFFC0u);
  EXPECT_EQ(t.at(5, 1), 0u);           // shadow of cell (4, 0); row 1 = 0x38 sets 2..4 only
  EXPECT_EQ(t.at(4, 1), 0x00FFFFC0u);  // later cell covers the earlier shadow
  // Row 9 = 0x7E: cells 1..6, with their shadows in row 10.
  EXPECT_EQ(t.at(1, 9), 0x00FFFFC0u);
  EXPECT_EQ(t.at(7, 10), 0u);
  EXPECT_EQ(t.at(1, 11), 0x1234u);
}

TEST(FpsOverlay, SixteenBitColourAndScale) {
  app_t app = {};
  app.showfps = 1;
  app.fps = 7;
  app.screen_active = SCREEN_DDRAW;
  std::vector<uint16_t> t(size_t(40) * 30, 0x5555);
  fps_overlay(&app, 0, t.data(), 40, 30, 40 * 2, 2);
  // Digit 7, row 0 = 0xFE: cells 0..6 set, 2 x 2 blocks. DirectDraw colour 0xFFFFC0FF.
  const uint16_t e = uint16_t((0xFF >> 3) | ((0xC0 >> 2) << 5) | ((0xFF >> 3) << 11));
  EXPECT_EQ(t[0], e);
  EXPECT_EQ(t[13], e);
  EXPECT_EQ(t[40 + 13], e);
  EXPECT_EQ(t[14], 0x5555);
}

TEST(FpsOverlay, NothingDrawnOrClipped) {
  struct {
    int showfps;
    int32_t fps, width, height, scale;
    bool drawn;
  } cases[] = {
      {0, 5, 20, 20, 1, false},   {1, -1, 20, 20, 1, false}, {1, 10000, 64, 20, 1, false},
      {1, 5, 20, 10, 1, false},   {1, 42, 17, 20, 1, false}, {1, 42, 18, 11, 1, true},
      {1, 9999, 36, 11, 1, true}, {1, 42, 18, 11, 4, true},  // large scale is clipped
  };
  for (const auto& c : cases) {
    app_t app = {};
    app.showfps = c.showfps;
    app.fps = c.fps;
    app.screen_active = SCREEN_CRT;
    // Guard cells after the target catch writes beyond it.
    std::vector<uint32_t> t(size_t(c.width) * c.height + 64, 0x1234);
    fps_overlay(&app, 1, t.data(), c.width, c.height, c.width * 4, c.scale);
    bool drawn = false;
    for (size_t i = 0; i < size_t(c.width) * c.height; i++) drawn |= t[i] != 0x1234;
    EXPECT_EQ(drawn, c.drawn) << c.fps << " " << c.width << "x" << c.height;
    for (size_t i = size_t(c.width) * c.height; i < t.size(); i++) ASSERT_EQ(t[i], 0x1234u);
  }
}

}  // namespace
