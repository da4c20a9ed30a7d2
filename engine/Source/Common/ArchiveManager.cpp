/*
 * Resolves file names against the working directory's folders and a list of mounted archives, and
 * merges folder listings from both. The constructor notes the local folders once; OpenFile
 * consults that list before it searches the archives from newest to oldest, while GetDirectory
 * combines both sides and caches the result. The public mount and unmount calls clear this cache
 * first, because a listing reflects the archives mounted when it was built. The manager owns the
 * mounted archives and the cached listings and deletes both.
 */
#include "ArchiveManager.h"

#include <cstring>

#include "Platform.h"
#include "StandardLibrary.h"
#include "SystemSeam.h"

namespace {

Platform_OS* DebugOutput() {
  return Platform::GetOS();
}

// Appends id unless the list holds it already.
void AddUnique(Array<StringId>& list, StringId id) {
  ArrayIterator<StringId> found(list);
  if (!list.Find(id, found)) {
    list.Add(id);
  }
}

}  // namespace

// "data/player/idle.zlm" gives "data", "readme" gives itself and "/data" gives the null id.
StringId GetFirstPathComponent(const char* text) {
  size_t length = 0;
  while (text[length] && text[length] != '/' && text[length] != '\\') {
    length++;
  }
  if (!text[length]) {
    return StringId(text);
  }
  if (length == 0) {
    return StringId();
  }
  // The component ends at a separator and not at a NUL, so it needs a terminated copy before an id
  // can be made from it.
  char* component = static_cast<char*>(SystemSeam::Allocate(length + 1, 1));
  if (!component) {
    return StringId();
  }
  std::memcpy(component, text, length);
  component[length] = 0;
  const StringId id(component);
  SystemSeam::Free(component);
  return id;
}

ArchiveManager::ArchiveManager() : mountedArchives(64), localFolders(64), directoryCache(64) {
  Platform_FileSystem* fileSystem = Platform::GetFileSystem();
  if (!fileSystem) {
    return;
  }
  Platform_Directory* directory = fileSystem->CreateDirectoryObject(".");
  if (!directory) {
    return;
  }
  if (directory->Exists()) {
    const int count = directory->GetSubdirectoryCount();
    // A folder created after this point is not treated as local, since the list is not refreshed.
    // Without a file system it stays empty and OpenFile goes straight to the archives.
    for (int i = 0; i < count; i++) {
      localFolders.Add(StringId(directory->GetSubdirectory(i)));
    }
  }
  delete directory;
}

ArchiveManager::~ArchiveManager() {
  UnmountAll();
  ClearDirectoryCache();
}

// Takes ownership of archive. File mounts are found again by archiveName and memory mounts by
// data; the key that does not apply is null.
void ArchiveManager::Mount(Archive* archive, StringId archiveName, const void* data) {
  MountedArchive mounted;
  DirectoryListing* root = archive->GetRootDirectory();
  if (root && !root->path.IsNull()) {
    // A root named "data/base" mounts under "data", which is what ListFolder compares with a
    // folder's first component. An empty archive has no root and skips this.
    mounted.mountName = GetFirstPathComponent(root->path.GetString());
  }
  mounted.archiveName = archiveName;
  mounted.data = data;
  mounted.archive = archive;
  mountedArchives.Add(mounted);
}

void ArchiveManager::MountArchive(Filename& name) {
  ClearDirectoryCache();
  Archive* archive = new Archive(name);
  Mount(archive, name.GetStringId(), nullptr);
}

void ArchiveManager::MountArchiveFromMemory(const void* data, int32_t size) {
  ClearDirectoryCache();
  Mount(new Archive(data, size), StringId(), data);
}

// Deletes the archive while the list still holds its pointer. Entries opened from it must be gone
// by then, as they read through its source.
void ArchiveManager::Unmount(int32_t index) {
  delete mountedArchives.Get(index).archive;
  mountedArchives.RemoveAt(index);
}

