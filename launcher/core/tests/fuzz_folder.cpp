// Fuzz entry point for the folder side of the file system: the input describes a tree of
// folders and files, which is made in a scratch folder, mounted, and every listed file is
// found, sized and loaded before the folder is dismounted.
//
// The input is a list of records. A record's first byte says what it is: 0 a file (a name
// length byte, the name, a content length byte, the content), 1 a folder that the next
// records go into (a name length byte, the name), 2 back up one folder. Names keep every
// byte a folder can hold: '/' and NUL become '_', and "." and ".." are skipped.
#include <ftw.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "dir_ops.h"
#include "fuzz_mount.h"
#include "vfs.h"

namespace {

// Relative: the file system takes no absolute paths.
const std::string& ScratchFolder() {
  static std::string path;
  if (path.empty()) {
    path = "fuzz_folder_input_" + std::to_string(static_cast<long>(getpid()));
  }
  return path;
}

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) {
  remove(path);
  return 0;
}

void RemoveScratch() {
  nftw(ScratchFolder().c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

// Reads the next length-prefixed text of the input; false when the input ended.
bool TakeName(const uint8_t*& data, const uint8_t* end, std::string* name) {
  if (data >= end) return false;
  size_t length = *data++ % 48;
  if (length > static_cast<size_t>(end - data)) length = static_cast<size_t>(end - data);
  name->assign(reinterpret_cast<const char*>(data), length);
  data += length;
  for (char& c : *name) {
    if (c == '/' || c == 0) c = '_';
  }
  return true;
}

void MakeTree(const uint8_t* data, size_t size) {
  const uint8_t* end = data + size;
  std::vector<std::string> folders = {ScratchFolder()};
  mkdir(ScratchFolder().c_str(), 0700);
  int entries = 0;
  while (data < end && entries++ < 64) {
    const uint8_t kind = *data++ % 3;
    if (kind == 2) {
      if (folders.size() > 1) folders.pop_back();
      continue;
    }
    std::string name;
    if (!TakeName(data, end, &name)) break;
    const bool usable = !name.empty() && name != "." && name != "..";
    const std::string path = folders.back() + "/" + name;
    if (kind == 1) {
      if (usable && folders.size() < 12 && mkdir(path.c_str(), 0700) == 0) folders.push_back(path);
      continue;
    }
    size_t length = data < end ? *data++ : 0;
    if (length > static_cast<size_t>(end - data)) length = static_cast<size_t>(end - data);
    if (usable) {
      if (FILE* f = fopen(path.c_str(), "wb")) {
        if (length > 0) fwrite(data, 1, length, f);
        fclose(f);
      }
    }
    data += length;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  RemoveScratch();
  MakeTree(data, size);
  const char* path = ScratchFolder().c_str();
  vfs_create(dir_ops_table());
  // No file made here is larger than 255 bytes, and every one of them must load.
  fuzz_mount_and_load_everything(path, "/data", 255, true);
  vfs_destroy();
  RemoveScratch();
  return 0;
}
