#ifndef ZELMO_PLATFORM_WIN32_KEYBOARD_H
#define ZELMO_PLATFORM_WIN32_KEYBOARD_H

#include <cstdint>

#include "Platform_Keyboard.h"

// The keyboard: keys are read from the system as they are asked for; typed characters and
// the keys that typed them are fed in by the input object from the window's messages.
// Owned by Platform_Win32_Input, which makes it on first request.
class Platform_Win32_Keyboard : public Platform_Keyboard {
 public:
  enum { kMaxTypedCharacters = 256 };

  Platform_Win32_Keyboard();

  // False unless an OS object is registered and has focus; then true while the key is held
  // or when it was pressed since the previous query of that key.
  bool IsKeyDown(int key) override;
  bool IsCharacterDown(uint8_t character) override;
  void ClearTypedCharacters() override;
  int GetTypedCharacterCount() override;
  char GetTypedCharacter(int index) override;

  // A character typed by a key: it is down until that key is released, and it joins the
  // typed list; a full list drops its oldest character first.
  void AddTypedCharacter(int character, int key);
  // Releases the first character code (from 0 up) last typed by this key that is down; only
  // that one.
  void ReleaseKey(int key);

 private:
  uint8_t characterDown[256];
  int keyOfCharacter[256];
  char typed[kMaxTypedCharacters];
  int typedCount;
};

#endif