void ArchiveManager::UnmountArchive(Filename& name) {
  ClearDirectoryCache();
  const StringId id = name.GetStringId();
  // Archives mounted from memory carry a null name, so without this check an empty name would
  // match one of them.
  if (id.IsNull()) {
    return;
  }
  for (int32_t i = 0; i < mountedArchives.GetCount(); i++) {
    if (mountedArchives.Get(i).archiveName == id) {
      Unmount(i);
      return;
    }
  }
}

void ArchiveManager::UnmountArchive(const void* data) {
  ClearDirectoryCache();
  // Archives mounted from a file carry null data, so a null block would otherwise match one of
  // them.
  if (!data) {
    return;
  }
  for (int32_t i = 0; i < mountedArchives.GetCount(); i++) {
    if (mountedArchives.Get(i).data == data) {
      Unmount(i);
      return;
    }
  }
}

void ArchiveManager::UnmountAll() {
  ClearDirectoryCache();
  for (int32_t i = 0; i < mountedArchives.GetCount(); i++) {
    delete mountedArchives.Get(i).archive;
  }
  mountedArchives.Clear();
}

bool ArchiveManager::IsLocalFolder(StringId name) const {
  // ArrayIterator is built over a non-const array, hence the cast; the search itself changes
  // nothing.
  Array<StringId>& folders = const_cast<Array<StringId>&>(localFolders);
  ArrayIterator<StringId> found(folders);
  return folders.Find(name, found);
}

ArchiveFile* ArchiveManager::OpenLocalFile(const char* text) {
  Platform_FileSystem* fileSystem = Platform::GetFileSystem();
  if (!fileSystem) {
    return nullptr;
  }
  Platform_File* file = fileSystem->CreateFileObject(text);
  if (!file) {
    return nullptr;
  }
  if (file->Exists() && file->OpenForRead()) {
    // The end position is the size. No rewind is needed, because the entry seeks before each read.
    const int size = file->SetPosition(0, 2);
    if (size >= 0) {
      // Passing false hands the file over to the entry, which deletes it; on the other paths it is
      // deleted here.
      return new ArchiveFile(file, false, 0, size);
    }
    file->Close();
  }
  delete file;
  return nullptr;
}

ArchiveFile* ArchiveManager::OpenFile(Filename& name) {
  const char* text = name.GetString();
  if (!text || !text[0]) {
    return nullptr;
  }
  if (localFolders.GetCount() > 0) {
    const StringId first = GetFirstPathComponent(text);
    if (!first.IsNull() && IsLocalFolder(first)) {
      // A file missing from the local folder is no failure: the search falls through to the
      // archives, so a local folder can override some of an archive's files and leave the rest.
      if (ArchiveFile* local = OpenLocalFile(text)) {
        return local;
      }
    }
  }
  // Runs backwards so that a later mount hides files with the same path in earlier ones.
  for (int32_t i = mountedArchives.GetCount() - 1; i >= 0; i--) {
    if (ArchiveFile* entry = mountedArchives.Get(i).archive->OpenFile(name)) {
      return entry;
    }
  }
  return nullptr;
}

// Pointers that GetDirectory returned earlier are dangling after this call.
void ArchiveManager::ClearDirectoryCache() {
  HashTableIterator<HashTableKey_StringId, DirectoryListing*> it(directoryCache);
  for (it.Begin(); it.IsOnEntry(); it.Next()) {
    delete it.GetValue();
  }
  directoryCache.Clear();
}

void ArchiveManager::ListWorkingDirectory(DirectoryListing* listing) {
  if (Platform_FileSystem* fileSystem = Platform::GetFileSystem()) {
    if (Platform_Directory* directory = fileSystem->CreateDirectoryObject(".")) {
      const int subdirectoryCount = directory->GetSubdirectoryCount();
      for (int i = 0; i < subdirectoryCount; i++) {
        listing->subdirectories.Add(StringId(directory->GetSubdirectory(i)));
      }
      const int fileCount = directory->GetFileCount();
      for (int i = 0; i < fileCount; i++) {
        listing->files.Add(StringId(directory->GetFile(i)));
      }
      delete directory;
    }
  }
  for (int32_t i = 0; i < mountedArchives.GetCount(); i++) {
    DirectoryListing* root = mountedArchives.Get(i).archive->GetRootDirectory();
    if (root && !root->path.IsNull()) {
      // An archive rooted at "data" beside a local folder "data" adds no second item to the
      // listing.
      AddUnique(listing->subdirectories, root->path);
    }
  }
}

