// The Win32 file-system objects on a real folder tree below the temporary folder.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "FakeOS.h"
#include "Platform.h"
#include "Platform_Win32_FileSystem.h"

namespace {

// Checks file, directory and device objects against a fresh folder that each test gets for itself.
// SetUp installs a FakeOS whose collected debug texts are part of what many tests compare, and
// makes the folder; TearDown takes both away again. MakeFile, FileBytes and RemoveTree go straight
// to the Win32 calls, so that an error in the objects under test cannot hide itself in the set-up
// or the check. The tests get their objects from fileSystem and delete them themselves, and
// several rely on that delete to close the file before its bytes are read from disk.
class Win32FileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Platform::DestroyAll();
    os = new FakeOS();
    // The fixture does not delete os itself; it leaves that to Platform and keeps the pointer to
    // read the debug texts.
    Platform::SetOS(os);
    char temp[MAX_PATH];
    ASSERT_GT(GetTempPathA(MAX_PATH, temp), 0u);
    // GetTempPathA gives a path that ends in a backslash, so the name follows directly. The
    // process id keeps runs at the same time apart. A tick count can repeat between two quick
    // tests, but by then the earlier folder has been removed.
    root = std::string(temp) + "zelmo_fs_" + std::to_string(GetCurrentProcessId()) + "_" +
           std::to_string(GetTickCount());
    ASSERT_TRUE(CreateDirectoryA(root.c_str(), nullptr));
    fileSystem = new Platform_Win32_FileSystem();
  }

  void TearDown() override {
    delete fileSystem;
    RemoveTree(root);
    Platform::DestroyAll();
  }

  // Works depth first, because RemoveDirectoryA refuses a folder that still has entries.
  static void RemoveTree(const std::string& folder) {
    WIN32_FIND_DATAA entry;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &entry);
    if (search != INVALID_HANDLE_VALUE) {
      do {
        std::string name = entry.cFileName;
        // These two entries name the folder itself and its parent, so following them would never
        // end or would leave the tree. The continue goes to the loop's condition, so FindNextFileA
        // still moves on.
        if (name == "." || name == "..") continue;
        std::string path = folder + "\\" + name;
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
          RemoveTree(path);
        } else {
          DeleteFileA(path.c_str());
        }
      } while (FindNextFileA(search, &entry));
      // The search has to be closed before the folder is removed, since an open search handle
      // keeps the folder in use.
      FindClose(search);
    }
    RemoveDirectoryA(folder.c_str());
  }

  // Joins with a slash while the temporary path has backslashes, so nearly every test hands the
  // objects a path with both.
  std::string Path(const std::string& name) const { return root + "/" + name; }

  // Replaces an existing file, and empty bytes make an empty file. It returns void because the
  // ASSERT macros need that; a failed one leaves this helper only, and the calling test runs on.
  void MakeFile(const std::string& name, const std::string& bytes) {
    HANDLE file = CreateFileA(Path(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
  }

  std::string FileBytes(const std::string& name) const {
    HANDLE file = CreateFileA(Path(name).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    // A missing file gives a text of its own, so that it cannot be mistaken for an empty file,
    // which gives "".
    if (file == INVALID_HANDLE_VALUE) return "<absent>";
    char buffer[4096];
    DWORD read = 0;
    ReadFile(file, buffer, sizeof(buffer), &read, nullptr);
    CloseHandle(file);
    // Built from the count, so zero bytes inside the file are kept. At most the buffer's 4096
    // bytes are returned, which is ample for these tests.
    return std::string(buffer, read);
  }

  std::vector<std::string> Texts() const { return os->GetDebugTexts(); }

  FakeOS* os = nullptr;
  Platform_Win32_FileSystem* fileSystem = nullptr;
  std::string root;
};

// Writes three elements of T through the interface, checks the bytes on disk and reads them
// back through the slot of the same type.
template <class T>
void CheckElementSlots(Platform_FileSystem* fileSystem, const std::string& path,
                       const T (&values)[3], size_t elementSize) {
  // Many calls share the lines below, so a failure message needs the size to tell which call it
  // came from.
  SCOPED_TRACE(elementSize);
  // The expected size is passed as a number rather than taken from sizeof, so a type of another
  // width is noticed here before any transfer.
  ASSERT_EQ(sizeof(T), elementSize);
  Platform_File* file = fileSystem->CreateFileObject(path.c_str());
  ASSERT_TRUE(file->OpenForWrite());
  EXPECT_EQ(file->Write(values, 3), 3);
  // Write counts elements but the position counts bytes: three doubles give 3 and 24.
  EXPECT_EQ(file->GetPosition(), static_cast<int>(3 * elementSize));
  EXPECT_TRUE(file->Close());

  ASSERT_TRUE(file->OpenForRead());
  // All calls use the same path, so this also shows that opening for writing dropped the previous
  // type's bytes: the floats leave 12 bytes where the doubles had 24.
  EXPECT_EQ(file->SetPosition(0, 2), static_cast<int>(3 * elementSize));  // the file's size
  EXPECT_EQ(file->SetPosition(0, 0), 0);
  // One element more than the file holds, so that the read below has to stop short and return 3.
  T back[4];
  std::memset(back, 0, sizeof(back));
  EXPECT_EQ(file->Read(back, 4), 3);
  // Compares bytes rather than values, so a conversion on the way would show even where the values
  // still compare equal.
  EXPECT_EQ(std::memcmp(back, values, sizeof(values)), 0);
  EXPECT_EQ(file->Read(back, 1), 0);  // at the end
  delete file;
}

TEST_F(Win32FileSystemTest, EveryElementSlotWritesAndReadsItsOwnSize) {
  std::string path = Path("elements.bin");
  const bool bools[3] = {true, false, true};
  // 1e300 is beyond the range of a float, so a double that passed through the float slot could not
  // come back intact.
  const double doubles[3] = {1.5, -2.25, 1e300};
  const float floats[3] = {0.5f, -3.0f, 7.25f};
  const ULong32 ulongs[3] = {0xFFFFFFFFu, 1u, 0x80000000u};
  const unsigned int uints[3] = {0xDEADBEEFu, 0u, 42u};
  const unsigned short ushorts[3] = {0xFFFF, 0x1234, 0};
  const unsigned char uchars[3] = {0xFF, 0x00, 0x7F};
  // The lowest value is written as a difference because 2147483648 does not fit a 32-bit signed
  // type, and the minus sign would apply only after the literal had got its type.
  const Long32 longs[3] = {-1, 0x7FFFFFFF, -2147483647 - 1};
  const int ints[3] = {-5, 6, 0x01020304};
  const short shorts[3] = {-32768, 32767, -1};
  // The zero in the middle shows that the char slot goes by the count and does not stop at a
  // terminator.
  const char chars[3] = {'a', '\0', '\xFF'};
  // The interface's order and element sizes: 1, 8, 4, 4, 4, 2, 1, 4, 4, 2, 1.
  CheckElementSlots(fileSystem, path, bools, 1);
  CheckElementSlots(fileSystem, path, doubles, 8);
  CheckElementSlots(fileSystem, path, floats, 4);
  CheckElementSlots(fileSystem, path, ulongs, 4);
  CheckElementSlots(fileSystem, path, uints, 4);
  CheckElementSlots(fileSystem, path, ushorts, 2);
  CheckElementSlots(fileSystem, path, uchars, 1);
  CheckElementSlots(fileSystem, path, longs, 4);
  CheckElementSlots(fileSystem, path, ints, 4);
  CheckElementSlots(fileSystem, path, shorts, 2);
  CheckElementSlots(fileSystem, path, chars, 1);
  EXPECT_TRUE(Texts().empty());
}

TEST_F(Win32FileSystemTest, BytesAreWrittenInMemoryOrder) {
  Platform_File* file = fileSystem->CreateFileObject(Path("order.bin").c_str());
  ASSERT_TRUE(file->OpenForWrite());
  // The lowest byte is stored first, so 0x04030201 becomes 01 02 03 04 and 0x0605 becomes 05 06.
  const unsigned int word = 0x04030201u;
  const short half = 0x0605;
  EXPECT_EQ(file->Write(&word, 1), 1);
  EXPECT_EQ(file->Write(&half, 1), 1);
  EXPECT_EQ(file->Write("xyz", 3), 3);
  delete file;  // closes
  // The x after \x06 is no hexadecimal digit and so ends the escape; a letter from a to f there
  // would become part of the number.
  EXPECT_EQ(FileBytes("order.bin"), std::string("\x01\x02\x03\x04\x05\x06xyz"));
}

TEST_F(Win32FileSystemTest, APartialElementAtTheEndIsNotCounted) {
  MakeFile("ten.bin", "0123456789ABCDEFGHIJ");
  Platform_File* file = fileSystem->CreateFileObject(Path("ten.bin").c_str());
  ASSERT_TRUE(file->OpenForRead());
  EXPECT_EQ(file->SetPosition(10, 0), 10);
  int words[3] = {0, 0, 0};
  // Ten bytes remain from position 10 and three ints ask for 12, so two whole ints are counted and
  // two bytes are left over.
  EXPECT_EQ(file->Read(words, 3), 2);
  // The two left-over bytes are consumed as well, so a caller that goes on from here does not meet
  // them again.
  EXPECT_EQ(file->GetPosition(), 20);
  EXPECT_EQ(std::memcmp(words, "ABCDEFGHIJ", 10), 0);  // the partial bytes are in the buffer
  EXPECT_EQ(file->Read(words, 3), 0);
  delete file;
}

TEST_F(Win32FileSystemTest, SetPositionOrigins) {
  MakeFile("seek.bin", "0123456789");
  Platform_File* file = fileSystem->CreateFileObject(Path("seek.bin").c_str());
  ASSERT_TRUE(file->OpenForRead());
  // The rows run in order on one open file, and those with origin 1 start from where the row
  // before left off: 4, then 4 + 2 = 6, then 6 - 1 = 5. Origin 2 counts from the size of 10, so -3
  // gives 7. Moving a row changes what is expected of the next relative one.
  struct Case {
    int offset;
    int origin;
    int expected;
  } cases[] = {
      {4, 0, 4},   {2, 1, 6},  {-1, 1, 5},
      {-3, 2, 7},  {0, 2, 10}, {3, 7, 3},  // any other origin counts from the start
      {-1, 0, -1},                         // before the start: refused, the position stays
      {25, 0, 25},                         // past the end is allowed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.offset << " from " << c.origin);
    EXPECT_EQ(file->SetPosition(c.offset, c.origin), c.expected);
  }
  EXPECT_EQ(file->GetPosition(), 25);
  char byte;
  // A position past the end can be set, but there is nothing to read there.
  EXPECT_EQ(file->Read(&byte, 1), 0);
  delete file;
}

TEST_F(Win32FileSystemTest, OpeningAnOpenFileFailsAndKeepsItOpen) {
  MakeFile("open.txt", "abc");
  Platform_File* file = fileSystem->CreateFileObject(Path("open.txt").c_str());
  ASSERT_TRUE(file->OpenForRead());
  EXPECT_FALSE(file->OpenForRead());
  EXPECT_FALSE(file->OpenForWrite());
  EXPECT_EQ(Texts(), std::vector<std::string>({"File already open\n", "File already open\n"}));
  char bytes[3];
  // The refused opens, including the one for writing, have neither moved the position nor emptied
  // the file.
  EXPECT_EQ(file->Read(bytes, 3), 3);
  EXPECT_EQ(std::string(bytes, 3), "abc");
  EXPECT_TRUE(file->Close());
  EXPECT_FALSE(file->Close());
  EXPECT_EQ(Texts().back(), "File not open\n");
  delete file;
}

TEST_F(Win32FileSystemTest, OpenForWriteTruncates) {
  MakeFile("old.txt", "a long old content");
  Platform_File* file = fileSystem->CreateFileObject(Path("old.txt").c_str());
  ASSERT_TRUE(file->OpenForWrite());
  EXPECT_EQ(file->Write("new", 3), 3);
  delete file;
  // Without truncation the three new characters would only replace the first three, leaving
  // "newong old content".
  EXPECT_EQ(FileBytes("old.txt"), "new");
}

TEST_F(Win32FileSystemTest, FailingOpensAndTransfers) {
  Platform_File* absent = fileSystem->CreateFileObject(Path("absent.txt").c_str());
  EXPECT_FALSE(absent->Exists());
  EXPECT_FALSE(absent->OpenForRead());
  delete absent;
  Platform_File* noFolder = fileSystem->CreateFileObject(Path("no/such/folder.txt").c_str());
  // Opening for writing creates a file but not the folders above it.
  EXPECT_FALSE(noFolder->OpenForWrite());
  delete noFolder;
  // A failed open is told by its return value alone; no debug text goes with it.
  EXPECT_TRUE(Texts().empty());

  // A file open for reading refuses writes, and one open for writing refuses reads.
  MakeFile("some.txt", "abc");
  Platform_File* file = fileSystem->CreateFileObject(Path("some.txt").c_str());
  ASSERT_TRUE(file->OpenForRead());
  EXPECT_EQ(file->Write("x", 1), 0);
  // The wording differs from that for a closed file, which is "Tried to write to file that is not
  // open for writing".
  EXPECT_EQ(Texts().back(), "Write operation failed\n");
  EXPECT_TRUE(file->Close());
  ASSERT_TRUE(file->OpenForWrite());
  char byte;
  EXPECT_EQ(file->Read(&byte, 1), 0);
  EXPECT_EQ(Texts().back(), "Read operation failed\n");
  delete file;
}

TEST_F(Win32FileSystemTest, AClosedFileReportsEveryOperation) {
  Platform_File* file = fileSystem->CreateFileObject(Path("closed.txt").c_str());
  int value = 0;
  EXPECT_EQ(file->Read(&value, 1), 0);
  EXPECT_EQ(file->Write(&value, 1), 0);
  EXPECT_EQ(file->SetPosition(1, 0), 0);
  EXPECT_EQ(file->GetPosition(), 0);
  EXPECT_FALSE(file->Close());
  // One text for each call above, in call order. SetPosition, GetPosition and Close share the same
  // wording, hence the three equal lines.
  EXPECT_EQ(Texts(), std::vector<std::string>({
                         "Tried to read from file that is not open for reading\n",
                         "Tried to write to file that is not open for writing\n",
                         "File not open\n",
                         "File not open\n",
                         "File not open\n",
                     }));
  EXPECT_FALSE(file->Exists());  // nothing was made
  delete file;
}

TEST_F(Win32FileSystemTest, AFileWithoutAPathNeverOpens) {
  Platform_File* file = fileSystem->CreateFileObject(nullptr);
  // A null path still gives an object, so callers need not check for null but find out when they
  // try to open it.
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(Texts(), std::vector<std::string>({"No path specified!\n"}));
  EXPECT_EQ(file->GetPath(), nullptr);
  EXPECT_FALSE(file->Exists());
  EXPECT_FALSE(file->OpenForRead());
  EXPECT_FALSE(file->OpenForWrite());
  EXPECT_EQ(file->GetPosition(), 0);
  EXPECT_EQ(Texts().back(), "File not open\n");
  // Has to do nothing when there is no path to delete.
  file->Delete();
  delete file;
}

TEST_F(Win32FileSystemTest, NegativeCountsTransferNothing) {
  MakeFile("bytes.bin", "abcdefgh");
  Platform_File* file = fileSystem->CreateFileObject(Path("bytes.bin").c_str());
  ASSERT_TRUE(file->OpenForRead());
  char buffer[8] = {0};
  // The count is signed; turned into an unsigned size, -1 would ask for a huge transfer.
  EXPECT_EQ(file->Read(buffer, -1), 0);
  EXPECT_EQ(file->GetPosition(), 0);
  EXPECT_TRUE(file->Close());
  ASSERT_TRUE(file->OpenForWrite());
  EXPECT_EQ(file->Write(buffer, -4), 0);
  delete file;
  // The eight old bytes went when the file was opened for writing, and the refused write added
  // none.
  EXPECT_EQ(FileBytes("bytes.bin"), "");
}

TEST_F(Win32FileSystemTest, ExistsTellsFilesFromDirectories) {
  MakeFile("plain.txt", "x");
  ASSERT_TRUE(CreateDirectoryA(Path("folder").c_str(), nullptr));
  struct Case {
    const char* name;
    bool file;
    bool directory;
  } cases[] = {{"plain.txt", true, false}, {"folder", false, true}, {"nothing", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both kinds of object are made on the same path, so each must also say no to an entry of the
    // other kind.
    Platform_File* file = fileSystem->CreateFileObject(Path(c.name).c_str());
    Platform_Directory* directory = fileSystem->CreateDirectoryObject(Path(c.name).c_str());
    EXPECT_EQ(file->Exists(), c.file);
    EXPECT_EQ(directory->Exists(), c.directory);
    delete file;
    delete directory;
  }
}

TEST_F(Win32FileSystemTest, DeleteRemovesAClosedFileOnly) {
  MakeFile("doomed.txt", "x");
  Platform_File* file = fileSystem->CreateFileObject(Path("doomed.txt").c_str());
  ASSERT_TRUE(file->OpenForRead());
  file->Delete();  // an open file is kept
  EXPECT_TRUE(file->Exists());
  EXPECT_TRUE(file->Close());
  file->Delete();
  EXPECT_FALSE(file->Exists());
  delete file;
}

TEST_F(Win32FileSystemTest, BackslashesAndSlashesBothWork) {
  ASSERT_TRUE(CreateDirectoryA(Path("mixed").c_str(), nullptr));
  MakeFile("mixed/inner.txt", "hello");
  std::string path = root + "\\mixed/inner.txt";
  Platform_File* file = fileSystem->CreateFileObject(path.c_str());
  // The path is kept as it was given, with its separators unchanged.
  EXPECT_STREQ(file->GetPath(), path.c_str());
  ASSERT_TRUE(file->OpenForRead());
  char bytes[5];
  EXPECT_EQ(file->Read(bytes, 5), 5);
  delete file;
}

std::multiset<std::string> Subdirectories(Platform_Directory* directory) {
  // The order in which the system lists entries is not fixed, so listings are compared as sets; a
  // multiset also shows an entry listed twice.
  std::multiset<std::string> names;
  for (int i = 0; i < directory->GetSubdirectoryCount(); i++) {
    names.insert(directory->GetSubdirectory(i));
  }
  return names;
}

std::multiset<std::string> Files(Platform_Directory* directory) {
  std::multiset<std::string> names;
  for (int i = 0; i < directory->GetFileCount(); i++) {
    names.insert(directory->GetFile(i));
  }
  return names;
}

TEST_F(Win32FileSystemTest, ADirectoryListsItsFilesAndSubdirectoriesApart) {
  ASSERT_TRUE(CreateDirectoryA(Path("tree").c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryA(Path("tree/sub").c_str(), nullptr));
  MakeFile("tree/one.txt", "1");
  // Lies one level down and must not appear, since a listing covers only the folder itself.
  MakeFile("tree/sub/deeper.txt", "2");
  Platform_Directory* directory = fileSystem->CreateDirectoryObject(Path("tree").c_str());
  EXPECT_STREQ(directory->GetPath(), Path("tree").c_str());
  EXPECT_EQ(Subdirectories(directory), std::multiset<std::string>({"sub"}));
  EXPECT_EQ(Files(directory), std::multiset<std::string>({"one.txt"}));
  // With one entry the valid index is 0; the count itself and negative indexes give null.
  EXPECT_EQ(directory->GetSubdirectory(1), nullptr);
  EXPECT_EQ(directory->GetSubdirectory(-1), nullptr);
  EXPECT_EQ(directory->GetFile(1), nullptr);
  EXPECT_EQ(directory->GetFile(-1), nullptr);

  // The listing is as of the last scan; a rescan lists every file once.
  MakeFile("tree/two.txt", "2");
  EXPECT_EQ(directory->GetFileCount(), 1);
  // Scanning twice shows that a scan replaces the old listing; one that added to it would repeat
  // the names.
  directory->Rescan();
  directory->Rescan();
  EXPECT_EQ(Files(directory), std::multiset<std::string>({"one.txt", "two.txt"}));
  EXPECT_EQ(Subdirectories(directory), std::multiset<std::string>({"sub"}));
  delete directory;
  EXPECT_TRUE(Texts().empty());
}

TEST_F(Win32FileSystemTest, LongListingsGrowPastTheirFirstRoom) {
  ASSERT_TRUE(CreateDirectoryA(Path("many").c_str(), nullptr));
  std::multiset<std::string> expected;
  // Enough files that a listing of small fixed size would lose some, and the comparison of names
  // would show which.
  for (int i = 0; i < 150; i++) {
    std::string name = "file" + std::to_string(i) + ".dat";
    MakeFile("many/" + name, "");
    expected.insert(name);
  }
  Platform_Directory* directory = fileSystem->CreateDirectoryObject(Path("many").c_str());
  EXPECT_EQ(Files(directory), expected);
  EXPECT_EQ(directory->GetSubdirectoryCount(), 0);
  delete directory;
}

TEST_F(Win32FileSystemTest, DirectoryCreateAndDelete) {
  Platform_Directory* directory = fileSystem->CreateDirectoryObject(Path("made").c_str());
  EXPECT_FALSE(directory->Exists());
  // An object can be made for a folder that does not exist yet, and its listing is empty.
  EXPECT_EQ(directory->GetFileCount(), 0);
  directory->Create();
  EXPECT_TRUE(directory->Exists());
  MakeFile("made/keep.txt", "x");
  directory->Delete();  // not empty: stays
  EXPECT_TRUE(directory->Exists());
  // Removed directly, so that only the folder's emptiness changes between the two Delete calls.
  DeleteFileA(Path("made/keep.txt").c_str());
  directory->Delete();
  EXPECT_FALSE(directory->Exists());
  delete directory;
}

TEST_F(Win32FileSystemTest, ADirectoryWithoutAPathListsNothing) {
  Platform_Directory* directory = fileSystem->CreateDirectoryObject(nullptr);
  ASSERT_NE(directory, nullptr);
  EXPECT_EQ(Texts(), std::vector<std::string>({"No path specified!\n"}));
  EXPECT_EQ(directory->GetPath(), nullptr);
  EXPECT_FALSE(directory->Exists());
  // Without a path none of these three has anything to act on, and the counts below stay 0.
  directory->Create();
  directory->Delete();
  directory->Rescan();
  EXPECT_EQ(directory->GetFileCount(), 0);
  EXPECT_EQ(directory->GetSubdirectoryCount(), 0);
  delete directory;
}

TEST_F(Win32FileSystemTest, DevicesAreTheLogicalDrives) {
  char roots[256];
  DWORD length = GetLogicalDriveStringsA(255, roots);
  ASSERT_GT(length, 0u);
  std::vector<std::string> expected;
  // The buffer holds strings one after another, each with its own terminator, and an empty string
  // ends the list; the step skips a string and its terminator.
  for (const char* root = roots; *root; root += std::strlen(root) + 1) {
    // Drops the trailing backslash, as the device names come without it: three characters become
    // two.
    expected.push_back(std::string(root, std::strlen(root) - 1));
  }
  // The second pass runs after a rescan and expects the same list, so a rescan must replace the
  // devices and not add to them.
  for (int scan = 0; scan < 2; scan++) {
    ASSERT_EQ(fileSystem->GetDeviceCount(), static_cast<int>(expected.size()));
    for (size_t i = 0; i < expected.size(); i++) {
      EXPECT_EQ(fileSystem->GetDevice(static_cast<int>(i))->GetName(), expected[i]);
    }
    fileSystem->RescanDevices();
  }
  EXPECT_EQ(fileSystem->GetDevice(-1), nullptr);
  EXPECT_EQ(fileSystem->GetDevice(fileSystem->GetDeviceCount()), nullptr);
  EXPECT_EQ(expected.front().size(), 2u);  // "C:"
  EXPECT_EQ(expected.front()[1], ':');
}

TEST_F(Win32FileSystemTest, TraceNamesEveryObjectMade) {
  fileSystem->EnableTrace(true);
  delete fileSystem->CreateFileObject("a.txt");
  delete fileSystem->CreateDirectoryObject("b");
  fileSystem->RescanDevices();
  // With a null path the trace writes none of its lines, only the complaint about the path.
  delete fileSystem->CreateFileObject(nullptr);
  fileSystem->EnableTrace(false);
  delete fileSystem->CreateFileObject("quiet.txt");
  // A traced call gives three texts, its name between two empty trace lines. Three such calls and
  // the one complaint make ten, and the last file adds none because the trace is off.
  EXPECT_EQ(Texts(), std::vector<std::string>({
                         "  >> \n",
                         "  >> FileSystem - CreateFileObject: a.txt\n",
                         "  >> \n",
                         "  >> \n",
                         "  >> FileSystem - CreateDirectoryObject: b\n",
                         "  >> \n",
                         "  >> \n",
                         "  >> FileSystem - RescanDevices\n",
                         "  >> \n",
                         "No path specified!\n",
                     }));
}

}  // namespace
