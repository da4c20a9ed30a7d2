#ifndef ZELMO_CONTAINERSTORAGE_H
#define ZELMO_CONTAINERSTORAGE_H

#include <cstdint>
#include <cstring>
#include <new>

#include "SystemSeam.h"

// Element storage shared by Array and Bag: raw blocks from the system seam in which elements
// are built by copy construction and destroyed one by one, so that element types owning
// storage of their own (records holding arrays, sprites held by value) are never moved as
// raw bytes.
template <class T>
class ContainerStorage {
 public:
  // A block for capacity elements, or null (also when capacity is not positive).
  static T* Allocate(int32_t capacity) {
    if (capacity <= 0) {
      return nullptr;
    }
    return static_cast<T*>(SystemSeam::Allocate(static_cast<size_t>(capacity), sizeof(T)));
  }

  // Copies count elements from source into the empty block target.
  static void CopyConstruct(T* target, const T* source, int32_t count) {
    for (int32_t i = 0; i < count; i++) {
      new (&target[i]) T(source[i]);
    }
  }

  static void Destroy(T* items, int32_t count) {
    for (int32_t i = 0; i < count; i++) {
      items[i].~T();
    }
  }

  // The capacity after growth by doubling, or 0 when it would pass INT32_MAX elements.
  static int32_t Doubled(int32_t capacity) {
    if (capacity <= 0) {
      return 1;
    }
    return capacity > INT32_MAX / 2 ? 0 : capacity * 2;
  }

  // True when element lies inside items[0 .. count - 1].
  static bool Contains(const T* items, int32_t count, const T* element) {
    if (!items) {
      return false;
    }
    const uintptr_t begin = reinterpret_cast<uintptr_t>(items);
    const uintptr_t end = reinterpret_cast<uintptr_t>(items + count);
    const uintptr_t at = reinterpret_cast<uintptr_t>(element);
    return at >= begin && at < end;
  }
};

#endif
