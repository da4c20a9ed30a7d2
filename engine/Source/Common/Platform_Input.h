#ifndef ZELMO_PLATFORM_INPUT_H
#define ZELMO_PLATFORM_INPUT_H

#include <cstdint>

#include "Platform_Keyboard.h"
#include "Platform_Mouse.h"

// Input devices and mouse cursors. Registry slot 4.
class Platform_Input {
 public:
  virtual ~Platform_Input() {}

  // Made on first call and owned by the input object; typed characters are collected only
  // once it exists.
  virtual Platform_Keyboard* GetKeyboard() = 0;
  virtual Platform_Mouse* GetMouse() = 0;
  // width x height RGB565 colours with a parallel plane of alpha bytes, rows top to bottom.
  // Returns the cursor's number (1 for the first), or 0 when no more can be made.
  virtual int CreateMouseCursor(int width, int height, int hotspotX, int hotspotY,
                                const uint16_t* colours, const uint8_t* alpha) = 0;
  // 1 to count shows that cursor; any other number hides the cursor.
  virtual void SetMouseCursor(int cursor) = 0;
  virtual void SetDefaultMouseCursor() = 0;
};

#endif
