/*
 * Keeps files and directories in memory and hands out file, directory and device objects that work
 * on them. A file object holds only its path, mode and position; the bytes stay in the file
 * system's entry, so objects on the same path see each other's writes. A directory object copies
 * its listing and keeps it until Rescan. Every lookup goes through Key, so case and slash
 * direction do not matter. File and directory objects point back to the file system, which must
 * outlive their use; it keeps no list of them, but it owns and deletes the devices.
 */
#include "FakeFileSystem.h"

#include <algorithm>
#include <cstring>

namespace {

class FakeDevice : public Platform_Device {
 public:
  explicit FakeDevice(const std::string& name) : name(name) {}
  const char* GetName() override { return name.c_str(); }

 private:
  std::string name;
};

class FakeFile : public Platform_File {
 public:
  // A null path is remembered apart from an empty one: GetPath gives null back, and such a file
  // never exists or opens.
  FakeFile(FakeFileSystem* fileSystem, const char* path)
      : fileSystem(fileSystem),
        hasPath(path != nullptr),
        path(path ? path : ""),
        mode(kClosed),
        position(0) {}

  const char* GetPath() override { return hasPath ? path.c_str() : nullptr; }
  bool Exists() override { return hasPath && fileSystem->HasFile(path); }

  bool OpenForWrite() override {
    if (mode != kClosed || !hasPath || fileSystem->OpenFails(path)) {
      return false;
    }
    // Opening for writing creates the entry or empties an existing one, so the file exists from
    // here on even if nothing is written. No parent directory is needed.
    fileSystem->MakeEntry(path).bytes.clear();
    mode = kWrite;
    position = 0;
    return true;
  }

  bool OpenForRead() override {
    if (mode != kClosed || !hasPath || fileSystem->OpenFails(path) || !fileSystem->HasFile(path)) {
      return false;
    }
    mode = kRead;
    position = 0;
    return true;
  }

  bool Close() override {
    if (mode == kClosed) {
      return false;
    }
    mode = kClosed;
    return true;
  }

  // An open object keeps its mode after this, but its reads and writes then return 0, because they
  // check that the file still exists.
  void Delete() override {
    if (hasPath) {
      fileSystem->RemoveFile(path);
    }
  }

  // Origin 1 counts from the current position, 2 from the end and any other value from the start:
  // in a 10-byte file, offset -4 from origin 2 gives 6. A target below 0 or beyond the int range
  // returns -1 and leaves the position alone. One past the end is accepted; reads there give 0 and
  // a write fills the gap.
  int SetPosition(int offset, int origin) override {
    if (mode == kClosed) {
      return 0;
    }
    int64_t base = 0;
    if (origin == 1) {
      base = position;
    } else if (origin == 2) {
      base = static_cast<int64_t>(Bytes().size());
    }
    const int64_t target = base + offset;
    if (target < 0 || target > INT32_MAX) {
      return -1;
    }
    position = target;
    return static_cast<int>(position);
  }

  int GetPosition() override { return mode == kClosed ? 0 : static_cast<int>(position); }

  // The last argument is the element size in bytes. Elements are copied as they lie in memory, so
  // the file has the byte order of the host.
  int Write(const bool* data, int count) override { return WriteBytes(data, count, 1); }
  int Write(const double* data, int count) override { return WriteBytes(data, count, 8); }
  int Write(const float* data, int count) override { return WriteBytes(data, count, 4); }
  int Write(const ULong32* data, int count) override { return WriteBytes(data, count, 4); }
  int Write(const unsigned int* data, int count) override { return WriteBytes(data, count, 4); }
  int Write(const unsigned short* data, int count) override { return WriteBytes(data, count, 2); }
  int Write(const unsigned char* data, int count) override { return WriteBytes(data, count, 1); }
  int Write(const Long32* data, int count) override { return WriteBytes(data, count, 4); }
  int Write(const int* data, int count) override { return WriteBytes(data, count, 4); }
  int Write(const short* data, int count) override { return WriteBytes(data, count, 2); }
  int Write(const char* data, int count) override { return WriteBytes(data, count, 1); }

