#include "Platform_Headless_Directory.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "Platform_Headless_Path.h"
#include "Platform_Headless_Support.h"

Platform_Headless_Directory::Platform_Headless_Directory(const char* pathText)
    : hasPath(pathText != nullptr), path(pathText ? pathText : "") {
  if (!hasPath) {
    Platform_Headless_DebugText("No path specified!\n");
  }
  Rescan();
}

const char* Platform_Headless_Directory::GetPath() {
  return hasPath ? path.c_str() : nullptr;
}

bool Platform_Headless_Directory::Exists() {
  std::error_code error;
  return hasPath && std::filesystem::is_directory(Platform_Headless_HostPath(path.c_str()), error);
}

void Platform_Headless_Directory::Create() {
  if (hasPath) {
    std::error_code error;
    std::filesystem::create_directory(Platform_Headless_HostPath(path.c_str()), error);
  }
}

void Platform_Headless_Directory::Delete() {
  if (!hasPath) {
    return;
  }
  const std::string hostPath = Platform_Headless_HostPath(path.c_str());
  std::error_code error;
  if (std::filesystem::is_directory(hostPath, error)) {
    std::filesystem::remove(hostPath, error);
  }
}

void Platform_Headless_Directory::Rescan() {
  if (!hasPath) {
    return;
  }
  subdirectories.clear();
  files.clear();
  std::error_code error;
  std::filesystem::directory_iterator entries(Platform_Headless_HostPath(path.c_str()), error);
  for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
    const std::string name = entries->path().filename().string();
    if (name == "." || name == "..") {
      continue;
    }
    std::error_code kindError;
    if (entries->is_directory(kindError)) {
      subdirectories.push_back(name);
    } else {
      files.push_back(name);
    }
  }
  std::sort(subdirectories.begin(), subdirectories.end());
  std::sort(files.begin(), files.end());
}

int Platform_Headless_Directory::GetSubdirectoryCount() {
  return static_cast<int>(subdirectories.size());
}

const char* Platform_Headless_Directory::GetSubdirectory(int index) {
  return index >= 0 && index < GetSubdirectoryCount() ? subdirectories[index].c_str() : nullptr;
}

int Platform_Headless_Directory::GetFileCount() {
  return static_cast<int>(files.size());
}

const char* Platform_Headless_Directory::GetFile(int index) {
  return index >= 0 && index < GetFileCount() ? files[index].c_str() : nullptr;
}
