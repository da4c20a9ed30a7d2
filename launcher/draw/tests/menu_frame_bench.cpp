// Cost of one whole menu frame in software (clear, star field, two texts, the visible
// previews and their frames) beside the floor of clearing and copying the canvas once.
#include <benchmark/benchmark.h>
#include <string.h>

#include <string>
#include <vector>

#include "font_text.h"
#include "menu_draw.h"
#include "test_fonts.h"

namespace {

// A 7 x 10 font of the printable characters with a varied ink pattern, about the size of the
// menu's small font.
std::vector<uint8_t> bench_font() {
  std::vector<test_glyph> glyphs;
  for (int c = 32; c < 127; ++c) {
    std::string rows;
    for (int i = 0; i < 70; ++i) rows.push_back(((c * 31 + i * 7) % 5) < 2 ? '#' : '.');
    glyphs.push_back({c, 0, 7, rows, 8, {}});
  }
  glyphs.push_back({'\n', 0, 0, "", 0, {}});
  return build_font(10, 8, glyphs);
}

struct menu_scene {
  std::vector<uint8_t> font_bytes = bench_font();
  font_t font;
  std::vector<star_t> stars = std::vector<star_t>(STAR_COUNT);
  std::vector<std::vector<uint8_t>> pictures;
  preview_t previews[3];
  uint32_t rows[PREVIEW_ROW_COUNT];
  std::vector<uint8_t> canvas = std::vector<uint8_t>(CANVAS_BYTES);

  menu_scene() {
    font_validate(font_bytes.data(), font_bytes.size(), &font);
    stars_init(stars.data());
    preview_rows_init(rows);
    for (int k = 0; k < 3; ++k) {
      pictures.emplace_back((size_t)160 * 120 * 4, (uint8_t)(60 + 40 * k));
      previews[k] = {160, 120, pictures[k].data()};
    }
  }
};

const char* const kOldText = "EPISODE 23\nA. Author\n\nCURSOR keys to move,\nSPACE to shoot.";
const char* const kNewText =
    "EPISODE 24\nA. Author\n\nCURSOR keys to move.\nHold SPACE while on top\n"
    "of a bubble and press\nCURSOR keys to\nredirect it.";

void BM_MenuFrame(benchmark::State& state) {
  menu_scene s;
  float fade = 0.0f;
  for (auto _ : state) {
    memset(s.canvas.data(), 0, s.canvas.size());
    stars_update_draw(s.stars.data(), 1.0f / 60.0f, s.canvas.data());
    fade = fade < 1.0f ? fade + 0.025f : 0.0f;
    uint32_t ramp[RAMP_SIZE];
    ramp_fade_out(ramp, fade);
    text_draw(&s.font, kOldText, 10, 40, ramp, s.canvas.data(), 0);
    // Previews as the carousel shows them at rest on an entry: the one above mostly off the
    // top edge, the selected one, the one below cut by the bottom edge.
    const int centres[3][2] = {{178, -60}, {258, 80}, {178, 220}};
    for (int k = 0; k < 3; ++k) {
      int x = centres[k][0] - 80, y = centres[k][1] - 60;
      preview_draw(&s.previews[k], x, y, s.canvas.data(), s.rows);
      frame_draw(x - 5, y - 5, 170, 130, s.canvas.data(), s.rows);
    }
    ramp_fade_in(ramp, fade - 0.5f);
    text_draw(&s.font, kNewText, 10, 40, ramp, s.canvas.data(), 0);
    benchmark::DoNotOptimize(s.canvas.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MenuFrame);

// The floor: clear the canvas and copy it out once, as a frame with nothing drawn costs.
void BM_ClearAndCopy(benchmark::State& state) {
  std::vector<uint8_t> canvas(CANVAS_BYTES), target(CANVAS_BYTES);
  for (auto _ : state) {
    memset(canvas.data(), 0, canvas.size());
    benchmark::ClobberMemory();
    memcpy(target.data(), canvas.data(), canvas.size());
    benchmark::DoNotOptimize(target.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ClearAndCopy);

}  // namespace

BENCHMARK_MAIN();
