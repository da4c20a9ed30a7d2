/*
 * Checks the virtual file system against real folders and archives that the tests build on disk. A
 * test typically fills a scratch folder, mounts a folder or archive from it at a virtual path,
 * then finds, sizes and loads files through that path until a dismount takes them away. The calls
 * share one file system for the process, so the fixture creates it before a test and destroys it
 * after; a second fixture adds an archive whose bytes can be damaged before mounting. Counters of
 * live paths and pooled texts show whether failures and dismounts leave anything behind.
 */
#include "vfs.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "dir_ops.h"
#include "test_support.h"
#include "vfs_internal.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

// A ScratchFolder local to a test is removed before TearDown runs, so mounts the test leaves open
// are destroyed after their files are gone. A test that calls vfs_destroy itself creates the file
// system again, which keeps the calls paired with the one in TearDown.
class VfsTest : public ::testing::Test {
 protected:
  void SetUp() override { vfs_create(dir_ops_table()); }
  void TearDown() override { vfs_destroy(); }

  // The whole content of a mounted file, or "<code>" for a failure.
  static std::string load(const std::string& virtual_path) {
    vfs_file_t file;
    int code = vfs_find(&file, virtual_path.c_str());
    // The first failing step ends the load and its code becomes the result, so one string
    // comparison covers content and errors alike: a code of -5 reads "<-5>".
    if (code != 0) return "<" + std::to_string(code) + ">";
    int size = vfs_size(&file);
    if (size < 0) return "<" + std::to_string(size) + ">";
    std::string bytes(static_cast<size_t>(size), '\0');
    // An empty file is loaded through a null buffer, which works only because there is nothing to
    // write; a file with content is refused without a buffer.
    code = vfs_load(bytes.empty() ? nullptr : &bytes[0], &file);
    if (code != 0) return "<" + std::to_string(code) + ">";
    return bytes;
  }
  static int find(const std::string& virtual_path) {
    vfs_file_t file;
    return vfs_find(&file, virtual_path.c_str());
  }
};

// ---------------------------------------------------------------------------------------
// Folders

TEST_F(VfsTest, FolderMountListsFilesRecursively) {
  ScratchFolder tree("folder");
  tree.write("data/font.fnt", "FONT");
  tree.write("data/sub/pic.png", "PNG!");
  tree.write("data/sub/deep/x.txt", "deep");
  tree.write("data/empty.bin", "");
  tree.make_folder("data/nothing");
  // The mount point takes the place of the mounted folder's own path: data/sub/pic.png in the
  // scratch folder becomes /data/sub/pic.png.
  ASSERT_EQ(vfs_mount(tree.at("data").c_str(), "/data"), 0);
  EXPECT_EQ(load("/data/font.fnt"), "FONT");
  EXPECT_EQ(load("/data/sub/pic.png"), "PNG!");
  EXPECT_EQ(load("/data/sub/deep/x.txt"), "deep");
  EXPECT_EQ(load("/data/empty.bin"), "");
  // Folders are no files, and matching is exact and case-sensitive.
  EXPECT_EQ(find("/data/sub"), VFS_ERR_NOT_FOUND);
  EXPECT_EQ(find("/data/nothing"), VFS_ERR_NOT_FOUND);
  EXPECT_EQ(find("/data/Font.fnt"), VFS_ERR_NOT_FOUND);
  // Paths are matched as given: a trailing slash is not stripped, and a missing leading slash is
  // not added.
  EXPECT_EQ(find("/data/font.fnt/"), VFS_ERR_NOT_FOUND);
  EXPECT_EQ(find("data/font.fnt"), VFS_ERR_NOT_FOUND);
  EXPECT_EQ(vfs_dismount(tree.at("data").c_str(), "/data"), 0);
  EXPECT_EQ(find("/data/font.fnt"), VFS_ERR_NOT_FOUND);
}

