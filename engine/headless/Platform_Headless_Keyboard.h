#ifndef ZELMO_PLATFORM_HEADLESS_KEYBOARD_H
#define ZELMO_PLATFORM_HEADLESS_KEYBOARD_H

#include "Platform_Keyboard.h"

// A keyboard that a script or a test presses. Key codes are Windows virtual-key codes 0 to
// 255. Like the real one, it reports every key released while the registered OS object has
// no focus, and a key pressed since the last query of it reads down once even when it was
// released again before that query (so a press and a release in one frame is still seen).
//
// Characters are typed by a key: a typed character joins the list of typed characters and
// reads down until that key is released; releasing a key frees the lowest character code it
// typed that is still down. The list keeps the last 256 characters.
class Platform_Headless_Keyboard : public Platform_Keyboard {
 public:
  enum { kMaxTypedCharacters = 256 };

  Platform_Headless_Keyboard();

  bool IsKeyDown(int key) override;
  bool IsCharacterDown(uint8_t character) override;
  void ClearTypedCharacters() override;
  int GetTypedCharacterCount() override;
  char GetTypedCharacter(int index) override;

  // Codes outside 0 to 255 are ignored.
  void Press(int key);
  void Release(int key);
  void ReleaseAll();
  // As the real window does, only while focused.
  void TypeCharacter(char character, int key);
  // The held state, whatever the focus and without touching the press latch.
  bool IsHeld(int key) const;

 private:
  bool held[256];
  bool pressedSinceQuery[256];
  bool characterDown[256];
  int keyOfCharacter[256];
  char typed[kMaxTypedCharacters];
  int typedCount;
};

#endif
