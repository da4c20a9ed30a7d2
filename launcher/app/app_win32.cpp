// app_win32.cpp - the Win32 side of the application layer: the window and its class, the
// window procedure and the event queue, the frame pump, and the set-up and teardown that
// app_run wraps around the application procedure.
// clang-format off
#include <windows.h>
#include <mmsystem.h>
// clang-format on
#include <stdlib.h>
#include <string.h>

#include "app_pure.h"
#include "screen_win32.h"

// Shared by registration, window creation and both unregister calls, which have to name the same
// class.
static const char app_class_name[] = "app_wc";

static HWND app_window(app_t* app) {
  return static_cast<HWND>(app->window);
}

/*
================================================================================
  Small services
================================================================================
*/

int64_t app_counter(void) {
  // The value is in ticks and means a time only when divided by app_counter_frequency.
  LARGE_INTEGER value;
  QueryPerformanceCounter(&value);
  return value.QuadPart;
}

int64_t app_counter_frequency(void) {
  LARGE_INTEGER value;
  QueryPerformanceFrequency(&value);
  return value.QuadPart;
}

void app_local_time(app_time_t* out) {
  SYSTEMTIME time;
  GetLocalTime(&time);
  out->year = time.wYear;
  out->month = time.wMonth;
  out->day = time.wDay;
  out->hour = time.wHour;
  out->minute = time.wMinute;
  out->second = time.wSecond;
  out->weekday = app_weekday_from_windows(time.wDayOfWeek);
}

int app_is_wine(void) {
  HMODULE ntdll = LoadLibraryA("ntdll");
  if (ntdll == nullptr) {
    return 0;
  }
  // Wine's ntdll exports this function and Windows' own does not, so its mere presence answers the
  // question; it is never called.
  int wine = GetProcAddress(ntdll, "wine_get_unix_file_name") != nullptr;
  // Balances the reference LoadLibraryA took. The module itself stays loaded, as every Windows
  // process uses it.
  FreeLibrary(ntdll);
  return wine;
}

void fps_count(app_t* app) {
  fps_count_at(app, app_counter(), app_counter_frequency());
}

/*
================================================================================
  Window state
================================================================================
*/

static void app_apply_windowed_rect(app_t* app) {
  RECT rect = {app->windowed_rect.x, app->windowed_rect.y,
               app->windowed_rect.x + app->windowed_rect.width,
               app->windowed_rect.y + app->windowed_rect.height};
  // windowed_rect holds the client size, while MoveWindow wants the outer size, so the frame and
  // title bar are added first. Only the size of the adjusted rectangle is used: x and y are
  // already the outer corner, as WM_WINDOWPOSCHANGED stores them.
  AdjustWindowRect(&rect, WS_VISIBLE | WS_OVERLAPPEDWINDOW, FALSE);
  MoveWindow(app_window(app), app->windowed_rect.x, app->windowed_rect.y, rect.right - rect.left,
             rect.bottom - rect.top, TRUE);
}

static int app_apply_cursor(app_t* app) {
  // Id 0 means no cursor. With cursor_in_frame set the system cursor is hidden whatever the id, so
  // that it does not show as well.
  if (app->cursor_id == 0 || app->cursor_in_frame) {
    SetCursor(nullptr);
    return 1;
  }
  if (app->cursor_id == 1) {
    SetCursor(static_cast<HCURSOR>(app->arrow_cursor));
    return 1;
  }
  // Ids from 2 up are looked up in the cursor list. An unknown id returns 0, and the window
  // procedure then leaves the message to the default handling, which sets the class cursor.
  for (int32_t i = 0; i < app->cursors_count; i++) {
    if (app->cursors[i].id == app->cursor_id) {
      SetCursor(static_cast<HCURSOR>(app->cursors[i].handle));
      return 1;
    }
  }
  return 0;
}