TEST_F(VfsTest, EmptyPathMountsTheCurrentFolder) {
  ScratchFolder tree("current");
  tree.write("data/a.txt", "A");
  tree.write("data/sub/b.txt", "B");
  const std::filesystem::path before = std::filesystem::current_path();
  // The empty path and "." mean the data folder only while it is the working directory, a setting
  // that the whole process shares.
  std::filesystem::current_path(tree.at("data"));
  for (const char* path : {"", "."}) {
    ASSERT_EQ(vfs_mount(path, "/here"), 0) << '"' << path << '"';
    EXPECT_EQ(load("/here/a.txt"), "A") << '"' << path << '"';
    EXPECT_EQ(load("/here/sub/b.txt"), "B") << '"' << path << '"';
    // Dismounting in each round keeps the second spelling from being answered by the first one's
    // mount.
    EXPECT_EQ(vfs_dismount(path, "/here"), 0);
  }
  // The scratch folder's path is relative, so the old working directory must be back before tree
  // is destroyed and deletes its files.
  std::filesystem::current_path(before);
}

TEST_F(VfsTest, ListingIsFixedAtMountTime) {
  ScratchFolder tree("fixed");
  tree.write("data/gone.txt", "here");
  ASSERT_EQ(vfs_mount(tree.at("data").c_str(), "/d"), 0);
  // One file appears and one vanishes after the mount. The new one stays unknown, while the lost
  // one is still listed and fails only when its content is asked for.
  tree.write("data/late.txt", "late");
  std::remove(tree.at("data/gone.txt").c_str());
  EXPECT_EQ(find("/d/late.txt"), VFS_ERR_NOT_FOUND);
  EXPECT_EQ(load("/d/gone.txt"), "<-5>");
}

TEST_F(VfsTest, FileThatShrankAfterMountFailsToLoad) {
  ScratchFolder tree("shrank");
  tree.write("data/a.txt", "0123456789");
  ASSERT_EQ(vfs_mount(tree.at("data").c_str(), "/d"), 0);
  // Ten bytes were there at the mount and five remain. The load has to report a failure and not
  // pass off a partly filled buffer as the file.
  tree.write("data/a.txt", "01234");
  EXPECT_EQ(load("/d/a.txt"), "<-5>");
}

TEST_F(VfsTest, FolderScanStopsAtTheDepthCap) {
  ScratchFolder tree("depth");
  std::string relative = "data";
  // The mounted folder itself is depth 0 and d1 is depth 1. The tree goes two levels past the cap,
  // and each file holds its own depth as text, so a file served from the wrong level would show.
  for (int depth = 1; depth <= VFS_MAX_SCAN_DEPTH + 2; ++depth) {
    relative += "/d" + std::to_string(depth);
    tree.write(relative + "/f.txt", std::to_string(depth));
  }
  ASSERT_EQ(vfs_mount(tree.at("data").c_str(), "/v"), 0);
  std::string virtual_path = "/v";
  for (int depth = 1; depth <= VFS_MAX_SCAN_DEPTH + 2; ++depth) {
    virtual_path += "/d" + std::to_string(depth);
    // Files in a folder exactly at the cap are still listed; the first ones missing are a level
    // below it.
    std::string expected = depth <= VFS_MAX_SCAN_DEPTH ? std::to_string(depth) : "<-6>";
    EXPECT_EQ(load(virtual_path + "/f.txt"), expected) << "depth " << depth;
  }
}

#ifndef _WIN32
TEST_F(VfsTest, FolderLinkCycleEndsAtTheDepthCap) {
  ScratchFolder tree("cycle");
  tree.write("data/a.txt", "A");
  tree.write("data/inner/b.txt", "B");
  // The link target is relative to data/inner, so up leads back to data and the tree has no
  // natural bottom. Each trip through the link adds two levels, up and inner, and the path checked
  // below makes one trip.
  ASSERT_EQ(symlink("..", tree.at("data/inner/up").c_str()), 0);
  ASSERT_EQ(vfs_mount(tree.at("data").c_str(), "/c"), 0);
  EXPECT_EQ(load("/c/a.txt"), "A");
  EXPECT_EQ(load("/c/inner/up/inner/b.txt"), "B");
}

