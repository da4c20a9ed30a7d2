#include "StaticBuffer.h"

#include <cstring>

#include "BufferReading.h"
#include "DynamicBuffer.h"

StaticBuffer::StaticBuffer(const void* data, int32_t size)
    : size(size), position(0), data(static_cast<const uint8_t*>(data)) {}

StaticBuffer::StaticBuffer(const DynamicBuffer& buffer)
    : size(static_cast<int32_t>(buffer.GetSize())), position(0), data(buffer.GetData()) {}

int StaticBuffer::ReadBytes(void* elements, int count, int elementSize) {
  int64_t bytes = 0;
  const int32_t read = ClampBufferRead(size, position, count, elementSize, &bytes);
  if (bytes > 0 && data) {
    std::memcpy(elements, data + position, static_cast<size_t>(bytes));
    position += static_cast<int32_t>(bytes);
  }
  return read;
}

int StaticBuffer::Read(bool* elements, int count) {
  return ReadBytes(elements, count, 1);
}
int StaticBuffer::Read(double* elements, int count) {
  return ReadBytes(elements, count, 8);
}
int StaticBuffer::Read(float* elements, int count) {
  return ReadBytes(elements, count, 4);
}
int StaticBuffer::Read(ULong32* elements, int count) {
  return ReadBytes(elements, count, 4);
}
int StaticBuffer::Read(unsigned int* elements, int count) {
  return ReadBytes(elements, count, 4);
}
int StaticBuffer::Read(unsigned short* elements, int count) {
  return ReadBytes(elements, count, 2);
}
int StaticBuffer::Read(unsigned char* elements, int count) {
  return ReadBytes(elements, count, 1);
}
int StaticBuffer::Read(Long32* elements, int count) {
  return ReadBytes(elements, count, 4);
}
int StaticBuffer::Read(int* elements, int count) {
  return ReadBytes(elements, count, 4);
}
int StaticBuffer::Read(short* elements, int count) {
  return ReadBytes(elements, count, 2);
}
int StaticBuffer::Read(char* elements, int count) {
  return ReadBytes(elements, count, 1);
}
