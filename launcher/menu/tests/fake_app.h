#ifndef OSTRAVEL_LAUNCHER_MENU_TESTS_FAKE_APP_H
#define OSTRAVEL_LAUNCHER_MENU_TESTS_FAKE_APP_H
// A stand-in for the Win32 application layer: the menu's calls into app.h land here. Events
// come from a script, one list per app_yield after the first (the first one only "creates"
// the technologies); when the script runs out the window counts as closed. Presents and
// sound calls are recorded. One fake is current at a time (fake_app_current).
#include <stdint.h>

#include <string>
#include <vector>

#include "app.h"

struct FakeSoundCall {
  std::string name;      // restart, write, play, set_position, get_position
  int32_t a = 0;         // restart: channels; write: frames; set_position: bytes
  int32_t b = 0;         // restart: frequency
  int32_t c = 0;         // restart: bits
  int32_t d = 0;         // restart: frames
  bool samples = false;  // write: a sample pointer was given
};

struct FakeApp {
  FakeApp();
  ~FakeApp();

  app_t app;
  std::vector<app_event_t> queue;
  std::vector<std::vector<app_event_t>> script;
  size_t next_frame = 0;
  int yields = 0;

  int minimized = 0;
  int sound_available = 1;  // DirectSound starts at the first yield and on every restart
  int write_failures = 0;   // the next writes that fail
  int32_t play_cursor = 0;  // what get position reports while sound runs
  std::vector<FakeSoundCall> sound_calls;

  int presents = 0;
  std::vector<uint32_t> last_canvas;
  std::string title;
  int windowed_calls = 0;
  int64_t counter = 0;  // what the frame timer reads; each yield adds 1/60 s

  // Convenience for scripts.
  static app_event_t Down(int key) { return Event(APP_EVENT_DOWN, key); }
  static app_event_t Up(int key) { return Event(APP_EVENT_UP, key); }
  static app_event_t Event(int type, int key);
  // Appends the events of one more frame.
  void Frame(std::vector<app_event_t> events) { script.push_back(events); }
  void StillFrames(int count);

  int Count(const std::string& name) const;
};

FakeApp* fake_app_current();

#endif
