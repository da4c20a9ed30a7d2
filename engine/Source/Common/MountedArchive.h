#ifndef ZELMO_MOUNTEDARCHIVE_H
#define ZELMO_MOUNTEDARCHIVE_H

#include "StringId.h"

class Archive;

// One entry of ArchiveManager's mount list.
struct MountedArchive {
  // The first path component of the archive's root folder (null for an empty archive).
  StringId mountName;
  // The name it was mounted from (null for a memory archive).
  StringId archiveName;
  // The caller's bytes of a memory archive (null for a file archive).
  const void* data;
  // Owned by the manager.
  Archive* archive;

  MountedArchive() : mountName(), archiveName(), data(nullptr), archive(nullptr) {}
};

#endif
