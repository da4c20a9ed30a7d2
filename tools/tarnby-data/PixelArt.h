#ifndef TARNBY_DATA_PIXEL_ART_H
#define TARNBY_DATA_PIXEL_ART_H

// Drawing primitives for the sprite pictures: colours on the RGB565 grid, tone ramps, and a
// canvas over one cel of an Image that fills shapes with a dark outline and three-tone shading
// lit from the upper left. Everything is plain arithmetic on pixel centres, so the same calls
// always give the same pixels.

#include <cstdint>

#include "Image.h"

// Opaque ARGB with each channel cut to what RGB565 keeps (5, 6, 5 bits), so that the 16-bit
// pictures show exactly the colours drawn.
uint32_t Rgb(int red, int green, int blue);
// The colour with alpha replaced (0..255).
uint32_t WithAlpha(uint32_t colour, int alpha);
// t = 0 gives a, 1 gives b; opaque, on the RGB565 grid.
uint32_t Mix(uint32_t a, uint32_t b, float t);

// The tones of one material, darkest to brightest. `line` outlines the shapes.
struct Ramp {
  uint32_t line;
  uint32_t dark;
  uint32_t base;
  uint32_t light;
  uint32_t shine;
};
// The ramp around a base colour: shadows lean towards blue, lights towards warm white.
Ramp MakeRamp(int red, int green, int blue);
// The ramp one step into shadow, for the far side of a figure.
Ramp Shadowed(const Ramp& ramp);
// The ramp seen through ice: every tone pulled towards pale cyan.
Ramp Iced(const Ramp& ramp);
// The ramp without power: darkened and greyed.
Ramp Unlit(const Ramp& ramp);

class Canvas {
 public:
  // Draws into cel `cel` of image.
  Canvas(Image& image, int cel);

  // Mirrored, drawing x becomes 2 x axis - x: a picture drawn facing right, mirrored about its
  // anchor column, faces left with the same anchor.
  void SetMirror(bool mirror, int axis) {
    mirrored = mirror;
    mirrorAxis = axis;
  }
  // Added to every drawing position before the mirror.
  void SetOffset(int x, int y) {
    offsetX = x;
    offsetY = y;
  }

  // Nothing is drawn below this row of the cel (a floor under a standing figure).
  void SetLowestRow(int row) { lowestRow = row; }

  // Replaces the pixel with an opaque colour or clears it with alpha 0; a translucent colour
  // is laid over what is there.
  void Plot(int x, int y, uint32_t colour);
  // Lays colour over the pixel with its alpha (colour alpha 255 replaces it).
  void Blend(int x, int y, uint32_t colour);
  uint32_t Get(int x, int y) const;

  // Filled shapes in one colour. Rectangles include both corners; the round shapes fill every
  // pixel whose centre lies inside.
  void Rect(int x0, int y0, int x1, int y1, uint32_t colour);
  void Ellipse(float cx, float cy, float rx, float ry, uint32_t colour);
  // A capsule: every pixel within radius of the segment.
  void Capsule(float x0, float y0, float x1, float y1, float radius, uint32_t colour);
  // The pixels whose centres lie between radius - width and radius from the centre.
  void Ring(float cx, float cy, float radius, float width, uint32_t colour);
  // One pixel wide.
  void Line(float x0, float y0, float x1, float y1, uint32_t colour);

  // The same shapes with a one-pixel outline in ramp.line and shading from the ramp.
  void ShadedRect(int x0, int y0, int x1, int y1, const Ramp& ramp);
  void ShadedEllipse(float cx, float cy, float rx, float ry, const Ramp& ramp);
  void ShadedCapsule(float x0, float y0, float x1, float y1, float radius, const Ramp& ramp);

  // A soft round light: alpha falls from `alpha` at the centre to 0 at radius, laid over what
  // is there (on clear pixels it leaves translucent ones).
  void Glow(float cx, float cy, float radius, uint32_t colour, int alpha);
  // A four-pointed sparkle of arm length size.
  void Sparkle(int x, int y, int size, uint32_t colour);

 private:
  bool Transform(int x, int y, int* outX, int* outY) const;
  // The tone of a point at (nx, ny) from a shape's centre, both in -1..1 of its extent.
  static uint32_t Shade(float nx, float ny, const Ramp& ramp);

  Image& image;
  int cel;
  bool mirrored = false;
  int mirrorAxis = 0;
  int offsetX = 0;
  int offsetY = 0;
  int lowestRow = 1 << 30;
};

#endif
