/*
 * Answers the engine's keyboard, mouse and cursor calls from state that a test sets by hand. Key,
 * character and button queries are masked by the focus of the registered OS object at the moment
 * of asking, so the stored state outlives a loss of focus and shows again when focus returns.
 * Typed text and the mouse position are not masked. Keyboard and mouse are made on first request
 * and live until the FakeInput is deleted.
 */
#include "FakeInput.h"

#include <cstring>

#include "Platform.h"

namespace {

bool Focused() {
  Platform_OS* os = Platform::GetOS();
  // With no OS object registered the input counts as focused.
  return !os || os->HasFocus();
}

}  // namespace

FakeKeyboard::FakeKeyboard() {
  std::memset(keys, 0, sizeof(keys));
  std::memset(characters, 0, sizeof(characters));
}

bool FakeKeyboard::IsKeyDown(int key) {
  return key >= 0 && key < 256 && keys[key] && Focused();
}

bool FakeKeyboard::IsCharacterDown(uint8_t character) {
  return characters[character] && Focused();
}

char FakeKeyboard::GetTypedCharacter(int index) {
  if (index < 0 || index >= static_cast<int>(typed.size())) {
    return 0;
  }
  return typed[static_cast<size_t>(index)];
}

void FakeKeyboard::Press(int key) {
  if (key >= 0 && key < 256) {
    keys[key] = true;
  }
}

void FakeKeyboard::Release(int key) {
  if (key >= 0 && key < 256) {
    keys[key] = false;
  }
}

void FakeKeyboard::ReleaseAll() {
  // Clears the key table only; characters held by Type stay down.
  std::memset(keys, 0, sizeof(keys));
}

void FakeKeyboard::Type(char character) {
  typed += character;
  // Without the cast a character above 127 would be a negative index where char is signed.
  characters[static_cast<uint8_t>(character)] = true;
}

void FakeKeyboard::ReleaseCharacter(char character) {
  characters[static_cast<uint8_t>(character)] = false;
}

void FakeMouse::GetPosition(float* outX, float* outY) {
  if (outX) {
    *outX = x;
  }
  if (outY) {
    *outY = y;
  }
}

bool FakeMouse::IsLeftButtonDown() {
  return left && Focused();
}
bool FakeMouse::IsRightButtonDown() {
  return right && Focused();
}

FakeInput::~FakeInput() {
  delete keyboard;
  delete mouse;
}

int FakeInput::CreateMouseCursor(int width, int height, int hotspotX, int hotspotY,
                                 const uint16_t* colours, const uint8_t* alpha) {
  // Refused like the real platform refuses them: no room, no size or a missing plane.
  if (cursorCount >= kMaxCursors || width <= 0 || height <= 0 || !colours || !alpha) {
    return 0;
  }
  lastCursorWidth = width;
  lastCursorHeight = height;
  lastCursorFirstColour = colours[0];
  // Numbers start at 1, which leaves 0 free to mean a refusal.
  return ++cursorCount;
}

void FakeInput::SetMouseCursor(int cursor) {
  // An unknown number hides the cursor: with two cursors made, both 3 and -1 give 0.
  currentCursor = cursor >= 1 && cursor <= cursorCount ? cursor : 0;
}

FakeKeyboard* FakeInput::GetFakeKeyboard() {
  if (!keyboard) {
    keyboard = new FakeKeyboard();
  }
  return keyboard;
}

FakeMouse* FakeInput::GetFakeMouse() {
  if (!mouse) {
    mouse = new FakeMouse();
  }
  return mouse;
}
