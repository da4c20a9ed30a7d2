// Bit-exact tests of the menu canvas drawing: ramps, row table, previews, frames, stars.
#include "menu_draw.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>
#include <string.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dir_ops.h"
#include "random.h"
#include "test_fonts.h"
#include "vfs.h"

namespace {

// Draws into plain byte canvases and compares the result exactly, by pixel, by count of touched
// pixels or by hash. Most drawing tests start from a canvas of known bytes, fill a row table, call
// the drawing function and read back through pixel_at. Alpha doubles as a marker: previews write
// 0, frames copy the alpha of the table entry and stars write 255, so a test can tell who touched
// a pixel. The star tests share two global generators and must call reset_generators before they
// draw or place stars.
struct rgba {
  int r, g, b, a;
};

// Red sits in the lowest byte and alpha in the highest, so 0xFF000007 unpacks to {7, 0, 0, 255}.
// The value is unsigned, so the last shift brings in zeros and needs no mask.
rgba unpack(uint32_t c) {
  return {(int)(c & 0xFF), (int)((c >> 8) & 0xFF), (int)((c >> 16) & 0xFF), (int)(c >> 24)};
}

std::vector<uint8_t> blank_canvas() {
  return std::vector<uint8_t>(CANVAS_BYTES, 0);
}

// Rows are stored top to bottom, four bytes per pixel, without padding. The caller must keep x and
// y inside the canvas: an x of CANVAS_WIDTH would quietly name the first pixel of the next row.
const uint8_t* pixel_at(const std::vector<uint8_t>& canvas, int x, int y) {
  return &canvas[((size_t)y * CANVAS_WIDTH + x) * 4];
}

void expect_pixel(const std::vector<uint8_t>& canvas, int x, int y, rgba want) {
  const uint8_t* p = pixel_at(canvas, x, y);
  EXPECT_EQ(want.r, p[0]) << "at " << x << "," << y;
  EXPECT_EQ(want.g, p[1]) << "at " << x << "," << y;
  EXPECT_EQ(want.b, p[2]) << "at " << x << "," << y;
  EXPECT_EQ(want.a, p[3]) << "at " << x << "," << y;
}

// --- Ramps and the row table ---------------------------------------------------------------

struct ramp_case {
  const char* name;
  void (*fill)(uint32_t*, float);
  float a;
  int index;
  rgba want;
};

// At a = 0.5 the fade-out values are 765 * i / 100, poured into red, then green, then blue, 255
// each, and truncated. Entry 34 gives 260.1, so red is full and green gets 5; entry 67 gives
// 512.55, so blue gets 2. Fade-in at 0.5 pours 765 minus that amount, blue first: entry 1 leaves
// 757.35, which fills blue and green and puts 247 in red.
TEST(Ramps, EntriesFollowTheHeatScale) {
  const ramp_case cases[] = {
      // Fade-out: all white at 0 (the float thirds leave 254 in blue), all black at 1.
      {"out", ramp_fade_out, 0.0f, 0, {255, 255, 254, 255}},
      {"out", ramp_fade_out, 0.0f, 99, {255, 255, 254, 255}},
      {"out", ramp_fade_out, 1.0f, 0, {0, 0, 0, 255}},
      {"out", ramp_fade_out, 1.0f, 99, {0, 0, 0, 255}},
      // Half way: black at the top through red and yellow towards white at the bottom.
      {"out", ramp_fade_out, 0.5f, 0, {0, 0, 0, 255}},
      {"out", ramp_fade_out, 0.5f, 1, {7, 0, 0, 255}},
      {"out", ramp_fade_out, 0.5f, 33, {252, 0, 0, 255}},
      {"out", ramp_fade_out, 0.5f, 34, {255, 5, 0, 255}},
      {"out", ramp_fade_out, 0.5f, 50, {255, 127, 0, 255}},
      {"out", ramp_fade_out, 0.5f, 66, {255, 249, 0, 255}},
      {"out", ramp_fade_out, 0.5f, 67, {255, 255, 2, 255}},
      {"out", ramp_fade_out, 0.5f, 99, {255, 255, 247, 255}},
      // Fade-in: channels reversed (blue first), black for a <= 0, white at 1.
      {"in", ramp_fade_in, 0.0f, 0, {0, 0, 0, 255}},
      {"in", ramp_fade_in, 0.0f, 99, {0, 0, 0, 255}},
      {"in", ramp_fade_in, -0.5f, 0, {0, 0, 0, 255}},
      {"in", ramp_fade_in, 1.0f, 0, {254, 255, 255, 255}},
      {"in", ramp_fade_in, 1.0f, 99, {254, 255, 255, 255}},
      {"in", ramp_fade_in, 0.5f, 0, {254, 255, 255, 255}},
      {"in", ramp_fade_in, 0.5f, 1, {247, 255, 255, 255}},
      {"in", ramp_fade_in, 0.5f, 33, {2, 255, 255, 255}},
      {"in", ramp_fade_in, 0.5f, 34, {0, 249, 255, 255}},
      {"in", ramp_fade_in, 0.5f, 50, {0, 127, 255, 255}},
      {"in", ramp_fade_in, 0.5f, 67, {0, 0, 252, 255}},
      {"in", ramp_fade_in, 0.5f, 99, {0, 0, 7, 255}},
  };
  for (const ramp_case& c : cases) {
    uint32_t ramp[RAMP_SIZE];
    c.fill(ramp, c.a);
    rgba got = unpack(ramp[c.index]);
    EXPECT_EQ(c.want.r, got.r) << c.name << " a=" << c.a << " i=" << c.index;
    EXPECT_EQ(c.want.g, got.g) << c.name << " a=" << c.a << " i=" << c.index;
    EXPECT_EQ(c.want.b, got.b) << c.name << " a=" << c.a << " i=" << c.index;
    EXPECT_EQ(c.want.a, got.a) << c.name << " a=" << c.a << " i=" << c.index;
  }
}

// The table test samples single entries, while a hash covers the whole ramp, so a change in any
// entry between the samples shows here. Fade-out at 1 and fade-in at 0 share one hash because both
// ramps are black throughout.
TEST(Ramps, WholeRampsMatchGoldenHashes) {
  struct {
    void (*fill)(uint32_t*, float);
    float a;
    uint32_t hash;
  } cases[] = {
      {ramp_fade_out, 0.0f, 1125571157u}, {ramp_fade_out, 0.5f, 1404045554u},
      {ramp_fade_out, 1.0f, 2778339429u}, {ramp_fade_out, 0.25f, 3934570407u},
      {ramp_fade_in, 0.0f, 2778339429u},  {ramp_fade_in, 0.5f, 2912530478u},
      {ramp_fade_in, 1.0f, 1496270165u},  {ramp_fade_in, 0.75f, 3617784417u},
  };
  for (auto& c : cases) {
    uint32_t ramp[RAMP_SIZE];
    c.fill(ramp, c.a);
    uint8_t bytes[RAMP_SIZE * 4];
    // The hash runs over the bytes as pixel_store lays them out, the same form a canvas has, and
    // not over the words in memory.
    for (int i = 0; i < RAMP_SIZE; ++i) pixel_store(bytes + 4 * i, ramp[i]);
    EXPECT_EQ(c.hash, fnv1a(bytes, sizeof bytes)) << "a=" << c.a;
  }
}

// Each row adds 765 / 25 = 30.6 to the heat: row 9 has 275.4, so red is full and green gets 20.
// Where the exact product is whole, float arithmetic can fall just short before truncation, which
// is why row 5 expects 152 and not 153. A rewrite in integers would change such rows.
TEST(Ramps, PreviewRowTableTintsOnlyTheTop25Rows) {
  // Heat scale of i / 25 for rows 0..24, red first.
  const rgba top[PREVIEW_TINT_ROWS] = {
      {0, 0, 0, 255},       {30, 0, 0, 255},      {61, 0, 0, 255},      {91, 0, 0, 255},
      {122, 0, 0, 255},     {152, 0, 0, 255},     {183, 0, 0, 255},     {214, 0, 0, 255},
      {244, 0, 0, 255},     {255, 20, 0, 255},    {255, 50, 0, 255},    {255, 81, 0, 255},
      {255, 112, 0, 255},   {255, 142, 0, 255},   {255, 173, 0, 255},   {255, 204, 0, 255},
      {255, 234, 0, 255},   {255, 255, 10, 255},  {255, 255, 40, 255},  {255, 255, 71, 255},
      {255, 255, 101, 255}, {255, 255, 132, 255}, {255, 255, 163, 255}, {255, 255, 193, 255},
      {255, 255, 224, 255},
  };
  uint32_t table[PREVIEW_ROW_COUNT];
  preview_rows_init(table);
  for (int i = 0; i < PREVIEW_TINT_ROWS; ++i) {
    rgba got = unpack(table[i]);
    EXPECT_EQ(top[i].r, got.r) << "row " << i;
    EXPECT_EQ(top[i].g, got.g) << "row " << i;
    EXPECT_EQ(top[i].b, got.b) << "row " << i;
    EXPECT_EQ(top[i].a, got.a) << "row " << i;
  }
  // All bits set is the neutral multiplier: scaling by 255 / 255 leaves a colour as it is.
  for (int i = PREVIEW_TINT_ROWS; i < PREVIEW_ROW_COUNT; ++i) EXPECT_EQ(0xFFFFFFFFu, table[i]);
}

// --- Previews and frames -------------------------------------------------------------------

struct picture {
  std::vector<uint8_t> pixels;
  preview_t preview;
};

picture solid_picture(int width, int height, uint8_t r, uint8_t g, uint8_t b) {
  picture p;
  p.pixels.resize((size_t)width * height * 4);
  for (size_t i = 0; i < p.pixels.size(); i += 4) {
    p.pixels[i] = r;
    p.pixels[i + 1] = g;
    p.pixels[i + 2] = b;
    p.pixels[i + 3] = 255;
  }
  p.preview = {width, height, p.pixels.empty() ? nullptr : p.pixels.data()};
  return p;
}

// The expression (p * m * 2 + 255) / 510 is p * m / 255 rounded to nearest in integers. For p = 1,
// m = 127 gives 509 / 510 = 0 and m = 128 gives 511 / 510 = 1. There are no ties to settle,
// because 255 is odd.
TEST(Preview, ScalesEveryChannelByItsRowColourToNearest) {
  // Pixel value in the column, table value by row: every product p x m / 255 for p, m in
  // 0..255, against the rounded quotient computed plainly.
  std::vector<uint8_t> pixels(256 * 200 * 4);
  for (int r = 0; r < 200; ++r) {
    for (int i = 0; i < 256; ++i) {
      uint8_t* p = &pixels[((size_t)r * 256 + i) * 4];
      p[0] = (uint8_t)i;
      p[1] = (uint8_t)(255 - i);
      p[2] = (uint8_t)i;
      // This alpha differs from the 255 in the table and from the 0 expected on the canvas, so an
      // alpha that leaked through from either input would show.
      p[3] = 77;
    }
  }
  preview_t preview = {256, 200, pixels.data()};
  for (int pass = 0; pass < 2; ++pass) {
    uint32_t table[PREVIEW_ROW_COUNT];
    for (int r = 0; r < PREVIEW_ROW_COUNT; ++r) {
      // The canvas has only 200 rows for 256 multipliers, so two passes are needed: the first
      // covers 0 to 199, the second 56 to 255. The check below must derive m in the same way.
      int m = pass == 0 ? r : r + 56;
      table[r] = pixel_pack((uint8_t)m, (uint8_t)m, (uint8_t)(255 - m), 255);
    }
    std::vector<uint8_t> canvas = blank_canvas();
    preview_draw(&preview, 0, 0, canvas.data(), table);
    for (int r = 0; r < 200; ++r) {
      int m = pass == 0 ? r : r + 56;
      for (int i = 0; i < 256; ++i) {
        const uint8_t* q = pixel_at(canvas, i, r);
        ASSERT_EQ((i * m * 2 + 255) / 510, q[0]) << "p=" << i << " m=" << m;
        ASSERT_EQ(((255 - i) * m * 2 + 255) / 510, q[1]) << "p=" << 255 - i << " m=" << m;
        ASSERT_EQ((i * (255 - m) * 2 + 255) / 510, q[2]) << "p=" << i << " m=" << 255 - m;
        ASSERT_EQ(0, q[3]);
      }
    }
  }
}

TEST(Preview, ClipsAtTheTopEdgeAndTintsRows0To24) {
  uint32_t table[PREVIEW_ROW_COUNT];
  preview_rows_init(table);
  // Rows of distinct greys so a misplaced row shows: picture row r is grey 100 + r.
  const int w = 4, h = 30, y = -3;
  std::vector<uint8_t> pixels((size_t)w * h * 4);
  for (int r = 0; r < h; ++r)
    for (int i = 0; i < w; ++i) memset(&pixels[((size_t)r * w + i) * 4], 100 + r, 4);
  preview_t preview = {w, h, pixels.data()};
  std::vector<uint8_t> canvas = blank_canvas();
  preview_draw(&preview, 10, y, canvas.data(), table);
  for (int row = 0; row < 40; ++row) {
    for (int col = 8; col < 16; ++col) {
      const uint8_t* q = pixel_at(canvas, col, row);
      bool inside = col >= 10 && col < 10 + w && row < h + y;
      if (!inside) {
        const uint8_t zero[4] = {0, 0, 0, 0};
        ASSERT_EQ(0, memcmp(zero, q, 4)) << col << "," << row;
        continue;
      }
      // Canvas row 25 shows picture row 28, because y is -3, so its grey is 128. The tint is
      // looked up by canvas row and not by picture row: the first visible picture row is row 3,
      // yet it takes the black of table[0].
      int grey = 100 + row - y;
      rgba m = unpack(table[row]);
      EXPECT_EQ((grey * m.r * 2 + 255) / 510, q[0]) << "row " << row;
      EXPECT_EQ((grey * m.g * 2 + 255) / 510, q[1]) << "row " << row;
      EXPECT_EQ((grey * m.b * 2 + 255) / 510, q[2]) << "row " << row;
      EXPECT_EQ(0, q[3]);
    }
  }
  // Below the tint the picture is unchanged; row 0 is black.
  expect_pixel(canvas, 10, 25, {128, 128, 128, 0});
  expect_pixel(canvas, 10, 0, {0, 0, 0, 0});
}

// The expected count is the overlap of the two rectangles: at x = 346 only 356 - 346 = 10 of the
// 20 columns fit, and at (355, 199) a single pixel does. The cases at two thousand million check
// that coordinates far away are rejected without being turned into an index.
TEST(Preview, ClipsAtEveryEdgeWithoutTouchingMemoryOutside) {
  uint32_t table[PREVIEW_ROW_COUNT];
  preview_rows_init(table);
  picture p = solid_picture(20, 20, 200, 100, 50);
  struct {
    int x, y;
    int drawn;  // pixels of the picture inside the canvas
  } cases[] = {
      {-10, 100, 10 * 20}, {346, 100, 10 * 20}, {100, -10, 20 * 10}, {100, 190, 20 * 10},
      {-19, -19, 1},       {355, 199, 1},       {-20, 50, 0},        {356, 50, 0},
      {50, -20, 0},        {50, 200, 0},        {-2000000000, 0, 0}, {2000000000, 0, 0},
      {0, -2000000000, 0}, {0, 2000000000, 0},
  };
  for (auto& c : cases) {
    // The canvas starts at 1 because a drawn preview pixel gets alpha 0. Counting zero alphas then
    // finds every drawn pixel, even on row 0, where the tint makes the colour black.
    std::vector<uint8_t> canvas(CANVAS_BYTES, 1);
    preview_draw(&p.preview, c.x, c.y, canvas.data(), table);
    int changed = 0;
    for (size_t i = 0; i < canvas.size(); i += 4) changed += canvas[i + 3] == 0;
    EXPECT_EQ(c.drawn, changed) << c.x << "," << c.y;
  }
}

TEST(Preview, HeightZeroDrawsOnlyItsFrame) {
  uint32_t table[PREVIEW_ROW_COUNT];
  preview_rows_init(table);
  picture p = solid_picture(10, 0, 255, 255, 255);
  // solid_picture leaves a null pointer for an empty picture, which would count as missing. Any
  // other pointer makes the call depend on the height alone.
  p.preview.pixels = (uint8_t*)"not read";  // a zero-height picture reads no pixel
  std::vector<uint8_t> with_picture = blank_canvas();
  preview_draw(&p.preview, 50, 60, with_picture.data(), table);
  EXPECT_EQ(blank_canvas(), with_picture);
  frame_draw(45, 55, 20, 10, with_picture.data(), table);
  std::vector<uint8_t> frame_only = blank_canvas();
  frame_draw(45, 55, 20, 10, frame_only.data(), table);
  EXPECT_EQ(frame_only, with_picture);
  int lit = 0;
  for (size_t i = 0; i < frame_only.size(); i += 4) lit += frame_only[i + 3] != 0;
  // Two full rows of 20 and two sides of 8, since the corners already belong to the rows, make 56.
  // Frame pixels are found by their alpha, which comes from the table and is 255.
  EXPECT_EQ(2 * 20 + 2 * 8, lit);
}

TEST(Preview, MissingPictureDrawsNothing) {
  uint32_t table[PREVIEW_ROW_COUNT];
  preview_rows_init(table);
  preview_t missing = {0, 0, nullptr};
  preview_t no_pixels = {16, 16, nullptr};  // sizes without pixels are treated as missing
  std::vector<uint8_t> canvas = blank_canvas();
  preview_draw(&missing, 0, 0, canvas.data(), table);
  preview_draw(&no_pixels, 0, 0, canvas.data(), table);
  preview_draw(nullptr, 0, 0, canvas.data(), table);
  EXPECT_EQ(blank_canvas(), canvas);
}

TEST(Frame, OutlineTakesTheRowColourAndClips) {
  uint32_t table[PREVIEW_ROW_COUNT];
  // Red carries the row number, so a pixel coloured from the wrong row is caught. Alpha is not
  // zero, so row 0 still counts as lit although its red is 0.
  for (int r = 0; r < PREVIEW_ROW_COUNT; ++r) table[r] = pixel_pack((uint8_t)r, 1, 2, 3);
  // Sides that fall outside are dropped, not moved to the canvas edge. A frame at x = -2 with
  // width 5 covers columns -2 to 2, so 3 pixels remain of the top and bottom rows and 2 of the
  // right side, 8 in all. In the last case the right edge lies at 100000000, so both sides vanish
  // and the two rows cross the full 356 pixels.
  struct {
    int x, y, w, h;
    int lit;
  } cases[] = {
      {10, 30, 5, 4, 2 * 5 + 2 * 2},  // whole
      {10, 30, 1, 1, 1},              // a single pixel
      {10, 30, 1, 4, 4},              // one column
      {10, 30, 5, 1, 5},              // one row
      {-2, 30, 5, 4, 2 * 3 + 2},      // left column outside
      {353, 30, 5, 4, 2 * 3 + 2},     // right column outside
      {10, -2, 5, 4, 5 + 2},          // top row outside
      {10, 198, 5, 4, 5 + 2},         // bottom rows outside: the top row and two sides
      {-5, -5, 366, 210, 0},          // the outline lies wholly outside
      {0, 0, 356, 200, 2 * 356 + 2 * 198},
      {10, 30, 0, 4, 0},
      {10, 30, 5, 0, 0},
      {10, 30, -5, -4, 0},
      {10, 200, 5, 4, 0},
      {10, -4, 5, 4, 0},
      {-2000000000, 5, 2100000000, 5, 2 * 356},  // far edges, no overflow
  };
  for (auto& c : cases) {
    std::vector<uint8_t> canvas = blank_canvas();
    frame_draw(c.x, c.y, c.w, c.h, canvas.data(), table);
    int lit = 0;
    for (int y = 0; y < CANVAS_HEIGHT; ++y) {
      for (int x = 0; x < CANVAS_WIDTH; ++x) {
        const uint8_t* q = pixel_at(canvas, x, y);
        if (q[3] == 0) continue;
        ++lit;
        ASSERT_EQ(y, q[0]);
        ASSERT_EQ(1, q[1]);
        ASSERT_EQ(2, q[2]);
      }
    }
    EXPECT_EQ(c.lit, lit) << c.x << "," << c.y << " " << c.w << "x" << c.h;
  }
}

// --- Decoding --------------------------------------------------------------------------------

void append_bytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  out->insert(out->end(), (uint8_t*)data, (uint8_t*)data + size);
}

