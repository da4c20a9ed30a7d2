/*
 * Keeps bytes in one heap block, with a size for the valid data and a single position shared by
 * reading and writing. The typed overloads supply only an element size and pass on to WriteBytes
 * or ReadBytes; WriteBytes gets its room from Reserve, which makes or grows the block. While data
 * is null, capacity is just the least amount the first allocation will take.
 */
#include "DynamicBuffer.h"

#include <cstring>

#include "BufferReading.h"
#include "Platform.h"
#include "SystemSeam.h"

namespace {

// Held in 64 bits, so that sums and doublings compared with it cannot wrap first.
const uint64_t kLargestSize = 0x7FFFFFFF;

}  // namespace

DynamicBuffer::DynamicBuffer(uint32_t initialCapacity)
    : initialCapacity(initialCapacity),
      capacity(initialCapacity),
      size(0),
      position(0),
      data(nullptr) {}

DynamicBuffer::DynamicBuffer(const DynamicBuffer& other)
    : initialCapacity(other.initialCapacity),
      capacity(other.capacity),
      size(other.size),
      position(other.position),
      data(nullptr) {
  if (other.data) {
    // The block gets the full capacity, not just size bytes, because the copied capacity must
    // describe real storage.
    data = static_cast<uint8_t*>(SystemSeam::Allocate(capacity, 1));
    if (!data) {
      Platform::ReportFatalError("Allocation failed when allocating memory for dynamic buffer",
                                 "DynamicBuffer", 50);
      size = 0;
      position = 0;
      return;
    }
    std::memcpy(data, other.data, size);
  }
}

DynamicBuffer& DynamicBuffer::operator=(const DynamicBuffer& other) {
  if (this == &other) {
    return *this;
  }
  // The new block is complete before the old one is freed, so a failed allocation leaves this
  // buffer as it was.
  uint8_t* copy = nullptr;
  if (other.data) {
    copy = static_cast<uint8_t*>(SystemSeam::Allocate(other.capacity, 1));
    if (!copy) {
      Platform::ReportFatalError("Allocation failed when allocating memory for dynamic buffer",
                                 "DynamicBuffer", 83);
      return *this;
    }
    std::memcpy(copy, other.data, other.size);
  }
  SystemSeam::Free(data);
  initialCapacity = other.initialCapacity;
  capacity = other.capacity;
  size = copy ? other.size : 0;
  position = copy ? other.position : 0;
  data = copy;
  return *this;
}

DynamicBuffer::~DynamicBuffer() {
  SystemSeam::Free(data);
}

bool DynamicBuffer::Reserve(uint32_t bytes) {
  const uint64_t needed = static_cast<uint64_t>(position) + bytes;
  if (needed > kLargestSize) {
    return false;
  }
  uint64_t grown = capacity;
  // Doubling 0 would never end the loop below.
  if (grown == 0 && needed > 0) {
    grown = 1;
  }
  // With capacity 16, position 20 and 30 bytes asked for, 50 are needed and the capacity goes 16,
  // 32, 64.
  while (grown < needed) {
    grown *= 2;
  }
  // Doubling 0x40000000 passes the limit; the clipped value still covers needed, which was checked
  // above.
  if (grown > kLargestSize) {
    grown = kLargestSize;
  }
  if (!data) {
    // This succeeds with data still null, which is why WriteBytes and SetSize test data as well.
    if (grown == 0) {
      return true;
    }
    uint8_t* made = static_cast<uint8_t*>(SystemSeam::Allocate(static_cast<size_t>(grown), 1));
    if (!made) {
      Platform::ReportFatalError("Allocation failed when allocating memory for dynamic buffer",
                                 "DynamicBuffer", 388);
      return false;
    }
    data = made;
    capacity = static_cast<uint32_t>(grown);
  } else if (grown > capacity) {
    // The result goes into its own variable, so that on failure data and capacity still describe
    // the old block.
    uint8_t* moved =
        static_cast<uint8_t*>(SystemSeam::Reallocate(data, static_cast<size_t>(grown), 1));
    if (!moved) {
      Platform::ReportFatalError("Allocation failed when reallocating memory for dynamic buffer",
                                 "DynamicBuffer", 404);
      return false;
    }
    data = moved;
    capacity = static_cast<uint32_t>(grown);
  }
  return true;
}

void DynamicBuffer::SetCapacity(uint32_t bytes) {
  if (bytes <= capacity) {
    return;
  }
  // Without a block only the number is raised; Reserve allocates that much later.
  if (data) {
    uint8_t* moved = static_cast<uint8_t*>(SystemSeam::Reallocate(data, bytes, 1));
    if (!moved) {
      Platform::ReportFatalError("Reallocation failed when allocating memory for dynamic buffer",
                                 "DynamicBuffer", 162);
      return;
    }
    data = moved;
  }
  capacity = bytes;
}

