// Frame timer on Win32: the performance counter, a raised timer resolution for a timer's
// lifetime and a manual-reset waitable timer for the frame-rate cap.
#include <windows.h>
// mmsystem.h needs the types of windows.h
#include <mmsystem.h>

#include "frame_timer_internal.h"

static int64_t win32_frequency(void*) {
  LARGE_INTEGER f;
  QueryPerformanceFrequency(&f);
  return (int64_t)f.QuadPart;
}

static int64_t win32_counter(void*) {
  LARGE_INTEGER c;
  QueryPerformanceCounter(&c);
  return (int64_t)c.QuadPart;
}

static void win32_wait(void*, frame_timer_t* timer, int64_t ticks) {
  if (!timer->timer || timer->frequency <= 0) return;
  LARGE_INTEGER due;
  due.QuadPart = -(ticks * 10000000 / timer->frequency);  // relative, in 100 ns units
  HANDLE handle = (HANDLE)timer->timer;
  if (SetWaitableTimer(handle, &due, 0, NULL, NULL, FALSE)) WaitForSingleObject(handle, 200);
  CancelWaitableTimer(handle);
}

const frame_timer_source_t frame_timer_platform_source = {NULL, win32_frequency, win32_counter,
                                                          win32_wait};

void frame_timer_platform_open(frame_timer_t* timer) {
  TIMECAPS caps;
  if (timeGetDevCaps(&caps, sizeof caps) == MMSYSERR_NOERROR) timeBeginPeriod(caps.wPeriodMin);
  timer->timer = (void*)CreateWaitableTimerA(NULL, TRUE, NULL);
}

void frame_timer_platform_close(frame_timer_t* timer) {
  if (timer->timer) CloseHandle((HANDLE)timer->timer);
  timer->timer = NULL;
  TIMECAPS caps;
  if (timeGetDevCaps(&caps, sizeof caps) == MMSYSERR_NOERROR) timeEndPeriod(caps.wPeriodMin);
}
