#include "StringIdTable.h"

#include <cstdlib>
#include <cstring>

#include "Platform.h"
#include "SystemSeam.h"

namespace {

StringIdTable* g_instance = nullptr;

void DestroyInstance() {
  delete g_instance;
  g_instance = nullptr;
}

uint32_t StoredHash(const char* entry) {
  uint32_t hash;
  std::memcpy(&hash, entry, sizeof(hash));
  return hash;
}

int FoldedByte(char c) {
  int value = static_cast<signed char>(c);
  if (value >= 'a' && value <= 'z') {
    value -= 32;
  }
  return value;
}

bool EqualIgnoringCase(const char* a, const char* b) {
  for (;; a++, b++) {
    if (FoldedByte(*a) != FoldedByte(*b)) {
      return false;
    }
    if (*a == 0) {
      return true;
    }
  }
}

char** AllocateSlots(int32_t capacity) {
  char** slots =
      static_cast<char**>(SystemSeam::Allocate(static_cast<size_t>(capacity), sizeof(char*)));
  if (slots) {
    std::memset(slots, 0, sizeof(char*) * static_cast<size_t>(capacity));
  }
  return slots;
}

void ReportOutOfMemory(int line) {
  Platform::ReportFatalError("Allocation failed when adding to the string table", "StringIdTable",
                             line);
}

}  // namespace

StringIdTable::StringIdTable()
    : capacity(kInitialCapacity),
      count(0),
      slots(AllocateSlots(kInitialCapacity)),
      pages(static_cast<Page*>(SystemSeam::Allocate(kInitialPageRecords, sizeof(Page)))),
      pageCapacity(pages ? kInitialPageRecords : 0),
      pageCount(0) {
  if (!slots) {
    capacity = 0;
  }
  AddPage(kPageSize);
}

StringIdTable::~StringIdTable() {
  for (int i = 0; i < pageCount; i++) {
    SystemSeam::Free(pages[i].start);
  }
  SystemSeam::Free(pages);
  SystemSeam::Free(slots);
}

StringIdTable& StringIdTable::GetInstance() {
  if (!g_instance) {
    g_instance = new StringIdTable();
    std::atexit(DestroyInstance);
  }
  return *g_instance;
}

uint32_t StringIdTable::CalculateHash(const char* text, int* length) {
  uint32_t hash = 5381;
  int n = 0;
  for (; text[n]; n++) {
    hash = (hash * 33) ^ static_cast<uint32_t>(FoldedByte(text[n]));
  }
  if (length) {
    *length = n;
  }
  return hash;
}

const char* StringIdTable::GetStringId(const char* text) {
  int length = 0;
  const uint32_t hash = CalculateHash(text, &length);
  if (!slots) {
    ReportOutOfMemory(__LINE__);
    return nullptr;
  }
  uint32_t mask = static_cast<uint32_t>(capacity) - 1;
  uint32_t i = hash & mask;
  while (slots[i]) {
    if (StoredHash(slots[i]) == hash && EqualIgnoringCase(slots[i] + 4, text)) {
      return slots[i] + 4;
    }
    i = (i + 1) & mask;
  }
  if (count >= capacity - capacity / 3) {
    Grow();
    mask = static_cast<uint32_t>(capacity) - 1;
    i = hash & mask;
    while (slots[i]) {
      i = (i + 1) & mask;
    }
  }
  // Without growth the table fills on; its last free slot stays free, for lookups end there.
  if (count >= capacity - 1) {
    ReportOutOfMemory(__LINE__);
    return nullptr;
  }
  char* entry = StoreEntry(hash, text, length);
  if (!entry) {
    ReportOutOfMemory(__LINE__);
    return nullptr;
  }
  slots[i] = entry;
  count++;
  return entry + 4;
}

void StringIdTable::Grow() {
  const int32_t newCapacity = capacity * 2;
  char** newSlots = AllocateSlots(newCapacity);
  if (!newSlots) {
    return;  // out of memory: the table stays as it is
  }
  const uint32_t mask = static_cast<uint32_t>(newCapacity) - 1;
  for (int32_t k = 0; k < capacity; k++) {
    if (slots[k]) {
      uint32_t i = StoredHash(slots[k]) & mask;
      while (newSlots[i]) {
        i = (i + 1) & mask;
      }
      newSlots[i] = slots[k];
    }
  }
  SystemSeam::Free(slots);
  slots = newSlots;
  capacity = newCapacity;
}

bool StringIdTable::AddPage(uint32_t bytes) {
  if (pageCount == pageCapacity) {
    const int32_t larger = pageCapacity > 0 ? pageCapacity * 2 : kInitialPageRecords;
    Page* records = static_cast<Page*>(
        SystemSeam::Reallocate(pages, static_cast<size_t>(larger), sizeof(Page)));
    if (!records) {
      return false;
    }
    pages = records;
    pageCapacity = larger;
  }
  char* start = static_cast<char*>(SystemSeam::Allocate(bytes, 1));
  if (!start) {
    return false;
  }
  pages[pageCount].start = start;
  pages[pageCount].cursor = start;
  pages[pageCount].end = start + bytes;
  pageCount++;
  return true;
}

char* StringIdTable::StoreEntry(uint32_t hash, const char* text, int length) {
  const uint32_t bytes = static_cast<uint32_t>(length) + 5;
  Page* page = pageCount > 0 ? &pages[pageCount - 1] : nullptr;
  if (!page || static_cast<uint32_t>(page->end - page->cursor) < bytes) {
    // A text longer than a page gets a page of exactly its own size.
    if (!AddPage(bytes > kPageSize ? bytes : static_cast<uint32_t>(kPageSize))) {
      return nullptr;
    }
    page = &pages[pageCount - 1];
  }
  char* entry = page->cursor;
  std::memcpy(entry, &hash, sizeof(hash));
  std::memcpy(entry + 4, text, static_cast<size_t>(length) + 1);
  page->cursor += bytes;
  return entry;
}
