// Pixel conversions, GDI and DirectDraw scale and margins, pointer mapping.
#include <gtest/gtest.h>

#include <vector>

#include "app_pure.h"

namespace {

TEST(ScreenConvert, ThirtyTwoAndSixteenBit) {
  struct {
    uint32_t canvas;  // byte 0 red, 1 green, 2 blue
    uint32_t rgb32;
    uint16_t rgb16;
  } cases[] = {
      {0x000000FF, 0x00FE0000, 30 << 11},  // pure red stays red at both depths
      {0x0000FF00, 0x0000FE00, 62 << 5},
      {0x00FF0000, 0x000000FE, 30},
      {0xFFFFFFFF, 0x00FEFEFE, (30 << 11) | (62 << 5) | 30},  // top byte dropped
      {0x00000000, 0x00000000, 0},
      {0x00804020, 0x001F3F7F, (3 << 11) | (15 << 5) | 15},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(screen_convert32(c.canvas), c.rgb32) << std::hex << c.canvas;
    EXPECT_EQ(screen_convert16(c.canvas), c.rgb16) << std::hex << c.canvas;
  }
}

TEST(ScreenCopyScaled, BlocksAndPitch) {
  // 2 x 2 canvas with a canvas pitch of 3, scale 2, into a target wider than the picture:
  // the column beyond the picture keeps its old value.
  const uint32_t canvas[6] = {0x0000FF, 0x00FF00, 0x777777, 0xFF0000, 0xFFFFFF, 0x777777};
  std::vector<uint32_t> target(5 * 4, 0xDEADBEEF);
  screen_copy_scaled32(target.data(), 5 * 4, canvas, 3, 2, 2, 2);
  const uint32_t r = 0xFE0000, g = 0x00FE00, b = 0x0000FE, w = 0xFEFEFE, o = 0xDEADBEEF;
  const uint32_t expected[20] = {r, r, g, g, o, r, r, g, g, o, b, b, w, w, o, b, b, w, w, o};
  for (int i = 0; i < 20; i++) {
    EXPECT_EQ(target[i], expected[i]) << i;
  }

  std::vector<uint16_t> target16(3 * 2, 0xBEEF);
  screen_copy_scaled16(target16.data(), 3 * 2, canvas, 3, 3, 2, 1);
  EXPECT_EQ(target16[0], 30 << 11);
  EXPECT_EQ(target16[1], 62 << 5);
  EXPECT_EQ(target16[3], 30);
  EXPECT_EQ(target16[4], (30 << 11) | (62 << 5) | 30);
}

TEST(GdiLayout, ScaleMarginsAndPath) {
  struct {
    int32_t w, h;
    int showfps;
    int32_t scale, mx, my, convert, columns, rows, x, y, width, height;
  } cases[] = {
      {356, 200, 0, 1, 0, 0, 0, 356, 200, 0, 0, 356, 200},
      {356, 200, 1, 1, 0, 0, 1, 356, 200, 0, 0, 356, 200},  // showfps always converts
      {712, 400, 0, 2, 0, 0, 1, 356, 200, 0, 0, 712, 400},
      {720, 400, 0, 2, 8, 0, 1, 356, 200, 4, 0, 712, 400},
      {1067, 854, 0, 2, 355, 454, 1, 356, 200, 177, 227, 712, 400},
      {400, 250, 0, 1, 44, 50, 0, 356, 200, 22, 25, 356, 200},
      // Smaller than the canvas: scale 1, the top-left part that fits, no margin.
      {300, 150, 0, 1, -56, -50, 1, 300, 150, 0, 0, 300, 150},
      {1, 1, 0, 1, -355, -199, 1, 1, 1, 0, 0, 1, 1},
  };
  for (const auto& c : cases) {
    gdi_layout_t l = gdi_layout(c.w, c.h, c.showfps);
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " fps " << c.showfps);
    EXPECT_EQ(l.scale, c.scale);
    EXPECT_EQ(l.margin_x, c.mx);
    EXPECT_EQ(l.margin_y, c.my);
    EXPECT_EQ(l.convert, c.convert);
    EXPECT_EQ(l.columns, c.columns);
    EXPECT_EQ(l.rows, c.rows);
    EXPECT_EQ(l.x, c.x);
    EXPECT_EQ(l.y, c.y);
    EXPECT_EQ(l.width, c.width);
    EXPECT_EQ(l.height, c.height);
    // The picture and the four margins cover the client; margins never leave it.
    for (const screen_box_t& m : l.margins) {
      EXPECT_LE(m.left, m.right);
      EXPECT_LE(m.top, m.bottom);
      EXPECT_GE(m.left, 0);
      EXPECT_LE(m.right, c.w);
      EXPECT_GE(m.top, 0);
      EXPECT_LE(m.bottom, c.h);
    }
    std::vector<int> covered(size_t(c.w) * size_t(c.h), 0);
    for (int32_t y = l.y; y < l.y + l.height; y++) {
      for (int32_t x = l.x; x < l.x + l.width; x++) covered[size_t(y) * c.w + x] = 1;
    }
    for (const screen_box_t& m : l.margins) {
      for (int32_t y = m.top; y < m.bottom; y++) {
        for (int32_t x = m.left; x < m.right; x++) covered[size_t(y) * c.w + x] = 1;
      }
    }
    int uncovered = 0;
    for (int v : covered) uncovered += v == 0;
    EXPECT_EQ(uncovered, 0);
  }
}