TEST(PreviewDecode, ReadsAPngToRgba) {
  const uint8_t rgb[2 * 2 * 3] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30};
  std::vector<uint8_t> png;
  ASSERT_NE(0, stbi_write_png_to_func(append_bytes, &png, 2, 2, 3, rgb, 2 * 3));
  preview_t p = preview_decode(png.data(), png.size());
  ASSERT_NE(nullptr, p.pixels);
  EXPECT_EQ(2, p.width);
  EXPECT_EQ(2, p.height);
  // The source has three channels, so the decoder has to supply the fourth as opaque 255.
  const uint8_t want[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 10, 20, 30, 255};
  EXPECT_EQ(0, memcmp(want, p.pixels, 16));
  preview_free(&p);
  EXPECT_EQ(nullptr, p.pixels);
  EXPECT_EQ(0, p.width);
}

// The null case claims 10 bytes and the empty case passes a valid pointer with size 0, so pointer
// and size each have to be checked separately. All failures must give null pixels and zero sizes,
// so callers need to test only one form of missing.
TEST(PreviewDecode, UndecodableBytesGiveAMissingPicture) {
  const uint8_t rgb[3] = {1, 2, 3};
  std::vector<uint8_t> png;
  ASSERT_NE(0, stbi_write_png_to_func(append_bytes, &png, 1, 1, 3, rgb, 3));
  std::vector<uint8_t> truncated(png.begin(), png.begin() + png.size() / 2);
  const uint8_t garbage[] = "definitely not a picture";
  struct {
    const char* name;
    const uint8_t* bytes;
    size_t size;
  } cases[] = {
      {"null", nullptr, 10},
      {"empty", garbage, 0},
      {"garbage", garbage, sizeof garbage},
      {"truncated png", truncated.data(), truncated.size()},
  };
  for (auto& c : cases) {
    preview_t p = preview_decode(c.bytes, c.size);
    EXPECT_EQ(nullptr, p.pixels) << c.name;
    EXPECT_EQ(0, p.width) << c.name;
    EXPECT_EQ(0, p.height) << c.name;
  }
}

