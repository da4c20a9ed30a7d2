#include "Platform_Headless_Input.h"

#include <algorithm>
#include <new>

#include "Platform.h"

Platform_Headless_Input::Platform_Headless_Input()
    : keyboard(nullptr),
      mouse(nullptr),
      nextEvent(0),
      frameCount(0),
      cursorCount(0),
      currentCursor(-1) {
  Platform::AddEventListener(this);
}

Platform_Headless_Input::~Platform_Headless_Input() {
  Platform::RemoveEventListener(this);
  delete keyboard;
  delete mouse;
}

Platform_Keyboard* Platform_Headless_Input::GetKeyboard() {
  return GetHeadlessKeyboard();
}

Platform_Mouse* Platform_Headless_Input::GetMouse() {
  return GetHeadlessMouse();
}

Platform_Headless_Keyboard* Platform_Headless_Input::GetHeadlessKeyboard() {
  if (!keyboard) {
    keyboard = new (std::nothrow) Platform_Headless_Keyboard();
  }
  return keyboard;
}

Platform_Headless_Mouse* Platform_Headless_Input::GetHeadlessMouse() {
  if (!mouse) {
    mouse = new (std::nothrow) Platform_Headless_Mouse();
  }
  return mouse;
}

int Platform_Headless_Input::CreateMouseCursor(int width, int height, int hotspotX, int hotspotY,
                                               const uint16_t* colours, const uint8_t* alpha) {
  if (width <= 0 || height <= 0 || !colours || !alpha || cursorCount >= kMaxCursors) {
    return 0;
  }
  return ++cursorCount;
}

void Platform_Headless_Input::SetMouseCursor(int cursor) {
  currentCursor = cursor >= 1 && cursor <= cursorCount ? cursor : 0;
}

void Platform_Headless_Input::SetDefaultMouseCursor() {
  currentCursor = -1;
}

void Platform_Headless_Input::OnUpdate() {
  frameCount++;
  ApplyDueKeyEvents();
  if (keyHook) {
    if (Platform_Headless_Keyboard* keys = GetHeadlessKeyboard()) {
      keyHook(frameCount, keys);
    }
  }
}

void Platform_Headless_Input::SetKeyScript(const std::vector<Platform_Headless_KeyEvent>& events) {
  script = events;
  // Changes of one frame keep their script order.
  std::stable_sort(script.begin(), script.end(),
                   [](const Platform_Headless_KeyEvent& a, const Platform_Headless_KeyEvent& b) {
                     return a.frame < b.frame;
                   });
  nextEvent = 0;
  ApplyDueKeyEvents();
}

void Platform_Headless_Input::SetKeyHook(KeyHook hook) {
  keyHook = hook;
}

void Platform_Headless_Input::ApplyDueKeyEvents() {
  Platform_Headless_Keyboard* keys = GetHeadlessKeyboard();
  if (!keys) {
    return;
  }
  while (nextEvent < script.size() && script[nextEvent].frame <= frameCount) {
    const Platform_Headless_KeyEvent& event = script[nextEvent++];
    if (event.down) {
      keys->Press(event.key);
    } else {
      keys->Release(event.key);
    }
  }
}
