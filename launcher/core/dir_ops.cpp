// The directory-operations table over the directory layer, and the two entry adapters.
#include "dir_ops.h"

static void* ops_open(const char* path) {
  return dir_open(path);
}

static int ops_close(void* dir) {
  return dir_close((dir_t*)dir);
}

static void* ops_read(void* dir) {
  return dir_read((dir_t*)dir);
}

static const vfs_dir_ops_t s_dir_ops = {ops_open, ops_close, ops_read, dir_entry_name,
                                        dir_entry_kind};

const char* dir_entry_name(void* entry) {
  return entry ? ((const dir_entry_t*)entry)->d_name : "";
}

int dir_entry_kind(void* entry) {
  if (!entry) return -1;
  const uint32_t type = ((const dir_entry_t*)entry)->d_mode & DIR_MODE_TYPE_MASK;
  if (type == DIR_MODE_FILE) return 0;
  if (type == DIR_MODE_FOLDER) return 1;
  return -1;
}

const vfs_dir_ops_t* dir_ops_table(void) {
  return &s_dir_ops;
}
