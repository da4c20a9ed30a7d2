#ifndef ZELMO_PLATFORM_HEADLESS_SUPPORT_H
#define ZELMO_PLATFORM_HEADLESS_SUPPORT_H

#include "Platform.h"

// Small helpers of the headless objects.

// True while a registered OS object has focus.
inline bool Platform_Headless_IsFocused() {
  Platform_OS* os = Platform::GetOS();
  return os && os->HasFocus();
}

// A debug text through the registered OS object; nothing without one.
inline void Platform_Headless_DebugText(const char* text) {
  if (Platform_OS* os = Platform::GetOS()) {
    os->OutputDebugText("%s", text);
  }
}

// The registered clock's time, 0 without one.
inline double Platform_Headless_Now() {
  Platform_Time* time = Platform::GetTime();
  return time ? time->GetTime() : 0.0;
}

#endif
