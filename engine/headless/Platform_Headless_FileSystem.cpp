#include "Platform_Headless_FileSystem.h"

#include <filesystem>
#include <new>
#include <system_error>

#include "Platform_Headless_Support.h"

Platform_Headless_FileSystem::Platform_Headless_FileSystem()
    : trace(false), opens(std::make_shared<std::vector<Platform_Headless_FileOpen>>()) {
  RescanDevices();
}

Platform_Headless_FileSystem::~Platform_Headless_FileSystem() {
  DeleteDevices();
}

void Platform_Headless_FileSystem::EnableTrace(bool on) {
  trace = on;
}

void Platform_Headless_FileSystem::Trace(const char* format, const char* text) {
  Platform_OS* os = Platform::GetOS();
  if (!trace || !os) {
    return;
  }
  os->OutputDebugText("  >> \n");
  os->OutputDebugText(format, text);
  os->OutputDebugText("  >> \n");
}

Platform_Directory* Platform_Headless_FileSystem::CreateDirectoryObject(const char* path) {
  if (path) {
    Trace("  >> FileSystem - CreateDirectoryObject: %s\n", path);
  }
  return new (std::nothrow) Platform_Headless_Directory(path);
}

Platform_File* Platform_Headless_FileSystem::CreateFileObject(const char* path) {
  if (path) {
    Trace("  >> FileSystem - CreateFileObject: %s\n", path);
  } else {
    Platform_Headless_DebugText("No path specified!\n");
  }
  return new (std::nothrow) Platform_Headless_File(path, opens);
}

void Platform_Headless_FileSystem::RescanDevices() {
  Trace("%s", "  >> FileSystem - RescanDevices\n");
  DeleteDevices();
  std::error_code error;
  std::string name = std::filesystem::current_path(error).root_name().string();
  if (name.empty()) {
    name = "/";
  }
  if (Platform_Headless_Device* device = new (std::nothrow) Platform_Headless_Device(name)) {
    devices.push_back(device);
  }
}

int Platform_Headless_FileSystem::GetDeviceCount() {
  return static_cast<int>(devices.size());
}

Platform_Device* Platform_Headless_FileSystem::GetDevice(int index) {
  return index >= 0 && index < GetDeviceCount() ? devices[index] : nullptr;
}

void Platform_Headless_FileSystem::DeleteDevices() {
  for (Platform_Headless_Device* device : devices) {
    delete device;
  }
  devices.clear();
}
