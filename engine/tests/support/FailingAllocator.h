#ifndef ZELMO_TESTS_FAILINGALLOCATOR_H
#define ZELMO_TESTS_FAILINGALLOCATOR_H

// While it lives, the engine's heap allocations (through SystemSeam) succeed only the given
// number of times and then fail; releases always work. The destructor restores the heap.
class FailingAllocator {
 public:
  explicit FailingAllocator(int successesBeforeFailure = 0);
  ~FailingAllocator();

  // Allocation calls made (successful or not) while this object lives.
  int GetAttempts() const;

 private:
  FailingAllocator(const FailingAllocator&) = delete;
  FailingAllocator& operator=(const FailingAllocator&) = delete;
};

#endif
