#ifndef ZELMO_PLATFORM_WIN32_DIRECTORY_H
#define ZELMO_PLATFORM_WIN32_DIRECTORY_H

#include "Platform_Directory.h"

// One directory over the Win32 file functions, with the names of its subdirectories and
// files in the order Windows lists them ("." and ".." left out). The listing is read when the
// object is made and again on Rescan; it is not kept up to date in between.
class Platform_Win32_Directory : public Platform_Directory {
 public:
  // path may be null: such an object lists nothing and changes nothing.
  explicit Platform_Win32_Directory(const char* path);
  ~Platform_Win32_Directory() override;

  const char* GetPath() override;
  bool Exists() override;
  void Create() override;
  void Delete() override;
  void Rescan() override;
  int GetSubdirectoryCount() override;
  const char* GetSubdirectory(int index) override;
  int GetFileCount() override;
  const char* GetFile(int index) override;

 private:
  // Heap copies of bare names; no storage until the first name, then room for 64, doubled
  // whenever full.
  struct NameList {
    int count;
    int capacity;
    char** items;
  };

  static void AddName(NameList* list, const char* name);
  static void ClearNames(NameList* list);
  static const char* GetName(const NameList* list, int index);

  char* path;
  NameList subdirectories;
  NameList files;
};

#endif
