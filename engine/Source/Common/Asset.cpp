/*
 * Passes every stream operation to whichever single source the asset wraps. The constructors set a
 * buffer pointer or look a name up through FindSource, and from then on each operation tests the
 * pointers in a fixed order, archive entry and buffers before platform file, and acts on the first
 * one set. Open, Create and Close keep the open and readOnly flags that WriteElements, GetSize,
 * copying and releasing depend on. Copying goes through CopySourceFrom and destruction through
 * ReleaseSource, so ownership of archive entries and platform files is handled in those two
 * places.
 */
#include "Asset.h"

#include "ArchiveFile.h"
#include "ArchiveManager.h"
#include "DynamicBuffer.h"
#include "Platform.h"
#include "StaticBuffer.h"

namespace {

// A buffer position after a seek; false for an unknown origin or a target outside the int32
// range.
bool BufferSeekTarget(int64_t size, int64_t position, int32_t offset, int32_t origin,
                      int32_t* target) {
  // The sum is made in 64 bits so that it cannot overflow before the range check. With size 100
  // and offset 10, origin 2 gives 90; with offset INT32_MIN it gives 2147483748, which the check
  // refuses.
  int64_t result;
  switch (origin) {
    case 0:
      result = offset;
      break;
    case 1:
      result = position + offset;
      break;
    case 2:
      result = size - offset;
      break;
    default:
      return false;
  }
  // Only the int32 range is tested, not the bounds of the data: origin 1 at position 3 with offset
  // -8 succeeds with -5.
  if (result < INT32_MIN || result > INT32_MAX) {
    return false;
  }
  *target = static_cast<int32_t>(result);
  return true;
}

}  // namespace

// readOnly starts false, so a dynamic buffer takes writes straight after construction, without
// Create.
Asset::Asset(DynamicBuffer* buffer)
    : dynamicBuffer(buffer),
      staticBuffer(nullptr),
      archiveFile(nullptr),
      file(nullptr),
      open(false),
      readOnly(false) {}

Asset::Asset(StaticBuffer* buffer)
    : dynamicBuffer(nullptr),
      staticBuffer(buffer),
      archiveFile(nullptr),
      file(nullptr),
      open(false),
      readOnly(false) {}

Asset::Asset(const char* name)
    : dynamicBuffer(nullptr),
      staticBuffer(nullptr),
      archiveFile(nullptr),
      file(nullptr),
      open(false),
      readOnly(false),
      filename(name) {
  FindSource();
}

Asset::Asset(StringId name)
    : dynamicBuffer(nullptr),
      staticBuffer(nullptr),
      archiveFile(nullptr),
      file(nullptr),
      open(false),
      readOnly(false),
      filename(name) {
  FindSource();
}

Asset::Asset(const Filename& name)
    : dynamicBuffer(nullptr),
      staticBuffer(nullptr),
      archiveFile(nullptr),
      file(nullptr),
      open(false),
      readOnly(false),
      filename(name) {
  FindSource();
}

Asset::Asset(const Asset& other)
    : dynamicBuffer(nullptr),
      staticBuffer(nullptr),
      archiveFile(nullptr),
      file(nullptr),
      open(false),
      readOnly(false) {
  CopySourceFrom(other);
}

Asset& Asset::operator=(const Asset& other) {
  // Self-assignment must be skipped: ReleaseSource would delete the very source that
  // CopySourceFrom reads next.
  if (this != &other) {
    ReleaseSource();
    CopySourceFrom(other);
  }
  return *this;
}

Asset::~Asset() {
  ReleaseSource();
}

// Runs at the end of the named constructors, with every source pointer still null. A null or
// missing result is not reported here; it shows up later when Open or Create returns false.
void Asset::FindSource() {
  if (!filename.GetString()) {
    return;
  }
  if (ArchiveManager* manager = ArchiveManager::GetInstanceIfCreated()) {
    archiveFile = manager->OpenFile(filename);
  }
  // The file system is asked only when the archive manager gave nothing, so an entry found there
  // hides a platform file of the same name.
  if (!archiveFile) {
    if (Platform_FileSystem* fileSystem = Platform::GetFileSystem()) {
      file = fileSystem->CreateFileObject(filename.GetString());
    }
  }
}

