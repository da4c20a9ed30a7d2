#ifndef ZELMO_PLATFORM_WIN32_INPUT_H
#define ZELMO_PLATFORM_WIN32_INPUT_H

#include <windows.h>

#include "PlatformEventListener.h"
#include "Platform_Input.h"

class Platform_Win32_OS;
class Platform_Win32_Keyboard;
class Platform_Win32_Mouse;

// Keyboard, mouse and mouse cursors. Registry slot 4. Listens for "OnWmChar" and
// "OnWmKeyUp" to feed the keyboard's typed characters; before the keyboard exists they are
// dropped. The chosen cursor is announced with "SetCursor" so that the OS object keeps
// showing it in the client area.
class Platform_Win32_Input : public Platform_Input, public PlatformEventListener {
 public:
  enum { kMaxCursors = 256 };

  // The mouse positions are given in the client coordinates of os's window (null: the
  // screen's).
  explicit Platform_Win32_Input(Platform_Win32_OS* os);
  // Deletes the keyboard and the mouse and destroys the cursors made here.
  ~Platform_Win32_Input() override;

  // Null when memory runs out; the next call tries again.
  Platform_Keyboard* GetKeyboard() override;
  Platform_Mouse* GetMouse() override;
  // Opaque where alpha >= 128, transparent below (no blending). 0 without doing anything
  // when 256 cursors exist, the size is not positive, a plane is missing or the system
  // refuses the cursor.
  int CreateMouseCursor(int width, int height, int hotspotX, int hotspotY, const uint16_t* colours,
                        const uint8_t* alpha) override;
  void SetMouseCursor(int cursor) override;
  void SetDefaultMouseCursor() override;

  void OnEvent(const char* eventName, void* data) override;

 private:
  // Shows the cursor and tells the OS object.
  void ShowCursorHandle(HCURSOR cursor);

  HWND window;
  Platform_Win32_Keyboard* keyboard;
  Platform_Win32_Mouse* mouse;
  int cursorCount;
  HCURSOR cursors[kMaxCursors];
  HCURSOR arrow;
};

#endif
