#ifndef ZELMO_TESTS_FAKEINPUT_H
#define ZELMO_TESTS_FAKEINPUT_H

#include <string>
#include <vector>

#include "Platform_Input.h"

// A keyboard the test presses. Like the real one it reports every key released while the
// registered OS object has no focus.
class FakeKeyboard : public Platform_Keyboard {
 public:
  FakeKeyboard();

  bool IsKeyDown(int key) override;
  bool IsCharacterDown(uint8_t character) override;
  void ClearTypedCharacters() override { typed.clear(); }
  int GetTypedCharacterCount() override { return static_cast<int>(typed.size()); }
  char GetTypedCharacter(int index) override;

  void Press(int key);
  void Release(int key);
  void ReleaseAll();
  // Types a character: it joins the typed characters and is held until ReleaseCharacter.
  void Type(char character);
  void ReleaseCharacter(char character);

 private:
  bool keys[256];
  bool characters[256];
  std::string typed;
};

class FakeMouse : public Platform_Mouse {
 public:
  FakeMouse() : x(0), y(0), left(false), right(false) {}

  void GetPosition(float* outX, float* outY) override;
  bool IsLeftButtonDown() override;
  bool IsRightButtonDown() override;

  void MoveTo(float newX, float newY) {
    x = newX;
    y = newY;
  }
  void SetButtons(bool leftDown, bool rightDown) {
    left = leftDown;
    right = rightDown;
  }

 private:
  float x;
  float y;
  bool left;
  bool right;
};

// The input system: a FakeKeyboard and a FakeMouse, and cursors that are only counted (the
// last one's size and first colour are kept). Like the real one it refuses a cursor without
// size or without both planes.
class FakeInput : public Platform_Input {
 public:
  enum { kMaxCursors = 16 };

  FakeInput()
      : keyboard(nullptr),
        mouse(nullptr),
        cursorCount(0),
        currentCursor(-1),
        lastCursorWidth(0),
        lastCursorHeight(0),
        lastCursorFirstColour(0) {}
  ~FakeInput() override;

  Platform_Keyboard* GetKeyboard() override { return GetFakeKeyboard(); }
  Platform_Mouse* GetMouse() override { return GetFakeMouse(); }
  int CreateMouseCursor(int width, int height, int hotspotX, int hotspotY, const uint16_t* colours,
                        const uint8_t* alpha) override;
  void SetMouseCursor(int cursor) override;
  void SetDefaultMouseCursor() override { currentCursor = -1; }

  FakeKeyboard* GetFakeKeyboard();
  FakeMouse* GetFakeMouse();
  // The cursor shown: 1 to count, 0 hidden, -1 the system's arrow.
  int GetCurrentCursor() const { return currentCursor; }
  int GetCursorCount() const { return cursorCount; }
  int GetLastCursorWidth() const { return lastCursorWidth; }
  int GetLastCursorHeight() const { return lastCursorHeight; }
  uint16_t GetLastCursorFirstColour() const { return lastCursorFirstColour; }

 private:
  FakeKeyboard* keyboard;
  FakeMouse* mouse;
  int cursorCount;
  int currentCursor;
  int lastCursorWidth;
  int lastCursorHeight;
  uint16_t lastCursorFirstColour;
};

#endif