// An uncompressed 24-bit TGA header with no pixel data: the decoder fills what is missing.
std::vector<uint8_t> tga_header(int width, int height) {
  // The size fields are two bytes each, low byte first: a width of 3354 is stored as 26, 13, since
  // 13 * 256 + 26 = 3354. The 2 marks uncompressed true colour and the 24 is the bits per pixel.
  return {0,
          0,
          2,
          0,
          0,
          0,
          0,
          0,
          0,
          0,
          0,
          0,
          (uint8_t)width,
          (uint8_t)(width >> 8),
          (uint8_t)height,
          (uint8_t)(height >> 8),
          24,
          0};
}

// The pair 2048 x 2048 and 2049 x 2048 pins the limit to one column. A picture of 65535 x 65535
// has 4294836225 pixels, more than a signed 32-bit int holds, so the size test must not rely on a
// product in that type.
TEST(PreviewDecode, PicturesBeyondTheSizeLimitAreRejectedBeforeDecoding) {
  struct {
    int width, height;
    bool accepted;
  } cases[] = {
      {2, 3, true},          {2048, 2048, true},
      {2049, 2048, false},   {3354, 16896, false},  // 226 MB claimed by 18 bytes
      {65535, 65535, false},
  };
  for (auto& c : cases) {
    std::vector<uint8_t> bytes = tga_header(c.width, c.height);
    preview_t p = preview_decode(bytes.data(), bytes.size());
    EXPECT_EQ(c.accepted, p.pixels != nullptr) << c.width << "x" << c.height;
    EXPECT_EQ(c.accepted ? c.width : 0, p.width);
    EXPECT_EQ(c.accepted ? c.height : 0, p.height);
    // This also runs for the rejected cases, so preview_free has to accept a picture without
    // pixels.
    preview_free(&p);
  }
}

