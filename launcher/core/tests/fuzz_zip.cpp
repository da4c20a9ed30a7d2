// Fuzz entry point for the archive side of the file system: the input is written to a file,
// mounted as an archive, every listed file is found, sized and loaded, and the archive is
// dismounted.
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "dir_ops.h"
#include "vfs.h"
#include "vfs_internal.h"

// Files above this size are not loaded: the input cannot hold that much data, and the
// buffer would only exhaust the fuzzer's memory.
static const int kMaxLoad = 64 << 20;

static const char* input_path() {
  static std::string path;
  if (path.empty()) {
    path = "fuzz_zip_input_" + std::to_string(static_cast<long>(getpid())) + ".dat";
    atexit([] { remove(path.c_str()); });
  }
  return path.c_str();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* path = input_path();
  FILE* f = fopen(path, "wb");
  if (!f) return 0;
  if (size > 0) fwrite(data, 1, size, f);
  fclose(f);

  vfs_create(dir_ops_table());
  if (vfs_mount(path, "/f") == 0) {
    std::vector<std::string> paths;
    for (int i = 0; i < vfs_debug_path_slots(); ++i) {
      const char* text = vfs_debug_path_text(i);
      if (text && vfs_debug_path_is_file(i) == 1) paths.push_back(text);
    }
    for (const std::string& p : paths) {
      vfs_file_t file;
      if (vfs_find(&file, p.c_str()) != 0) abort();  // every listed file must be found
      int bytes = vfs_size(&file);
      if (bytes < 0) abort();
      if (bytes > kMaxLoad) continue;
      std::vector<uint8_t> buffer(static_cast<size_t>(bytes) + 1);
      vfs_load(buffer.data(), &file);
    }
    if (vfs_dismount(path, "/f") != 0) abort();
  }
  vfs_destroy();
  return 0;
}
