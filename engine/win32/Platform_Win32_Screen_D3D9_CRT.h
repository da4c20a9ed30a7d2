#ifndef ZELMO_PLATFORM_WIN32_SCREEN_D3D9_CRT_H
#define ZELMO_PLATFORM_WIN32_SCREEN_D3D9_CRT_H

#include <windows.h>

#include "Platform_Win32_Screen_Technology.h"

// Screen technology 0, Direct3D 9 with the CRT post-process.
// Not available in this build: Setup fails at once, so the manager falls back on the next
// technology.
class Platform_Win32_Screen_D3D9_CRT : public Platform_Win32_Screen_Technology {
 public:
  Platform_Win32_Screen_D3D9_CRT(HWND window, int x, int y, bool interpolation, int monitor,
                                 int width, int height, bool fullscreen);
  ~Platform_Win32_Screen_D3D9_CRT() override;

  bool Setup() override;
  bool Present(uint32_t* pixels, int width, int height, uint32_t modulateColour,
               uint32_t borderColour) override;
  bool Present(uint16_t* pixels, int width, int height, uint16_t modulateColour,
               uint16_t borderColour) override;
  void SetInterpolationMode(bool smooth) override;
  void TransformCursorCoordinates(float* x, float* y) override;
};

#endif
