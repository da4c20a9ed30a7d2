/*
 * Measures elapsed seconds from performance counter ticks and reads the date from the system
 * clock, so setting that clock doesn't move GetTime.
 */
#include "Platform_Win32_Time.h"

#include <windows.h>

namespace {

double ReadCounter() {
  LARGE_INTEGER count;
  QueryPerformanceCounter(&count);
  return static_cast<double>(count.QuadPart);
}

}  // namespace

Platform_Win32_Time::Platform_Win32_Time() {
  LARGE_INTEGER counterFrequency;
  QueryPerformanceFrequency(&counterFrequency);
  frequency = static_cast<double>(counterFrequency.QuadPart);
  start = ReadCounter();
}

double Platform_Win32_Time::GetTime() {
  // With a frequency of 10000000, a count 25000000 ticks past start gives 2.5.
  return (ReadCounter() - start) / frequency;
}

DateTime Platform_Win32_Time::GetDateTime(bool utc) {
  SYSTEMTIME now;
  if (utc) {
    GetSystemTime(&now);
  } else {
    GetLocalTime(&now);
  }
  DateTime result;
  result.year = now.wYear;
  // The values from here on fit in a byte; dayOfWeek counts from 0 for Sunday.
  result.month = static_cast<uint8_t>(now.wMonth);
  result.day = static_cast<uint8_t>(now.wDay);
  result.dayOfWeek = static_cast<uint8_t>(now.wDayOfWeek);
  result.hour = static_cast<uint8_t>(now.wHour);
  result.minute = static_cast<uint8_t>(now.wMinute);
  result.second = static_cast<uint8_t>(now.wSecond);
  return result;
}
