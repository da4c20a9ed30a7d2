// Directory layer over the Win32 file search (FindFirstFileA / FindNextFileA / FindClose):
// mingw's own dirent carries no mode, so the entries are filled here from the attributes.
#include <stdlib.h>
#include <string.h>
#include <windows.h>

#include "dir_ops.h"

struct dir_t {
  HANDLE find;  // INVALID_HANDLE_VALUE for a folder with nothing in it
  int pending;  // 1 while data holds an entry not yet handed out
  WIN32_FIND_DATAA data;
  dir_entry_t entry;
};

dir_t* dir_open(const char* path) {
  if (!path) return NULL;
  size_t length = strlen(path);
  char* pattern = (char*)malloc(length + 3);
  if (!pattern) return NULL;
  memcpy(pattern, path, length);
  size_t at = length;
  if (at > 0 && path[at - 1] != '/' && path[at - 1] != '\\') pattern[at++] = '\\';
  pattern[at++] = '*';
  pattern[at] = '\0';
  dir_t* dir = (dir_t*)calloc(1, sizeof(dir_t));
  if (!dir) {
    free(pattern);
    return NULL;
  }
  dir->find = FindFirstFileA(pattern, &dir->data);
  free(pattern);
  if (dir->find == INVALID_HANDLE_VALUE) {
    // A folder that exists but holds nothing (a drive's root) lists as empty.
    if (GetLastError() != ERROR_FILE_NOT_FOUND) {
      free(dir);
      return NULL;
    }
  } else {
    dir->pending = 1;
  }
  return dir;
}

dir_entry_t* dir_read(dir_t* dir) {
  if (!dir || dir->find == INVALID_HANDLE_VALUE) return NULL;
  for (;;) {
    if (!dir->pending && !FindNextFileA(dir->find, &dir->data)) return NULL;
    dir->pending = 0;
    size_t name_length = strnlen(dir->data.cFileName, sizeof dir->data.cFileName);
    if (name_length >= sizeof dir->entry.d_name) continue;
    memcpy(dir->entry.d_name, dir->data.cFileName, name_length);
    dir->entry.d_name[name_length] = '\0';
    DWORD attributes = dir->data.dwFileAttributes;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
      dir->entry.d_mode = DIR_MODE_FOLDER;
    } else if (attributes & FILE_ATTRIBUTE_DEVICE) {
      dir->entry.d_mode = 0;
    } else {
      dir->entry.d_mode = DIR_MODE_FILE;
    }
    return &dir->entry;
  }
}

int dir_close(dir_t* dir) {
  if (!dir) return -1;
  int result = 0;
  if (dir->find != INVALID_HANDLE_VALUE && !FindClose(dir->find)) result = -1;
  free(dir);
  return result;
}
