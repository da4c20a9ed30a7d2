// The generated data.dat: the entries the launcher lists as files under "/data", their
// contents, and the packer's determinism and refusal of bad input.
#include <gtest/gtest.h>
#include <unzip.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "test_files.h"

namespace {

// Checks the packed archive from two sides: by reading it back with minizip and by running the
// packer again. read_archive turns the zip into a list of entry_t, which the first test compares
// with the sorted expected names and with the source files on disk. The other tests build a
// command line from data paths, run it through run_pack, and judge the packer by its exit status
// and by the bytes at a temporary path.
struct entry_t {
  std::string name;
  uLong external;
  uLong made_by;
  uLong method;
  std::vector<uint8_t> bytes;
};

// Lists and extracts every entry (with minizip's CRC check). Returns false on any error.
bool read_archive(const std::string& path, std::vector<entry_t>& entries) {
  entries.clear();
  unzFile zip = unzOpen64(path.c_str());
  if (!zip) return false;
  bool ok = unzGoToFirstFile(zip) == UNZ_OK;
  while (ok) {
    unz_file_info64 info;
    char name[256];
    if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) {
      ok = false;
      break;
    }
    entry_t e{name, info.external_fa, info.version, info.compression_method, {}};
    e.bytes.resize((size_t)info.uncompressed_size);
    if (unzOpenCurrentFile(zip) != UNZ_OK) {
      ok = false;
      break;
    }
    const int n =
        e.bytes.empty() ? 0 : unzReadCurrentFile(zip, e.bytes.data(), (unsigned)e.bytes.size());
    // A short or failed read gives n a different value from the expected size, so the close is
    // skipped and the entry counts as bad. An empty entry passes with 0 == 0.
    ok = n == (int)e.bytes.size() && unzCloseCurrentFile(zip) == UNZ_OK;  // CRC checked here
    entries.push_back(e);
    const int next = unzGoToNextFile(zip);
    // Running out of entries is the normal end, so it leaves before the next line could turn ok
    // false; ok then still holds the last entry's result.
    if (next == UNZ_END_OF_LIST_OF_FILE) break;
    ok = ok && next == UNZ_OK;
  }
  unzClose(zip);
  return ok;
}

std::vector<std::string> expected_names() {
  std::vector<std::string> names = preview_names();
  names.push_back("font.fnt");
  names.push_back("fontbig.fnt");
  names.push_back("music.ogg");
  // The archive test compares whole vectors, so this order must match the archive's byte-wise name
  // order.
  std::sort(names.begin(), names.end());
  return names;
}

int run_pack(const std::string& arguments) {
  const std::string command = std::string(LAUNCHER_PACK) + " " + arguments + " 2>/dev/null";
  // This is the raw status from system(), not a plain exit code, so callers compare it only with
  // zero.
  return std::system(command.c_str());
}

std::string temp_path(const std::string& name) {
  return testing::TempDir() + "/launcher_pack_" +
         std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" + name;
}

TEST(LauncherArchive, HoldsTheDataFilesAsDosFileEntries) {
  std::vector<entry_t> entries;
  ASSERT_TRUE(read_archive(LAUNCHER_ARCHIVE, entries));
  std::vector<std::string> names;
  for (const entry_t& e : entries) names.push_back(e.name);
  // Sorted order, the 29 names the menu asks for, no folders.
  EXPECT_EQ(names, expected_names());
  for (const entry_t& e : entries) {
    SCOPED_TRACE(e.name);
    // The mask keeps the directory bit (0x10) and the archive bit (0x20): 0x21 passes because
    // read-only is ignored, while 0x30 or 0x10 fails.
    EXPECT_EQ(e.external & 0x30, 0x20u) << "the launcher lists only archive-bit entries as files";
    // The high byte of the zip "made by" field names the host system, and 0 is DOS; 0x0314 would
    // give 3, Unix, and fail.
    EXPECT_EQ(e.made_by >> 8, 0u) << "attributes must read as DOS attributes";
    EXPECT_EQ(e.method, (uLong)Z_DEFLATED);
    EXPECT_EQ(e.bytes, read_bytes(data_path(e.name)));
  }
}

TEST(LauncherArchive, PackingIsDeterministic) {
  // The same files in another order on the command line, at another time: the same bytes.
  std::string forward, backward;
  const std::vector<std::string> names = expected_names();
  for (const std::string& n : names) forward += " " + data_path(n);
  for (auto it = names.rbegin(); it != names.rend(); ++it) backward += " " + data_path(*it);
  const std::string a = temp_path("a.zip"), b = temp_path("b.zip");
  ASSERT_EQ(run_pack(a + forward), 0);
  ASSERT_EQ(run_pack(b + backward), 0);
  EXPECT_EQ(read_bytes(a), read_bytes(b));
  // Matching the archive made earlier by the build also shows that no packing time reaches the
  // bytes.
  EXPECT_EQ(read_bytes(a), read_bytes(LAUNCHER_ARCHIVE));
  std::remove(a.c_str());
  std::remove(b.c_str());
}

TEST(LauncherArchive, PackerRefusesBadInputAndLeavesNoArchive) {
  const std::string out = temp_path("bad.zip");
  const std::string font = data_path("font.fnt");
  const struct {
    const char* what;
    std::string inputs;
  } cases[] = {
      {"two inputs with one entry name", font + " " + font},
      {"a missing input", font + " " + data_path("no-such-file.png")},
      {"no input at all", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears any leftover output first, so that bytes found afterwards can only come from this
    // case's run.
    std::remove(out.c_str());
    EXPECT_NE(run_pack(out + " " + c.inputs), 0);
    EXPECT_TRUE(read_bytes(out).empty());
  }
}

}  // namespace