TEST(GdiLayout, MarginsOf720x400) {
  gdi_layout_t l = gdi_layout(720, 400, 0);
  EXPECT_EQ(l.margins[0].right - l.margins[0].left, 4);  // left
  EXPECT_EQ(l.margins[1].left, 716);                     // right
  EXPECT_EQ(l.margins[2].bottom, 0);                     // no top margin
  EXPECT_EQ(l.margins[3].top, 400);                      // no bottom margin
}

TEST(DdrawLayout, CopyAreaClippedToSurface) {
  struct {
    int32_t w, h;
    int fractional;
    int32_t scale, x, y, columns, rows;
  } cases[] = {
      {356, 200, 1, 1, 0, 0, 356, 200},
      {1067, 854, 1, 1, 0, 0, 356, 200},  // fractional: copied at 1:1, stretched by the blit
      {1067, 854, 0, 2, 177, 227, 356, 200},
      {720, 400, 0, 2, 4, 0, 356, 200},
      {300, 150, 1, 1, 0, 0, 300, 150},  // smaller window: what fits
      {300, 150, 0, 1, 0, 0, 300, 150},
      {356, 100, 0, 1, 0, 0, 356, 100},
      {1, 1, 0, 1, 0, 0, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " fractional " << c.fractional);
    ddraw_layout_t l = ddraw_layout(c.w, c.h, c.fractional);
    EXPECT_EQ(l.scale, c.scale);
    EXPECT_EQ(l.x, c.x);
    EXPECT_EQ(l.y, c.y);
    EXPECT_EQ(l.columns, c.columns);
    EXPECT_EQ(l.rows, c.rows);
    EXPECT_LE(l.area.right, c.w);
    EXPECT_LE(l.area.bottom, c.h);
    EXPECT_EQ(l.area.right - l.area.left, c.columns * c.scale);
    EXPECT_EQ(l.area.bottom - l.area.top, c.rows * c.scale);
  }
}

TEST(DdrawLayout, IntegerMarginsSurroundTheCopy) {
  ddraw_layout_t l = ddraw_layout(1067, 854, 0);
  // top, bottom, left, right
  EXPECT_EQ(l.margins[0].bottom, 227);
  EXPECT_EQ(l.margins[1].top, 854 - 227);
  EXPECT_EQ(l.margins[2].right, 177);
  EXPECT_EQ(l.margins[3].left, 177 + 712);
  EXPECT_EQ(l.margins[2].top, 227);
  EXPECT_EQ(l.margins[2].bottom, 854 - 227);
  // Fractional scale fills no margins on the back surface.
  ddraw_layout_t f = ddraw_layout(1067, 854, 1);
  for (const screen_box_t& m : f.margins) {
    EXPECT_EQ((m.right - m.left) * (m.bottom - m.top), 0);
  }
}

