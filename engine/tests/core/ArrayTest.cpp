/*
 * Drives Array and Bag through growth, index limits, copying and failed allocations, then through
 * a long random sequence beside std::vector models. Counted elements expose lifetime mistakes
 * through a live count that tests compare with its value at their start. The failure tests keep a
 * FailingAllocator in scope only around the calls that must fail, and read the errors gathered by
 * FakePlatform afterwards.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "Array.h"
#include "Bag.h"
#include "FailingAllocator.h"
#include "FakePlatform.h"

namespace {

// An element that owns heap memory and counts its live copies, so that raw-byte moves, missed
// destructors and double destruction all show (the sanitizers see the memory side).
struct Counted {
  // Shared by all tests and not reset, so a test compares it with a value taken at its start.
  static int live;
  std::string* text;
  Counted() : text(new std::string()) { live++; }
  explicit Counted(const std::string& value) : text(new std::string(value)) { live++; }
  // Declaring this copy constructor leaves the type without a move constructor, so temporaries
  // handed to a container are copied too.
  Counted(const Counted& other) : text(new std::string(*other.text)) { live++; }
  // Reuses the string the target already owns, so live stays the same. The target must be a
  // constructed element; in raw storage, text would be an unset pointer.
  Counted& operator=(const Counted& other) {
    *text = *other.text;
    return *this;
  }
  ~Counted() {
    delete text;
    live--;
  }
  bool operator==(const Counted& other) const { return *text == *other.text; }
};
int Counted::live = 0;

std::vector<std::string> Texts(const Array<Counted>& array) {
  std::vector<std::string> texts;
  for (int i = 0; i < array.GetCount(); i++) texts.push_back(*array.Get(i).text);
  return texts;
}

TEST(Array, FirstAddAllocatesTheInitialCapacityAndGrowthDoubles) {
  Array<int> array;
  EXPECT_EQ(array.GetCapacity(), 64);
  for (int i = 0; i < 64; i++) array.Add(i);
  EXPECT_EQ(array.GetCapacity(), 64);
  // The 65th element exceeds the capacity of 64; the loop below checks that the earlier ones came
  // through the move.
  array.Add(64);
  EXPECT_EQ(array.GetCapacity(), 128);
  for (int i = 0; i < 65; i++) ASSERT_EQ(array.Get(i), i);
}

TEST(Array, ZeroAndNegativeCapacitiesStillGrow) {
  // Doubling alone would leave a capacity of 0 at 0 and make -3 more negative, so these starts
  // need a lower limit.
  for (int capacity : {0, -3, 1}) {
    Array<int> array(capacity);
    for (int i = 0; i < 10; i++) array.Add(i * 3);
    ASSERT_EQ(array.GetCount(), 10) << capacity;
    EXPECT_EQ(array.Get(9), 27);
  }
}

TEST(Array, OutOfRangeGetGivesOneDefaultResetEachTime) {
  Array<int> array;
  // Kept to compare addresses: later accesses out of range must give this same object.
  int& empty = array.Get(0);
  EXPECT_EQ(empty, 0);
  empty = 99;  // a caller writing through the default must not leak into the next access
  array.Add(5);
  EXPECT_EQ(&array.Get(-1), &empty);
  EXPECT_EQ(array.Get(-1), 0);
  EXPECT_EQ(&array.Get(1), &empty);
  EXPECT_EQ(array.Get(0), 5);

  Array<const char*> pointers;
  EXPECT_EQ(pointers.Get(3), nullptr);
}

TEST(Array, InsertAtOnlyInsideTheRange) {
  struct Case {
    int index;
    std::vector<int> expected;
  } cases[] = {
      {0, {9, 1, 2, 3}}, {1, {1, 9, 2, 3}},
      {2, {1, 2, 9, 3}}, {3, {1, 2, 3}},  // at count: nothing (Add appends)
      {-1, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    Array<int> array;
    for (int v : {1, 2, 3}) array.Add(v);
    // The new value goes before the element at the index: 9 at index 1 of 1, 2, 3 gives 1, 9, 2,
    // 3.
    array.InsertAt(9, c.index);
    std::vector<int> got;
    for (int i = 0; i < array.GetCount(); i++) got.push_back(array.Get(i));
    EXPECT_EQ(got, c.expected) << c.index;
  }
  // In an empty array index 0 is already the count, so nothing is inserted.
  Array<int> empty;
  empty.InsertAt(1, 0);
  EXPECT_EQ(empty.GetCount(), 0);
}

TEST(Array, RemoveAtKeepsOrder) {
  struct Case {
    int index;
    std::vector<int> expected;
  } cases[] = {
      {0, {2, 3}}, {1, {1, 3}}, {2, {1, 2}}, {3, {1, 2, 3}}, {-1, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    Array<int> array;
    for (int v : {1, 2, 3}) array.Add(v);
    array.RemoveAt(c.index);
    std::vector<int> got;
    for (int i = 0; i < array.GetCount(); i++) got.push_back(array.Get(i));
    EXPECT_EQ(got, c.expected) << c.index;
  }
  Array<int> empty;
  empty.RemoveAt(0);
  EXPECT_EQ(empty.GetCount(), 0);
}

TEST(Array, AddingAnElementOfTheSameArrayWhileGrowingCopiesItFirst) {
  // With room for one element, the next Add must grow while its argument still refers to the old
  // storage.
  Array<Counted> array(1);
  array.Add(Counted("first"));
  array.Add(array.Get(0));  // storage moves during this call
  array.Add(array.Get(1));
  array.InsertAt(array.Get(2), 0);
  EXPECT_EQ(Texts(array), std::vector<std::string>({"first", "first", "first", "first"}));
  // A text unlike its neighbours shows when the source is read. Inserting at 1 shifts this element
  // from index 3 to 4, so reading index 3 after the shift would insert "first".
  array.Get(3) = Counted("last");
  array.InsertAt(array.Get(3), 1);
  EXPECT_EQ(Texts(array), std::vector<std::string>({"first", "last", "first", "first", "last"}));
}

TEST(Array, ElementsOwningStorageAreCopiedAndDestroyedProperly) {
  const int before = Counted::live;
  {
    Array<Counted> array(2);
    for (int i = 0; i < 20; i++) array.Add(Counted("t" + std::to_string(i)));
    array.RemoveAt(0);
    array.RemoveAt(5);
    array.InsertAt(Counted("in"), 3);
    // 20 added, 2 removed and 1 inserted leave 19 elements, and each must account for exactly one
    // live object; the temporaries are gone by now.
    EXPECT_EQ(Counted::live, before + array.GetCount());
    Array<Counted> copy(array);
    Array<Counted> assigned;
    // Gives the target an element of its own, which the assignment has to destroy or overwrite
    // without a leak.
    assigned.Add(Counted("old"));
    assigned = array;
    EXPECT_EQ(Texts(copy), Texts(array));
    EXPECT_EQ(Texts(assigned), Texts(array));
    array.Clear();
    EXPECT_EQ(array.GetCount(), 0);
  }
  EXPECT_EQ(Counted::live, before);
}

TEST(Array, ArraysOfArraysSurviveGrowthAndRemoval) {
  Array<Array<int>> outer(1);
  for (int i = 0; i < 10; i++) {
    // Inner array i holds 0 to i, so its count, i + 1, tells which one it is.
    Array<int> inner(2);
    for (int k = 0; k <= i; k++) inner.Add(k);
    outer.Add(inner);
  }
  outer.RemoveAt(0);
  // After the removal, index 8 holds the array of ten. Its copy goes to the front and the source
  // shifts to index 9, while the array of two moves to index 1.
  outer.InsertAt(outer.Get(8), 0);
  EXPECT_EQ(outer.GetCount(), 10);
  EXPECT_EQ(outer.Get(0).GetCount(), 10);
  EXPECT_EQ(outer.Get(1).GetCount(), 2);
  EXPECT_EQ(outer.Get(9).Get(9), 9);
}

TEST(Array, SelfAssignmentIsANoOp) {
  Array<Counted> array;
  array.Add(Counted("a"));
  array.Add(Counted("b"));
  Array<Counted>& alias = array;
  // Destroying the old elements before copying would lose both strings here, as source and target
  // are one object.
  array = alias;
  EXPECT_EQ(Texts(array), std::vector<std::string>({"a", "b"}));
}

TEST(Array, FindGivesTheFirstEqualElement) {
  Array<int> array;
  for (int v : {4, 7, 4}) array.Add(v);
  ArrayIterator<int> it(array);
  EXPECT_TRUE(array.Find(4, it));
  EXPECT_EQ(it.GetIndex(), 0);
  EXPECT_TRUE(array.Find(7, it));
  EXPECT_EQ(it.Get(), 7);
  // A failed search also writes the iterator: its index goes from the hit on 7 to -1.
  EXPECT_FALSE(array.Find(5, it));
  EXPECT_EQ(it.GetIndex(), -1);
}

TEST(Array, AllocationFailureIsFatalAndLeavesTheArrayAsItWas) {
  FakePlatform platform;
  // Filled to its capacity, so that the third Add has to allocate.
  Array<int> array(2);
  array.Add(1);
  array.Add(2);
  {
    FailingAllocator failing;
    int& result = array.Add(3);
    EXPECT_EQ(result, 0);
    // Copying fails as a whole and leaves an empty array, not a part of the source.
    Array<int> copy(array);
    EXPECT_EQ(copy.GetCount(), 0);
    Array<int> other;
    other.Add(7);
    EXPECT_EQ(other.GetCount(), 0);
  }
  EXPECT_EQ(array.GetCount(), 2);
  EXPECT_EQ(array.GetCapacity(), 2);
  EXPECT_EQ(array.Get(1), 2);
  const std::vector<FakeOS::Report>& fatal = platform.os->GetFatalErrors();
  // One report for each failure, in order: the growing Add, the copy constructor, and the first
  // Add to an array without storage. The copy's text differs by one word, "an array".
  ASSERT_EQ(fatal.size(), 3u);
  EXPECT_EQ(fatal[0].message, "Allocation failed when allocating memory for array");
  EXPECT_EQ(fatal[0].file, "Array");
  EXPECT_EQ(fatal[1].message, "Allocation failed when allocating memory for an array");
  EXPECT_EQ(fatal[1].line, 39);
  EXPECT_EQ(fatal[2].message, "Allocation failed when allocating memory for array");
}

TEST(Array, AssignmentFailureReportsLine81AndKeepsTheTarget) {
  FakePlatform platform;
  Array<int> source;
  source.Add(1);
  Array<int> target;
  target.Add(5);
  {
    // Both arrays have their storage by now, so only the assignment can fail. It must get new
    // storage before giving up the old, or the 5 would be lost.
    FailingAllocator failing;
    target = source;
  }
  ASSERT_EQ(platform.os->GetFatalErrors().size(), 1u);
  EXPECT_EQ(platform.os->GetFatalErrors()[0].line, 81);
  EXPECT_EQ(target.GetCount(), 1);
  EXPECT_EQ(target.Get(0), 5);
}

TEST(Array, WithoutAnOSObjectAllocationFailureIsSilentAndHarmless) {
  // Leaves no OS object to report to; the failing calls below must still return and change
  // nothing.
  Platform::DestroyAll();
  Array<int> array(1);
  array.Add(1);
  FailingAllocator failing;
  array.Add(2);
  array.InsertAt(3, 0);
  EXPECT_EQ(array.GetCount(), 1);
  EXPECT_EQ(array.Get(0), 1);
  // 0x40000000 times 4 is 2^32, which wraps to 0 in 32-bit arithmetic.
  Array<int> huge(0x40000000);  // 4 GiB of ints: more than the target could ever hold
  huge.Add(1);
  EXPECT_EQ(huge.GetCount(), 0);
}

TEST(Bag, RemoveMovesTheLastIntoTheGap) {
  Bag<char> bag;
  for (char c : {'a', 'b', 'c'}) bag.Add(c);
  // The order isn't kept: c, the last, takes the place of a, giving c, b.
  bag.Remove(0);
  ASSERT_EQ(bag.GetCount(), 2);
  EXPECT_EQ(bag.Get(0), 'c');
  EXPECT_EQ(bag.Get(1), 'b');
  bag.Remove(5);
  bag.Remove(-1);
  EXPECT_EQ(bag.GetCount(), 2);
  // Index 1 is the last element here, so there is no gap to fill and only the count drops.
  bag.Remove(1);
  EXPECT_EQ(bag.GetCount(), 1);
}

TEST(Bag, AllocationFailureIsFatalWithItsOwnText) {
  FakePlatform platform;
  Bag<int> bag;
  {
    FailingAllocator failing;
    bag.Add(1);
  }
  EXPECT_EQ(bag.GetCount(), 0);
  ASSERT_EQ(platform.os->GetFatalErrors().size(), 1u);
  EXPECT_EQ(platform.os->GetFatalErrors()[0].message,
            "Allocation failed when allocating memory for bag");
  EXPECT_EQ(platform.os->GetFatalErrors()[0].file, "Bag");
  EXPECT_EQ(platform.os->GetFatalErrors()[0].line, 135);
}

// Random operation sequences against std::vector: Array keeps order, Bag swaps in the last.
TEST(ArrayAndBag, AgreeWithAStandardVectorOverRandomOperations) {
  // The fixed seed repeats the same operations on every run, so a failure can be reproduced.
  std::mt19937 random(77);
  Array<Counted> array(3);
  Bag<Counted> bag(3);
  std::vector<std::string> arrayModel;
  std::vector<std::string> bagModel;
  for (int step = 0; step < 6000; step++) {
    const int operation = static_cast<int>(random() % 5);
    const std::string value = std::to_string(random() % 50);
    // Runs from -1 to the size, so both invalid neighbours of the range come up: with 3 elements,
    // 0 to 4 less 1 gives -1 to 3.
    const int arrayIndex = static_cast<int>(random() % (arrayModel.size() + 2)) - 1;
    const int bagIndex = static_cast<int>(random() % (bagModel.size() + 2)) - 1;
    switch (operation) {
      case 0:
      case 1:
        array.Add(Counted(value));
        arrayModel.push_back(value);
        bag.Add(Counted(value));
        bagModel.push_back(value);
        break;
      case 2:
        array.InsertAt(Counted(value), arrayIndex);
        // The model skips an index equal to the size, where std::vector would append, because
        // InsertAt does nothing there.
        if (arrayIndex >= 0 && arrayIndex < static_cast<int>(arrayModel.size())) {
          arrayModel.insert(arrayModel.begin() + arrayIndex, value);
        }
        break;
      case 3:
        array.RemoveAt(arrayIndex);
        if (arrayIndex >= 0 && arrayIndex < static_cast<int>(arrayModel.size())) {
          arrayModel.erase(arrayModel.begin() + arrayIndex);
        }
        bag.Remove(bagIndex);
        if (bagIndex >= 0 && bagIndex < static_cast<int>(bagModel.size())) {
          // For the last index this assigns the string to itself, and pop_back then removes it.
          bagModel[bagIndex] = bagModel.back();
          bagModel.pop_back();
        }
        break;
      case 4: {
        ArrayIterator<Counted> it(array);
        const bool found = array.Find(Counted(value), it);
        // Stays -1 when the value is absent, the same index the iterator holds after a failed
        // search.
        int expected = -1;
        for (size_t i = 0; i < arrayModel.size(); i++) {
          if (arrayModel[i] == value) {
            expected = static_cast<int>(i);
            break;
          }
        }
        ASSERT_EQ(found, expected >= 0);
        ASSERT_EQ(it.GetIndex(), expected);
        break;
      }
    }
    // Counts are checked after each step but contents only at the end, so a wrong order shows up
    // without the step that caused it.
    ASSERT_EQ(array.GetCount(), static_cast<int>(arrayModel.size()));
    ASSERT_EQ(bag.GetCount(), static_cast<int>(bagModel.size()));
  }
  EXPECT_EQ(Texts(array), arrayModel);
  for (int i = 0; i < bag.GetCount(); i++) EXPECT_EQ(*bag.Get(i).text, bagModel[i]);
}

}  // namespace
