#include "episode_menu.h"

#include <stdlib.h>
#include <string.h>

#include "menu_music.h"
#include "vfs.h"

/*
===============================================================================

  Layout and pacing

===============================================================================
*/

static const char* const menu_title = "Ostravel";
static const char* const menu_instruction = "  Use UP/DOWN keys and\n ENTER to select episode.";

static const float menu_item_step = 140.0f;  // vertical distance between two previews
static const float menu_item_x = 178.0f;
static const float menu_item_selected_x = 258.0f;
static const float menu_move_rate = 3.0f;  // a move takes 1/3 s
static const float menu_fade_rate = 1.5f;  // a fade takes 2/3 s

/*
===============================================================================

  Assets

===============================================================================
*/

// Reads a whole file of the virtual file system; null (and *size 0) when it is missing,
// empty or cannot be read.
static uint8_t* menu_read_file(const char* path, int32_t* size) {
  *size = 0;
  vfs_file_t file;
  if (vfs_find(&file, path) != 0) return NULL;
  const int64_t length = (int64_t)vfs_size(&file);
  if (length <= 0 || length > INT32_MAX) return NULL;
  uint8_t* data = (uint8_t*)malloc((size_t)length);
  if (!data) return NULL;
  if (vfs_load(data, &file) != 0) {
    free(data);
    return NULL;
  }
  *size = (int32_t)length;
  return data;
}

static void menu_load_font(menu_font_t* font, const char* path) {
  font->data = menu_read_file(path, &font->size);
  memset(&font->font, 0, sizeof font->font);
  // A file that is no font counts as missing.
  if (font->data && font_validate(font->data, (size_t)font->size, &font->font) != FONT_OK) {
    free(font->data);
    font->data = NULL;
    font->size = 0;
    memset(&font->font, 0, sizeof font->font);
  }
}

static void menu_load_music(episode_menu_t* menu) {
  int32_t size = 0;
  uint8_t* bytes = menu_read_file("/data/music.ogg", &size);
  menu->music_channels = 2;
  menu->music_rate = 44100;
  menu->music_frames =
      menu_music_decode(bytes, size, &menu->music_channels, &menu->music_rate, &menu->music);
  free(bytes);
}

static int32_t menu_music_bytes(const episode_menu_t* menu) {
  return menu->music_frames * menu->music_channels * 2;
}

// The buffer is writable only while some sound technology runs and the window is in the
// foreground.
static int menu_can_write_music(const episode_menu_t* menu) {
  app_t* app = menu->app;
  return app->sound_active != SOUND_NONE && app->active && !app_is_minimized(app);
}

// A failed write falls the technology back; when DirectSound runs again the song is
// written once more, into the new buffer.
static void menu_write_song(episode_menu_t* menu) {
  app_t* app = menu->app;
  menu->music_unwritten = 0;
  if (!app_sound_write_recovering(app, menu->music_frames, menu->music) &&
      app->sound_active == SOUND_DSOUND) {
    app_sound_write_recovering(app, menu->music_frames, menu->music);
  }
}

static void menu_start_music(episode_menu_t* menu) {
  app_t* app = menu->app;
  if (!menu->music) return;
  app_sound_restart(app, menu->music_channels, menu->music_rate, 16, menu->music_frames);
  menu->music_unwritten = 1;
  if (menu_can_write_music(menu)) menu_write_song(menu);
  app_sound_play_recovering(app);

  // The saved position comes from another run's buffer: keep it inside this one and on a
  // whole sample frame.
  const int32_t bytes = menu_music_bytes(menu);
  const int32_t block = menu->music_channels * 2;
  int32_t position = menu->state->music_position % bytes;
  if (position < 0) position += bytes;
  position -= position % block;
  app_sound_set_position_recovering(app, position);
}

void episode_menu_write_music(episode_menu_t* menu) {
  if (menu->music && menu->music_unwritten && menu_can_write_music(menu)) menu_write_song(menu);
}

/*
===============================================================================

  Set-up

===============================================================================
*/

static void menu_place_items(episode_menu_t* menu) {
  const int32_t current = menu->current;
  for (int k = 0; k < EPISODE_COUNT; ++k) {
    menu_item_t* item = &menu->items[k];
    if (current >= 0) {
      // Back from an episode: the carousel stands on that entry at once.
      item->to_x = k == current ? menu_item_selected_x : menu_item_x;
      item->to_y = menu_item_step * (float)(k - current) + 80.0f;
      item->from_x = item->to_x;
      item->from_y = item->to_y;
      item->t = 1.0f;
    } else {
      // Title page: the carousel slides up until only item 0's upper part shows.
      item->t = 0.0f;
      item->from_x = menu_item_x;
      item->from_y = menu_item_step * (float)k + 360.0f;
      item->to_x = menu_item_x;
      item->to_y = menu_item_step * (float)k + 220.0f;
    }
  }
}