// Overwrites archiveFile and file without deleting them, so the caller must have released them or
// never set them. Buffer pointers are shared rather than duplicated: the copy and the original
// then move the same position, while archive entries and platform files get an object of their
// own.
void Asset::CopySourceFrom(const Asset& other) {
  dynamicBuffer = other.dynamicBuffer;
  staticBuffer = other.staticBuffer;
  open = other.open;
  readOnly = other.readOnly;
  archiveFile = nullptr;
  file = nullptr;
  if (other.archiveFile) {
    archiveFile = new ArchiveFile(*other.archiveFile);
    // The position is carried over only for an open entry.
    if (open) {
      archiveFile->SetPosition(other.archiveFile->GetPosition());
    }
  }
  if (other.file) {
    Platform_FileSystem* fileSystem = Platform::GetFileSystem();
    const char* path = other.file->GetPath();
    if (fileSystem && path) {
      file = fileSystem->CreateFileObject(path);
    }
    if (file && open) {
      // A new file object starts closed, so it has to be opened before the position can be set. If
      // that fails the copy keeps the file object but counts as closed, and a later Open can try
      // again.
      if (file->OpenForRead()) {
        file->SetPosition(other.file->GetPosition(), 0);
      } else {
        open = false;
      }
    }
    if (!file) {
      // Nothing to read from: the copy behaves as an asset without a source.
      open = false;
      readOnly = false;
    }
  }
}

// Closes what is open, deletes the owned objects and merely forgets the buffers, which belong to
// the caller. The open flag is cleared last because both branches above still need it. readOnly is
// left alone; in an assignment CopySourceFrom sets it next.
void Asset::ReleaseSource() {
  if (file) {
    if (open) {
      file->Close();
    }
    delete file;
    file = nullptr;
  }
  if (archiveFile) {
    if (open) {
      archiveFile->Close();
    }
    delete archiveFile;
    archiveFile = nullptr;
  }
  dynamicBuffer = nullptr;
  staticBuffer = nullptr;
  open = false;
}

bool Asset::Open() {
  if (archiveFile) {
    if (open) {
      return false;
    }
    archiveFile->Open();
    open = true;
    readOnly = true;
    return true;
  }
  // Buffers ignore the open flag: each Open succeeds and rewinds to 0, even when the last one was
  // not closed.
  if (dynamicBuffer || staticBuffer) {
    if (dynamicBuffer) {
      dynamicBuffer->SetPosition(0);
    } else {
      staticBuffer->SetPosition(0);
    }
    open = true;
    readOnly = true;
    return true;
  }
  if (file && !open) {
    open = file->OpenForRead();
    // Set even when opening fails, so writes are refused until a later Create succeeds.
    readOnly = true;
    return open;
  }
  return false;
}

bool Asset::Create() {
  if (archiveFile) {
    readOnly = true;
    return false;
  }
  // The buffer is neither emptied nor rewound, so writing goes on from its current position.
  if (dynamicBuffer) {
    readOnly = false;
    return true;
  }
  if (staticBuffer) {
    readOnly = true;
    return false;
  }
  if (file && !open) {
    const bool created = file->OpenForWrite();
    open = created;
    readOnly = !created;
    return created;
  }
  // Reached with no source, or with a platform file that is already open. Either way later writes
  // give 0.
  readOnly = true;
  return false;
}

bool Asset::Close() {
  // Set before anything can return, so writes are refused even when Close reports false.
  readOnly = true;
  if (archiveFile) {
    if (!open) {
      return false;
    }
    open = false;
    archiveFile->Close();
    return true;
  }
  if (dynamicBuffer || staticBuffer) {
    return true;
  }
  if (file && open) {
    // The flag is cleared before the platform call, so the file counts as closed even if that call
    // fails; the caller learns of it only through the result.
    open = false;
    return file->Close();
  }
  return false;
}

int32_t Asset::GetSize() {
  if (archiveFile) {
    return archiveFile->GetSize();
  }
  if (dynamicBuffer) {
    return static_cast<int32_t>(dynamicBuffer->GetSize());
  }
  if (staticBuffer) {
    return staticBuffer->GetSize();
  }
  if (!file) {
    return 0;
  }
  if (open) {
    // The size is the position reached by seeking to the end. With 100 bytes and the position at
    // 40, this moves to 100, goes back to 40 and returns 100.
    const int remembered = file->GetPosition();
    const int size = file->SetPosition(0, 2);
    file->SetPosition(remembered, 0);
    return size;
  }
  // A closed file is opened only for the measurement. The open flag stays false throughout,
  // because the file is closed again before returning.
  if (!file->OpenForRead()) {
    return 0;
  }
  const int size = file->SetPosition(0, 2);
  file->Close();
  return size;
}

