/*
 * Exercises Asset over static buffers, dynamic buffers, platform files and archive entries, and
 * pins down where their results agree and where they differ. A name is tied to its source when the
 * Asset is constructed, so tests that open by name first set up a FakePlatform and, for entries,
 * mount a packed ArchiveTestTree in an ArchiveManager. The exception is the test that checks a
 * name with no services at all. Expected values often depend on the position left by an earlier
 * call, so the order of statements inside a test matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ArchiveManager.h"
#include "ArchiveTestTree.h"
#include "Asset.h"
#include "DynamicBuffer.h"
#include "FakePlatform.h"
#include "StaticBuffer.h"

namespace {

// Passes count on unchanged, even when zero or negative, but clamps both string sizes at 0 so that
// neither can wrap to a huge size_t. The result is cut to what was really read: asking for 4 with
// 2 bytes left gives a 2-character string.
std::string ReadText(Asset& asset, int count) {
  std::string text(static_cast<size_t>(count > 0 ? count : 0), '\0');
  const int read = asset.Read(&text[0], count);
  text.resize(static_cast<size_t>(read > 0 ? read : 0));
  return text;
}

// Matches whole trace lines, each adding 0 or 1, so a longer path that merely starts with this one
// is not counted. Tracing has to be on before the Asset under test is made.
int CreatedFileObjects(const FakePlatform& platform, const std::string& path) {
  int count = 0;
  for (const std::string& line : platform.fileSystem->GetTrace()) {
    count += line == "CreateFileObject: " + path;
  }
  return count;
}

// Read and Write count elements of the pointed-to type, while sizes are in bytes: two shorts
// return 2 and leave a size of 4. The last size is still 4 after Create and a single short,
// because creating again rewinds the buffer without shrinking it.
TEST(Asset, DynamicBufferWritesThenReadsBack) {
  DynamicBuffer buffer(16);
  Asset asset(&buffer);
  const short values[2] = {0x1234, -2};
  EXPECT_TRUE(asset.Create());
  EXPECT_EQ(asset.Write(values, 2), 2);
  EXPECT_EQ(buffer.GetSize(), 4u);
  EXPECT_TRUE(asset.Open());  // rewinds, read-only
  EXPECT_EQ(asset.GetPosition(), 0);
  EXPECT_EQ(asset.Write(values, 1), 0);
  short back[2] = {};
  EXPECT_EQ(asset.Read(back, 2), 2);
  EXPECT_EQ(back[1], -2);
  EXPECT_TRUE(asset.Open());  // a buffer opens again at any time
  EXPECT_TRUE(asset.Close());
  EXPECT_EQ(asset.Write(values, 1), 0);
  EXPECT_TRUE(asset.Create());
  EXPECT_EQ(asset.Write(values, 1), 1);
  EXPECT_EQ(asset.GetSize(), 4);
}

// The second read asks for 4 with only 2 of the 6 bytes left, so it gives a short result rather
// than failing.
TEST(Asset, StaticBufferIsReadOnly) {
  const char bytes[] = "abcdef";
  StaticBuffer buffer(bytes, 6);
  Asset asset(&buffer);
  EXPECT_FALSE(asset.Create());
  EXPECT_EQ(asset.Write(bytes, 2), 0);
  EXPECT_TRUE(asset.Open());
  EXPECT_EQ(ReadText(asset, 4), "abcd");
  EXPECT_EQ(ReadText(asset, 4), "ef");
  EXPECT_EQ(asset.GetSize(), 6);
}

// Seeks in each kind of source. A buffer counts origin 2 back from the end; an entry and a
// platform file add the offset to the size.
TEST(Asset, SeekInEverySource) {
  FakePlatform platform;
  const ArchiveTestTree tree;
  const std::vector<uint8_t> packed = tree.Pack();
  platform.fileSystem->AddFile("plain.bin", "0123456789");
  const char bytes[] = "0123456789";
  StaticBuffer view(bytes, 10);
  DynamicBuffer dynamic(16);
  dynamic.Write(bytes, 10);
  ArchiveManager manager;
  manager.MountArchiveFromMemory(packed.data(), static_cast<int32_t>(packed.size()));
  platform.fileSystem->AddFile("data/ten.bin", "0123456789");  // not a local folder: archive
  Asset fromStatic(&view);
  Asset fromDynamic(&dynamic);
  Asset fromFile("plain.bin");
  Asset fromEntry("data/player/walk/frame1.zlm");  // 8 bytes "walk one"
  for (Asset* asset : {&fromStatic, &fromDynamic, &fromFile, &fromEntry}) {
    ASSERT_TRUE(asset->Open());
  }
  // Rows run in order and share each asset's position, so moving one can change another's result.
  // The relative rows start from the end reached just before: 10 - 3 = 7 for the static buffer and
  // 8 - 3 = 5 for the entry. From the end, a buffer gives 10 - 4 = 6 and the entry 8 + (-4) = 4.
  struct Case {
    Asset* asset;
    const char* what;
    int32_t offset;
    int32_t origin;
    int32_t position;
  } cases[] = {
      {&fromStatic, "static from the end", 4, 2, 6},
      {&fromDynamic, "dynamic from the end", 4, 2, 6},
      {&fromFile, "file from the end", -4, 2, 6},
      {&fromEntry, "entry from the end", -4, 2, 4},
      {&fromStatic, "static to the end", 0, 2, 10},
      {&fromDynamic, "dynamic to the end", 0, 2, 10},
      {&fromFile, "file to the end", 0, 2, 10},
      {&fromEntry, "entry to the end", 0, 2, 8},
      {&fromStatic, "static relative", -3, 1, 7},
      {&fromEntry, "entry relative", -3, 1, 5},
      {&fromStatic, "static unknown origin", 1, 9, -1},
      {&fromDynamic, "dynamic unknown origin", 1, 9, -1},
      {&fromEntry, "entry unknown origin", 1, 9, -1},
      {&fromFile, "file unknown origin is from the start", 3, 9, 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.asset->Seek(c.offset, c.origin), c.position) << c.what;
  }
  // These reads confirm that a seek moves the data and not just the reported position. Offset 5 of
  // "walk one" leaves "one"; 3 back from the end of the ten-byte buffer is 7, leaving "789".
  fromEntry.Seek(5, 0);
  EXPECT_EQ(ReadText(fromEntry, 10), "one");
  fromDynamic.Seek(3, 2);
  EXPECT_EQ(ReadText(fromDynamic, 10), "789");
}

// Reads of nothing or outside the data give nothing, whatever the source.
TEST(Asset, ReadsOutsideTheDataReadNothing) {
  FakePlatform platform;
  const std::vector<uint8_t> packed = ArchiveTestTree().Pack();
  ArchiveManager manager;
  manager.MountArchiveFromMemory(packed.data(), static_cast<int32_t>(packed.size()));
  const char bytes[] = "0123456789";
  StaticBuffer view(bytes, 10);
  DynamicBuffer dynamic(16);
  dynamic.Write(bytes, 10);
  Asset fromStatic(&view);
  Asset fromDynamic(&dynamic);
  Asset fromEntry("data/readme.txt");
  for (Asset* asset : {&fromStatic, &fromDynamic, &fromEntry}) {
    asset->Open();
    char c[4];
    EXPECT_EQ(asset->Read(c, 0), 0);
    EXPECT_EQ(asset->Read(c, -1), 0);
    // The seek's own result is left unchecked; what matters is that the read after it gives
    // nothing.
    asset->Seek(-5, 0);
    EXPECT_EQ(asset->Read(c, 1), 0);
    asset->Seek(asset->GetSize() + 1, 0);
    EXPECT_EQ(asset->Read(c, 1), 0);
    // Only whole elements count, so the 2 bytes left cannot fill a 4-byte int and the read returns
    // 0.
    int n;
    asset->Seek(asset->GetSize() - 2, 0);
    EXPECT_EQ(asset->Read(&n, 1), 0);  // half an int
  }
}

TEST(Asset, SizeOfAPlatformFile) {
  FakePlatform platform;
  platform.fileSystem->AddFile("plain.bin", "0123456789");
  Asset asset("plain.bin");
  EXPECT_EQ(asset.GetSize(), 10);  // opened and closed again to measure
  // Succeeds only because measuring the size left the file closed; a second Open on an open file
  // is refused below.
  EXPECT_TRUE(asset.Open());
  asset.Seek(3, 0);
  EXPECT_EQ(asset.GetSize(), 10);
  EXPECT_EQ(asset.GetPosition(), 3);
  EXPECT_FALSE(asset.Open());  // already open
  EXPECT_TRUE(asset.Close());
  EXPECT_FALSE(asset.Close());
  // Creating a platform file discards its old content: ten bytes become just "xy", unlike the
  // dynamic buffer, which keeps its size.
  EXPECT_TRUE(asset.Create());
  EXPECT_EQ(asset.Write("xy", 2), 2);
  EXPECT_TRUE(asset.Close());
  EXPECT_EQ(platform.fileSystem->GetFile("plain.bin"), std::vector<uint8_t>({'x', 'y'}));
}

TEST(Asset, NamesFindArchivesBeforeTheFileSystem) {
  FakePlatform platform;
  const std::vector<uint8_t> packed = ArchiveTestTree().Pack();
  ArchiveManager manager;
  manager.MountArchiveFromMemory(packed.data(), static_cast<int32_t>(packed.size()));
  // Turned on before the assets are constructed, since the file object, if there is one, is made
  // in the constructor.
  platform.fileSystem->EnableTrace(true);
  Asset inArchive("data/readme.txt");
  EXPECT_EQ(CreatedFileObjects(platform, "data/readme.txt"), 0);
  EXPECT_TRUE(inArchive.Open());
  EXPECT_EQ(ReadText(inArchive, 10), "hello");
  EXPECT_FALSE(inArchive.Open());  // an entry must close first
  EXPECT_FALSE(inArchive.Create());
  EXPECT_EQ(inArchive.Write("x", 1), 0);
  EXPECT_TRUE(inArchive.Close());
  EXPECT_FALSE(inArchive.Close());
  EXPECT_TRUE(inArchive.Open());
  EXPECT_STREQ(inArchive.GetFilename().GetString(), "data/readme.txt");

  // The backslash is turned into a slash by the time the platform sees the path. A file object is
  // made even though no such file exists, so the failure only shows at Open.
  Asset missing(StringId("data\\nothing.txt"));
  EXPECT_EQ(CreatedFileObjects(platform, "data/nothing.txt"), 1);
  EXPECT_FALSE(missing.Open());
  EXPECT_EQ(missing.GetSize(), 0);
}

// Neither a FakePlatform nor an ArchiveManager is made here. Every call must still return quietly:
// false or 0, and -1 from Seek.
TEST(Asset, WithoutServicesANameHasNoSource) {
  Asset asset("data/readme.txt");
  EXPECT_FALSE(asset.Open());
  EXPECT_FALSE(asset.Create());
  char c;
  EXPECT_EQ(asset.Read(&c, 1), 0);
  EXPECT_EQ(asset.Write(&c, 1), 0);
  EXPECT_EQ(asset.GetSize(), 0);
  EXPECT_EQ(asset.Seek(0, 0), -1);
  EXPECT_EQ(asset.GetPosition(), 0);
  EXPECT_FALSE(asset.Close());
}

// A copy reads the same source from the same place, on its own.
TEST(Asset, CopiesReadOnTheirOwn) {
  FakePlatform platform;
  platform.fileSystem->AddFile("plain.bin", "0123456789");
  platform.fileSystem->AddFile("data/local.txt", "local bytes");
  const std::vector<uint8_t> packed = ArchiveTestTree().Pack();
  ArchiveManager manager;
  manager.MountArchiveFromMemory(packed.data(), static_cast<int32_t>(packed.size()));
  Asset file("plain.bin");
  Asset entry("data/player/walk/frame2.zlm");
  Asset local("data/local.txt");  // a local folder's file, served as an owning entry
  for (Asset* asset : {&file, &entry, &local}) {
    ASSERT_TRUE(asset->Open());
    asset->Seek(5, 0);
    Asset copy(*asset);
    // The copy takes over the position but not the name. After it reads 3 bytes the original must
    // still stand at 5 and then read the same bytes, such as "567" from the plain file.
    EXPECT_EQ(copy.GetPosition(), 5);
    EXPECT_TRUE(copy.GetFilename().GetString() == nullptr);
    const std::string fromCopy = ReadText(copy, 3);
    EXPECT_EQ(asset->GetPosition(), 5);
    EXPECT_EQ(ReadText(*asset, 3), fromCopy);
  }
  EXPECT_EQ(ReadText(entry, 0), "");
  StaticBuffer view(packed.data(), static_cast<int32_t>(packed.size()));
  Asset assigned(&view);
  // The file stands at 8 after the loop, 5 from the seek plus 3 read, so the assigned asset starts
  // there and has only "89" left.
  assigned = file;  // replaces a buffer source with a copy of the file
  EXPECT_EQ(assigned.GetPosition(), 8);
  EXPECT_EQ(ReadText(assigned, 5), "89");
}

// A platform file is copied by opening its path again; with no file system left, the copy
// has nothing to read instead of a file object it cannot make.
TEST(Asset, CopyOfAFileWithoutFileSystemHasNoSource) {
  FakePlatform platform;
  platform.fileSystem->AddFile("plain.bin", "0123456789");
  Asset file("plain.bin");
  ASSERT_TRUE(file.Open());
  // Has to come after Open and before the copy, so that the original has a working file object
  // while the copy finds no file system to open the path with.
  Platform::DestroyAll();
  Asset copy(file);
  char c;
  EXPECT_FALSE(copy.Open());
  EXPECT_EQ(copy.Read(&c, 1), 0);
  EXPECT_EQ(copy.GetSize(), 0);
  EXPECT_EQ(copy.Seek(0, 0), -1);
}

}  // namespace
