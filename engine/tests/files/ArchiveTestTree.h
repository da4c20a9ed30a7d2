#ifndef ZELMO_TESTS_ARCHIVETESTTREE_H
#define ZELMO_TESTS_ARCHIVETESTTREE_H

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ArchiveFile.h"
#include "zelpack.h"

// A tree with nested folders, an empty file, binary bytes and names of mixed case, packed by
// the project's packer. Files lists every file's full path and bytes.
struct ArchiveTestTree {
  zelpack::node_t root;
  std::vector<std::pair<std::string, std::string>> files;

  ArchiveTestTree() {
    std::string binary;
    for (int i = 0; i < 300; i++) {
      binary.push_back(static_cast<char>(i * 7));
    }
    using zelpack::make_file;
    using zelpack::make_folder;
    root = make_folder(
        "data",
        {make_file("readme.txt", "hello"), make_file("empty.bin", ""),
         make_folder("player", {make_file("idle_left.zlm", binary),
                                make_folder("Walk", {make_file("Frame1.zlm", "walk one"),
                                                     make_file("frame2.zlm", "walk two")})}),
         make_folder(
             "levels",
             {make_folder("floor1",
                          {make_folder("deep", {make_folder("er", {make_file("x.bin", "deep")})}),
                           make_file("walls.txt", "#####")})})});
    files = {{"data/readme.txt", "hello"},
             {"data/empty.bin", ""},
             {"data/player/idle_left.zlm", binary},
             {"data/player/Walk/Frame1.zlm", "walk one"},
             {"data/player/Walk/frame2.zlm", "walk two"},
             {"data/levels/floor1/walls.txt", "#####"},
             {"data/levels/floor1/deep/er/x.bin", "deep"}};
  }

  std::vector<uint8_t> Pack() const {
    std::vector<uint8_t> bytes;
    std::string error;
    zelpack::write_archive(root, &bytes, &error);
    return bytes;
  }
};

// The path with every letter's case swapped.
inline std::string SwapCase(const std::string& text) {
  std::string swapped = text;
  for (char& c : swapped) {
    if (c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 32);
    } else if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c + 32);
    }
  }
  return swapped;
}

// Reads an entry from its position to its end, in uneven chunks.
inline std::string ReadAll(ArchiveFile* entry) {
  std::string bytes;
  char chunk[7];
  int read;
  while ((read = entry->Read(chunk, static_cast<int>(sizeof chunk))) > 0) {
    bytes.append(chunk, static_cast<size_t>(read));
  }
  return bytes;
}

#endif
