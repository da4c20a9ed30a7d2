#ifndef ZELMO_RESOURCEENTRY_H
#define ZELMO_RESOURCEENTRY_H

#include <cstdint>

#include "StringId.h"

class Asset;
class StaticBuffer;

// The OldResourceManager's record of one loaded object: its name (null for an object
// registered without one), the object, owned by the manager, and the references users hold.
template <class T>
struct ResourceEntry {
  StringId name;
  T* object;
  int referenceCount;
  ResourceEntry() : object(nullptr), referenceCount(0) {}
  ResourceEntry(StringId name, T* object) : name(name), object(object), referenceCount(0) {}
};

// A whole file held in memory: its bytes, a StaticBuffer over them and an Asset over the
// buffer, all owned by the manager. Entries made for an asset the manager did not load
// hold only the asset.
struct FileEntry {
  StringId name;
  Asset* asset;
  uint8_t* data;
  StaticBuffer* buffer;
  int referenceCount;
  FileEntry() : asset(nullptr), data(nullptr), buffer(nullptr), referenceCount(0) {}
};

#endif
