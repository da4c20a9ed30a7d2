#ifndef ZELMO_HASHTABLEKEY_H
#define ZELMO_HASHTABLEKEY_H

#include <cstdint>

#include "StringId.h"

// A key of a HashTable. Keys carry their hash, so lookups never read key texts; Equals is
// true only for a key of the same type (GetType) holding the same value.
class HashTableKey {
 public:
  virtual ~HashTableKey() {}

  // The StringId of the key's class name.
  virtual StringId GetType() const = 0;
  virtual uint32_t GetHash() const = 0;
  virtual bool Equals(const HashTableKey& other) const = 0;
};

#endif
