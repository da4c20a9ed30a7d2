#ifndef ZELMO_HASHTABLEITERATOR_H
#define ZELMO_HASHTABLEITERATOR_H

#include <cstdint>

template <class K, class V>
class HashTable;

// A position in a HashTable: the slot of a Find, or a walk over the used slots.
//
//   HashTableIterator<K, V> it(table);
//   for (it.Begin(); it.IsOnEntry(); it.Next()) { ... it.GetKey() ... it.GetValue() ... }
//
// The walk ends with the index at the table's capacity (Begin gives -1 for an empty table).
// The table must not change during a walk.
template <class K, class V>
class HashTableIterator {
 public:
  explicit HashTableIterator(HashTable<K, V>& table) : index(-1), table(&table) {}

  // The index of the first used slot, -1 when the table has no slots or no entries.
  int32_t Begin() {
    index = -1;
    if (table->slots && table->count > 0) {
      index = NextUsed(0);
    }
    return index;
  }

  // The index of the next used slot, the table's capacity when there is none.
  int32_t Next() {
    index = NextUsed(index + 1);
    return index;
  }

  int32_t GetIndex() const { return index; }

  // True when the iterator is on a used slot.
  bool IsOnEntry() const {
    return table->slots && table->count > 0 && index >= 0 && index < table->capacity &&
           table->slots[index].used;
  }

  // The value under the iterator, or a default value (reset each time) when not on an entry.
  V& GetValue() const {
    if (IsOnEntry()) {
      return table->slots[index].value;
    }
    static V defaultValue;
    defaultValue = V();
    return defaultValue;
  }

  // The key under the iterator, or a default key when not on an entry.
  const K& GetKey() const {
    if (IsOnEntry()) {
      return table->slots[index].key;
    }
    static K defaultKey;
    defaultKey = K();
    return defaultKey;
  }

 private:
  friend class HashTable<K, V>;

  int32_t NextUsed(int32_t from) const {
    if (from < 0) {
      from = 0;
    }
    if (!table->slots) {
      return table->capacity;
    }
    for (int32_t i = from; i < table->capacity; i++) {
      if (table->slots[i].used) {
        return i;
      }
    }
    return table->capacity;
  }

  int32_t index;
  HashTable<K, V>* table;
};

#endif
