/*
 * Builds picture strips and portraits by running drawing callbacks on canvases prepared for them,
 * and adds the sprite strips to the picture set. The pair and world helpers go through
 * DrawFacingStrip, which sets mirror and floor, and then DrawStrip, which supplies a fresh canvas
 * for each cel.
 */
#include "SpriteArt.h"

#include <algorithm>
#include <cmath>

Image DrawStrip(int width, int height, int cels, const CelDrawer& draw) {
  Image strip(width, height, cels);
  for (int cel = 0; cel < cels; cel++) {
    // A new canvas for each cel means that an offset, mirror or row limit set by draw does not
    // carry over to the next.
    Canvas canvas(strip, cel);
    draw(canvas, cel);
  }
  return strip;
}

Image DrawFacingStrip(int cels, bool facingLeft, const CelDrawer& draw) {
  return DrawStrip(kFrameWidth, kFrameHeight, cels, [&](Canvas& canvas, int cel) {
    // These are set before draw runs, so draw can still change them. Facing left, column 60 lands
    // on 140.
    canvas.SetMirror(facingLeft, kAnchorX);
    canvas.SetLowestRow(kFeetRow);
    draw(canvas, cel);
  });
}

// draw runs twice for each cel, so it must give the same result both times for the two files to
// match.
void AddFacingPair(PictureSet& set, const std::string& stem, int cels, const CelDrawer& draw) {
  set.Add(stem + "_left.zlm", PictureKind::AlphaCrop, DrawFacingStrip(cels, true, draw));
  set.Add(stem + "_right.zlm", PictureKind::AlphaCrop, DrawFacingStrip(cels, false, draw));
}

void AddWorldStrip(PictureSet& set, const std::string& stem, int cels, const CelDrawer& draw) {
  set.Add(stem + ".zlm", PictureKind::AlphaCrop, DrawFacingStrip(cels, false, draw));
}

void Composite(Canvas& canvas, const Image& source, int srcCel, uint32_t tint, float amount,
               float opacity, int firstRow, int lastRow) {
  for (int y = std::max(0, firstRow); y <= lastRow && y < source.GetHeight(); y++) {
    for (int x = 0; x < source.GetWidth(); x++) {
      const uint32_t pixel = source.GetPixel(x, y, srcCel);
      // Scaling truncates, so 255 at opacity 0.5 becomes 127.
      const int alpha = static_cast<int>((pixel >> 24) * opacity);
      if (alpha <= 0) continue;
      // Mix returns an opaque colour, so the alpha is put back after it. Blend applies the
      // canvas's own offset and mirror to the source position.
      canvas.Blend(x, y, WithAlpha(Mix(pixel, tint, amount), alpha));
    }
  }
}

Image DrawPortrait(const std::function<void(Canvas& canvas)>& draw) {
  Image portrait(2 * kPortraitWidth, kPortraitHeight, 1);
  Canvas canvas(portrait, 0);
  // The frame is 112 wide and the offset 28, so drawing columns 0 to 55 land on 28 to 83.
  canvas.SetOffset(kPortraitWidth / 2, 0);
  draw(canvas);
  return portrait;
}

void DrawPortraitPanel(Canvas& canvas, uint32_t top, uint32_t bottom) {
  const int height = kPortraitHeight;
  const int left = 0;
  const int right = kPortraitWidth - 1;
  const uint32_t rim = Rgb(24, 20, 40);
  const uint32_t bevel = Rgb(136, 140, 168);
  const uint32_t bevelDark = Rgb(64, 64, 96);
  canvas.Rect(left, 0, right, height - 1, rim);
  canvas.Rect(left + 1, 1, right - 1, height - 2, bevelDark);
  // The light strips stop one pixel short, leaving the upper right and lower left corners dark.
  canvas.Rect(left + 1, 1, right - 2, 1, bevel);
  canvas.Rect(left + 1, 1, left + 1, height - 3, bevel);
  canvas.Rect(left + 2, 2, right - 2, height - 3, rim);
  for (int y = 3; y <= height - 4; y++) {
    const float t = static_cast<float>(y - 3) / (height - 7);
    // Four bands of the gradient, on the 16-bit grid without dithering.
    const float band = std::floor(t * 4) / 3;
    canvas.Rect(left + 3, y, right - 3, y, Mix(top, bottom, band));
  }
}

void DrawSpriteArt(PictureSet& set) {
  DrawPlayerArt(set);
  DrawCharacterArt(set);
  DrawRobotArt(set);
  DrawPropArt(set);
}
