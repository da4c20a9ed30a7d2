#ifndef ZELMO_STRINGIDTABLE_H
#define ZELMO_STRINGIDTABLE_H

#include <cstdint>

// The process-wide store of interned texts behind StringId.
//
// Each text is stored once whatever its letter case (the case first given is kept), as a
// uint32 hash followed by the text and a NUL, bump-allocated in 4096-byte pages. Entries never
// move and are never freed before the table goes, so an interned pointer stays valid for the
// whole run; the table is destroyed at process exit. Single-threaded.
//
// The hash: h = 5381, then h = h * 33 ^ c for each byte c taken as signed (sign-extended) with
// only 'a'..'z' folded to upper case.
class StringIdTable {
 public:
  enum { kInitialCapacity = 256, kPageSize = 4096, kInitialPageRecords = 8 };

  // Tests make tables of their own; the engine uses GetInstance.
  StringIdTable();
  ~StringIdTable();

  // The single table, made on first call; its destruction runs at process exit.
  static StringIdTable& GetInstance();

  // The interned text equal to text ignoring ASCII case, inserted when absent. text must be
  // neither null nor empty.
  const char* GetStringId(const char* text);

  // Also stores the text's length in bytes through length when it is not null.
  static uint32_t CalculateHash(const char* text, int* length);

  int GetCapacity() const { return capacity; }
  int GetCount() const { return count; }
  int GetPageCount() const { return pageCount; }

 private:
  struct Page {
    char* start;
    char* cursor;
    char* end;
  };

  StringIdTable(const StringIdTable&) = delete;
  StringIdTable& operator=(const StringIdTable&) = delete;

  void Grow();
  char* StoreEntry(uint32_t hash, const char* text, int length);
  bool AddPage(uint32_t bytes);

  int32_t capacity;
  int32_t count;
  char** slots;
  Page* pages;
  int32_t pageCapacity;
  int32_t pageCount;
};

#endif
