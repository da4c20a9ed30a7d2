#ifndef ZELMO_HASHTABLE_H
#define ZELMO_HASHTABLE_H

#include <cstdint>
#include <new>

#include "HashTableIterator.h"
#include "SystemSeam.h"

// A hash table of keys (a HashTableKey kind: HashTableKey_StringId, HashTableKey_Pointer)
// and values held by value, with open addressing and linear probing over a power-of-two
// number of slots.
//
// Every slot counts the entries whose home it is (home = key hash AND (capacity - 1)), so a
// lookup ends after that many entries of its home and removal leaves no marker behind: the
// table never needs rebuilding after many removals. The table doubles before an insert when
// it holds at least capacity - capacity / 3 entries.
//
// Insert does not look for an equal key: callers Find first and insert only when absent. If
// memory runs out the table stays as it was (Insert then gives a default value).
//
// Each used slot keeps its key's hash beside the key, so a probe compares numbers without
// calling into the key, and keys are compared with the Equals of their own class (key kinds
// offer a non-virtual one for their own type, found here before the virtual one).
template <class K, class V>
class HashTable {
 public:
  explicit HashTable(int32_t initialCapacity = 64) : capacity(1), count(0), slots(nullptr) {
    do {
      capacity *= 2;
    } while (capacity < initialCapacity && capacity < (1 << 30));
    this->initialCapacity = capacity;
  }

  ~HashTable() { Release(slots, capacity); }

  // Adds the pair and returns the stored value.
  V& Insert(const K& key, const V& value) {
    if (count >= capacity - capacity / 3) {
      Grow();
    }
    if (!slots) {
      slots = MakeSlots(capacity);
    }
    if (!slots || count >= capacity) {
      static V failedValue;
      failedValue = V();
      return failedValue;
    }
    const uint32_t mask = static_cast<uint32_t>(capacity) - 1;
    const uint32_t hash = key.GetHash();
    const uint32_t home = hash & mask;
    slots[home].homeCount++;
    uint32_t i = home;
    while (slots[i].used) {
      i = (i + 1) & mask;
    }
    slots[i].used = true;
    slots[i].hash = hash;
    slots[i].key = key;
    slots[i].value = value;
    count++;
    return slots[i].value;
  }

  // Positions the iterator on the slot holding a key equal to key; false (index -1) if none.
  bool Find(const K& key, HashTableIterator<K, V>& iterator) const {
    iterator.index = FindSlot(key);
    return iterator.index >= 0;
  }

  // Removes the entry of a key equal to key, if there is one.
  void Remove(const K& key) {
    const int32_t i = FindSlot(key);
    if (i < 0) {
      return;
    }
    const uint32_t mask = static_cast<uint32_t>(capacity) - 1;
    slots[slots[i].hash & mask].homeCount--;
    slots[i].used = false;
    slots[i].hash = 0;
    slots[i].key = K();
    slots[i].value = V();
    count--;
  }

  // Every slot free; the slots stay allocated.
  void Clear() {
    if (!slots) {
      return;
    }
    for (int32_t i = 0; i < capacity; i++) {
      slots[i].key = K();
      slots[i].value = V();
      slots[i].used = false;
      slots[i].hash = 0;
      slots[i].homeCount = 0;
    }
    count = 0;
  }

  int32_t GetCount() const { return count; }
  int32_t GetCapacity() const { return capacity; }

 private:
  friend class HashTableIterator<K, V>;

  struct Slot {
    K key;
    V value;
    bool used;
    int32_t homeCount;
    uint32_t hash;  // key.GetHash () while used
    Slot() : key(), value(), used(false), homeCount(0), hash(0) {}
  };

  HashTable(const HashTable&) = delete;
  HashTable& operator=(const HashTable&) = delete;

  static Slot* MakeSlots(int32_t n) {
    Slot* made = static_cast<Slot*>(SystemSeam::Allocate(static_cast<size_t>(n), sizeof(Slot)));
    if (made) {
      for (int32_t i = 0; i < n; i++) {
        new (&made[i]) Slot();
      }
    }
    return made;
  }

  static void Release(Slot* old, int32_t n) {
    if (!old) {
      return;
    }
    for (int32_t i = 0; i < n; i++) {
      old[i].~Slot();
    }
    SystemSeam::Free(old);
  }

  void Grow() {
    if (capacity > (1 << 29)) {
      return;
    }
    const int32_t newCapacity = capacity * 2;
    Slot* grown = MakeSlots(newCapacity);
    if (!grown) {
      return;
    }
    if (slots) {
      const uint32_t mask = static_cast<uint32_t>(newCapacity) - 1;
      for (int32_t k = 0; k < capacity; k++) {
        if (!slots[k].used) {
          continue;
        }
        const uint32_t home = slots[k].hash & mask;
        grown[home].homeCount++;
        uint32_t i = home;
        while (grown[i].used) {
          i = (i + 1) & mask;
        }
        grown[i].used = true;
        grown[i].hash = slots[k].hash;
        grown[i].key = slots[k].key;
        grown[i].value = slots[k].value;
      }
    }
    Release(slots, capacity);
    slots = grown;
    capacity = newCapacity;
  }

  int32_t FindSlot(const K& key) const {
    if (!slots || count == 0) {
      return -1;
    }
    const uint32_t mask = static_cast<uint32_t>(capacity) - 1;
    const uint32_t hash = key.GetHash();
    const uint32_t home = hash & mask;
    // Most keys sit in their home slot: it is looked at before the walk.
    const Slot& first = slots[home];
    int32_t remaining = first.homeCount;
    if (remaining <= 0) {
      return -1;
    }
    if ((first.used & (first.hash == hash)) && key.Equals(first.key)) {
      return static_cast<int32_t>(home);
    }
    remaining -= static_cast<int32_t>(first.used & ((first.hash & mask) == home));
    uint32_t i = (home + 1) & mask;
    for (int32_t step = 1; remaining > 0 && step < capacity; step++, i = (i + 1) & mask) {
      // A slot of an equal hash has this home; the count of home entries goes down without a
      // branch, so the walk's only guess is where it ends.
      const Slot& slot = slots[i];
      if ((slot.used & (slot.hash == hash)) && key.Equals(slot.key)) {
        return static_cast<int32_t>(i);
      }
      remaining -= static_cast<int32_t>(slot.used & ((slot.hash & mask) == home));
    }
    return -1;
  }

  int32_t initialCapacity;
  int32_t capacity;
  int32_t count;
  Slot* slots;
};

#endif
