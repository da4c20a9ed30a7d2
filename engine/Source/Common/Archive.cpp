/*
 * Parses an archive's header and directory tree into two tables keyed by full path, then serves
 * entries and folder listings from them. Both constructors obtain a source, an open platform file
 * or a view of memory, and pass its size to ReadContents, which drives a DirectoryReader through
 * the header and the root record. The reader fills the tree and both tables as it goes, so a
 * failure midway leaves partial contents that ReadContents discards. After a successful read the
 * source stays open, because the entries OpenFile creates read their bytes from it.
 */
#include "Archive.h"

#include <cstring>

#include "Platform.h"
#include "StaticBuffer.h"

namespace {

const char kMagic[] = "ZELMO_ARCHIVE";
// Leaves out the terminating NUL: in the archive the version number follows the 13 characters
// directly.
const int32_t kMagicLength = 13;
// The smallest file record (empty name) and the smallest directory record (empty name, no
// files, no subfolders): what a count must leave room for in the bytes that remain.
const int64_t kMinimumFileRecord = 12;
const int64_t kMinimumDirectoryRecord = 12;

// Folds just the ASCII letters, by subtracting 32 ('z', 122, becomes 'Z', 90), so the locale plays
// no part. It does not stop at a NUL, so both buffers must hold length characters.
bool EqualIgnoringCase(const char* a, const char* b, int32_t length) {
  for (int32_t i = 0; i < length; i++) {
    char x = a[i];
    char y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
    if (x != y) {
      return false;
    }
  }
  return true;
}

void DebugText(const char* format, const char* detail) {
  if (Platform_OS* os = Platform::GetOS()) {
    os->OutputDebugText(format, detail);
  }
}

}  // namespace

// Reads the directory records from the archive's file or view, depth first, checking each
// number against the bytes that remain before using it. The first violation stops it.
class Archive::DirectoryReader {
 public:
  // The source must stand at its first byte here, since the reader never seeks; remaining then
  // keeps step with the source's own position.
  DirectoryReader(Archive* archive, int64_t archiveSize)
      : archive(archive),
        archiveSize(archiveSize),
        remaining(archiveSize),
        failure(nullptr),
        pathLength(0) {
    path[0] = 0;
  }

  // The && chain fixes the order in which bytes are consumed: 13 for the magic, then 4 for the
  // version, so the root record starts at byte 17.
  bool ReadHeader() {
    char magic[kMagicLength];
    int32_t version = 0;
    return ReadChars(magic, kMagicLength) && EqualIgnoringCase(magic, kMagic, kMagicLength) &&
           ReadInt(&version) && version == 0;
  }

  // The root has no parent, so its name gets no leading '/' and no caller needs to learn whether
  // its path is new.
  bool ReadRoot() { return ReadDirectory(archive->root, false, 0, nullptr) && !failure; }

  const char* GetFailure() const { return failure ? failure : "cut short"; }

 private:
  // Keeps the first reason, the one closest to the damage, and returns false so that a check can
  // fail and return in one statement.
  bool Fail(const char* reason) {
    if (!failure) {
      failure = reason;
    }
    return false;
  }

  bool ReadInt(int32_t* value) {
    if (remaining < 4) {
      return Fail("cut short");
    }
    int read = 0;
    int number = 0;
    // One of the two sources is set while the constructor reads. Read counts elements, so 1 means
    // a whole int, while remaining counts bytes.
    if (archive->memory) {
      read = archive->memory->Read(&number, 1);
    } else if (archive->file) {
      read = archive->file->Read(&number, 1);
    }
    if (read != 1) {
      return Fail("cut short");
    }
    remaining -= 4;
    *value = number;
    return true;
  }

  bool ReadChars(char* text, int32_t count) {
    // An empty name is valid, so a count of 0 succeeds without touching the source.
    if (count == 0) {
      return true;
    }
    if (count < 0 || count > remaining) {
      return Fail("cut short");
    }
    int read = 0;
    if (archive->memory) {
      read = archive->memory->Read(text, count);
    } else if (archive->file) {
      read = archive->file->Read(text, count);
    }
    if (read != count) {
      return Fail("cut short");
    }
    remaining -= count;
    return true;
  }

  // Reads a name into the name buffer as a text (the name ends at its first NUL, as when it
  // is formatted with "%s"); its length through length.
  bool ReadName(int32_t* length) {
    int32_t nameLength = 0;
    if (!ReadInt(&nameLength)) {
      return false;
    }
    if (nameLength < 0 || nameLength > remaining) {
      return Fail("a name length passes the end of the archive");
    }
    // The name buffer has kMaxPathLength + 1 bytes, so this limit leaves room for the NUL written
    // below.
    if (nameLength > kMaxPathLength) {
      return Fail("a name is too long");
    }
    if (!ReadChars(name, nameLength)) {
      return false;
    }
    // The source has moved on by nameLength even if the text is shorter: the five bytes "ab", NUL,
    // "cd" are all consumed and give a length of 2.
    name[nameLength] = 0;
    *length = static_cast<int32_t>(std::strlen(name));
    return true;
  }

