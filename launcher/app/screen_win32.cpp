// screen_win32.cpp - the table of Win32 screen technologies and the window steps they share.
#include "screen_win32.h"

#include <windows.h>

// The position in the table is the technology id, and screen_fail walks the ids upwards, so the
// order here is also the fallback order. The null slots must stay: screen_entry rejects them, so a
// failed start of 1 passes over 2 and tries 3.
const screen_technology_t screen_win32_table[SCREEN_LAST + 1] = {
    {nullptr, nullptr, nullptr},        {crt_start, crt_stop, crt_present},
    {nullptr, nullptr, nullptr},        {d3d9_start, d3d9_stop, d3d9_present},
    {nullptr, nullptr, nullptr},        {ddraw_start, ddraw_stop, ddraw_present},
    {gdi_start, gdi_stop, gdi_present},
};

void screen_client_size(app_t* app, int32_t* width, int32_t* height) {
  int32_t w = app->desktop_width;
  int32_t h = app->desktop_height;
  if (!app->fullscreen) {
    // Zeroed first, so a failing GetClientRect ends in the 1 x 1 minimum.
    RECT rect = {0, 0, 0, 0};
    GetClientRect(static_cast<HWND>(app->window), &rect);
    w = rect.right - rect.left;
    h = rect.bottom - rect.top;
  }
  *width = w < 1 ? 1 : w;
  *height = h < 1 ? 1 : h;
}

void screen_enter_fullscreen(app_t* app) {
  if (!app->fullscreen) {
    return;
  }
  HWND window = static_cast<HWND>(app->window);
  SetWindowLongA(window, GWL_STYLE, WS_POPUP | WS_VISIBLE);
  // Only the topmost order changes here; SWP_NOMOVE and SWP_NOSIZE make the zeros ignored, and the
  // maximise below sets the size.
  SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0,
               SWP_NOSENDCHANGING | SWP_NOCOPYBITS | SWP_NOACTIVATE | SWP_NOREDRAW | SWP_NOMOVE |
                   SWP_NOSIZE);
  ShowWindow(window, SW_SHOWMAXIMIZED);
}

void screen_leave_fullscreen(app_t* app) {
  // Must run while app->fullscreen is still set; once the flag is cleared the window keeps its
  // popup style.
  if (!app->fullscreen) {
    return;
  }
  HWND window = static_cast<HWND>(app->window);
  const DWORD style = WS_VISIBLE | WS_OVERLAPPEDWINDOW;
  SetWindowLongA(window, GWL_STYLE, style);
  RECT rect = {app->windowed_rect.x, app->windowed_rect.y,
               app->windowed_rect.x + app->windowed_rect.width,
               app->windowed_rect.y + app->windowed_rect.height};
  // Grows the client size by the frame. Only the size is taken from the result; the position stays
  // windowed_rect's own x and y.
  AdjustWindowRect(&rect, style, FALSE);
  SetWindowPos(window, HWND_NOTOPMOST, app->windowed_rect.x, app->windowed_rect.y,
               rect.right - rect.left, rect.bottom - rect.top, SWP_NOSENDCHANGING | SWP_NOACTIVATE);
}
