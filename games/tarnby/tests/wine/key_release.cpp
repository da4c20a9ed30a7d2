// Brings Wine's key state for the whole session back in line with the keyboard before a case
// starts the game. A key released while no Wine window had the focus (an earlier program that
// ended on its press, for example the launcher on Escape) stays down there, and the game's
// first frame, which reads the keys before its window has caught up with the focus, would
// take it as pressed. Wine reads the keyboard again when one of its windows gets the focus:
// this program shows a small window for the test script to focus, and ends once the keys read
// up.
#include <windows.h>

namespace {

const WORD kKeys[] = {VK_ESCAPE, VK_RETURN, VK_SPACE, VK_LEFT, VK_RIGHT, VK_UP,
                      VK_DOWN,   VK_CONTROL, VK_MENU, 'X', 'Z'};

bool AnyKeyDown() {
  for (WORD key : kKeys) {
    if (GetAsyncKeyState(key) & 0x8000) {
      return true;
    }
  }
  return false;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = DefWindowProcA;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = "tarnby_key_release";
  RegisterClassA(&windowClass);
  HWND window = CreateWindowExA(0, windowClass.lpszClassName, "key release",
                                WS_POPUP | WS_VISIBLE, 0, 0, 16, 16, nullptr, nullptr, instance,
                                nullptr);
  if (!window) {
    return 1;
  }
  // Until the keys have read up for ten rounds in a row; a generous deadline for a busy
  // machine.
  const DWORD start = GetTickCount();
  int calm = 0;
  while (calm < 10 && GetTickCount() - start < 10000) {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
    calm = AnyKeyDown() ? 0 : calm + 1;
    Sleep(10);
  }
  DestroyWindow(window);
  return calm >= 10 ? 0 : 2;
}
