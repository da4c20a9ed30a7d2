// Helpers shared by the core tests: a scratch folder below the working directory (the file
// system takes relative paths only), whole-file reads and writes, and a ZIP writer over
// minizip's zip.h that sets each entry's external attributes.
#ifndef OSTRAVEL_CORE_TEST_SUPPORT_H
#define OSTRAVEL_CORE_TEST_SUPPORT_H

#include <cstdint>
#include <string>
#include <vector>

// A folder named after the test, created empty and removed with everything below it.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& name);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& path() const { return path_; }
  // path() + "/" + relative
  std::string at(const std::string& relative) const { return path_ + "/" + relative; }
  // Writes a file below the folder, creating its parent folders.
  void write(const std::string& relative, const std::string& bytes) const;
  void make_folder(const std::string& relative) const;

 private:
  std::string path_;
};

bool write_file_bytes(const std::string& path, const std::string& bytes);
std::string read_file_bytes(const std::string& path);

// DOS attribute bytes of archive entries, and a Unix "-rw-r--r--" mode in the high half.
enum : uint32_t {
  kZipFile = 0x20,
  kZipFolder = 0x10,
  kZipUnixFile = 0x81A40000u,
};

struct ZipEntrySpec {
  std::string name;
  std::string data;
  uint32_t external;
  int deflate;  // 0 stored, 1 deflated
};

// Writes an archive with the entries in order; false when minizip fails.
bool write_zip(const std::string& path, const std::vector<ZipEntrySpec>& entries);

// Offset of the n-th occurrence of needle in bytes, or std::string::npos.
size_t find_nth(const std::string& bytes, const std::string& needle, int n);

void put_u32(std::string& bytes, size_t at, uint32_t value);

#endif
