#ifndef TARNBY_DATA_WORLD_CANVAS_H
#define TARNBY_DATA_WORLD_CANVAS_H

// A 32-bit ARGB drawing surface for the world pictures, with the few operations they are made
// of: rectangles, gradients, lines, discs, source-over blending, deterministic noise and text
// from a TrueType font. Everything outside the surface is clipped.

#include <cstdint>
#include <string>
#include <vector>

#include "Image.h"

namespace worldart {

typedef uint32_t Argb;

inline Argb Rgb(int r, int g, int b) {
  return 0xFF000000u | (uint32_t(r & 255) << 16) | (uint32_t(g & 255) << 8) | uint32_t(b & 255);
}
inline Argb WithAlpha(Argb c, int alpha) {
  return (c & 0xFFFFFFu) | (uint32_t(alpha & 255) << 24);
}
inline int Alpha(Argb c) {
  return int(c >> 24);
}
inline int Red(Argb c) {
  return int((c >> 16) & 255);
}
inline int Green(Argb c) {
  return int((c >> 8) & 255);
}
inline int Blue(Argb c) {
  return int(c & 255);
}

// Channel by channel (alpha too) from a (t 0) to b (t 1).
Argb Mix(Argb a, Argb b, float t);
// The colour times f (alpha kept), clamped.
Argb Shade(Argb c, float f);

// A value in [0, 1) from the integer point and a seed, the same on every run.
float Noise(int x, int y, int seed);
// Smooth noise: Noise interpolated over a grid of cell pixels.
float SmoothNoise(float x, float y, int cell, int seed);

class Canvas {
 public:
  Canvas(int width, int height, Argb fill = 0);

  int Width() const { return width; }
  int Height() const { return height; }
  Argb Get(int x, int y) const;
  void Set(int x, int y, Argb c);
  // Source over destination with c's alpha.
  void Blend(int x, int y, Argb c);

  void Fill(int x, int y, int w, int h, Argb c);
  void BlendFill(int x, int y, int w, int h, Argb c);
  // A one-pixel outline.
  void Frame(int x, int y, int w, int h, Argb c);
  // From top (first row) to bottom (last row).
  void VerticalGradient(int x, int y, int w, int h, Argb top, Argb bottom);
  void Line(int x0, int y0, int x1, int y1, Argb c);
  void Disc(int cx, int cy, int radius, Argb c);
  void BlendDisc(int cx, int cy, int radius, Argb c);
  // A soft round glow: alpha falls from peak at the middle to 0 at radius.
  void Glow(int cx, int cy, int radius, Argb c, int peak);
  // A filled box with corners cut by radius pixels.
  void RoundedBox(int x, int y, int w, int h, int radius, Argb c);

  // Pastes source over this with its alphas, its top left at (x, y).
  void Paste(const Canvas& source, int x, int y);

  // One cel.
  Image ToImage() const;

 private:
  int width;
  int height;
  std::vector<Argb> pixels;
};

// Several cels of one size as one Image, cels stacked in order.
Image StackCels(const std::vector<Canvas>& cels);

// Text from a TrueType file, anti-aliased.
class TextFace {
 public:
  // False (with a message on stderr) when the file cannot be read as a font.
  bool Load(const std::string& path);
  // The advance width of text at pixel height size.
  int Measure(const std::string& text, float size) const;
  // Draws text with its baseline at y, its left at x.
  void Draw(Canvas& canvas, int x, int y, const std::string& text, float size, Argb color) const;
  // Centred on cx.
  void DrawCentred(Canvas& canvas, int cx, int y, const std::string& text, float size,
                   Argb color) const;
  // Draws text with a one-pixel dark outline around every glyph.
  void DrawOutlined(Canvas& canvas, int x, int y, const std::string& text, float size, Argb color,
                    Argb outline) const;

 private:
  std::vector<unsigned char> file;
  std::vector<unsigned char> info;  // stbtt_fontinfo, kept opaque here
};

// The folder of the DejaVu fonts the pictures' text is drawn in.
std::string FontFolder();

}  // namespace worldart

#endif
