#ifndef ZELMO_ARCHIVEFILE_H
#define ZELMO_ARCHIVEFILE_H

#include <cstdint>

#include "Types.h"

class Platform_File;
class StaticBuffer;

// One open entry of an archive, or a plain file that ArchiveManager serves the same way:
// size bytes starting at offset of a platform file or of an archive's memory view.
//
// Every read seeks first, so any number of entries may share one open archive file and be
// read in any interleaving. An entry over a shared file or a memory view holds plain pointers
// into its archive, which must outlive it. A read gives whole elements only, never passes the
// entry's end, and reads nothing at a position outside 0..size or for a count of 0 or less;
// the position advances by the bytes really read.
class ArchiveFile {
 public:
  // shared: file is the archive's own (not deleted here); otherwise the entry owns it.
  ArchiveFile(Platform_File* file, bool shared, int32_t offset, int32_t size);
  ArchiveFile(StaticBuffer* memory, int32_t offset, int32_t size);
  // An entry that owns its file gets a new file object for the same path, opened for
  // reading (none when no file system is registered).
  ArchiveFile(const ArchiveFile& other);
  ~ArchiveFile();

  // Position 0.
  bool Open();
  // Position -1.
  bool Close();
  int32_t GetPosition() const { return position; }
  int32_t GetSize() const { return size; }
  // origin 0 from the start, 1 from the current position, 2 from the end (size + offset);
  // the new position, not clamped. Another origin, or a position beyond the int32 range,
  // gives -1 and moves nothing.
  int32_t Seek(int32_t offset, int32_t origin);
  // Sets the position directly (used when an asset copy resumes where its source was).
  void SetPosition(int32_t newPosition) { position = newPosition; }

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

 private:
  ArchiveFile& operator=(const ArchiveFile&) = delete;

  // How many of count elements of elementSize bytes fit before the entry's end, and where
  // they start in the archive; false when nothing is to be read.
  bool PrepareRead(int count, int elementSize, int32_t* fitting, int32_t* start) const;
  template <class T>
  int ReadElements(T* elements, int count);

  Platform_File* file;
  bool sharedFile;
  StaticBuffer* memory;
  int32_t position;
  int32_t offset;
  int32_t size;
};

#endif
