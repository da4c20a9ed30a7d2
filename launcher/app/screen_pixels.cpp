// screen_pixels.cpp - scale, margins and pixel conversions of the GDI and DirectDraw
// technologies, and the mapping of pointer positions back onto the canvas.
#include <string.h>

#include "app_pure.h"

/*
================================================================================
  Pixel conversions
================================================================================
*/

uint32_t screen_convert32(uint32_t pixel) {
  // The canvas keeps red in the low byte and the result keeps blue there, so the outer channels
  // swap places and the top byte is dropped. Multiplying by 255 and shifting by 8 loses a little:
  // 255 gives 65025 >> 8 = 254, 64 gives 63, and 0 stays 0.
  uint32_t red = ((pixel & 0xFF) * 255) >> 8;
  uint32_t green = (((pixel >> 8) & 0xFF) * 255) >> 8;
  uint32_t blue = (((pixel >> 16) & 0xFF) * 255) >> 8;
  return (red << 16) | (green << 8) | blue;
}

// Packs a canvas pixel as 5-6-5 with red in the top bits. A channel is first cut to its bit width,
// then scaled, so full red becomes (31 * 31) >> 5 = 30 and full green (63 * 63) >> 6 = 62.
uint16_t screen_convert16(uint32_t pixel) {
  uint32_t red = (((pixel & 0xFF) >> 3) * 31) >> 5;
  uint32_t green = ((((pixel >> 8) & 0xFF) >> 2) * 63) >> 6;
  uint32_t blue = ((((pixel >> 16) & 0xFF) >> 3) * 31) >> 5;
  return uint16_t((red << 11) | (green << 5) | blue);
}

// The two pitches differ in unit: target_pitch counts bytes, canvas_pitch counts pixels. Nothing
// is clipped here, so the target must have room for rows * scale lines of columns * scale pixels.
void screen_copy_scaled32(void* target, int32_t target_pitch, const uint32_t* canvas,
                          int32_t canvas_pitch, int32_t columns, int32_t rows, int32_t scale) {
  uint8_t* row_start = static_cast<uint8_t*>(target);
  for (int32_t y = 0; y < rows; y++) {
    const uint32_t* source = canvas + size_t(y) * size_t(canvas_pitch);
    uint32_t* first = reinterpret_cast<uint32_t*>(row_start);
    uint32_t* out = first;
    for (int32_t x = 0; x < columns; x++) {
      uint32_t value = screen_convert32(source[x]);
      for (int32_t k = 0; k < scale; k++) {
        *out++ = value;
      }
    }
    row_start += target_pitch;
    // The first line of the block is already converted; the other scale - 1 lines are copies of
    // it. At scale 1 this loop does not run.
    for (int32_t k = 1; k < scale; k++) {
      memcpy(row_start, first, size_t(columns) * size_t(scale) * 4);
      row_start += target_pitch;
    }
  }
}

// Same walk as screen_copy_scaled32 with two-byte pixels, hence the factor 2 in the memcpy;
// target_pitch is still in bytes.
void screen_copy_scaled16(void* target, int32_t target_pitch, const uint32_t* canvas,
                          int32_t canvas_pitch, int32_t columns, int32_t rows, int32_t scale) {
  uint8_t* row_start = static_cast<uint8_t*>(target);
  for (int32_t y = 0; y < rows; y++) {
    const uint32_t* source = canvas + size_t(y) * size_t(canvas_pitch);
    uint16_t* first = reinterpret_cast<uint16_t*>(row_start);
    uint16_t* out = first;
    for (int32_t x = 0; x < columns; x++) {
      uint16_t value = screen_convert16(source[x]);
      for (int32_t k = 0; k < scale; k++) {
        *out++ = value;
      }
    }
    row_start += target_pitch;
    for (int32_t k = 1; k < scale; k++) {
      memcpy(row_start, first, size_t(columns) * size_t(scale) * 2);
      row_start += target_pitch;
    }
  }
}

/*
================================================================================
  Layouts
================================================================================
*/

static int32_t screen_min(int32_t a, int32_t b) {
  return a < b ? a : b;
}
static int32_t screen_max(int32_t a, int32_t b) {
  return a > b ? a : b;
}

// An inverted box collapses to an empty one at its left or top edge, so right >= left and bottom
// >= top hold for the result.
static screen_box_t screen_box(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  screen_box_t box = {left, top, right, bottom};
  if (box.right < box.left) {
    box.right = box.left;
  }
  if (box.bottom < box.top) {
    box.bottom = box.top;
  }
  return box;
}

