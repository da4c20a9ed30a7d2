/*
 * Draws 32-bit ARGB pixels in memory and turns them into Image objects. Coordinates are checked or
 * clipped before pixels are touched, so shapes may hang over any edge of a Canvas. The shapes end
 * in Fill or Set, which overwrite alpha too, or in Blend, which composites. Text is first rendered
 * to a Coverage mask by stb_truetype and then blended through Composite, so one mask can serve
 * several colours. A TextFace needs a successful Load first; until then it measures 0 and draws
 * nothing.
 */
#include "WorldCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace worldart {

namespace {

int Clamp255(float v) {
  return v < 0 ? 0 : v > 255 ? 255 : int(v + 0.5f);
}

// Coverage of a line of text: w x h bytes, the baseline at row baseline, starting at column 0.
struct Coverage {
  int width = 0;
  int height = 0;
  int baseline = 0;
  std::vector<unsigned char> values;
};

// Works in two passes: the first adds up advances and kerning to size the mask, the second
// rasterises along the same pen path, so both must step the pen alike. Each byte is taken as one
// code point from 0 to 255, so a multi-byte UTF-8 character comes out as several glyphs.
Coverage RenderCoverage(const stbtt_fontinfo& font, const std::string& text, float size,
                        int margin) {
  Coverage c;
  const float scale = stbtt_ScaleForPixelHeight(&font, size);
  int ascent, descent, gap;
  stbtt_GetFontVMetrics(&font, &ascent, &descent, &gap);
  const int top = int(std::ceil(ascent * scale));
  // The font's descent is negative below the baseline, hence the sign change.
  const int bottom = int(std::ceil(-descent * scale));
  float pen = 0;
  for (size_t i = 0; i < text.size(); i++) {
    int advance, bearing;
    stbtt_GetCodepointHMetrics(&font, (unsigned char)text[i], &advance, &bearing);
    pen += advance * scale;
    if (i + 1 < text.size()) {
      pen +=
          stbtt_GetCodepointKernAdvance(&font, (unsigned char)text[i], (unsigned char)text[i + 1]) *
          scale;
    }
  }
  // The 2 spare columns leave room for rounding and overhang at the right; Measure takes them off
  // again.
  c.width = int(std::ceil(pen)) + 2 * margin + 2;
  c.height = top + bottom + 2 * margin;
  c.baseline = top + margin;
  c.values.assign(size_t(c.width) * c.height, 0);
  pen = float(margin);
  for (size_t i = 0; i < text.size(); i++) {
    const int code = (unsigned char)text[i];
    int advance, bearing;
    stbtt_GetCodepointHMetrics(&font, code, &advance, &bearing);
    // The fraction of the pen goes into the rasteriser, so spacing is not rounded to whole pixels:
    // at pen 10.25 the glyph is placed from column 10 with a shift of 0.25.
    const float shift = pen - std::floor(pen);
    int x0, y0, x1, y1;
    stbtt_GetCodepointBitmapBoxSubpixel(&font, code, scale, scale, shift, 0, &x0, &y0, &x1, &y1);
    const int gw = x1 - x0, gh = y1 - y0;
    // A space has an empty box and only moves the pen.
    if (gw > 0 && gh > 0) {
      std::vector<unsigned char> glyph(size_t(gw) * gh);
      stbtt_MakeCodepointBitmapSubpixel(&font, glyph.data(), gw, gh, gw, scale, scale, shift, 0,
                                        code);
      for (int y = 0; y < gh; y++) {
        for (int x = 0; x < gw; x++) {
          const int cx = int(std::floor(pen)) + x0 + x;
          const int cy = c.baseline + y0 + y;
          if (cx < 0 || cy < 0 || cx >= c.width || cy >= c.height) continue;
          unsigned char& v = c.values[size_t(cy) * c.width + cx];
          // Neighbouring boxes may overlap after kerning, so coverage adds up and stops at 255
          // instead of wrapping.
          v = (unsigned char)std::min(255, v + glyph[size_t(y) * gw + x]);
        }
      }
    }
    pen += advance * scale;
    if (i + 1 < text.size()) {
      pen += stbtt_GetCodepointKernAdvance(&font, code, (unsigned char)text[i + 1]) * scale;
    }
  }
  return c;
}

void Composite(Canvas& canvas, const Coverage& c, int x, int y, Argb color) {
  for (int row = 0; row < c.height; row++) {
    for (int col = 0; col < c.width; col++) {
      const int v = c.values[size_t(row) * c.width + col];
      // Coverage scales the colour's own alpha: 128 of coverage with alpha 128 blends at 64.
      if (v) canvas.Blend(x + col, y - c.baseline + row, WithAlpha(color, v * Alpha(color) / 255));
    }
  }
}

}  // namespace

