/*
 * Checks the headless file system from two sides: through the engine's ArchiveManager and Asset,
 * and directly through the file and directory objects it creates. Each test that needs files lays
 * them out in a ScratchFolder before making the HeadlessPlatform, then uses relative names.
 * Failures are checked by return value and, where the text matters, by the debug output collected
 * in the platform's OS object, which is cleared just before the calls under test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ArchiveManager.h"
#include "Asset.h"
#include "DirectoryListing.h"
#include "Filename.h"
#include "HeadlessPlatform.h"
#include "HeadlessTestSupport.h"

namespace {

// Turns the ids into plain strings so that a whole listing, order included, is compared in one
// expectation.
std::vector<std::string> Names(const Array<StringId>& ids) {
  std::vector<std::string> names;
  for (int i = 0; i < ids.GetCount(); i++) {
    names.push_back(ids.Get(i).GetString());
  }
  return names;
}

// Returns a marker for an asset that does not open, so a missing file can't pass for an empty one.
// The text is cut to the count Read returns, so a short read shows up as a mismatch.
std::string ReadAsset(const char* name) {
  Asset asset(name);
  if (!asset.Open()) {
    return "(not found)";
  }
  std::string text(static_cast<size_t>(asset.GetSize()), '\0');
  const int read = asset.Read(&text[0], static_cast<int>(text.size()));
  asset.Close();
  text.resize(static_cast<size_t>(read));
  return text;
}

// The game's way to its files: the archive manager lists the working directory's folders
// when made, and names under the "data" folder are read from it.
TEST(HeadlessFilesTest, TheDataFolderOfTheWorkingDirectoryServesTheGamesNames) {
  ScratchFolder folder;
  folder.Write("data/player/idle.txt", "standing");
  folder.Write("data/level1.txt", "first level");
  folder.MakeFolder("data/empty");
  folder.Write("readme.txt", "beside");
  HeadlessPlatform platform;
  ArchiveManager archives;
  EXPECT_TRUE(archives.IsLocalFolder(StringId("data")));
  // The folder exists, but inside data; a nested folder does not count as a local one under its
  // bare name.
  EXPECT_FALSE(archives.IsLocalFolder(StringId("player")));

  EXPECT_EQ(ReadAsset("data/player/idle.txt"), "standing");
  EXPECT_EQ(ReadAsset("data/level1.txt"), "first level");
  EXPECT_EQ(ReadAsset("data/missing.txt"), "(not found)");

  Filename data("data");
  DirectoryListing* listing = archives.GetDirectory(data);
  ASSERT_TRUE(listing);
  // Entries carry the folder's path as a prefix, unlike the bare names a Platform_Directory gives.
  // The empty folder is listed too.
  EXPECT_EQ(Names(listing->subdirectories),
            (std::vector<std::string>{"data/empty", "data/player"}));
  EXPECT_EQ(Names(listing->files), (std::vector<std::string>{"data/level1.txt"}));
  // Listing the working directory itself adds no "./" prefix to the names.
  Filename root(".");
  DirectoryListing* top = archives.GetDirectory(root);
  ASSERT_TRUE(top);
  EXPECT_EQ(Names(top->subdirectories), (std::vector<std::string>{"data"}));
  EXPECT_EQ(Names(top->files), (std::vector<std::string>{"readme.txt"}));
}

// Names as the game writes them for Windows: either separator, any letter case.
TEST(HeadlessFilesTest, PathsWorkWithEitherSeparatorAndAnyLetterCase) {
  ScratchFolder folder;
  folder.Write("data/Sound/Loop2.ogg", "ogg bytes");
  HeadlessPlatform platform;
  const char* names[] = {"data/Sound/Loop2.ogg", "data\\Sound\\Loop2.ogg", "DATA/sound/loop2.OGG",
                         ".\\data/SOUND\\loop2.ogg"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    std::unique_ptr<Platform_File> file(platform.fileSystem->CreateFileObject(name));
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->Exists());
    ASSERT_TRUE(file->OpenForRead());
    char text[16] = {};
    // Asks for more than the file holds: the count is the 9 characters there, and the zeroed rest
    // of the array ends the string for the next check.
    EXPECT_EQ(file->Read(text, 16), 9);
    EXPECT_STREQ(text, "ogg bytes");
    // The path is reported as it was given, even where the folder on disk is spelled differently.
    EXPECT_STREQ(file->GetPath(), name);
  }
  // A new file in a folder named in another case lands in that folder.
  std::unique_ptr<Platform_File> made(
      platform.fileSystem->CreateFileObject("DATA\\sound\\new.bin"));
  ASSERT_TRUE(made->OpenForWrite());
  EXPECT_EQ(made->Write("abc", 3), 3);
  EXPECT_TRUE(made->Close());
  // Reads back by the spelling used on disk, which shows that no second folder was made for the
  // other case.
  EXPECT_EQ(folder.Read("data/Sound/new.bin"), (std::vector<uint8_t>{'a', 'b', 'c'}));
  // Nothing is made in a folder that is not there.
  std::unique_ptr<Platform_File> lost(platform.fileSystem->CreateFileObject("nope/new.bin"));
  EXPECT_FALSE(lost->OpenForWrite());
}

TEST(HeadlessFilesTest, FileObjectsBehaveAsTheRealOnes) {
  ScratchFolder folder;
  // Ten bytes laid out as two little-endian 4-byte ints, 1 and 2, and a 2-byte 3, so that a read
  // of three ints runs out partway through the last.
  folder.Write("ten.bin", std::vector<uint8_t>{1, 0, 0, 0, 2, 0, 0, 0, 3, 0});
  folder.MakeFolder("folder");
  HeadlessPlatform platform;
  Platform_Headless_FileSystem* files = platform.fileSystem;

  std::unique_ptr<Platform_File> ten(files->CreateFileObject("ten.bin"));
  ASSERT_TRUE(ten->OpenForRead());
  platform.os->ClearDebugTexts();
  EXPECT_FALSE(ten->OpenForRead());
  EXPECT_EQ(platform.os->GetDebugOutput(), "File already open\n");
  // Three ints asked, two whole ones there; the position is at the end.
  int values[3] = {};
  EXPECT_EQ(ten->Read(values, 3), 2);
  EXPECT_EQ(values[0], 1);
  EXPECT_EQ(values[1], 2);
  EXPECT_EQ(ten->GetPosition(), 10);
  // Counted from the end: 10 - 2 = 8, where the trailing short starts.
  EXPECT_EQ(ten->SetPosition(-2, 2), 8);
  short last = 0;
  // The count is in elements of the pointer's type, so one short takes the last 2 bytes.
  EXPECT_EQ(ten->Read(&last, 1), 1);
  EXPECT_EQ(last, 3);
  // A move to before the start of the file fails with -1.
  EXPECT_EQ(ten->SetPosition(-20, 1), -1);
  platform.os->ClearDebugTexts();
  // From here to the output check the order matters: the refused write, the second Close, and the
  // write and read on the closed file each add one line, in that sequence.
  EXPECT_EQ(ten->Write(values, 1), 0);  // open for reading
  EXPECT_TRUE(ten->Close());
  EXPECT_FALSE(ten->Close());
  EXPECT_EQ(ten->Write(values, 1), 0);
  EXPECT_EQ(ten->Read(values, 1), 0);
  EXPECT_EQ(platform.os->GetDebugOutput(),
            "Write operation failed\n"
            "File not open\n"
            "Tried to write to file that is not open for writing\n"
            "Tried to read from file that is not open for reading\n");

  struct ExistsCase {
    const char* path;
    bool file;
    bool directory;
  };
  const ExistsCase cases[] = {{"ten.bin", true, false},
                              {"folder", false, true},
                              {"nothing", false, false},
                              {".", false, true}};
  // Each path is tried as both a file and a directory, since an object of either kind can be made
  // for any of them and Exists must tell them apart.
  for (const ExistsCase& test : cases) {
    SCOPED_TRACE(test.path);
    std::unique_ptr<Platform_File> file(files->CreateFileObject(test.path));
    std::unique_ptr<Platform_Directory> directory(files->CreateDirectoryObject(test.path));
    EXPECT_EQ(file->Exists(), test.file);
    EXPECT_EQ(file->OpenForRead(), test.file);
    EXPECT_EQ(directory->Exists(), test.directory);
  }

  // A file object without a path never opens.
  platform.os->ClearDebugTexts();
  // Creation still returns an object and reports the missing path at once; the later calls on it
  // just fail.
  std::unique_ptr<Platform_File> nameless(files->CreateFileObject(nullptr));
  EXPECT_EQ(platform.os->GetDebugOutput(), "No path specified!\n");
  EXPECT_FALSE(nameless->Exists());
  EXPECT_FALSE(nameless->OpenForRead());
  EXPECT_FALSE(nameless->OpenForWrite());
  EXPECT_EQ(nameless->GetPosition(), 0);

  // Write, read back, delete.
  std::unique_ptr<Platform_File> made(files->CreateFileObject("folder/made.bin"));
  ASSERT_TRUE(made->OpenForWrite());
  // 3.25 is exact in binary, and the value is read back unchanged, so an exact comparison is
  // right.
  const double pi = 3.25;
  EXPECT_EQ(made->Write(&pi, 1), 1);
  made->Delete();  // refused while open
  EXPECT_TRUE(made->Close());
  EXPECT_TRUE(made->Exists());
  ASSERT_TRUE(made->OpenForRead());
  double back = 0;
  EXPECT_EQ(made->Read(&back, 1), 1);
  EXPECT_EQ(back, pi);
  // The single double has been read, so another read at the end returns 0 elements.
  EXPECT_EQ(made->Read(&back, 1), 0);
  EXPECT_TRUE(made->Close());
  // The same call that was refused above works now that the file is closed.
  made->Delete();
  EXPECT_FALSE(made->Exists());
}

TEST(HeadlessFilesTest, DirectoriesListTheirEntriesInNameOrder) {
  ScratchFolder folder;
  // Written in reverse, so that the order a, b below can't come from the order of creation.
  folder.Write("box/b.txt", "b");
  folder.Write("box/a.txt", "a");
  folder.MakeFolder("box/inner");
  HeadlessPlatform platform;
  std::unique_ptr<Platform_Directory> box(platform.fileSystem->CreateDirectoryObject("box"));
  ASSERT_EQ(box->GetSubdirectoryCount(), 1);
  EXPECT_STREQ(box->GetSubdirectory(0), "inner");
  // An index just past the end, like the negative one below, gives null rather than a name.
  EXPECT_EQ(box->GetSubdirectory(1), nullptr);
  ASSERT_EQ(box->GetFileCount(), 2);
  EXPECT_STREQ(box->GetFile(0), "a.txt");
  EXPECT_STREQ(box->GetFile(1), "b.txt");
  EXPECT_EQ(box->GetFile(-1), nullptr);

  folder.Write("box/c.txt", "c");
  // The object listed the folder before c.txt was written; Rescan brings its count up to date.
  box->Rescan();
  EXPECT_EQ(box->GetFileCount(), 3);

  std::unique_ptr<Platform_Directory> inner(
      platform.fileSystem->CreateDirectoryObject("box/inner"));
  std::unique_ptr<Platform_Directory> made(platform.fileSystem->CreateDirectoryObject("box/made"));
  EXPECT_FALSE(made->Exists());
  made->Create();
  EXPECT_TRUE(made->Exists());
  box->Delete();  // not empty: stays
  EXPECT_TRUE(box->Exists());
  // Unlike box, this folder is empty, so Delete removes it.
  made->Delete();
  EXPECT_FALSE(made->Exists());
  EXPECT_EQ(platform.fileSystem->GetDeviceCount(), 1);
  ASSERT_TRUE(platform.fileSystem->GetDevice(0));
  EXPECT_NE(std::string(platform.fileSystem->GetDevice(0)->GetName()), "");
  EXPECT_EQ(platform.fileSystem->GetDevice(1), nullptr);
}

TEST(HeadlessFilesTest, TraceLinesAreTheRealFileSystems) {
  HeadlessPlatform platform;
  platform.fileSystem->EnableTrace(true);
  platform.os->ClearDebugTexts();
  // The caller owns the created objects. They are deleted at once because the trace comes from
  // creating them, and neither path has to exist.
  delete platform.fileSystem->CreateFileObject("data/a.txt");
  delete platform.fileSystem->CreateDirectoryObject("data");
  EXPECT_EQ(platform.os->GetDebugOutput(),
            "  >> \n  >> FileSystem - CreateFileObject: data/a.txt\n  >> \n"
            "  >> \n  >> FileSystem - CreateDirectoryObject: data\n  >> \n");
}

}  // namespace
