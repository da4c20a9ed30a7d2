// Small hand-made bitmap fonts and canvas helpers shared by the drawing tests, the fuzz seed
// writer and the benchmark.
#ifndef LAUNCHER_DRAW_TESTS_TEST_FONTS_H
#define LAUNCHER_DRAW_TESTS_TEST_FONTS_H

#include <stdint.h>

#include <string>
#include <vector>

struct test_glyph {
  int code;
  uint8_t lead;
  uint8_t width;
  std::string rows;  // glyph_height rows of `width` characters; '#' is ink, '.' none
  uint8_t trail;
  std::vector<std::pair<uint8_t, uint8_t>> kerning;  // {next character, extra advance}
};

// Builds a font file: every code without a glyph of its own points at an empty record
// (lead 0, width 0, trail 0, no kerning) placed first.
std::vector<uint8_t> build_font(uint8_t glyph_height, uint8_t baseline_offset,
                                const std::vector<test_glyph>& glyphs);

// Offset of a code's glyph record in a font built by build_font (from the file's start).
size_t font_record_at(const std::vector<uint8_t>& font, int code);

// A 3 x 5 font, advance 4 (trail 4: the pen does not add the width), of the letters A, B, C, the
// digits 1 and 2, and a blank, with a kerning pair.
std::vector<uint8_t> sample_font();

// FNV-1a (32-bit) over bytes.
uint32_t fnv1a(const uint8_t* bytes, size_t size);

#endif
