// Frame timer: measures the time between frames, with an optional frame-rate cap.
//
// The rules of an update live in portable code; the counter they read comes from a counter
// source. By default that is the platform's: QueryPerformanceCounter on Windows (with a
// waitable timer for the cap and a raised timer resolution for the timer's lifetime), a
// monotonic clock elsewhere. Tests and headless runs install their own source with
// frame_timer_set_source: its frequency is read by frame_timer_create, its counter by every
// update, and its wait (when given) replaces the platform's sleep for the cap. An update
// never reads the counter again after a wait: it takes now + wait, so a fake source needs
// no notion of time passing.
//
// Delta rules: without a cap the first update returns 1/60 (no time has passed yet); a delta is at
// most 1/5 second (a pause of any length gives 0.2); a delta that is not above 0 (a counter that
// did not advance or went back) gives 1/60.
#ifndef OSTRAVEL_FRAME_TIMER_H
#define OSTRAVEL_FRAME_TIMER_H

#include <stdint.h>

typedef struct frame_timer_t {
  int64_t frequency;    // counts per second
  int64_t previous;     // counter value of the last update
  float delta;          // the last delta in seconds
  int32_t started;      // 0 until the first update
  int32_t frame_count;  // updates so far
  int32_t rate_limit;   // frames per second to cap at; 0 = no cap
  void* timer;          // the platform's waitable timer (null where there is none)
} frame_timer_t;

// A counter source. counter and frequency are required; wait may be null (the cap then
// returns at once). wait is given the timer and the ticks to wait.
typedef struct frame_timer_source_t {
  void* context;
  int64_t (*frequency)(void* context);
  int64_t (*counter)(void* context);
  void (*wait)(void* context, frame_timer_t* timer, int64_t ticks);
} frame_timer_source_t;

// Installs source (copied) for the timers created afterwards and every update; null puts
// the platform's source back.
void frame_timer_set_source(const frame_timer_source_t* source);

// A new timer on the heap, all fields 0 but frequency and timer; null when out of memory.
frame_timer_t* frame_timer_create(void);

// Counts one frame and returns its delta in seconds (see the rules above). When
// rate_limit > 0 it first waits until 1/rate_limit second has passed since the last update.
float frame_timer_update(frame_timer_t* timer);

// Frees the timer and what the platform holds for it; null is ignored.
void frame_timer_destroy(frame_timer_t* timer);

// The delta 0.016666668 used for the first frame and for a counter that did not advance.
#define FRAME_TIMER_DEFAULT_DELTA 0.016666668f

#endif
