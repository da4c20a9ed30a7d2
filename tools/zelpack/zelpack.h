// zelpack: writes and lists the engine's "ZELMO_ARCHIVE" archives.
//
// Format (integers int32 little-endian, no gaps): the 13 characters "ZELMO_ARCHIVE", version
// 0, then the root directory record {nameLength, name, fileCount, file records, subdirectory
// count, directory records}, each file record {nameLength, name, offset, size}; the bytes of
// every file follow the directory, in record order. Full paths join names with '/' from the
// root's name down, so a root named "data" serves "data/player/idle_left.zlm".
//
// Writing is deterministic: the files and the subfolders of each folder are written in
// byte order of their names. A tree is refused, with a message and no output, when a name is
// empty, ".", "..", or holds '/', '\' or NUL; when two entries of one folder have names equal
// ignoring letter case; when folders nest deeper or full paths grow longer than the engine
// reads; and when the archive would be 2 GiB or more.
//
// The format part (zelpack_format.cpp) uses only the standard library and also builds into the
// engine's tests; the folder part (zelpack.cpp) reads a folder tree with std::filesystem.
#ifndef ZELPACK_H
#define ZELPACK_H

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace zelpack {

// The limits of the engine's reader, which the packer keeps to.
constexpr int kMaxDepth = 64;
constexpr int kMaxPathLength = 4095;
constexpr int64_t kMaxArchiveSize = INT64_C(2147483647);

// A folder or a file of the tree to pack. A file's bytes are held in `bytes`, or read from
// `source` (a path on disk, `size` bytes long) while the archive is written.
struct node_t {
  std::string name;
  bool is_folder = false;
  std::vector<uint8_t> bytes;
  std::string source;
  int64_t size = 0;
  std::vector<node_t> children;
};

node_t make_file(const std::string& name, const std::string& bytes);
node_t make_folder(const std::string& name, std::vector<node_t> children);

// One entry of an archive's listing: a folder (is_folder, offset and size 0) or a file.
struct entry_t {
  std::string path;
  bool is_folder = false;
  int64_t offset = 0;
  int64_t size = 0;
};

// The size the archive of root would have; false with a message when the tree is refused.
bool check_tree(const node_t& root, int64_t* archive_size, std::string* error);

// Writes the archive of root; false with a message when the tree is refused (nothing is
// written then) or a source file cannot be read as it was measured.
bool write_archive(const node_t& root, std::ostream& out, std::string* error);
bool write_archive(const node_t& root, std::vector<uint8_t>* out, std::string* error);

// Lists an archive's folders and files in record order; false with a message for bytes that
// are not a whole, sound archive.
bool list_archive(const uint8_t* data, size_t size, std::vector<entry_t>* entries,
                  std::string* error);

// Reads the folder tree at path (the root takes the folder's own name), with every file as a
// source to be read while writing.
bool read_folder(const std::string& path, node_t* root, std::string* error);

// read_folder, then write_archive into output (through a temporary file, so a refusal or a
// failure leaves no output and an older archive untouched).
bool pack_folder(const std::string& folder, const std::string& output, std::string* error);

}  // namespace zelpack

#endif
