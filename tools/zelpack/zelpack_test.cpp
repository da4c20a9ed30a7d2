/*
 * Exercises the packer from the in-memory tree up to the built tool. The tests on trees build
 * node_t values with make_file and make_folder, pass them to check_tree or write_archive, and read
 * the bytes back with list_archive. The tests on disk fill a TempFolder and go through pack_folder
 * or the command line. With ZELPACK_WITH_ENGINE set, a last test mounts a packed archive in the
 * engine's own ArchiveManager, so writer and reader are checked against each other and not just
 * against the packer's own lister.
 */
#include "zelpack.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#if ZELPACK_WITH_ENGINE
#include "ArchiveManager.h"
#include "Asset.h"
#include "FakePlatform.h"
#endif

namespace fs = std::filesystem;
using zelpack::make_file;
using zelpack::make_folder;
using zelpack::node_t;

namespace {

// A fresh folder below the system's temporary folder, removed at the end of the test.
class TempFolder {
 public:
  TempFolder() {
    // The process id separates test processes running side by side, and the counter separates
    // folders made within one process.
    static int serial = 0;
    path = fs::temp_directory_path() /
           ("zelpack-test-" + std::to_string(getpid()) + "-" + std::to_string(serial++));
    // A process id can come round again, so whatever an earlier run left under the same name is
    // cleared before the folder is created.
    fs::remove_all(path);
    fs::create_directories(path);
  }
  // Runs also when a failed ASSERT returns early from the test body.
  ~TempFolder() { fs::remove_all(path); }

  // Creates missing parent folders and replaces an existing file. Binary mode keeps the bytes as
  // given.
  void Write(const std::string& relative, const std::string& bytes) const {
    const fs::path file = path / relative;
    fs::create_directories(file.parent_path());
    // The stream is a temporary, so the file is flushed and closed by the end of this statement
    // and can be read or packed right after.
    std::ofstream(file, std::ios::binary) << bytes;
  }

  fs::path path;
};

// A file that is missing or cannot be opened gives an empty string, the same as an empty file, so
// callers that care about existence check it separately.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TEST(Zelpack, RefusesTreesTheEngineCannotServe) {
  node_t big = make_file("big.bin", "");
  // The source does not exist, so the expected size message can only come if the size is judged
  // before the contents are opened.
  big.source = "/nonexistent/never-read";
  // The contents alone are one byte short of 2 GiB; the header and the directory records push the
  // archive over.
  big.size = INT64_C(2147483647);
  std::string deepPath;
  node_t deep = make_folder("d", {});
  // The loop wraps the innermost folder kMaxDepth + 1 times, giving a chain of kMaxDepth + 2
  // folders.
  for (int i = 0; i < zelpack::kMaxDepth + 1; i++) {
    deep = make_folder("d", {deep});
  }
  // Used for a folder and for a file inside it: 4 + 1 + 2100 + 1 + 2100 makes a path of 4206
  // characters.
  const std::string longName(2100, 'n');
  // The message is a fragment looked for in the error, which proves that the tree was refused for
  // the intended reason and not by some other check. The NUL case passes an explicit length
  // because a plain literal would end at the NUL and become the valid name "a".
  struct Case {
    const char* what;
    node_t root;
    const char* message;
  } cases[] = {
      {"an empty file name", make_folder("data", {make_file("", "x")}), "empty name"},
      {"an empty folder name", make_folder("data", {make_folder("", {})}), "empty name"},
      {"a file named .", make_folder("data", {make_file(".", "x")}), "\".\" or \"..\""},
      {"a folder named ..", make_folder("data", {make_folder("..", {})}), "\".\" or \"..\""},
      {"a slash", make_folder("data", {make_file("a/b", "x")}), "holding '/'"},
      {"a backslash", make_folder("data", {make_file("a\\b", "x")}), "holding '\\'"},
      {"a NUL", make_folder("data", {make_file(std::string("a\0b", 3), "x")}), "NUL"},
      {"siblings equal ignoring case",
       make_folder("data", {make_file("Idle.zlm", "1"), make_file("idle.ZLM", "2")}),
       "differ only in letter case"},
      {"a file and a folder equal ignoring case",
       make_folder("data", {make_file("player", "1"), make_folder("Player", {})}),
       "differ only in letter case"},
      {"an unnamed root", make_folder("", {make_file("a", "x")}), "root folder"},
      {"a root named ..", make_folder("..", {}), "root folder"},
      {"an archive of 2 GiB", make_folder("data", {big}), "below 2 GiB"},
      {"folders nested too deep", deep, "nest deeper"},
      {"a path too long", make_folder("data", {make_folder(longName, {make_file(longName, "x")})}),
       "longer than"},
  };
  for (const Case& c : cases) {
    std::ostringstream out;
    std::string error;
    EXPECT_FALSE(zelpack::write_archive(c.root, out, &error)) << c.what;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    // Refusal has to come before the first byte is written, so a caller's stream is never left
    // with half an archive.
    EXPECT_TRUE(out.str().empty()) << c.what;
  }
}

