// screen.cpp - the screen manager: starts, stops and presents through the numbered screen
// technologies of app->screen_table and falls back to the next number when one fails.
// Technologies are tried in ascending order from screen_requested; an id without an entry
// fails over at once.
#include "app.h"

static const screen_technology_t* screen_entry(app_t* app, int32_t id) {
  if (app->screen_table == nullptr || id < 1 || id > SCREEN_LAST) {
    return nullptr;
  }
  const screen_technology_t* entry = &app->screen_table[id];
  if (entry->start == nullptr || entry->stop == nullptr || entry->present == nullptr) {
    return nullptr;
  }
  return entry;
}

void screen_stop(app_t* app) {
  app->busy += 1;
  const screen_technology_t* entry = screen_entry(app, app->screen_active);
  if (entry) {
    entry->stop(app);
  }
  app->screen_active = SCREEN_NONE;
  app->busy -= 1;
}

void screen_start(app_t* app) {
  app->busy += 1;
  screen_stop(app);
  if (app->screen_requested != SCREEN_NONE) {
    app->screen_active = app->screen_requested;
    const screen_technology_t* entry = screen_entry(app, app->screen_requested);
    if (entry == nullptr || !entry->start(app)) {
      app->screen_active = SCREEN_NONE;
      screen_fail(app);
    }
  }
  app->busy -= 1;
}

void screen_fail(app_t* app) {
  app->busy += 1;
  screen_stop(app);
  if (app->screen_requested <= SCREEN_LAST) {
    app->screen_requested += 1;
  }
  if (app->screen_requested > SCREEN_LAST) {
    app_message(app, "No screen technology could be initialized on current platform.");
  } else {
    screen_start(app);
  }
  app->busy -= 1;
}

int screen_present(app_t* app, const uint32_t* canvas) {
  app->canvas_width = APP_CANVAS_WIDTH;
  app->canvas_height = APP_CANVAS_HEIGHT;
  const screen_technology_t* entry = screen_entry(app, app->screen_active);
  if (entry == nullptr) {
    return 1;
  }
  return entry->present(app, canvas);
}
