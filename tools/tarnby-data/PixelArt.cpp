/*
 * Computes colours and tone ramps, and rasterises shapes into one cel of an image. The shape
 * methods test pixel centres or step along a line in drawing coordinates, then hand each hit to
 * Plot or Blend, which use Transform to apply the canvas's offset, mirror and limits. The shaded
 * shapes lay down a larger silhouette in the outline tone first and paint the toned interior over
 * it, so later calls cover earlier ones. Offset, mirror and lowest row are canvas state and affect
 * only the drawing done after they are set.
 */
#include "PixelArt.h"

#include <algorithm>
#include <cmath>

namespace {

int Clamp255(float value) {
  return std::max(0, std::min(255, static_cast<int>(std::lround(value))));
}

int ChannelOf(uint32_t colour, int shift) {
  return static_cast<int>((colour >> shift) & 0xFF);
}

}  // namespace

// Clamping comes before the masks, so 300 becomes 255 and then 248 in red or blue, 252 in green.
// Passing a result through again changes nothing.
uint32_t Rgb(int red, int green, int blue) {
  const uint32_t r = static_cast<uint32_t>(std::max(0, std::min(255, red))) & 0xF8;
  const uint32_t g = static_cast<uint32_t>(std::max(0, std::min(255, green))) & 0xFC;
  const uint32_t b = static_cast<uint32_t>(std::max(0, std::min(255, blue))) & 0xF8;
  return 0xFF000000u | (r << 16) | (g << 8) | b;
}

uint32_t WithAlpha(uint32_t colour, int alpha) {
  const uint32_t a = static_cast<uint32_t>(std::max(0, std::min(255, alpha)));
  return (colour & 0x00FFFFFFu) | (a << 24);
}

// The alpha of both inputs is ignored. Red 0 and 100 at t = 0.5 give 50, which the grid cuts to
// 48.
uint32_t Mix(uint32_t a, uint32_t b, float t) {
  auto channel = [&](int shift) {
    return Clamp255(ChannelOf(a, shift) + (ChannelOf(b, shift) - ChannelOf(a, shift)) * t);
  };
  return Rgb(channel(16), channel(8), channel(0));
}

// The tones are computed from the uncut arguments, not from ramp.base. For (100, 100, 100) dark
// comes out as (62, 60, 90), cut to (56, 60, 88), and light as (146, 144, 130), cut to (144, 144,
// 128). The added constants keep the tones of a black material apart.
Ramp MakeRamp(int red, int green, int blue) {
  Ramp ramp;
  ramp.base = Rgb(red, green, blue);
  ramp.dark = Rgb(Clamp255(red * 0.62f), Clamp255(green * 0.6f), Clamp255(blue * 0.72f + 18));
  ramp.light =
      Rgb(Clamp255(red * 1.12f + 34), Clamp255(green * 1.12f + 32), Clamp255(blue * 1.08f + 22));
  ramp.shine = Mix(ramp.light, Rgb(255, 252, 240), 0.6f);
  ramp.line =
      Rgb(Clamp255(red * 0.22f + 10), Clamp255(green * 0.2f + 8), Clamp255(blue * 0.26f + 22));
  return ramp;
}

// Tones move down one place: the old dark serves as base and the old base as shine. The line tone
// is kept, so near and far parts share one outline colour.
Ramp Shadowed(const Ramp& ramp) {
  Ramp shadowed;
  shadowed.line = ramp.line;
  shadowed.dark = Mix(ramp.dark, ramp.line, 0.35f);
  shadowed.base = ramp.dark;
  shadowed.light = Mix(ramp.dark, ramp.base, 0.6f);
  shadowed.shine = ramp.base;
  return shadowed;
}

Ramp Iced(const Ramp& ramp) {
  const uint32_t ice = Rgb(168, 228, 248);
  Ramp iced;
  iced.line = Mix(ramp.line, Rgb(24, 64, 112), 0.7f);
  iced.dark = Mix(ramp.dark, Rgb(88, 148, 200), 0.65f);
  iced.base = Mix(ramp.base, ice, 0.6f);
  iced.light = Mix(ramp.light, Rgb(216, 244, 255), 0.6f);
  iced.shine = Rgb(248, 252, 255);
  return iced;
}

