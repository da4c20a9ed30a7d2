#ifndef ZELMO_PLATFORM_WIN32_SCREEN_GDI_H
#define ZELMO_PLATFORM_WIN32_SCREEN_GDI_H

#include <windows.h>

#include "Platform_Win32_Screen_Technology.h"

// Screen technology 3, the last resort that works everywhere: RGB565 frames drawn with
// SetDIBitsToDevice, enlarged by a whole factor and modulated in software, centred in the
// target. The area around the picture keeps what was painted before (black from Setup); the
// border colour is not used. 32-bit frames are accepted and not drawn.
class Platform_Win32_Screen_GDI : public Platform_Win32_Screen_Technology {
 public:
  // width x height: the target size (replaced by the desktop's size in full screen).
  Platform_Win32_Screen_GDI(HWND window, bool fullscreen, int width, int height);
  // In full screen the window gets its ordinary style back.
  ~Platform_Win32_Screen_GDI() override;

  // In full screen the window becomes a borderless popup over the desktop.
  bool Setup() override;
  bool Present(uint32_t* pixels, int width, int height, uint32_t modulateColour,
               uint32_t borderColour) override;
  bool Present(uint16_t* pixels, int width, int height, uint16_t modulateColour,
               uint16_t borderColour) override;
  // Ignored: scaling is always by pixel repetition.
  void SetInterpolationMode(bool smooth) override;
  void TransformCursorCoordinates(float* x, float* y) override;

  int GetTargetWidth() const { return targetWidth; }
  int GetTargetHeight() const { return targetHeight; }

 private:
  void Draw(const uint16_t* pixels, int x, int y, int width, int height);

  HWND window;
  bool fullscreen;
  int targetWidth;
  int targetHeight;
  uint16_t* scratch;
  int lastWidth;
  int lastHeight;
};

#endif
