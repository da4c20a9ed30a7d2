#include "Platform_Headless_Keyboard.h"

#include <cstring>

#include "Platform_Headless_Support.h"

namespace {

bool IsKeyCode(int key) {
  return key >= 0 && key < 256;
}

}  // namespace

Platform_Headless_Keyboard::Platform_Headless_Keyboard() : typedCount(0) {
  std::memset(held, 0, sizeof(held));
  std::memset(pressedSinceQuery, 0, sizeof(pressedSinceQuery));
  std::memset(characterDown, 0, sizeof(characterDown));
  std::memset(keyOfCharacter, 0, sizeof(keyOfCharacter));
  std::memset(typed, 0, sizeof(typed));
}

bool Platform_Headless_Keyboard::IsKeyDown(int key) {
  if (!IsKeyCode(key) || !Platform_Headless_IsFocused()) {
    return false;
  }
  const bool down = held[key] || pressedSinceQuery[key];
  pressedSinceQuery[key] = false;
  return down;
}

bool Platform_Headless_Keyboard::IsCharacterDown(uint8_t character) {
  return characterDown[character];
}

void Platform_Headless_Keyboard::ClearTypedCharacters() {
  typedCount = 0;
}

int Platform_Headless_Keyboard::GetTypedCharacterCount() {
  return typedCount;
}

char Platform_Headless_Keyboard::GetTypedCharacter(int index) {
  return index >= 0 && index < typedCount ? typed[index] : 0;
}

void Platform_Headless_Keyboard::Press(int key) {
  if (!IsKeyCode(key)) {
    return;
  }
  if (!held[key]) {
    pressedSinceQuery[key] = true;
  }
  held[key] = true;
}

void Platform_Headless_Keyboard::Release(int key) {
  if (!IsKeyCode(key)) {
    return;
  }
  held[key] = false;
  for (int c = 0; c < 256; c++) {
    if (characterDown[c] && keyOfCharacter[c] == key) {
      characterDown[c] = false;
      break;
    }
  }
}

void Platform_Headless_Keyboard::ReleaseAll() {
  for (int key = 0; key < 256; key++) {
    Release(key);
  }
}

void Platform_Headless_Keyboard::TypeCharacter(char character, int key) {
  if (!Platform_Headless_IsFocused()) {
    return;
  }
  const uint8_t code = static_cast<uint8_t>(character);
  characterDown[code] = true;
  keyOfCharacter[code] = key & 0xFF;
  if (typedCount == kMaxTypedCharacters) {
    std::memmove(typed, typed + 1, kMaxTypedCharacters - 1);
    typedCount--;
  }
  typed[typedCount++] = character;
}

bool Platform_Headless_Keyboard::IsHeld(int key) const {
  return IsKeyCode(key) && held[key];
}
