#ifndef ZELMO_DYNAMICBUFFER_H
#define ZELMO_DYNAMICBUFFER_H

#include <cstdint>

#include "Types.h"

// Growable memory with a read/write position and typed reads and writes of the engine's
// eleven element types, copied as raw little-endian bytes.
//
// Storage is made on the first write (at least the initial capacity) and doubles as writes
// pass its end. Reads are clamped to the data (see ClampBufferRead): they never fail, they
// give fewer elements at the end. A write never makes the data pass INT32_MAX bytes (it
// writes nothing instead); bytes skipped by a write past the end, or added by a growing
// SetSize, read as zero. Running out of memory is a fatal error through the platform's OS
// object; if that report returns, the operation does nothing.
class DynamicBuffer {
 public:
  explicit DynamicBuffer(uint32_t initialCapacity);
  DynamicBuffer(const DynamicBuffer& other);
  DynamicBuffer& operator=(const DynamicBuffer& other);
  ~DynamicBuffer();

  uint8_t* GetData() { return data; }
  const uint8_t* GetData() const { return data; }
  uint32_t GetSize() const { return size; }
  uint32_t GetCapacity() const { return capacity; }
  uint32_t GetPosition() const { return position; }
  // Any position; reads outside the data give nothing, a write there fills the gap with
  // zeros.
  void SetPosition(uint32_t newPosition) { position = newPosition; }

  // Room for bytes more at the position; false when it cannot be made.
  bool Reserve(uint32_t bytes);
  // Grows the capacity (never shrinks it).
  void SetCapacity(uint32_t bytes);
  // A position beyond the new size moves back to it.
  void SetSize(uint32_t bytes);
  // Size and position 0; with releaseMemory the storage goes and the capacity returns to the
  // initial one.
  void Clear(bool releaseMemory);

  // Each returns the number of elements written: count, or 0 when nothing could be.
  int Write(const bool* elements, int count);
  int Write(const double* elements, int count);
  int Write(const float* elements, int count);
  int Write(const ULong32* elements, int count);
  int Write(const unsigned int* elements, int count);
  int Write(const unsigned short* elements, int count);
  int Write(const unsigned char* elements, int count);
  int Write(const Long32* elements, int count);
  int Write(const int* elements, int count);
  int Write(const short* elements, int count);
  int Write(const char* elements, int count);

  // Each returns the number of whole elements read; the position advances by their bytes.
  int Read(bool* elements, int count);
  int Read(double* elements, int count);
  int Read(float* elements, int count);
  int Read(ULong32* elements, int count);
  int Read(unsigned int* elements, int count);
  int Read(unsigned short* elements, int count);
  int Read(unsigned char* elements, int count);
  int Read(Long32* elements, int count);
  int Read(int* elements, int count);
  int Read(short* elements, int count);
  int Read(char* elements, int count);

 private:
  int WriteBytes(const void* elements, int count, int elementSize);
  int ReadBytes(void* elements, int count, int elementSize);

  uint32_t initialCapacity;
  uint32_t capacity;
  uint32_t size;
  uint32_t position;
  uint8_t* data;
};

#endif
