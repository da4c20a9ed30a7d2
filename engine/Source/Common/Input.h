#ifndef ZELMO_INPUT_H
#define ZELMO_INPUT_H

#include <cstdint>

#include "Array.h"
#include "Filename.h"
#include "Singleton.h"

class Platform_Keyboard;
class Platform_Mouse;

// A mouse cursor the program defined: its own number and the platform's number for it (0 =
// none, which the platform shows as no cursor at all).
struct InputCursor {
  int id;
  int platformCursor;
  InputCursor() : id(0), platformCursor(0) {}
  InputCursor(int newId, int newPlatformCursor) : id(newId), platformCursor(newPlatformCursor) {}
};

// The engine's polled view of keyboard and mouse. Update, once a frame before anything reacts
// to keys, keeps the states of the frame before and reads the new ones from the platform, so
// "pressed" and "released" mean a change between two updates: a key pressed and released
// between two updates is never seen. Only typed characters are queued, until the program
// clears them.
//
// Keys are the platform's key codes 0 to 254 (Windows virtual keys); characters 0 to 255.
// The keyboard and mouse are taken from the registered Platform_Input once, at construction;
// without them every state stays up and the mouse at -1, -1. Keys held at construction are
// down in the first frame but not pressed.
class Input : public Singleton<Input> {
 public:
  enum { kKeyCount = 255, kCharacterCount = 256 };

  Input();
  ~Input() override;

  void Update();

  // A code outside 0 to 254 gives false.
  bool IsKeyDown(int key);
  bool WasKeyPressed(int key);
  bool WasKeyReleased(int key);
  bool IsAnyKeyDown();
  bool WasAnyKeyPressed();
  bool WasAnyKeyReleased();

  // The code is taken as an unsigned byte: every value is valid.
  bool IsCharacterDown(char character);
  bool WasCharacterPressed(char character);
  bool WasCharacterReleased(char character);

  // Characters typed since the last ClearTypedCharacters, oldest first; 0 outside the list.
  int GetTypedCharacterCount();
  char GetTypedCharacter(int index);
  void ClearTypedCharacters();
  // Every key and character reads up in this frame and the one before.
  void ClearKeyStates();

  // In the presented frame's pixels.
  float GetMouseX();
  float GetMouseY();

  // Defines cursor id from a Bitmap_16bitAlpha picture file with its hotspot. An id that
  // exists keeps its first picture. An unusable picture still registers the id, with no
  // platform cursor, so selecting it hides the pointer.
  void CreateCursor(const Filename& picture, int id, int hotspotX, int hotspotY);
  // Shows cursor id; an unknown id changes nothing.
  void SetCursor(int id);
  // In a window the system pointer stays visible; full screen it goes.
  void HideCursor();
  void ShowCursor();
  // Puts the cursor right after the screen changed between windowed and full screen.
  void RestoreCursor();

 private:
  void ApplyCurrentCursor();
  bool IsWindowed();

  Platform_Mouse* mouse;
  Platform_Keyboard* keyboard;
  float mouseX;
  float mouseY;
  bool keysNow[kKeyCount];
  bool keysLast[kKeyCount];
  bool charactersNow[kCharacterCount];
  bool charactersLast[kCharacterCount];
  Array<char> typedCharacters;
  Array<InputCursor> cursors;
  int currentCursorId;
  bool cursorHidden;
};

#endif
