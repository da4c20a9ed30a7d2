/*
 * Keeps a heap copy of a drive name and frees it on destruction, so the pointer from GetName is
 * valid only while the device lives.
 */
#include "Platform_Win32_Device.h"

#include "Platform_Win32_Text.h"

Platform_Win32_Device::Platform_Win32_Device(const char* nameText)
    : name(Platform_Win32_CopyText(nameText)) {
  if (!nameText) {
    Platform_Win32_DebugText("No device name specified\n");
  }
}

Platform_Win32_Device::~Platform_Win32_Device() {
  SystemSeam::Free(name);
}

const char* Platform_Win32_Device::GetName() {
  return name;
}