void episode_menu_open(episode_menu_t* menu, app_t* app, launch_state_t* launch_state) {
  menu->app = app;
  menu->state = launch_state;

  app_windowed(app);
  app_display_mode_plain(app);
  app_set_title(app);

  menu_load_font(&menu->font_small, "/data/font.fnt");
  menu_load_font(&menu->font_big, "/data/fontbig.fnt");
  for (int k = 0; k < EPISODE_COUNT; ++k)
    menu->previews[k] = preview_load(episode_preview_paths[k]);
  menu_load_music(menu);

  app_yield(app);
  menu_start_music(menu);

  stars_init(menu->stars);
  menu->timer = frame_timer_create();

  memset(menu->keys_previous, 0, sizeof menu->keys_previous);
  memset(menu->keys_current, 0, sizeof menu->keys_current);
  memset(menu->keys_release_next, 0, sizeof menu->keys_release_next);

  menu->current = launch_state->selection;
  launch_state->selection = -2;
  menu->previous = menu->current - 1;
  menu_place_items(menu);

  ramp_fade_out(menu->ramp, 0.0f);
  preview_rows_init(menu->preview_rows);
  menu->moving = 1;
  menu->fade_out = 1.0f;
  menu->fade_in = 1.0f;
  menu->deferred = 0;
}

/*
===============================================================================

  Keys

===============================================================================
*/

static int menu_pressed(const episode_menu_t* menu, int code) {
  return menu->keys_current[code] == 1 && menu->keys_previous[code] == 0;
}

static void menu_take_events(episode_menu_t* menu) {
  memcpy(menu->keys_previous, menu->keys_current, sizeof menu->keys_previous);
  // A tap whose down and up came in the same frame was pressed in that frame; it is released
  // in this one.
  for (int code = 0; code < MENU_KEY_COUNT; ++code) {
    if (menu->keys_release_next[code]) menu->keys_current[code] = 0;
  }
  memset(menu->keys_release_next, 0, sizeof menu->keys_release_next);
  uint8_t went_down[MENU_KEY_COUNT] = {0};
  int32_t count = 0;
  const app_event_t* events = app_take_events(menu->app, &count);
  for (int32_t i = 0; events && i < count; ++i) {
    const app_event_t* event = &events[i];
    if (event->type != APP_EVENT_DOWN && event->type != APP_EVENT_UP) continue;
    if (event->key < 0 || event->key >= MENU_KEY_COUNT) continue;
    // Every down event counts as a press (auto-repeat included), every up as a release.
    const int code = event->key;
    if (event->type == APP_EVENT_DOWN) {
      went_down[code] = 1;
      menu->keys_release_next[code] = 0;
      menu->keys_previous[code] = 0;
      menu->keys_current[code] = 1;
    } else if (went_down[code]) {
      menu->keys_release_next[code] = 1;
    } else {
      menu->keys_previous[code] = 1;
      menu->keys_current[code] = 0;
    }
  }
}

// Moves the selection by one entry (direction +1 or -1), or holds the key until the
// carousel stops. A held move does not restart the text fade.
static void menu_move(episode_menu_t* menu, int key, int direction) {
  if (menu->moving) {
    menu->deferred = key;
    return;
  }
  const int from_deferred = menu->deferred == key;
  menu->previous = menu->current;
  menu->current += direction;
  for (int k = 0; k < EPISODE_COUNT; ++k) {
    menu_item_t* item = &menu->items[k];
    item->to_x = k == menu->current ? menu_item_selected_x : menu_item_x;
    item->to_y -= menu_item_step * (float)direction;
    item->t = 0.0f;
  }
  if (!from_deferred) {
    menu->fade_out = 0.0f;
    menu->fade_in = -0.5f;
  }
  menu->deferred = 0;
}

int episode_menu_input(episode_menu_t* menu) {
  menu_take_events(menu);
  if (menu_pressed(menu, APP_KEY_ESCAPE)) return 0;
  if (menu_pressed(menu, APP_KEY_RETURN) && menu->current >= 0) {
    menu->state->selection = menu->current;
    menu->state->music_position = app_sound_get_position_recovering(menu->app);
    return 0;
  }
  // Both directions read the moving flag of the last drawn frame, so Down and Up in one
  // still frame cancel out.
  if ((menu->deferred == APP_KEY_DOWN || menu_pressed(menu, APP_KEY_DOWN)) &&
      menu->current < EPISODE_COUNT - 1) {
    menu_move(menu, APP_KEY_DOWN, +1);
  }
  if ((menu->deferred == APP_KEY_UP || menu_pressed(menu, APP_KEY_UP)) && menu->current >= 0) {
    menu_move(menu, APP_KEY_UP, -1);
  }
  return 1;
}