// Both dark and base start from ramp.dark; the smaller share of grey, 0.35 against 0.65, is what
// keeps them apart.
Ramp Unlit(const Ramp& ramp) {
  const uint32_t grey = Rgb(56, 56, 64);
  Ramp unlit;
  unlit.line = Mix(ramp.line, Rgb(16, 16, 20), 0.5f);
  unlit.dark = Mix(ramp.dark, grey, 0.65f);
  unlit.base = Mix(ramp.dark, grey, 0.35f);
  unlit.light = Mix(ramp.base, grey, 0.5f);
  unlit.shine = Mix(ramp.light, grey, 0.55f);
  return unlit;
}

Canvas::Canvas(Image& target, int celIndex) : image(target), cel(celIndex) {}

// The offset is added before mirroring, so with axis 100 and offset 5, x = 90 becomes 95 and lands
// on column 105. The bounds and lowestRow are compared with the final cel position, not the
// drawing position.
bool Canvas::Transform(int x, int y, int* outX, int* outY) const {
  x += offsetX;
  y += offsetY;
  if (mirrored) x = 2 * mirrorAxis - x;
  *outX = x;
  *outY = y;
  return y <= lowestRow && x >= 0 && y >= 0 && x < image.GetWidth() && y < image.GetHeight();
}

void Canvas::Plot(int x, int y, uint32_t colour) {
  const uint32_t alpha = colour >> 24;
  if (alpha > 0 && alpha < 255) {
    // Blend gets the untransformed position because it calls Transform itself; passing px and py
    // would apply offset and mirror twice.
    Blend(x, y, colour);
    return;
  }
  int px = 0;
  int py = 0;
  if (Transform(x, y, &px, &py)) image.SetPixel(px, py, cel, colour);
}

void Canvas::Blend(int x, int y, uint32_t colour) {
  int px = 0;
  int py = 0;
  if (!Transform(x, y, &px, &py)) return;
  const float a = ChannelOf(colour, 24) / 255.0f;
  // Leaving here keeps out above zero for the division below.
  if (a <= 0) return;
  const uint32_t under = image.GetPixel(px, py, cel);
  const float b = ChannelOf(under, 24) / 255.0f;
  const float out = a + b * (1 - a);
  // Each colour is weighted by its own alpha and divided by the combined alpha, so over a clear
  // pixel the new colour keeps its full strength and only the alpha is low.
  auto channel = [&](int shift) {
    return static_cast<uint32_t>(
        Clamp255((ChannelOf(colour, shift) * a + ChannelOf(under, shift) * b * (1 - a)) / out));
  };
  // Rgb returns an opaque colour, so the combined alpha has to be put back afterwards.
  const uint32_t mixed = Rgb(channel(16), channel(8), channel(0));
  image.SetPixel(px, py, cel, WithAlpha(mixed, Clamp255(out * 255)));
}

uint32_t Canvas::Get(int x, int y) const {
  int px = 0;
  int py = 0;
  return Transform(x, y, &px, &py) ? image.GetPixel(px, py, cel) : 0;
}

void Canvas::Rect(int x0, int y0, int x1, int y1, uint32_t colour) {
  for (int y = std::min(y0, y1); y <= std::max(y0, y1); y++) {
    for (int x = std::min(x0, x1); x <= std::max(x0, x1); x++) Plot(x, y, colour);
  }
}

void Canvas::Ellipse(float cx, float cy, float rx, float ry, uint32_t colour) {
  if (rx <= 0 || ry <= 0) return;
  // The lower bound uses floor because a plain cast rounds -0.5 to 0 and would lose column or row
  // -1, which an offset can bring into view. For centre (10, 10) and radii of 2, rows 8 to 11 get
  // 2, 4, 4 and 2 pixels.
  for (int y = static_cast<int>(std::floor(cy - ry)); y <= static_cast<int>(cy + ry); y++) {
    for (int x = static_cast<int>(std::floor(cx - rx)); x <= static_cast<int>(cx + rx); x++) {
      const float nx = (x + 0.5f - cx) / rx;
      const float ny = (y + 0.5f - cy) / ry;
      if (nx * nx + ny * ny <= 1.0f) Plot(x, y, colour);
    }
  }
}

