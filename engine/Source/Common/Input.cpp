/*
 * Turns the platform's key, character and mouse state into answers that stay the same until the
 * next Update or ClearKeyStates. Update moves the present key snapshot into the previous one and
 * reads a new one; the pressed and released queries compare the two. Cursors take a separate path:
 * CreateCursor records a platform handle under an id, SetCursor selects it, and the hide, show and
 * restore calls combine that selection with cursorHidden and the screen mode.
 */
#include "Input.h"

#include <cstring>

#include "Asset.h"
#include "Bitmap_16bitAlpha.h"
#include "Platform.h"

namespace {

Platform_Keyboard* KeyboardOfPlatform() {
  Platform_Input* input = Platform::GetInput();
  return input ? input->GetKeyboard() : nullptr;
}

Platform_Mouse* MouseOfPlatform() {
  Platform_Input* input = Platform::GetInput();
  return input ? input->GetMouse() : nullptr;
}

// Guards the key arrays, whose last index is 254; code 255 is refused.
bool ValidKey(int key) {
  return key >= 0 && key < Input::kKeyCount;
}

}  // namespace

Input::Input()
    : mouse(MouseOfPlatform()),
      keyboard(KeyboardOfPlatform()),
      mouseX(-1),
      mouseY(-1),
      typedCharacters(64),
      cursors(64),
      currentCursorId(-1),
      cursorHidden(false) {
  // Without a keyboard nothing below fills these arrays, so they have to start out as up.
  std::memset(keysNow, 0, sizeof(keysNow));
  std::memset(charactersNow, 0, sizeof(charactersNow));
  if (keyboard) {
    for (int key = 0; key < kKeyCount; key++) {
      keysNow[key] = keyboard->IsKeyDown(key);
    }
    for (int character = 0; character < kCharacterCount; character++) {
      charactersNow[character] = keyboard->IsCharacterDown(static_cast<uint8_t>(character));
    }
  }
  // Keys held at start count as held in the frame before too, so they are not "pressed".
  std::memcpy(keysLast, keysNow, sizeof(keysNow));
  std::memcpy(charactersLast, charactersNow, sizeof(charactersNow));
}

Input::~Input() {}

void Input::Update() {
  // The copy has to come before the new reading. A key that goes down has now = true and last =
  // false for this one update; the next update copies true into last, and the press is over.
  std::memcpy(keysLast, keysNow, sizeof(keysNow));
  std::memcpy(charactersLast, charactersNow, sizeof(charactersNow));
  if (keyboard) {
    for (int key = 0; key < kKeyCount; key++) {
      keysNow[key] = keyboard->IsKeyDown(key);
    }
    for (int character = 0; character < kCharacterCount; character++) {
      charactersNow[character] = keyboard->IsCharacterDown(static_cast<uint8_t>(character));
    }
    for (int i = 0; i < keyboard->GetTypedCharacterCount(); i++) {
      typedCharacters.Add(keyboard->GetTypedCharacter(i));
    }
    // Emptied after copying, or the next update would add the same characters again.
    keyboard->ClearTypedCharacters();
  }
  if (mouse) {
    mouse->GetPosition(&mouseX, &mouseY);
    // Converted in place; without a screen the platform's own position is kept.
    Platform_Screen* screen = Platform::GetScreen();
    if (screen) {
      screen->TransformCursorCoordinates(&mouseX, &mouseY);
    }
  }
}

bool Input::IsKeyDown(int key) {
  return ValidKey(key) && keysNow[key];
}

bool Input::WasKeyPressed(int key) {
  return ValidKey(key) && keysNow[key] && !keysLast[key];
}

bool Input::WasKeyReleased(int key) {
  return ValidKey(key) && !keysNow[key] && keysLast[key];
}

bool Input::IsAnyKeyDown() {
  for (int key = 0; key < kKeyCount; key++) {
    if (IsKeyDown(key)) {
      return true;
    }
  }
  return false;
}

bool Input::WasAnyKeyPressed() {
  for (int key = 0; key < kKeyCount; key++) {
    if (WasKeyPressed(key)) {
      return true;
    }
  }
  return false;
}

