#ifndef ZELMO_PLATFORM_FILE_H
#define ZELMO_PLATFORM_FILE_H

#include "Types.h"

// One file of the platform's file system, made by Platform_FileSystem::CreateFileObject and
// owned by its caller. Reads and writes copy the elements' bytes in memory order; a read
// that gives fewer elements than asked has met the end of the file.
class Platform_File {
 public:
  // Closes the file when open.
  virtual ~Platform_File() {}

  virtual const char* GetPath() = 0;
  // A file (not a directory) of that path exists.
  virtual bool Exists() = 0;
  // Creates or truncates; false when already open or on failure.
  virtual bool OpenForWrite() = 0;
  // False when already open or absent.
  virtual bool OpenForRead() = 0;
  virtual bool Close() = 0;
  virtual void Delete() = 0;
  // origin 0 from the start, 1 from the current position, 2 from the end; the new position.
  virtual int SetPosition(int offset, int origin) = 0;
  virtual int GetPosition() = 0;

  virtual int Write(const bool* data, int count) = 0;
  virtual int Write(const double* data, int count) = 0;
  virtual int Write(const float* data, int count) = 0;
  virtual int Write(const ULong32* data, int count) = 0;
  virtual int Write(const unsigned int* data, int count) = 0;
  virtual int Write(const unsigned short* data, int count) = 0;
  virtual int Write(const unsigned char* data, int count) = 0;
  virtual int Write(const Long32* data, int count) = 0;
  virtual int Write(const int* data, int count) = 0;
  virtual int Write(const short* data, int count) = 0;
  virtual int Write(const char* data, int count) = 0;

  virtual int Read(bool* data, int count) = 0;
  virtual int Read(double* data, int count) = 0;
  virtual int Read(float* data, int count) = 0;
  virtual int Read(ULong32* data, int count) = 0;
  virtual int Read(unsigned int* data, int count) = 0;
  virtual int Read(unsigned short* data, int count) = 0;
  virtual int Read(unsigned char* data, int count) = 0;
  virtual int Read(Long32* data, int count) = 0;
  virtual int Read(int* data, int count) = 0;
  virtual int Read(short* data, int count) = 0;
  virtual int Read(char* data, int count) = 0;
};

#endif