Argb Mix(Argb a, Argb b, float t) {
  auto ch = [t](int x, int y) { return Clamp255(x + (y - x) * t); };
  return (uint32_t(ch(Alpha(a), Alpha(b))) << 24) | (uint32_t(ch(Red(a), Red(b))) << 16) |
         (uint32_t(ch(Green(a), Green(b))) << 8) | uint32_t(ch(Blue(a), Blue(b)));
}

Argb Shade(Argb c, float f) {
  return (c & 0xFF000000u) | (uint32_t(Clamp255(Red(c) * f)) << 16) |
         (uint32_t(Clamp255(Green(c) * f)) << 8) | uint32_t(Clamp255(Blue(c) * f));
}

// The hash runs in unsigned arithmetic, where overflow wraps by definition, so negative
// coordinates work too. Only 24 bits are kept because a float holds them exactly; more could round
// up to 1.
float Noise(int x, int y, int seed) {
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return float(h & 0xFFFFFF) / float(0x1000000);
}

float SmoothNoise(float x, float y, int cell, int seed) {
  const float gx = x / cell, gy = y / cell;
  // Floor, not truncation, keeps the fractions in range left of zero: x -1 with cell 8 gives ix -1
  // and fx 0.875.
  const int ix = int(std::floor(gx)), iy = int(std::floor(gy));
  float fx = gx - ix, fy = gy - iy;
  // Eases the fraction so that the slope is 0 at the grid points and cells join without a crease:
  // 0.25 becomes 0.15625.
  fx = fx * fx * (3 - 2 * fx);
  fy = fy * fy * (3 - 2 * fy);
  const float a = Noise(ix, iy, seed), b = Noise(ix + 1, iy, seed);
  const float c = Noise(ix, iy + 1, seed), d = Noise(ix + 1, iy + 1, seed);
  return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

Canvas::Canvas(int w, int h, Argb fill)
    : width(w), height(h), pixels(size_t(w) * size_t(h), fill) {}

Argb Canvas::Get(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  return pixels[size_t(y) * width + x];
}

void Canvas::Set(int x, int y, Argb c) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  pixels[size_t(y) * width + x] = c;
}

void Canvas::Blend(int x, int y, Argb c) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  const int a = Alpha(c);
  if (a == 0) return;
  Argb& d = pixels[size_t(y) * width + x];
  if (a == 255) {
    d = c;
    return;
  }
  const int da = Alpha(d);
  const int outA = a + da * (255 - a) / 255;
  if (outA == 0) {
    d = 0;
    return;
  }
  // Each colour is weighted by its alpha and divided by the resulting alpha. Red 200 at alpha 128
  // over opaque red 100 gives (25600 + 12700) / 255 = 150. Over a clear pixel the source colour
  // stays as it is, not darkened.
  auto ch = [&](int s, int t) { return (s * a + t * da * (255 - a) / 255) / outA; };
  d = (uint32_t(outA) << 24) | (uint32_t(ch(Red(c), Red(d))) << 16) |
      (uint32_t(ch(Green(c), Green(d))) << 8) | uint32_t(ch(Blue(c), Blue(d)));
}

