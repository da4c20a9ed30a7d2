#ifndef ZELMO_ARRAYITERATOR_H
#define ZELMO_ARRAYITERATOR_H

#include <cstdint>

template <class T>
class Array;

// Result of Array::Find: the index of the element found, -1 when none.
template <class T>
class ArrayIterator {
 public:
  explicit ArrayIterator(Array<T>& array) : index(-1), array(&array) {}

  int32_t GetIndex() const { return index; }
  // The element under the iterator, or the array's default element when none.
  T& Get() const { return array->Get(index); }

 private:
  friend class Array<T>;
  int32_t index;
  Array<T>* array;
};

#endif
