// The directory layer on a real folder tree (the Win32 file search in the Windows build,
// POSIX dirent natively) and the file system mounting that tree through dir_ops_table().
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "dir_ops.h"
#include "test_support.h"
#include "vfs.h"

namespace {

// Every test gets a newly written tree: root holds two files, the folder sub with a nested inner,
// and an empty folder. The expected listings and counts below depend on exactly these entries, so
// a name added in SetUp must be added there too.
class DirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tree_.write("root/a.txt", "alpha");
    // The explicit length 3 keeps the leading zero byte; built from the bare literal, the string
    // would end at that byte and be empty.
    tree_.write("root/b.bin", std::string("\0\1\2", 3));
    tree_.write("root/sub/c.txt", "gamma");
    tree_.write("root/sub/inner/d.txt", "delta");
    tree_.make_folder("root/empty");
  }
  // name -> mode of every entry of a folder.
  static std::map<std::string, uint32_t> list(const std::string& path) {
    std::map<std::string, uint32_t> entries;
    dir_t* dir = dir_open(path.c_str());
    EXPECT_NE(dir, nullptr) << path;
    // EXPECT_NE only records the failure and carries on, and a function that returns a value
    // cannot use ASSERT, so a folder that did not open leaves here with an empty map.
    if (!dir) return entries;
    while (dir_entry_t* e = dir_read(dir)) {
      EXPECT_TRUE(entries.emplace(e->d_name, e->d_mode).second) << "listed twice: " << e->d_name;
    }
    EXPECT_EQ(dir_read(dir), nullptr) << "the end stays the end";
    EXPECT_EQ(dir_close(dir), 0);
    return entries;
  }
  ScratchFolder tree_{"dir"};
};

TEST_F(DirTest, ListsNamesWithModes) {
  // Comparing whole maps leaves the order of the listing free but catches a missing or extra name.
  // The modes must match exactly, so permission bits in d_mode would fail here.
  const std::map<std::string, uint32_t> expected = {{".", 0x4000},     {"..", 0x4000},
                                                    {"a.txt", 0x8000}, {"b.bin", 0x8000},
                                                    {"sub", 0x4000},   {"empty", 0x4000}};
  EXPECT_EQ(list(tree_.at("root")), expected);
  EXPECT_EQ(list(tree_.at("root/empty")),
            (std::map<std::string, uint32_t>{{".", 0x4000}, {"..", 0x4000}}));
  const std::map<std::string, uint32_t> sub = {
      {".", 0x4000}, {"..", 0x4000}, {"c.txt", 0x8000}, {"inner", 0x4000}};
  EXPECT_EQ(list(tree_.at("root/sub")), sub);
  // A trailing separator names the same folder.
  EXPECT_EQ(list(tree_.at("root/sub/")), sub);
}

TEST_F(DirTest, AdaptersReadTheEntryRecord) {
  dir_t* dir = dir_open(tree_.at("root").c_str());
  ASSERT_NE(dir, nullptr);
  int files = 0, folders = 0;
  while (dir_entry_t* e = dir_read(dir)) {
    EXPECT_STREQ(dir_entry_name(e), e->d_name);
    const int kind = dir_entry_kind(e);
    // Each comparison adds 0 or 1, so an entry of kind -1 would count as neither and leave a total
    // short.
    files += kind == 0;
    folders += kind == 1;
  }
  dir_close(dir);
  EXPECT_EQ(files, 2);
  EXPECT_EQ(folders, 4);  // ".", "..", "sub", "empty"
}

TEST(DirEntryKind, ByTheTypeBitsOfTheMode) {
  // The type is the whole top four bits, not one flag: 0xA000 and 0xC000 contain the file bit
  // 0x8000, and 0x6000 contains the folder bit 0x4000, yet all three must give -1. The low bits
  // are permissions and must not matter, as in 0x81A4 (0x8000 with octal 644).
  const struct {
    uint32_t mode;
    int kind;
  } cases[] = {{0x8000, 0},  {0x81A4, 0},  {0x4000, 1}, {0x41ED, 1}, {0xA000, -1},
               {0x2000, -1}, {0x6000, -1}, {0, -1},     {0xC000, -1}};
  for (const auto& c : cases) {
    dir_entry_t e = {};
    e.d_mode = c.mode;
    EXPECT_EQ(dir_entry_kind(&e), c.kind) << std::hex << c.mode;
  }
  EXPECT_EQ(dir_entry_kind(nullptr), -1);
  EXPECT_STREQ(dir_entry_name(nullptr), "");
}

TEST_F(DirTest, MissingFoldersAndFilesDoNotOpen) {
  EXPECT_EQ(dir_open(tree_.at("missing").c_str()), nullptr);
  EXPECT_EQ(dir_open(tree_.at("root/a.txt").c_str()), nullptr);
  EXPECT_EQ(dir_open(nullptr), nullptr);
  EXPECT_EQ(dir_read(nullptr), nullptr);
  EXPECT_EQ(dir_close(nullptr), -1);
}

TEST_F(DirTest, TableServesTheLayer) {
  const vfs_dir_ops_t* ops = dir_ops_table();
  ASSERT_NE(ops, nullptr);
  EXPECT_EQ(ops, dir_ops_table());
  EXPECT_EQ(ops->entry_name, &dir_entry_name);
  EXPECT_EQ(ops->entry_kind, &dir_entry_kind);
  void* dir = ops->open(tree_.at("root/sub/inner").c_str());
  ASSERT_NE(dir, nullptr);
  int seen = 0;
  // The listing also yields "." and "..", so the name and kind together pick out the one file.
  while (void* e = ops->read(dir))
    seen += std::string(ops->entry_name(e)) == "d.txt" && ops->entry_kind(e) == 0;
  EXPECT_EQ(ops->close(dir), 0);
  EXPECT_EQ(seen, 1);
}

TEST_F(DirTest, FileSystemMountsTheTree) {
  vfs_create(dir_ops_table());
  ASSERT_EQ(vfs_mount(tree_.at("root").c_str(), "/data"), 0);
  const std::map<std::string, std::string> files = {{"/data/a.txt", "alpha"},
                                                    {"/data/b.bin", std::string("\0\1\2", 3)},
                                                    {"/data/sub/c.txt", "gamma"},
                                                    {"/data/sub/inner/d.txt", "delta"}};
  for (const auto& [path, content] : files) {
    vfs_file_t file;
    ASSERT_EQ(vfs_find(&file, path.c_str()), 0) << path;
    // This must stop the test on a mismatch: the buffer below is sized from the expected content,
    // and vfs_load would write past it if the file were larger.
    ASSERT_EQ(vfs_size(&file), static_cast<int>(content.size())) << path;
    std::string bytes(content.size(), '\0');
    EXPECT_EQ(vfs_load(&bytes[0], &file), 0) << path;
    EXPECT_EQ(bytes, content) << path;
  }
  vfs_file_t file;
  // Only files are found; a folder inside the mount gives the same error as a missing name.
  EXPECT_EQ(vfs_find(&file, "/data/sub"), VFS_ERR_NOT_FOUND);
  EXPECT_EQ(vfs_find(&file, "/data/A.TXT"), VFS_ERR_NOT_FOUND) << "case-sensitive even on Windows";
  // Paths are matched as written, so a "." component is not folded away.
  EXPECT_EQ(vfs_find(&file, "/data/./a.txt"), VFS_ERR_NOT_FOUND);
  EXPECT_EQ(vfs_dismount(tree_.at("root").c_str(), "/data"), 0);
  vfs_destroy();
}

}  // namespace