namespace {

// The offset of (px, py) from the nearest point of the segment.
void NearestOffset(float x0, float y0, float x1, float y1, float px, float py, float* dx,
                   float* dy) {
  const float sx = x1 - x0;
  const float sy = y1 - y0;
  const float length = sx * sx + sy * sy;
  // length is the squared length, so the quotient is already the fraction along the segment. A
  // segment of no length uses t = 0, which makes the capsule a disc.
  float t = length > 0 ? ((px - x0) * sx + (py - y0) * sy) / length : 0;
  // Limiting t to the two ends is what rounds the caps.
  t = std::max(0.0f, std::min(1.0f, t));
  *dx = px - (x0 + t * sx);
  *dy = py - (y0 + t * sy);
}

}  // namespace

void Canvas::Capsule(float x0, float y0, float x1, float y1, float radius, uint32_t colour) {
  const int left = static_cast<int>(std::floor(std::min(x0, x1) - radius));
  const int right = static_cast<int>(std::max(x0, x1) + radius);
  const int top = static_cast<int>(std::floor(std::min(y0, y1) - radius));
  const int bottom = static_cast<int>(std::max(y0, y1) + radius);
  for (int y = top; y <= bottom; y++) {
    for (int x = left; x <= right; x++) {
      float dx = 0;
      float dy = 0;
      NearestOffset(x0, y0, x1, y1, x + 0.5f, y + 0.5f, &dx, &dy);
      if (dx * dx + dy * dy <= radius * radius) Plot(x, y, colour);
    }
  }
}

void Canvas::Ring(float cx, float cy, float radius, float width, uint32_t colour) {
  for (int y = static_cast<int>(std::floor(cy - radius)); y <= static_cast<int>(cy + radius); y++) {
    for (int x = static_cast<int>(std::floor(cx - radius)); x <= static_cast<int>(cx + radius);
         x++) {
      const float dx = x + 0.5f - cx;
      const float dy = y + 0.5f - cy;
      const float d = std::sqrt(dx * dx + dy * dy);
      // The outer edge is included and the inner one is not: radius 10 and width 2 keep distances
      // above 8 and up to 10.
      if (d <= radius && d > radius - width) Plot(x, y, colour);
    }
  }
}

void Canvas::Line(float x0, float y0, float x1, float y1, uint32_t colour) {
  // One step per pixel of the longer span leaves no gaps: (0, 0) to (4, 2) takes 4 steps and
  // visits rows 0, 0, 1, 1, 2. Equal end points give one pixel.
  const int steps = static_cast<int>(std::ceil(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0))));
  for (int i = 0; i <= steps; i++) {
    const float t = steps > 0 ? static_cast<float>(i) / steps : 0;
    Plot(static_cast<int>(std::floor(x0 + (x1 - x0) * t)),
         static_cast<int>(std::floor(y0 + (y1 - y0) * t)), colour);
  }
}

// y grows downwards, so negative nx and ny face the light: (-0.6, -0.6) gives 0.84 and shine, the
// centre gives 0 and base, (1, 0) gives -0.62 and dark. The tone is chosen before Plot mirrors the
// position, so a mirrored figure is lit from the upper right.
uint32_t Canvas::Shade(float nx, float ny, const Ramp& ramp) {
  // Light from the upper left, a little towards the viewer.
  const float lit = -0.62f * nx - 0.78f * ny;
  if (lit > 0.72f) return ramp.shine;
  if (lit > 0.3f) return ramp.light;
  if (lit < -0.42f) return ramp.dark;
  return ramp.base;
}

