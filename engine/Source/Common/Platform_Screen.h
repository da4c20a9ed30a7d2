#ifndef ZELMO_PLATFORM_SCREEN_H
#define ZELMO_PLATFORM_SCREEN_H

#include <cstdint>

// The screen the frames are shown on. Registry slot 6.
class Platform_Screen {
 public:
  virtual ~Platform_Screen() {}

  // 32-bit X8R8G8B8 frame; the colours are A8R8G8B8. False when nothing could be shown.
  virtual bool Present(uint32_t* pixels, int width, int height, uint32_t modulateColour,
                       uint32_t borderColour) = 0;
  // RGB565 frame, scaled and centred, the area around it filled with the border colour and
  // every pixel multiplied by the modulation colour (0xFFFF = unchanged). The screen may draw
  // into the pixels before showing them. False when nothing could be shown.
  virtual bool Present(uint16_t* pixels, int width, int height, uint16_t modulateColour,
                       uint16_t borderColour) = 0;
  virtual void SetFullscreen(bool on) = 0;
  virtual bool GetFullscreen() = 0;
  // The window's client size in windowed mode.
  virtual void SetSize(int width, int height) = 0;
  // The display's size when full screen, else the window's client size.
  virtual int GetWidth() = 0;
  virtual int GetHeight() = 0;
  // Smooth (filtered) or hard-edged scaling.
  virtual void SetInterpolationMode(bool smooth) = 0;
  virtual bool GetInterpolationMode() = 0;
  virtual void SetCRTMode(bool on) = 0;
  virtual bool GetCRTMode() = 0;
  // Window client position to a position in the presented frame's pixels.
  virtual void TransformCursorCoordinates(float* x, float* y) = 0;
};

#endif
