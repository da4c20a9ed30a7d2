// menu_draw: star field, colour ramps, preview pictures and frames of the menu canvas.
#include "menu_draw.h"

#include <limits.h>
#include <stb_image.h>
#include <stdlib.h>
#include <string.h>

#include "random.h"
#include "vfs.h"

/*
===============================================================================

  Internal functions

===============================================================================
*/

// Maps v to three channels on the heat scale black - c1 - c1+c2 - white. A value below 0
// (or not a number) is black, above 1 counts as 1. The float thirds and the truncations are
// what give the top of the scale 254 in its third channel.
static void heat_map(float v, int* c1, int* c2, int* c3) {
  const float third = 1.0f / 3.0f;
  const float two_thirds = 2.0f / 3.0f;
  *c1 = *c2 = *c3 = 0;
  if (!(v >= 0.0f)) return;
  if (v > 1.0f) v = 1.0f;
  if (v < third) {
    *c1 = (int)(v / third * 255.0f);
  } else if (v < two_thirds) {
    *c1 = 255;
    *c2 = (int)((v - third) / third * 255.0f);
  } else {
    *c1 = *c2 = 255;
    *c3 = (int)((v - two_thirds) / third * 255.0f);
  }
}

static uint8_t scale_byte(uint32_t p, uint32_t m) {
  uint32_t e = p * m + 128;
  return (uint8_t)((e + (e >> 8)) >> 8);
}

// Fresh star position from the add-rotate generator: a float in [1, 2) less 1.5, times 3000.
static void star_rebirth(star_t* star) {
  float g1 = addrot_next_float(&g_addrot);
  float g2 = addrot_next_float(&g_addrot);
  star->x = (g1 - 0.5f) * 3000.0f;
  star->y = (g2 - 0.5f) * 3000.0f;
  star->z = 15.0f;
}

/*
===============================================================================

  Public functions

===============================================================================
*/

void stars_init(star_t* stars) {
  for (int i = 0; i < STAR_COUNT; ++i) {
    float f1 = u32_to_unit_float(pcg32_next(&g_pcg32));
    float f2 = u32_to_unit_float(pcg32_next(&g_pcg32));
    float f3 = u32_to_unit_float(pcg32_next(&g_pcg32));
    stars[i].x = (f1 - 0.5f) * 3000.0f;
    stars[i].y = (f2 - 0.5f) * 3000.0f;
    stars[i].z = (f3 + 1e-9f) * 15.0f;
  }
}

void stars_update_draw(star_t* stars, float dt, uint8_t* canvas) {
  for (int i = 0; i < STAR_COUNT; ++i) {
    star_t* s = &stars[i];
    s->z -= 3.0f * dt;
    int inside = 0;
    float fx = 0.0f, fy = 0.0f;
    if (s->z > 0.0f) {
      fx = s->x / s->z;
      fy = s->y / s->z;
      // Truncation of fx lands in -160..195 (canvas columns 0..355) exactly when
      // -161 < fx < 196; likewise for rows. Deciding in float first keeps the conversion
      // to int in range however close the star is to the camera.
      inside = fx > -161.0f && fx < 196.0f && fy > -101.0f && fy < 100.0f;
    }
    if (!inside) {
      star_rebirth(s);
      continue;
    }
    int sx = (int)fx + STAR_CENTRE_X;
    int sy = (int)fy + STAR_CENTRE_Y;
    float bf = (1.0f - s->z / 15.0f) * 255.0f;
    if (!(bf > 0.0f)) continue;  // only a star behind its start depth gets here
    int b = (int)bf;
    uint8_t* px = canvas + ((size_t)sy * CANVAS_WIDTH + (size_t)sx) * 4;
    if (px[0] < b) pixel_store(px, pixel_pack((uint8_t)b, (uint8_t)b, (uint8_t)b, 255));
  }
}

void ramp_fade_out(uint32_t* ramp, float a) {
  for (int i = 0; i < RAMP_SIZE; ++i) {
    int c1, c2, c3;
    heat_map((float)i / 100.0f - (2.0f * a - 1.0f), &c1, &c2, &c3);
    ramp[i] = pixel_pack((uint8_t)c1, (uint8_t)c2, (uint8_t)c3, 255);
  }
}

void ramp_fade_in(uint32_t* ramp, float a) {
  for (int i = 0; i < RAMP_SIZE; ++i) {
    int c1, c2, c3;
    heat_map(1.0f - (float)i / 100.0f + (2.0f * a - 1.0f), &c1, &c2, &c3);
    ramp[i] = pixel_pack((uint8_t)c3, (uint8_t)c2, (uint8_t)c1, 255);
  }
}

