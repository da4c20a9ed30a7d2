/*
 * Checks the reader of a single archive, opened either from a block of memory or from a file of
 * the fake file system. Sound archives come from the packer through ArchiveTestTree, while damaged
 * or unusual ones are put together record by record with ArchiveBytes. The tests first cover
 * lookup and listings, then headers, damaged directories, limits and truncation, and finally how
 * opened entries read, seek and copy themselves. Where a test needs a FakePlatform, it is created
 * before the archives, since it supplies the file system and collects the debug output.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Archive.h"
#include "ArchiveBytes.h"
#include "ArchiveTestTree.h"
#include "FakePlatform.h"

namespace {

// The result owns the entry and is null when the path is not in the archive.
std::unique_ptr<ArchiveFile> Open(Archive& archive, const std::string& path) {
  Filename name(path.c_str());
  return std::unique_ptr<ArchiveFile>(archive.OpenFile(name));
}

// The order is kept as stored, because the tests that use this also check the order of the
// listings.
std::vector<std::string> Texts(const Array<StringId>& ids) {
  std::vector<std::string> texts;
  for (int32_t i = 0; i < ids.GetCount(); i++) {
    texts.push_back(ids.Get(i).GetString() ? ids.Get(i).GetString() : "<null>");
  }
  return texts;
}

bool DebugOutputHas(const FakePlatform& platform, const std::string& part) {
  return platform.os->GetDebugOutput().find(part) != std::string::npos;
}

// What the packer writes, the engine reads: every file by its full path in either letter
// case, with its bytes, from memory and from a file.
TEST(Archive, ReadsBackWhatThePackerWrote) {
  FakePlatform platform;
  const ArchiveTestTree tree;
  const std::vector<uint8_t> bytes = tree.Pack();
  ASSERT_FALSE(bytes.empty());
  platform.fileSystem->AddFile("data.dat", bytes);

  Archive fromMemory(bytes.data(), static_cast<int32_t>(bytes.size()));
  Archive fromFile(Filename("data.dat"));
  // Both sources go through the same checks, so memory and file access cannot drift apart.
  // SwapCase gives the second spelling of each path.
  for (Archive* archive : {&fromMemory, &fromFile}) {
    for (const auto& file : tree.files) {
      for (const std::string& path : {file.first, SwapCase(file.first)}) {
        std::unique_ptr<ArchiveFile> entry = Open(*archive, path);
        ASSERT_TRUE(entry) << path;
        EXPECT_EQ(entry->GetSize(), static_cast<int32_t>(file.second.size()));
        EXPECT_EQ(ReadAll(entry.get()), file.second) << path;
      }
    }
    EXPECT_FALSE(Open(*archive, "readme.txt")) << "a path without the root's name";
    EXPECT_FALSE(Open(*archive, "data/player")) << "a folder is no file";
    EXPECT_FALSE(Open(*archive, "data/nothing.txt"));
  }
  // Looking up a name that is not there is an ordinary result and writes no debug text.
  EXPECT_TRUE(platform.os->GetDebugOutput().empty());
}

TEST(Archive, ListsFoldersByFullPathInSortedOrder) {
  FakePlatform platform;
  const std::vector<uint8_t> bytes = ArchiveTestTree().Pack();
  Archive archive(bytes.data(), static_cast<int32_t>(bytes.size()));
  DirectoryListing* root = archive.GetRootDirectory();
  ASSERT_TRUE(root);
  EXPECT_STREQ(root->path.GetString(), "data");
  EXPECT_EQ(Texts(root->files), std::vector<std::string>({"data/empty.bin", "data/readme.txt"}));
  EXPECT_EQ(Texts(root->subdirectories), std::vector<std::string>({"data/levels", "data/player"}));
  // Found in any letter case, but the entries below keep the spelling the archive stores, as in
  // data/player/Walk.
  Filename name("DATA/Player/walk");
  DirectoryListing* walk = archive.GetDirectory(name);
  ASSERT_TRUE(walk);
  EXPECT_EQ(Texts(walk->files), std::vector<std::string>({"data/player/Walk/Frame1.zlm",
                                                          "data/player/Walk/frame2.zlm"}));
  Filename file("data/readme.txt");
  // A file's path names no folder, so the result is null. An archive differs here from
  // ArchiveManager, which gives a listing without entries.
  EXPECT_FALSE(archive.GetDirectory(file));
  Filename root2("data");
  EXPECT_EQ(archive.GetDirectory(root2), root);
}

TEST(Archive, HeaderDecidesWhetherAnythingIsRead) {
  struct Case {
    const char* what;
    std::string magic;
    int32_t version;
    bool readable;
  } cases[] = {
      {"the magic as written", "ZELMO_ARCHIVE", 0, true},
      {"the magic in lower case", "zelmo_archive", 0, true},
      {"another magic", "ZELMO_ARCHIVF", 0, false},
      {"version 1", "ZELMO_ARCHIVE", 1, false},
      {"version -1", "ZELMO_ARCHIVE", -1, false},
  };
  for (const Case& c : cases) {
    FakePlatform platform;
    ArchiveBytes bytes;
    bytes.Magic(c.magic).Int(c.version).Name("data").Int(1);
    // The offset to fill in lies behind the record's 4-byte name length and the 5 letters of
    // a.txt. With a 13-byte magic, the record starts at 13 + 4 + 8 + 4 = 29, so the offset is at
    // 38.
    const int32_t offsetAt = bytes.Size() + 4 + 5;
    bytes.File("a.txt", 0, 3).Int(0).Raw("abc");
    // Offsets count from the start of the archive, and the position of the content is known only
    // once the directory is complete. The whole is 53 bytes long, so "abc" starts at 50.
    bytes.Patch(offsetAt, bytes.Size() - 3);
    Archive archive(bytes.bytes.data(), bytes.Size());
    std::unique_ptr<ArchiveFile> entry = Open(archive, "data/a.txt");
    EXPECT_EQ(entry != nullptr, c.readable) << c.what;
    EXPECT_EQ(archive.GetRootDirectory() != nullptr, c.readable) << c.what;
    if (entry) {
      EXPECT_EQ(ReadAll(entry.get()), "abc");
    }
    // A wrong header is simply no archive: no message.
    EXPECT_TRUE(platform.os->GetDebugOutput().empty()) << c.what;
  }
}

TEST(Archive, MissingFilesAndFileSystemsGiveEmptyArchives) {
  {
    // The inner block ends this platform's life, so the archives after it are opened with no file
    // system.
    FakePlatform platform;
    Archive missing(Filename("nothing.dat"));
    EXPECT_TRUE(missing.IsEmpty());
    EXPECT_FALSE(missing.GetRootDirectory());
    platform.fileSystem->AddFile("locked.dat", ArchiveTestTree().Pack());
    // The file exists and holds a good archive, but opening it fails. That must end like a file
    // that is not there.
    platform.fileSystem->FailOpen("locked.dat");
    Archive locked(Filename("locked.dat"));
    EXPECT_TRUE(locked.IsEmpty());
  }
  // No platform at all.
  Archive noFileSystem(Filename("data.dat"));
  EXPECT_TRUE(noFileSystem.IsEmpty());
  // The stated size of 100 must not lead to a read when there is no block.
  Archive noMemory(nullptr, 100);
  EXPECT_TRUE(noMemory.IsEmpty());
}

// Numbers in the directory that do not fit the archive leave it empty, with a debug text,
// instead of reading or allocating beyond it.
TEST(Archive, DamagedDirectoriesLeaveTheArchiveEmpty) {
  struct Case {
    const char* what;
    ArchiveBytes bytes;
  };
  // The calls return a reference to the temporary, but a lambda with a deduced return type returns
  // by value, so a copy leaves it. Returning the reference would leave it dangling.
  auto header = [] { return ArchiveBytes().Magic().Int(0); };
  std::string longName(5000, 'n');
  // One field is wrong per case, and the number must be checked before it is used to read or
  // allocate. "file bytes past the end" is 46 bytes long: its offset 20 is inside, but 20 + 1000
  // is not. "offset plus size wrapping" has a sum that overflows int32_t, so comparing a 32-bit
  // sum with the archive size could let it through.
  std::vector<Case> cases = {
      {"negative root name length", header().Int(-1).Int(0).Int(0)},
      {"root name length beyond the end", header().Int(1000).Raw("data").Int(0).Int(0)},
      {"huge root name length", header().Int(INT32_MAX).Raw("data")},
      {"negative file count", header().Name("data").Int(-1).Int(0)},
      {"file count beyond what remains", header().Name("data").Int(1000000).Int(0)},
      {"huge file count", header().Name("data").Int(INT32_MAX).Int(0)},
      {"negative subfolder count", header().Name("data").Int(0).Int(-5)},
      {"subfolder count beyond what remains", header().Name("data").Int(0).Int(400000000)},
      {"negative file offset", header().Name("data").Int(1).File("a", -4, 1).Int(0)},
      {"negative file size", header().Name("data").Int(1).File("a", 0, -1).Int(0)},
      {"file bytes past the end", header().Name("data").Int(1).File("a", 20, 1000).Int(0)},
      {"offset plus size wrapping", header().Name("data").Int(1).File("a", INT32_MAX, 2).Int(0)},
      {"file name length beyond the end", header().Name("data").Int(1).Int(999).Int(0).Int(0)},
      {"a name longer than a path may be", header().Name(longName).Int(0).Int(0)},
      {"directory cut after the file count", header().Name("data").Int(1)},
      {"directory cut inside a name", header().Int(4).Raw("da")},
  };
  // Folders nested deeper than the reader allows.
  ArchiveBytes deep = header();
  // The loop writes kMaxDepth + 2 folders that each announce one subfolder, and the folder after
  // it closes the chain. The numbers are otherwise consistent, so depth is the only reason to
  // refuse it.
  for (int i = 0; i <= Archive::kMaxDepth + 1; i++) {
    deep.Name("d").Int(0).Int(1);
  }
  deep.Name("d").Int(0).Int(0);
  cases.push_back({"folders nested too deep", deep});
  // A full path that grows past the limit through many folders of long names.
  ArchiveBytes longPath = header();
  const std::string part(1000, 'p');
  // Five names of 1000 letters and four separators give a path of 5004 characters, so the check
  // has to cover the joined path and not just single names. The last folder announces no
  // subfolder, which keeps the directory complete.
  for (int i = 0; i < 5; i++) {
    longPath.Name(part).Int(0).Int(i < 4 ? 1 : 0);
  }
  cases.push_back({"a full path that is too long", longPath});

  for (const Case& c : cases) {
    // A new platform for each case starts with empty debug output, so a message from an earlier
    // case cannot satisfy the check below.
    FakePlatform platform;
    Archive memory(c.bytes.bytes.data(), c.bytes.Size());
    EXPECT_TRUE(memory.IsEmpty()) << c.what;
    EXPECT_FALSE(memory.GetRootDirectory()) << c.what;
    EXPECT_TRUE(DebugOutputHas(platform, "stays empty")) << c.what;
    platform.fileSystem->AddFile("bad.dat", c.bytes.bytes);
    Archive file(Filename("bad.dat"));
    EXPECT_TRUE(file.IsEmpty()) << c.what;
  }
}

// The deepest and longest archives the reader takes are read whole.
TEST(Archive, LimitsThemselvesAreAccepted) {
  FakePlatform platform;
  ArchiveBytes deep = ArchiveBytes().Magic().Int(0);
  // Together with the folder after the loop this makes kMaxDepth + 1 nested folders, the root
  // included. The root therefore counts as depth 0, and a folder at depth kMaxDepth is still read.
  for (int i = 0; i < Archive::kMaxDepth; i++) {
    deep.Name("d").Int(0).Int(1);
  }
  deep.Name("d").Int(0).Int(0);
  Archive archive(deep.bytes.data(), deep.Size());
  EXPECT_FALSE(archive.IsEmpty());
  // The path names the innermost folder, which shows that the directory was read to its end and
  // not cut off on the way.
  std::string path = "d";
  for (int i = 0; i < Archive::kMaxDepth; i++) {
    path += "/d";
  }
  Filename name(path.c_str());
  EXPECT_TRUE(archive.GetDirectory(name));
}

// Even losing just the last byte must leave the archive empty. The reader therefore has to compare
// the range of a file's content with the archive size while it reads the directory, not when an
// entry is opened.
TEST(Archive, EveryTruncationOfAnArchiveReadsAsEmpty) {
  FakePlatform platform;
  const std::vector<uint8_t> bytes = ArchiveTestTree().Pack();
  for (size_t length = 0; length < bytes.size(); length++) {
    const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(length));
    // An empty vector's data() may or may not be null, so null is passed explicitly for length 0.
    Archive memory(cut.empty() ? nullptr : cut.data(), static_cast<int32_t>(cut.size()));
    ASSERT_TRUE(memory.IsEmpty()) << length;
    platform.fileSystem->AddFile("cut.dat", cut);
    Archive file(Filename("cut.dat"));
    ASSERT_TRUE(file.IsEmpty()) << length;
  }
  // The uncut bytes do open, so the results above come from the cuts and not from a bad archive.
  Archive whole(bytes.data(), static_cast<int32_t>(bytes.size()));
  EXPECT_FALSE(whole.IsEmpty());
}

// A device that gives fewer bytes than asked while the directory is read leaves the archive
// empty; entries read later give what the device really gave.
TEST(Archive, ShortReadsOfTheFile) {
  FakePlatform platform;
  platform.fileSystem->AddFile("data.dat", ArchiveTestTree().Pack());
  // A read now gives at most 3 bytes, too few for even the first fields, so the directory cannot
  // be read. A limit of 0 lifts this again.
  platform.fileSystem->SetReadLimit(3);
  Archive cut(Filename("data.dat"));
  EXPECT_TRUE(cut.IsEmpty());

  platform.fileSystem->SetReadLimit(0);
  Archive archive(Filename("data.dat"));
  std::unique_ptr<ArchiveFile> entry = Open(archive, "data/player/Walk/frame1.zlm");
  ASSERT_TRUE(entry);
  platform.fileSystem->SetReadLimit(3);
  char text[8] = {};
  // The position moves by the 3 bytes that arrived, not by the 8 requested, so a later read goes
  // on without a gap.
  EXPECT_EQ(entry->Read(text, 8), 3);
  EXPECT_EQ(entry->GetPosition(), 3);
  EXPECT_EQ(std::string(text, 3), "wal");
  int number = 0;
  // Read counts whole elements. The 3 bytes that arrive do not fill a 4-byte int, so the result is
  // 0 and the position stays at 3.
  EXPECT_EQ(entry->Read(&number, 1), 0);  // 3 bytes are less than one int
  EXPECT_EQ(entry->GetPosition(), 3);
  platform.fileSystem->SetReadLimit(0);
  // With "wal" consumed, the other 5 of the 8 bytes follow.
  EXPECT_EQ(ReadAll(entry.get()), "k one");
}

TEST(Archive, RepeatedPathsKeepTheFirstRecord) {
  FakePlatform platform;
  ArchiveBytes bytes = ArchiveBytes().Magic().Int(0);
  bytes.Name("data").Int(2);
  // Both offsets are written as 0 and patched below, once the directory is complete and the
  // positions of the contents are known. As before, the offset follows a 4-byte length and 5
  // letters.
  const int32_t first = bytes.Size() + 4 + 5;
  bytes.File("a.txt", 0, 3);
  const int32_t second = bytes.Size() + 4 + 5;
  bytes.File("A.TXT", 0, 3);
  // Two folders of one path: the second adds to the first.
  bytes.Int(2).Name("sub").Int(1).File("one", 0, 0).Int(0);
  // This folder has the path of the one before it, as letter case does not count. ONE repeats one
  // and is dropped, while two is new and is listed with this record's own spelling, as
  // data/SUB/two.
  bytes.Name("SUB").Int(2).File("two", 0, 0).File("ONE", 0, 0).Int(0);
  bytes.Patch(first, bytes.Size());
  bytes.Raw("1st");
  bytes.Patch(second, bytes.Size());
  bytes.Raw("2nd");
  Archive archive(bytes.bytes.data(), bytes.Size());
  std::unique_ptr<ArchiveFile> entry = Open(archive, "data/a.txt");
  ASSERT_TRUE(entry);
  EXPECT_EQ(ReadAll(entry.get()), "1st");
  DirectoryListing* root = archive.GetRootDirectory();
  ASSERT_TRUE(root);
  EXPECT_EQ(Texts(root->files), std::vector<std::string>({"data/a.txt"}));
  EXPECT_EQ(Texts(root->subdirectories), std::vector<std::string>({"data/sub"}));
  Filename sub("data/sub");
  ASSERT_TRUE(archive.GetDirectory(sub));
  EXPECT_EQ(Texts(archive.GetDirectory(sub)->files),
            std::vector<std::string>({"data/sub/one", "data/SUB/two"}));
}

// An empty name takes part in full paths as an empty text.
TEST(Archive, EmptyNamesFormatAsEmptyTexts) {
  FakePlatform platform;
  ArchiveBytes bytes = ArchiveBytes().Magic().Int(0);
  bytes.Name("").Int(1);
  // Here the name has one letter, so the offset is 4 + 1 bytes into the record.
  const int32_t at = bytes.Size() + 4 + 1;
  bytes.File("a", 0, 1).Int(1).Name("").Int(1).File("b", 0, 0).Int(0);
  bytes.Patch(at, bytes.Size());
  bytes.Raw("x");
  Archive archive(bytes.bytes.data(), bytes.Size());
  ASSERT_FALSE(archive.IsEmpty());
  // The separator is added even after an empty name: the root "" and the file "a" give "/a". The
  // nested empty folder adds another separator, which gives "//b".
  std::unique_ptr<ArchiveFile> entry = Open(archive, "/a");
  ASSERT_TRUE(entry);
  EXPECT_EQ(ReadAll(entry.get()), "x");
  EXPECT_TRUE(Open(archive, "//b"));
  DirectoryListing* root = archive.GetRootDirectory();
  ASSERT_TRUE(root);
  // The root's path is the empty text, and an empty text makes the null id.
  EXPECT_TRUE(root->path.IsNull());
  EXPECT_EQ(Texts(root->files), std::vector<std::string>({"/a"}));
}

// Both entries read through the one file the archive has open, so an entry must go to its own
// position before a read. Relying on where the file was left would mix the two texts.
TEST(Archive, EntriesOfOneFileReadInAnyInterleaving) {
  FakePlatform platform;
  platform.fileSystem->AddFile("data.dat", ArchiveTestTree().Pack());
  Archive archive(Filename("data.dat"));
  std::unique_ptr<ArchiveFile> one = Open(archive, "data/player/walk/frame1.zlm");
  std::unique_ptr<ArchiveFile> two = Open(archive, "data/player/walk/frame2.zlm");
  ASSERT_TRUE(one && two);
  std::string a;
  std::string b;
  char c;
  for (int i = 0; i < 8; i++) {
    ASSERT_EQ(one->Read(&c, 1), 1);
    a += c;
    ASSERT_EQ(two->Read(&c, 1), 1);
    b += c;
  }
  EXPECT_EQ(a, "walk one");
  EXPECT_EQ(b, "walk two");
}

TEST(Archive, EntryReadsStopAtTheEntrysEnd) {
  FakePlatform platform;
  const std::vector<uint8_t> bytes =
      ArchiveTestTree().Pack();  // data/player/idle_left.zlm holds 300 bytes
  platform.fileSystem->AddFile("data.dat", bytes);
  Archive memory(bytes.data(), static_cast<int32_t>(bytes.size()));
  Archive file(Filename("data.dat"));
  for (Archive* archive : {&memory, &file}) {
    std::unique_ptr<ArchiveFile> entry = Open(*archive, "data/player/walk/frame1.zlm");  // 8 bytes
    ASSERT_TRUE(entry);
    // Origin 2 counts from the entry's end: 8 - 10 = -2. A position before the start is accepted
    // and returned, and only reading there gives nothing.
    EXPECT_EQ(entry->Seek(-10, 2), -2);
    int values[4];
    entry->Seek(0, 0);
    // Four ints would need 16 bytes, but the 8-byte entry holds two. In a file archive, reading on
    // would return bytes that belong to the archive around the entry.
    EXPECT_EQ(entry->Read(values, 4), 2);  // two whole ints of 8 bytes
    EXPECT_EQ(entry->GetPosition(), 8);
    EXPECT_EQ(entry->Read(values, 1), 0);
    short pairs[4];
    // From position 3 there are 5 bytes left, which hold two shorts. The odd byte stays unread, so
    // the position is 7 and not 8.
    entry->Seek(3, 0);
    EXPECT_EQ(entry->Read(pairs, 4), 2);
    EXPECT_EQ(entry->GetPosition(), 7);

    struct Case {
      const char* what;
      int32_t position;
      int count;
    } nothing[] = {
        {"a negative position", -3, 4},     {"a position past the end", 9, 1},
        {"far past the end", INT32_MAX, 1}, {"a count of 0", 0, 0},
        {"a negative count", 0, -1},
    };
    // A read that gives nothing leaves the position alone, even when it lies outside the entry.
    // Computing the remaining bytes as size minus position must cope with negative and very large
    // positions.
    for (const Case& c : nothing) {
      entry->SetPosition(c.position);
      char text[4] = {};
      EXPECT_EQ(entry->Read(text, c.count), 0) << c.what;
      EXPECT_EQ(entry->GetPosition(), c.position) << c.what;
    }

    EXPECT_EQ(entry->Seek(2, 7), -1);  // unknown origin moves nothing
    // The last case above set the position to 0, and the refused seek has kept it.
    EXPECT_EQ(entry->GetPosition(), 0);
    // Seeking beyond the end is allowed up to INT32_MAX. One step more would overflow, so the next
    // call returns -1 and moves nothing.
    EXPECT_EQ(entry->Seek(INT32_MAX, 0), INT32_MAX);
    EXPECT_EQ(entry->Seek(1, 1), -1);  // beyond the int32 range
    EXPECT_EQ(entry->GetPosition(), INT32_MAX);
    // A closed entry reports position -1, and opening it again starts at 0 instead of returning to
    // the old position.
    EXPECT_TRUE(entry->Close());
    EXPECT_EQ(entry->GetPosition(), -1);
    EXPECT_TRUE(entry->Open());
    EXPECT_EQ(entry->GetPosition(), 0);
  }
}

// A copy of an entry that owns its file opens the file again by path; a shared one shares.
TEST(ArchiveFile, CopiesReadOnTheirOwn) {
  FakePlatform platform;
  platform.fileSystem->AddFile("plain.txt", "0123456789");
  Platform_File* file = Platform::GetFileSystem()->CreateFileObject("plain.txt");
  ASSERT_TRUE(file->OpenForRead());
  // The false says that the file is not shared: the entry takes it over, and the test does not
  // delete it. The range starts at 0 and covers all 10 bytes.
  ArchiveFile owner(file, false, 0, 10);
  owner.Seek(4, 0);
  // The copy takes over the position 4 but must not share the device's read position with its
  // source.
  ArchiveFile copy(owner);
  EXPECT_EQ(copy.GetPosition(), 4);
  char c = 0;
  EXPECT_EQ(copy.Read(&c, 1), 1);
  EXPECT_EQ(c, '4');
  // The copy has already read one byte, and the owner still gets '4'. With one common position it
  // would get '5'.
  EXPECT_EQ(owner.Read(&c, 1), 1);
  EXPECT_EQ(c, '4');
}

}  // namespace
