#ifndef ZELMO_PLATFORM_HEADLESS_DIRECTORY_H
#define ZELMO_PLATFORM_HEADLESS_DIRECTORY_H

#include <string>
#include <vector>

#include "Platform_Directory.h"

// One host directory (path as for Platform_Headless_File). The listing holds the entries'
// own names in byte order, whatever order the host gives: directories as subdirectories,
// every other entry as a file; "." and ".." never appear. A directory that does not exist
// lists nothing.
class Platform_Headless_Directory : public Platform_Directory {
 public:
  // path may be null: such a directory lists nothing and is never made.
  explicit Platform_Headless_Directory(const char* path);

  const char* GetPath() override;
  bool Exists() override;
  // One level: the parent must exist.
  void Create() override;
  // Only an empty directory goes.
  void Delete() override;
  void Rescan() override;
  int GetSubdirectoryCount() override;
  const char* GetSubdirectory(int index) override;
  int GetFileCount() override;
  const char* GetFile(int index) override;

 private:
  bool hasPath;
  std::string path;
  std::vector<std::string> subdirectories;
  std::vector<std::string> files;
};

#endif
