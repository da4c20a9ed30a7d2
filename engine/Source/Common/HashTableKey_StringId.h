#ifndef ZELMO_HASHTABLEKEY_STRINGID_H
#define ZELMO_HASHTABLEKEY_STRINGID_H

#include "HashTableKey.h"

// A key holding a StringId; its hash is the id's stored hash (0 for the null id).
class HashTableKey_StringId final : public HashTableKey {
 public:
  HashTableKey_StringId() {}
  HashTableKey_StringId(StringId id) : id(id) {}

  StringId GetType() const override;
  uint32_t GetHash() const override { return id.GetHash(); }
  bool Equals(const HashTableKey& other) const override;
  // Equals for a key known to be of this class: the same id.
  bool Equals(const HashTableKey_StringId& other) const { return other.id == id; }

  StringId GetId() const { return id; }

 private:
  StringId id;
};

#endif