  int Read(bool* data, int count) override { return ReadBytes(data, count, 1); }
  int Read(double* data, int count) override { return ReadBytes(data, count, 8); }
  int Read(float* data, int count) override { return ReadBytes(data, count, 4); }
  int Read(ULong32* data, int count) override { return ReadBytes(data, count, 4); }
  int Read(unsigned int* data, int count) override { return ReadBytes(data, count, 4); }
  int Read(unsigned short* data, int count) override { return ReadBytes(data, count, 2); }
  int Read(unsigned char* data, int count) override { return ReadBytes(data, count, 1); }
  int Read(Long32* data, int count) override { return ReadBytes(data, count, 4); }
  int Read(int* data, int count) override { return ReadBytes(data, count, 4); }
  int Read(short* data, int count) override { return ReadBytes(data, count, 2); }
  int Read(char* data, int count) override { return ReadBytes(data, count, 1); }

 private:
  enum Mode { kClosed, kRead, kWrite };

  // MakeEntry creates a missing entry, which is why WriteBytes and ReadBytes ask HasFile before
  // they call this.
  std::vector<uint8_t>& Bytes() { return fileSystem->MakeEntry(path).bytes; }

  int WriteBytes(const void* data, int count, int size) {
    if (mode != kWrite || count <= 0 || !fileSystem->HasFile(path)) {
      return 0;
    }
    std::vector<uint8_t>& bytes = Bytes();
    const size_t n = static_cast<size_t>(count) * static_cast<size_t>(size);
    const size_t end = static_cast<size_t>(position) + n;
    // The file grows only when the write ends beyond it, and any gap becomes zeros. With 3 bytes
    // stored and the position at 5, two shorts end at 9, so bytes 3 and 4 are 0. A write inside
    // the file replaces bytes without shortening it.
    if (bytes.size() < end) {
      bytes.resize(end, 0);
    }
    std::memcpy(bytes.data() + position, data, n);
    position += static_cast<int64_t>(n);
    return count;
  }

  // Like a file read: every byte available (up to the limit) lands in the buffer, whole
  // elements are counted.
  int ReadBytes(void* data, int count, int size) {
    if (mode != kRead || count <= 0 || !fileSystem->HasFile(path)) {
      return 0;
    }
    const std::vector<uint8_t>& bytes = Bytes();
    int64_t n = static_cast<int64_t>(count) * size;
    const int64_t available = static_cast<int64_t>(bytes.size()) - position;
    // After a seek past the end the available count is negative, so it is raised to 0.
    n = std::min(n, std::max<int64_t>(available, 0));
    // The limit is in bytes and applies to each call, which lets a test force short reads; 0 means
    // no limit.
    if (fileSystem->GetReadLimit() > 0) {
      n = std::min<int64_t>(n, fileSystem->GetReadLimit());
    }
    if (n > 0) {
      std::memcpy(data, bytes.data() + position, static_cast<size_t>(n));
      position += n;
    }
    // Asking for 3 ints from a 10-byte file copies all 10 bytes and moves the position to 10, but
    // returns 2, as the last 2 bytes make no whole int.
    return static_cast<int>(n / size);
  }

  FakeFileSystem* fileSystem;
  bool hasPath;
  std::string path;
  Mode mode;
  int64_t position;
};

class FakeDirectory : public Platform_Directory {
 public:
  FakeDirectory(FakeFileSystem* fileSystem, const char* path)
      : fileSystem(fileSystem), hasPath(path != nullptr), path(path ? path : "") {
    Rescan();
  }

  const char* GetPath() override { return hasPath ? path.c_str() : nullptr; }
  bool Exists() override { return hasPath && fileSystem->HasDirectory(path); }
  void Create() override {
    if (hasPath) {
      fileSystem->AddDirectory(path);
    }
  }
  void Delete() override {
    if (hasPath) {
      // A directory that still has children is left in place, and the refusal is not reported to
      // the caller. The stored listing does not change until Rescan.
      fileSystem->RemoveDirectory(path);
    }
  }
  void Rescan() override {
    files.clear();
    subdirectories.clear();
    if (hasPath) {
      fileSystem->List(path, &files, &subdirectories);
    }
  }
  int GetSubdirectoryCount() override { return static_cast<int>(subdirectories.size()); }
  const char* GetSubdirectory(int index) override { return Item(subdirectories, index); }
  int GetFileCount() override { return static_cast<int>(files.size()); }
  const char* GetFile(int index) override { return Item(files, index); }

