#ifndef ZELMO_ARRAY_H
#define ZELMO_ARRAY_H

#include <cstdint>

#include "ArrayIterator.h"
#include "ContainerDefault.h"
#include "ContainerStorage.h"
#include "Platform.h"

// An ordered, growable array of elements held by value.
//
// Storage is made on the first Add with the capacity given at construction (64 by default)
// and doubles whenever it is full. Elements are copied with their copy constructor and
// destroyed with their destructor, on growth as on removal. An index out of range gives the
// one default element of the instantiation (reset to its default value each time, its
// sprites in no layer), never an element of the array.
//
// Running out of memory is a fatal error through the platform's OS object. When that report
// returns (no OS object is registered, or a debugger resumed) the array stays as it was and
// Add or InsertAt return the default element.
template <class T>
class Array {
 public:
  explicit Array(int32_t initialCapacity = 64)
      : initialCapacity(initialCapacity), capacity(initialCapacity), count(0), items(nullptr) {}

  Array(const Array& other)
      : initialCapacity(other.initialCapacity), capacity(other.capacity), count(0), items(nullptr) {
    if (other.items) {
      items = ContainerStorage<T>::Allocate(capacity);
      if (!items) {
        Platform::ReportFatalError("Allocation failed when allocating memory for an array", "Array",
                                   39);
        return;
      }
      ContainerStorage<T>::CopyConstruct(items, other.items, other.count);
      count = other.count;
    }
  }

  Array& operator=(const Array& other) {
    if (this == &other) {
      return *this;
    }
    T* copy = nullptr;
    if (other.items) {
      copy = ContainerStorage<T>::Allocate(other.capacity);
      if (!copy) {
        Platform::ReportFatalError("Allocation failed when allocating memory for array", "Array",
                                   81);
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

  ~Array() { Release(); }

  // Appends a copy of element (which may be an element of this array) and returns it.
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

  // Inserts a copy of element before the element at index, for 0 <= index < count; any
  // other index inserts nothing and gives the default element.
  T& InsertAt(const T& element, int32_t index) {
    if (index < 0 || index >= count) {
      return Default();
    }
    if (ContainerStorage<T>::Contains(items, count, &element)) {
      const T copy(element);
      return InsertAt(copy, index);
    }
    if (!Grow()) {
      return Default();
    }
    new (&items[count]) T(items[count - 1]);
    for (int32_t i = count - 1; i > index; i--) {
      items[i] = items[i - 1];
    }
    count++;
    items[index] = element;
    return items[index];
  }

  // Removes the element at index, keeping the order of the others; nothing when out of range.
  void RemoveAt(int32_t index) {
    if (!items || index < 0 || index >= count) {
      return;
    }
    for (int32_t i = index; i < count - 1; i++) {
      items[i] = items[i + 1];
    }
    count--;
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
  const T& Get(int32_t index) const { return const_cast<Array*>(this)->Get(index); }

  // Positions the iterator on the first element equal to value; false (index -1) if none.
  bool Find(const T& value, ArrayIterator<T>& iterator) const {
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
      Platform::ReportFatalError("Allocation failed when allocating memory for array", "Array",
                                 118);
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
