/*
 * Draws a filled rectangle by turning the float position and size into whole pixel corners for the
 * target's Fill, or calls Clear for an opaque box of colour 0 that covers the target exactly. The
 * size is read through the virtual getters, so a subclass that overrides them changes what is
 * drawn.
 */
#include "Sprite_Box.h"

#include "Bitmap.h"
#include "StandardLibrary.h"

Sprite_Box::Sprite_Box() : Sprite(), width(10.0f), height(10.0f) {}

Sprite_Box::Sprite_Box(SpriteLayer* layer) : Sprite(layer), width(10.0f), height(10.0f) {}

void Sprite_Box::Render(Bitmap* target) {
  // Negated comparisons also turn away a NaN size, which a test for <= 0 would let through.
  if (!GetVisible() || !(GetWidth() > 0) || !(GetHeight() > 0) || !target) {
    return;
  }
  // Saturating conversions, and the far corner reckoned where it cannot overflow.
  const int x1 = StandardLibrary::TruncateToInt32(GetX() - GetOriginX());
  const int y1 = StandardLibrary::TruncateToInt32(GetY() - GetOriginY());
  // The far corner is inclusive, hence the - 1: a left edge of 5 and a width of 10.9 give 5 to 14.
  const int x2 = StandardLibrary::TruncateToInt32(static_cast<double>(x1) +
                                                  StandardLibrary::TruncateToInt32(GetWidth()) - 1);
  const int y2 = StandardLibrary::TruncateToInt32(
      static_cast<double>(y1) + StandardLibrary::TruncateToInt32(GetHeight()) - 1);
  const uint16_t boxColor = GetColor();
  const uint8_t boxAlpha = GetAlpha();
  if (x1 == 0 && y1 == 0 && x2 == target->GetWidth(Transformation::None) - 1 &&
      y2 == target->GetHeight(Transformation::None) - 1 && boxColor == 0 && boxAlpha == 255) {
    target->Clear();
    return;
  }
  target->Fill(x1, y1, x2, y2, boxColor, boxAlpha);
}

void Sprite_Box::SetSize(float newWidth, float newHeight) {
  width = newWidth;
  height = newHeight;
}

void Sprite_Box::SetWidth(float newWidth) {
  width = newWidth;
}
void Sprite_Box::SetHeight(float newHeight) {
  height = newHeight;
}
float Sprite_Box::GetWidth() {
  return width;
}
float Sprite_Box::GetHeight() {
  return height;
}