void Canvas::ShadedRect(int x0, int y0, int x1, int y1, const Ramp& ramp) {
  const int left = std::min(x0, x1);
  const int right = std::max(x0, x1);
  const int top = std::min(y0, y1);
  const int bottom = std::max(y0, y1);
  // The outline lies outside the given corners, so the shape covers one more pixel on each side.
  Rect(left - 1, top - 1, right + 1, bottom + 1, ramp.line);
  Rect(left, top, right, bottom, ramp.base);
  // Edge tones need at least three pixels across; a thinner bar keeps its base colour.
  if (right - left >= 2) Rect(left, top, left, bottom, ramp.light);
  if (bottom - top >= 2) Rect(left, top, right, top, ramp.light);
  if (right - left >= 2) Rect(right, top, right, bottom, ramp.dark);
  // Starting at left + 1 leaves the lower left corner light.
  if (bottom - top >= 2) Rect(left + 1, bottom, right, bottom, ramp.dark);
}

void Canvas::ShadedEllipse(float cx, float cy, float rx, float ry, const Ramp& ramp) {
  Ellipse(cx, cy, rx + 1, ry + 1, ramp.line);
  if (rx <= 0 || ry <= 0) return;
  for (int y = static_cast<int>(std::floor(cy - ry)); y <= static_cast<int>(cy + ry); y++) {
    for (int x = static_cast<int>(std::floor(cx - rx)); x <= static_cast<int>(cx + rx); x++) {
      const float nx = (x + 0.5f - cx) / rx;
      const float ny = (y + 0.5f - cy) / ry;
      if (nx * nx + ny * ny <= 1.0f) Plot(x, y, Shade(nx, ny, ramp));
    }
  }
}

void Canvas::ShadedCapsule(float x0, float y0, float x1, float y1, float radius, const Ramp& ramp) {
  Capsule(x0, y0, x1, y1, radius + 1, ramp.line);
  const int left = static_cast<int>(std::floor(std::min(x0, x1) - radius));
  const int right = static_cast<int>(std::max(x0, x1) + radius);
  const int top = static_cast<int>(std::floor(std::min(y0, y1) - radius));
  const int bottom = static_cast<int>(std::max(y0, y1) + radius);
  for (int y = top; y <= bottom; y++) {
    for (int x = left; x <= right; x++) {
      float dx = 0;
      float dy = 0;
      NearestOffset(x0, y0, x1, y1, x + 0.5f, y + 0.5f, &dx, &dy);
      // The offset from the nearest point of the segment acts as the surface direction, so the
      // tones run along the limb as on a tube and round off at its ends.
      if (dx * dx + dy * dy <= radius * radius) Plot(x, y, Shade(dx / radius, dy / radius, ramp));
    }
  }
}

void Canvas::Glow(float cx, float cy, float radius, uint32_t colour, int alpha) {
  if (radius <= 0) return;
  for (int y = static_cast<int>(std::floor(cy - radius)); y <= static_cast<int>(cy + radius); y++) {
    for (int x = static_cast<int>(std::floor(cx - radius)); x <= static_cast<int>(cx + radius);
         x++) {
      const float dx = x + 0.5f - cx;
      const float dy = y + 0.5f - cy;
      const float d = std::sqrt(dx * dx + dy * dy) / radius;
      if (d >= 1.0f) continue;
      // The squared fall-off drops quickly: halfway out, an alpha of 200 is down to 50.
      const float fall = (1 - d) * (1 - d);
      Blend(x, y, WithAlpha(colour, Clamp255(alpha * fall)));
    }
  }
}

void Canvas::Sparkle(int x, int y, int size, uint32_t colour) {
  for (int i = 1; i <= size; i++) {
    // Only the tip of each arm is translucent: size 3 gives two full pixels and one at alpha 140.
    const uint32_t arm = i == size ? WithAlpha(colour, 140) : colour;
    Blend(x + i, y, arm);
    Blend(x - i, y, arm);
    Blend(x, y + i, arm);
    Blend(x, y - i, arm);
  }
  Plot(x, y, Rgb(255, 255, 255));
}