static void app_resized(app_t* app, int32_t width, int32_t height) {
  // Size changes the layer causes itself, in full screen or while a technology is being switched,
  // must not overwrite windowed_rect or restart the screen. A pending skip is used up by whichever
  // size message comes first, even while busy.
  if (app->busy || app->fullscreen || app->resize_skip > 0) {
    if (app->resize_skip > 0) {
      app->resize_skip -= 1;
    }
    return;
  }
  // Stopping and starting a technology can send further WM_SIZE messages to this window; the
  // raised count makes the nested calls return at the test above.
  app->busy += 1;
  app->windowed_rect.width = width;
  app->windowed_rect.height = height;
  // Restarted so that the technology picks up the new client size. With no technology running,
  // only the size is recorded for the next start.
  if (app->screen_active) {
    screen_stop(app);
    screen_start(app);
  }
  app->busy -= 1;
}

void app_windowed(app_t* app) {
  if (!app->fullscreen) {
    return;
  }
  // With nothing running there is nothing to switch; clearing the flag is enough for the next
  // screen_start.
  if (!app->screen_active) {
    app->fullscreen = 0;
    return;
  }
  app->busy += 1;
  app->resize_skip = 1;
  // The technology is stopped while fullscreen is still 1 and started once it is 0 and the window
  // has its windowed place, so each call sees the mode it works in.
  screen_stop(app);
  app->fullscreen = 0;
  app_apply_windowed_rect(app);
  screen_start(app);
  app->busy -= 1;
}

void app_set_title(app_t* app) {
  SetWindowTextA(app_window(app), "Ostravel");
}

void app_display_mode_plain(app_t* app) {
  app->display_mode = 1;
}

int app_is_running(app_t* app) {
  return app->quit != 1;
}

// The result of IsIconic is reduced to exactly 0 or 1.
int app_is_minimized(app_t* app) {
  return IsIconic(app_window(app)) ? 1 : 0;
}

/*
================================================================================
  Events
================================================================================
*/

static void app_push_event(app_t* app, int32_t type, int32_t word2, int32_t word3) {
  // The queue doubles when full: 256 events become 512. The grown block goes into a separate
  // pointer because a failed realloc leaves the old one valid; then the new event alone is dropped
  // and the queued ones survive. Capacity must never be 0, since doubling would not raise it.
  if (app->events_count == app->events_capacity) {
    int32_t capacity = app->events_capacity * 2;
    void* grown = realloc(app->events, size_t(capacity) * sizeof(app_event_t));
    if (grown == nullptr) {
      app_message(app, "Failed to allocate memory!");
      return;
    }
    app->events = static_cast<app_event_t*>(grown);
    app->events_capacity = capacity;
  }
  app_event_t* event = &app->events[app->events_count++];
  event->type = type;
  // The meaning of the two words depends on the type: key and button events pass a code and 0,
  // pointer events pass x and y.
  event->key = word2;
  event->y = word3;
}

static void app_push_key(app_t* app, int32_t type, WPARAM virtual_key) {
  int32_t code = app_key_code(int32_t(virtual_key));
  // Keys without a code in the table are dropped here, so the queue never holds a -1 key.
  if (code >= 0) {
    app_push_event(app, type, code, 0);
  }
}

static void app_push_wheel(app_t* app, float notches) {
  // Only a wheel event at the very end of the queue is added to: two steps of 1.0 in a row become
  // one event of 2.0. Any event in between starts a new one, which keeps the order of input.
  if (app->events_count > 0 && app->events[app->events_count - 1].type == APP_EVENT_WHEEL) {
    app->events[app->events_count - 1].notches += notches;
    return;
  }
  app_push_event(app, APP_EVENT_WHEEL, 0, 0);
  // The push may have failed for lack of memory; without this test the notches would be written
  // into an unrelated event or in front of the array.
  if (app->events_count > 0 && app->events[app->events_count - 1].type == APP_EVENT_WHEEL) {
    app->events[app->events_count - 1].notches = notches;
  }
}

