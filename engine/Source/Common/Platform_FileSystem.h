#ifndef ZELMO_PLATFORM_FILESYSTEM_H
#define ZELMO_PLATFORM_FILESYSTEM_H

#include "Platform_Device.h"
#include "Platform_Directory.h"
#include "Platform_File.h"

// The platform's file system. Registry slot 5.
class Platform_FileSystem {
 public:
  virtual ~Platform_FileSystem() {}

  // When on, the three operations below write trace lines.
  virtual void EnableTrace(bool on) = 0;
  // Owned by the caller; its listing is read at once.
  virtual Platform_Directory* CreateDirectoryObject(const char* path) = 0;
  // Owned by the caller; not opened, and the file may not exist.
  virtual Platform_File* CreateFileObject(const char* path) = 0;
  virtual void RescanDevices() = 0;
  virtual int GetDeviceCount() = 0;
  // Owned by the file system; null outside 0 to count - 1.
  virtual Platform_Device* GetDevice(int index) = 0;
};

#endif
