// app.h - the launcher's platform layer: window, options, input events, cursor, the screen
// technologies and the sound technology, all owned by one record, app_t.
//
// app_run builds the record, calls the application procedure once and tears everything down
// when it returns; the procedure drives its frame loop by calling app_yield once a frame.
// Single thread: every call comes from the thread that called app_run.
//
// Results are integers: nonzero = success, 0 = failure. Every failure stores a literal text
// in app_t::last_message and writes the same text to the debugger output; nothing is shown
// to the user.
//
// This header compiles on every host (no Windows headers): Win32 handles and COM interfaces
// are held as void*. The Windows build implements it (library launcher_app); tests of code
// above the layer may implement a fake of it.
#ifndef LAUNCHER_APP_APP_H
#define LAUNCHER_APP_APP_H

#include <stdint.h>

/*
================================================================================
  Types
================================================================================
*/

// Passed by pointer between the program entry, the layer and the episode menu.
typedef struct launch_state_t {
  int32_t selection;       // -1 = title page, 0..25 = episode to start, -2 = quit
  int32_t music_position;  // play position of the looping music, bytes from its start
} launch_state_t;

// Event types of app_event_t::type.
enum {
  APP_EVENT_DOWN = 0,          // key or button down; key = key code
  APP_EVENT_UP = 1,            // key or button up; key = key code
  APP_EVENT_DOUBLE_CLICK = 2,  // key = button code
  APP_EVENT_CHARACTER = 3,     // character = the character (low byte)
  APP_EVENT_POINTER = 4,       // x, y = client coordinates
  APP_EVENT_WHEEL = 6          // notches = wheel delta / 120, summed while queued last
};

// One queued input event: three 32-bit words.
typedef struct app_event_t {
  int32_t type;
  union {
    int32_t key;
    int32_t character;
    int32_t x;
    float notches;
  };
  int32_t y;
} app_event_t;

// The layer's key codes (app_key_code maps virtual keys 00..FF to 0..169, -1 = unmapped).
// Mouse buttons use the same numbers in button events.
enum {
  APP_KEY_LEFT_BUTTON = 1,
  APP_KEY_RIGHT_BUTTON = 2,
  APP_KEY_MIDDLE_BUTTON = 4,
  APP_KEY_X_BUTTON1 = 5,
  APP_KEY_X_BUTTON2 = 6,
  APP_KEY_BACKSPACE = 7,
  APP_KEY_TAB = 8,
  APP_KEY_RETURN = 10,
  APP_KEY_SHIFT = 11,
  APP_KEY_CONTROL = 12,
  APP_KEY_ALT = 13,
  APP_KEY_ESCAPE = 20,
  APP_KEY_SPACE = 25,
  APP_KEY_LEFT = 30,
  APP_KEY_UP = 31,
  APP_KEY_RIGHT = 32,
  APP_KEY_DOWN = 33,
  APP_KEY_0 = 41,
  APP_KEY_A = 51,
  APP_KEY_Z = 76,
  APP_KEY_F1 = 97,
  APP_KEY_F12 = 108,
  APP_KEY_COUNT = 170  // number of mapped key codes
};

// Screen technologies, tried in ascending order from the first chosen one.
enum {
  SCREEN_NONE = 0,
  SCREEN_CRT = 1,    // Direct3D 9 with the CRT pipeline
  SCREEN_D3D9 = 3,   // plain Direct3D 9
  SCREEN_DDRAW = 5,  // DirectDraw
  SCREEN_GDI = 6,    // GDI
  SCREEN_LAST = 6
};

// Sound technologies.
enum { SOUND_NONE = 0, SOUND_DSOUND = 1, SOUND_WAVEOUT = 2 };

// Size of the picture the launcher presents.
enum { APP_CANVAS_WIDTH = 356, APP_CANVAS_HEIGHT = 200 };

// app_run's result when set-up failed before the procedure ran (launch_state untouched).
enum { APP_RUN_SETUP_FAILED = -1 };

typedef struct app_rect_t {
  int32_t x, y, width, height;
} app_rect_t;

typedef struct app_cursor_t {
  int32_t id;
  void* handle;  // HCURSOR
  int32_t width, height;
  uint32_t* pixels;
} app_cursor_t;

