/*
 * Routes sleeping and heap calls through file-wide function pointers that start at the standard
 * library's versions. Sizes are checked first, so a memory function sees only byte counts from 1
 * to INT32_MAX. A block goes to whichever free function is installed when it is released, so swap
 * them only while no block is live.
 */
#include "SystemSeam.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

void DefaultSleep(uint32_t milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

SystemSeam::SleepFunction g_sleep = DefaultSleep;
SystemSeam::AllocateFunction g_allocate = std::malloc;
SystemSeam::ReallocateFunction g_reallocate = std::realloc;
SystemSeam::FreeFunction g_free = std::free;

bool BlockBytes(size_t count, size_t elementSize, size_t* bytes) {
  const uint64_t limit = 0x7FFFFFFFu;
  // Dividing the limit avoids a product that could wrap: with 4-byte elements a count of 536870911
  // passes, 536870912 is refused.
  if (elementSize != 0 && count > limit / elementSize) {
    return false;
  }
  *bytes = count * elementSize;
  return *bytes <= limit;
}

}  // namespace

void SystemSeam::SetSleepFunction(SleepFunction function) {
  g_sleep = function ? function : DefaultSleep;
}

void SystemSeam::SetMemoryFunctions(AllocateFunction allocate, ReallocateFunction reallocate,
                                    FreeFunction release) {
  g_allocate = allocate ? allocate : std::malloc;
  g_reallocate = reallocate ? reallocate : std::realloc;
  g_free = release ? release : std::free;
}

void SystemSeam::Sleep(uint32_t milliseconds) {
  g_sleep(milliseconds);
}

void* SystemSeam::Allocate(size_t count, size_t elementSize) {
  size_t bytes;
  if (!BlockBytes(count, elementSize, &bytes)) {
    return nullptr;
  }
  // malloc(0) may return null, which would look like failure, so an empty request takes one byte.
  return g_allocate(bytes == 0 ? 1 : bytes);
}

void* SystemSeam::Reallocate(void* block, size_t count, size_t elementSize) {
  size_t bytes;
  if (!BlockBytes(count, elementSize, &bytes)) {
    return nullptr;
  }
  return g_reallocate(block, bytes == 0 ? 1 : bytes);
}

void SystemSeam::Free(void* block) {
  if (block) {
    g_free(block);
  }
}
