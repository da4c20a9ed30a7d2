#ifndef ZELMO_ASSET_H
#define ZELMO_ASSET_H

#include <cstdint>

#include "Filename.h"
#include "StringId.h"
#include "Types.h"

class ArchiveFile;
class DynamicBuffer;
class Platform_File;
class StaticBuffer;

// The engine's one stream type: everything that loads or saves data reads and writes
// through an Asset. It wraps exactly one source: a DynamicBuffer or StaticBuffer given by
// the caller (not owned), an entry of a mounted archive, or a platform file (both owned).
//
// A named asset finds its source through the ArchiveManager first (local folder, then the
// archives) and the platform's file system second, where it gets a file object that may name
// no existing file: Open then fails and the caller reports its own error. Without either
// service a named asset has no source: Open and Create fail, reads and writes give 0,
// GetSize 0 and Seek -1.
//
// Open makes the asset readable and read-only (buffers rewind); Create makes a dynamic buffer
// or a platform file writable; Close always leaves it read-only. An archive entry or platform
// file must be closed before it opens again. Reads do not look at the open state; a read of
// 0 or fewer elements, or at a position outside the data, reads nothing.
class Asset {
 public:
  explicit Asset(DynamicBuffer* buffer);
  explicit Asset(StaticBuffer* buffer);
  explicit Asset(const char* name);
  explicit Asset(StringId name);
  explicit Asset(const Filename& name);
  // The copy reads the same source from the same position, but carries no name. A platform
  // file is reopened by path, so without a file system the copy has no source.
  Asset(const Asset& other);
  Asset& operator=(const Asset& other);
  ~Asset();

  bool Open();
  bool Create();
  bool Close();
  // Bytes of the source; a closed platform file is opened and closed again to measure it,
  // an open one keeps its position.
  int32_t GetSize();
  // origin 0 from the start, 1 from the current position, 2 from the end; the new position or
  // -1. On a buffer origin 2 counts the offset back from the end (size - offset); on an
  // archive entry or a platform file it is added to the size. Positions are not clamped.
  int32_t Seek(int32_t offset, int32_t origin);
  int32_t GetPosition();
  const Filename& GetFilename() const { return filename; }

  // Each returns the number of whole elements read.
  int Read(bool* elements, int count);
  int Read(double* elements, int count);
  int Read(float* elements, int count);
  int Read(ULong32* elements, int count);
  int Read(unsigned int* elements, int count);
  int Read(unsigned short* elements, int count);
  int Read(unsigned char* elements, int count);
  int Read(Long32* elements, int count);
  int Read(int* elements, int count);
  int Read(short* elements, int count);
  int Read(char* elements, int count);

  // Each returns the number of elements written: 0 while read-only, and always 0 for archive
  // entries and static buffers.
  int Write(const bool* elements, int count);
  int Write(const double* elements, int count);
  int Write(const float* elements, int count);
  int Write(const ULong32* elements, int count);
  int Write(const unsigned int* elements, int count);
  int Write(const unsigned short* elements, int count);
  int Write(const unsigned char* elements, int count);
  int Write(const Long32* elements, int count);
  int Write(const int* elements, int count);
  int Write(const short* elements, int count);
  int Write(const char* elements, int count);

 private:
  void FindSource();
  void CopySourceFrom(const Asset& other);
  void ReleaseSource();
  template <class T>
  int ReadElements(T* elements, int count);
  template <class T>
  int WriteElements(const T* elements, int count);

  DynamicBuffer* dynamicBuffer;
  StaticBuffer* staticBuffer;
  ArchiveFile* archiveFile;
  Platform_File* file;
  bool open;
  bool readOnly;
  Filename filename;
};

#endif
