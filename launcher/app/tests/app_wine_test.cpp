// Runs the Win32 application layer for real (under Wine in the Windows build): one scenario
// per run, named by the first argument; the options of the layer follow it on the command
// line. Exits 0 when every check of the scenario held. expect_debug.sh runs it and compares
// the layer's debugger output with the messages the scenario must give.
// clang-format off
#include <windows.h>
#include <mmsystem.h>
#include <dsound.h>
// clang-format on
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "app.h"
#include "app_pure.h"

namespace {

int failures = 0;

#define CHECK(condition)                                                            \
  do {                                                                              \
    if (!(condition)) {                                                             \
      fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
      failures++;                                                                   \
    }                                                                               \
  } while (0)

const char* scenario = "";
HWND first_window = nullptr;  // the window of the first run

// A canvas with a red top-left pixel, a blue bottom-right one and grey elsewhere.
std::vector<uint32_t> make_canvas() {
  std::vector<uint32_t> canvas(APP_CANVAS_WIDTH * APP_CANVAS_HEIGHT, 0x00404040);
  canvas.front() = 0x000000FF;
  canvas.back() = 0x00FF0000;
  return canvas;
}

void client_size(app_t* app, int32_t* width, int32_t* height) {
  RECT rect;
  GetClientRect(static_cast<HWND>(app->window), &rect);
  *width = rect.right;
  *height = rect.bottom;
}

// Resizes the window so that its client area is width x height.
void resize_client(app_t* app, int32_t width, int32_t height) {
  RECT rect = {0, 0, width, height};
  AdjustWindowRect(&rect, WS_OVERLAPPEDWINDOW, FALSE);
  SetWindowPos(static_cast<HWND>(app->window), nullptr, 0, 0, rect.right - rect.left,
               rect.bottom - rect.top, SWP_NOMOVE | SWP_NOZORDER);
}

COLORREF pixel_at(app_t* app, int32_t x, int32_t y) {
  HDC dc = GetDC(static_cast<HWND>(app->window));
  COLORREF colour = GetPixel(dc, x, y);
  ReleaseDC(static_cast<HWND>(app->window), dc);
  return colour;
}

void post(app_t* app, UINT message, WPARAM wparam, LPARAM lparam) {
  PostMessageA(static_cast<HWND>(app->window), message, wparam, lparam);
}

// Presents a few frames and checks each succeeds on the expected technology.
void present_frames(app_t* app, int32_t technology, int frames) {
  std::vector<uint32_t> canvas = make_canvas();
  for (int i = 0; i < frames; i++) {
    app_yield(app);
    CHECK(app_present(app, canvas.data()) == 1);
    CHECK(app->screen_active == technology);
  }
}

// Reads the client pixel (x, y), presenting more frames while it is not what `shown` looks
// for: DirectDraw's picture reaches the window when Wine's drawing gets to it, which on a
// busy machine is late. Gives the last pixel read.
COLORREF pixel_shown(app_t* app, int32_t technology, int32_t x, int32_t y,
                     bool (*shown)(COLORREF)) {
  COLORREF colour = pixel_at(app, x, y);
  const DWORD start = GetTickCount();
  while (!shown(colour) && GetTickCount() - start < 30000) {
    present_frames(app, technology, 1);
    Sleep(10);
    colour = pixel_at(app, x, y);
  }
  return colour;
}

bool is_red(COLORREF c) {
  return GetRValue(c) >= 0xC0 && GetGValue(c) < 0x40 && GetBValue(c) < 0x40;
}

void print_event(const app_event_t& event) {
  static const char* const names[] = {"down", "up", "double click", "character", "pointer", "?",
                                      "wheel"};
  const char* name = event.type >= 0 && event.type <= APP_EVENT_WHEEL ? names[event.type] : "?";
  if (event.type == APP_EVENT_WHEEL) {
    fprintf(stderr, "  %s %.2f\n", name, event.notches);
  } else {
    fprintf(stderr, "  %s %d %d\n", name, event.key, event.y);
  }
}

// Input becomes events; unmapped keys are dropped; wheel notches add up.
void check_events(app_t* app) {
  int32_t count = 0;
  app_take_events(app, &count);
  app->active = 1;
  post(app, WM_KEYDOWN, VK_LEFT, 0);
  post(app, WM_KEYDOWN, VK_LEFT, 0);  // auto-repeat: another down
  post(app, WM_KEYDOWN, 0x07, 0);     // unmapped
  post(app, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
  post(app, WM_MOUSEWHEEL, MAKEWPARAM(0, 240), 0);
  post(app, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 4));
  post(app, WM_XBUTTONUP, MAKEWPARAM(0, XBUTTON2), 0);
  post(app, WM_XBUTTONUP, MAKEWPARAM(0, 7), 0);  // no such button
  post(app, WM_KEYUP, VK_LEFT, 0);
  post(app, WM_CHAR, 'a', 0);
  app_yield(app);
  app_event_t* events = app_take_events(app, &count);
  std::vector<app_event_t> seen;
  for (int32_t i = 0; i < count; i++) {
    if (events[i].type != APP_EVENT_POINTER) {  // the real pointer may move over the window
      seen.push_back(events[i]);
    }
  }
  CHECK(seen.size() == 7);
  if (seen.size() != 7) {
    fprintf(stderr, "events that arrived (the window %s active at the end):\n",
            app->active ? "was" : "was not");
    for (int32_t i = 0; i < count; i++) print_event(events[i]);
  } else {
    CHECK(seen[0].type == APP_EVENT_DOWN && seen[0].key == APP_KEY_LEFT);
    CHECK(seen[1].type == APP_EVENT_DOWN && seen[1].key == APP_KEY_LEFT);
    CHECK(seen[2].type == APP_EVENT_WHEEL && seen[2].notches == 3.0f);
    CHECK(seen[3].type == APP_EVENT_DOWN && seen[3].key == APP_KEY_LEFT_BUTTON);
    CHECK(seen[4].type == APP_EVENT_UP && seen[4].key == APP_KEY_X_BUTTON2);
    CHECK(seen[5].type == APP_EVENT_UP && seen[5].key == APP_KEY_LEFT);
    CHECK(seen[6].type == APP_EVENT_CHARACTER && seen[6].character == 'a');
  }
  app_take_events(app, &count);
  CHECK(count == 0);
}

// Losing the focus stops the technology; regaining it starts it again.
void check_focus(app_t* app, int32_t technology) {
  post(app, WM_ACTIVATEAPP, FALSE, 0);
  app_yield(app);
  CHECK(app->active == 0);
  CHECK(app->screen_active == 0);
  std::vector<uint32_t> canvas = make_canvas();
  CHECK(app_present(app, canvas.data()) == 1);  // nothing to present while inactive
  post(app, WM_ACTIVATEAPP, TRUE, 0);
  app_yield(app);
  CHECK(app->active == 1);
  CHECK(app->screen_active == technology);
}

// Closing sets quit; the window lives on until app_run tears it down.
void check_close(app_t* app) {
  post(app, WM_CLOSE, 0, 0);
  CHECK(app_yield(app) == 0);
  CHECK(app_is_running(app) == 0);
  CHECK(IsWindow(static_cast<HWND>(app->window)));
}

int gdi_procedure(app_t* app, launch_state_t* state) {
  app_windowed(app);
  app_display_mode_plain(app);
  app_set_title(app);
  CHECK(app->fullscreen == 0);
  CHECK(app_yield(app) == 1);
  CHECK(app->started == 1);
  CHECK(app->screen_active == SCREEN_GDI);
  CHECK(app->sound_active == SOUND_NONE);
  char title[32] = "";
  GetWindowTextA(static_cast<HWND>(app->window), title, sizeof(title));
  CHECK(strcmp(title, "Ostravel") == 0);

  // Client 712 x 400: each canvas pixel a 2 x 2 block, no margins.
  resize_client(app, 712, 400);
  int32_t width, height;
  client_size(app, &width, &height);
  CHECK(width == 712 && height == 400);
  CHECK(app->gdi_width == 712 && app->gdi_height == 400);
  CHECK(app->windowed_rect.width == 712 && app->windowed_rect.height == 400);
  present_frames(app, SCREEN_GDI, 3);
  CHECK(pixel_at(app, 0, 0) == RGB(254, 0, 0));
  CHECK(pixel_at(app, 1, 1) == RGB(254, 0, 0));
  CHECK(pixel_at(app, 2, 2) == RGB(63, 63, 63));
  CHECK(pixel_at(app, 711, 399) == RGB(0, 0, 254));

  // 720 x 400: four black columns each side.
  resize_client(app, 720, 400);
  present_frames(app, SCREEN_GDI, 1);
  CHECK(pixel_at(app, 3, 10) == RGB(0, 0, 0));
  CHECK(pixel_at(app, 4, 0) == RGB(254, 0, 0));
  CHECK(pixel_at(app, 716, 10) == RGB(0, 0, 0));

  // Smaller than the canvas: the top-left part at scale 1.
  resize_client(app, 200, 100);
  present_frames(app, SCREEN_GDI, 1);
  CHECK(pixel_at(app, 0, 0) == RGB(254, 0, 0));
  CHECK(pixel_at(app, 199, 99) == RGB(63, 63, 63));

  // The frame counter and its overlay.
  app->showfps = 1;
  app->fps = 8;
  resize_client(app, 356, 200);
  present_frames(app, SCREEN_GDI, 1);
  // Digit 8, row 0 = 7C: cell 0 clear, cell 1 in the GDI colour.
  CHECK(pixel_at(app, 0, 0) == RGB(254, 0, 0));
  CHECK(pixel_at(app, 1, 0) == RGB(0xFF, 0xFF, 0xC0));
  CHECK(app->frames >= 6);

  int32_t canvas_x = -1, canvas_y = -1;
  POINT origin = {0, 0};
  ClientToScreen(static_cast<HWND>(app->window), &origin);
  app_pointer_to_canvas(app, origin.x + 10, origin.y + 20, &canvas_x, &canvas_y);
  CHECK(canvas_x == 10 && canvas_y == 20);

  check_events(app);
  check_focus(app, SCREEN_GDI);
  check_close(app);
  CHECK(app->last_message == nullptr);
  first_window = static_cast<HWND>(app->window);
  return 7;
}

int second_run_procedure(app_t* app, launch_state_t* state) {
  CHECK(app_yield(app) == 1);
  CHECK(app->screen_active == SCREEN_GDI);
  present_frames(app, SCREEN_GDI, 1);
  state->selection = 3;
  return 0;
}

// Full screen first (no "-window"), then windowed as the menu asks for it.
int fullscreen_procedure(app_t* app, launch_state_t* state) {
  HWND window = static_cast<HWND>(app->window);
  CHECK(app->fullscreen == 1);
  CHECK(app_yield(app) == 1);
  CHECK(app->screen_active == SCREEN_GDI);
  CHECK(app->gdi_width == app->desktop_width && app->gdi_height == app->desktop_height);
  CHECK((GetWindowLongA(window, GWL_STYLE) & WS_POPUP) != 0);
  CHECK((GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0);
  present_frames(app, SCREEN_GDI, 2);

  app_windowed(app);
  CHECK(app->fullscreen == 0);
  CHECK(app->screen_active == SCREEN_GDI);
  CHECK((GetWindowLongA(window, GWL_STYLE) & WS_OVERLAPPEDWINDOW) == WS_OVERLAPPEDWINDOW);
  CHECK((GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) == 0);
  int32_t width, height;
  client_size(app, &width, &height);
  CHECK(app->gdi_width == width && app->gdi_height == height);
  CHECK(width < app->desktop_width);
  present_frames(app, SCREEN_GDI, 2);
  return 0;
}

int ddraw_procedure(app_t* app, launch_state_t* state) {
  app_windowed(app);
  CHECK(app_yield(app) == 1);
  CHECK(app->screen_active == SCREEN_DDRAW);
  if (app->screen_active != SCREEN_DDRAW) {
    fprintf(stderr, "last message: %s\n", app->last_message ? app->last_message : "(none)");
    return 0;
  }
  struct {
    int32_t width, height, fractional, showfps;
  } sizes[] = {
      {712, 400, 1, 0},
      {1000, 700, 1, 0},
      {1000, 700, 0, 0},
      {720, 400, 0, 1},
      {200, 100, 1, 0},  // smaller than the canvas: the copy is clipped to the
                         // surface
      {200, 100, 0, 1},
      {1, 1, 0, 1},
  };
  for (const auto& size : sizes) {
    app->fractional_scale = size.fractional;
    app->showfps = size.showfps;
    app->fps = 42;
    resize_client(app, size.width, size.height);
    int32_t width, height;
    client_size(app, &width, &height);  // the window may not get as small as asked
    CHECK(app->ddraw_width == (width < 1 ? 1 : width));
    CHECK(app->ddraw_height == (height < 1 ? 1 : height));
    present_frames(app, SCREEN_DDRAW, 2);
    // Where the canvas's red top-left pixel lands, and black margins around it.
    int32_t x = 0, y = 0;
    if (size.fractional == 1) {
      ddraw_fractional_margins(width, height, width < 356 ? width : 356,
                               height < 200 ? height : 200, &x, &y);
    } else {
      ddraw_layout_t layout = ddraw_layout(width, height, 0);
      x = layout.x;
      y = layout.y;
    }
    if (!size.showfps) {
      COLORREF corner = pixel_shown(app, SCREEN_DDRAW, x, y, is_red);
      CHECK(is_red(corner));
    }
    if (x > 0 || y > 0) {
      CHECK(pixel_at(app, 0, 0) == RGB(0, 0, 0));
      CHECK(pixel_at(app, width - 1, height - 1) == RGB(0, 0, 0));
    }
  }
  check_focus(app, SCREEN_DDRAW);
  check_close(app);
  return 0;
}

int default_screen_procedure(app_t* app, launch_state_t* state) {
  app_windowed(app);
  app_yield(app);
  // DirectDraw is the first choice under a Wine that reports itself; otherwise (Wine 8
  // reads "not Wine") the default is technology 1, Direct3D 9 with the CRT pipeline.
  fprintf(stderr, "app_is_wine: %d\n", app_is_wine());
  const int32_t expected = app_is_wine() ? SCREEN_DDRAW : SCREEN_CRT;
  CHECK(app->screen_active == expected);
  CHECK(app->screen_requested == expected);
  present_frames(app, expected, 2);
  return 0;
}

int ddraw_disabled_procedure(app_t* app, launch_state_t* state) {
  app_windowed(app);
  app_yield(app);
  CHECK(app->screen_active == SCREEN_GDI);
  CHECK(app->last_message && strcmp(app->last_message, "Failed to load ddraw.dll.") == 0);
  present_frames(app, SCREEN_GDI, 1);
  return 0;
}

int nosound_procedure(app_t* app, launch_state_t* state) {
  app_windowed(app);
  app_yield(app);
  CHECK(app->sound_requested == SOUND_NONE);
  CHECK(app->sound_active == SOUND_NONE);
  CHECK(app->dsound == nullptr && app->dsound_library == nullptr);
  CHECK(app_sound_restart(app, 2, 44100, 16, 1000) == 0);
  CHECK(app_sound_write_recovering(app, 1000, nullptr) == 1);
  CHECK(app_sound_play_recovering(app) == 1);
  CHECK(app_sound_set_position_recovering(app, 400) == 1);
  CHECK(app_sound_get_position_recovering(app) == 0);
  CHECK(app_sound_get_position(app) == 0);
  CHECK(app->last_message == nullptr);
  return 0;
}

int no_sound_technology_procedure(app_t* app, launch_state_t* state) {
  app_windowed(app);
  app_yield(app);
  CHECK(app->sound_active == SOUND_NONE);
  CHECK(app->sound_requested == 3);
  CHECK(app->last_message &&
        strcmp(app->last_message,
               "No sound technology could be initialized on current platform.") == 0);
  // Silent from now on: a restart with another format (the menu's, for its song) finds no
  // technology left, and every operation succeeds without sound; nothing more is said.
  CHECK(app_sound_restart(app, 2, 22050, 16, 1000) == 0);
  CHECK(app->sound_active == SOUND_NONE);
  CHECK(app_sound_write_recovering(app, 10, nullptr) == 1);
  CHECK(app_sound_play_recovering(app) == 1);
  CHECK(app_sound_get_position_recovering(app) == 0);
  return 0;
}

// With a sound device: the buffer plays, starts silent, and keeps its position.
int dsound_procedure(app_t* app, launch_state_t* state) {
  app_windowed(app);
  app_yield(app);
  CHECK(app->sound_active == SOUND_DSOUND);
  if (app->sound_active != SOUND_DSOUND) {
    fprintf(stderr, "last message: %s\n", app->last_message ? app->last_message : "(none)");
    return 0;
  }
  const int32_t frames = 44100;
  CHECK(app_sound_restart(app, 2, 44100, 16, frames) == 1);
  IDirectSoundBuffer* buffer = static_cast<IDirectSoundBuffer*>(app->dsound_buffer);
  void *part1, *part2;
  DWORD size1, size2;
  CHECK(SUCCEEDED(buffer->Lock(0, frames * 4, &part1, &size1, &part2, &size2, 0)));
  bool silent = size1 == DWORD(frames * 4);
  for (DWORD i = 0; i < size1; i++) silent = silent && static_cast<uint8_t*>(part1)[i] == 0;
  buffer->Unlock(part1, size1, part2, size2);
  CHECK(silent);

  std::vector<int16_t> tone(size_t(frames) * 2);
  for (size_t i = 0; i < tone.size(); i++) tone[i] = int16_t((i / 2) % 100 < 50 ? 8000 : -8000);
  CHECK(app_sound_write_recovering(app, frames, tone.data()) == 1);
  CHECK(app_sound_play_recovering(app) == 1);
  CHECK(app_sound_set_position_recovering(app, 40000) == 1);
  int32_t position = app_sound_get_position_recovering(app);
  CHECK(position >= 40000 && position < frames * 4);
  // The device's samples land in the capture file (expect_debug.sh names it): it plays for
  // as long as it takes the sound system to write some there, however busy the machine.
  const char* capture = getenv("OSTRAVEL_SOUND_CAPTURE");
  if (capture) {
    bool played = false;
    const DWORD start = GetTickCount();
    while (!played && GetTickCount() - start < 30000) {
      WIN32_FILE_ATTRIBUTE_DATA data;
      played = GetFileAttributesExA(capture, GetFileExInfoStandard, &data) &&
               (data.nFileSizeLow > 0 || data.nFileSizeHigh > 0);
      if (!played) Sleep(20);
    }
    if (!played) fprintf(stderr, "nothing reached the sound device in 30 s\n");
    CHECK(played);
  }
  // A write longer than the buffer fails over to silence.
  CHECK(app_sound_write_recovering(app, frames * 2, tone.data()) == 0);
  CHECK(app->sound_active == SOUND_NONE);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  scenario = argc > 1 ? argv[1] : "";
  launch_state_t state = {-1, 0};
  int result = 0;
  if (strcmp(scenario, "gdi") == 0) {
    result = app_run_procedure(&state, gdi_procedure);
    CHECK(result == 7);
    CHECK(first_window != nullptr && !IsWindow(first_window));
    // After teardown a new run opens a new window of the same class.
    CHECK(app_run_procedure(&state, second_run_procedure) == 0);
    CHECK(state.selection == 3);
  } else if (strcmp(scenario, "fullscreen") == 0) {
    app_run_procedure(&state, fullscreen_procedure);
  } else if (strcmp(scenario, "ddraw") == 0) {
    app_run_procedure(&state, ddraw_procedure);
  } else if (strcmp(scenario, "default") == 0) {
    app_run_procedure(&state, default_screen_procedure);
  } else if (strcmp(scenario, "ddraw_disabled") == 0) {
    app_run_procedure(&state, ddraw_disabled_procedure);
  } else if (strcmp(scenario, "nosound") == 0) {
    app_run_procedure(&state, nosound_procedure);
  } else if (strcmp(scenario, "no_sound_technology") == 0) {
    app_run_procedure(&state, no_sound_technology_procedure);
  } else if (strcmp(scenario, "dsound") == 0) {
    app_run_procedure(&state, dsound_procedure);
  } else {
    fprintf(stderr, "unknown scenario '%s'\n", scenario);
    return 2;
  }
  CHECK(state.music_position == 0);
  if (failures) {
    fprintf(stderr, "%s: %d check(s) failed\n", scenario, failures);
  }
  return failures ? 1 : 0;
}