void ArchiveManager::ListFolder(const char* text, StringId firstComponent, Filename& name,
                                DirectoryListing* listing) {
  Platform_FileSystem* fileSystem = Platform::GetFileSystem();
  if (fileSystem && !firstComponent.IsNull() && IsLocalFolder(firstComponent)) {
    if (Platform_Directory* directory = fileSystem->CreateDirectoryObject(text)) {
      const char* folder = directory->GetPath();
      char path[kMaxListingPath + 1];
      // The first pass collects subfolders and the second files, sharing the code that builds the
      // paths. A null folder path skips both.
      for (int pass = 0; pass < 2 && folder; pass++) {
        const int count = pass == 0 ? directory->GetSubdirectoryCount() : directory->GetFileCount();
        Array<StringId>& target = pass == 0 ? listing->subdirectories : listing->files;
        for (int i = 0; i < count; i++) {
          const char* entry = pass == 0 ? directory->GetSubdirectory(i) : directory->GetFile(i);
          if (!entry) {
            continue;
          }
          const int length = StandardLibrary::SNPrintf(path, sizeof path, "%s/%s", folder, entry);
          // The buffer has 4096 bytes, so a length of 4095 fits with its NUL and 4096 is refused.
          // Such an entry is dropped, as a truncated path would name something else.
          if (length < 0 || length >= static_cast<int>(sizeof path)) {
            if (Platform_OS* os = DebugOutput()) {
              os->OutputDebugText(
                  "ArchiveManager: an entry whose path is too long is left out "
                  "of the listing of \"%s\".\n",
                  folder);
            }
            continue;
          }
          target.Add(StringId(path));
        }
      }
      delete directory;
    }
  }
  for (int32_t i = 0; i < mountedArchives.GetCount(); i++) {
    MountedArchive& mounted = mountedArchives.Get(i);
    // An archive whose root starts with another component cannot hold this folder, so its table is
    // not searched.
    if (mounted.mountName != firstComponent) {
      continue;
    }
    DirectoryListing* found = mounted.archive->GetDirectory(name);
    if (!found) {
      continue;
    }
    // The ids are merged into the manager's own listing, leaving the archive's listing untouched;
    // a path already found locally or in an earlier mount is not repeated.
    for (int32_t k = 0; k < found->subdirectories.GetCount(); k++) {
      AddUnique(listing->subdirectories, found->subdirectories.Get(k));
    }
    for (int32_t k = 0; k < found->files.GetCount(); k++) {
      AddUnique(listing->files, found->files.Get(k));
    }
  }
}

DirectoryListing* ArchiveManager::GetDirectory(Filename& name) {
  const StringId id = name.GetStringId();
  HashTableIterator<HashTableKey_StringId, DirectoryListing*> cached(directoryCache);
  if (directoryCache.Find(HashTableKey_StringId(id), cached)) {
    return cached.GetValue();
  }
  DirectoryListing* listing = new DirectoryListing();
  listing->path = id;
  // Cached before it is filled, and whatever is found: an unknown folder or a null id gets an
  // empty listing, not null, and the next request for it returns the same object without searching
  // again.
  directoryCache.Insert(HashTableKey_StringId(id), listing);
  if (id.IsNull()) {
    return listing;
  }
  if (id == StringId(".")) {
    ListWorkingDirectory(listing);
  } else {
    ListFolder(id.GetString(), GetFirstPathComponent(id.GetString()), name, listing);
  }
  return listing;
}
