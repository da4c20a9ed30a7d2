/*
 * Both the hash and the comparison use the address alone. The virtual Equals matches the types
 * first, so the downcast is only reached by a key of this class.
 */
#include "HashTableKey_Pointer.h"

HashTableKey_Pointer::HashTableKey_Pointer(const void* pointer)
    : hash(static_cast<uint32_t>(
          static_cast<int32_t>(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(pointer))) >> 2)),
      pointer(pointer) {}

StringId HashTableKey_Pointer::GetType() const {
  static const StringId type("HashTableKey_Pointer");
  return type;
}

bool HashTableKey_Pointer::Equals(const HashTableKey& other) const {
  return other.GetType() == GetType() &&
         static_cast<const HashTableKey_Pointer&>(other).pointer == pointer;
}
