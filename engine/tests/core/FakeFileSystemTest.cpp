/*
 * Seeds an in-memory file system through the fake platform, then works on it through the
 * Platform::GetFileSystem() interface. Each test builds its own FakePlatform first, so files do
 * not carry over between tests. The created file and directory objects belong to the caller, and
 * the unique_ptrs declared after the platform release them before it goes away.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FakePlatform.h"

namespace {

// The fake file system stands in for the real one in every later suite, so its promises are
// checked here: files by path in any case and with either slash, failing opens, short reads,
// listings.
TEST(FakeFileSystem, FilesOpenReadAndWriteLikeRealOnes) {
  FakePlatform platform;
  platform.fileSystem->AddFile("data/Player/idle.zlm", "0123456789");
  std::unique_ptr<Platform_File> file(
      Platform::GetFileSystem()->CreateFileObject("DATA\\player\\IDLE.zlm"));
  EXPECT_TRUE(file->Exists());
  EXPECT_EQ(file->GetPosition(), 0);
  ASSERT_TRUE(file->OpenForRead());
  EXPECT_FALSE(file->OpenForRead());  // already open
  int values[3] = {};
  // The position advances by all the bytes taken, not by whole elements as in DynamicBuffer: two
  // ints use 8 bytes, yet it ends at 10.
  EXPECT_EQ(file->Read(values, 3), 2);  // 10 bytes: two whole ints
  EXPECT_EQ(file->GetPosition(), 10);
  // The end and the current position are both 10, so an offset of -4 lands on 6, where the next
  // char is '6'.
  EXPECT_EQ(file->SetPosition(-4, 2), 6);
  char c;
  EXPECT_EQ(file->Read(&c, 1), 1);
  EXPECT_EQ(c, '6');
  EXPECT_EQ(file->Write(&c, 1), 0);  // not open for writing
  EXPECT_TRUE(file->Close());
  EXPECT_FALSE(file->Close());

  std::unique_ptr<Platform_File> out(Platform::GetFileSystem()->CreateFileObject("save.bin"));
  EXPECT_FALSE(out->Exists());
  EXPECT_FALSE(out->OpenForRead());
  // Opening for writing creates the missing file, while opening it for reading fails.
  ASSERT_TRUE(out->OpenForWrite());
  const short word = 0x0102;
  EXPECT_EQ(out->Write(&word, 1), 1);
  out->Close();
  // The short 0x0102 is stored low byte first, and the name is found in another letter case.
  EXPECT_EQ(platform.fileSystem->GetFile("SAVE.BIN"), std::vector<uint8_t>({0x02, 0x01}));
  out->Delete();
  EXPECT_FALSE(platform.fileSystem->HasFile("save.bin"));
}

TEST(FakeFileSystem, FailingOpensAndShortReads) {
  FakePlatform platform;
  platform.fileSystem->AddFile("broken.dat", "abc");
  platform.fileSystem->AddFile("slow.dat", "abcdefghij");
  // Makes opening fail in both modes but leaves the file in existence, so callers can be tested on
  // a file that is there and cannot be opened.
  platform.fileSystem->FailOpen("BROKEN.DAT");
  // The limit is in bytes and applies to each read separately: asking for ten chars gives 3, and
  // the next read again gets up to 3.
  platform.fileSystem->SetReadLimit(3);
  std::unique_ptr<Platform_File> broken(Platform::GetFileSystem()->CreateFileObject("broken.dat"));
  EXPECT_TRUE(broken->Exists());
  EXPECT_FALSE(broken->OpenForRead());
  EXPECT_FALSE(broken->OpenForWrite());
  std::unique_ptr<Platform_File> slow(Platform::GetFileSystem()->CreateFileObject("slow.dat"));
  ASSERT_TRUE(slow->OpenForRead());
  char text[10];
  EXPECT_EQ(slow->Read(text, 10), 3);
  short pairs[4];
  EXPECT_EQ(slow->Read(pairs, 4), 1);  // 3 bytes: one whole short, the position moves by 3
  EXPECT_EQ(slow->GetPosition(), 6);
  // A null path still gives an object; the failure shows only when it is opened.
  std::unique_ptr<Platform_File> none(Platform::GetFileSystem()->CreateFileObject(nullptr));
  EXPECT_FALSE(none->OpenForRead());
  EXPECT_EQ(none->GetPath(), nullptr);
}

TEST(FakeFileSystem, DirectoriesListTheirChildren) {
  FakePlatform platform;
  platform.fileSystem->AddFile("data/a.txt", "");
  platform.fileSystem->AddFile("data/sub/b.txt", "");
  platform.fileSystem->AddFile("data/sub/deeper/c.txt", "");
  platform.fileSystem->AddDirectory("data/empty");
  platform.fileSystem->AddFile("top.txt", "");
  std::unique_ptr<Platform_Directory> data(
      Platform::GetFileSystem()->CreateDirectoryObject("./data/"));
  EXPECT_TRUE(data->Exists());
  // Just direct children count: b.txt and c.txt lie deeper and are not listed here.
  ASSERT_EQ(data->GetFileCount(), 1);
  EXPECT_STREQ(data->GetFile(0), "a.txt");
  EXPECT_EQ(data->GetFile(1), nullptr);
  // "sub" exists only because file paths run through it, "empty" because it was added by name.
  // "deeper" belongs to "sub" and is left out.
  ASSERT_EQ(data->GetSubdirectoryCount(), 2);
  EXPECT_STREQ(data->GetSubdirectory(0), "sub");
  EXPECT_STREQ(data->GetSubdirectory(1), "empty");
  std::unique_ptr<Platform_Directory> root(Platform::GetFileSystem()->CreateDirectoryObject("."));
  EXPECT_EQ(root->GetFileCount(), 1);
  EXPECT_EQ(root->GetSubdirectoryCount(), 1);
  std::unique_ptr<Platform_Directory> empty(
      Platform::GetFileSystem()->CreateDirectoryObject("data/empty"));
  empty->Delete();
  EXPECT_FALSE(empty->Exists());
  std::unique_ptr<Platform_Directory> missing(
      Platform::GetFileSystem()->CreateDirectoryObject("nowhere"));
  EXPECT_FALSE(missing->Exists());
  missing->Create();
  EXPECT_TRUE(missing->Exists());
  EXPECT_EQ(Platform::GetFileSystem()->GetDeviceCount(), 1);
  EXPECT_STREQ(Platform::GetFileSystem()->GetDevice(0)->GetName(), "C:");
  EXPECT_EQ(Platform::GetFileSystem()->GetDevice(1), nullptr);
}

}  // namespace
