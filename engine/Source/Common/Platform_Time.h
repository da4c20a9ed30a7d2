#ifndef ZELMO_PLATFORM_TIME_H
#define ZELMO_PLATFORM_TIME_H

#include "DateTime.h"

// The clock. Registry slot 2.
class Platform_Time {
 public:
  virtual ~Platform_Time() {}

  // Seconds since the object was made; never decreases.
  virtual double GetTime() = 0;
  // Universal time when utc is true, else local time.
  virtual DateTime GetDateTime(bool utc) = 0;
};

#endif
