#ifndef ZELMO_DATETIME_H
#define ZELMO_DATETIME_H

#include <cstdint>

// A calendar time as Platform_Time::GetDateTime gives it.
struct DateTime {
  uint16_t year;      // full year
  uint8_t month;      // 1 to 12
  uint8_t day;        // day of the month
  uint8_t dayOfWeek;  // 0 = Sunday
  uint8_t hour;       // 0 to 23
  uint8_t minute;     // 0 to 59
  uint8_t second;     // 0 to 59
};

#endif
