#ifndef ZELMO_PLATFORM_HEADLESS_FILESYSTEM_H
#define ZELMO_PLATFORM_HEADLESS_FILESYSTEM_H

#include <memory>
#include <vector>

#include "Platform_FileSystem.h"
#include "Platform_Headless_Device.h"
#include "Platform_Headless_Directory.h"
#include "Platform_Headless_File.h"

// The host's files as the headless platform's file system: paths relative to the working
// directory, written as for Windows (Platform_Headless_Path). The trace lines are the real
// file system's. One device: the drive of the working directory where the host has drives
// ("C:"), else "/".
//
// It keeps a list of the files its file objects opened, oldest first, which shows which of
// the game's files were read (a file read from an archive shows as the archive).
class Platform_Headless_FileSystem : public Platform_FileSystem {
 public:
  Platform_Headless_FileSystem();
  ~Platform_Headless_FileSystem() override;

  void EnableTrace(bool on) override;
  Platform_Directory* CreateDirectoryObject(const char* path) override;
  Platform_File* CreateFileObject(const char* path) override;
  void RescanDevices() override;
  int GetDeviceCount() override;
  Platform_Device* GetDevice(int index) override;

  // Also filled by file objects that outlive the file system's use.
  const std::vector<Platform_Headless_FileOpen>& GetOpenedFiles() const { return *opens; }
  void ClearOpenedFiles() { opens->clear(); }

 private:
  Platform_Headless_FileSystem(const Platform_Headless_FileSystem&) = delete;
  Platform_Headless_FileSystem& operator=(const Platform_Headless_FileSystem&) = delete;

  void Trace(const char* format, const char* text);
  void DeleteDevices();

  bool trace;
  std::vector<Platform_Headless_Device*> devices;
  std::shared_ptr<std::vector<Platform_Headless_FileOpen>> opens;
};

#endif