/*
===============================================================================

  Drawing

===============================================================================
*/

static void menu_draw_text(episode_menu_t* menu, int32_t entry) {
  uint8_t* canvas = (uint8_t*)menu->canvas;
  if (entry >= 0) {
    if (menu->font_small.data)
      text_draw(&menu->font_small.font, episode_texts[entry], 10, 40, menu->ramp, canvas, 0);
  } else if (entry == -1) {
    if (menu->font_big.data)
      text_draw(&menu->font_big.font, menu_title, 100, 70, menu->ramp, canvas, 0);
    if (menu->font_small.data)
      text_draw(&menu->font_small.font, menu_instruction, 98, 90, menu->ramp, canvas, 20);
  }
}

static float menu_fade_step(float fade, float dt) {
  if (fade < 1.0f) {
    fade += menu_fade_rate * dt;
    if (fade > 1.0f) fade = 1.0f;
  }
  return fade;
}

void episode_menu_item_place(const menu_item_t* item, int32_t width, int32_t height, int32_t* x,
                             int32_t* y) {
  const float u = item->t - 1.0f;
  *x = (int32_t)((u * u * (2.70158f * u + 1.70158f) + 1.0f) * (item->to_x - item->from_x) +
                 item->from_x) -
       width / 2;
  *y = (int32_t)((u * u * u + 1.0f) * (item->to_y - item->from_y) + item->from_y) - height / 2;
}

static void menu_draw_items(episode_menu_t* menu, float dt) {
  menu->moving = 0;
  for (int k = 0; k < EPISODE_COUNT; ++k) {
    menu_item_t* item = &menu->items[k];
    if (item->t < 1.0f) {
      item->t += menu_move_rate * dt;
      if (item->t >= 1.0f) {
        item->from_x = item->to_x;
        item->from_y = item->to_y;
        item->t = 1.0f;
      } else {
        menu->moving = 1;
      }
    }
    const preview_t* preview = &menu->previews[k];
    int32_t x = 0;
    int32_t y = 0;
    episode_menu_item_place(item, preview->width, preview->height, &x, &y);
    if (preview->pixels) preview_draw(preview, x, y, (uint8_t*)menu->canvas, menu->preview_rows);
    frame_draw(x - 5, y - 5, preview->width + 10, preview->height + 10, (uint8_t*)menu->canvas,
               menu->preview_rows);
  }
}

void episode_menu_draw(episode_menu_t* menu, float dt) {
  memset(menu->canvas, 0, sizeof menu->canvas);
  stars_update_draw(menu->stars, dt, (uint8_t*)menu->canvas);

  menu->fade_out = menu_fade_step(menu->fade_out, dt);
  menu->fade_in = menu_fade_step(menu->fade_in, dt);

  ramp_fade_out(menu->ramp, menu->fade_out);
  menu_draw_text(menu, menu->previous);

  menu_draw_items(menu, dt);

  ramp_fade_in(menu->ramp, menu->fade_in);
  menu_draw_text(menu, menu->current < 0 ? -1 : menu->current);
}

void episode_menu_present(episode_menu_t* menu) {
  app_present(menu->app, menu->canvas);
}

/*
===============================================================================

  Teardown and the whole menu

===============================================================================
*/

void episode_menu_close(episode_menu_t* menu) {
  for (int k = 0; k < EPISODE_COUNT; ++k) preview_free(&menu->previews[k]);
  free(menu->music);
  menu->music = NULL;
  free(menu->font_small.data);
  free(menu->font_big.data);
  memset(&menu->font_small, 0, sizeof menu->font_small);
  memset(&menu->font_big, 0, sizeof menu->font_big);
  if (menu->timer) frame_timer_destroy(menu->timer);
  menu->timer = NULL;
}

static void* (*menu_allocate)(size_t count, size_t size) = calloc;

void episode_menu_set_allocator(void* (*allocate)(size_t count, size_t size)) {
  menu_allocate = allocate ? allocate : calloc;
}

int episode_menu(app_t* app, launch_state_t* launch_state) {
  episode_menu_t* menu = (episode_menu_t*)menu_allocate(1, sizeof(episode_menu_t));
  if (!menu) {
    // Without its memory the menu cannot run; quitting keeps the entry from starting the
    // last episode again.
    launch_state->selection = -2;
    return 0;
  }
  episode_menu_open(menu, app, launch_state);
  while (!app->quit) {
    app_yield(app);
    episode_menu_write_music(menu);
    if (!episode_menu_input(menu)) break;
    episode_menu_draw(menu,
                      menu->timer ? frame_timer_update(menu->timer) : FRAME_TIMER_DEFAULT_DELTA);
    episode_menu_present(menu);
  }
  episode_menu_close(menu);
  free(menu);
  return 0;
}
