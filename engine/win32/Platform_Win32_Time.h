#ifndef ZELMO_PLATFORM_WIN32_TIME_H
#define ZELMO_PLATFORM_WIN32_TIME_H

#include "Platform_Time.h"

// The clock over the high-resolution performance counter. Registry slot 2.
class Platform_Win32_Time : public Platform_Time {
 public:
  // Time 0 is now.
  Platform_Win32_Time();

  // Seconds since construction, in double precision.
  double GetTime() override;
  // Milliseconds are dropped.
  DateTime GetDateTime(bool utc) override;

 private:
  double frequency;
  double start;
};

#endif
