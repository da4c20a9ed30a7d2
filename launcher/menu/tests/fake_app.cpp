/*
 * Answers the app.h calls from the FakeApp constructed last, so menu code can run in a test
 * without a window, a sound device or real time. The constructor registers the object in g_fake
 * and points the frame timer at its counter; calls that need the object find it through g_fake.
 * app_yield drives the rest: it moves the next scripted frame into the queue, advances the counter
 * and publishes the queue in app->events, until app_take_events empties it. Sound calls are logged
 * before any state is checked, so silent and failing ones are recorded too.
 */
#include "fake_app.h"

#include <string.h>

#include "frame_timer.h"

static FakeApp* g_fake = nullptr;

// The menu's frame timer reads the fake's counter, which every yield advances by 1/60 s.
static const int64_t kFakeFrequency = 600000;
static int64_t fake_frequency(void*) {
  return kFakeFrequency;
}
static int64_t fake_counter(void*) {
  return g_fake ? g_fake->counter : 0;
}

FakeApp* fake_app_current() {
  return g_fake;
}

FakeApp::FakeApp() {
  memset(&app, 0, sizeof app);
  app.self = &app;
  app.active = 1;
  app.fullscreen = 1;
  app.display_mode = 0;
  app.sound_channels = 2;
  app.sound_frequency = 44100;
  app.sound_bits = 16;
  app.sound_frames = 176400;
  app.fps = -1;
  g_fake = this;
  frame_timer_source_t source = {nullptr, fake_frequency, fake_counter, nullptr};
  frame_timer_set_source(&source);
}

FakeApp::~FakeApp() {
  // If a second fake was built while this one lived, g_fake and the timer source belong to that
  // one and must survive this destructor.
  if (g_fake == this) {
    g_fake = nullptr;
    frame_timer_set_source(nullptr);
  }
}

app_event_t FakeApp::Event(int type, int key) {
  app_event_t e;
  memset(&e, 0, sizeof e);
  e.type = type;
  e.key = key;
  return e;
}

void FakeApp::StillFrames(int count) {
  // An empty frame still costs one yield, so time passes without input.
  for (int i = 0; i < count; ++i) script.push_back({});
}

int FakeApp::Count(const std::string& name) const {
  int n = 0;
  for (const FakeSoundCall& call : sound_calls) n += call.name == name;
  return n;
}

// Any non-null app maps to the current fake; the pointer is not compared with g_fake->app.
static FakeApp* fake(app_t* app) {
  return app ? g_fake : nullptr;
}

int app_yield(app_t* app) {
  FakeApp* f = fake(app);
  if (!f) return 0;
  // The first yield takes nothing from the script. With two scripted frames, yield 1 sets up,
  // yields 2 and 3 deliver them, and yield 4 sets quit and returns 0.
  if (!app->started) {
    app->started = 1;
    app->sound_requested = f->sound_available ? SOUND_DSOUND : SOUND_NONE;
    app->sound_active = app->sound_requested;
    app->screen_active = SCREEN_GDI;
  } else if (f->next_frame < f->script.size()) {
    const std::vector<app_event_t>& frame = f->script[f->next_frame++];
    // Appended, not replaced: events nobody took stay queued ahead of the new ones.
    f->queue.insert(f->queue.end(), frame.begin(), frame.end());
  } else {
    app->quit = 1;
  }
  f->yields++;
  // 600000 / 60 is exactly 10000 ticks, so 60 yields make one second without rounding drift.
  f->counter += kFakeFrequency / 60;
  // Published again on each yield because the insert may have moved the queue's storage.
  app->events = f->queue.data();
  app->events_count = (int32_t)f->queue.size();
  return !app->quit;
}

app_event_t* app_take_events(app_t* app, int32_t* count) {
  FakeApp* f = fake(app);
  if (!f) {
    *count = 0;
    return nullptr;
  }
  // The array stays valid until the next yield: keep it, empty only the count.
  static std::vector<app_event_t> taken;
  // The copy is shared by all fakes and refilled by the next call, which ends the life of the
  // array returned before.
  taken = f->queue;
  f->queue.clear();
  app->events_count = 0;
  *count = (int32_t)taken.size();
  return taken.data();
}

void app_set_title(app_t* app) {
  if (FakeApp* f = fake(app)) f->title = "Ostravel";
}

void app_windowed(app_t* app) {
  if (FakeApp* f = fake(app)) {
    f->windowed_calls++;
    app->fullscreen = 0;
  }
}

void app_display_mode_plain(app_t* app) {
  app->display_mode = 1;
}

int app_is_minimized(app_t* app) {
  FakeApp* f = fake(app);
  return f ? f->minimized : 0;
}

int app_present(app_t* app, const uint32_t* canvas) {
  FakeApp* f = fake(app);
  // A skipped present also returns 1; only the presents counter shows the difference.
  // screen_active stays zero until the first yield.
  if (!f || !app->screen_active || !app->active || f->minimized) return 1;
  app->canvas_width = APP_CANVAS_WIDTH;
  app->canvas_height = APP_CANVAS_HEIGHT;
  f->presents++;
  f->last_canvas.assign(canvas, canvas + APP_CANVAS_WIDTH * APP_CANVAS_HEIGHT);
  return 1;
}

int app_sound_restart(app_t* app, int32_t channels, int32_t frequency, int32_t bits,
                      int32_t frames) {
  FakeApp* f = fake(app);
  FakeSoundCall call;
  call.name = "restart";
  call.a = channels;
  call.b = frequency;
  call.c = bits;
  call.d = frames;
  f->sound_calls.push_back(call);
  // The new format is stored even when the start below fails.
  app->sound_channels = channels;
  app->sound_frequency = frequency;
  app->sound_bits = bits;
  app->sound_frames = frames;
  app->sound_active = app->sound_requested != SOUND_NONE && f->sound_available ? SOUND_DSOUND : 0;
  return app->sound_active != 0;
}

// A failure falls back the way the layer does: DirectSound, then waveOut (always fails),
// then silence.
static int fake_sound_fail(app_t* app) {
  app->sound_active = SOUND_NONE;
  app->sound_requested = SOUND_WAVEOUT + 1;
  return 0;
}

int app_sound_write_recovering(app_t* app, int32_t frames, const void* samples) {
  FakeApp* f = fake(app);
  FakeSoundCall call;
  call.name = "write";
  call.a = frames;
  call.samples = samples != nullptr;
  f->sound_calls.push_back(call);
  if (app->sound_active == SOUND_NONE) return 1;
  if (f->write_failures > 0) {
    // Each failure is used up by one write made while sound runs. With write_failures at 2, the
    // first write returns 0 and silences the sound; the second then returns 1 above, and the other
    // failure waits until sound is active again.
    f->write_failures--;
    return fake_sound_fail(app);
  }
  return 1;
}

int app_sound_play_recovering(app_t* app) {
  FakeApp* f = fake(app);
  FakeSoundCall call;
  call.name = "play";
  f->sound_calls.push_back(call);
  return 1;
}

int app_sound_set_position_recovering(app_t* app, int32_t bytes) {
  FakeApp* f = fake(app);
  FakeSoundCall call;
  call.name = "set_position";
  call.a = bytes;
  f->sound_calls.push_back(call);
  // In silence the cursor keeps its old value, while get position reports 0.
  if (app->sound_active) f->play_cursor = bytes;
  return 1;
}

int32_t app_sound_get_position_recovering(app_t* app) {
  FakeApp* f = fake(app);
  FakeSoundCall call;
  call.name = "get_position";
  f->sound_calls.push_back(call);
  return app->sound_active ? f->play_cursor : 0;
}
