// Lets go of the keys the Tarnby cases use, in Wine's key state for the whole session. A key
// released while no Wine window had the focus (an earlier program that ended on its press, for
// example the launcher on Escape) stays down there, and a game started next would read it as
// pressed on its first frame.
#include <windows.h>

int main() {
  const WORD keys[] = {VK_ESCAPE, VK_RETURN, VK_SPACE, VK_LEFT, VK_RIGHT, VK_UP,
                       VK_DOWN,   VK_CONTROL, VK_MENU, 'X', 'Z'};
  INPUT inputs[sizeof(keys) / sizeof(keys[0])] = {};
  for (unsigned i = 0; i < sizeof(keys) / sizeof(keys[0]); i++) {
    inputs[i].type = INPUT_KEYBOARD;
    inputs[i].ki.wVk = keys[i];
    inputs[i].ki.dwFlags = KEYEVENTF_KEYUP;
  }
  const UINT count = sizeof(inputs) / sizeof(inputs[0]);
  return SendInput(count, inputs, sizeof(INPUT)) == count ? 0 : 1;
}
