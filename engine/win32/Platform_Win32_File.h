#ifndef ZELMO_PLATFORM_WIN32_FILE_H
#define ZELMO_PLATFORM_WIN32_FILE_H

#include <windows.h>

#include "Platform_File.h"

// One file over the Win32 file functions; the path goes to Windows unchanged (relative to the
// working directory; '/' and '\' both work). Made closed by Platform_Win32_FileSystem. Every
// failure is a debug text and a false or 0 result; nothing here is fatal.
class Platform_Win32_File : public Platform_File {
 public:
  // path may be null: such an object can never open.
  explicit Platform_Win32_File(const char* path);
  ~Platform_Win32_File() override;

  const char* GetPath() override;
  bool Exists() override;
  bool OpenForWrite() override;
  bool OpenForRead() override;
  bool Close() override;
  // An open file is not closed first; Windows then keeps it.
  void Delete() override;
  // 32-bit signed positions; -1 when the system refuses the move.
  int SetPosition(int offset, int origin) override;
  int GetPosition() override;

  // Whole elements written; a negative count writes nothing.
  int Write(const bool* data, int count) override;
  int Write(const double* data, int count) override;
  int Write(const float* data, int count) override;
  int Write(const ULong32* data, int count) override;
  int Write(const unsigned int* data, int count) override;
  int Write(const unsigned short* data, int count) override;
  int Write(const unsigned char* data, int count) override;
  int Write(const Long32* data, int count) override;
  int Write(const int* data, int count) override;
  int Write(const short* data, int count) override;
  int Write(const char* data, int count) override;

  // Whole elements read: the bytes of a partial element at the end of the file are in the
  // buffer but not counted. A negative count reads nothing.
  int Read(bool* data, int count) override;
  int Read(double* data, int count) override;
  int Read(float* data, int count) override;
  int Read(ULong32* data, int count) override;
  int Read(unsigned int* data, int count) override;
  int Read(unsigned short* data, int count) override;
  int Read(unsigned char* data, int count) override;
  int Read(Long32* data, int count) override;
  int Read(int* data, int count) override;
  int Read(short* data, int count) override;
  int Read(char* data, int count) override;

 private:
  bool IsOpen() const;
  bool Open(DWORD access, DWORD disposition, DWORD flags);
  int WriteElements(const void* data, int count, int elementSize);
  int ReadElements(void* data, int count, int elementSize);

  char* path;
  HANDLE file;
};

#endif
