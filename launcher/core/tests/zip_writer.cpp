// Test helpers: scratch folders, file bytes, and archives written with minizip's zip.h.
#include <minizip/zip.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "test_support.h"

namespace fs = std::filesystem;

// The process id in the name keeps two test processes running at once out of each other's folder:
// name "vfs" in process 4242 gives "scratch_vfs_4242", relative to the current folder.
ScratchFolder::ScratchFolder(const std::string& name) {
  path_ = "scratch_" + name + "_" + std::to_string(static_cast<long>(getpid()));
  std::error_code ec;
  // Leftovers are cleared with the error-code overload, which does not throw for file system
  // errors, while a failed creation on the next line throws.
  fs::remove_all(path_, ec);
  fs::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

void ScratchFolder::write(const std::string& relative, const std::string& bytes) const {
  fs::path full = fs::path(path_) / relative;
  fs::create_directories(full.parent_path());
  write_file_bytes(full.string(), bytes);
}

void ScratchFolder::make_folder(const std::string& relative) const {
  fs::create_directories(fs::path(path_) / relative);
}

bool write_file_bytes(const std::string& path, const std::string& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose comes first in the expression so that the file is closed even after a short write; it
  // also flushes, so a late write error still gives false.
  return std::fclose(f) == 0 && ok;
}

// An empty result stands both for a file that cannot be opened and for one without bytes.
std::string read_file_bytes(const std::string& path) {
  std::string bytes;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return bytes;
  char chunk[4096];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.append(chunk, n);
  std::fclose(f);
  return bytes;
}

bool write_zip(const std::string& path, const std::vector<ZipEntrySpec>& entries) {
  zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
  if (!zip) return false;
  bool ok = true;
  for (const ZipEntrySpec& e : entries) {
    zip_fileinfo info;
    std::memset(&info, 0, sizeof info);
    info.external_fa = e.external;
    int method = e.deflate ? Z_DEFLATED : 0;
    int level = e.deflate ? Z_BEST_COMPRESSION : 0;
    // After the first failure ok stays false, so the remaining entries are skipped and zipClose
    // below still runs.
    ok = ok && zipOpenNewFileInZip(zip, e.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                   method, level) == ZIP_OK;
    if (ok && !e.data.empty()) {
      ok = zipWriteInFileInZip(zip, e.data.data(), static_cast<unsigned>(e.data.size())) == ZIP_OK;
    }
    ok = ok && zipCloseFileInZip(zip) == ZIP_OK;
  }
  return zipClose(zip, nullptr) == ZIP_OK && ok;
}

// Counts from zero and lets matches overlap, because the search resumes one byte after the last
// match: "aa" in "aaa" is at 0 for n = 0 and at 1 for n = 1.
size_t find_nth(const std::string& bytes, const std::string& needle, int n) {
  size_t at = 0;
  for (int i = 0;; ++i) {
    at = bytes.find(needle, at);
    if (at == std::string::npos || i == n) return at;
    at += 1;
  }
}

// Overwrites four existing bytes, lowest first, so 0x12345678 becomes 78 56 34 12; at + 4 must not
// exceed the text's size.
void put_u32(std::string& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i)
    bytes[at + static_cast<size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
}