int32_t Asset::Seek(int32_t offset, int32_t origin) {
  if (archiveFile) {
    return archiveFile->Seek(offset, origin);
  }
  int32_t target = 0;
  if (dynamicBuffer) {
    if (!BufferSeekTarget(dynamicBuffer->GetSize(),
                          static_cast<int32_t>(dynamicBuffer->GetPosition()), offset, origin,
                          &target)) {
      // The buffer has not been moved at this point, so a refused seek leaves the position as it
      // was.
      return -1;
    }
    dynamicBuffer->SetPosition(static_cast<uint32_t>(target));
    return target;
  }
  if (staticBuffer) {
    if (!BufferSeekTarget(staticBuffer->GetSize(), staticBuffer->GetPosition(), offset, origin,
                          &target)) {
      return -1;
    }
    staticBuffer->SetPosition(target);
    return target;
  }
  if (file) {
    // An unknown origin counts as 0 for a platform file, whereas the buffers above refuse it with
    // -1.
    return file->SetPosition(offset, origin == 1 || origin == 2 ? origin : 0);
  }
  return -1;
}

int32_t Asset::GetPosition() {
  if (archiveFile) {
    return archiveFile->GetPosition();
  }
  if (dynamicBuffer) {
    return static_cast<int32_t>(dynamicBuffer->GetPosition());
  }
  if (staticBuffer) {
    return staticBuffer->GetPosition();
  }
  if (file) {
    return file->GetPosition();
  }
  return 0;
}

// The type of elements selects the source's own Read overload, and count is in elements, not
// bytes. Every branch is compiled for every T, so a new element type needs a matching Read in all
// four source classes.
template <class T>
int Asset::ReadElements(T* elements, int count) {
  if (count <= 0) {
    return 0;
  }
  if (archiveFile) {
    return archiveFile->Read(elements, count);
  }
  if (dynamicBuffer) {
    return dynamicBuffer->Read(elements, count);
  }
  if (staticBuffer) {
    return staticBuffer->Read(elements, count);
  }
  if (file) {
    return file->Read(elements, count);
  }
  return 0;
}

template <class T>
int Asset::WriteElements(const T* elements, int count) {
  // The archive test is needed besides readOnly, which is still false on an asset that was never
  // opened. The static buffer is refused below for the same reason.
  if (readOnly || count <= 0 || archiveFile) {
    return 0;
  }
  if (dynamicBuffer) {
    return dynamicBuffer->Write(elements, count);
  }
  if (staticBuffer) {
    return 0;
  }
  if (file) {
    return file->Write(elements, count);
  }
  return 0;
}

int Asset::Read(bool* elements, int count) {
  return ReadElements(elements, count);
}
int Asset::Read(double* elements, int count) {
  return ReadElements(elements, count);
}
int Asset::Read(float* elements, int count) {
  return ReadElements(elements, count);
}
// ULong32 and Long32 must stay types distinct from unsigned int and int; otherwise these overloads
// would define the same function twice.
int Asset::Read(ULong32* elements, int count) {
  return ReadElements(elements, count);
}
int Asset::Read(unsigned int* elements, int count) {
  return ReadElements(elements, count);
}
int Asset::Read(unsigned short* elements, int count) {
  return ReadElements(elements, count);
}
int Asset::Read(unsigned char* elements, int count) {
  return ReadElements(elements, count);
}
int Asset::Read(Long32* elements, int count) {
  return ReadElements(elements, count);
}
int Asset::Read(int* elements, int count) {
  return ReadElements(elements, count);
}
int Asset::Read(short* elements, int count) {
  return ReadElements(elements, count);
}
int Asset::Read(char* elements, int count) {
  return ReadElements(elements, count);
}

int Asset::Write(const bool* elements, int count) {
  return WriteElements(elements, count);
}
int Asset::Write(const double* elements, int count) {
  return WriteElements(elements, count);
}
int Asset::Write(const float* elements, int count) {
  return WriteElements(elements, count);
}
int Asset::Write(const ULong32* elements, int count) {
  return WriteElements(elements, count);
}
int Asset::Write(const unsigned int* elements, int count) {
  return WriteElements(elements, count);
}
int Asset::Write(const unsigned short* elements, int count) {
  return WriteElements(elements, count);
}
int Asset::Write(const unsigned char* elements, int count) {
  return WriteElements(elements, count);
}
int Asset::Write(const Long32* elements, int count) {
  return WriteElements(elements, count);
}
int Asset::Write(const int* elements, int count) {
  return WriteElements(elements, count);
}
int Asset::Write(const short* elements, int count) {
  return WriteElements(elements, count);
}
int Asset::Write(const char* elements, int count) {
  return WriteElements(elements, count);
}
