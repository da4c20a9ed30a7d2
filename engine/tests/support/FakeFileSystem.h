#ifndef ZELMO_TESTS_FAKEFILESYSTEM_H
#define ZELMO_TESTS_FAKEFILESYSTEM_H

#include <map>
#include <set>
#include <string>
#include <vector>

#include "Platform_FileSystem.h"

// An in-memory file system. Paths are compared as Windows compares them: '\' and '/' alike
// and without regard to case; a leading "./" is ignored. Directories exist when made with
// AddDirectory (or Platform_Directory::Create) or when a file lies below them.
//
// Faults a test can ask for: opens that fail for chosen paths, and short reads (each Read
// call gives at most a number of bytes, as a slow device may).
class FakeFileSystem : public Platform_FileSystem {
 public:
  FakeFileSystem();
  ~FakeFileSystem() override;

  void EnableTrace(bool on) override { trace = on; }
  Platform_Directory* CreateDirectoryObject(const char* path) override;
  Platform_File* CreateFileObject(const char* path) override;
  void RescanDevices() override;
  int GetDeviceCount() override { return static_cast<int>(devices.size()); }
  Platform_Device* GetDevice(int index) override;

  void AddFile(const std::string& path, const std::string& bytes);
  void AddFile(const std::string& path, const std::vector<uint8_t>& bytes);
  void AddDirectory(const std::string& path);
  bool HasFile(const std::string& path) const;
  // The bytes of a file, empty when absent.
  std::vector<uint8_t> GetFile(const std::string& path) const;
  void RemoveFile(const std::string& path);
  bool HasDirectory(const std::string& path) const;
  bool RemoveDirectory(const std::string& path);  // only when empty

  // OpenForRead and OpenForWrite of this path fail from now on.
  void FailOpen(const std::string& path);
  // Each Read call gives at most this many bytes; 0 removes the limit.
  void SetReadLimit(int bytes) { readLimit = bytes; }
  int GetReadLimit() const { return readLimit; }
  bool OpenFails(const std::string& path) const;

  // Device names for GetDevice, "C:" at start; takes effect on RescanDevices.
  void SetDeviceNames(const std::vector<std::string>& names) { deviceNames = names; }

  // The trace lines written while trace was on.
  const std::vector<std::string>& GetTrace() const { return traceLines; }

  struct Entry {
    std::string name;  // the path as first given, normalised
    std::vector<uint8_t> bytes;
  };
  static std::string Key(const std::string& path);
  static std::string Normalise(const std::string& path);
  Entry* FindEntry(const std::string& path);
  Entry& MakeEntry(const std::string& path);
  // Immediate children of a directory: names of files and of subdirectories.
  void List(const std::string& path, std::vector<std::string>* files,
            std::vector<std::string>* subdirectories) const;

 private:
  void Trace(const char* operation, const char* path);

  bool trace;
  int readLimit;
  std::map<std::string, Entry> files;
  std::set<std::string> directories;  // keys
  std::map<std::string, std::string> directoryNames;
  std::set<std::string> failingOpens;  // keys
  std::vector<std::string> deviceNames;
  std::vector<Platform_Device*> devices;
  std::vector<std::string> traceLines;
};

#endif
