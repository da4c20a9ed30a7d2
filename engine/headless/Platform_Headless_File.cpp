#include "Platform_Headless_File.h"

#include <cstdint>
#include <filesystem>
#include <system_error>

#include "Platform_Headless_Path.h"
#include "Platform_Headless_Support.h"

namespace {

// The largest transfer one call makes: the element counts are 32-bit signed.
const uint64_t kMaxTransferBytes = 0x7FFFFFFFu;

// Anything but a directory, as the real file system counts files.
bool IsFile(const std::string& hostPath) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(hostPath, error);
  return !error && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

}  // namespace

Platform_Headless_File::Platform_Headless_File(
    const char* pathText, std::shared_ptr<std::vector<Platform_Headless_FileOpen>> opens)
    : hasPath(pathText != nullptr),
      path(pathText ? pathText : ""),
      file(nullptr),
      writing(false),
      opens(opens) {}

Platform_Headless_File::~Platform_Headless_File() {
  if (file) {
    std::fclose(file);
  }
}

const char* Platform_Headless_File::GetPath() {
  return hasPath ? path.c_str() : nullptr;
}

bool Platform_Headless_File::Exists() {
  return hasPath && IsFile(Platform_Headless_HostPath(path.c_str()));
}

bool Platform_Headless_File::Open(bool write) {
  if (file) {
    Platform_Headless_DebugText("File already open\n");
    return false;
  }
  if (!hasPath) {
    return false;
  }
  const std::string hostPath = Platform_Headless_HostPath(path.c_str());
  std::error_code error;
  if (std::filesystem::is_directory(hostPath, error) || (!write && !IsFile(hostPath))) {
    return false;
  }
  file = std::fopen(hostPath.c_str(), write ? "wb" : "rb");
  if (!file) {
    return false;
  }
  writing = write;
  if (opens) {
    Platform_Headless_FileOpen open = {path, write};
    opens->push_back(open);
  }
  return true;
}

bool Platform_Headless_File::OpenForWrite() {
  return Open(true);
}

bool Platform_Headless_File::OpenForRead() {
  return Open(false);
}

bool Platform_Headless_File::Close() {
  if (!file) {
    Platform_Headless_DebugText("File not open\n");
    return false;
  }
  const bool closed = std::fclose(file) == 0;
  file = nullptr;
  return closed;
}

void Platform_Headless_File::Delete() {
  if (!hasPath || file) {
    return;
  }
  const std::string hostPath = Platform_Headless_HostPath(path.c_str());
  if (IsFile(hostPath)) {
    std::error_code error;
    std::filesystem::remove(hostPath, error);
  }
}

int Platform_Headless_File::SetPosition(int offset, int origin) {
  if (!file) {
    Platform_Headless_DebugText("File not open\n");
    return 0;
  }
  const int whence = origin == 1 ? SEEK_CUR : origin == 2 ? SEEK_END : SEEK_SET;
  if (std::fseek(file, offset, whence) != 0) {
    return -1;
  }
  return static_cast<int>(std::ftell(file));
}

int Platform_Headless_File::GetPosition() {
  if (!file) {
    Platform_Headless_DebugText("File not open\n");
    return 0;
  }
  return static_cast<int>(std::ftell(file));
}

int Platform_Headless_File::WriteElements(const void* data, int count, int elementSize) {
  if (!file) {
    Platform_Headless_DebugText("Tried to write to file that is not open for writing\n");
    return 0;
  }
  if (count <= 0) {
    return 0;
  }
  const uint64_t bytes = static_cast<uint64_t>(count) * static_cast<uint64_t>(elementSize);
  // A file opened for reading refuses writes, as the system refuses them on a read handle.
  if (!writing || !data || bytes > kMaxTransferBytes) {
    Platform_Headless_DebugText("Write operation failed\n");
    return 0;
  }
  const size_t written = std::fwrite(data, 1, static_cast<size_t>(bytes), file);
  if (written < bytes) {
    Platform_Headless_DebugText("Write operation failed\n");
  }
  return static_cast<int>(written / static_cast<size_t>(elementSize));
}

int Platform_Headless_File::ReadElements(void* data, int count, int elementSize) {
  if (!file) {
    Platform_Headless_DebugText("Tried to read from file that is not open for reading\n");
    return 0;
  }
  if (count <= 0) {
    return 0;
  }
  const uint64_t bytes = static_cast<uint64_t>(count) * static_cast<uint64_t>(elementSize);
  if (writing || !data || bytes > kMaxTransferBytes) {
    Platform_Headless_DebugText("Read operation failed\n");
    return 0;
  }
  const size_t read = std::fread(data, 1, static_cast<size_t>(bytes), file);
  if (read < bytes && std::ferror(file)) {
    std::clearerr(file);
    Platform_Headless_DebugText("Read operation failed\n");
    return 0;
  }
  // The end of the file: clear it so that a seek back reads again.
  std::clearerr(file);
  return static_cast<int>(read / static_cast<size_t>(elementSize));
}

// The eleven element types, in the interface's slot order.
#define ZELMO_HEADLESS_FILE_ELEMENT(T)                              \
  int Platform_Headless_File::Write(const T* data, int count) {     \
    return WriteElements(data, count, static_cast<int>(sizeof(T))); \
  }                                                                 \
  int Platform_Headless_File::Read(T* data, int count) {            \
    return ReadElements(data, count, static_cast<int>(sizeof(T)));  \
  }

ZELMO_HEADLESS_FILE_ELEMENT(bool)
ZELMO_HEADLESS_FILE_ELEMENT(double)
ZELMO_HEADLESS_FILE_ELEMENT(float)
ZELMO_HEADLESS_FILE_ELEMENT(ULong32)
ZELMO_HEADLESS_FILE_ELEMENT(unsigned int)
ZELMO_HEADLESS_FILE_ELEMENT(unsigned short)
ZELMO_HEADLESS_FILE_ELEMENT(unsigned char)
ZELMO_HEADLESS_FILE_ELEMENT(Long32)
ZELMO_HEADLESS_FILE_ELEMENT(int)
ZELMO_HEADLESS_FILE_ELEMENT(short)
ZELMO_HEADLESS_FILE_ELEMENT(char)

#undef ZELMO_HEADLESS_FILE_ELEMENT