typedef struct app_time_t {
  int32_t year, month, day, hour, minute, second;
  int32_t weekday;  // Monday = 0
} app_time_t;

typedef struct app_t app_t;

// One screen technology: start (1 = success), stop, present (nonzero = success). The
// canvas is canvas_width x canvas_height 32-bit pixels, byte 0 red, 1 green, 2 blue.
typedef struct screen_technology_t {
  int (*start)(app_t* app);
  void (*stop)(app_t* app);
  int (*present)(app_t* app, const uint32_t* canvas);
} screen_technology_t;

// The application procedure app_run calls (episode_menu in the launcher).
typedef int (*app_procedure_t)(app_t* app, launch_state_t* state);

struct app_t {
  app_t* self;
  const char* last_message;  // literal, not owned; null until the first failure
  char module_folder[260];   // '/' separated, without the trailing slash
  char module_file[260];
  const char* command_line;
  void* instance;  // HINSTANCE
  void* window;    // HWND
  void* arrow_cursor;
  void* icon;  // null: the launcher carries no icon resource
  int32_t active;
  int32_t quit;
  int32_t started;
  app_rect_t windowed_rect;

  // Event queue.
  app_event_t* events;
  int32_t events_capacity;
  int32_t events_count;

  // Cursor table (only ids 0 = hidden and 1 = arrow occur in the launcher).
  int32_t cursor_id;
  int32_t next_cursor_id;
  int32_t cursors_capacity;
  int32_t cursors_count;
  app_cursor_t* cursors;

  // Sound format.
  int32_t sound_channels;
  int32_t sound_frequency;
  int32_t sound_bits;
  int32_t sound_frames;

  int32_t desktop_width;
  int32_t desktop_height;

  // Frame counter of the FPS overlay.
  int32_t frames;
  int32_t frames_at_last_second;
  int32_t fps;  // -1 until the first second has passed
  int64_t time_accumulated;
  int64_t time_last;

  // Options.
  int32_t showfps;
  int32_t forcedx9;
  int32_t forceddraw;
  int32_t forcegdi;
  int32_t forcewmm;
  int32_t nosound;
  int32_t cursor_in_frame;
  int32_t fractional_scale;
  int32_t fullscreen;
  int32_t display_mode;  // 1 = plain picture, 0 = CRT pass

  int32_t busy;         // while nonzero, size messages do not rebuild the screen technology
  int32_t resize_skip;  // coming size messages to ignore

  int32_t canvas_width;
  int32_t canvas_height;

  // Screen technology.
  int32_t screen_requested;
  int32_t screen_active;
  const screen_technology_t* screen_table;  // SCREEN_LAST + 1 entries indexed by id

  // GDI.
  uint32_t* gdi_backbuffer;
  int32_t gdi_width;
  int32_t gdi_height;
  int32_t gdi_refresh;
  int64_t gdi_last_frame;

  // DirectDraw.
  void* ddraw_library;  // HMODULE, kept until the end of app_run
  void* ddraw;          // IDirectDraw4, kept across restarts
  int32_t ddraw_width;
  int32_t ddraw_height;
  void* ddraw_primary;  // IDirectDrawSurface4
  void* ddraw_back;
  void* ddraw_clipper;
  int32_t ddraw_async;
  int32_t ddraw_16bit;

  // Direct3D 9, shared by technologies 1 and 3.
  void* d3d9_library;  // HMODULE, kept until the end of app_run
  void* d3d;           // IDirect3D9
  void* d3d_device;    // IDirect3DDevice9
  void* swap_shader;
  int32_t client_width;
  int32_t client_height;

  // Technology 3.
  void* d3d9_textures[4];  // two R5G6B5, two X8R8G8B8
  int32_t dynamic_textures;
  int32_t first_frame_done;
  int32_t second_frame_done;

  // Technology 1.
  void* canvas_texture16;
  void* canvas_texture;
  void* accum_a;
  void* accum_b;
  void* blur_a;
  void* blur_b;
  void* frame_texture;
  void* accumulation_shader;
  void* blend_shader;
  void* blur_shader;
  void* crt_shader;
  int32_t texture_width;
  int32_t texture_height;
  int64_t crt_time;
  int64_t crt_last;
  uint32_t* frame_picture;  // 1024 x 1024, built once per app_run

