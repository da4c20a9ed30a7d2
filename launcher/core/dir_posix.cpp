// Directory layer over POSIX dirent, with each entry's mode filled by stat (links followed).
#include <dirent.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#include "dir_ops.h"

struct dir_t {
  DIR* dir;
  char* path;  // the folder, for the stat of each entry
  size_t path_length;
  dir_entry_t entry;
};

dir_t* dir_open(const char* path) {
  if (!path) return NULL;
  DIR* d = opendir(path);
  if (!d) return NULL;
  dir_t* dir = (dir_t*)calloc(1, sizeof(dir_t));
  size_t length = strlen(path);
  char* copy = (char*)malloc(length + 1);
  if (!dir || !copy) {
    free(dir);
    free(copy);
    closedir(d);
    return NULL;
  }
  memcpy(copy, path, length + 1);
  dir->dir = d;
  dir->path = copy;
  dir->path_length = length;
  return dir;
}

dir_entry_t* dir_read(dir_t* dir) {
  if (!dir) return NULL;
  while (struct dirent* e = readdir(dir->dir)) {
    size_t name_length = strlen(e->d_name);
    if (name_length >= sizeof dir->entry.d_name) continue;
    memcpy(dir->entry.d_name, e->d_name, name_length + 1);
    dir->entry.d_mode = 0;
    char* full = (char*)malloc(dir->path_length + 1 + name_length + 1);
    if (full) {
      memcpy(full, dir->path, dir->path_length);
      full[dir->path_length] = '/';
      memcpy(full + dir->path_length + 1, e->d_name, name_length + 1);
      struct stat st;
      if (stat(full, &st) == 0) {
        if (S_ISREG(st.st_mode)) {
          dir->entry.d_mode = DIR_MODE_FILE;
        } else if (S_ISDIR(st.st_mode)) {
          dir->entry.d_mode = DIR_MODE_FOLDER;
        } else {
          dir->entry.d_mode = (uint32_t)st.st_mode & 0x7000u;  // some other kind
        }
      }
      free(full);
    }
    return &dir->entry;
  }
  return NULL;
}

int dir_close(dir_t* dir) {
  if (!dir) return -1;
  int result = closedir(dir->dir);
  free(dir->path);
  free(dir);
  return result == 0 ? 0 : -1;
}
