#ifndef ZELMO_PLATFORM_WIN32_DEVICE_H
#define ZELMO_PLATFORM_WIN32_DEVICE_H

#include "Platform_Device.h"

// A logical drive, named as "C:". Owned by Platform_Win32_FileSystem.
class Platform_Win32_Device : public Platform_Device {
 public:
  // name is copied; null leaves the device without a name.
  explicit Platform_Win32_Device(const char* name);
  ~Platform_Win32_Device() override;

  const char* GetName() override;

 private:
  char* name;
};

#endif
