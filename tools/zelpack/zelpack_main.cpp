// zelpack pack <folder> <archive>: packs a folder tree into an engine archive; the root
//   folder takes the folder's own name ("assets/data" gives paths "data/...").
// zelpack list <archive>: prints the archive's folders and files with sizes and offsets.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "zelpack.h"

static int usage() {
  std::fprintf(stderr,
               "usage: zelpack pack <folder> <archive>\n"
               "       zelpack list <archive>\n");
  return 2;
}

int main(int argc, char** argv) {
  if (argc < 2) {
    return usage();
  }
  const std::string command = argv[1];
  std::string error;
  if (command == "pack" && argc == 4) {
    if (!zelpack::pack_folder(argv[2], argv[3], &error)) {
      std::fprintf(stderr, "zelpack: %s\n", error.c_str());
      return 1;
    }
    return 0;
  }
  if (command == "list" && argc == 3) {
    std::ifstream in(argv[2], std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "zelpack: cannot read \"%s\"\n", argv[2]);
      return 1;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    std::vector<zelpack::entry_t> entries;
    if (!zelpack::list_archive(bytes.data(), bytes.size(), &entries, &error)) {
      std::fprintf(stderr, "zelpack: %s: %s\n", argv[2], error.c_str());
      return 1;
    }
    for (const zelpack::entry_t& entry : entries) {
      if (entry.is_folder) {
        std::printf("%s/\n", entry.path.c_str());
      } else {
        std::printf("%s %lld bytes at %lld\n", entry.path.c_str(),
                    static_cast<long long>(entry.size), static_cast<long long>(entry.offset));
      }
    }
    return 0;
  }
  return usage();
}