TEST(Zelpack, SizeLimitIsJustBelowTwoGiB) {
  node_t file = make_file("big.bin", "");
  file.source = "/nonexistent/never-read";
  // Header 17, root record 4 + 4 + 4 + 4, file record 4 + 7 + 4 + 4.
  const int64_t overhead = 17 + 16 + 19;
  // Chosen so that contents plus the 52 bytes of overhead land exactly on the limit, which is
  // still accepted. A change to the record layout must be carried into the overhead sum.
  file.size = zelpack::kMaxArchiveSize - overhead;
  int64_t size = 0;
  std::string error;
  EXPECT_TRUE(zelpack::check_tree(make_folder("data", {file}), &size, &error)) << error;
  EXPECT_EQ(size, zelpack::kMaxArchiveSize);
  // One byte more is the smallest size that must fail.
  file.size++;
  EXPECT_FALSE(zelpack::check_tree(make_folder("data", {file}), &size, &error));
}

// The same tree in any order gives the same bytes, its entries sorted by name.
TEST(Zelpack, WritesDeterministicallyInSortedOrder) {
  // The names are picked to pin down the order: "B.txt2" precedes "b.txt" only when bytes are
  // compared, since ignoring case the shorter name would come first.
  const node_t one =
      make_folder("data", {make_file("b.txt", "B"),
                           make_folder("sub", {make_file("z", "Z"), make_file("a", "A")}),
                           make_file("B.txt2", "C"), make_folder("Alpha", {})});
  const node_t two =
      make_folder("data", {make_folder("Alpha", {}), make_file("B.txt2", "C"),
                           make_folder("sub", {make_file("a", "A"), make_file("z", "Z")}),
                           make_file("b.txt", "B")});
  std::vector<uint8_t> first;
  std::vector<uint8_t> second;
  std::string error;
  ASSERT_TRUE(zelpack::write_archive(one, &first, &error)) << error;
  ASSERT_TRUE(zelpack::write_archive(two, &second, &error)) << error;
  EXPECT_EQ(first, second);
  std::vector<zelpack::entry_t> entries;
  ASSERT_TRUE(zelpack::list_archive(first.data(), first.size(), &entries, &error)) << error;
  std::vector<std::string> paths;
  for (const zelpack::entry_t& entry : entries) {
    paths.push_back(entry.path + (entry.is_folder ? "/" : ""));
  }
  // Within a folder the files come before the subfolders, so "Alpha" follows "b.txt", and a
  // subfolder's contents follow its own entry.
  EXPECT_EQ(paths, std::vector<std::string>({"data/", "data/B.txt2", "data/b.txt", "data/Alpha/",
                                             "data/sub/", "data/sub/a", "data/sub/z"}));
  // The bytes follow the directory in record order.
  EXPECT_EQ(entries[1].offset + 1, entries[2].offset);
  // Reading from the last file's offset to the end gives just its one byte, so nothing trails the
  // contents.
  EXPECT_EQ(std::string(first.begin() + entries[6].offset, first.end()), "Z");
}

TEST(Zelpack, ListingRefusesDamagedArchives) {
  std::vector<uint8_t> bytes;
  std::string error;
  ASSERT_TRUE(zelpack::write_archive(make_folder("data", {make_file("a", "abc")}), &bytes, &error));
  std::vector<zelpack::entry_t> entries;
  // Tries every cut, from no bytes to one byte short. The later cuts leave the directory whole and
  // shorten only the contents, so offsets and sizes must be checked against the length too. A
  // failed listing must hand back no partial entries.
  for (size_t length = 0; length < bytes.size(); length++) {
    EXPECT_FALSE(zelpack::list_archive(bytes.data(), length, &entries, &error)) << length;
    EXPECT_TRUE(entries.empty());
  }
  EXPECT_TRUE(zelpack::list_archive(bytes.data(), bytes.size(), &entries, &error));
  // The length is right again, so only the altered first byte can cause the refusal.
  bytes[0] = 'X';
  EXPECT_FALSE(zelpack::list_archive(bytes.data(), bytes.size(), &entries, &error));
  EXPECT_NE(error.find("magic"), std::string::npos);
}