TEST_F(VfsTest, FilesOverIntMaxAreNotListed) {
  ScratchFolder tree("huge");
  tree.write("data/small.txt", "s");
  tree.write("data/huge.bin", "");
  // The cast comes before the + 1 because INT_MAX + 1 would overflow an int. The result,
  // 2147483648, is the first size that vfs_size could not return as a positive int.
  ASSERT_EQ(truncate(tree.at("data/huge.bin").c_str(), static_cast<off_t>(INT_MAX) + 1),
            0);  // sparse
  ASSERT_EQ(vfs_mount(tree.at("data").c_str(), "/h"), 0);
  EXPECT_EQ(find("/h/huge.bin"), VFS_ERR_NOT_FOUND);
  EXPECT_EQ(load("/h/small.txt"), "s");
}
#endif

TEST_F(VfsTest, FolderNeedsAllFiveDirectoryOperations) {
  ScratchFolder tree("noops");
  tree.write("data/a.txt", "A");
  // The fixture has already created the file system with a full table, so it must be destroyed
  // before one with other operations is created.
  vfs_destroy();
  vfs_create(nullptr);
  EXPECT_EQ(vfs_mount(tree.at("data").c_str(), "/d"), VFS_ERR_NO_DIR_OPS);
  vfs_destroy();
  // A copy is changed, so the shared table stays complete for the other tests. One missing
  // operation is enough to refuse a folder mount, just as having no table at all is.
  vfs_dir_ops_t partial = *dir_ops_table();
  partial.entry_kind = nullptr;
  vfs_create(&partial);
  EXPECT_EQ(vfs_mount(tree.at("data").c_str(), "/d"), VFS_ERR_NO_DIR_OPS);
  EXPECT_EQ(vfs_debug_live_paths(), 0);
}

// ---------------------------------------------------------------------------------------
// Mount arguments

TEST_F(VfsTest, MountArgumentErrors) {
  ScratchFolder tree("args");
  tree.write("data/a.txt", "A");
  const std::string good = tree.at("data");
  struct Case {
    const char* path;
    const char* mount_point;
    int expected;
  };
  // These strings are named variables because the cases keep only their c_str() pointers, which
  // must stay valid until the loop ends.
  const std::string trailing = good + "/";
  const std::string backslash = tree.path() + "\\data";
  const std::string missing = tree.at("missing");
  // A null path has its own code, but a null mount point counts as invalid. Absolute paths, a
  // trailing slash, backslashes and a drive letter in the mount point are refused, and so is a
  // path where nothing exists.
  const Case cases[] = {
      {nullptr, "/data", VFS_ERR_NULL},
      {good.c_str(), nullptr, VFS_ERR_INVALID},
      {trailing.c_str(), "/data", VFS_ERR_INVALID},
      {"/data", "/data", VFS_ERR_INVALID},
      {"/", "/data", VFS_ERR_INVALID},
      {backslash.c_str(), "/data", VFS_ERR_INVALID},
      {good.c_str(), "c:/data", VFS_ERR_INVALID},
      {good.c_str(), "\\data", VFS_ERR_INVALID},
      {missing.c_str(), "/data", VFS_ERR_INVALID},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vfs_mount(c.path, c.mount_point), c.expected)
        << (c.path ? c.path : "(null)") << " at " << (c.mount_point ? c.mount_point : "(null)");
  }
  EXPECT_EQ(vfs_debug_live_paths(), 0) << "failed mounts leave nothing";
  EXPECT_EQ(vfs_debug_pool_texts(), 0);
}

// ---------------------------------------------------------------------------------------
// Archives

