/*
 * The virtual Equals matches types before its downcast, so another key kind simply compares
 * unequal.
 */
#include "HashTableKey_StringId.h"

StringId HashTableKey_StringId::GetType() const {
  static const StringId type("HashTableKey_StringId");
  return type;
}

bool HashTableKey_StringId::Equals(const HashTableKey& other) const {
  return other.GetType() == GetType() && static_cast<const HashTableKey_StringId&>(other).id == id;
}
