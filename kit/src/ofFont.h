// ofFont.h: layout of the kit's built-in bitmap text into filled rectangles.
#pragma once

#include <string>
#include <vector>

constexpr int kFontGlyphColumns = 5;
constexpr int kFontGlyphRows = 7;
constexpr int kFontAdvance = 8;
constexpr int kFontLineHeight = 12;

// Appends x, y, w, h quadruples (window pixels) covering the lit pixels of text whose first
// baseline starts at (x, y); the glyphs stand on the baseline.
void ofFontLayout(const std::string& text, float x, float y, std::vector<float>& rects);
