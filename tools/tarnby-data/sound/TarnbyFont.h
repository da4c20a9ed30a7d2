#ifndef TARNBY_DATA_TARNBY_FONT_H
#define TARNBY_DATA_TARNBY_FONT_H

// Tarnby's text font, rendered from a TrueType font into the engine's packed font file
// ("FNTRLE8B"): glyphs 32 to 126, two layers per glyph. Layer 0 is a dark outline (the ink
// grown by one pixel all round), layer 1 the ink itself in white, which the game tints by
// its text colour. The engine draws every glyph's layer 0 before any layer 1, so outlines
// never cover a neighbour's ink. Every coverage value at or above the threshold is ink: the
// small text stays crisp.

#include <cstdint>
#include <string>
#include <vector>

struct TarnbyFontSettings {
  std::string name;  // kept in the file
  int emPixels;      // the TrueType font's em square in pixels
  int threshold;     // 1..255
};

const int kTarnbyFirstGlyph = 32;
const int kTarnbyLastGlyph = 126;
// The outline's colour as ARGB.
const uint32_t kTarnbyOutline = 0xFF0C1020;

// Builds the font file from the TrueType bytes. Returns false with a message when the font
// does not read or the settings do not fit.
bool BuildTarnbyFont(const std::vector<uint8_t>& ttf, const TarnbyFontSettings& settings,
                     std::vector<uint8_t>& file, std::string& error);

#endif