TEST_F(VfsTest, ArchiveStoredAndDeflatedEntries) {
  ScratchFolder tree("zip");
  std::string big(5000, 'z');
  // The letters step by 7 through the alphabet (a, h, o, ...) and repeat every 26 bytes. The text
  // packs well, yet most shifts or swaps of bytes would break the comparison.
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>('a' + (i * 7) % 26);
  ASSERT_TRUE(write_zip(tree.at("data.dat"), {{"font.fnt", "stored bytes", kZipFile, 0},
                                              {"music/", "", kZipFolder, 0},
                                              {"music/tune.ogg", big, kZipFile, 1},
                                              {"readonly.txt", "ro", kZipFile | 0x01, 1},
                                              {"empty.txt", "", kZipFile, 0}}));
  ASSERT_EQ(vfs_mount(tree.at("data.dat").c_str(), "/data"), 0);
  EXPECT_EQ(load("/data/font.fnt"), "stored bytes");
  EXPECT_EQ(load("/data/music/tune.ogg"), big);
  EXPECT_EQ(load("/data/readonly.txt"), "ro");
  EXPECT_EQ(load("/data/empty.txt"), "");
  EXPECT_EQ(find("/data/music"), VFS_ERR_NOT_FOUND);
  EXPECT_EQ(find("/data/music/"), VFS_ERR_NOT_FOUND);
  // Repeated loads of one entry work (the reader is repositioned every time).
  EXPECT_EQ(load("/data/font.fnt"), "stored bytes");
  EXPECT_EQ(vfs_dismount(tree.at("data.dat").c_str(), "/data"), 0);
}

TEST_F(VfsTest, ArchiveEntriesAreListedByTheirDosAttributes) {
  struct Case {
    uint32_t external;
    bool listed;
  };
  // In these cases the low attribute byte decides: an entry is listed when 0x20 is set and 0x10 is
  // not. 0x23 passes and 0x30 fails, and the Unix mode in the high half makes no difference.
  const Case cases[] = {
      {kZipFile, true},
      {kZipFile | 0x01 | 0x02, true},   // read-only, hidden
      {kZipUnixFile | kZipFile, true},  // Unix mode above, DOS archive bit below
      {kZipUnixFile, false},            // Unix attributes only
      {0, false},
      {kZipFolder, false},
      {kZipFolder | kZipFile, false},
  };
  ScratchFolder tree("attrs");
  std::vector<ZipEntrySpec> entries;
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    entries.push_back({"e" + std::to_string(i), "x", cases[i].external, 0});
  }
  ASSERT_TRUE(write_zip(tree.at("a.zip"), entries));
  ASSERT_EQ(vfs_mount(tree.at("a.zip").c_str(), "/z"), 0);
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    EXPECT_EQ(find("/z/e" + std::to_string(i)), cases[i].listed ? 0 : VFS_ERR_NOT_FOUND)
        << std::hex << cases[i].external;
  }
}

TEST_F(VfsTest, ArchiveMountedLastWinsOverFolder) {
  ScratchFolder tree("wins");
  tree.write("data/font.fnt", "from the folder");
  tree.write("data/only_folder.txt", "folder only");
  ASSERT_TRUE(write_zip(tree.at("data.dat"), {{"font.fnt", "from the archive", kZipFile, 1}}));
  ASSERT_EQ(vfs_mount(tree.at("data").c_str(), "/data"), 0);
  // The later mount hides files one by one, not the whole folder: only_folder.txt still comes from
  // the folder, and dismounting the archive uncovers the folder's font.fnt again.
  ASSERT_EQ(vfs_mount(tree.at("data.dat").c_str(), "/data"), 0);
  EXPECT_EQ(load("/data/font.fnt"), "from the archive");
  EXPECT_EQ(load("/data/only_folder.txt"), "folder only");
  EXPECT_EQ(find("/data/Font.fnt"), VFS_ERR_NOT_FOUND);
  ASSERT_EQ(vfs_dismount(tree.at("data.dat").c_str(), "/data"), 0);
  EXPECT_EQ(load("/data/font.fnt"), "from the folder");
}

