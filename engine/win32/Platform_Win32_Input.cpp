/*
 * Makes the keyboard and mouse objects on first request, builds cursors from pixel planes and
 * passes key events on to the keyboard. Cursors are known to callers by numbers from 1 up, which
 * index the cursors array less one. Every change of cursor goes through ShowCursorHandle, so the
 * pointer on screen and the handle announced by event stay the same.
 */
#include "Platform_Win32_Input.h"

#include <new>

#include "Platform.h"
#include "Platform_Win32_Keyboard.h"
#include "Platform_Win32_Mouse.h"
#include "Platform_Win32_OS.h"

Platform_Win32_Input::Platform_Win32_Input(Platform_Win32_OS* os)
    : window(os ? os->GetWindowHandle() : nullptr),
      keyboard(nullptr),
      mouse(nullptr),
      cursorCount(0),
      arrow(LoadCursorA(nullptr, IDC_ARROW)) {
  for (int i = 0; i < kMaxCursors; i++) {
    cursors[i] = nullptr;
  }
  Platform::AddEventListener(this);
}

Platform_Win32_Input::~Platform_Win32_Input() {
  delete keyboard;
  delete mouse;
  Platform::RemoveEventListener(this);
  // The arrow is a shared system cursor and is left alone; the handles in the array were created
  // here.
  for (int i = 0; i < cursorCount; i++) {
    DestroyIcon(cursors[i]);
  }
}

Platform_Keyboard* Platform_Win32_Input::GetKeyboard() {
  if (!keyboard) {
    keyboard = new (std::nothrow) Platform_Win32_Keyboard();
  }
  return keyboard;
}

Platform_Mouse* Platform_Win32_Input::GetMouse() {
  if (!mouse) {
    mouse = new (std::nothrow) Platform_Win32_Mouse(window);
  }
  return mouse;
}

int Platform_Win32_Input::CreateMouseCursor(int width, int height, int hotspotX, int hotspotY,
                                            const uint16_t* colours, const uint8_t* alpha) {
  if (cursorCount >= kMaxCursors || width <= 0 || height <= 0 || !colours || !alpha) {
    return 0;
  }
  HDC screen = GetDC(nullptr);
  HDC maskContext = CreateCompatibleDC(screen);
  HDC colourContext = CreateCompatibleDC(screen);
  HBITMAP mask = CreateCompatibleBitmap(screen, width, height);
  HBITMAP colour = CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ oldMask = SelectObject(maskContext, mask);
  HGDIOBJ oldColour = SelectObject(colourContext, colour);

  for (int y = 0; y < height; y++) {
    for (int x = 0; x < width; x++) {
      int v = colours[y * width + x];
      if (alpha[y * width + x] >= 128) {
        SetPixel(maskContext, x, y, RGB(0, 0, 0));
        // Widens 5-6-5 colour to 8 bits a channel with the low bits left at zero: 0xFFFF gives
        // 248, 252, 248 and 0xF800 gives 248, 0, 0.
        SetPixel(colourContext, x, y, RGB((v >> 8) & 0xF8, (v >> 3) & 0xFC, (v & 0x1F) << 3));
      } else {
        // A white mask keeps the screen pixel and black colour adds nothing to it, which makes the
        // pixel transparent.
        SetPixel(maskContext, x, y, RGB(0xFF, 0xFF, 0xFF));
        SetPixel(colourContext, x, y, RGB(0, 0, 0));
      }
    }
  }

  // A bitmap still selected into a context cannot be deleted, so both are taken out before they
  // are used for the cursor.
  SelectObject(maskContext, oldMask);
  SelectObject(colourContext, oldColour);
  DeleteDC(maskContext);
  DeleteDC(colourContext);
  ReleaseDC(nullptr, screen);

  ICONINFO info;
  // FALSE asks for a cursor rather than an icon; the hotspot counts only then.
  info.fIcon = FALSE;
  info.xHotspot = static_cast<DWORD>(hotspotX);
  info.yHotspot = static_cast<DWORD>(hotspotY);
  info.hbmMask = mask;
  info.hbmColor = colour;
  HCURSOR cursor = CreateIconIndirect(&info);
  // The cursor holds copies of both pictures.
  DeleteObject(mask);
  DeleteObject(colour);
  if (!cursor) {
    return 0;
  }
  cursors[cursorCount++] = cursor;
  // The count after the increment is the new cursor's number: the first is stored at index 0 and
  // returns 1, which keeps 0 free for failure.
  return cursorCount;
}

void Platform_Win32_Input::ShowCursorHandle(HCURSOR cursor) {
  SetCursor(cursor);
  Platform::SendEvent("SetCursor", cursor);
}

void Platform_Win32_Input::SetMouseCursor(int cursor) {
  if (cursor >= 1 && cursor <= cursorCount) {
    ShowCursorHandle(cursors[cursor - 1]);
  } else {
    // Any number out of range hides the pointer, including the 0 of a failed CreateMouseCursor.
    ShowCursorHandle(nullptr);
  }
}

void Platform_Win32_Input::SetDefaultMouseCursor() {
  ShowCursorHandle(arrow);
}

void Platform_Win32_Input::OnEvent(const char* eventName, void* data) {
  if (!keyboard || !eventName || !data) {
    return;
  }
  if (lstrcmpiA(eventName, "OnWmChar") == 0) {
    // The event carries two ints, the character and then the virtual key that typed it;
    // "OnWmKeyUp" carries the key alone.
    const int* character = static_cast<const int*>(data);
    keyboard->AddTypedCharacter(character[0], character[1]);
  } else if (lstrcmpiA(eventName, "OnWmKeyUp") == 0) {
    keyboard->ReleaseKey(*static_cast<const int*>(data));
  }
}
