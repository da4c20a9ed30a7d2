#ifndef ZELMO_BAGITERATOR_H
#define ZELMO_BAGITERATOR_H

#include <cstdint>

template <class T>
class Bag;

// Result of Bag::Find: the index of the element found, -1 when none.
template <class T>
class BagIterator {
 public:
  explicit BagIterator(Bag<T>& bag) : index(-1), bag(&bag) {}

  int32_t GetIndex() const { return index; }
  // The element under the iterator, or the bag's default element when none.
  T& Get() const { return bag->Get(index); }

 private:
  friend class Bag<T>;
  int32_t index;
  Bag<T>* bag;
};

#endif
