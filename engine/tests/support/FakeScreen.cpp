/*
 * Stands in for a display by storing the settings and the last 16-bit frame it is given. Both
 * Present forms succeed and count, and the frame is copied, so the caller may reuse its pixels at
 * once.
 */
#include "FakeScreen.h"

#include <cstddef>

FakeScreen::FakeScreen()
    : fullscreen(false),
      width(640),
      height(400),
      interpolation(true),
      crtMode(false),
      scale(1),
      offsetX(0),
      offsetY(0),
      frameWidth(0),
      frameHeight(0),
      modulation(0),
      border(0),
      presentCount(0),
      setSizeCount(0) {}

bool FakeScreen::Present(uint32_t* pixels, int frameWidthIn, int frameHeightIn,
                         uint32_t modulateColour, uint32_t borderColour) {
  // Only the count changes here; the stored frame and colours remain those of the last 16-bit
  // present.
  presentCount++;
  return true;
}

bool FakeScreen::Present(uint16_t* pixels, int frameWidthIn, int frameHeightIn,
                         uint16_t modulateColour, uint16_t borderColour) {
  presentCount++;
  frameWidth = frameWidthIn;
  frameHeight = frameHeightIn;
  modulation = modulateColour;
  border = borderColour;
  // Emptied first, so null pixels or a size that is not positive leave no stale frame behind.
  frame.clear();
  if (pixels && frameWidthIn > 0 && frameHeightIn > 0) {
    frame.assign(pixels, pixels + static_cast<size_t>(frameWidthIn) * frameHeightIn);
  }
  return true;
}

void FakeScreen::SetSize(int newWidth, int newHeight) {
  setSizeCount++;
  width = newWidth;
  height = newHeight;
}

void FakeScreen::TransformCursorCoordinates(float* x, float* y) {
  *x = (*x - offsetX) / scale;
  *y = (*y - offsetY) / scale;
}

// With scale 2 and offsetX 10, a cursor at x = 50 becomes (50 - 10) / 2 = 20. The scale must not
// be 0, as the transform divides by it.
void FakeScreen::SetCursorTransform(float newScale, float newOffsetX, float newOffsetY) {
  scale = newScale;
  offsetX = newOffsetX;
  offsetY = newOffsetY;
}
