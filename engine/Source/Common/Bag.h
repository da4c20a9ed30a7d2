#ifndef ZELMO_BAG_H
#define ZELMO_BAG_H

#include <cstdint>

#include "BagIterator.h"
#include "ContainerDefault.h"
#include "ContainerStorage.h"
#include "Platform.h"

// An unordered, growable collection of elements held by value: like Array, but removal moves
// the last element into the gap, so the order of the others is not kept.
//
// Running out of memory is a fatal error through the platform's OS object. When that report
// returns the bag stays as it was and Add returns the default element.
template <class T>
class Bag {
 public:
  explicit Bag(int32_t initialCapacity = 64)
      : initialCapacity(initialCapacity), capacity(initialCapacity), count(0), items(nullptr) {}

  Bag(const Bag& other)
      : initialCapacity(other.initialCapacity), capacity(other.capacity), count(0), items(nullptr) {
    if (other.items) {
      items = ContainerStorage<T>::Allocate(capacity);
      if (!items) {
        Platform::ReportFatalError("Allocation failed when allocating memory for bag", "Bag", 135);
        return;
      }
      ContainerStorage<T>::CopyConstruct(items, other.items, other.count);
      count = other.count;
    }
  }

  Bag& operator=(const Bag& other) {
    if (this == &other) {
      return *this;
    }
    T* copy = nullptr;
    if (other.items) {
      copy = ContainerStorage<T>::Allocate(other.capacity);
      if (!copy) {
        Platform::ReportFatalError("Allocation failed when allocating memory for bag", "Bag", 135);
        return *this;
      }
      ContainerStorage<T>::CopyConstruct(copy, other.items, other.count);
    }
    Release();
    initialCapacity = other.initialCapacity;
    capacity = other.capacity;
    count = copy ? other.count : 0;
    items = copy;
    return *this;
  }

  ~Bag() { Release(); }

  // Appends a copy of element (which may be an element of this bag) and returns it.
  T& Add(const T& element) {
    if (NeedsGrowth() && ContainerStorage<T>::Contains(items, count, &element)) {
      const T copy(element);
      return Add(copy);
    }
    if (!Grow()) {
      return Default();
    }
    new (&items[count]) T(element);
    return items[count++];
  }

  // Removes the element at index; the last element takes its place. Nothing when out of range.
  void Remove(int32_t index) {
    if (!items || index < 0 || index >= count) {
      return;
    }
    count--;
    if (index != count) {
      items[index] = items[count];
    }
    items[count].~T();
  }

  // Destroys every element; the storage stays.
  void Clear() {
    ContainerStorage<T>::Destroy(items, count);
    count = 0;
  }

  T& Get(int32_t index) {
    if (items && index >= 0 && index < count) {
      return items[index];
    }
    return Default();
  }
  const T& Get(int32_t index) const { return const_cast<Bag*>(this)->Get(index); }

  // Positions the iterator on the first element equal to value; false (index -1) if none.
  bool Find(const T& value, BagIterator<T>& iterator) const {
    for (int32_t i = 0; i < count; i++) {
      if (items[i] == value) {
        iterator.index = i;
        return true;
      }
    }
    iterator.index = -1;
    return false;
  }

  int32_t GetCount() const { return count; }
  int32_t GetCapacity() const { return capacity; }

 private:
  static T& Default() { return ContainerDefault::Get<T>(); }

  bool NeedsGrowth() const { return !items || count >= capacity; }

  bool Grow() {
    if (!NeedsGrowth()) {
      return true;
    }
    int32_t newCapacity = capacity;
    if (count >= capacity) {
      newCapacity = ContainerStorage<T>::Doubled(capacity);
    }
    T* storage = ContainerStorage<T>::Allocate(newCapacity);
    if (!storage) {
      Platform::ReportFatalError("Allocation failed when allocating memory for bag", "Bag", 135);
      return false;
    }
    ContainerStorage<T>::CopyConstruct(storage, items, count);
    ContainerStorage<T>::Destroy(items, count);
    SystemSeam::Free(items);
    items = storage;
    capacity = newCapacity;
    return true;
  }

  void Release() {
    ContainerStorage<T>::Destroy(items, count);
    SystemSeam::Free(items);
    items = nullptr;
    count = 0;
  }

  int32_t initialCapacity;
  int32_t capacity;
  int32_t count;
  T* items;
};

#endif
