#ifndef ZELMO_PLATFORM_WIN32_FILESYSTEM_H
#define ZELMO_PLATFORM_WIN32_FILESYSTEM_H

#include "Platform_FileSystem.h"

// The file system over the Win32 file functions. Registry slot 5, made last by the program
// entry; its devices are the logical drives, scanned at construction and on RescanDevices.
class Platform_Win32_FileSystem : public Platform_FileSystem {
 public:
  enum { kMaxDevices = 64 };

  Platform_Win32_FileSystem();
  ~Platform_Win32_FileSystem() override;

  void EnableTrace(bool on) override;
  Platform_Directory* CreateDirectoryObject(const char* path) override;
  // A null path writes "No path specified!\n" and still gives an object, one that never opens.
  Platform_File* CreateFileObject(const char* path) override;
  // One device per logical drive root, in the system's order, named without the trailing
  // backslash ("C:\" gives "C:").
  void RescanDevices() override;
  int GetDeviceCount() override;
  Platform_Device* GetDevice(int index) override;

 private:
  void DeleteDevices();
  void Trace(const char* format, const char* text);

  int deviceCount;
  Platform_Device* devices[kMaxDevices];
  bool trace;
};

#endif
