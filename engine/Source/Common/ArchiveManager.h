#ifndef ZELMO_ARCHIVEMANAGER_H
#define ZELMO_ARCHIVEMANAGER_H

#include <cstdint>

#include "Archive.h"
#include "ArchiveFile.h"
#include "Array.h"
#include "DirectoryListing.h"
#include "Filename.h"
#include "HashTable.h"
#include "HashTableKey_StringId.h"
#include "MountedArchive.h"
#include "Singleton.h"
#include "StringId.h"

// Decides where a named file comes from, and merges folder listings of the working directory
// and the mounted archives.
//
// A name whose first path component is a folder of the working directory (listed once, by
// the constructor) is read from that folder when the file exists there; otherwise, and for
// every other name, the mounted archives are asked, the last mounted first. Names are
// normalised Filenames and compared without regard to case. An empty name finds nothing.
//
// Listings are computed on demand and kept until the next mount change; they are owned by the
// manager. A path of a local folder whose entries do not fit kMaxListingPath characters leaves
// those entries out (with a debug text).
class ArchiveManager : public Singleton<ArchiveManager> {
 public:
  enum { kMaxListingPath = 4095 };

  ArchiveManager();
  ~ArchiveManager() override;

  // Mounts the named archive file; one that fails to open is mounted all the same, empty.
  void MountArchive(Filename& name);
  // Mounts an archive over the caller's bytes, which must stay valid while it is mounted.
  void MountArchiveFromMemory(const void* data, int32_t size);
  // Unmounts the first archive mounted under that name; an empty name unmounts nothing.
  void UnmountArchive(Filename& name);
  // Unmounts the first archive mounted over that memory; a null block unmounts nothing.
  void UnmountArchive(const void* data);
  void UnmountAll();

  // A new entry owned by the caller, or null when neither a local folder nor an archive has
  // the file.
  ArchiveFile* OpenFile(Filename& name);
  // The merged listing of a folder, owned by the manager and valid until the next mount
  // change. "." lists the working directory with each archive's root folder.
  DirectoryListing* GetDirectory(Filename& name);
  void ClearDirectoryCache();

  bool IsLocalFolder(StringId name) const;

 private:
  ArchiveManager(const ArchiveManager&) = delete;
  ArchiveManager& operator=(const ArchiveManager&) = delete;

  void Mount(Archive* archive, StringId archiveName, const void* data);
  void Unmount(int32_t index);
  ArchiveFile* OpenLocalFile(const char* text);
  void ListWorkingDirectory(DirectoryListing* listing);
  void ListFolder(const char* text, StringId firstComponent, Filename& name,
                  DirectoryListing* listing);

  Array<MountedArchive> mountedArchives;
  Array<StringId> localFolders;
  HashTable<HashTableKey_StringId, DirectoryListing*> directoryCache;
};

// The text before the first '/' or '\', or the whole text when it holds neither; an empty
// result gives the null id. text must not be null.
StringId GetFirstPathComponent(const char* text);

#endif
