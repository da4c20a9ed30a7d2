#include "StringIdTable.h"

#include <cstdlib>
#include <cstring>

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

}  // namespace

StringIdTable::StringIdTable()
    : capacity(kInitialCapacity),
      count(0),
      slots(static_cast<char**>(std::calloc(kInitialCapacity, sizeof(char*)))),
      pages(static_cast<Page*>(std::calloc(kInitialPageRecords, sizeof(Page)))),
      pageCapacity(kInitialPageRecords),
      pageCount(0) {
  AddPage(kPageSize);
}

StringIdTable::~StringIdTable() {
  for (int i = 0; i < pageCount; i++) {
    std::free(pages[i].start);
  }
  std::free(pages);
  std::free(slots);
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
  char* entry = StoreEntry(hash, text, length);
  if (!entry) {
    return nullptr;
  }
  slots[i] = entry;
  count++;
  return entry + 4;
}

void StringIdTable::Grow() {
  const int32_t newCapacity = capacity * 2;
  char** newSlots = static_cast<char**>(std::calloc(newCapacity, sizeof(char*)));
  if (!newSlots) {
    return;  // out of memory: the table stays as it is, it still has free slots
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
  std::free(slots);
  slots = newSlots;
  capacity = newCapacity;
}

bool StringIdTable::AddPage(uint32_t bytes) {
  if (pageCount == pageCapacity) {
    Page* larger = static_cast<Page*>(std::realloc(pages, sizeof(Page) * pageCapacity * 2));
    if (!larger) {
      return false;
    }
    pages = larger;
    pageCapacity *= 2;
  }
  char* start = static_cast<char*>(std::malloc(bytes));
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