void Canvas::Fill(int x, int y, int w, int h, Argb c) {
  const int x0 = std::max(0, x), y0 = std::max(0, y);
  const int x1 = std::min(width, x + w), y1 = std::min(height, y + h);
  // Without this an empty or fully clipped width would hand std::fill an end before its start; an
  // empty height just skips the loop.
  if (x0 >= x1) return;
  for (int j = y0; j < y1; j++) {
    std::fill(pixels.begin() + (size_t(j) * width + x0), pixels.begin() + (size_t(j) * width + x1),
              c);
  }
}

void Canvas::BlendFill(int x, int y, int w, int h, Argb c) {
  for (int j = std::max(0, y); j < std::min(height, y + h); j++) {
    for (int i = std::max(0, x); i < std::min(width, x + w); i++) Blend(i, j, c);
  }
}

// The corners are written twice, which does no harm as Fill overwrites; blending would make them
// denser.
void Canvas::Frame(int x, int y, int w, int h, Argb c) {
  Fill(x, y, w, 1, c);
  Fill(x, y + h - 1, w, 1, c);
  Fill(x, y, 1, h, c);
  Fill(x + w - 1, y, 1, h, c);
}

void Canvas::VerticalGradient(int x, int y, int w, int h, Argb top, Argb bottom) {
  for (int j = 0; j < h; j++) {
    // Dividing by h - 1 lets the last row reach bottom exactly; a single row takes top and avoids
    // 0 / 0.
    Fill(x, y + j, w, 1, Mix(top, bottom, h > 1 ? float(j) / float(h - 1) : 0.0f));
  }
}

