// The generated data.dat mounted the way the launcher mounts it: "./data" first, then the
// archive, both at "/data". Every data file is seen at "/data/<name>" with its size and
// bytes, and the archive wins over a folder that holds the same names.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "dir_ops.h"
#include "test_files.h"
#include "vfs.h"

namespace {

std::vector<std::string> data_names() {
  std::vector<std::string> names = preview_names();
  names.push_back("font.fnt");
  names.push_back("fontbig.fnt");
  names.push_back("music.ogg");
  return names;
}

bool write_bytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

// A fresh working folder holding a copy of data.dat and a "data" folder whose files carry
// the same names as the archive's but other contents, plus one name of its own. The test
// runs inside it and goes back to the old working folder at the end.
class LauncherMount : public testing::Test {
 protected:
  void SetUp() override {
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    old_cwd_ = cwd;
    std::string pattern = testing::TempDir() + "/launcher_mount_XXXXXX";
    ASSERT_NE(mkdtemp(&pattern[0]), nullptr);
    root_ = pattern;
    ASSERT_EQ(mkdir((root_ + "/data").c_str(), 0755), 0);
    ASSERT_TRUE(write_bytes(root_ + "/data.dat", read_bytes(LAUNCHER_ARCHIVE)));
    for (const std::string& name : data_names()) {
      const std::string text = "folder copy of " + name;
      ASSERT_TRUE(
          write_bytes(root_ + "/data/" + name, std::vector<uint8_t>(text.begin(), text.end())));
    }
    ASSERT_TRUE(write_bytes(root_ + "/data/only-in-folder.txt", {'x', 'y'}));
    ASSERT_EQ(chdir(root_.c_str()), 0);
    vfs_create(dir_ops_table());
  }

  void TearDown() override {
    vfs_destroy();
    EXPECT_EQ(chdir(old_cwd_.c_str()), 0);
    for (const std::string& name : data_names()) std::remove((root_ + "/data/" + name).c_str());
    std::remove((root_ + "/data/only-in-folder.txt").c_str());
    rmdir((root_ + "/data").c_str());
    std::remove((root_ + "/data.dat").c_str());
    rmdir(root_.c_str());
  }

  std::string old_cwd_, root_;
};

TEST_F(LauncherMount, ArchiveShowsEveryDataFileAndWinsOverTheFolder) {
  ASSERT_EQ(vfs_mount("./data", "/data"), 0);
  ASSERT_EQ(vfs_mount("data.dat", "/data"), 0);
  for (const std::string& name : data_names()) {
    SCOPED_TRACE(name);
    const std::vector<uint8_t> expected = read_bytes(data_path(name));
    ASSERT_FALSE(expected.empty());
    vfs_file_t file;
    ASSERT_EQ(vfs_find(&file, ("/data/" + name).c_str()), 0);
    ASSERT_EQ(vfs_size(&file), (int)expected.size());
    std::vector<uint8_t> bytes(expected.size());
    ASSERT_EQ(vfs_load(bytes.data(), &file), 0);
    EXPECT_EQ(bytes, expected);
  }
  // The folder is mounted too: a name only it holds still comes from there.
  vfs_file_t file;
  ASSERT_EQ(vfs_find(&file, "/data/only-in-folder.txt"), 0);
  EXPECT_EQ(vfs_size(&file), 2);
  // Names are matched exactly: the entries are lower case, with no folder level between.
  EXPECT_EQ(vfs_find(&file, "/data/Font.fnt"), -6);
  EXPECT_EQ(vfs_find(&file, "/data/data/font.fnt"), -6);
  EXPECT_EQ(vfs_dismount("data.dat", "/data"), 0);
  EXPECT_EQ(vfs_dismount("./data", "/data"), 0);
}

TEST_F(LauncherMount, ArchiveAloneShowsEveryDataFile) {
  // An installation with only data.dat: the menu finds everything it reads.
  ASSERT_EQ(vfs_mount("./no-such-folder", "/data"), -1);
  ASSERT_EQ(vfs_mount("data.dat", "/data"), 0);
  for (const std::string& name : data_names()) {
    vfs_file_t file;
    EXPECT_EQ(vfs_find(&file, ("/data/" + name).c_str()), 0) << name;
  }
  vfs_file_t file;
  EXPECT_EQ(vfs_find(&file, "/data/only-in-folder.txt"), -6);
}

}  // namespace