TEST_F(VfsTest, NonArchiveFileMountsEmpty) {
  ScratchFolder tree("notzip");
  // The last two cases are just the four-byte signatures of a local file header and of an end
  // record, so the right first bytes alone do not make an archive. The mount is still registered,
  // which is why its dismount returns 0.
  const std::string cases[] = {"plain text, not an archive", "", std::string("PK\x03\x04", 4),
                               std::string("PK\x05\x06", 4)};
  for (const std::string& bytes : cases) {
    tree.write("data.dat", bytes);
    EXPECT_EQ(vfs_mount(tree.at("data.dat").c_str(), "/data"), 0);
    EXPECT_EQ(find("/data/font.fnt"), VFS_ERR_NOT_FOUND);
    EXPECT_EQ(vfs_dismount(tree.at("data.dat").c_str(), "/data"), 0);
  }
}

TEST_F(VfsTest, TruncatedArchiveListsNothing) {
  ScratchFolder tree("truncated");
  ASSERT_TRUE(write_zip(tree.at("full.zip"), {{"a.txt", "aaaa", kZipFile, 0},
                                              {"b.txt", std::string(300, 'b'), kZipFile, 1}}));
  const std::string bytes = read_file_bytes(tree.at("full.zip"));
  struct Case {
    size_t cut;
    int expected;
    const char* what;
  };
  // An end record without a comment is 22 bytes long. Cutting 23 bytes removes it and one byte of
  // the directory before it; cutting 10 leaves its first 12 bytes, signature included, so the file
  // still looks like an archive but cannot be read as one.
  const Case cases[] = {
      {bytes.size() / 2, 0, "no end record: not an archive, mounts empty"},
      {bytes.size() - 23, 0, "end record gone: mounts empty"},
      {bytes.size() - 10, VFS_ERR_ENTRY_INFO, "half an end record: the entries cannot be read"},
  };
  for (const Case& c : cases) {
    tree.write("cut.zip", bytes.substr(0, c.cut));
    EXPECT_EQ(vfs_mount(tree.at("cut.zip").c_str(), "/t"), c.expected) << c.what;
    EXPECT_EQ(find("/t/a.txt"), VFS_ERR_NOT_FOUND) << c.what;
    // The dismount tells the two outcomes apart: an empty mount exists and can be dismounted,
    // while a failed one was never registered.
    EXPECT_EQ(vfs_dismount(tree.at("cut.zip").c_str(), "/t"),
              c.expected == 0 ? 0 : VFS_ERR_NO_MOUNT)
        << c.what;
    EXPECT_EQ(vfs_debug_live_paths(), 0) << c.what;
    EXPECT_EQ(vfs_debug_pool_texts(), 0) << c.what;
  }
}

// An archive whose bytes a test damages after writing.
class DamagedArchiveTest : public VfsTest {
 protected:
  // The base SetUp comes first because it creates the file system. The archive is then kept in
  // memory, where a test patches bytes_ and calls mount_damaged to write and mount the result;
  // good.zip itself stays as it was.
  void SetUp() override {
    VfsTest::SetUp();
    ASSERT_TRUE(write_zip(tree_.at("good.zip"),
                          {{"stored.txt", "STORED-CONTENT", kZipFile, 0},
                           {"packed.txt", std::string(400, 'p') + "END", kZipFile, 1}}));
    bytes_ = read_file_bytes(tree_.at("good.zip"));
  }
  // Central-directory header of entry n.
  size_t central(int n) const { return find_nth(bytes_, std::string("PK\x01\x02", 4), n); }
  int mount_damaged() {
    write_file_bytes(tree_.at("bad.zip"), bytes_);
    return vfs_mount(tree_.at("bad.zip").c_str(), "/b");
  }
  // As a member, the folder outlives TearDown, so the damaged archive is still on disk when the
  // file system is destroyed.
  ScratchFolder tree_{"damaged"};
  std::string bytes_;
};

TEST_F(DamagedArchiveTest, CrcMismatchFailsTheLoad) {
  size_t at = bytes_.find("STORED-CONTENT");
  ASSERT_NE(at, std::string::npos);
  // The entry is stored, so its text can be found in the archive as it is. Changing one letter
  // keeps every size right, which leaves the checksum as the only thing that can catch it.
  bytes_[at] = 's';
  ASSERT_EQ(mount_damaged(), 0);
  EXPECT_EQ(load("/b/stored.txt"), "<-5>");
  EXPECT_EQ(load("/b/packed.txt"), std::string(400, 'p') + "END");
}

