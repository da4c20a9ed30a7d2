// Frame timer: the portable rules of an update over a replaceable counter source.
#include "frame_timer.h"

#include <stdlib.h>

#include "frame_timer_internal.h"

// The installed source; the platform's while s_custom_set is 0.
static frame_timer_source_t s_custom;
static int s_custom_set = 0;

static const frame_timer_source_t* active_source(void) {
  return s_custom_set ? &s_custom : &frame_timer_platform_source;
}

void frame_timer_set_source(const frame_timer_source_t* source) {
  if (source) s_custom = *source;
  s_custom_set = source != NULL;
}

frame_timer_t* frame_timer_create(void) {
  frame_timer_t* timer = (frame_timer_t*)calloc(1, sizeof(frame_timer_t));
  if (!timer) return NULL;
  frame_timer_platform_open(timer);
  const frame_timer_source_t* source = active_source();
  timer->frequency = source->frequency(source->context);
  return timer;
}

float frame_timer_update(frame_timer_t* timer) {
  if (!timer) return FRAME_TIMER_DEFAULT_DELTA;
  const frame_timer_source_t* source = active_source();
  int64_t now = source->counter(source->context);
  if (!timer->started) {
    // One reading serves both ends of the first frame: no time has passed yet.
    timer->previous = now;
    timer->started = 1;
  }
  timer->frame_count += 1;

  if (timer->rate_limit > 0 && timer->frequency > 0) {
    int64_t elapsed = now > timer->previous ? now - timer->previous : 0;
    int64_t target = timer->frequency / timer->rate_limit;
    if (elapsed < target) {
      int64_t wait = target - elapsed;
      if (source->wait) source->wait(source->context, timer, wait);
      now += wait;
    }
  }

  float delta = FRAME_TIMER_DEFAULT_DELTA;
  if (timer->frequency > 0) {
    int64_t ticks = now > timer->previous ? now - timer->previous : 0;
    int64_t cap = timer->frequency / 5;
    if (ticks > cap) ticks = cap;
    delta = (float)((double)ticks / (double)timer->frequency);
    if (!(delta > 0.0f)) delta = FRAME_TIMER_DEFAULT_DELTA;
  }
  timer->previous = now;
  timer->delta = delta;
  return delta;
}

void frame_timer_destroy(frame_timer_t* timer) {
  if (!timer) return;
  frame_timer_platform_close(timer);
  free(timer);
}
