/*
 * Reads a directory's entries into two lists of heap-copied names, which the getters then serve
 * without touching the disk. The constructor makes the first scan, and each Rescan replaces both
 * lists, so name pointers handed out earlier are invalid afterwards. Create and Delete act on the
 * disk alone and leave the lists as they were.
 */
#include "Platform_Win32_Directory.h"

#include <windows.h>

#include <cstring>

#include "Platform_Win32_Text.h"

Platform_Win32_Directory::Platform_Win32_Directory(const char* pathText)
    : path(Platform_Win32_CopyText(pathText)) {
  if (!pathText) {
    Platform_Win32_DebugText("No path specified!\n");
  }
  subdirectories.count = 0;
  subdirectories.capacity = 0;
  subdirectories.items = nullptr;
  // Copies the empty state, null pointer included, so the lists share no storage. Both must be set
  // before Rescan, which clears them first.
  files = subdirectories;
  Rescan();
}

Platform_Win32_Directory::~Platform_Win32_Directory() {
  SystemSeam::Free(path);
  ClearNames(&subdirectories);
  ClearNames(&files);
  SystemSeam::Free(subdirectories.items);
  SystemSeam::Free(files.items);
}

const char* Platform_Win32_Directory::GetPath() {
  return path;
}

bool Platform_Win32_Directory::Exists() {
  if (!path) {
    return false;
  }
  WIN32_FIND_DATAA entry;
  HANDLE search = FindFirstFileA(path, &entry);
  if (search == INVALID_HANDLE_VALUE) {
    return false;
  }
  FindClose(search);
  // A plain file of that name does not count as the directory.
  return (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

void Platform_Win32_Directory::Create() {
  if (path) {
    // Makes the last path component only, and the result is not reported; Exists tells whether the
    // directory is there.
    CreateDirectoryA(path, nullptr);
  }
}

void Platform_Win32_Directory::Delete() {
  if (path) {
    // Windows removes a directory only when it is empty.
    RemoveDirectoryA(path);
  }
}

void Platform_Win32_Directory::Rescan() {
  if (!path) {
    return;
  }
  ClearNames(&subdirectories);
  ClearNames(&files);

  size_t length = std::strlen(path);
  // Three more bytes hold the slash, the star and the terminating zero: the path "data" needs 4 +
  // 3 = 7. On failure the lists stay empty.
  char* pattern = static_cast<char*>(SystemSeam::Allocate(length + 3, 1));
  if (!pattern) {
    return;
  }
  std::memcpy(pattern, path, length);
  std::memcpy(pattern + length, "/*", 3);

  WIN32_FIND_DATAA entry;
  HANDLE search = FindFirstFileA(pattern, &entry);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        if (lstrcmpiA(entry.cFileName, ".") != 0 && lstrcmpiA(entry.cFileName, "..") != 0) {
          AddName(&subdirectories, entry.cFileName);
        }
      } else {
        AddName(&files, entry.cFileName);
      }
    } while (FindNextFileA(search, &entry));
    FindClose(search);
  }
  SystemSeam::Free(pattern);
}

int Platform_Win32_Directory::GetSubdirectoryCount() {
  return subdirectories.count;
}

const char* Platform_Win32_Directory::GetSubdirectory(int index) {
  return GetName(&subdirectories, index);
}

int Platform_Win32_Directory::GetFileCount() {
  return files.count;
}

const char* Platform_Win32_Directory::GetFile(int index) {
  return GetName(&files, index);
}

void Platform_Win32_Directory::AddName(NameList* list, const char* name) {
  if (list->count == list->capacity) {
    int capacity = list->capacity == 0 ? 64 : list->capacity * 2;
    // The result is checked before it replaces list->items, so after a failure the list still has
    // its old array and names.
    void* items = SystemSeam::Reallocate(list->items, static_cast<size_t>(capacity), sizeof(char*));
    if (!items) {
      // Out of memory: the listing goes on without this name.
      return;
    }
    list->items = static_cast<char**>(items);
    list->capacity = capacity;
  }
  char* copy = Platform_Win32_CopyText(name);
  if (copy) {
    // The count rises only for a copy that succeeded, so no null name enters the list.
    list->items[list->count++] = copy;
  }
}

void Platform_Win32_Directory::ClearNames(NameList* list) {
  for (int i = 0; i < list->count; i++) {
    SystemSeam::Free(list->items[i]);
  }
  // The array and its capacity stay for the next scan; the destructor frees the array itself.
  list->count = 0;
}

const char* Platform_Win32_Directory::GetName(const NameList* list, int index) {
  if (index < 0 || index >= list->count) {
    return nullptr;
  }
  return list->items[index];
}