TEST_F(DamagedArchiveTest, SizesThatDisagreeWithTheDataFailTheLoad) {
  struct Case {
    int entry;
    int64_t delta;
  };
  // The entries really hold 14 and 403 bytes. Each is declared one byte too long and one too
  // short, and the packed one also far too long, at 100403.
  const Case cases[] = {{0, +1}, {0, -1}, {1, +1}, {1, -1}, {1, +100000}};
  const std::string original = bytes_;
  for (const Case& c : cases) {
    bytes_ = original;
    size_t at = central(c.entry) + 24;  // uncompressed size
    // Two bytes are enough for sizes this small: 403 is 0x93 | 0x01 << 8. The casts to uint8_t
    // keep 0x93 from being widened as a negative char.
    uint32_t size = static_cast<uint8_t>(bytes_[at]) | static_cast<uint8_t>(bytes_[at + 1]) << 8;
    put_u32(bytes_, at, static_cast<uint32_t>(size + c.delta));
    ASSERT_EQ(mount_damaged(), 0);
    EXPECT_EQ(load(c.entry == 0 ? "/b/stored.txt" : "/b/packed.txt"), "<-5>")
        << c.entry << " " << c.delta;
    // The next case writes bad.zip again, so this mount has to be gone first.
    ASSERT_EQ(vfs_dismount(tree_.at("bad.zip").c_str(), "/b"), 0);
  }
}

TEST_F(DamagedArchiveTest, EntriesOverIntMaxAreNotListed) {
  // 0x80000000 is INT_MAX + 1, the smallest size over the limit. Only this entry is left out; the
  // mount succeeds and the other entry still loads.
  put_u32(bytes_, central(1) + 24, 0x80000000u);
  ASSERT_EQ(mount_damaged(), 0);
  EXPECT_EQ(find("/b/packed.txt"), VFS_ERR_NOT_FOUND);
  EXPECT_EQ(load("/b/stored.txt"), "STORED-CONTENT");
}

TEST_F(DamagedArchiveTest, LocalHeaderOutsideTheFileFailsTheLoad) {
  // The offset, 16777215, lies far past the end of this small archive. The mount still succeeds,
  // so the bad offset comes to light only when the entry is loaded.
  put_u32(bytes_, central(0) + 42, 0x00FFFFFFu);  // local header offset
  ASSERT_EQ(mount_damaged(), 0);
  EXPECT_EQ(load("/b/stored.txt"), "<-5>");
}

TEST_F(DamagedArchiveTest, UnreadableEntryInformationFailsTheMountAndLeavesNothing) {
  // Counting before the mount makes the checks below compare with the state the failed mount
  // started from.
  const int paths_before = vfs_debug_live_paths();
  const int texts_before = vfs_debug_pool_texts();
  // Only the second header is broken, so the mount fails after a good first entry. Whatever it had
  // registered by then must be undone.
  bytes_[central(1)] = 'X';  // the second header's signature
  EXPECT_EQ(mount_damaged(), VFS_ERR_ENTRY_INFO);
  EXPECT_EQ(find("/b/stored.txt"), VFS_ERR_NOT_FOUND) << "the first entry was not kept";
  EXPECT_EQ(vfs_debug_live_paths(), paths_before);
  EXPECT_EQ(vfs_debug_pool_texts(), texts_before);
  EXPECT_EQ(vfs_dismount(tree_.at("bad.zip").c_str(), "/b"), VFS_ERR_NO_MOUNT);
}

// ---------------------------------------------------------------------------------------
// Handles, dismounts, lookups