TEST(DdrawFractionalMargins, AspectKept) {
  struct {
    int32_t w, h, sw, sh, mx, my;
  } cases[] = {
      {712, 400, 356, 200, 0, 0}, {1067, 854, 356, 200, 0, 127}, {800, 200, 356, 200, 222, 0},
      {300, 150, 300, 150, 0, 0}, {10, 10, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    int32_t mx, my;
    ddraw_fractional_margins(c.w, c.h, c.sw, c.sh, &mx, &my);
    EXPECT_EQ(mx, c.mx) << c.w << "x" << c.h;
    EXPECT_EQ(my, c.my) << c.w << "x" << c.h;
  }
}

TEST(AppMapPointer, Table) {
  struct {
    int32_t active, fractional, canvas_w;
    int32_t cw, ch, x, y, ox, oy;
  } cases[] = {
      {SCREEN_GDI, 1, 0, 712, 400, 100, 100, 0, 0},  // nothing presented yet
      {SCREEN_GDI, 1, 356, 712, 400, 100, 101, 50, 50},
      {SCREEN_GDI, 1, 356, 720, 400, 4, 0, 0, 0},
      {SCREEN_GDI, 1, 356, 300, 150, 10, 10, 0, 0},  // scale 0
      {SCREEN_DDRAW, 0, 356, 1067, 854, 177, 227, 0, 0},
      {SCREEN_DDRAW, 0, 356, 1067, 854, 889, 627, 356, 200},
      // Real scale: 1067 x 854 gives s = 2.997..., margin y = int(127.4) = 127.
      {SCREEN_DDRAW, 1, 356, 1067, 854, 0, 127, 0, 0},
      {SCREEN_DDRAW, 1, 356, 1067, 854, 1066, 726, 355, 199},
      {SCREEN_DDRAW, 1, 356, 712, 400, 711, 399, 355, 199},
      {SCREEN_DDRAW, 1, 356, 300, 150, 150, 75, 178, 100},  // real scale below 1
  };
  for (const auto& c : cases) {
    app_t app = {};
    app.screen_active = c.active;
    app.fractional_scale = c.fractional;
    app.display_mode = 1;
    app.canvas_width = c.canvas_w;
    app.canvas_height = c.canvas_w ? 200 : 0;
    int32_t ox = -7, oy = -7;
    app_map_pointer(&app, c.cw, c.ch, c.x, c.y, &ox, &oy);
    EXPECT_EQ(ox, c.ox) << c.active << " " << c.cw << "x" << c.ch << " at " << c.x << "," << c.y;
    EXPECT_EQ(oy, c.oy) << c.active << " " << c.cw << "x" << c.ch << " at " << c.x << "," << c.y;
  }
}

TEST(AppMapPointer, CrtCurveCentreAndEdges) {
  app_t app = {};
  app.screen_active = SCREEN_CRT;
  app.display_mode = 0;
  app.fractional_scale = 1;
  app.canvas_width = 356;
  app.canvas_height = 200;
  int32_t x, y;
  // The centre of the client lands near the centre of the canvas.
  app_map_pointer(&app, 800, 600, 400, 300, &x, &y);
  EXPECT_NEAR(x, 178, 2);
  EXPECT_NEAR(y, 100, 2);
  // The curve is monotonic along the centre lines.
  int32_t last = -1000;
  for (int32_t px = 0; px <= 800; px += 40) {
    app_map_pointer(&app, 800, 600, px, 300, &x, &y);
    EXPECT_GE(x, last);
    last = x;
  }
  // Corners, edge middles and quarter points of an 800 x 600 client, worked out by hand from
  // the curve's constants (h = (v - 0.5) 2.2; m = (1 + (|h| / 5)^2) (u - 0.5) 2.2;
  // o = (|m| / 4)^2; x = ((((m / 2 + 0.5) 0.92 + 0.04) 0.6 + 0.4 u) 0.96 + 0.023) 1.025 - 0.0125,
  // y = ((((1 + o) h / 2 + 0.5) 0.92 + 0.04) 0.6 + 0.4 v) 0.96 + 0.019) 0.92 + 0.04, times the
  // canvas size, cut toward zero). At the top left u = v = 0: h = -1.1, m = -1.1 x 1.0484 =
  // -1.15324, o = 0.083123, x = -0.006926 x 356 = -2.47, y = 0.032012 x 200 = 6.40. The
  // corners map outside the canvas: the curved picture does not reach them.
  const struct {
    int32_t px, py, x, y;
  } points[] = {
      {0, 0, -2, 6},      {800, 0, 360, 6},     {0, 600, -2, 193}, {800, 600, 360, 193},
      {400, 0, 179, 10},  {400, 600, 179, 188}, {0, 300, 2, 99},   {800, 300, 355, 99},
      {200, 150, 90, 54}, {600, 450, 267, 144},
  };
  for (const auto& p : points) {
    app_map_pointer(&app, 800, 600, p.px, p.py, &x, &y);
    EXPECT_EQ(x, p.x) << p.px << "," << p.py;
    EXPECT_EQ(y, p.y) << p.px << "," << p.py;
  }
  // With display mode 1 the plain mapping holds.
  app.display_mode = 1;
  app_map_pointer(&app, 712, 400, 711, 399, &x, &y);
  EXPECT_EQ(x, 355);
  EXPECT_EQ(y, 199);
}

}  // namespace