TEST(Zelpack, RefusedFolderLeavesNoOutput) {
  TempFolder temp;
  temp.Write("data/player/Idle.zlm", "1");
  temp.Write("data/player/idle.zlm", "2");
  const fs::path output = temp.path / "data.dat";
  // Stands for an archive from an earlier run; a refused pack must leave it as it was, with no
  // ".part" file beside it.
  std::ofstream(output, std::ios::binary) << "older";
  std::string error;
  EXPECT_FALSE(zelpack::pack_folder((temp.path / "data").string(), output.string(), &error));
  EXPECT_NE(error.find("letter case"), std::string::npos) << error;
  EXPECT_EQ(ReadFile(output), "older");
  EXPECT_FALSE(fs::exists(output.string() + ".part"));
  EXPECT_FALSE(zelpack::pack_folder((temp.path / "missing").string(), output.string(), &error));
}

// The tool itself: pack, list, and a refusal with its message and exit code.
TEST(Zelpack, CommandLine) {
  TempFolder temp;
  temp.Write("data/a.txt", "abc");
  const std::string tool = ZELPACK_TOOL;
  const std::string archive = (temp.path / "data.dat").string();
  const std::string listing = (temp.path / "listing.txt").string();
  EXPECT_EQ(std::system((tool + " pack " + (temp.path / "data").string() + " " + archive).c_str()),
            0);
  EXPECT_EQ(std::system((tool + " list " + archive + " > " + listing).c_str()), 0);
  // The offset is the header's 17 bytes, the root record's 16 and the file record's 4 + 5 + 4 + 4
  // = 17, which makes 50.
  EXPECT_EQ(ReadFile(listing), "data/\ndata/a.txt 3 bytes at 50\n");
  // Clashes with a.txt ignoring case, so the same folder that packed before is now refused.
  temp.Write("data/A.TXT", "x");
  const std::string errors = (temp.path / "errors.txt").string();
  EXPECT_NE(std::system((tool + " pack " + (temp.path / "data").string() + " " +
                         (temp.path / "other.dat").string() + " 2> " + errors)
                            .c_str()),
            0);
  EXPECT_NE(ReadFile(errors).find("zelpack: "), std::string::npos);
  EXPECT_FALSE(fs::exists(temp.path / "other.dat"));
  // Without arguments the tool prints its usage and exits with 2.
  EXPECT_NE(std::system((tool + " > /dev/null 2>&1").c_str()), 0);
}

#if ZELPACK_WITH_ENGINE
// A data.dat packed from a folder on disk reads back byte for byte through the engine's
// ArchiveManager, by every path in either letter case.
TEST(Zelpack, EnginesArchiveManagerReadsWhatThePackerWrote) {
  TempFolder temp;
  // The first file holds a NUL and a 0xFF byte and needs the explicit length; the others cover
  // nesting, a capital in a stored name and a file of no bytes.
  std::vector<std::pair<std::string, std::string>> files = {
      {"data/player/idle_left.zlm", std::string("\x00\x01\x02\xFF", 4) + std::string(5000, 'p')},
      {"data/player/walk/Frame1.zlm", "walk"},
      {"data/levels/floor1/deep/walls.txt", "#####"},
      {"data/readme.txt", "hello"},
      {"data/empty.bin", ""},
  };
  for (const auto& file : files) {
    temp.Write(file.first, file.second);
  }
  const fs::path output = temp.path / "data.dat";
  std::string error;
  ASSERT_TRUE(zelpack::pack_folder((temp.path / "data").string(), output.string(), &error))
      << error;
  const std::string packed = ReadFile(output);

  FakePlatform platform;
  platform.fileSystem->AddFile("data.dat", packed);  // no local folder named data
  ArchiveManager manager;
  Filename name("data.dat");
  manager.MountArchive(name);
  for (const auto& file : files) {
    std::string upper = file.first;
    // The cast matters because toupper is undefined for negative values, which a plain char can
    // hold.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const std::string& path : {file.first, upper}) {
      Asset asset(path.c_str());
      ASSERT_TRUE(asset.Open()) << path;
      // For the empty file this is an empty string; &bytes[0] is still valid, and the read must
      // return 0.
      std::string bytes(static_cast<size_t>(asset.GetSize()), '\0');
      EXPECT_EQ(asset.Read(&bytes[0], static_cast<int>(bytes.size())),
                static_cast<int>(bytes.size()));
      EXPECT_EQ(bytes, file.second) << path;
    }
  }
  Filename player("data/player");
  DirectoryListing* listing = manager.GetDirectory(player);
  ASSERT_TRUE(listing);
  // Counts direct children only: idle_left.zlm and the folder walk. Frame1.zlm sits one level
  // lower and is not included.
  EXPECT_EQ(listing->files.GetCount(), 1);
  EXPECT_EQ(listing->subdirectories.GetCount(), 1);
  // Mounting and reading must also pass without the engine writing any debug output.
  EXPECT_TRUE(platform.os->GetDebugOutput().empty());
}
#endif

}  // namespace
