#ifndef ZELMO_ARCHIVE_H
#define ZELMO_ARCHIVE_H

#include <cstdint>

#include "ArchiveDirectory.h"
#include "ArchiveFile.h"
#include "ArchiveFileEntry.h"
#include "DirectoryListing.h"
#include "Filename.h"
#include "HashTable.h"
#include "HashTableKey_StringId.h"

class Platform_File;
class StaticBuffer;

// A read-only archive of folders and files ("ZELMO_ARCHIVE" format), in a file or in memory.
//
// The layout (integers int32 little-endian, no gaps): the 13 characters "ZELMO_ARCHIVE" in
// any letter case, version 0, then the root directory record: nameLength, name, fileCount,
// fileCount file records {nameLength, name, offset, size}, subdirectoryCount and that many
// directory records, depth first. Full paths join the names with '/' from the root's name
// down ("data/player/idle.zlm"); every lookup is by the StringId of the full path, so it
// ignores letter case.
//
// The whole directory is read by the constructor and checked against the archive's bytes:
// every length, count, offset and size must fit in what remains (each entry's bytes must lie
// inside the archive), folders nest at most kMaxDepth deep and full paths are at most
// kMaxPathLength characters. An archive that fails any check, that is cut short, or whose
// magic or version is wrong stays empty: OpenFile and GetRootDirectory give null, and a debug
// text says why. Of two records with the same full path ignoring case the first is kept.
//
// Entries hold plain pointers into the archive (its open file, its memory view), so the
// archive must outlive its open entries.
class Archive {
 public:
  enum { kMaxDepth = 64, kMaxPathLength = 4095 };

  // Opens the named file through the platform's file system and keeps it open.
  explicit Archive(const Filename& name);
  // A view over the caller's bytes, which must stay valid while the archive lives.
  Archive(const void* data, int32_t size);
  ~Archive();

  // A new entry at position 0, owned by the caller; null for a path the archive lacks.
  ArchiveFile* OpenFile(Filename& name);
  // The listing of a folder (full paths), owned by the archive; null for a path that is no
  // folder of the archive.
  DirectoryListing* GetDirectory(Filename& name);
  // The root's listing; null for an empty archive.
  DirectoryListing* GetRootDirectory();

  bool IsEmpty() const { return fileTable.GetCount() == 0 && directoryTable.GetCount() == 0; }

 private:
  class DirectoryReader;
  friend class DirectoryReader;

  Archive(const Archive&) = delete;
  Archive& operator=(const Archive&) = delete;

  // Reads and checks the header and the directory from the file or the view; on any failure
  // everything read is dropped and the source released.
  void ReadContents(int64_t archiveSize);
  void Clear();
  void ReleaseSource();

  StaticBuffer* memory;
  Platform_File* file;
  ArchiveDirectory root;
  HashTable<HashTableKey_StringId, ArchiveFileEntry> fileTable;
  HashTable<HashTableKey_StringId, DirectoryListing*> directoryTable;
};

#endif
