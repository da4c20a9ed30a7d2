// d3d9_screen.cpp - placeholder for the Direct3D 9 technologies (1 = CRT pipeline, 3 =
// plain). Until they exist their start fails at once, without a message, so the manager
// falls through to DirectDraw and GDI.
#include <stdlib.h>
#include <windows.h>

#include "screen_win32.h"

int d3d9_start(app_t* app) {
  return 0;
}
void d3d9_stop(app_t* app) {}
int d3d9_present(app_t* app, const uint32_t* canvas) {
  return 0;
}

int crt_start(app_t* app) {
  return 0;
}
void crt_stop(app_t* app) {}
int crt_present(app_t* app, const uint32_t* canvas) {
  return 0;
}

void d3d9_shutdown(app_t* app) {
  free(app->frame_picture);
  app->frame_picture = nullptr;
  if (app->d3d9_library) {
    FreeLibrary(static_cast<HMODULE>(app->d3d9_library));
    app->d3d9_library = nullptr;
  }
}