// ASSERT macros need a void function and return only from this helper. A failed write is therefore
// recorded, but the calling test carries on.
void write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* f = fopen(path.c_str(), "wb");
  ASSERT_NE(nullptr, f) << path;
  if (!bytes.empty()) {
    ASSERT_EQ(bytes.size(), fwrite(bytes.data(), 1, bytes.size(), f));
  }
  fclose(f);
}

TEST(PreviewLoad, ReadsThroughTheFileSystemAndTreatsEveryFailureAsMissing) {
  // A folder below the working folder, mounted at "/data" as the launcher mounts its own.
  const std::string folder = "preview_load_data";
  // An ASSERT that fails further down leaves the test before its cleanup, so a folder from an
  // earlier run may still be here.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const uint8_t rgb[3 * 2 * 3] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
  std::vector<uint8_t> png;
  ASSERT_NE(0, stbi_write_png_to_func(append_bytes, &png, 3, 2, 3, rgb, 3 * 3));
  write_file(folder + "/ep1.png", png);
  write_file(folder + "/garbage.png", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'});
  write_file(folder + "/empty.png", {});
  vfs_create(dir_ops_table());
  ASSERT_EQ(0, vfs_mount(folder.c_str(), "/data"));
  // A file listed at mount time and removed afterwards fails to load.
  write_file(folder + "/removed.png", png);
  // The first mount happened before removed.png was written. Mounting again puts the file in the
  // listing, and deleting it afterwards leaves a listed name with nothing behind it.
  vfs_dismount(folder.c_str(), "/data");
  ASSERT_EQ(0, vfs_mount(folder.c_str(), "/data"));
  std::filesystem::remove(folder + "/removed.png");

  preview_t p = preview_load("/data/ep1.png");
  ASSERT_NE(nullptr, p.pixels);
  EXPECT_EQ(3, p.width);
  EXPECT_EQ(2, p.height);
  EXPECT_EQ(1, p.pixels[0]);
  EXPECT_EQ(255, p.pixels[3]);
  // Pixel 5 is the last of the 3 x 2 picture, and its blue byte is the last source value, 18. A
  // mistake in row order or stride would put another number here.
  EXPECT_EQ(18, p.pixels[5 * 4 + 2]);
  preview_free(&p);

  // EP1.png differs from the existing file only in case and must count as missing, so lookup keeps
  // upper and lower case apart, whatever the disk itself would accept.
  const char* missing[] = {"/data/garbage.png", "/data/empty.png", "/data/removed.png",
                           "/data/none.png",    "/data/EP1.png",   nullptr};
  for (const char* path : missing) {
    p = preview_load(path);
    EXPECT_EQ(nullptr, p.pixels) << (path ? path : "null");
    EXPECT_EQ(0, p.width) << (path ? path : "null");
    EXPECT_EQ(0, p.height) << (path ? path : "null");
  }
  vfs_destroy();
  std::filesystem::remove_all(folder);
}

// --- Stars -----------------------------------------------------------------------------------

void reset_generators() {
  // Both generators are globals that keep their state between tests. Starting from the reset state
  // makes the expected numbers independent of which tests ran before.
  pcg32_reset(&g_pcg32);
  addrot_reset(&g_addrot);
}

// The copy is taken after the reset and before stars_init, so it replays the same outputs in the
// order x, y, z. The floats are compared exactly, so the formulas here must keep the same
// operations. With a unit float below 1, x and y stay in -1500 to just under 1500, and the added
// 1e-9 keeps z above 0 even when the generator yields 0.
TEST(Stars, InitPlacesStarsFromThreePcg32OutputsEach) {
  reset_generators();
  pcg32_t copy = g_pcg32;
  std::vector<star_t> stars(STAR_COUNT);
  stars_init(stars.data());
  for (int i = 0; i < STAR_COUNT; ++i) {
    float f1 = u32_to_unit_float(pcg32_next(&copy));
    float f2 = u32_to_unit_float(pcg32_next(&copy));
    float f3 = u32_to_unit_float(pcg32_next(&copy));
    ASSERT_EQ((f1 - 0.5f) * 3000.0f, stars[i].x) << i;
    ASSERT_EQ((f2 - 0.5f) * 3000.0f, stars[i].y) << i;
    ASSERT_EQ((f3 + 1e-9f) * 15.0f, stars[i].z) << i;
    ASSERT_GT(stars[i].z, 0.0f);
    ASSERT_GE(stars[i].x, -1500.0f);
    ASSERT_LT(stars[i].x, 1500.0f);
  }
  // The generator state continues: a second field differs from the first.
  std::vector<star_t> again(STAR_COUNT);
  stars_init(again.data());
  EXPECT_NE(stars[0].x, again[0].x);
}

TEST(Stars, FixedSeedFieldMatchesGoldenHashes) {
  reset_generators();
  std::vector<star_t> stars(STAR_COUNT);
  stars_init(stars.data());
  const uint32_t golden[] = {3895952915u, 2117233784u, 2079247814u};
  const int frames_at[] = {1, 60, 600};
  int frame = 0;
  for (int k = 0; k < 3; ++k) {
    std::vector<uint8_t> canvas;
    // The canvas is cleared for each frame, so a hash covers one frame only, but the stars carry
    // over. Frame 600 therefore depends on all 599 updates before it, including the order in which
    // reborn stars take numbers from g_addrot.
    while (frame < frames_at[k]) {
      canvas = blank_canvas();
      stars_update_draw(stars.data(), 1.0f / 60.0f, canvas.data());
      ++frame;
    }
    EXPECT_EQ(golden[k], fnv1a(canvas.data(), canvas.size())) << "after frame " << frame;
  }
}

// The projection is truncated towards zero before the centre (160, 100) is added. So 195.9 lands
// on column 355, the last one, and 196 falls outside. On the left -160.9 still gives column 0 and
// -161 gives -1. Rounding down instead would move -0.5 to column 159 and lose the star at -160.9.
TEST(Stars, ProjectionEdgesDecideRebirth) {
  // z becomes 1 after the update with dt = 0: the projection is x, y themselves.
  struct {
    float x, y;
    bool drawn;
    int sx, sy;
  } cases[] = {
      {0.0f, 0.0f, true, 160, 100},   {195.9f, 0.0f, true, 355, 100}, {196.0f, 0.0f, false, 0, 0},
      {-160.9f, 0.0f, true, 0, 100},  {-161.0f, 0.0f, false, 0, 0},   {0.0f, 99.9f, true, 160, 199},
      {0.0f, 100.0f, false, 0, 0},    {0.0f, -100.9f, true, 160, 0},  {0.0f, -101.0f, false, 0, 0},
      {-0.5f, -0.5f, true, 160, 100},
  };
  for (auto& c : cases) {
    reset_generators();
    star_t s = {c.x, c.y, 1.0f};
    std::vector<star_t> stars(1, s);
    stars.resize(STAR_COUNT, star_t{0.0f, 0.0f, 1.0f});
    std::vector<uint8_t> canvas(CANVAS_BYTES, 0);
    // Only star 0 may land off the centre; the rest all draw at the centre.
    stars_update_draw(stars.data(), 0.0f, canvas.data());
    if (c.drawn) {
      EXPECT_EQ(1.0f, stars[0].z) << c.x << "," << c.y;
      int b = (int)((1.0f - 1.0f / 15.0f) * 255.0f);
      expect_pixel(canvas, c.sx, c.sy, {b, b, b, 255});
    } else {
      EXPECT_EQ(15.0f, stars[0].z) << c.x << "," << c.y;
    }
  }
}

// An update takes 3 * dt off the depth, so the first star arrives at depth 0 and cannot be
// projected. The star at x = 3000 is still in front, but 3000 / 1.95 is about 1538, far right of
// the canvas.
TEST(Stars, PassedOrNearStarsAreRebornAndDrawnFromTheNextFrame) {
  const float dt = 1.0f / 60.0f;
  struct {
    const char* name;
    star_t star;
  } cases[] = {
      {"passes the camera", {10.0f, 10.0f, 3.0f * dt}},
      {"behind the camera", {10.0f, 10.0f, -1.0f}},
      {"leaves the canvas", {3000.0f, 0.0f, 2.0f}},
      {"tiny depth, huge projection", {1.0f, 1.0f, 3.0f * dt + 1e-30f}},
      {"tiny depth, negative projection", {-1.0f, -1.0f, 3.0f * dt + 1e-30f}},
  };
  for (auto& c : cases) {
    reset_generators();
    addrot_t copy = g_addrot;
    // The other stars start behind the camera, so they are all reborn too and the canvas must stay
    // blank. Star 0 is handled first, which is why it receives the first two generator values.
    std::vector<star_t> stars(STAR_COUNT, star_t{0.0f, 0.0f, -5.0f});
    stars[0] = c.star;
    std::vector<uint8_t> canvas = blank_canvas();
    stars_update_draw(stars.data(), dt, canvas.data());
    // Every star was reborn, none drawn; star 0 took the first two add-rotate floats.
    EXPECT_EQ(blank_canvas(), canvas) << c.name;
    float g1 = addrot_next_float(&copy);
    float g2 = addrot_next_float(&copy);
    EXPECT_EQ((g1 - 0.5f) * 3000.0f, stars[0].x) << c.name;
    EXPECT_EQ((g2 - 0.5f) * 3000.0f, stars[0].y) << c.name;
    EXPECT_EQ(15.0f, stars[0].z) << c.name;
    EXPECT_GE(stars[0].x, -1500.0f);
    EXPECT_LT(stars[0].x, 1500.0f);
    // From the next frame on the reborn star shows: half a second later it is at depth
    // 13.5, where this first rebirth position (-739.4, 1328.3) projects inside the canvas.
    canvas = blank_canvas();
    stars_update_draw(stars.data(), 0.5f, canvas.data());
    ASSERT_EQ(13.5f, stars[0].z) << c.name;
    int sx = (int)(stars[0].x / 13.5f) + STAR_CENTRE_X;
    int sy = (int)(stars[0].y / 13.5f) + STAR_CENTRE_Y;
    // The grey is (1 - 13.5 / 15) * 255 = 25.5, truncated to 25. The other reborn stars are at the
    // same depth, so one that lands on this pixel has the same grey and cannot change the result.
    EXPECT_EQ(25, pixel_at(canvas, sx, sy)[0]) << c.name;
  }
}

// At index 10 the bright star is drawn before most of the dim ones, which must not overwrite it.
// At index 200 it comes after them and must replace what they left. Both orders have to end in the
// same grey.
TEST(Stars, OverlappingStarsKeepTheBrightestGrey) {
  // All stars at the centre at depths 14, 5 (brightest) and 10, in both orders.
  for (int order = 0; order < 2; ++order) {
    reset_generators();
    std::vector<star_t> stars(STAR_COUNT, star_t{0.0f, 0.0f, 14.0f});
    stars[order == 0 ? 10 : 200] = star_t{0.0f, 0.0f, 5.0f};
    stars[100] = star_t{0.0f, 0.0f, 10.0f};
    std::vector<uint8_t> canvas = blank_canvas();
    stars_update_draw(stars.data(), 0.0f, canvas.data());
    int b = (int)((1.0f - 5.0f / 15.0f) * 255.0f);
    expect_pixel(canvas, 160, 100, {b, b, b, 255});
  }
}

// A star writes only when the red byte already there is below its own grey, 169 here. A kept pixel
// must keep all four bytes, which the alpha of 9 in the first case shows, and a replaced one
// becomes opaque grey.
TEST(Stars, StarComparesAgainstTheRedByteOnly) {
  struct {
    uint8_t before[4];
    bool replaced;
  } cases[] = {
      {{200, 200, 200, 9}, false},  // brighter grey stays
      {{168, 0, 0, 0}, true},       // darker red is replaced
      {{169, 0, 0, 0}, false},      // equal is kept
      {{0, 255, 255, 0}, true},     // bright green and blue do not protect a pixel
  };
  for (auto& c : cases) {
    reset_generators();
    std::vector<star_t> stars(STAR_COUNT, star_t{0.0f, 0.0f, 5.0f});
    std::vector<uint8_t> canvas = blank_canvas();
    memcpy(&canvas[((size_t)100 * CANVAS_WIDTH + 160) * 4], c.before, 4);
    stars_update_draw(stars.data(), 0.0f, canvas.data());
    const int b = (int)((1.0f - 5.0f / 15.0f) * 255.0f);
    ASSERT_EQ(169, b);  // 2/3 of 255 in float truncates to 169
    if (c.replaced) {
      expect_pixel(canvas, 160, 100, {b, b, b, 255});
    } else {
      expect_pixel(canvas, 160, 100, {c.before[0], c.before[1], c.before[2], c.before[3]});
    }
  }
}

// A NaN delta makes every depth NaN, and every ordered comparison with NaN is false. The condition
// for drawing must therefore be one that NaN fails, because converting a NaN projection to int is
// undefined. Rebirth also sets the depth back to 15, so the NaN does not last into the next frame.
TEST(Stars, NotANumberDeltaRebirthsEveryStar) {
  reset_generators();
  std::vector<star_t> stars(STAR_COUNT, star_t{1.0f, 1.0f, 5.0f});
  std::vector<uint8_t> canvas = blank_canvas();
  stars_update_draw(stars.data(), __builtin_nanf(""), canvas.data());
  EXPECT_EQ(blank_canvas(), canvas);
  for (const star_t& s : stars) EXPECT_EQ(15.0f, s.z);
}

}  // namespace
