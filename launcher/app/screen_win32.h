// screen_win32.h - what the Win32 screen technologies share: the technology table, the
// window steps every technology takes on start and stop, and the per-technology entry
// points. Windows build only.
//
// Each technology is one file with the same shape: start (1 = success; on failure it
// releases whatever it created and stores a message), stop (releases its per-start objects
// and gives the window back its windowed style), present (nonzero = success). Objects a
// technology keeps for the whole app_run (its library, its factory object) are released
// by its shutdown function at the end of app_run.
#ifndef LAUNCHER_APP_SCREEN_WIN32_H
#define LAUNCHER_APP_SCREEN_WIN32_H

#include "app.h"

// SCREEN_LAST + 1 entries indexed by technology id; ids 2 and 4 are empty.
extern const screen_technology_t screen_win32_table[SCREEN_LAST + 1];

// Client size for a technology: the desktop in full screen, else the client rectangle;
// each at least 1.
void screen_client_size(app_t* app, int32_t* width, int32_t* height);
// In full screen: popup style, topmost, maximised.
void screen_enter_fullscreen(app_t* app);
// In full screen: overlapped style again, not topmost, at windowed_rect.
void screen_leave_fullscreen(app_t* app);

// GDI (technology 6).
int gdi_start(app_t* app);
void gdi_stop(app_t* app);
int gdi_present(app_t* app, const uint32_t* canvas);

// DirectDraw (technology 5).
int ddraw_start(app_t* app);
void ddraw_stop(app_t* app);
int ddraw_present(app_t* app, const uint32_t* canvas);
void ddraw_shutdown(app_t* app);

// Direct3D 9 (technology 3) and Direct3D 9 with the CRT pipeline (technology 1).
int d3d9_start(app_t* app);
void d3d9_stop(app_t* app);
int d3d9_present(app_t* app, const uint32_t* canvas);
int crt_start(app_t* app);
void crt_stop(app_t* app);
int crt_present(app_t* app, const uint32_t* canvas);
// Releases what both keep for the whole app_run: the device's factory, the library and
// the frame picture.
void d3d9_shutdown(app_t* app);

// DirectSound (sound technology 1).
int dsound_start(app_t* app);
void dsound_stop(app_t* app);
void dsound_shutdown(app_t* app);

#endif  // LAUNCHER_APP_SCREEN_WIN32_H
