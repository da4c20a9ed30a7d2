#ifndef ZELMO_STATICBUFFER_H
#define ZELMO_STATICBUFFER_H

#include <cstdint>

#include "Types.h"

class DynamicBuffer;

// A read-only view with a position over memory someone else owns and keeps alive; never
// copies or frees it. Reads are clamped like those of DynamicBuffer.
class StaticBuffer {
 public:
  StaticBuffer(const void* data, int32_t size);
  // A view of the buffer's current data and size; invalid once that buffer grows or goes.
  explicit StaticBuffer(const DynamicBuffer& buffer);

  const uint8_t* GetData() const { return data; }
  int32_t GetSize() const { return size; }
  int32_t GetPosition() const { return position; }
  // Any position; reads outside 0..size give nothing.
  void SetPosition(int32_t newPosition) { position = newPosition; }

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
  int ReadBytes(void* elements, int count, int elementSize);

  int32_t size;
  int32_t position;
  const uint8_t* data;
};

#endif
