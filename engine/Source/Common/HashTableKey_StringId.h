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

  StringId GetId() const { return id; }

 private:
  StringId id;
};

#endif
