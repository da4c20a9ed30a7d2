#ifndef OSTRAVEL_LAUNCHER_CORE_TESTS_FUZZ_MOUNT_H
#define OSTRAVEL_LAUNCHER_CORE_TESTS_FUZZ_MOUNT_H
// Shared by the file system's fuzz entry points: mounts path at mount_point, finds, sizes and
// loads every file the mount listed (those above max_load bytes are only sized), and
// dismounts. A listed file that cannot be found, a negative size or a failed dismount aborts;
// so does a failed load when loads_must_succeed. A mount that fails does nothing.
#include <stdint.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "vfs.h"
#include "vfs_internal.h"

inline void fuzz_mount_and_load_everything(const char* path, const char* mount_point, int max_load,
                                           bool loads_must_succeed) {
  if (vfs_mount(path, mount_point) != 0) return;
  std::vector<std::string> paths;
  for (int i = 0; i < vfs_debug_path_slots(); ++i) {
    const char* text = vfs_debug_path_text(i);
    if (text && vfs_debug_path_is_file(i) == 1) paths.push_back(text);
  }
  for (const std::string& p : paths) {
    vfs_file_t file;
    if (vfs_find(&file, p.c_str()) != 0) abort();  // every listed file must be found
    const int bytes = vfs_size(&file);
    if (bytes < 0) abort();
    if (bytes > max_load) continue;
    std::vector<uint8_t> buffer(static_cast<size_t>(bytes) + 1);
    if (vfs_load(buffer.data(), &file) != 0 && loads_must_succeed) abort();
  }
  if (vfs_dismount(path, mount_point) != 0) abort();
}

#endif
