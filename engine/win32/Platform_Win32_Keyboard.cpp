/*
 * Answers key queries from the live system state and character queries from tables that
 * AddTypedCharacter and ReleaseKey maintain. ClearTypedCharacters empties the typed list but
 * leaves the characters that are down as they are.
 */
#include "Platform_Win32_Keyboard.h"

#include <windows.h>

#include <cstring>

#include "Platform.h"

Platform_Win32_Keyboard::Platform_Win32_Keyboard() : typedCount(0) {
  std::memset(characterDown, 0, sizeof(characterDown));
  std::memset(keyOfCharacter, 0, sizeof(keyOfCharacter));
  std::memset(typed, 0, sizeof(typed));
}

bool Platform_Win32_Keyboard::IsKeyDown(int key) {
  Platform_OS* os = Platform::GetOS();
  if (!os || !os->HasFocus()) {
    return false;
  }
  return GetAsyncKeyState(key) != 0;
}

bool Platform_Win32_Keyboard::IsCharacterDown(uint8_t character) {
  return characterDown[character] != 0;
}

void Platform_Win32_Keyboard::ClearTypedCharacters() {
  typedCount = 0;
}

int Platform_Win32_Keyboard::GetTypedCharacterCount() {
  return typedCount;
}

char Platform_Win32_Keyboard::GetTypedCharacter(int index) {
  if (index < 0 || index >= typedCount) {
    return 0;
  }
  return typed[index];
}

void Platform_Win32_Keyboard::AddTypedCharacter(int character, int key) {
  // Both tables have 256 entries, so the code is cut to 0 to 255 before it is used as an index.
  int code = character & 0xFF;
  characterDown[code] = 1;
  keyOfCharacter[code] = key & 0xFF;
  if (typedCount == kMaxTypedCharacters) {
    // Moves 255 characters down one place, so the new one lands at index 255.
    std::memmove(typed, typed + 1, kMaxTypedCharacters - 1);
    typedCount--;
  }
  typed[typedCount++] = static_cast<char>(code);
}

void Platform_Win32_Keyboard::ReleaseKey(int key) {
  int code = key & 0xFF;
  // The first character of that key that is still down: one the key typed earlier and that
  // was already released must not keep a later one held.
  for (int c = 0; c < 256; c++) {
    // Untyped characters have key 0 in the table; the second test keeps them out.
    if (keyOfCharacter[c] == code && characterDown[c]) {
      characterDown[c] = 0;
      return;
    }
  }
}
