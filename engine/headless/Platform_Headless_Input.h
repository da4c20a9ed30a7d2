#ifndef ZELMO_PLATFORM_HEADLESS_INPUT_H
#define ZELMO_PLATFORM_HEADLESS_INPUT_H

#include <functional>
#include <vector>

#include "PlatformEventListener.h"
#include "Platform_Headless_Keyboard.h"
#include "Platform_Headless_Mouse.h"
#include "Platform_Input.h"

// One change of a scripted key. frame counts OS Updates: a change for frame n takes effect in
// the n-th Update, so the game's Input::Update of its loop pass n (counting from 0) sees it.
// Changes for frame 0 take effect when the script is set.
struct Platform_Headless_KeyEvent {
  int frame;
  int key;
  bool down;
};

// The input system of the headless platform: a Platform_Headless_Keyboard and mouse, keys
// driven by a script and/or a hook, and mouse cursors that are counted, not drawn.
//
// At every OS Update (its OnUpdate) it applies the script's changes that are due, in script
// order, then calls the key hook, which may press and release what it likes.
class Platform_Headless_Input : public Platform_Input, public PlatformEventListener {
 public:
  enum { kMaxCursors = 256 };
  // frame: OS Updates so far, this one included.
  typedef std::function<void(int frame, Platform_Headless_Keyboard* keyboard)> KeyHook;

  Platform_Headless_Input();
  ~Platform_Headless_Input() override;

  Platform_Keyboard* GetKeyboard() override;
  Platform_Mouse* GetMouse() override;
  // 0 for a cursor without size or without both planes, and once 256 exist.
  int CreateMouseCursor(int width, int height, int hotspotX, int hotspotY, const uint16_t* colours,
                        const uint8_t* alpha) override;
  void SetMouseCursor(int cursor) override;
  void SetDefaultMouseCursor() override;

  void OnUpdate() override;

  // The keyboard and mouse as their own types (made on first call, as GetKeyboard does).
  Platform_Headless_Keyboard* GetHeadlessKeyboard();
  Platform_Headless_Mouse* GetHeadlessMouse();
  // Replaces the script; changes already due are applied at once.
  void SetKeyScript(const std::vector<Platform_Headless_KeyEvent>& events);
  void SetKeyHook(KeyHook hook);
  // OS Updates seen since the object was made.
  int GetFrameCount() const { return frameCount; }

  int GetCursorCount() const { return cursorCount; }
  // The cursor shown: 1 to count, 0 hidden, -1 the system's arrow (at start).
  int GetCurrentCursor() const { return currentCursor; }

 private:
  Platform_Headless_Input(const Platform_Headless_Input&) = delete;
  Platform_Headless_Input& operator=(const Platform_Headless_Input&) = delete;

  void ApplyDueKeyEvents();

  Platform_Headless_Keyboard* keyboard;
  Platform_Headless_Mouse* mouse;
  std::vector<Platform_Headless_KeyEvent> script;
  size_t nextEvent;
  KeyHook keyHook;
  int frameCount;
  int cursorCount;
  int currentCursor;
};

#endif