gdi_layout_t gdi_layout(int32_t width, int32_t height, int showfps) {
  gdi_layout_t layout;
  // The largest whole scale that fits both axes, but at least 1, which also keeps the divisions by
  // s below valid. With the 356 x 200 canvas, a 720 x 400 client gives min(2, 2) = 2 and margin_x
  // = 8; a 200 x 100 client gives scale 1 and negative margins.
  int32_t s = screen_max(1, screen_min(width / APP_CANVAS_WIDTH, height / APP_CANVAS_HEIGHT));
  layout.scale = s;
  layout.margin_x = width - APP_CANVAS_WIDTH * s;
  layout.margin_y = height - APP_CANVAS_HEIGHT * s;
  // Stays 0 only when the canvas fits unscaled and no frame counter is shown.
  layout.convert = layout.margin_x < 0 || layout.margin_y < 0 || s > 1 || showfps;
  layout.width = screen_min(APP_CANVAS_WIDTH * s, width);
  layout.height = screen_min(APP_CANVAS_HEIGHT * s, height);
  // Exact at any scale: s > 1 means the whole scaled canvas fits, so width is a multiple of s.
  layout.columns = layout.width / s;
  layout.rows = layout.height / s;
  layout.x = screen_max(layout.margin_x, 0) / 2;
  layout.y = screen_max(layout.margin_y, 0) / 2;
  // A canvas wider or taller than the client leaves no margin on that axis.
  int32_t mx = screen_max(layout.margin_x, 0);
  int32_t my = screen_max(layout.margin_y, 0);
  // The left and top halves round down, the right and bottom halves round up, so an odd margin is
  // fully covered. A client 721 wide at scale 2 leaves 9 columns: the left box is 0 to 4, the
  // picture 4 to 716, the right box 716 to 721.
  layout.margins[0] = screen_box(0, 0, mx / 2, height);
  layout.margins[1] = screen_box(width - (mx + 1) / 2, 0, width, height);
  layout.margins[2] = screen_box(mx / 2, 0, width - mx / 2, my / 2);
  layout.margins[3] = screen_box(mx / 2, height - (my + 1) / 2, width - mx / 2, height);
  return layout;
}

// With fractional_scale 1 the canvas goes unscaled to the top-left corner and the margins stay
// empty; ddraw_fractional_margins gives the borders for that mode. Otherwise it is centred at a
// whole scale: 1000 x 700 gives s = 2, x = 144, y = 150 and area 144, 150, 856, 550.
ddraw_layout_t ddraw_layout(int32_t width, int32_t height, int fractional_scale) {
  ddraw_layout_t layout;
  int32_t s = 1;
  layout.x = 0;
  layout.y = 0;
  if (fractional_scale != 1) {
    s = screen_max(1, screen_min(width / APP_CANVAS_WIDTH, height / APP_CANVAS_HEIGHT));
    layout.x = screen_max(0, (width - APP_CANVAS_WIDTH * s) / 2);
    layout.y = screen_max(0, (height - APP_CANVAS_HEIGHT * s) / 2);
  }
  layout.scale = s;
  // Only what fits the surface is copied.
  layout.columns = screen_max(0, screen_min(APP_CANVAS_WIDTH, (width - layout.x) / s));
  layout.rows = screen_max(0, screen_min(APP_CANVAS_HEIGHT, (height - layout.y) / s));
  layout.area =
      screen_box(layout.x, layout.y, layout.x + layout.columns * s, layout.y + layout.rows * s);
  for (int i = 0; i < 4; i++) {
    layout.margins[i] = screen_box(0, 0, 0, 0);
  }
  if (fractional_scale != 1) {
    int32_t mx = screen_max(0, width - APP_CANVAS_WIDTH * s);
    int32_t my = screen_max(0, height - APP_CANVAS_HEIGHT * s);
    // Unlike in gdi_layout, the top and bottom boxes span the full width and the side boxes fill
    // only the height between them.
    layout.margins[0] = screen_box(0, 0, width, my / 2);
    layout.margins[1] = screen_box(0, height - (my + 1) / 2, width, height);
    layout.margins[2] = screen_box(0, my / 2, mx / 2, height - (my + 1) / 2);
    layout.margins[3] = screen_box(width - (mx + 1) / 2, my / 2, width, height - (my + 1) / 2);
  }
  return layout;
}

