/*
 * Puts counting versions of allocate and reallocate into SystemSeam. They share one budget and one
 * attempt count, which each new FailingAllocator resets, so only one should live at a time.
 */
#include "FailingAllocator.h"

#include <cstdlib>

#include "SystemSeam.h"

namespace {

int g_successesLeft = 0;
int g_attempts = 0;

void* Allocate(size_t bytes) {
  g_attempts++;
  if (g_successesLeft <= 0) {
    return nullptr;
  }
  g_successesLeft--;
  return std::malloc(bytes);
}

void* Reallocate(void* block, size_t bytes) {
  g_attempts++;
  if (g_successesLeft <= 0) {
    // As with a failed realloc, the caller's old block stays valid.
    return nullptr;
  }
  g_successesLeft--;
  return std::realloc(block, bytes);
}

}  // namespace

FailingAllocator::FailingAllocator(int successesBeforeFailure) {
  g_successesLeft = successesBeforeFailure;
  g_attempts = 0;
  SystemSeam::SetMemoryFunctions(Allocate, Reallocate, nullptr);
}

FailingAllocator::~FailingAllocator() {
  SystemSeam::SetMemoryFunctions(nullptr, nullptr, nullptr);
}

int FailingAllocator::GetAttempts() const {
  return g_attempts;
}
