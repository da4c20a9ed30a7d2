// app_pure.h - the arithmetic of the application layer that needs no Windows: the key table,
// option parsing, window and module-path arithmetic, the choice of the first technologies,
// the scale and margins of the GDI and DirectDraw technologies, their pixel conversions and
// the pointer mapping. Every function here is portable and has no side effect beyond its
// outputs; the Win32 code calls them with what it read from the system.
#ifndef LAUNCHER_APP_APP_PURE_H
#define LAUNCHER_APP_APP_PURE_H

#include <stdint.h>

#include "app.h"

// Key code of a Windows virtual-key code 00..FF, -1 for an unmapped one (or one outside).
int32_t app_key_code(int32_t virtual_key);

// Sets the option flags of app from a command line: at most its first 255 characters,
// split at blanks, each word compared without regard to case. "-window" clears fullscreen.
void app_parse_options(app_t* app, const char* command_line);

// The windowed client rectangle for a desktop of width x height: five sixths of it, centred.
app_rect_t app_windowed_rect_for_desktop(int32_t width, int32_t height);

// Splits a module path into folder (without the last '/') and file, '\' turned into '/'.
// Each output holds 260 characters; a longer path is cut.
void app_split_module_path(const char* path, char folder[260], char file[260]);

// Weekday with Monday = 0 from Windows' day of week (Sunday = 0).
int32_t app_weekday_from_windows(int32_t day_of_week);

// The first technologies tried, from the options.
int32_t screen_first_technology(const app_t* app, int is_wine);
int32_t sound_first_technology(const app_t* app);

// Canvas pixel (byte 0 red, 1 green, 2 blue) to a 32-bit 0x00RRGGBB and a 16-bit 5-6-5 target.
uint32_t screen_convert32(uint32_t pixel);
uint16_t screen_convert16(uint32_t pixel);

// Writes columns x rows canvas pixels (canvas_pitch pixels a row) to target, each as a
// scale x scale block; target_pitch in bytes.
void screen_copy_scaled32(void* target, int32_t target_pitch, const uint32_t* canvas,
                          int32_t canvas_pitch, int32_t columns, int32_t rows, int32_t scale);
void screen_copy_scaled16(void* target, int32_t target_pitch, const uint32_t* canvas,
                          int32_t canvas_pitch, int32_t columns, int32_t rows, int32_t scale);

typedef struct screen_box_t {
  int32_t left, top, right, bottom;  // right and bottom exclusive
} screen_box_t;

// How GDI shows the canvas in a client of width x height.
typedef struct gdi_layout_t {
  int32_t scale;     // at least 1
  int32_t margin_x;  // width - 356 scale (negative when the canvas does not fit)
  int32_t margin_y;
  int32_t convert;          // 1: convert into the back buffer; 0: hand the canvas over
  int32_t columns, rows;    // canvas pixels shown
  int32_t x, y;             // where the picture goes
  int32_t width, height;    // picture size in client pixels
  screen_box_t margins[4];  // left, right, top, bottom; empty where there is no margin
} gdi_layout_t;
gdi_layout_t gdi_layout(int32_t width, int32_t height, int showfps);

// How DirectDraw copies the canvas into a back surface of width x height.
typedef struct ddraw_layout_t {
  int32_t scale;
  int32_t x, y;             // top-left of the copy area on the back surface
  int32_t columns, rows;    // canvas pixels copied
  screen_box_t area;        // the locked area, inside the surface
  screen_box_t margins[4];  // integer scale: top, bottom, left, right; empty where none
} ddraw_layout_t;
ddraw_layout_t ddraw_layout(int32_t width, int32_t height, int fractional_scale);

// Fractional scale: the margins around a source of source_width x source_height stretched
// into width x height with its aspect kept.
void ddraw_fractional_margins(int32_t width, int32_t height, int32_t source_width,
                              int32_t source_height, int32_t* margin_x, int32_t* margin_y);

// Maps client coordinates to canvas coordinates for the active technology (0, 0 before a
// canvas was presented or when the canvas does not fit once).
void app_map_pointer(const app_t* app, int32_t client_width, int32_t client_height, int32_t x,
                     int32_t y, int32_t* canvas_x, int32_t* canvas_y);

// The frame counter step of fps_count, with the counter value and frequency given.
void fps_count_at(app_t* app, int64_t now, int64_t frequency);

#endif  // LAUNCHER_APP_APP_PURE_H
