// menu_draw: the software drawing of the episode menu into its canvas: the star field, the
// colour ramps that tint text and pictures by canvas row, the preview pictures with their
// frames, and the loading of those pictures.
//
// The canvas is 356 x 200 pixels, rows top to bottom, 4 bytes a pixel in memory order red,
// green, blue, alpha (alpha is not shown). Ramp and table colours are 32-bit values whose
// byte k, (value >> 8k) & 0xFF, is canvas byte k: 0xAABBGGRR.
//
// Limits: nothing here allocates except preview_load / preview_decode. The star field draws
// with the launcher's global PCG32 and add-rotate generators, so its sequence continues from
// call to call for the whole program.
//
// Depends on: launcher/core (random.h, vfs.h), stb_image.
#ifndef LAUNCHER_DRAW_MENU_DRAW_H
#define LAUNCHER_DRAW_MENU_DRAW_H

#include <stddef.h>
#include <stdint.h>

/*
===============================================================================

  Types and constants

===============================================================================
*/

enum {
  CANVAS_WIDTH = 356,
  CANVAS_HEIGHT = 200,
  CANVAS_BYTES = CANVAS_WIDTH * CANVAS_HEIGHT * 4,
  STAR_COUNT = 256,
  RAMP_SIZE = 100,          // entries of the fade-out and fade-in ramps
  PREVIEW_ROW_COUNT = 200,  // entries of the preview row table, one per canvas row
  PREVIEW_TINT_ROWS = 25,   // top canvas rows that darken pictures and frames
  // Largest picture preview_decode accepts, in pixels (16 MB decoded). Previews are drawn
  // 1:1 into the canvas, so a larger one cannot show more.
  PREVIEW_MAX_PIXELS = 2048 * 2048
};

// Projection centre of the star field (not the canvas centre).
#define STAR_CENTRE_X 160
#define STAR_CENTRE_Y 100

typedef struct star_t {
  float x, y, z;
} star_t;

// A decoded preview picture. width, height 0 and pixels null stand for a missing picture,
// which draws nothing. pixels: width x height RGBA pixels as decoded, owned by the holder and
// released with preview_free.
typedef struct preview_t {
  int32_t width;
  int32_t height;
  uint8_t* pixels;
} preview_t;

/*
===============================================================================

  Functions

===============================================================================
*/

// Packs four bytes into a ramp colour, and stores a colour into a canvas pixel.
static inline uint32_t pixel_pack(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  return (uint32_t)r | ((uint32_t)g << 8) | ((uint32_t)b << 16) | ((uint32_t)a << 24);
}
static inline void pixel_store(uint8_t* px, uint32_t colour) {
  px[0] = (uint8_t)colour;
  px[1] = (uint8_t)(colour >> 8);
  px[2] = (uint8_t)(colour >> 16);
  px[3] = (uint8_t)(colour >> 24);
}

// Places STAR_COUNT stars from three PCG32 outputs each: x, y in [-1500, 1500), z in (0, 15).
void stars_init(star_t* stars);

// Moves every star dt seconds towards the camera and draws it as a grey point whose
// brightness grows as it nears; a point never darkens a brighter pixel. A star that passes
// the camera or leaves the canvas is reborn at depth 15 (from the add-rotate generator) and
// is not drawn in this call.
void stars_update_draw(star_t* stars, float dt, uint8_t* canvas);

// Fill a RAMP_SIZE-entry ramp for fade parameter a. Fade-out: a = 0 all white, a = 1 all
// black, in between the low entries (top rows of a text) darken first through red and
// yellow. Fade-in: a <= 0 all black, a = 1 all white, the low entries light first through
// blue and cyan. "White" is (255, 255, 254): the float arithmetic gives 254 for the last
// channel at the top of the heat scale.
void ramp_fade_out(uint32_t* ramp, float a);
void ramp_fade_in(uint32_t* ramp, float a);

// Fills the PREVIEW_ROW_COUNT-entry row table: 0xFFFFFFFF (drawn unchanged) below row 25,
// black through red and yellow in rows 0..24.
void preview_rows_init(uint32_t* table);

// Draws the picture with its top-left corner at canvas (x, y), each byte scaled by the row
// table's colour of its canvas row (product / 255, to nearest), alpha written 0. Clipped to
// the canvas; a missing picture or one of height <= 0 draws nothing.
void preview_draw(const preview_t* preview, int x, int y, uint8_t* canvas, const uint32_t* table);

// Draws the one-pixel outline of the width x height rectangle at (x, y), each pixel set to
// the row table's colour of its canvas row. Clipped to the canvas.
void frame_draw(int x, int y, int width, int height, uint8_t* canvas, const uint32_t* table);

// Decodes a picture file held in memory to RGBA (any format the stb decoder reads). Returns a
// missing picture (all zero) when the bytes do not decode or the picture has more than
// PREVIEW_MAX_PIXELS pixels. Does not keep `bytes`.
preview_t preview_decode(const uint8_t* bytes, size_t size);

// Reads the file at a virtual path whole through the virtual file system and decodes it as
// preview_decode does. A file that cannot be found, sized or read gives a missing picture.
preview_t preview_load(const char* path);

// Releases the pixels of a picture from preview_load or preview_decode and leaves it missing.
void preview_free(preview_t* preview);

#endif
