#ifndef ZELMO_STRINGPOOL_H
#define ZELMO_STRINGPOOL_H

#include <cstdint>

// The process-wide pool of reference-counted texts behind Filename.
//
// Equal texts (compared byte for byte, so case matters) share one block: GetString hands out
// a pointer to the pooled text and adds a reference; the last ReleaseString frees the block.
// The pool is emptied at process exit; a text released after that is left alone.
// Single-threaded.
class StringPool {
 public:
  // The pooled copy of text (not null), with one more reference. Null only when memory ran
  // out.
  static const char* GetString(const char* text);
  static void AddRef(const char* pooled);
  static int32_t GetRefCount(const char* pooled);
  // One reference less; at 0 the block is freed. A pointer the pool does not hold is ignored.
  static void ReleaseString(const char* pooled);

  // Number of pooled texts.
  static int32_t GetCount();

  // The exit clean-up: frees every block and the pool itself. Registered to run at process
  // exit by the first GetString.
  static void ReleaseAll();
};

#endif