  // Sound technology.
  int32_t sound_requested;
  int32_t sound_active;
  void* dsound_library;  // HMODULE, kept until the end of app_run
  void* dsound;          // IDirectSound
  void* dsound_buffer;   // IDirectSoundBuffer
};

/*
================================================================================
  Application
================================================================================
*/

// Runs the episode menu inside a new window and tears everything down before it returns.
// Returns the procedure's result, or APP_RUN_SETUP_FAILED when set-up failed before the
// procedure ran; launch_state is then left as it was, and the caller must not act on it
// as on a choice of the player.
int app_run(launch_state_t* launch_state);

// app_run with another procedure than episode_menu (tests).
int app_run_procedure(launch_state_t* launch_state, app_procedure_t procedure);

// The launcher's application procedure, defined by the menu.
int episode_menu(app_t* app, launch_state_t* launch_state);

// Once a frame: the first call creates the technologies and shows the window; every call
// pumps the window's messages. Returns 1 while the window was not closed, 0 after (and for
// a null app).
int app_yield(app_t* app);

// Gives the queued events and their count and empties the queue. The array stays owned by
// the layer and is valid until the next app_yield.
app_event_t* app_take_events(app_t* app, int32_t* count);

void app_set_title(app_t* app);           // "Ostravel"
void app_windowed(app_t* app);            // leaves full screen
void app_display_mode_plain(app_t* app);  // display_mode = 1

// Presents a 356 x 200 canvas through the active technology, falling back once to the next
// technology when that fails, then counts the frame. Does nothing while no technology is
// active, the application is inactive or the window is minimised.
int app_present(app_t* app, const uint32_t* canvas);

int app_is_running(app_t* app);    // 1 while the window was not closed
int app_is_minimized(app_t* app);  // 1 while the window is minimised

// Maps a point in screen coordinates to canvas coordinates (0, 0 before the first present).
void app_pointer_to_canvas(app_t* app, int32_t x, int32_t y, int32_t* canvas_x, int32_t* canvas_y);

void app_local_time(app_time_t* out);
int64_t app_counter(void);
int64_t app_counter_frequency(void);

// 1 when running under Wine (ntdll exports wine_get_unix_file_name).
int app_is_wine(void);

// Stores text (a literal) as the last message and writes it to the debugger output.
void app_message(app_t* app, const char* text);

/*
================================================================================
  Screen manager
================================================================================
*/

// Stops the active technology and starts screen_requested, falling back on failure.
void screen_start(app_t* app);
// Stops the active technology and starts the next one (or stores the final message).
void screen_fail(app_t* app);
void screen_stop(app_t* app);
// Presents through the active technology; success when none is active.
int screen_present(app_t* app, const uint32_t* canvas);

// Frame counter and FPS overlay, called by the presenting technologies.
void fps_count(app_t* app);
// Draws app->fps into a locked target of width x height pixels (pitch in bytes), each digit
// cell as a scale x scale block, in the active technology's colour.
void fps_overlay(app_t* app, int is32bit, void* pixels, int32_t width, int32_t height,
                 int32_t pitch, int32_t scale);

/*
================================================================================
  Sound
================================================================================
*/

int app_sound_start(app_t* app);
void app_sound_stop(app_t* app);
int app_sound_restart(app_t* app, int32_t channels, int32_t frequency, int32_t bits,
                      int32_t frames);
int app_sound_fail(app_t* app);

// Plain forms: DirectSound gives the call's success, technology 2 gives 0, no technology
// gives success (get position: 0).
int app_sound_write(app_t* app, int32_t frames, const void* samples);  // null = zeros
int app_sound_play(app_t* app);
int app_sound_set_position(app_t* app, int32_t bytes);
int32_t app_sound_get_position(app_t* app);

// Recovering forms: on a failure (or with technology 2) fall back with app_sound_fail and
// report the failure (get position: 0).
int app_sound_write_recovering(app_t* app, int32_t frames, const void* samples);
int app_sound_play_recovering(app_t* app);
int app_sound_set_position_recovering(app_t* app, int32_t bytes);
int32_t app_sound_get_position_recovering(app_t* app);

#endif  // LAUNCHER_APP_APP_H
