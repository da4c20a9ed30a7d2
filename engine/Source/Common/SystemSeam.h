#ifndef ZELMO_SYSTEMSEAM_H
#define ZELMO_SYSTEMSEAM_H

#include <cstddef>
#include <cstdint>

// The few operating-system calls that the portable library makes by itself: putting the
// thread to sleep (the frame limiter) and heap memory (containers, buffers, the string
// pool). The platform layer installs its own sleep at start-up; tests replace either to
// observe sleeps without waiting, or to make an allocation fail.
//
// Allocation returns null on failure, and also for any request above INT32_MAX bytes or
// whose size would overflow: the shipped program is 32-bit and can never hold such a block.
class SystemSeam {
 public:
  typedef void (*SleepFunction)(uint32_t milliseconds);
  typedef void* (*AllocateFunction)(size_t bytes);
  typedef void* (*ReallocateFunction)(void* block, size_t bytes);
  typedef void (*FreeFunction)(void* block);

  // Null restores the default of each.
  static void SetSleepFunction(SleepFunction function);
  static void SetMemoryFunctions(AllocateFunction allocate, ReallocateFunction reallocate,
                                 FreeFunction release);

  static void Sleep(uint32_t milliseconds);

  // count elements of elementSize bytes each; null when the product passes INT32_MAX.
  static void* Allocate(size_t count, size_t elementSize);
  // Keeps the old block and returns null on failure.
  static void* Reallocate(void* block, size_t count, size_t elementSize);
  static void Free(void* block);
};

#endif