void DynamicBuffer::SetSize(uint32_t bytes) {
  if (bytes > kLargestSize) {
    return;
  }
  // This comes before Reserve, which counts from the position: bytes - position is unsigned and
  // would wrap if the position were larger.
  if (position > bytes) {
    position = bytes;
  }
  if (!Reserve(bytes - position)) {
    return;
  }
  // With size 10, position 4 and a new size of 20, Reserve(16) makes room up to 20 and bytes 10 to
  // 19 are cleared. Bytes left over from an earlier, larger size are wiped in the same way.
  if (bytes > size && data) {
    std::memset(data + size, 0, bytes - size);
  }
  size = bytes;
}

void DynamicBuffer::Clear(bool releaseMemory) {
  size = 0;
  position = 0;
  // Otherwise the block and its capacity stay for the next writes.
  if (releaseMemory) {
    SystemSeam::Free(data);
    data = nullptr;
    capacity = initialCapacity;
  }
}

int DynamicBuffer::WriteBytes(const void* elements, int count, int elementSize) {
  if (count <= 0) {
    return 0;
  }
  // The product needs 64 bits: 0x40000000 doubles are 2^33 bytes, which would be 0 in 32 bits. The
  // limit check that follows makes the later cast to 32 bits exact.
  const uint64_t bytes = static_cast<uint64_t>(count) * static_cast<uint64_t>(elementSize);
  if (static_cast<uint64_t>(position) + bytes > kLargestSize) {
    return 0;
  }
  if (!Reserve(static_cast<uint32_t>(bytes)) || !data) {
    return 0;
  }
  // With size 4 and position 10, a write of 2 bytes clears bytes 4 to 9 and leaves size 12. This
  // must follow Reserve, which may move the block.
  if (position > size) {
    std::memset(data + size, 0, position - size);
  }
  std::memcpy(data + position, elements, static_cast<size_t>(bytes));
  position += static_cast<uint32_t>(bytes);
  // Overwriting inside the data leaves the size alone.
  if (position > size) {
    size = position;
  }
  return count;
}

int DynamicBuffer::ReadBytes(void* elements, int count, int elementSize) {
  int64_t bytes = 0;
  const int32_t read = ClampBufferRead(size, position, count, elementSize, &bytes);
  if (bytes > 0 && data) {
    std::memcpy(elements, data + position, static_cast<size_t>(bytes));
    position += static_cast<uint32_t>(bytes);
  }
  return read;
}

// Each element size here must equal the one in the matching Read, or written data would not read
// back.
int DynamicBuffer::Write(const bool* elements, int count) {
  return WriteBytes(elements, count, 1);
}
int DynamicBuffer::Write(const double* elements, int count) {
  return WriteBytes(elements, count, 8);
}
int DynamicBuffer::Write(const float* elements, int count) {
  return WriteBytes(elements, count, 4);
}
int DynamicBuffer::Write(const ULong32* elements, int count) {
  return WriteBytes(elements, count, 4);
}
int DynamicBuffer::Write(const unsigned int* elements, int count) {
  return WriteBytes(elements, count, 4);
}
int DynamicBuffer::Write(const unsigned short* elements, int count) {
  return WriteBytes(elements, count, 2);
}
int DynamicBuffer::Write(const unsigned char* elements, int count) {
  return WriteBytes(elements, count, 1);
}
int DynamicBuffer::Write(const Long32* elements, int count) {
  return WriteBytes(elements, count, 4);
}
int DynamicBuffer::Write(const int* elements, int count) {
  return WriteBytes(elements, count, 4);
}
int DynamicBuffer::Write(const short* elements, int count) {
  return WriteBytes(elements, count, 2);
}
int DynamicBuffer::Write(const char* elements, int count) {
  return WriteBytes(elements, count, 1);
}

// After a write the position stands behind the new bytes, so it must be set back before they can
// be read.
int DynamicBuffer::Read(bool* elements, int count) {
  return ReadBytes(elements, count, 1);
}
int DynamicBuffer::Read(double* elements, int count) {
  return ReadBytes(elements, count, 8);
}
int DynamicBuffer::Read(float* elements, int count) {
  return ReadBytes(elements, count, 4);
}
int DynamicBuffer::Read(ULong32* elements, int count) {
  return ReadBytes(elements, count, 4);
}
int DynamicBuffer::Read(unsigned int* elements, int count) {
  return ReadBytes(elements, count, 4);
}
int DynamicBuffer::Read(unsigned short* elements, int count) {
  return ReadBytes(elements, count, 2);
}
int DynamicBuffer::Read(unsigned char* elements, int count) {
  return ReadBytes(elements, count, 1);
}
int DynamicBuffer::Read(Long32* elements, int count) {
  return ReadBytes(elements, count, 4);
}
int DynamicBuffer::Read(int* elements, int count) {
  return ReadBytes(elements, count, 4);
}
int DynamicBuffer::Read(short* elements, int count) {
  return ReadBytes(elements, count, 2);
}
int DynamicBuffer::Read(char* elements, int count) {
  return ReadBytes(elements, count, 1);
}
