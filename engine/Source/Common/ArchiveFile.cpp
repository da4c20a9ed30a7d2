/*
 * Serves typed reads from a window of size bytes inside a platform file or a memory buffer, with a
 * position counted from the window's start. The Read overloads all go through ReadElements, which
 * lets PrepareRead clamp the count and find the absolute start, then seeks the source, reads and
 * advances the position. Open, Close and Seek change just that number; the source itself moves at
 * the next read.
 */
#include "ArchiveFile.h"

#include "BufferReading.h"
#include "Platform.h"
#include "StaticBuffer.h"

ArchiveFile::ArchiveFile(Platform_File* file, bool shared, int32_t offset, int32_t size)
    : file(file), sharedFile(shared), memory(nullptr), position(0), offset(offset), size(size) {}

ArchiveFile::ArchiveFile(StaticBuffer* memory, int32_t offset, int32_t size)
    : file(nullptr), sharedFile(false), memory(memory), position(0), offset(offset), size(size) {}

ArchiveFile::ArchiveFile(const ArchiveFile& other)
    : file(other.file),
      sharedFile(other.sharedFile),
      memory(other.memory),
      position(other.position),
      offset(other.offset),
      size(other.size) {
  // A shared file or a memory view can be copied as a pointer, but an owned file cannot, since
  // both destructors would delete it. The pointer is cleared first, so a copy that gets no new
  // file object reads 0 elements.
  if (other.file && !other.sharedFile) {
    file = nullptr;
    Platform_FileSystem* fileSystem = Platform::GetFileSystem();
    const char* path = other.file->GetPath();
    if (fileSystem && path) {
      file = fileSystem->CreateFileObject(path);
      if (file) {
        file->OpenForRead();
      }
    }
  }
}

ArchiveFile::~ArchiveFile() {
  if (file && !sharedFile) {
    delete file;
  }
}

bool ArchiveFile::Open() {
  position = 0;
  return true;
}

bool ArchiveFile::Close() {
  position = -1;
  return true;
}

// For a size of 100, an offset of -10 from the end gives 90, and +10 gives 110, which is accepted
// although reads there return 0. The sum is 64-bit so that the range check sees the true value.
int32_t ArchiveFile::Seek(int32_t seekOffset, int32_t origin) {
  int64_t target;
  switch (origin) {
    case 0:
      target = seekOffset;
      break;
    case 1:
      target = static_cast<int64_t>(position) + seekOffset;
      break;
    case 2:
      target = static_cast<int64_t>(size) + seekOffset;
      break;
    default:
      return -1;
  }
  if (target < INT32_MIN || target > INT32_MAX) {
    return -1;
  }
  position = static_cast<int32_t>(target);
  return position;
}

bool ArchiveFile::PrepareRead(int count, int elementSize, int32_t* fitting, int32_t* start) const {
  int64_t bytes = 0;
  *fitting = ClampBufferRead(size, position, count, elementSize, &bytes);
  // With offset 200, size 10 and position 4, a request for three 4-byte elements has 6 bytes left,
  // so one fits and it starts at 204.
  const int64_t first = static_cast<int64_t>(offset) + position;
  if (*fitting <= 0 || first < 0 || first + bytes > INT32_MAX) {
    return false;
  }
  *start = static_cast<int32_t>(first);
  return true;
}

template <class T>
int ArchiveFile::ReadElements(T* elements, int count) {
  int32_t fitting = 0;
  int32_t start = 0;
  if (!PrepareRead(count, static_cast<int>(sizeof(T)), &fitting, &start)) {
    return 0;
  }
  int read = 0;
  if (memory) {
    memory->SetPosition(start);
    read = memory->Read(elements, fitting);
  } else if (file) {
    // A seek that lands elsewhere gives up with the position unchanged, so the same read can be
    // tried again.
    if (file->SetPosition(start, 0) != start) {
      return 0;
    }
    read = file->Read(elements, fitting);
  }
  if (read <= 0) {
    return 0;
  }
  if (read > fitting) {
    read = fitting;
  }
  // The count is in elements and the position in bytes: three shorts advance it by 6.
  position += read * static_cast<int32_t>(sizeof(T));
  return read;
}

int ArchiveFile::Read(bool* elements, int count) {
  return ReadElements(elements, count);
}
int ArchiveFile::Read(double* elements, int count) {
  return ReadElements(elements, count);
}
int ArchiveFile::Read(float* elements, int count) {
  return ReadElements(elements, count);
}
int ArchiveFile::Read(ULong32* elements, int count) {
  return ReadElements(elements, count);
}
int ArchiveFile::Read(unsigned int* elements, int count) {
  return ReadElements(elements, count);
}
int ArchiveFile::Read(unsigned short* elements, int count) {
  return ReadElements(elements, count);
}
int ArchiveFile::Read(unsigned char* elements, int count) {
  return ReadElements(elements, count);
}
int ArchiveFile::Read(Long32* elements, int count) {
  return ReadElements(elements, count);
}
int ArchiveFile::Read(int* elements, int count) {
  return ReadElements(elements, count);
}
int ArchiveFile::Read(short* elements, int count) {
  return ReadElements(elements, count);
}
int ArchiveFile::Read(char* elements, int count) {
  return ReadElements(elements, count);
}
