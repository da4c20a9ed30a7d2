#ifndef ZELMO_PLATFORM_KEYBOARD_H
#define ZELMO_PLATFORM_KEYBOARD_H

#include <cstdint>

// The keyboard, owned by Platform_Input.
class Platform_Keyboard {
 public:
  virtual ~Platform_Keyboard() {}

  // key is a Windows virtual-key code.
  virtual bool IsKeyDown(int key) = 0;
  // The key that typed this character is still held.
  virtual bool IsCharacterDown(uint8_t character) = 0;
  virtual void ClearTypedCharacters() = 0;
  virtual int GetTypedCharacterCount() = 0;
  // Oldest first; 0 outside 0 to count - 1.
  virtual char GetTypedCharacter(int index) = 0;
};

#endif
