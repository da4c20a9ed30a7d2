// Tests of the bitmap-font checks and the text renderer, bit for bit on the canvas.
#include "font_text.h"

#include <gtest/gtest.h>
#include <limits.h>
#include <string.h>

#include <string>
#include <vector>

#include "menu_draw.h"
#include "test_fonts.h"

namespace {

std::vector<uint8_t> blank_canvas() {
  return std::vector<uint8_t>(CANVAS_BYTES, 0);
}

const uint8_t* pixel_at(const std::vector<uint8_t>& canvas, int x, int y) {
  return &canvas[((size_t)y * CANVAS_WIDTH + x) * 4];
}

uint32_t pixel_value(const std::vector<uint8_t>& canvas, int x, int y) {
  const uint8_t* p = pixel_at(canvas, x, y);
  return pixel_pack(p[0], p[1], p[2], p[3]);
}

// Ramp entry i = (i + 1, 2, 3, 200): every entry distinct and never black.
void counting_ramp(uint32_t* ramp) {
  for (int i = 0; i < RAMP_SIZE; ++i) ramp[i] = pixel_pack((uint8_t)(i + 1), 2, 3, 200);
}

void fill_ramp(uint32_t* ramp, uint32_t colour) {
  for (int i = 0; i < RAMP_SIZE; ++i) ramp[i] = colour;
}

int count_written(const std::vector<uint8_t>& canvas) {
  int n = 0;
  for (size_t i = 0; i < canvas.size(); i += 4) n += canvas[i + 3] != 0;
  return n;
}

struct loaded_font {
  std::vector<uint8_t> bytes;
  font_t font;
};

loaded_font load(std::vector<uint8_t> bytes) {
  loaded_font f;
  f.bytes = std::move(bytes);
  EXPECT_EQ(FONT_OK, font_validate(f.bytes.data(), f.bytes.size(), &f.font));
  return f;
}

// Expects glyph `rows` (width 3, '#' ink) at canvas (x, top) and nothing else written in
// its 3 x 5 box, with ramp entries from `ramp_first` down the rows.
void expect_glyph(const std::vector<uint8_t>& canvas, const char* rows, int x, int top,
                  const uint32_t* ramp, int ramp_first) {
  for (int r = 0; r < 5; ++r) {
    for (int k = 0; k < 3; ++k) {
      uint32_t want = rows[r * 3 + k] == '#' ? ramp[ramp_first + r] : 0;
      EXPECT_EQ(want, pixel_value(canvas, x + k, top + r))
          << "glyph pixel " << k << "," << r << " at " << x << "," << top;
    }
  }
}

const char* const kA =
    ".#."
    "#.#"
    "###"
    "#.#"
    "#.#";
const char* const kB =
    "##."
    "#.#"
    "##."
    "#.#"
    "##.";
const char* const kC =
    ".##"
    "#.."
    "#.."
    "#.."
    ".##";

// --- Layout ---------------------------------------------------------------------------------

TEST(TextDraw, PlacesGlyphsFromTheBaselineWithAdvancesAndKerning) {
  loaded_font f = load(sample_font());
  uint32_t ramp[RAMP_SIZE];
  counting_ramp(ramp);
  std::vector<uint8_t> canvas = blank_canvas();
  // Baseline offset 4: y = 20 puts the glyph tops at row 16. The pen moves by lead and trail
  // only (trail 4 for these 3-wide glyphs); A has a kerning pair (B, +1), B none for C.
  text_draw(&f.font, "ABC", 10, 20, ramp, canvas.data(), 0);
  expect_glyph(canvas, kA, 10, 16, ramp, 0);
  expect_glyph(canvas, kB, 15, 16, ramp, 0);
  expect_glyph(canvas, kC, 19, 16, ramp, 0);
  EXPECT_EQ(10 + 10 + 7, count_written(canvas));
}

TEST(TextDraw, EmptyLineMovesDownTwoLineSteps) {
  loaded_font f = load(sample_font());
  uint32_t ramp[RAMP_SIZE];
  counting_ramp(ramp);
  std::vector<uint8_t> canvas = blank_canvas();
  text_draw(&f.font, "A\n\nC", 30, 10, ramp, canvas.data(), 0);
  // Line step = height 5 + 1; the pen returns to x on each line; the ramp runs down the
  // whole block, so the third line starts at ramp entry 12.
  expect_glyph(canvas, kA, 30, 6, ramp, 0);
  expect_glyph(canvas, kC, 30, 18, ramp, 12);
  EXPECT_EQ(10 + 7, count_written(canvas));
}

TEST(TextDraw, OnlyTheFirstMatchingKerningPairCounts) {
  std::vector<uint8_t> bytes = build_font(5, 0,
                                          {
                                              {'A', 0, 3, kA, 4, {{'C', 2}, {'B', 1}, {'B', 5}}},
                                              {'B', 0, 3, kB, 3, {}},
                                              {'C', 0, 3, kC, 3, {}},
                                              {'1', 2, 3, kC, 3, {}},
                                          });
  loaded_font f = load(bytes);
  uint32_t ramp[RAMP_SIZE];
  counting_ramp(ramp);
  struct {
    const char* text;
    const char* second;
    int second_x;
  } cases[] = {
      {"AB", kB, 5},  // trail 4 + first (B, 1)
      {"AC", kC, 6},  // trail 4 + (C, 2)
      {"A1", kC, 6},  // no pair for '1'; its own lead of 2
      {"BA", kA, 3},  // kerning looks at the next character, not the one before
  };
  for (auto& c : cases) {
    std::vector<uint8_t> canvas = blank_canvas();
    text_draw(&f.font, c.text, 0, 0, ramp, canvas.data(), 0);
    expect_glyph(canvas, c.second, c.second_x, 0, ramp, 0);
  }
}

TEST(TextDraw, RampIndexRunsDownTheBlockAndClampsAt99) {
  // A 1 x 30 bar: four lines cover block rows 0..122.
  std::vector<uint8_t> bytes = build_font(30, 0, {{'|', 0, 1, std::string(30, '#'), 0, {}}});
  loaded_font f = load(bytes);
  uint32_t ramp[RAMP_SIZE];
  counting_ramp(ramp);
  struct {
    int ramp_offset;
    int block_row;
    int entry;
  } cases[] = {
      {0, 0, 0},    {0, 29, 29}, {0, 31, 31},  {0, 99, 99},      {0, 100, 99},
      {0, 122, 99}, {20, 0, 20}, {20, 79, 99}, {20, 80, 99},     {-5, 0, 0},
      {-5, 4, 0},   {-5, 5, 0},  {-5, 6, 1},   {INT_MAX, 0, 99}, {INT_MIN, 122, 0},
  };
  for (auto& c : cases) {
    std::vector<uint8_t> canvas = blank_canvas();
    text_draw(&f.font, "|\n|\n|\n|", 7, 40, ramp, canvas.data(), c.ramp_offset);
    int row = 40 + c.block_row;
    if (c.block_row % 31 == 30) continue;  // the gap between lines
    EXPECT_EQ(ramp[c.entry], pixel_value(canvas, 7, row))
        << "offset " << c.ramp_offset << " block row " << c.block_row;
  }
}

TEST(TextDraw, ClipsPerPixelAtEveryEdge) {
  loaded_font f = load(sample_font());
  uint32_t ramp[RAMP_SIZE];
  fill_ramp(ramp, pixel_pack(9, 9, 9, 255));
  // Ink of A by column, left to right: 4, 2, 4; by row, top down: 1, 2, 3, 2, 2.
  struct {
    int x, y;
    int written;
  } cases[] = {
      {100, 100, 10},         // whole glyph
      {-1, 100, 2 + 4},       // left column outside
      {-3, 100, 0},           //
      {354, 100, 4 + 2},      // right column outside
      {100, 2, 3 + 2 + 2},    // top at -2: rows 2..4 remain
      {100, 201, 1 + 2 + 3},  // top at 197: rows 0..2 remain
      {100, 204, 0},         {INT_MIN, INT_MIN, 0},
      {INT_MAX, INT_MAX, 0}, {INT_MAX - 1, 100, 0},  // the pen would pass INT_MAX
  };
  for (auto& c : cases) {
    std::vector<uint8_t> canvas = blank_canvas();
    text_draw(&f.font, "A", c.x, c.y, ramp, canvas.data(), 0);
    EXPECT_EQ(c.written, count_written(canvas)) << c.x << "," << c.y;
  }
  // Nothing wraps: a long line runs off the right edge and stays on its row.
  std::vector<uint8_t> canvas = blank_canvas();
  text_draw(&f.font, std::string(200, 'A').c_str(), 0, 4, ramp, canvas.data(), 0);
  for (int y = 5; y < CANVAS_HEIGHT; ++y)
    for (int x = 0; x < CANVAS_WIDTH; ++x) ASSERT_EQ(0, pixel_at(canvas, x, y)[3]);
}

// --- Colour -----------------------------------------------------------------------------------

TEST(TextDraw, BlackRampNeverWrites) {
  loaded_font f = load(sample_font());
  uint32_t black[RAMP_SIZE];
  ramp_fade_out(black, 1.0f);
  uint32_t dark[RAMP_SIZE];
  ramp_fade_in(dark, 0.0f);
  std::vector<uint8_t> canvas = blank_canvas();
  text_draw(&f.font, "ABC\n12", 20, 20, black, canvas.data(), 0);
  text_draw(&f.font, "ABC\n12", 20, 20, dark, canvas.data(), 20);
  EXPECT_EQ(blank_canvas(), canvas);  // alpha too stays 0
}

TEST(TextDraw, OverlappingTextsKeepTheBrighterPixel) {
  loaded_font f = load(sample_font());
  const uint32_t first = pixel_pack(100, 100, 100, 255);
  struct {
    uint32_t second;
    bool replaces;
  } cases[] = {
      {pixel_pack(0, 0, 250, 7), false},    // sum 250 < 300
      {pixel_pack(0, 150, 150, 7), false},  // equal sums keep the pixel
      {pixel_pack(1, 150, 150, 7), true},   // 301: written whole, alpha included
      {pixel_pack(255, 46, 0, 0), true},
  };
  for (auto& c : cases) {
    uint32_t ramp[RAMP_SIZE];
    std::vector<uint8_t> canvas = blank_canvas();
    fill_ramp(ramp, first);
    text_draw(&f.font, "A", 10, 10, ramp, canvas.data(), 0);
    fill_ramp(ramp, c.second);
    text_draw(&f.font, "A", 10, 10, ramp, canvas.data(), 0);
    EXPECT_EQ(c.replaces ? c.second : first, pixel_value(canvas, 11, 6));
  }
}

TEST(TextDraw, FixedTextsMatchGoldenHashes) {
  loaded_font f = load(sample_font());
  struct {
    float fade_out, fade_in;
    uint32_t hash;
  } cases[] = {
      {1.0f, 0.0f, 1011816389u},  // both ramps black: the blank canvas
      {0.5f, -0.25f, 3144664689u},
      {0.0f, 1.0f, 3658463160u},
      {0.8f, 0.3f, 3850031187u},
  };
  for (auto& c : cases) {
    uint32_t out[RAMP_SIZE], in[RAMP_SIZE];
    ramp_fade_out(out, c.fade_out);
    ramp_fade_in(in, c.fade_in);
    std::vector<uint8_t> canvas = blank_canvas();
    text_draw(&f.font, "AB12\nC 2A\n\nBBA", 10, 40, out, canvas.data(), 0);
    text_draw(&f.font, "CAB\n21", 12, 42, in, canvas.data(), 20);
    EXPECT_EQ(c.hash, fnv1a(canvas.data(), canvas.size()))
        << "out " << c.fade_out << " in " << c.fade_in;
  }
}

// --- Checking fonts ---------------------------------------------------------------------------

void set_offset(std::vector<uint8_t>& font, int code, uint16_t offset) {
  font[6 + 2 * code] = (uint8_t)offset;
  font[7 + 2 * code] = (uint8_t)(offset >> 8);
}

TEST(FontValidate, MalformedFilesAndGlyphs) {
  // 'Z' is the last record of each font: 3 wide, 5 high (15 coverage bytes), two kern pairs.
  const std::vector<uint8_t> good =
      build_font(5, 4, {{'A', 0, 3, kA, 1, {{'B', 1}}}, {'Z', 1, 3, kC, 1, {{'A', 1}, {'B', 2}}}});
  const size_t z = font_record_at(good, 'Z');
  ASSERT_EQ(good.size(), z + 2 + 15 + 2 + 4);

  std::vector<uint8_t> far_offset = good;
  set_offset(far_offset, 'A', 0xFFFF);
  std::vector<uint8_t> last_byte_offset = good;
  set_offset(last_byte_offset, 'A', (uint16_t)(good.size() - 1 - 518));
  std::vector<uint8_t> wide = good;
  wide[z + 1] = 200;  // 200 x 5 coverage bytes in a file far shorter

  struct {
    const char* name;
    std::vector<uint8_t> bytes;
    int result;
    std::vector<int> bad;  // codes whose records do not fit
  } cases[] = {
      {"well formed", good, FONT_OK, {}},
      {"too short", std::vector<uint8_t>(good.begin(), good.begin() + 517), FONT_ERR_TOO_SHORT, {}},
      {"header only: every record past the end",
       std::vector<uint8_t>(good.begin(), good.begin() + 518),
       FONT_OK,
       {}},
      {"offset past end", far_offset, FONT_OK, {'A'}},
      {"offset at the last byte", last_byte_offset, FONT_OK, {'A'}},
      {"coverage past end",
       std::vector<uint8_t>(good.begin(), good.begin() + z + 2 + 14),
       FONT_OK,
       {'Z'}},
      {"trail and kern count missing",
       std::vector<uint8_t>(good.begin(), good.begin() + z + 2 + 15),
       FONT_OK,
       {'Z'}},
      {"kern pairs past end", std::vector<uint8_t>(good.begin(), good.end() - 1), FONT_OK, {'Z'}},
      {"width x height past end", wide, FONT_OK, {'Z'}},
  };
  for (auto& c : cases) {
    font_t font;
    memset(&font, 0xAB, sizeof font);
    int result = font_validate(c.bytes.data(), c.bytes.size(), &font);
    EXPECT_EQ(c.result, result) << c.name;
    if (result != FONT_OK) {
      EXPECT_EQ(0, font.usable) << c.name;
      EXPECT_EQ(nullptr, font.bytes) << c.name;
      continue;
    }
    EXPECT_EQ(1, font.usable) << c.name;
    if (c.bytes.size() == 518) {
      EXPECT_EQ(256, font.bad_glyph_count) << c.name;
      continue;
    }
    EXPECT_EQ((int)c.bad.size(), font.bad_glyph_count) << c.name;
    for (int code : c.bad) EXPECT_EQ(0, font.glyph_ok[code]) << c.name << " code " << code;
  }
  font_t font;
  EXPECT_EQ(FONT_ERR_NULL, font_validate(nullptr, 600, &font));
  EXPECT_EQ(0, font.usable);
  EXPECT_EQ(FONT_ERR_NULL, font_validate(good.data(), good.size(), nullptr));
}

TEST(FontValidate, UnusableFontDrawsNothing) {
  std::vector<uint8_t> bytes = sample_font();
  font_t short_font;
  EXPECT_EQ(FONT_ERR_TOO_SHORT, font_validate(bytes.data(), 517, &short_font));
  font_t never_loaded;
  memset(&never_loaded, 0, sizeof never_loaded);
  uint32_t ramp[RAMP_SIZE];
  fill_ramp(ramp, 0xFFFFFFFFu);
  std::vector<uint8_t> canvas = blank_canvas();
  text_draw(&short_font, "ABC", 10, 10, ramp, canvas.data(), 0);
  text_draw(&never_loaded, "ABC", 10, 10, ramp, canvas.data(), 0);
  text_draw(nullptr, "ABC", 10, 10, ramp, canvas.data(), 0);
  loaded_font f = load(sample_font());
  text_draw(&f.font, nullptr, 10, 10, ramp, canvas.data(), 0);
  text_draw(&f.font, "ABC", 10, 10, nullptr, canvas.data(), 0);
  text_draw(&f.font, "ABC", 10, 10, ramp, nullptr, 0);
  EXPECT_EQ(blank_canvas(), canvas);
}

TEST(FontValidate, BadGlyphIsSkippedWhole) {
  std::vector<uint8_t> bytes = sample_font();
  set_offset(bytes, 'B', 0xFFFF);
  set_offset(bytes, '\n', 0xFFFF);
  loaded_font f = load(bytes);
  ASSERT_EQ(0, f.font.glyph_ok['B']);
  uint32_t ramp[RAMP_SIZE];
  counting_ramp(ramp);
  std::vector<uint8_t> canvas = blank_canvas();
  // B adds no advance of its own; A's pair for B still applies; a bad newline glyph still
  // breaks the line.
  text_draw(&f.font, "ABA\nC", 0, 4, ramp, canvas.data(), 0);
  expect_glyph(canvas, kA, 0, 0, ramp, 0);
  expect_glyph(canvas, kA, 5, 0, ramp, 0);
  expect_glyph(canvas, kC, 0, 6, ramp, 6);
  EXPECT_EQ(10 + 10 + 7, count_written(canvas));
}

}  // namespace
