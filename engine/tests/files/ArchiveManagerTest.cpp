/*
 * Checks how a manager of mounted archives and local folders decides which source serves a name,
 * and how it merges their directory listings. The fixture fills a fake file system, builds the
 * manager, and then adds one more folder, so that tests can tell the folder scan at construction
 * from later reads. Most tests mount archives, look names up through Lookup or list folders
 * through GetDirectory, and then unmount and compare again. The last two tests use no fixture and
 * so run without a file system.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ArchiveManager.h"
#include "ArchiveTestTree.h"
#include "FakePlatform.h"
#include "zelpack.h"

namespace {

using zelpack::make_file;
using zelpack::make_folder;

// EXPECT is used because gtest's ASSERT macros return without a value and cannot stand in a
// function that returns one. A failed pack is reported with the packer's error text, and the
// caller still gets the bytes.
std::vector<uint8_t> Pack(const zelpack::node_t& root) {
  std::vector<uint8_t> bytes;
  std::string error;
  EXPECT_TRUE(zelpack::write_archive(root, &bytes, &error)) << error;
  return bytes;
}

// Sorting makes the comparisons independent of the order in which folders and archives are merged.
// Null ids become "<null>", since building a std::string from a null pointer is undefined.
std::vector<std::string> Sorted(const Array<StringId>& ids) {
  std::vector<std::string> texts;
  for (int32_t i = 0; i < ids.GetCount(); i++) {
    texts.push_back(ids.Get(i).GetString() ? ids.Get(i).GetString() : "<null>");
  }
  std::sort(texts.begin(), texts.end());
  return texts;
}

// "<none>" when nothing serves the name, else the entry's bytes.
std::string Lookup(ArchiveManager& manager, const char* text) {
  Filename name(text);
  // The caller owns the entry that OpenFile returns, and the unique_ptr deletes it once its bytes
  // are read.
  std::unique_ptr<ArchiveFile> entry(manager.OpenFile(name));
  return entry ? ReadAll(entry.get()) : "<none>";
}

// The working directory holds the folders data and other; data.dat and the memory archive
// both have a root named data, extra.dat a root named extra.
class ArchiveManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FakeFileSystem* files = platform.fileSystem;
    files->AddFile("data/both.txt", "from folder");
    files->AddFile("data/local_only.txt", "local");
    files->AddFile("other/o.txt", "other");
    files->AddFile("readme.txt", "top");
    files->AddFile("data.dat", Pack(make_folder("data", {make_file("both.txt", "from A"),
                                                         make_file("archive_only.txt", "A"),
                                                         make_file("shared.txt", "A")})));
    files->AddFile("extra.dat",
                   Pack(make_folder("extra", {make_folder("sub", {make_file("x.txt", "C")})})));
    // shared.txt is also in data.dat, with the content "A", so the byte read tells which archive
    // served it. b_only.txt and the player folder exist only here.
    memory = Pack(make_folder("data", {make_file("shared.txt", "B"), make_file("b_only.txt", "B"),
                                       make_folder("player", {make_file("idle.zlm", "B idle")})}));
    // The manager takes its set of local folders while it is constructed, so the folders data and
    // other must be added above this line. Moving it up would make lookups skip them.
    manager.reset(new ArchiveManager());
    // Made after the manager listed the working directory: never seen as a local folder.
    files->AddFile("late/l.txt", "late");
  }

  // The memory archive goes in last, and with all three mounted it is the one that serves
  // data/shared.txt. The address of its bytes is also the key for unmounting it, so the vector
  // must not reallocate while it is mounted.
  void MountAll() {
    Filename a("data.dat");
    Filename c("extra.dat");
    manager->MountArchive(a);
    manager->MountArchive(c);
    manager->MountArchiveFromMemory(memory.data(), static_cast<int32_t>(memory.size()));
  }

  // Members are destroyed in reverse order, so the manager goes first, while the archive bytes and
  // the fake platform still exist. Keep the manager declared last.
  FakePlatform platform;
  std::vector<uint8_t> memory;
  std::unique_ptr<ArchiveManager> manager;
};

TEST_F(ArchiveManagerTest, LookupOrder) {
  MountAll();
  struct Case {
    const char* name;
    const char* all;            // with every archive mounted
    const char* withoutMemory;  // after the memory archive is unmounted
    const char* withoutData;    // after data.dat is unmounted too
  } cases[] = {
      {"data/both.txt", "from folder", "from folder", "from folder"},
      {"DATA\\Both.TXT", "from folder", "from folder", "from folder"},
      {"data/local_only.txt", "local", "local", "local"},
      {"data/archive_only.txt", "A", "A", "<none>"},
      {"data/shared.txt", "B", "A", "<none>"},
      {"Data/Player/IDLE.zlm", "B idle", "<none>", "<none>"},
      {"extra/sub/x.txt", "C", "C", "C"},
      {"other/o.txt", "other", "other", "other"},
      {"readme.txt", "<none>", "<none>", "<none>"},  // no folder, no archive root
      {"late/l.txt", "<none>", "<none>", "<none>"},  // folder made after the scan
      {"data/nothing.txt", "<none>", "<none>", "<none>"},
      {"", "<none>", "<none>", "<none>"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Lookup(*manager, c.name), c.all) << c.name;
  }
  // An archive in memory has no file name, so the address of its block identifies it.
  manager->UnmountArchive(memory.data());
  for (const Case& c : cases) {
    EXPECT_EQ(Lookup(*manager, c.name), c.withoutMemory) << c.name;
  }
  // The name matches although it was mounted as data.dat, because names compare without regard to
  // letter case.
  Filename a("DATA.DAT");
  manager->UnmountArchive(a);
  for (const Case& c : cases) {
    EXPECT_EQ(Lookup(*manager, c.name), c.withoutData) << c.name;
  }
  // This drops extra.dat, the last one mounted. Local folders are not mounts and keep serving.
  manager->UnmountAll();
  EXPECT_EQ(Lookup(*manager, "extra/sub/x.txt"), "<none>");
  EXPECT_EQ(Lookup(*manager, "data/both.txt"), "from folder");

  Filename empty;
  EXPECT_EQ(manager->OpenFile(empty), nullptr);
}

// Only folders present at the scan count: late was added afterwards and readme.txt is a file.
// Letter case does not matter, as ids ignore it.
TEST_F(ArchiveManagerTest, LocalFoldersAreThoseOfTheScan) {
  EXPECT_TRUE(manager->IsLocalFolder(StringId("DATA")));
  EXPECT_TRUE(manager->IsLocalFolder(StringId("other")));
  EXPECT_FALSE(manager->IsLocalFolder(StringId("late")));
  EXPECT_FALSE(manager->IsLocalFolder(StringId("readme.txt")));
}

TEST_F(ArchiveManagerTest, UnmountingNothingKeepsEveryArchive) {
  MountAll();
  // The cast selects the overload that takes a block address. A null address must not be taken as
  // a match for archives that have no block, or data.dat and extra.dat would be dropped here.
  manager->UnmountArchive(static_cast<const void*>(nullptr));  // file archives have no block
  Filename empty;
  manager->UnmountArchive(empty);  // memory archives have no name
  Filename blank("");
  manager->UnmountArchive(blank);
  Filename unknown("unknown.dat");
  manager->UnmountArchive(unknown);
  int other = 0;
  manager->UnmountArchive(&other);
  EXPECT_EQ(Lookup(*manager, "data/archive_only.txt"), "A");
  EXPECT_EQ(Lookup(*manager, "data/shared.txt"), "B");
  EXPECT_EQ(Lookup(*manager, "extra/sub/x.txt"), "C");
}

// A damaged or missing archive is mounted all the same and finds nothing.
TEST_F(ArchiveManagerTest, EmptyArchivesStayMounted) {
  // The explicit length keeps the zero bytes, at which a plain C string would end: 13 bytes of
  // magic, 4 of version and 2 more make 19. The header is valid, but two bytes are too few for the
  // 4-byte length of the root's name.
  platform.fileSystem->AddFile("broken.dat", std::string("ZELMO_ARCHIVE\0\0\0\0\xFF\xFF", 19));
  Filename broken("broken.dat");
  Filename missing("missing.dat");
  manager->MountArchive(broken);
  manager->MountArchive(missing);
  EXPECT_EQ(Lookup(*manager, "data/both.txt"), "from folder");
  EXPECT_EQ(Lookup(*manager, "data/shared.txt"), "<none>");
  // late shows up here although IsLocalFolder denies it, because a listing reads the file system
  // when it is built rather than using the set from the scan.
  Filename here(".");
  EXPECT_EQ(Sorted(manager->GetDirectory(here)->subdirectories),
            std::vector<std::string>({"data", "late", "other"}));
  manager->UnmountArchive(missing);
  manager->UnmountArchive(broken);
}

TEST_F(ArchiveManagerTest, MergedListings) {
  MountAll();
  Filename here(".");
  DirectoryListing* top = manager->GetDirectory(here);
  ASSERT_TRUE(top);
  // Local folders by plain name, each archive root once (data is both).
  EXPECT_EQ(Sorted(top->subdirectories),
            std::vector<std::string>({"data", "extra", "late", "other"}));
  EXPECT_EQ(Sorted(top->files), std::vector<std::string>({"data.dat", "extra.dat", "readme.txt"}));

  Filename data("data");
  DirectoryListing* merged = manager->GetDirectory(data);
  ASSERT_TRUE(merged);
  // both.txt is in the folder and in data.dat, and shared.txt is in two archives, yet each is
  // listed once. Entries carry their full path, unlike the plain names in the listing of the
  // working directory.
  EXPECT_EQ(Sorted(merged->files),
            std::vector<std::string>({"data/archive_only.txt", "data/b_only.txt", "data/both.txt",
                                      "data/local_only.txt", "data/shared.txt"}));
  EXPECT_EQ(Sorted(merged->subdirectories), std::vector<std::string>({"data/player"}));

  // The lookup ignores letter case, while the listed text keeps the spelling stored in the
  // archive.
  Filename sub("EXTRA/sub");
  EXPECT_EQ(Sorted(manager->GetDirectory(sub)->files),
            std::vector<std::string>({"extra/sub/x.txt"}));
  // A folder that exists nowhere gives a listing without entries, not a null pointer, and so does
  // an empty name.
  Filename none("nothing/here");
  EXPECT_TRUE(manager->GetDirectory(none)->files.GetCount() == 0);
  Filename empty;
  DirectoryListing* emptyListing = manager->GetDirectory(empty);
  ASSERT_TRUE(emptyListing);
  EXPECT_EQ(emptyListing->files.GetCount() + emptyListing->subdirectories.GetCount(), 0);
}

TEST_F(ArchiveManagerTest, ListingsAreCachedUntilTheMountsChange) {
  Filename a("data.dat");
  manager->MountArchive(a);
  Filename data("data");
  DirectoryListing* first = manager->GetDirectory(data);
  Filename again("DATA");
  // The same pointer proves that the listing came from the cache, and that the cache key ignores
  // letter case.
  EXPECT_EQ(manager->GetDirectory(again), first);
  EXPECT_EQ(Sorted(first->files),
            std::vector<std::string>({"data/archive_only.txt", "data/both.txt",
                                      "data/local_only.txt", "data/shared.txt"}));
  // A file added to the folder later does not show while the listing is cached.
  platform.fileSystem->AddFile("data/new.txt", "new");
  EXPECT_EQ(manager->GetDirectory(again)->files.GetCount(), 4);
  // Mounting discards cached listings, so the rebuilt one gains b_only.txt from the archive and
  // also new.txt, which the cache had hidden: 4 + 2 = 6 files. Ask for listings again after a
  // mount change instead of keeping old pointers.
  manager->MountArchiveFromMemory(memory.data(), static_cast<int32_t>(memory.size()));
  Filename data2("data");
  EXPECT_EQ(Sorted(manager->GetDirectory(data2)->files),
            std::vector<std::string>({"data/archive_only.txt", "data/b_only.txt", "data/both.txt",
                                      "data/local_only.txt", "data/new.txt", "data/shared.txt"}));
  // Unmounting discards them as well. Only b_only.txt goes, since shared.txt is still in data.dat,
  // which leaves 5.
  manager->UnmountArchive(memory.data());
  EXPECT_EQ(manager->GetDirectory(data2)->files.GetCount(), 5);
  manager->ClearDirectoryCache();
  EXPECT_EQ(manager->GetDirectory(data2)->files.GetCount(), 5);
}

// A local entry whose path does not fit the listing's bound is left out, with a debug text.
TEST_F(ArchiveManagerTest, OverlongLocalPathsAreLeftOut) {
  // The name alone is as long as the bound, so the prefix "data/" pushes the full path 5
  // characters past it.
  const std::string longName(ArchiveManager::kMaxListingPath, 'x');
  platform.fileSystem->AddFile("data/" + longName, "long");
  Filename data("data");
  DirectoryListing* listing = manager->GetDirectory(data);
  EXPECT_EQ(Sorted(listing->files),
            std::vector<std::string>({"data/both.txt", "data/local_only.txt"}));
  EXPECT_NE(platform.os->GetDebugOutput().find("too long"), std::string::npos);
}

// No FakePlatform is created here, so there is no file system to open data.dat or to scan for
// folders. The name and both listings must be answered from the memory archive alone.
TEST(ArchiveManager, WithoutFileSystemArchivesAloneServe) {
  const std::vector<uint8_t> bytes = ArchiveTestTree().Pack();
  ArchiveManager manager;
  Filename file("data.dat");
  manager.MountArchive(file);  // no file system: mounted empty
  manager.MountArchiveFromMemory(bytes.data(), static_cast<int32_t>(bytes.size()));
  EXPECT_EQ(Lookup(manager, "data/readme.txt"), "hello");
  Filename here(".");
  EXPECT_EQ(Sorted(manager.GetDirectory(here)->subdirectories), std::vector<std::string>({"data"}));
  Filename data("data");
  EXPECT_EQ(Sorted(manager.GetDirectory(data)->subdirectories),
            std::vector<std::string>({"data/levels", "data/player"}));
}

// Whichever separator comes first ends the component, so both kinds must be searched for and the
// earlier one taken: in "a\\b/c" the backslash at index 1 comes before the slash at index 3. A
// leading separator leaves an empty component, which gives the null id.
TEST(ArchiveManager, FirstPathComponent) {
  struct Case {
    const char* text;
    const char* first;  // null for the null id
  } cases[] = {
      {"data/player/idle.zlm", "data"},
      {"data\\player", "data"},
      {"a\\b/c", "a"},
      {"a/b\\c", "a"},
      {"data", "data"},
      {"", nullptr},
      {"/data", nullptr},
      {"\\x", nullptr},
  };
  for (const Case& c : cases) {
    const StringId first = GetFirstPathComponent(c.text);
    if (c.first) {
      EXPECT_EQ(first, StringId(c.first)) << c.text;
    } else {
      EXPECT_TRUE(first.IsNull()) << c.text;
    }
  }
}

}  // namespace