void preview_rows_init(uint32_t* table) {
  for (int i = 0; i < PREVIEW_ROW_COUNT; ++i) table[i] = 0xFFFFFFFFu;
  for (int i = 0; i < PREVIEW_TINT_ROWS; ++i) {
    int c1, c2, c3;
    heat_map((float)i / 25.0f, &c1, &c2, &c3);
    table[i] = pixel_pack((uint8_t)c1, (uint8_t)c2, (uint8_t)c3, 255);
  }
}

void preview_draw(const preview_t* preview, int x, int y, uint8_t* canvas, const uint32_t* table) {
  if (!preview || !preview->pixels || preview->width <= 0) return;
  const int64_t w = preview->width;
  const int64_t h = preview->height;
  if ((int64_t)y + h < 0 || y >= CANVAS_HEIGHT || h <= 0) return;
  const int64_t row_first = y < 0 ? -(int64_t)y : 0;
  const int64_t row_end = (int64_t)CANVAS_HEIGHT - y < h ? (int64_t)CANVAS_HEIGHT - y : h;
  const int64_t col_first = x < 0 ? -(int64_t)x : 0;
  const int64_t col_end = (int64_t)CANVAS_WIDTH - x < w ? (int64_t)CANVAS_WIDTH - x : w;
  for (int64_t r = row_first; r < row_end; ++r) {
    const int64_t cy = y + r;
    const uint32_t m = table[cy];
    const uint8_t* src = preview->pixels + (size_t)(r * w) * 4;
    uint8_t* dst = canvas + (size_t)(cy * CANVAS_WIDTH) * 4;
    for (int64_t i = col_first; i < col_end; ++i) {
      const uint8_t* p = src + i * 4;
      uint8_t* q = dst + (x + i) * 4;
      q[0] = scale_byte(p[0], m & 0xFF);
      q[1] = scale_byte(p[1], (m >> 8) & 0xFF);
      q[2] = scale_byte(p[2], (m >> 16) & 0xFF);
      q[3] = 0;
    }
  }
}

void frame_draw(int x, int y, int width, int height, uint8_t* canvas, const uint32_t* table) {
  if ((int64_t)y + height < 0 || y >= CANVAS_HEIGHT || width <= 0 || height <= 0) return;
  const int64_t x0 = x, y0 = y;
  const int64_t x1 = x0 + width - 1, y1 = y0 + height - 1;
  const int64_t cx0 = x0 < 0 ? 0 : x0;
  const int64_t cx1 = x1 > CANVAS_WIDTH - 1 ? CANVAS_WIDTH - 1 : x1;
  const int64_t cy0 = y0 < 0 ? 0 : y0;
  const int64_t cy1 = y1 > CANVAS_HEIGHT - 1 ? CANVAS_HEIGHT - 1 : y1;
  for (int64_t row = cy0; row <= cy1; ++row) {
    uint8_t* line = canvas + (size_t)(row * CANVAS_WIDTH) * 4;
    const uint32_t colour = table[row];
    if (row == y0 || row == y1) {
      for (int64_t col = cx0; col <= cx1; ++col) pixel_store(line + col * 4, colour);
    } else {
      if (x0 >= 0 && x0 < CANVAS_WIDTH) pixel_store(line + x0 * 4, colour);
      if (x1 >= 0 && x1 < CANVAS_WIDTH) pixel_store(line + x1 * 4, colour);
    }
  }
}

preview_t preview_decode(const uint8_t* bytes, size_t size) {
  preview_t preview = {0, 0, NULL};
  if (!bytes || size == 0 || size > (size_t)INT_MAX) return preview;
  int w = 0, h = 0, components = 0;
  // The header is read first: a few bytes can claim a picture of gigabytes, which the decoder
  // would allocate and fill (some formats read past the end as zeros) before failing.
  if (!stbi_info_from_memory(bytes, (int)size, &w, &h, &components)) return preview;
  if (w <= 0 || h <= 0 || (int64_t)w * h > PREVIEW_MAX_PIXELS) return preview;
  stbi_uc* pixels = stbi_load_from_memory(bytes, (int)size, &w, &h, &components, 4);
  if (!pixels) return preview;
  if (w <= 0 || h <= 0) {
    stbi_image_free(pixels);
    return preview;
  }
  preview.width = w;
  preview.height = h;
  preview.pixels = pixels;
  return preview;
}

preview_t preview_load(const char* path) {
  preview_t preview = {0, 0, NULL};
  vfs_file_t file;
  if (!path || vfs_find(&file, path) != 0) return preview;
  const int size = vfs_size(&file);
  if (size <= 0) return preview;
  uint8_t* bytes = (uint8_t*)malloc((size_t)size);
  if (!bytes) return preview;
  if (vfs_load(bytes, &file) == 0) preview = preview_decode(bytes, (size_t)size);
  free(bytes);
  return preview;
}

void preview_free(preview_t* preview) {
  if (!preview) return;
  stbi_image_free(preview->pixels);
  preview->width = 0;
  preview->height = 0;
  preview->pixels = NULL;
}
