/*
 * Measures the time between calls of Update, after an optional sleep, and replaces steps that are
 * out of range.
 */
#include "FrameTime.h"

#include "Platform.h"
#include "StandardLibrary.h"
#include "SystemSeam.h"

FrameTime::FrameTime()
    : started(false), lastTime(0), deltaTime(0), frameCount(0), frameRateLimit(0) {}

float FrameTime::Update() {
  Platform_Time* time = Platform::GetTime();
  if (!started && time) {
    lastTime = time->GetTime();
    started = true;
  }
  frameCount++;
  double now = time ? time->GetTime() : 0.0;
  if (frameRateLimit > 0) {
    const int32_t ms = StandardLibrary::TruncateToInt32(16.666666 - (now - lastTime) * 1000.0);
    if (ms > 0) {
      SystemSeam::Sleep(static_cast<uint32_t>(ms));
    }
    // Negative after a slow frame: 30 ms gives -13, so the step is 17 ms and the next call
    // measures the remaining 13.
    now += ms * 0.001;
  }
  double step = now - lastTime;
  lastTime = now;
  if (step > 0.1 || step <= 0) {
    step = 0.016666668;
  }
  deltaTime = static_cast<float>(step);
  return deltaTime;
}