  // Appends "/" and the name to the path; false when the full path would be too long.
  bool PushName(bool withSeparator, int32_t length) {
    const int32_t separator = withSeparator ? 1 : 0;
    // With "data" on the path (4) and the name "player" (6), 4 + 1 + 6 = 11 characters give
    // "data/player". Each term is bounded by kMaxPathLength, so the sum cannot overflow.
    if (pathLength + separator + length > kMaxPathLength) {
      return Fail("a full path is too long");
    }
    if (withSeparator) {
      path[pathLength] = '/';
    }
    std::memcpy(path + pathLength + separator, name, static_cast<size_t>(length));
    pathLength += separator + length;
    path[pathLength] = 0;
    return true;
  }

  // Cuts the path back to a length saved before a PushName; a larger value would expose stale
  // characters.
  void PopTo(int32_t length) {
    pathLength = length;
    path[pathLength] = 0;
  }

  // Rejects an impossible count before any loop starts. With 100 bytes remaining and 12-byte
  // records, 8 passes (96) and 9 fails (108). The product is 64-bit because a large int32 count
  // times 12 overflows 32 bits.
  bool ReadCount(int32_t* count, int64_t recordSize) {
    if (!ReadInt(count)) {
      return false;
    }
    if (*count < 0 || static_cast<int64_t>(*count) * recordSize > remaining) {
      return Fail("a record count passes the end of the archive");
    }
    return true;
  }

  bool ReadFile(ArchiveDirectory& directory, DirectoryListing* listing) {
    int32_t length = 0;
    int32_t offset = 0;
    int32_t size = 0;
    if (!ReadName(&length) || !ReadInt(&offset) || !ReadInt(&size)) {
      return false;
    }
    // Offsets count from the archive's first byte, so the limit is archiveSize, not remaining. In
    // an archive of 1000 bytes, offset 900 with size 100 passes and with size 101 fails.
    if (offset < 0 || size < 0 || static_cast<int64_t>(offset) + size > archiveSize) {
      return Fail("a file's bytes lie outside the archive");
    }
    const int32_t folderLength = pathLength;
    if (!PushName(true, length)) {
      return false;
    }
    const StringId fullPath(path);
    // The tree keeps each record, repeated ones included; the table and the listing below take
    // just the first for a path.
    directory.files.Add(ArchiveFileEntry(StringId(name), offset, size));
    HashTableIterator<HashTableKey_StringId, ArchiveFileEntry> found(archive->fileTable);
    if (archive->fileTable.Find(HashTableKey_StringId(fullPath), found)) {
      DebugText("Archive: a second file record for \"%s\" is ignored.\n", path);
    } else {
      archive->fileTable.Insert(HashTableKey_StringId(fullPath),
                                ArchiveFileEntry(StringId(name), offset, size));
      listing->files.Add(fullPath);
    }
    // Without this the next sibling's name would be appended to this file's path.
    PopTo(folderLength);
    return true;
  }

  // Reads one directory record into directory. isNew tells the caller whether this folder's
  // path was seen for the first time (a repeated folder adds to the first one's listing).
  bool ReadDirectory(ArchiveDirectory& directory, bool hasParent, int32_t depth, bool* isNew) {
    // The root is depth 0, so depth 64 is still read and 65 is refused. This bounds the recursion
    // whatever the archive contains.
    if (depth > kMaxDepth) {
      return Fail("folders nest too deep");
    }
    int32_t length = 0;
    if (!ReadName(&length)) {
      return false;
    }
    // Taken at once, because the names of the files and subfolders overwrite the shared name
    // buffer.
    directory.name = StringId(name);
    const int32_t parentLength = pathLength;
    if (!PushName(hasParent, length)) {
      return false;
    }
    const StringId fullPath(path);
    DirectoryListing* listing = nullptr;
    HashTableIterator<HashTableKey_StringId, DirectoryListing*> found(archive->directoryTable);
    if (archive->directoryTable.Find(HashTableKey_StringId(fullPath), found)) {
      listing = found.GetValue();
    }
    if (isNew) {
      *isNew = listing == nullptr;
    }
    // Inserted before its contents are read, so that the table owns the listing and Clear can
    // delete it if a later record fails.
    if (!listing) {
      listing = new DirectoryListing();
      listing->path = fullPath;
      archive->directoryTable.Insert(HashTableKey_StringId(fullPath), listing);
    }

    int32_t fileCount = 0;
    if (!ReadCount(&fileCount, kMinimumFileRecord)) {
      return false;
    }
    for (int32_t i = 0; i < fileCount; i++) {
      if (!ReadFile(directory, listing)) {
        return false;
      }
    }

    int32_t subdirectoryCount = 0;
    if (!ReadCount(&subdirectoryCount, kMinimumDirectoryRecord)) {
      return false;
    }
    for (int32_t i = 0; i < subdirectoryCount; i++) {
      // The child is added empty and filled in place. The reference stays valid through the
      // recursion, which adds to the child's own arrays and not to this one.
      directory.subdirectories.Add(ArchiveDirectory());
      ArchiveDirectory& child =
          directory.subdirectories.Get(directory.subdirectories.GetCount() - 1);
      const int32_t folderLength = pathLength;
      bool childIsNew = false;
      if (!ReadDirectory(child, true, depth + 1, &childIsNew)) {
        return false;
      }
      // A child returns with its name still on the path, so its full path ("data/player") must be
      // taken before PopTo cuts it back to "data".
      const StringId childPath(path);
      PopTo(folderLength);
      if (childIsNew) {
        listing->subdirectories.Add(childPath);
      }
    }
    // The caller pops this folder's name once it has taken the full path.
    if (!hasParent) {
      PopTo(parentLength);
    }
    return true;
  }

