#ifndef ZELMO_DIRECTORYLISTING_H
#define ZELMO_DIRECTORYLISTING_H

#include "Array.h"
#include "StringId.h"

// The contents of one folder: its path, and the ids of its subfolders and files. An
// archive's listings hold full paths; the working directory's listing (ArchiveManager) holds
// plain names.
struct DirectoryListing {
  StringId path;
  Array<StringId> subdirectories;
  Array<StringId> files;
};

#endif
