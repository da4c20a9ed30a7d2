#ifndef ZELMO_HASHTABLEKEY_POINTER_H
#define ZELMO_HASHTABLEKEY_POINTER_H

#include "HashTableKey.h"

// A key holding a pointer, never dereferenced. Its hash is the pointer's low 32 bits taken
// as a signed integer and shifted right by 2 (arithmetic shift).
class HashTableKey_Pointer final : public HashTableKey {
 public:
  HashTableKey_Pointer() : hash(0), pointer(nullptr) {}
  HashTableKey_Pointer(const void* pointer);

  StringId GetType() const override;
  uint32_t GetHash() const override { return hash; }
  bool Equals(const HashTableKey& other) const override;
  // Equals for a key known to be of this class: the same pointer.
  bool Equals(const HashTableKey_Pointer& other) const { return other.pointer == pointer; }

  const void* GetPointer() const { return pointer; }

 private:
  uint32_t hash;
  const void* pointer;
};

#endif
