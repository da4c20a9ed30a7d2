#ifndef ZELMO_PLATFORM_HEADLESS_TIME_H
#define ZELMO_PLATFORM_HEADLESS_TIME_H

#include <cstdint>

#include "PlatformEventListener.h"
#include "Platform_Time.h"

// A virtual clock: a headless run takes no real time. It starts at 0 and moves on only
//  - by the frame step (1/60 s) at every OS Update (its OnUpdate), and
//  - by every sleep the engine asks for through SystemSeam, which returns at once.
// With the engine's frame limiter this makes every FrameTime step exactly 1/60 s from the
// second frame on; the first frame, which has no previous one, measures the 16 ms the limiter
// sleeps, as on the real clock.
//
// One at a time: while it lives it is the process's sleep; the destructor restores the real
// one. The calendar time is the host's.
class Platform_Headless_Time : public Platform_Time, public PlatformEventListener {
 public:
  Platform_Headless_Time();
  ~Platform_Headless_Time() override;

  double GetTime() override;
  DateTime GetDateTime(bool utc) override;

  void OnUpdate() override;

  // seconds of 0 or less leave the clock as it is.
  void Advance(double seconds);
  // The clock's move per OS Update; 0 leaves only the sleeps.
  void SetFrameStep(double seconds) { frameStep = seconds; }
  double GetFrameStep() const { return frameStep; }
  // Sleeps asked for so far and their sum.
  int GetSleepCount() const { return sleepCount; }
  uint64_t GetSleptMilliseconds() const { return sleptMilliseconds; }

 private:
  Platform_Headless_Time(const Platform_Headless_Time&) = delete;
  Platform_Headless_Time& operator=(const Platform_Headless_Time&) = delete;

  static void Sleep(uint32_t milliseconds);

  double now;
  double frameStep;
  int sleepCount;
  uint64_t sleptMilliseconds;
};

#endif