  Archive* archive;
  const int64_t archiveSize;
  int64_t remaining;
  const char* failure;
  int32_t pathLength;
  // One buffer serves the whole recursion as a stack of names, grown by PushName and cut by PopTo.
  char path[kMaxPathLength + 1];
  char name[kMaxPathLength + 1];
};

Archive::Archive(const Filename& name) : memory(nullptr), file(nullptr) {
  Platform_FileSystem* fileSystem = Platform::GetFileSystem();
  const char* text = name.GetString();
  if (!fileSystem || !text) {
    return;
  }
  file = fileSystem->CreateFileObject(text);
  if (!file || !file->OpenForRead()) {
    ReleaseSource();
    return;
  }
  // Seeking to the end yields the size; the rewind must follow because the reader starts at the
  // current position. An empty file gets past this and fails in ReadHeader.
  const int32_t size = file->SetPosition(0, 2);
  if (size < 0 || file->SetPosition(0, 0) != 0) {
    ReleaseSource();
    return;
  }
  ReadContents(size);
}

Archive::Archive(const void* data, int32_t size) : memory(nullptr), file(nullptr) {
  if (!data || size <= 0) {
    return;
  }
  memory = new StaticBuffer(data, size);
  ReadContents(size);
}

Archive::~Archive() {
  ReleaseSource();
  Clear();
}

void Archive::ReadContents(int64_t archiveSize) {
  DirectoryReader reader(this, archiveSize);
  // A bad header fails before anything enters the tables, so just the source needs releasing.
  if (!reader.ReadHeader()) {
    ReleaseSource();
    return;
  }
  if (!reader.ReadRoot()) {
    DebugText("Archive: the directory is damaged (%s); the archive stays empty.\n",
              reader.GetFailure());
    Clear();
    ReleaseSource();
  }
}

// The table holds plain pointers, so the listings must be deleted before it is emptied.
void Archive::Clear() {
  HashTableIterator<HashTableKey_StringId, DirectoryListing*> it(directoryTable);
  for (it.Begin(); it.IsOnEntry(); it.Next()) {
    delete it.GetValue();
  }
  directoryTable.Clear();
  fileTable.Clear();
  root = ArchiveDirectory();
}

// Nulls both pointers, so the destructor may call it again after a failed read has already
// released the source.
void Archive::ReleaseSource() {
  delete memory;
  memory = nullptr;
  if (file) {
    file->Close();
    delete file;
    file = nullptr;
  }
}

ArchiveFile* Archive::OpenFile(Filename& name) {
  if (fileTable.GetCount() == 0 || (!memory && !file)) {
    return nullptr;
  }
  HashTableIterator<HashTableKey_StringId, ArchiveFileEntry> found(fileTable);
  if (!fileTable.Find(HashTableKey_StringId(name.GetStringId()), found)) {
    return nullptr;
  }
  const ArchiveFileEntry& entry = found.GetValue();
  if (memory) {
    return new ArchiveFile(memory, entry.offset, entry.size);
  }
  // Passing true marks the file as shared, so deleting the entry leaves the archive's file open
  // for the others.
  return new ArchiveFile(file, true, entry.offset, entry.size);
}

DirectoryListing* Archive::GetDirectory(Filename& name) {
  HashTableIterator<HashTableKey_StringId, DirectoryListing*> found(directoryTable);
  if (!directoryTable.Find(HashTableKey_StringId(name.GetStringId()), found)) {
    return nullptr;
  }
  return found.GetValue();
}

DirectoryListing* Archive::GetRootDirectory() {
  if (IsEmpty()) {
    return nullptr;
  }
  HashTableIterator<HashTableKey_StringId, DirectoryListing*> found(directoryTable);
  // The root's name is also its full path, as it was pushed without a separator, so it serves as
  // the key here.
  if (!directoryTable.Find(HashTableKey_StringId(root.name), found)) {
    return nullptr;
  }
  return found.GetValue();
}