void ddraw_fractional_margins(int32_t width, int32_t height, int32_t source_width,
                              int32_t source_height, int32_t* margin_x, int32_t* margin_y) {
  *margin_x = 0;
  *margin_y = 0;
  // An empty source leaves both margins 0 and avoids dividing by zero.
  if (source_width <= 0 || source_height <= 0) {
    return;
  }
  float f_y = float(height) / float(source_height);
  float f_x = float(width) / float(source_width);
  // The smaller ratio keeps the whole source visible. For 1000 x 700 and a 356 x 200 source it is
  // about 2.81, so margin_y is (700 - 561.8) / 2, cut to 69.
  float f = f_y < f_x ? f_y : f_x;
  *margin_x = int32_t((float(width) - f * float(source_width)) * 0.5f);
  *margin_y = int32_t((float(height) - f * float(source_height)) * 0.5f);
}

/*
================================================================================
  Pointer mapping
================================================================================
*/

static void app_map_pointer_crt(int32_t client_width, int32_t client_height, int32_t x, int32_t y,
                                int32_t canvas_width, int32_t canvas_height, int32_t* canvas_x,
                                int32_t* canvas_y) {
  float u = float(x) / float(client_width);
  float v = float(y) / float(client_height);
  // The order matters: the horizontal bend m grows with the distance h from the middle line, and
  // the vertical bend o is then taken from the bent m.
  float h = (v - 0.5f) * 2.0f * 1.1f;
  float ah = (h < 0 ? -h : h) / 5.0f;
  float m = (1.0f + ah * ah) * (u - 0.5f) * 2.0f * 1.1f;
  float om = (m < 0 ? -m : m) * 0.25f;
  float o = om * om;
  // The result is not clamped to the canvas. On a 356 x 200 canvas the client's centre maps to
  // (179, 99), while its top-left corner maps to (-2, 6).
  float cx =
      ((((m * 0.5f + 0.5f) * 0.92f + 0.04f) * 0.6f + u * 0.4f) * 0.96f + 0.02f + 0.003f) * 1.025f -
      0.0125f;
  float cy = (((((1.0f + o) * h * 0.5f + 0.5f) * 0.92f + 0.04f) * 0.6f + v * 0.4f) * 0.96f + 0.02f -
              0.001f) *
                 0.92f +
             0.04f;
  *canvas_x = int32_t(cx * float(canvas_width));
  *canvas_y = int32_t(cy * float(canvas_height));
}

void app_map_pointer(const app_t* app, int32_t client_width, int32_t client_height, int32_t x,
                     int32_t y, int32_t* canvas_x, int32_t* canvas_y) {
  *canvas_x = 0;
  *canvas_y = 0;
  int32_t cw = app->canvas_width;
  int32_t ch = app->canvas_height;
  // screen_present sets the canvas size, so while it is still zero each position maps to (0, 0).
  if (cw <= 0 || ch <= 0 || client_width <= 0 || client_height <= 0) {
    return;
  }
  if (app->screen_active == SCREEN_CRT && app->display_mode == 0) {
    app_map_pointer_crt(client_width, client_height, x, y, cw, ch, canvas_x, canvas_y);
    return;
  }
  if (app->screen_active == SCREEN_GDI || app->fractional_scale != 1) {
    int32_t s = screen_min(client_width / cw, client_height / ch);
    // A client smaller than the canvas on either axis gives 0 here; the result stays (0, 0) and
    // nothing is divided by zero.
    if (s == 0) {
      return;
    }
    *canvas_x = (x - (client_width - cw * s) / 2) / s;
    *canvas_y = (y - (client_height - ch * s) / 2) / s;
    return;
  }
  // Fractional fit, with the margin cut to whole pixels before it is subtracted, as in
  // ddraw_fractional_margins. In a 1000 x 700 client, y = 350 becomes (350 - 69) / 2.81, row 100.
  float s_y = float(client_height) / float(ch);
  float s_x = float(client_width) / float(cw);
  float s = s_y < s_x ? s_y : s_x;
  if (s == 0.0f) {
    return;
  }
  *canvas_x = int32_t(float(x - int32_t((float(client_width) - float(cw) * s) / 2)) / s);
  *canvas_y = int32_t(float(y - int32_t((float(client_height) - float(ch) * s) / 2)) / s);
}