bool Input::WasAnyKeyReleased() {
  for (int key = 0; key < kKeyCount; key++) {
    if (WasKeyReleased(key)) {
      return true;
    }
  }
  return false;
}

// A plain char may be signed: the cast turns -23 into index 233 instead of reading before the
// array.
bool Input::IsCharacterDown(char character) {
  return charactersNow[static_cast<uint8_t>(character)];
}

bool Input::WasCharacterPressed(char character) {
  const uint8_t code = static_cast<uint8_t>(character);
  return charactersNow[code] && !charactersLast[code];
}

bool Input::WasCharacterReleased(char character) {
  const uint8_t code = static_cast<uint8_t>(character);
  return !charactersNow[code] && charactersLast[code];
}

int Input::GetTypedCharacterCount() {
  return typedCharacters.GetCount();
}

char Input::GetTypedCharacter(int index) {
  if (index < 0 || index >= typedCharacters.GetCount()) {
    return 0;
  }
  return typedCharacters.Get(index);
}

void Input::ClearTypedCharacters() {
  typedCharacters.Clear();
}

// A key still held when this runs counts as newly pressed after the next Update, which finds it
// down against a cleared previous state.
void Input::ClearKeyStates() {
  std::memset(keysNow, 0, sizeof(keysNow));
  std::memset(keysLast, 0, sizeof(keysLast));
  std::memset(charactersNow, 0, sizeof(charactersNow));
  std::memset(charactersLast, 0, sizeof(charactersLast));
}

float Input::GetMouseX() {
  return mouseX;
}

float Input::GetMouseY() {
  return mouseY;
}

void Input::CreateCursor(const Filename& picture, int id, int hotspotX, int hotspotY) {
  // Checked before loading, so a repeated definition reads no file.
  for (int i = 0; i < cursors.GetCount(); i++) {
    if (cursors.Get(i).id == id) {
      return;
    }
  }
  int platformCursor = 0;
  Platform_Input* input = Platform::GetInput();
  if (picture.GetString() && input) {
    Asset asset(picture);
    Bitmap_16bitAlpha bitmap;
    bitmap.Load(asset);
    // The platform copies the pixels; the bitmap goes when this call ends.
    platformCursor =
        input->CreateMouseCursor(bitmap.GetDataWidth(), bitmap.GetDataHeight(), hotspotX, hotspotY,
                                 bitmap.GetColorData(), bitmap.GetAlphaData());
  }
  cursors.Add(InputCursor(id, platformCursor));
}

void Input::SetCursor(int id) {
  Platform_Input* input = Platform::GetInput();
  for (int i = 0; i < cursors.GetCount(); i++) {
    const InputCursor& cursor = cursors.Get(i);
    if (cursor.id == id) {
      currentCursorId = id;
      if (input) {
        input->SetMouseCursor(cursor.platformCursor);
      }
    }
  }
}

void Input::HideCursor() {
  // Set before the window check, so that RestoreCursor can still remove the pointer when the
  // screen later goes full screen.
  cursorHidden = true;
  if (IsWindowed()) {
    return;
  }
  Platform_Input* input = Platform::GetInput();
  if (input) {
    input->SetMouseCursor(0);
  }
}

void Input::ShowCursor() {
  cursorHidden = false;
  ApplyCurrentCursor();
}

void Input::RestoreCursor() {
  Platform_Screen* screen = Platform::GetScreen();
  if (screen && screen->GetFullscreen() && cursorHidden) {
    Platform_Input* input = Platform::GetInput();
    if (input) {
      input->SetMouseCursor(0);
    }
    return;
  }
  ApplyCurrentCursor();
}

// An id of -1 means that no cursor has been selected, which brings back the system's default
// pointer; -1 is therefore reserved.
void Input::ApplyCurrentCursor() {
  if (currentCursorId == -1) {
    Platform_Input* input = Platform::GetInput();
    if (input) {
      input->SetDefaultMouseCursor();
    }
    return;
  }
  SetCursor(currentCursorId);
}

// No screen counts as not windowed, so HideCursor then goes on to remove the pointer.
bool Input::IsWindowed() {
  Platform_Screen* screen = Platform::GetScreen();
  return screen && !screen->GetFullscreen();
}
