#ifndef ZELMO_ARCHIVEDIRECTORY_H
#define ZELMO_ARCHIVEDIRECTORY_H

#include "ArchiveFileEntry.h"
#include "Array.h"
#include "StringId.h"

// One folder of an archive's tree, as read: its own name (null when empty), its files and
// its subfolders, each complete with its own contents.
struct ArchiveDirectory {
  StringId name;
  Array<ArchiveDirectory> subdirectories;
  Array<ArchiveFileEntry> files;
};

#endif
