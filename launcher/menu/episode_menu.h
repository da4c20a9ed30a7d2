#ifndef OSTRAVEL_LAUNCHER_MENU_EPISODE_MENU_H
#define OSTRAVEL_LAUNCHER_MENU_EPISODE_MENU_H
/*
===============================================================================

  Episode menu

  The application procedure of the launcher: a title page and a vertical
  carousel of the 26 episode previews over a star field, with the text of the
  current entry cross-fading on every move. Everything is drawn in software
  into one 356 x 200 canvas presented once a frame.

  Portable: the menu talks to the platform only through app.h, so it runs over
  a fake of the application layer in tests and in the snapshot tool.

  episode_menu (declared in app.h) runs the whole menu. The pieces below are the
  same menu cut into its set-up and the steps of one frame, for callers that
  drive the frames themselves with a fixed time step.

===============================================================================
*/
#include <stddef.h>
#include <stdint.h>

#include "app.h"
#include "episode_table.h"
#include "font_text.h"
#include "frame_timer.h"
#include "menu_draw.h"

enum {
  MENU_KEY_COUNT = 256,
  MENU_STAR_COUNT = 256,
  MENU_RAMP_SIZE = 100,
};

typedef struct menu_item_t {
  float t;  // progress of the current move, 0..1
  float from_x, from_y;
  float to_x, to_y;  // preview centre in canvas pixels at the start and the end of the move
} menu_item_t;

// A font file read whole (data null when missing) and its checked view.
typedef struct menu_font_t {
  uint8_t* data;
  int32_t size;
  font_t font;
} menu_font_t;

typedef struct episode_menu_t {
  app_t* app;
  launch_state_t* state;

  menu_font_t font_small;
  menu_font_t font_big;
  preview_t previews[EPISODE_COUNT];

  int16_t* music;  // interleaved 16-bit samples; null when the music is missing
  int32_t music_frames;
  int32_t music_channels;
  int32_t music_rate;
  int32_t music_unwritten;  // 1 while the song still waits to be written into the buffer

  star_t stars[MENU_STAR_COUNT];
  uint32_t ramp[MENU_RAMP_SIZE];
  uint32_t preview_rows[APP_CANVAS_HEIGHT];
  uint32_t canvas[APP_CANVAS_WIDTH * APP_CANVAS_HEIGHT];

  uint8_t keys_previous[MENU_KEY_COUNT];
  uint8_t keys_current[MENU_KEY_COUNT];
  uint8_t keys_release_next[MENU_KEY_COUNT];  // 1: pressed and released in the last frame

  int32_t current;   // -1 title page, 0..25
  int32_t previous;  // selection before the last move, -2 none
  int32_t moving;    // 1 while an item has not reached its place
  int32_t deferred;  // 0, or APP_KEY_DOWN / APP_KEY_UP held while the carousel moved
  float fade_out;
  float fade_in;
  menu_item_t items[EPISODE_COUNT];

  frame_timer_t* timer;
} episode_menu_t;

/*
  Loads the assets, starts the music and places the carousel (calls app_yield once, which
  shows the window). After it, launch_state->selection is -2 until Return picks an entry.
  Missing assets are not errors: what is missing is not drawn or played.
*/
void episode_menu_open(episode_menu_t* menu, app_t* app, launch_state_t* launch_state);

/*
  Writes the song into the sound buffer when that was not possible so far (no window in
  the foreground at set-up) and it is possible now. Call after each app_yield.
*/
void episode_menu_write_music(episode_menu_t* menu);

/*
  Takes the frame's events and acts on the keys. Returns 0 when the menu is to end
  (Escape, or Return on an episode with the choice and the music position stored in the
  launch state), 1 otherwise.
*/
int episode_menu_input(episode_menu_t* menu);

/*
  The allocation of the menu's record in episode_menu (calloc by default; null restores it).
  Tests make it fail.
*/
void episode_menu_set_allocator(void* (*allocate)(size_t count, size_t size));

// Draws the frame into menu->canvas, advancing the star field, fades and carousel by dt s.
void episode_menu_draw(episode_menu_t* menu, float dt);

// Top-left corner of a width x height preview for its item's progress: an ease-out with
// overshoot across and a cubic ease-out along the carousel.
void episode_menu_item_place(const menu_item_t* item, int32_t width, int32_t height, int32_t* x,
                             int32_t* y);

// Hands the canvas to the screen technology (with its fall-back).
void episode_menu_present(episode_menu_t* menu);

// Frees everything open loaded or created; the music keeps playing.
void episode_menu_close(episode_menu_t* menu);

#endif
