#include "StringPool.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "Bag.h"

namespace {

// Each block: int32 reference count, then the text and its NUL. The Bag holds block starts.
Bag<char*>* g_blocks = nullptr;
bool g_exitRegistered = false;

void ReleaseAtExit() {
  StringPool::ReleaseAll();
}

char* BlockOf(const char* pooled) {
  return const_cast<char*>(pooled) - 4;
}

int32_t Count(const char* block) {
  int32_t count;
  std::memcpy(&count, block, sizeof(count));
  return count;
}

void SetCount(char* block, int32_t count) {
  std::memcpy(block, &count, sizeof(count));
}

}  // namespace

const char* StringPool::GetString(const char* text) {
  if (!g_blocks) {
    g_blocks = new (std::nothrow) Bag<char*>(64);
    if (!g_blocks) {
      return nullptr;
    }
    if (!g_exitRegistered) {
      g_exitRegistered = true;
      std::atexit(ReleaseAtExit);
    }
  }
  for (int32_t i = 0; i < g_blocks->GetCount(); i++) {
    char* block = g_blocks->Get(i);
    if (block && std::strcmp(block + 4, text) == 0) {
      SetCount(block, Count(block) + 1);
      return block + 4;
    }
  }
  const size_t length = std::strlen(text);
  char* block = static_cast<char*>(SystemSeam::Allocate(length + 5, 1));
  if (!block) {
    return nullptr;
  }
  const int32_t before = g_blocks->GetCount();
  g_blocks->Add(block);
  if (g_blocks->GetCount() == before) {
    SystemSeam::Free(block);
    return nullptr;
  }
  SetCount(block, 1);
  std::memcpy(block + 4, text, length + 1);
  return block + 4;
}

void StringPool::AddRef(const char* pooled) {
  if (pooled && g_blocks) {
    SetCount(BlockOf(pooled), Count(BlockOf(pooled)) + 1);
  }
}

int32_t StringPool::GetRefCount(const char* pooled) {
  return pooled && g_blocks ? Count(BlockOf(pooled)) : 0;
}

void StringPool::ReleaseString(const char* pooled) {
  if (!pooled || !g_blocks) {
    return;
  }
  char* block = BlockOf(pooled);
  for (int32_t i = 0; i < g_blocks->GetCount(); i++) {
    if (g_blocks->Get(i) == block) {
      const int32_t count = Count(block) - 1;
      SetCount(block, count);
      if (count <= 0) {
        SystemSeam::Free(block);
        g_blocks->Remove(i);
      }
      return;
    }
  }
}

int32_t StringPool::GetCount() {
  return g_blocks ? g_blocks->GetCount() : 0;
}

void StringPool::ReleaseAll() {
  if (!g_blocks) {
    return;
  }
  for (int32_t i = 0; i < g_blocks->GetCount(); i++) {
    SystemSeam::Free(g_blocks->Get(i));
  }
  delete g_blocks;
  g_blocks = nullptr;
}
