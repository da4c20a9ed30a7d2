// Frame timer on POSIX hosts: a monotonic clock in nanoseconds and a plain sleep for the
// frame-rate cap. There is no timer object.
#include <time.h>

#include "frame_timer_internal.h"

static int64_t posix_frequency(void*) {
  return 1000000000;
}

static int64_t posix_counter(void*) {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return (int64_t)ts.tv_sec * 1000000000 + ts.tv_nsec;
}

static void posix_wait(void*, frame_timer_t*, int64_t ticks) {
  if (ticks <= 0) return;
  if (ticks > 200000000) ticks = 200000000;  // the same 200 ms bound as the Win32 wait
  struct timespec ts;
  ts.tv_sec = (time_t)(ticks / 1000000000);
  ts.tv_nsec = (long)(ticks % 1000000000);
  nanosleep(&ts, NULL);
}

const frame_timer_source_t frame_timer_platform_source = {NULL, posix_frequency, posix_counter,
                                                          posix_wait};

void frame_timer_platform_open(frame_timer_t* timer) {
  timer->timer = NULL;
}

void frame_timer_platform_close(frame_timer_t* timer) {
  timer->timer = NULL;
}
