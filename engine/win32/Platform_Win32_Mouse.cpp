/*
 * Reads pointer position and buttons straight from the system on each call and stores nothing but
 * the window.
 */
#include "Platform_Win32_Mouse.h"

#include "Platform.h"

namespace {

bool IsButtonDown(int button) {
  Platform_OS* os = Platform::GetOS();
  if (!os || !os->HasFocus()) {
    return false;
  }
  // Any non-zero state counts, so a short click between two queries can still be seen.
  return GetAsyncKeyState(button) != 0;
}

}  // namespace

Platform_Win32_Mouse::Platform_Win32_Mouse(HWND window) : window(window) {}

void Platform_Win32_Mouse::GetPosition(float* x, float* y) {
  POINT point;
  if (!GetCursorPos(&point)) {
    if (Platform_OS* os = Platform::GetOS()) {
      os->OutputDebugText("Couldn't get mouse cursor\n");
    }
    point.x = 0;
    point.y = 0;
  }
  // Left of or above the client area the results are negative.
  ScreenToClient(window, &point);
  if (x) {
    *x = static_cast<float>(point.x);
  }
  if (y) {
    *y = static_cast<float>(point.y);
  }
}

bool Platform_Win32_Mouse::IsLeftButtonDown() {
  return IsButtonDown(VK_LBUTTON);
}

bool Platform_Win32_Mouse::IsRightButtonDown() {
  return IsButtonDown(VK_RBUTTON);
}
