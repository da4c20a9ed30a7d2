#ifndef ZELMO_PLATFORM_WIN32_MOUSE_H
#define ZELMO_PLATFORM_WIN32_MOUSE_H

#include <windows.h>

#include "Platform_Mouse.h"

// The mouse, read from the system as it is asked. Owned by Platform_Win32_Input.
class Platform_Win32_Mouse : public Platform_Mouse {
 public:
  // Positions are given in the client coordinates of this window.
  explicit Platform_Win32_Mouse(HWND window);

  // When the pointer cannot be read, the debug text "Couldn't get mouse cursor\n" is written
  // and the screen's point (0, 0) is converted instead.
  void GetPosition(float* x, float* y) override;
  // The physical buttons (swapped-button settings are not applied); false unless the OS
  // object is registered and has focus.
  bool IsLeftButtonDown() override;
  bool IsRightButtonDown() override;

 private:
  HWND window;
};

#endif
