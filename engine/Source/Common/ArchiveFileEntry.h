#ifndef ZELMO_ARCHIVEFILEENTRY_H
#define ZELMO_ARCHIVEFILEENTRY_H

#include <cstdint>

#include "StringId.h"

// One file record of an archive's directory: its own name and where its bytes lie, counted
// from the archive's first byte. Archive checks offset + size against the archive's size
// before it keeps a record.
struct ArchiveFileEntry {
  StringId name;
  int32_t offset;
  int32_t size;

  ArchiveFileEntry() : name(), offset(0), size(0) {}
  ArchiveFileEntry(StringId name, int32_t offset, int32_t size)
      : name(name), offset(offset), size(size) {}
};

#endif
