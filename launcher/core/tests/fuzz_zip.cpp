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
#include "fuzz_mount.h"
#include "vfs.h"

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
  fuzz_mount_and_load_everything(path, "/f", kMaxLoad, false);
  vfs_destroy();
  return 0;
}
