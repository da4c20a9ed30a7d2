#ifndef ZELMO_FRAMETIME_H
#define ZELMO_FRAMETIME_H

#include <cstdint>

// The frame time step, and the limiter that holds the game at 60 frames per second.
//
// With a frame-rate limit above 0, Update sleeps (through SystemSeam) for what remains of
// 16.666666 ms since the last step and then counts exactly that target time, also when a frame
// took longer. A step above 0.1 s or not above 0 becomes 1/60 s. Times are kept in double
// inside, so the clock keeps its precision over a long run.
class FrameTime {
 public:
  FrameTime();

  // The step in seconds; once per frame.
  float Update();

  int32_t GetFrameCount() const { return frameCount; }
  float GetDeltaTime() const { return deltaTime; }
  // Any value above 0 turns the 60-frames-per-second limiter on.
  void SetFrameRateLimit(int32_t limit) { frameRateLimit = limit; }

 private:
  bool started;
  double lastTime;
  float deltaTime;
  int32_t frameCount;
  int32_t frameRateLimit;
};

#endif