TEST_F(VfsTest, HandleStopsWorkingAfterDismount) {
  ScratchFolder tree("stale");
  tree.write("data/a.txt", "A");
  ASSERT_TRUE(write_zip(tree.at("data.dat"), {{"b.txt", "B", kZipFile, 0}}));
  ASSERT_EQ(vfs_mount(tree.at("data").c_str(), "/data"), 0);
  ASSERT_EQ(vfs_mount(tree.at("data.dat").c_str(), "/data"), 0);
  // One handle comes from the folder and one from the archive, so each dismount should make
  // exactly one of them stale.
  vfs_file_t a, b;
  ASSERT_EQ(vfs_find(&a, "/data/a.txt"), 0);
  ASSERT_EQ(vfs_find(&b, "/data/b.txt"), 0);
  ASSERT_EQ(vfs_dismount(tree.at("data.dat").c_str(), "/data"), 0);
  char buffer[4];
  EXPECT_EQ(vfs_size(&b), VFS_ERR_NO_MOUNT);
  EXPECT_EQ(vfs_load(buffer, &b), VFS_ERR_NO_MOUNT);
  EXPECT_EQ(vfs_size(&a), 1) << "the other mount's handle still works";
  // Mounted again, the archive's texts are new: the old handle stays stale.
  ASSERT_EQ(vfs_mount(tree.at("data.dat").c_str(), "/data"), 0);
  EXPECT_EQ(vfs_size(&b), VFS_ERR_NO_MOUNT);
  ASSERT_EQ(vfs_dismount(tree.at("data").c_str(), "/data"), 0);
  EXPECT_EQ(vfs_size(&a), VFS_ERR_NO_MOUNT);
  EXPECT_EQ(vfs_load(buffer, &a), VFS_ERR_NO_MOUNT);
}

TEST_F(VfsTest, HandleIndexOutsideItsMountIsRejected) {
  ScratchFolder tree("index");
  tree.write("data/a.txt", "A");
  ASSERT_EQ(vfs_mount(tree.at("data").c_str(), "/data"), 0);
  vfs_file_t file;
  ASSERT_EQ(vfs_find(&file, "/data/a.txt"), 0);
  char buffer[8];
  // The mount has a single file, so 0 is the only valid index and 1 is the first one past the end.
  // The rest of the copied handle stays valid, which leaves the index check alone to refuse it.
  for (int32_t index : {-1, 1, 1000, INT32_MAX, INT32_MIN}) {
    vfs_file_t forged = file;
    forged.index = index;
    EXPECT_EQ(vfs_size(&forged), VFS_ERR_NO_MOUNT) << index;
    EXPECT_EQ(vfs_load(buffer, &forged), VFS_ERR_NO_MOUNT) << index;
  }
  EXPECT_EQ(vfs_size(nullptr), VFS_ERR_NULL);
  EXPECT_EQ(vfs_load(buffer, nullptr), VFS_ERR_NULL);
  EXPECT_EQ(vfs_load(nullptr, &file), VFS_ERR_NULL) << "a one-byte file needs a buffer";
}

TEST_F(VfsTest, DismountCodes) {
  ScratchFolder tree("dismount");
  tree.write("data/a.txt", "A");
  EXPECT_EQ(vfs_dismount(nullptr, "/data"), VFS_ERR_NULL);
  // A null mount point here means no such mount, where vfs_mount calls it invalid.
  EXPECT_EQ(vfs_dismount(tree.at("data").c_str(), nullptr), VFS_ERR_NO_MOUNT);
  EXPECT_EQ(vfs_dismount("never/mounted", "/data"), VFS_ERR_NO_MOUNT);
  ASSERT_EQ(vfs_mount(tree.at("data").c_str(), "/data"), 0);
  // Path and mount point must both match; the right folder at another mount point is not
  // dismounted.
  EXPECT_EQ(vfs_dismount(tree.at("data").c_str(), "/other"), VFS_ERR_NO_MOUNT);
  EXPECT_EQ(vfs_dismount(tree.at("data").c_str(), "/data"), 0);
  EXPECT_EQ(vfs_dismount(tree.at("data").c_str(), "/data"), VFS_ERR_NO_MOUNT);
  EXPECT_EQ(vfs_debug_live_paths(), 0);
  EXPECT_EQ(vfs_debug_pool_texts(), 0) << "temporary texts are discarded";
}

