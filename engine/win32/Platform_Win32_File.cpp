/*
 * Wraps one Win32 file handle, with INVALID_HANDLE_VALUE as the mark of a closed file. Both open
 * calls go through Open, and the typed Read and Write overloads all end in ReadElements and
 * WriteElements, which turn element counts into bytes and back. Transfers need an open file;
 * without one they write a debug text and return 0. The destructor closes a file left open.
 */
#include "Platform_Win32_File.h"

#include <cstdint>

#include "Platform_Win32_Text.h"

namespace {

// The largest transfer one call makes: the element counts are 32-bit signed.
const uint64_t kMaxTransferBytes = 0x7FFFFFFFu;

}  // namespace

Platform_Win32_File::Platform_Win32_File(const char* pathText)
    : path(Platform_Win32_CopyText(pathText)), file(INVALID_HANDLE_VALUE) {}

Platform_Win32_File::~Platform_Win32_File() {
  SystemSeam::Free(path);
  if (IsOpen()) {
    CloseHandle(file);
  }
}

bool Platform_Win32_File::IsOpen() const {
  return file != INVALID_HANDLE_VALUE;
}

const char* Platform_Win32_File::GetPath() {
  return path;
}

bool Platform_Win32_File::Exists() {
  if (!path) {
    return false;
  }
  WIN32_FIND_DATAA entry;
  HANDLE search = FindFirstFileA(path, &entry);
  if (search == INVALID_HANDLE_VALUE) {
    return false;
  }
  FindClose(search);
  return (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool Platform_Win32_File::Open(DWORD access, DWORD disposition, DWORD flags) {
  // Opening again would overwrite the handle and leave the first one unclosed.
  if (IsOpen()) {
    Platform_Win32_DebugText("File already open\n");
    return false;
  }
  if (!path) {
    return false;
  }
  // Others may read and write the file meanwhile. Delete access is not shared, so DeleteFileA
  // fails while the file is open here.
  file = CreateFileA(path, access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, disposition, flags,
                     nullptr);
  return IsOpen();
}

bool Platform_Win32_File::OpenForWrite() {
  // CREATE_ALWAYS empties a file that already exists. The handle has write access only, so reading
  // through it fails.
  return Open(GENERIC_WRITE, CREATE_ALWAYS, FILE_FLAG_SEQUENTIAL_SCAN | FILE_ATTRIBUTE_NORMAL);
}

bool Platform_Win32_File::OpenForRead() {
  return Open(GENERIC_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
}

bool Platform_Win32_File::Close() {
  if (!IsOpen()) {
    Platform_Win32_DebugText("File not open\n");
    return false;
  }
  BOOL closed = CloseHandle(file);
  // Reset even when CloseHandle fails, so the destructor does not close the handle a second time
  // and the object can be opened again.
  file = INVALID_HANDLE_VALUE;
  return closed != FALSE;
}

void Platform_Win32_File::Delete() {
  if (path) {
    DeleteFileA(path);
  }
}

int Platform_Win32_File::SetPosition(int offset, int origin) {
  if (!IsOpen()) {
    Platform_Win32_DebugText("File not open\n");
    return 0;
  }
  // Origin 1 counts from the current position and 2 from the end; other values count from the
  // start. Offsets are signed, so -16 with origin 2 is 16 bytes before the end.
  DWORD method = origin == 1 ? FILE_CURRENT : origin == 2 ? FILE_END : FILE_BEGIN;
  // A failed move returns 0xFFFFFFFF from Windows, which becomes -1 here, whereas a closed file
  // gives 0.
  return static_cast<int>(SetFilePointer(file, offset, nullptr, method));
}

int Platform_Win32_File::GetPosition() {
  if (!IsOpen()) {
    Platform_Win32_DebugText("File not open\n");
    return 0;
  }
  return static_cast<int>(SetFilePointer(file, 0, nullptr, FILE_CURRENT));
}

int Platform_Win32_File::WriteElements(const void* data, int count, int elementSize) {
  if (!IsOpen()) {
    Platform_Win32_DebugText("Tried to write to file that is not open for writing\n");
    return 0;
  }
  if (count <= 0) {
    return 0;
  }
  // Widened before multiplying: 600,000,000 doubles are 4,800,000,000 bytes, which 32 bits would
  // wrap to 505,032,704 and so slip past the limit below.
  uint64_t bytes = static_cast<uint64_t>(count) * static_cast<uint64_t>(elementSize);
  DWORD written = 0;
  // The size is tested first, so an oversized request never reaches WriteFile.
  if (bytes > kMaxTransferBytes ||
      !WriteFile(file, data, static_cast<DWORD>(bytes), &written, nullptr)) {
    Platform_Win32_DebugText("Write operation failed\n");
    return 0;
  }
  return static_cast<int>(written / static_cast<DWORD>(elementSize));
}

int Platform_Win32_File::ReadElements(void* data, int count, int elementSize) {
  if (!IsOpen()) {
    Platform_Win32_DebugText("Tried to read from file that is not open for reading\n");
    return 0;
  }
  if (count <= 0) {
    return 0;
  }
  uint64_t bytes = static_cast<uint64_t>(count) * static_cast<uint64_t>(elementSize);
  DWORD read = 0;
  if (bytes > kMaxTransferBytes ||
      !ReadFile(file, data, static_cast<DWORD>(bytes), &read, nullptr)) {
    Platform_Win32_DebugText("Read operation failed\n");
    return 0;
  }
  // Counts whole elements only. With 10 bytes left, a read of four 4-byte elements returns 2,
  // though the position has moved past all 10 bytes. At the end of the file the read succeeds with
  // 0 bytes, so the result is 0, the same as for a failure.
  return static_cast<int>(read / static_cast<DWORD>(elementSize));
}

// The eleven element types, in the interface's slot order.
#define ZELMO_WIN32_FILE_ELEMENT(T)                                 \
  int Platform_Win32_File::Write(const T* data, int count) {        \
    return WriteElements(data, count, static_cast<int>(sizeof(T))); \
  }                                                                 \
  int Platform_Win32_File::Read(T* data, int count) {               \
    return ReadElements(data, count, static_cast<int>(sizeof(T)));  \
  }

// Each use defines one Write and Read pair. Elements are stored as they lie in memory, with no
// change of byte order.
ZELMO_WIN32_FILE_ELEMENT(bool)
ZELMO_WIN32_FILE_ELEMENT(double)
ZELMO_WIN32_FILE_ELEMENT(float)
ZELMO_WIN32_FILE_ELEMENT(ULong32)
ZELMO_WIN32_FILE_ELEMENT(unsigned int)
ZELMO_WIN32_FILE_ELEMENT(unsigned short)
ZELMO_WIN32_FILE_ELEMENT(unsigned char)
ZELMO_WIN32_FILE_ELEMENT(Long32)
ZELMO_WIN32_FILE_ELEMENT(int)
ZELMO_WIN32_FILE_ELEMENT(short)
ZELMO_WIN32_FILE_ELEMENT(char)

#undef ZELMO_WIN32_FILE_ELEMENT
