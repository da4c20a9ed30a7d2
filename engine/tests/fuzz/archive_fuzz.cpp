// Fuzz entry point of the archive reader: the bytes as a memory archive, as a file archive
// over the fake file system, and mounted in an ArchiveManager. Every folder is listed and
// every file read to its end.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Archive.h"
#include "ArchiveManager.h"
#include "FakePlatform.h"

namespace {

// Takes ownership of the entry, so a caller must not touch it after the call. A null entry, as
// from a failed open, is accepted and ignored.
void ReadEntry(ArchiveFile* entry) {
  if (!entry) {
    return;
  }
  char chunk[64];
  int guard = 0;
  // The guard ends the loop even if reads keep reporting data: at most 100000 reads of 64 bytes,
  // or 6,400,000 bytes for one entry.
  while (entry->Read(chunk, static_cast<int>(sizeof chunk)) > 0 && ++guard < 100000) {
  }
  int numbers[3];
  entry->Seek(-5, 2);
  entry->Read(numbers, 3);
  delete entry;
}

// Depth-first walk that feeds the listed names back into the same archive. A null listing ends a
// branch, and so does a depth above 80.
void Walk(Archive& archive, DirectoryListing* listing, int depth) {
  if (!listing || depth > 80) {
    return;
  }
  for (int32_t i = 0; i < listing->files.GetCount(); i++) {
    Filename name(listing->files.Get(i));
    ReadEntry(archive.OpenFile(name));
  }
  for (int32_t i = 0; i < listing->subdirectories.GetCount(); i++) {
    Filename name(listing->subdirectories.Get(i));
    DirectoryListing* child = archive.GetDirectory(name);
    // Catches a folder that resolves to its own listing. Longer cycles pass this test and are
    // stopped by the depth limit.
    if (child != listing) {
      Walk(archive, child, depth + 1);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) {
    return 0;
  }
  FakePlatform platform;
  // The size check above keeps this cast within int32_t.
  const int32_t length = static_cast<int32_t>(size);
  {
    Archive memory(data, length);
    Walk(memory, memory.GetRootDirectory(), 0);
  }
  std::vector<uint8_t> bytes(data, data + size);
  platform.fileSystem->AddFile("data.dat", bytes);
  {
    Archive file(Filename("data.dat"));
    Walk(file, file.GetRootDirectory(), 0);
  }
  {
    // The same bytes are mounted twice, once by name and once by pointer, and each mount is undone
    // with the key it was made with.
    ArchiveManager manager;
    Filename archiveName("data.dat");
    manager.MountArchive(archiveName);
    manager.MountArchiveFromMemory(data, length);
    Filename here(".");
    DirectoryListing* top = manager.GetDirectory(here);
    for (int32_t i = 0; top && i < top->subdirectories.GetCount(); i++) {
      Filename name(top->subdirectories.Get(i));
      DirectoryListing* listing = manager.GetDirectory(name);
      for (int32_t k = 0; listing && k < listing->files.GetCount(); k++) {
        Filename file(listing->files.Get(k));
        ReadEntry(manager.OpenFile(file));
      }
    }
    manager.UnmountArchive(data);
    manager.UnmountArchive(archiveName);
  }
  return 0;
}
