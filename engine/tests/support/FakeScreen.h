#ifndef ZELMO_TESTS_FAKESCREEN_H
#define ZELMO_TESTS_FAKESCREEN_H

#include <cstdint>
#include <vector>

#include "Platform_Screen.h"

// A screen that keeps what it was shown: a copy of the last presented frame with its
// modulation and border colours, and the settings it was given. Its cursor transform is
// x' = (x - offsetX) / scale, likewise y, as a letterboxing screen's is. Not registered by
// FakePlatform: a test that wants a screen registers one with Platform::SetScreen.
class FakeScreen : public Platform_Screen {
 public:
  FakeScreen();

  bool Present(uint32_t* pixels, int width, int height, uint32_t modulateColour,
               uint32_t borderColour) override;
  bool Present(uint16_t* pixels, int width, int height, uint16_t modulateColour,
               uint16_t borderColour) override;
  void SetFullscreen(bool on) override { fullscreen = on; }
  bool GetFullscreen() override { return fullscreen; }
  void SetSize(int newWidth, int newHeight) override;
  int GetWidth() override { return width; }
  int GetHeight() override { return height; }
  void SetInterpolationMode(bool smooth) override { interpolation = smooth; }
  bool GetInterpolationMode() override { return interpolation; }
  void SetCRTMode(bool on) override { crtMode = on; }
  bool GetCRTMode() override { return crtMode; }
  void TransformCursorCoordinates(float* x, float* y) override;

  void SetCursorTransform(float newScale, float newOffsetX, float newOffsetY);

  // The last 16-bit present.
  const std::vector<uint16_t>& GetFrame() const { return frame; }
  int GetFrameWidth() const { return frameWidth; }
  int GetFrameHeight() const { return frameHeight; }
  uint16_t GetModulation() const { return modulation; }
  uint16_t GetBorder() const { return border; }
  int GetPresentCount() const { return presentCount; }
  int GetSetSizeCount() const { return setSizeCount; }

 private:
  bool fullscreen;
  int width;
  int height;
  bool interpolation;
  bool crtMode;
  float scale;
  float offsetX;
  float offsetY;
  std::vector<uint16_t> frame;
  int frameWidth;
  int frameHeight;
  uint16_t modulation;
  uint16_t border;
  int presentCount;
  int setSizeCount;
};

#endif