// Bresenham's algorithm for all directions, with dy kept negative so that one error term serves
// both axes. Both ends are drawn and no pixel is blended twice: (0,0) to (3,1) visits (0,0),
// (1,0), (2,1), (3,1).
void Canvas::Line(int x0, int y0, int x1, int y1, Argb c) {
  const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  while (true) {
    Blend(x0, y0, c);
    if (x0 == x1 && y0 == y1) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

void Canvas::Disc(int cx, int cy, int radius, Argb c) {
  for (int j = -radius; j <= radius; j++) {
    for (int i = -radius; i <= radius; i++) {
      // The extra radius / 2 widens the single-pixel tips: at radius 2 the limit is 5, which lets
      // in (2,1).
      if (i * i + j * j <= radius * radius + radius / 2) Set(cx + i, cy + j, c);
    }
  }
}

void Canvas::BlendDisc(int cx, int cy, int radius, Argb c) {
  for (int j = -radius; j <= radius; j++) {
    for (int i = -radius; i <= radius; i++) {
      if (i * i + j * j <= radius * radius + radius / 2) Blend(cx + i, cy + j, c);
    }
  }
}

// The falloff is squared: at half the radius a peak of 200 gives alpha 50. The radius must be
// above 0, as it divides, and peak within 0..255, as WithAlpha keeps only 8 bits.
void Canvas::Glow(int cx, int cy, int radius, Argb c, int peak) {
  for (int j = -radius; j <= radius; j++) {
    for (int i = -radius; i <= radius; i++) {
      const float d = std::sqrt(float(i * i + j * j)) / float(radius);
      if (d >= 1) continue;
      const float f = (1 - d) * (1 - d);
      Blend(cx + i, cy + j, WithAlpha(c, int(peak * f)));
    }
  }
}

void Canvas::RoundedBox(int x, int y, int w, int h, int radius, Argb c) {
  for (int j = 0; j < h; j++) {
    int inset = 0;
    const int fromEdge = std::min(j, h - 1 - j);
    if (fromEdge < radius) {
      // Measured at the middle of the pixel row. With radius 4 the insets from the edge inwards
      // are 2, 1, 0, 0.
      const float dy = float(radius - fromEdge) - 0.5f;
      inset = radius - int(std::sqrt(std::max(0.0f, float(radius * radius) - dy * dy)) + 0.5f);
    }
    Fill(x + inset, y + j, w - 2 * inset, 1, c);
  }
}

void Canvas::Paste(const Canvas& source, int x, int y) {
  for (int j = 0; j < source.height; j++) {
    for (int i = 0; i < source.width; i++) Blend(x + i, y + j, source.Get(i, j));
  }
}

Image Canvas::ToImage() const {
  Image image(width, height);
  if (image.GetPixels()) {
    // One block copy, which relies on the image storing its pixels as Argb does, row after row
    // without gaps.
    std::memcpy(image.GetPixels(), pixels.data(), pixels.size() * sizeof(Argb));
  }
  return image;
}

Image StackCels(const std::vector<Canvas>& cels) {
  if (cels.empty()) return Image();
  // The first cel sets the size; a larger one is cropped and a smaller one is padded with clear
  // pixels, since Get returns 0 outside.
  const int w = cels[0].Width(), h = cels[0].Height();
  Image image(w, h, int(cels.size()));
  for (size_t c = 0; c < cels.size(); c++) {
    for (int y = 0; y < h; y++) {
      for (int x = 0; x < w; x++) image.SetPixel(x, y, int(c), cels[c].Get(x, y));
    }
  }
  return image;
}

bool TextFace::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // Raw bytes hold the stbtt_fontinfo, which keeps a pointer into file, so file must not change
  // while info is in use.
  info.assign(sizeof(stbtt_fontinfo), 0);
  stbtt_fontinfo* font = reinterpret_cast<stbtt_fontinfo*>(info.data());
  const int offset = file.empty() ? -1 : stbtt_GetFontOffsetForIndex(file.data(), 0);
  if (offset < 0 || !stbtt_InitFont(font, file.data(), offset)) {
    std::fprintf(stderr, "tarnby_pictures: cannot read the font %s\n", path.c_str());
    // An empty info is what the other methods take as no font, so a failed reload also drops the
    // earlier font.
    file.clear();
    info.clear();
    return false;
  }
  return true;
}

// Renders the whole mask just to read its width, so DrawCentred rasterises its text twice.
int TextFace::Measure(const std::string& text, float size) const {
  if (info.empty()) return 0;
  return RenderCoverage(*reinterpret_cast<const stbtt_fontinfo*>(info.data()), text, size, 0)
             .width -
         2;
}

void TextFace::Draw(Canvas& canvas, int x, int y, const std::string& text, float size,
                    Argb color) const {
  if (info.empty()) return;
  Composite(canvas,
            RenderCoverage(*reinterpret_cast<const stbtt_fontinfo*>(info.data()), text, size, 0), x,
            y, color);
}

void TextFace::DrawCentred(Canvas& canvas, int cx, int y, const std::string& text, float size,
                           Argb color) const {
  Draw(canvas, cx - Measure(text, size) / 2, y, text, size, color);
}

void TextFace::DrawOutlined(Canvas& canvas, int x, int y, const std::string& text, float size,
                            Argb color, Argb outline) const {
  if (info.empty()) return;
  // The margin of 1 gives the outline room on every side; drawing at x - 1 puts the ink where Draw
  // would.
  const Coverage c =
      RenderCoverage(*reinterpret_cast<const stbtt_fontinfo*>(info.data()), text, size, 1);
  Coverage grown = c;
  for (int row = 0; row < c.height; row++) {
    for (int col = 0; col < c.width; col++) {
      int best = 0;
      for (int j = -1; j <= 1; j++) {
        for (int i = -1; i <= 1; i++) {
          const int r = row + j, k = col + i;
          if (r >= 0 && k >= 0 && r < c.height && k < c.width) {
            best = std::max(best, int(c.values[size_t(r) * c.width + k]));
          }
        }
      }
      // Reads c and writes grown, so the growth stays at one pixel. Doubling firms up soft edges:
      // 100 becomes 200, and 128 or more becomes 255.
      grown.values[size_t(row) * c.width + col] = (unsigned char)std::min(255, best * 2);
    }
  }
  // The outline goes first, since it also covers the area of the ink.
  Composite(canvas, grown, x - 1, y, outline);
  Composite(canvas, c, x - 1, y, color);
}

std::string FontFolder() {
  return TARNBY_FONT_DIR;
}

}  // namespace worldart