 private:
  // Returns null for an index out of range. The pointer leads into the stored listing, so it is
  // good only until the next Rescan.
  static const char* Item(const std::vector<std::string>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) {
      return nullptr;
    }
    return list[static_cast<size_t>(index)].c_str();
  }

  FakeFileSystem* fileSystem;
  bool hasPath;
  std::string path;
  std::vector<std::string> files;
  std::vector<std::string> subdirectories;
};

}  // namespace

FakeFileSystem::FakeFileSystem() : trace(false), readLimit(0), deviceNames({"C:"}) {
  // The device names must be set before this call. Tracing is still off, so this first scan leaves
  // no trace line.
  RescanDevices();
}

FakeFileSystem::~FakeFileSystem() {
  for (Platform_Device* device : devices) {
    delete device;
  }
}

// With a path the line reads like "CreateFileObject: a.txt"; with null it is the operation alone.
void FakeFileSystem::Trace(const char* operation, const char* path) {
  if (trace) {
    traceLines.push_back(std::string(operation) + (path ? std::string(": ") + path : ""));
  }
}

Platform_Directory* FakeFileSystem::CreateDirectoryObject(const char* path) {
  Trace("CreateDirectoryObject", path);
  return new FakeDirectory(this, path);
}

Platform_File* FakeFileSystem::CreateFileObject(const char* path) {
  Trace("CreateFileObject", path);
  return new FakeFile(this, path);
}

// Deletes the old device objects before making new ones, so pointers from GetDevice, and the names
// they returned, end here.
void FakeFileSystem::RescanDevices() {
  Trace("RescanDevices", nullptr);
  for (Platform_Device* device : devices) {
    delete device;
  }
  devices.clear();
  for (const std::string& name : deviceNames) {
    devices.push_back(new FakeDevice(name));
  }
}

Platform_Device* FakeFileSystem::GetDevice(int index) {
  if (index < 0 || index >= static_cast<int>(devices.size())) {
    return nullptr;
  }
  return devices[static_cast<size_t>(index)];
}

// Puts a path into one form but keeps its case: ".\Data\" becomes "./Data/", then "Data/", then
// "Data". The root, given as ".", "./" or "/", becomes the empty string. A ".." or an inner "./"
// is left as it is.
std::string FakeFileSystem::Normalise(const std::string& path) {
  std::string name = path;
  std::replace(name.begin(), name.end(), '\\', '/');
  while (name.compare(0, 2, "./") == 0) {
    name.erase(0, 2);
  }
  while (!name.empty() && name.back() == '/') {
    name.pop_back();
  }
  if (name == ".") {
    name.clear();
  }
  return name;
}

// Lowers ASCII letters one for one, so a key has the same length and the same slash positions as
// the normalised name. List depends on this when it cuts both strings at the same offsets.
std::string FakeFileSystem::Key(const std::string& path) {
  std::string key = Normalise(path);
  for (char& c : key) {
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c + 32);
    }
  }
  return key;
}

FakeFileSystem::Entry* FakeFileSystem::FindEntry(const std::string& path) {
  auto found = files.find(Key(path));
  return found == files.end() ? nullptr : &found->second;
}

FakeFileSystem::Entry& FakeFileSystem::MakeEntry(const std::string& path) {
  Entry& entry = files[Key(path)];
  // The first spelling is kept for listings: after "Data/A.txt", adding "data/a.txt" replaces the
  // bytes but not the name.
  if (entry.name.empty()) {
    entry.name = Normalise(path);
  }
  return entry;
}

void FakeFileSystem::AddFile(const std::string& path, const std::string& bytes) {
  MakeEntry(path).bytes.assign(bytes.begin(), bytes.end());
}

