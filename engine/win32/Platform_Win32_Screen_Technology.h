#ifndef ZELMO_PLATFORM_WIN32_SCREEN_TECHNOLOGY_H
#define ZELMO_PLATFORM_WIN32_SCREEN_TECHNOLOGY_H

#include <cstdint>

// One way of showing frames in the program's window, made and owned by the screen manager
// (Platform_Win32_Screen). The constructor only stores the settings; Setup acquires the
// device, and the destructor gives it back, with the display mode and the window style when
// it took them for full screen. A false from Setup or from a Present makes the manager
// delete the object and fall back on the next technology.
class Platform_Win32_Screen_Technology {
 public:
  virtual ~Platform_Win32_Screen_Technology() {}

  virtual bool Setup() = 0;
  // A 32-bit X8R8G8B8 frame with A8R8G8B8 colours.
  virtual bool Present(uint32_t* pixels, int width, int height, uint32_t modulateColour,
                       uint32_t borderColour) = 0;
  // An RGB565 frame; modulateColour 0xFFFF leaves it as it is.
  virtual bool Present(uint16_t* pixels, int width, int height, uint16_t modulateColour,
                       uint16_t borderColour) = 0;
  // True: filtered scaling; false: whole-number enlargement or nearest pixel.
  virtual void SetInterpolationMode(bool smooth) = 0;
  // Window client position to the last presented frame's pixels; unchanged before the first
  // present.
  virtual void TransformCursorCoordinates(float* x, float* y) = 0;
};

#endif