// Hands out the queue's own storage and marks it empty. The caller must finish with the events
// before the next app_yield, as new messages overwrite them from the start and growth may move the
// block. The caller must not free it.
app_event_t* app_take_events(app_t* app, int32_t* count) {
  *count = app->events_count;
  app->events_count = 0;
  return app->events;
}

static LRESULT CALLBACK app_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  app_t* app = reinterpret_cast<app_t*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  // Messages sent while CreateWindowExA runs, or after app_tear_down has cleared the pointer,
  // arrive without an app and get the default handling.
  if (app == nullptr) {
    return DefWindowProcA(window, message, wparam, lparam);
  }
  // The casts keep the sign: a low word of 0xFFFF is x = -1, not 65535. Positions left of or above
  // the client area do occur, for instance with several monitors.
  const int32_t x = int16_t(LOWORD(lparam));
  const int32_t y = int16_t(HIWORD(lparam));
  switch (message) {
    case WM_SIZE:
      if (app->active) {
        if (wparam == SIZE_RESTORED || wparam == SIZE_MAXIMIZED) {
          app_resized(app, LOWORD(lparam), HIWORD(lparam));
        } else if (wparam == SIZE_MINIMIZED) {
          // A minimized window has no area to draw into. app_present also tests for this state, so
          // frames produced meanwhile are skipped.
          screen_stop(app);
        }
      }
      break;
    case WM_CLOSE:
      // The window stays until app_run's teardown: the technologies still draw into it
      // until the procedure has seen quit.
      app->quit = 1;
      return 0;
    case WM_ACTIVATEAPP:
      // Only the flag changes here. app_yield compares it before and after the message loop and
      // starts or stops the screen there, outside the window procedure.
      app->active = wparam ? 1 : 0;
      break;
    case WM_SETCURSOR:
      if (LOWORD(lparam) == HTCLIENT && app_apply_cursor(app)) {
        return 0;
      }
      break;
    case WM_WINDOWPOSCHANGED:
      // Tracks the outer corner so that a later return to windowed mode finds the place again;
      // positions taken in full screen are not recorded.
      if (!app->fullscreen) {
        const WINDOWPOS* position = reinterpret_cast<const WINDOWPOS*>(lparam);
        app->windowed_rect.x = position->x;
        app->windowed_rect.y = position->y;
      }
      break;
    case WM_CHAR:
      if (app->active) {
        // The window is an ANSI one, so the character is a single byte in the system code page.
        app_push_event(app, APP_EVENT_CHARACTER, int32_t(wparam & 0xFF), 0);
      }
      return 0;
    default:
      break;
  }

  // Input is queued only while the application is active. Cases that ended in break above, and all
  // input below, still reach DefWindowProcA; this is how Alt+F4 turns from a WM_SYSKEYDOWN into
  // WM_CLOSE.
  if (app->active) {
    switch (message) {
      case WM_KEYDOWN:
      case WM_SYSKEYDOWN:
        app_push_key(app, APP_EVENT_DOWN, wparam);
        break;
      case WM_KEYUP:
      case WM_SYSKEYUP:
        app_push_key(app, APP_EVENT_UP, wparam);
        break;
      case WM_MOUSEMOVE:
        app_push_event(app, APP_EVENT_POINTER, x, y);
        break;
      case WM_LBUTTONDOWN:
        app_push_event(app, APP_EVENT_DOWN, APP_KEY_LEFT_BUTTON, 0);
        break;
      case WM_LBUTTONUP:
        app_push_event(app, APP_EVENT_UP, APP_KEY_LEFT_BUTTON, 0);
        break;
      // The class has CS_DBLCLKS, so the second press of a quick pair arrives as this message
      // instead of a button-down. The queue then reads down, up, double click, up, and a consumer
      // counting presses must accept both types.
      case WM_LBUTTONDBLCLK:
        app_push_event(app, APP_EVENT_DOUBLE_CLICK, APP_KEY_LEFT_BUTTON, 0);
        break;
      case WM_RBUTTONDOWN:
        app_push_event(app, APP_EVENT_DOWN, APP_KEY_RIGHT_BUTTON, 0);
        break;
      case WM_RBUTTONUP:
        app_push_event(app, APP_EVENT_UP, APP_KEY_RIGHT_BUTTON, 0);
        break;
      case WM_RBUTTONDBLCLK:
        app_push_event(app, APP_EVENT_DOUBLE_CLICK, APP_KEY_RIGHT_BUTTON, 0);
        break;
      case WM_MBUTTONDOWN:
        app_push_event(app, APP_EVENT_DOWN, APP_KEY_MIDDLE_BUTTON, 0);
        break;
      case WM_MBUTTONUP:
        app_push_event(app, APP_EVENT_UP, APP_KEY_MIDDLE_BUTTON, 0);
        break;
      case WM_MBUTTONDBLCLK:
        app_push_event(app, APP_EVENT_DOUBLE_CLICK, APP_KEY_MIDDLE_BUTTON, 0);
        break;
      case WM_XBUTTONDOWN:
      case WM_XBUTTONUP:
      case WM_XBUTTONDBLCLK: {
        // The three X button messages carry the button in the high word of wparam. Any other value
        // gives 0 and is dropped below.
        int32_t button = HIWORD(wparam) == XBUTTON1   ? APP_KEY_X_BUTTON1
                         : HIWORD(wparam) == XBUTTON2 ? APP_KEY_X_BUTTON2
                                                      : 0;
        int32_t type = message == WM_XBUTTONDOWN ? APP_EVENT_DOWN
                       : message == WM_XBUTTONUP ? APP_EVENT_UP
                                                 : APP_EVENT_DOUBLE_CLICK;
        if (button) {
          app_push_event(app, type, button, 0);
        }
        break;
      }
      case WM_MOUSEWHEEL:
        // One notch is 120 units and the sign gives the direction: a high word of 0xFF88 is -120,
        // hence -1.0. Finer wheels send fractions, such as 30 for 0.25.
        app_push_wheel(app, float(int16_t(HIWORD(wparam))) / 120.0f);
        break;
      default:
        break;
    }
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

/*
================================================================================
  Frame pump
================================================================================
*/

int app_yield(app_t* app) {
  if (app == nullptr) {
    return 0;
  }
  HWND window = app_window(app);
  // The technologies start at the first yield, not in app_set_up, so the procedure can still
  // change the settings before it. The window is shown only after they have started.
  if (!app->started) {
    if (!app->fullscreen) {
      app_apply_windowed_rect(app);
    }
    app->screen_requested = screen_first_technology(app, app_is_wine());
    screen_start(app);
    app->sound_requested = sound_first_technology(app);
    app_sound_start(app);
    ShowWindow(window, SW_SHOW);
    // Releases the count app_run_procedure took before calling the procedure; from here on size
    // messages from the user are obeyed.
    app->busy -= 1;
    app->started = 1;
  }

  int32_t was_active = app->active;
  MSG message;
  // Empties the message queue without waiting, so a frame is never held up by a lack of input.
  while (PeekMessageA(&message, window, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  // Compares only the states before and after the loop: losing and regaining activation within one
  // call causes no restart here.
  if (app->active != was_active) {
    if (app->active) {
      if (!app->screen_active) {
        screen_start(app);
      }
    } else {
      screen_stop(app);
    }
  }
  // While active, Sleep(0) merely offers the rest of the time slice; while inactive, 16 ms a turn
  // keeps the loop from using a whole processor.
  Sleep(app->active ? 0 : 16);
  return app->quit != 1;
}

int app_present(app_t* app, const uint32_t* canvas) {
  // A skipped frame counts as success, so a procedure does not mistake a minimized or inactive
  // window for a failure.
  if (!app->screen_active || !app->active || IsIconic(app_window(app))) {
    return 1;
  }
  int result = screen_present(app, canvas);
  if (!result) {
    // A failed frame is reported to screen_fail and then tried once more. The second result is
    // final and goes to the caller.
    screen_fail(app);
    result = screen_present(app, canvas);
  }
  fps_count(app);
  return result;
}

void app_pointer_to_canvas(app_t* app, int32_t x, int32_t y, int32_t* canvas_x, int32_t* canvas_y) {
  // Full screen uses the desktop size stored at set-up; in windowed mode the client area is asked
  // for each time, since the user may have resized it.
  int32_t width = app->desktop_width;
  int32_t height = app->desktop_height;
  if (!app->fullscreen) {
    RECT rect = {0, 0, 0, 0};
    GetClientRect(app_window(app), &rect);
    width = rect.right - rect.left;
    height = rect.bottom - rect.top;
  }
  POINT point = {x, y};
  // The caller passes screen coordinates, but app_map_pointer expects them relative to the client
  // area.
  ScreenToClient(app_window(app), &point);
  app_map_pointer(app, width, height, point.x, point.y, canvas_x, canvas_y);
}

/*
================================================================================
  Set-up and teardown
================================================================================
*/

// Sets up everything but the technologies; 0 (with the message stored) on failure.
static int app_set_up(app_t* app) {
  char path[260];
  DWORD length = GetModuleFileNameA(nullptr, path, sizeof(path));
  // On truncation GetModuleFileNameA returns the buffer size, 260, so the length is cut to 259 to
  // leave room for the terminator. On failure it returns 0, which gives an empty folder and file.
  if (length >= sizeof(path)) {
    length = sizeof(path) - 1;
  }
  path[length] = 0;
  app_split_module_path(path, app->module_folder, app->module_file);
  app->command_line = GetCommandLineA();
  app->instance = GetModuleHandleA(nullptr);
  app->arrow_cursor = LoadCursorA(nullptr, IDC_ARROW);
  app->icon = LoadIconA(static_cast<HINSTANCE>(app->instance), MAKEINTRESOURCEA(1));
  app->screen_table = screen_win32_table;

  HINSTANCE instance = static_cast<HINSTANCE>(app->instance);
  WNDCLASSEXA window_class;
  memset(&window_class, 0, sizeof(window_class));
  window_class.cbSize = sizeof(window_class);
  window_class.style = CS_GLOBALCLASS | CS_BYTEALIGNCLIENT | CS_OWNDC | CS_DBLCLKS;
  window_class.lpfnWndProc = app_window_proc;
  window_class.hInstance = instance;
  window_class.hIcon = static_cast<HICON>(app->icon);
  window_class.hIconSm = static_cast<HICON>(app->icon);
  window_class.hCursor = static_cast<HCURSOR>(app->arrow_cursor);
  window_class.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  window_class.lpszClassName = app_class_name;
  // Removes a registration left under this name, which would make RegisterClassExA fail. When
  // there is none, the call fails without effect.
  UnregisterClassA(app_class_name, instance);
  if (!RegisterClassExA(&window_class)) {
    app_message(app, "Failed to register window class.");
    return 0;
  }

  // Created without WS_VISIBLE, so it stays hidden until the first app_yield; in windowed mode
  // that call also replaces the size given here.
  HWND window = CreateWindowExA(0, app_class_name, nullptr, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                CW_USEDEFAULT, 768, 576, nullptr, nullptr, instance, nullptr);
  if (window == nullptr) {
    app_message(app, "Failed to create window.");
    return 0;
  }
  app->window = window;
  app->active = 1;
  // From here on the window procedure finds the app, so active is set beforehand.
  SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(app));

  app->events_capacity = 256;
  app->events =
      static_cast<app_event_t*>(calloc(size_t(app->events_capacity), sizeof(app_event_t)));
  app->cursors_capacity = 32;
  app->cursors =
      static_cast<app_cursor_t*>(calloc(size_t(app->cursors_capacity), sizeof(app_cursor_t)));
  // Either allocation may have failed alone; app_tear_down frees whichever succeeded, since free
  // accepts null.
  if (app->events == nullptr || app->cursors == nullptr) {
    app_message(app, "Failed to allocate memory!");
    return 0;
  }
  // Id 1 is the arrow and 0 stands for no cursor, so ids for further cursors begin at 2.
  app->cursor_id = 1;
  app->next_cursor_id = 2;
  app->sound_channels = 2;
  app->sound_frequency = 44100;
  app->sound_bits = 16;
  app->sound_frames = 176400;

  RECT desktop;
  if (!GetWindowRect(GetDesktopWindow(), &desktop)) {
    app_message(app, "Failed to get desktop size.");
    return 0;
  }
  app->desktop_width = desktop.right - desktop.left;
  app->desktop_height = desktop.bottom - desktop.top;
  app->windowed_rect = app_windowed_rect_for_desktop(app->desktop_width, app->desktop_height);
  // These defaults must come before app_parse_options: -window works by clearing fullscreen, and
  // setting it afterwards would undo the option.
  app->fullscreen = 1;
  app->fractional_scale = 1;
  app->display_mode = 1;

  app_parse_options(app, app->command_line);
  return 1;
}

static void app_tear_down(app_t* app) {
  // Also runs after a set-up that failed halfway. The zeroed app_t makes that possible: whatever
  // was not reached is still null or 0. The raised count keeps size messages during the stop from
  // restarting the screen.
  app->busy += 1;
  screen_stop(app);
  app->busy -= 1;
  app->screen_active = SCREEN_NONE;
  app_sound_stop(app);
  ddraw_shutdown(app);
  d3d9_shutdown(app);
  dsound_shutdown(app);

  for (int32_t i = 0; app->cursors && i < app->cursors_count; i++) {
    if (app->cursors[i].handle) {
      DestroyCursor(static_cast<HCURSOR>(app->cursors[i].handle));
    }
    // The pixel copy belongs to the cursor entry and is freed even when the entry has no handle.
    free(app->cursors[i].pixels);
  }
  free(app->cursors);
  app->cursors = nullptr;
  free(app->events);
  app->events = nullptr;

  // The window goes before its class; the arrow is a shared system cursor and is not
  // destroyed, nor is an icon that was never loaded.
  if (app->window) {
    // Cleared first because DestroyWindow sends messages synchronously, and the handlers would
    // otherwise work on an app whose event queue is already freed.
    SetWindowLongPtrA(app_window(app), GWLP_USERDATA, 0);
    DestroyWindow(app_window(app));
    app->window = nullptr;
  }
  UnregisterClassA(app_class_name, static_cast<HINSTANCE>(app->instance));
  if (app->icon) {
    DestroyIcon(static_cast<HICON>(app->icon));
    app->icon = nullptr;
  }
}

int app_run_procedure(launch_state_t* launch_state, app_procedure_t procedure) {
  // Zeroed memory is part of the contract: set-up and teardown rely on counts, flags and pointers
  // starting at 0.
  app_t* app = static_cast<app_t*>(calloc(1, sizeof(app_t)));
  if (app == nullptr) {
    // Without an app the text cannot be stored and goes to the debugger output only.
    app_message(nullptr, "Failed to allocate memory!");
    return APP_RUN_SETUP_FAILED;
  }
  app->self = app;
  app->fps = -1;
  app->time_last = app_counter();
  // Asks for a 1 ms timer so that short sleeps end close to time; the matching timeEndPeriod below
  // must be given the same value.
  timeBeginPeriod(1);

  int result = APP_RUN_SETUP_FAILED;
  if (app_set_up(app)) {
    // Held until the first app_yield has started the technologies, so size messages before that
    // change nothing.
    app->busy += 1;
    result = procedure(app, launch_state);
  }
  // Runs on success and failure alike, and before free, as it reads its handles from app. The
  // procedure must not keep the pointer after it returns.
  app_tear_down(app);
  timeEndPeriod(1);
  free(app);
  return result;
}
