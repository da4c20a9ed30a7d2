/*
 * Keeps a virtual time that moves through Advance, called from OnUpdate with the frame step and
 * from Sleep with the requested duration. The constructor registers the clock for events and
 * installs Sleep; the destructor undoes both.
 */
#include "Platform_Headless_Time.h"

#include <ctime>

#include "Platform.h"
#include "SystemSeam.h"

namespace {

// Sleep is static and has no object, so it finds its clock here.
Platform_Headless_Time* g_sleepingClock = nullptr;

}  // namespace

Platform_Headless_Time::Platform_Headless_Time()
    : now(0), frameStep(1.0 / 60.0), sleepCount(0), sleptMilliseconds(0) {
  Platform::AddEventListener(this);
  g_sleepingClock = this;
  SystemSeam::SetSleepFunction(Sleep);
}

Platform_Headless_Time::~Platform_Headless_Time() {
  // A clock made later may have taken over the sleep; its hook must then stay.
  if (g_sleepingClock == this) {
    SystemSeam::SetSleepFunction(nullptr);
    g_sleepingClock = nullptr;
  }
  Platform::RemoveEventListener(this);
}

double Platform_Headless_Time::GetTime() {
  return now;
}

DateTime Platform_Headless_Time::GetDateTime(bool utc) {
  const std::time_t seconds = std::time(nullptr);
  const std::tm* parts = utc ? std::gmtime(&seconds) : std::localtime(&seconds);
  DateTime result = {};
  // A failed conversion leaves every field 0.
  if (parts) {
    result.year = static_cast<uint16_t>(parts->tm_year + 1900);
    result.month = static_cast<uint8_t>(parts->tm_mon + 1);
    result.day = static_cast<uint8_t>(parts->tm_mday);
    result.dayOfWeek = static_cast<uint8_t>(parts->tm_wday);
    result.hour = static_cast<uint8_t>(parts->tm_hour);
    result.minute = static_cast<uint8_t>(parts->tm_min);
    // A leap second, 60, is reported as 59.
    result.second = static_cast<uint8_t>(parts->tm_sec > 59 ? 59 : parts->tm_sec);
  }
  return result;
}

void Platform_Headless_Time::OnUpdate() {
  Advance(frameStep);
}

void Platform_Headless_Time::Advance(double seconds) {
  if (seconds > 0) {
    now += seconds;
  }
}

void Platform_Headless_Time::Sleep(uint32_t milliseconds) {
  if (!g_sleepingClock) {
    return;
  }
  g_sleepingClock->sleepCount++;
  g_sleepingClock->sleptMilliseconds += milliseconds;
  g_sleepingClock->Advance(milliseconds * 0.001);
}
