#ifndef ZELMO_PLATFORM_DIRECTORY_H
#define ZELMO_PLATFORM_DIRECTORY_H

// One directory of the platform's file system, owned by its caller. Its listing is read when
// it is made and again on Rescan.
class Platform_Directory {
 public:
  virtual ~Platform_Directory() {}

  virtual const char* GetPath() = 0;
  // A directory of that path exists.
  virtual bool Exists() = 0;
  virtual void Create() = 0;
  // Only an empty directory can go.
  virtual void Delete() = 0;
  virtual void Rescan() = 0;
  virtual int GetSubdirectoryCount() = 0;
  // The subdirectory's own name, not a path; null outside the range.
  virtual const char* GetSubdirectory(int index) = 0;
  virtual int GetFileCount() = 0;
  // The file's own name; null outside the range.
  virtual const char* GetFile(int index) = 0;
};

#endif
