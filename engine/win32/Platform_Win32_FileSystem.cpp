/*
 * Hands out directory and file objects for paths and keeps a table of the logical drives. The
 * constructor empties the table and scans; a later RescanDevices deletes the old devices before it
 * builds new ones, so a pointer from GetDevice is good until the next scan or the destructor.
 * Entries below deviceCount are non-null.
 */
#include "Platform_Win32_FileSystem.h"

#include <windows.h>

#include <cstring>
#include <new>

#include "Platform_Win32_Device.h"
#include "Platform_Win32_Directory.h"
#include "Platform_Win32_File.h"
#include "Platform_Win32_Text.h"

Platform_Win32_FileSystem::Platform_Win32_FileSystem() : deviceCount(0), trace(false) {
  for (int i = 0; i < kMaxDevices; i++) {
    devices[i] = nullptr;
  }
  RescanDevices();
}

Platform_Win32_FileSystem::~Platform_Win32_FileSystem() {
  DeleteDevices();
}

void Platform_Win32_FileSystem::EnableTrace(bool on) {
  trace = on;
}

void Platform_Win32_FileSystem::Trace(const char* format, const char* text) {
  Platform_OS* os = Platform::GetOS();
  if (!trace || !os) {
    return;
  }
  os->OutputDebugText("  >> \n");
  os->OutputDebugText(format, text);
  os->OutputDebugText("  >> \n");
}

Platform_Directory* Platform_Win32_FileSystem::CreateDirectoryObject(const char* path) {
  if (path) {
    Trace("  >> FileSystem - CreateDirectoryObject: %s\n", path);
  }
  return new (std::nothrow) Platform_Win32_Directory(path);
}

Platform_File* Platform_Win32_FileSystem::CreateFileObject(const char* path) {
  if (path) {
    Trace("  >> FileSystem - CreateFileObject: %s\n", path);
  } else {
    Platform_Win32_DebugText("No path specified!\n");
  }
  return new (std::nothrow) Platform_Win32_File(path);
}

void Platform_Win32_FileSystem::DeleteDevices() {
  for (int i = 0; i < deviceCount; i++) {
    delete devices[i];
    devices[i] = nullptr;
  }
  deviceCount = 0;
}

void Platform_Win32_FileSystem::RescanDevices() {
  Trace("%s", "  >> FileSystem - RescanDevices\n");
  DeleteDevices();

  char roots[256];
  // The system packs the roots as null-ended strings and returns their total length, or the size
  // it needs when the buffer is too small; the second case leaves the table empty.
  DWORD length = GetLogicalDriveStringsA(255, roots);
  if (length == 0 || length > 255) {
    return;
  }
  // The walk ends at an empty string: "C:\" and "D:\" give length 8, and this zero at index 8
  // stops the loop.
  roots[length] = 0;
  for (const char* root = roots; *root && deviceCount < kMaxDevices;
       root += std::strlen(root) + 1) {
    // The root without its last character, at most nine characters.
    char name[10];
    // The loop condition rules out an empty root, so the subtraction cannot wrap.
    size_t nameLength = std::strlen(root) - 1;
    if (nameLength > sizeof(name) - 1) {
      nameLength = sizeof(name) - 1;
    }
    std::memcpy(name, root, nameLength);
    name[nameLength] = 0;
    Platform_Device* device = new (std::nothrow) Platform_Win32_Device(name);
    // A failed allocation skips the drive and leaves no gap in the table.
    if (device) {
      devices[deviceCount++] = device;
    }
  }
}

int Platform_Win32_FileSystem::GetDeviceCount() {
  return deviceCount;
}

Platform_Device* Platform_Win32_FileSystem::GetDevice(int index) {
  if (index < 0 || index >= deviceCount) {
    return nullptr;
  }
  return devices[index];
}