TEST_F(VfsTest, SamePathMountedTwiceIsTwoMounts) {
  ScratchFolder tree("twice");
  tree.write("data/a.txt", "A");
  ASSERT_EQ(vfs_mount(tree.at("data").c_str(), "/d"), 0);
  ASSERT_EQ(vfs_mount(tree.at("data").c_str(), "/d"), 0);
  // One dismount takes away one of the two mounts, so the file stays reachable until the second.
  EXPECT_EQ(vfs_dismount(tree.at("data").c_str(), "/d"), 0);
  EXPECT_EQ(load("/d/a.txt"), "A");
  EXPECT_EQ(vfs_dismount(tree.at("data").c_str(), "/d"), 0);
  EXPECT_EQ(find("/d/a.txt"), VFS_ERR_NOT_FOUND);
  EXPECT_EQ(vfs_debug_live_paths(), 0);
}

TEST_F(VfsTest, FindArgumentsAndFailedLookupsLeaveNothing) {
  vfs_file_t file;
  EXPECT_EQ(vfs_find(nullptr, "/data/a.txt"), VFS_ERR_NULL);
  EXPECT_EQ(vfs_find(&file, nullptr), VFS_ERR_NULL);
  ScratchFolder tree("lookups");
  tree.write("data/a.txt", "A");
  ASSERT_EQ(vfs_mount(tree.at("data").c_str(), "/data"), 0);
  // The count is taken after the mount, so it includes the listing's own texts. A hundred
  // different missing names must not add to it, or every failed lookup would make the pool larger.
  const int texts = vfs_debug_pool_texts();
  for (int i = 0; i < 100; ++i)
    EXPECT_EQ(find("/data/missing" + std::to_string(i)), VFS_ERR_NOT_FOUND);
  EXPECT_EQ(find("/data"), VFS_ERR_NOT_FOUND);  // a folder's text stays: it is registered
  EXPECT_EQ(find("/data/a.txt"), 0);
  EXPECT_EQ(vfs_debug_pool_texts(), texts);
}

TEST_F(VfsTest, DestroyDismountsEverything) {
  ScratchFolder tree("destroy");
  tree.write("data/a.txt", "A");
  ASSERT_TRUE(write_zip(tree.at("data.dat"), {{"b.txt", "B", kZipFile, 0}}));
  ASSERT_EQ(vfs_mount(tree.at("data").c_str(), "/data"), 0);
  ASSERT_EQ(vfs_mount(tree.at("data.dat").c_str(), "/data"), 0);
  // Both mounts are still open here. Creating the file system again shows that nothing carries
  // over, and gives TearDown one to destroy.
  vfs_destroy();
  vfs_create(dir_ops_table());
  EXPECT_EQ(find("/data/a.txt"), VFS_ERR_NOT_FOUND);
  EXPECT_EQ(vfs_debug_live_paths(), 0);
}

// This uses plain TEST without the fixture, since vfs_dirname works on the text alone and needs no
// file system to be created.
TEST(VfsDirname, UpToAndIncludingTheLastSlash) {
  const std::string long_dir = "/" + std::string(300, 'd') + "/";
  struct Case {
    std::string path;
    std::string expected;
  };
  // The result has room for 260 characters with its terminator. A folder part that is too long
  // gives an empty string and not a shortened path, which would name a different folder.
  const Case cases[] = {
      {"/data/font.fnt", "/data/"},
      {"/data/sub/pic.png", "/data/sub/"},
      {"font.fnt", ""},
      {"", ""},
      {"/", "/"},
      {"a/b/", "a/b/"},
      {std::string(258, 'x') + "/f", std::string(258, 'x') + "/"},  // 259 characters: fits
      {std::string(259, 'x') + "/f", ""},  // 260: does not fit with its terminator
      {long_dir + "f.txt", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(std::string(vfs_dirname(c.path.c_str())), c.expected) << c.path;
  EXPECT_STREQ(vfs_dirname(nullptr), "");
}

}  // namespace
