// gdi.cpp - screen technology 6: the canvas drawn with SetDIBitsToDevice at the largest
// whole scale that fits, black margins, paced to the display's refresh rate.
#include <stdlib.h>
#include <string.h>
#include <windows.h>

#include "app_pure.h"
#include "screen_win32.h"

int gdi_start(app_t* app) {
  // The old pointer is overwritten without being freed, so gdi_stop must have run after an earlier
  // start.
  app->gdi_backbuffer = nullptr;
  app->gdi_width = 0;
  app->gdi_height = 0;
  app->gdi_refresh = 0;
  app->gdi_last_frame = 0;

  screen_client_size(app, &app->gdi_width, &app->gdi_height);
  screen_enter_fullscreen(app);

  HWND window = static_cast<HWND>(app->window);
  HDC dc = GetDC(window);
  if (dc) {
    BitBlt(dc, 0, 0, app->gdi_width, app->gdi_height, nullptr, 0, 0, BLACKNESS);
    ReleaseDC(window, dc);
  }

  DEVMODEA mode;
  memset(&mode, 0, sizeof(mode));
  mode.dmSize = sizeof(mode);
  app->gdi_refresh = 60;
  // Windows reports 0 or 1 for the hardware's default rate, which is no usable number, so 60 stays
  // in place. This also keeps the divisor in gdi_pace above zero.
  if (EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &mode) && mode.dmDisplayFrequency >= 2) {
    app->gdi_refresh = int32_t(mode.dmDisplayFrequency);
  }
  app->gdi_last_frame = app_counter();

  // Without its back buffer the technology cannot show a scaled picture: fail so that the
  // manager moves on.
  app->gdi_backbuffer = static_cast<uint32_t*>(
      malloc(size_t(app->gdi_width) * size_t(app->gdi_height) * sizeof(uint32_t)));
  if (app->gdi_backbuffer == nullptr) {
    app_message(app, "Failed to allocate memory!");
    return 0;
  }
  return 1;
}

void gdi_stop(app_t* app) {
  // free accepts null, so this also works after a failed allocation.
  free(app->gdi_backbuffer);
  app->gdi_backbuffer = nullptr;
  screen_leave_fullscreen(app);
}

// Waits for the next frame slot of the display's refresh rate.
static void gdi_pace(app_t* app) {
  int64_t frequency = app_counter_frequency();
  // Length of one frame in counter ticks: a 10000000 Hz counter at 60 Hz gives 166666.
  int64_t slot = frequency / app->gdi_refresh;
  int64_t now = app_counter();
  if (now < app->gdi_last_frame + slot && frequency > 0) {
    // The division rounds down, so Sleep is asked for no more than the time left; less than a
    // millisecond is not waited for.
    int64_t ms = (app->gdi_last_frame + slot - now) * 1000 / frequency;
    if (ms > 0) {
      Sleep(DWORD(ms));
    }
  }
  // Advances by one slot and not to the current time, so a frame that came late shortens the wait
  // of the next one.
  app->gdi_last_frame += slot;
}

int gdi_present(app_t* app, const uint32_t* canvas) {
  gdi_pace(app);

  gdi_layout_t layout = gdi_layout(app->gdi_width, app->gdi_height, app->showfps);
  const void* bits = canvas;
  // These masks describe the canvas as it is, with red in the lowest byte. The converted copy has
  // red and blue the other way round, so the masks are exchanged along with the bits pointer.
  DWORD red = 0xFF, green = 0xFF00, blue = 0xFF0000;
  if (layout.convert) {
    screen_copy_scaled32(app->gdi_backbuffer, layout.width * 4, canvas, APP_CANVAS_WIDTH,
                         layout.columns, layout.rows, layout.scale);
    fps_overlay(app, 1, app->gdi_backbuffer, layout.width, layout.height, layout.width * 4,
                layout.scale);
    bits = app->gdi_backbuffer;
    red = 0xFF0000;
    blue = 0xFF;
  }

  BITMAPV4HEADER header;
  memset(&header, 0, sizeof(header));
  header.bV4Size = 108;
  header.bV4Width = layout.width;
  header.bV4Height = -layout.height;  // rows top down
  header.bV4Planes = 1;
  header.bV4BitCount = 32;
  // BI_BITFIELDS makes GDI read the colour masks set below, which is what lets one header serve
  // both byte orders.
  header.bV4V4Compression = BI_BITFIELDS;
  header.bV4SizeImage = DWORD(layout.width) * DWORD(layout.height) * 4;
  header.bV4XPelsPerMeter = 72;
  header.bV4YPelsPerMeter = 72;
  header.bV4RedMask = red;
  header.bV4GreenMask = green;
  header.bV4BlueMask = blue;

  HWND window = static_cast<HWND>(app->window);
  HDC dc = GetDC(window);
  // Without a device context this frame is skipped and still counts as shown, so the technology
  // stays active.
  if (dc == nullptr) {
    return 1;
  }
  SetDIBitsToDevice(dc, layout.x, layout.y, DWORD(layout.width), DWORD(layout.height), 0, 0, 0,
                    UINT(layout.height), bits, reinterpret_cast<const BITMAPINFO*>(&header),
                    DIB_RGB_COLORS);

  HBRUSH black = CreateSolidBrush(0);
  for (const screen_box_t& box : layout.margins) {
    // Margins may be empty, and those are passed over.
    if (box.right > box.left && box.bottom > box.top) {
      RECT rect = {box.left, box.top, box.right, box.bottom};
      FillRect(dc, &rect, black);
    }
  }
  // The brush is made anew for each frame, so it must be deleted here or GDI handles would run
  // out.
  DeleteObject(black);
  ReleaseDC(window, dc);
  return 1;
}