void FakeFileSystem::AddFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  MakeEntry(path).bytes = bytes;
}

void FakeFileSystem::AddDirectory(const std::string& path) {
  const std::string key = Key(path);
  directories.insert(key);
  if (directoryNames.find(key) == directoryNames.end()) {
    directoryNames[key] = Normalise(path);
  }
}

bool FakeFileSystem::HasFile(const std::string& path) const {
  return files.find(Key(path)) != files.end();
}

// Returns a copy, and an empty one for a missing file, so HasFile is needed to tell that from an
// empty file.
std::vector<uint8_t> FakeFileSystem::GetFile(const std::string& path) const {
  auto found = files.find(Key(path));
  return found == files.end() ? std::vector<uint8_t>() : found->second.bytes;
}

void FakeFileSystem::RemoveFile(const std::string& path) {
  files.erase(Key(path));
}

bool FakeFileSystem::HasDirectory(const std::string& path) const {
  const std::string key = Key(path);
  // The root always exists. Other directories exist when they were added or when some file or
  // directory lies below them, so AddFile need not add parents.
  if (key.empty() || directories.count(key)) {
    return true;
  }
  // The slash keeps "data" from matching "database/x".
  const std::string prefix = key + "/";
  for (const auto& file : files) {
    if (file.first.compare(0, prefix.size(), prefix) == 0) {
      return true;
    }
  }
  for (const std::string& directory : directories) {
    if (directory.compare(0, prefix.size(), prefix) == 0) {
      return true;
    }
  }
  return false;
}

// Refuses when anything lies below the path. A directory that was never added still gives true.
bool FakeFileSystem::RemoveDirectory(const std::string& path) {
  std::vector<std::string> childFiles;
  std::vector<std::string> childDirectories;
  List(path, &childFiles, &childDirectories);
  if (!childFiles.empty() || !childDirectories.empty()) {
    return false;
  }
  directories.erase(Key(path));
  return true;
}

// Both ways of opening the path fail from now on, whether or not the file exists.
void FakeFileSystem::FailOpen(const std::string& path) {
  failingOpens.insert(Key(path));
}

bool FakeFileSystem::OpenFails(const std::string& path) const {
  return failingOpens.count(Key(path)) != 0;
}

// Appends the direct children of a directory to the two lists, which it does not clear. For
// "data", the file "Data/Fonts/a.fnt" leaves "Fonts/a.fnt", so "Fonts" is a subdirectory, while
// "data/b.txt" leaves "b.txt", a file.
void FakeFileSystem::List(const std::string& path, std::vector<std::string>* outFiles,
                          std::vector<std::string>* outSubdirectories) const {
  const std::string key = Key(path);
  const std::string prefix = key.empty() ? "" : key + "/";
  std::set<std::string> seen;
  auto addChild = [&](const std::string& childKey, const std::string& childName, bool isFile) {
    // Keys do not end in a slash, so the equal-length test matters only for the root, whose prefix
    // is empty and which must not list itself.
    if (childKey.compare(0, prefix.size(), prefix) != 0 || childKey.size() == prefix.size()) {
      return;
    }
    const std::string rest = childKey.substr(prefix.size());
    const std::string restName = childName.substr(prefix.size());
    const size_t slash = rest.find('/');
    if (slash == std::string::npos && isFile) {
      outFiles->push_back(restName);
    } else {
      // Without a slash, find gives npos and substr takes the whole rest, which is the case of a
      // directory added directly below this one.
      const std::string directory = rest.substr(0, slash);
      // Several files can imply the same subdirectory. It is listed once, in the spelling of the
      // first child met.
      if (seen.insert(directory).second) {
        outSubdirectories->push_back(restName.substr(0, slash));
      }
    }
  };
  for (const auto& file : files) {
    addChild(file.first, file.second.name, true);
  }
  for (const std::string& directory : directories) {
    auto name = directoryNames.find(directory);
    addChild(directory, name == directoryNames.end() ? directory : name->second, false);
  }
}
