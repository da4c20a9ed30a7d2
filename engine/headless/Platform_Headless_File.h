#ifndef ZELMO_PLATFORM_HEADLESS_FILE_H
#define ZELMO_PLATFORM_HEADLESS_FILE_H

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Platform_File.h"

// A file that the headless file system opened, in the order of the opens.
struct Platform_Headless_FileOpen {
  std::string path;  // as the engine gave it
  bool write;
};

// One host file, through the C library's streams. The path is the engine's (relative to the
// working directory, '/' or '\' between components, any letter case: Platform_Headless_Path);
// it is looked up again at every open, so a file made later is found. The failures write the
// real file object's debug texts and give its results.
class Platform_Headless_File : public Platform_File {
 public:
  // path may be null: such a file never opens. opens, when given, receives every open.
  Platform_Headless_File(const char* path,
                         std::shared_ptr<std::vector<Platform_Headless_FileOpen>> opens);
  ~Platform_Headless_File() override;

  const char* GetPath() override;
  bool Exists() override;
  bool OpenForWrite() override;
  bool OpenForRead() override;
  bool Close() override;
  // Only a file, and only when it is not open through this object.
  void Delete() override;
  // -1 when the position would lie before the start.
  int SetPosition(int offset, int origin) override;
  int GetPosition() override;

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
  Platform_Headless_File(const Platform_Headless_File&) = delete;
  Platform_Headless_File& operator=(const Platform_Headless_File&) = delete;

  bool Open(bool write);
  int WriteElements(const void* data, int count, int elementSize);
  int ReadElements(void* data, int count, int elementSize);

  bool hasPath;
  std::string path;
  std::FILE* file;
  bool writing;
  std::shared_ptr<std::vector<Platform_Headless_FileOpen>> opens;
};

#endif
