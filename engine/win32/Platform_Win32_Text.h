#ifndef ZELMO_PLATFORM_WIN32_TEXT_H
#define ZELMO_PLATFORM_WIN32_TEXT_H

#include <cstring>

#include "Platform.h"
#include "SystemSeam.h"

// Small helpers of the Win32 objects.

// Heap copy of a text for the Win32 objects that keep paths and names; null for a null text
// or when memory runs out. Free it with SystemSeam::Free.
inline char* Platform_Win32_CopyText(const char* text) {
  if (!text) {
    return nullptr;
  }
  size_t length = std::strlen(text);
  char* copy = static_cast<char*>(SystemSeam::Allocate(length + 1, 1));
  if (copy) {
    std::memcpy(copy, text, length + 1);
  }
  return copy;
}

// A debug text through the registered OS object; nothing without one.
inline void Platform_Win32_DebugText(const char* text) {
  if (Platform_OS* os = Platform::GetOS()) {
    os->OutputDebugText("%s", text);
  }
}

#endif
