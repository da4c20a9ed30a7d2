/*
 * Checks the hash table and its two key types, first with hand-picked keys whose slots can be
 * worked out, then with long random runs compared with standard containers. Fake pointers give
 * control over the home slot, which is the hash modulo the capacity, so collisions, growth and the
 * last slot can be hit on purpose. Lookups go through an iterator bound to the table: Find places
 * it on the entry, and the value is read from there. Insert does not check for an equal key, so
 * code that wants unique keys must call Find first.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <unordered_map>

#include "FailingAllocator.h"
#include "HashTable.h"
#include "HashTableKey_Pointer.h"
#include "HashTableKey_StringId.h"

namespace {

// Pointers are keys only, never dereferenced; these collide at will: the hash is value >> 2,
// so values 256 apart share their home in a 64-slot table.
const void* FakePointer(uintptr_t value) {
  return reinterpret_cast<const void*>(value);
}

// With int values an untouched default reads as 0, which the iteration test relies on.
typedef HashTable<HashTableKey_Pointer, int> PointerTable;

TEST(HashTableKeys, HashesTypesAndEquality) {
  EXPECT_EQ(HashTableKey_Pointer(FakePointer(0x1000)).GetHash(), 0x400u);
  // The low 32 bits taken as signed and shifted arithmetically.
  EXPECT_EQ(HashTableKey_Pointer(FakePointer(0x80000000u)).GetHash(), 0xE0000000u);
  EXPECT_EQ(HashTableKey_Pointer().GetHash(), 0u);
  StringId id("HashTableKeysTest");
  EXPECT_EQ(HashTableKey_StringId(id).GetHash(), id.GetHash());
  EXPECT_EQ(HashTableKey_StringId().GetHash(), 0u);
  EXPECT_STREQ(HashTableKey_StringId().GetType().GetString(), "HashTableKey_StringId");
  EXPECT_STREQ(HashTableKey_Pointer().GetType().GetString(), "HashTableKey_Pointer");

  // Keys of different kinds never match, even with equal hashes.
  HashTableKey_StringId none;
  // Both default keys hash to 0, so only the difference in kind can make these comparisons fail.
  HashTableKey_Pointer null;
  EXPECT_FALSE(none.Equals(null));
  EXPECT_FALSE(null.Equals(none));
  EXPECT_TRUE(
      HashTableKey_StringId(id).Equals(HashTableKey_StringId(StringId("HASHTABLEKEYSTEST"))));
}

// Requests are rounded up to a power of two and never end below 2, so zero and negative values are
// accepted: 3 gives 4, 100 gives 128, -5 gives 2.
TEST(HashTable, InitialCapacityIsRaisedToAPowerOfTwo) {
  struct Case {
    int requested;
    int capacity;
  } cases[] = {{64, 64}, {1, 2}, {0, 2}, {-5, 2}, {3, 4}, {100, 128}};
  for (const Case& c : cases) {
    PointerTable table(c.requested);
    EXPECT_EQ(table.GetCapacity(), c.capacity) << c.requested;
  }
}

// 0x100 >> 2 is 64 and 0x200 >> 2 is 128, both slot 0 of 64, so the second key has to be stored
// elsewhere. Removing the first must not cut the search path to it. A failed Find also resets the
// iterator to -1.
TEST(HashTable, RemovingTheFirstOfTwoCollidingKeysKeepsTheSecondFindable) {
  PointerTable table;
  const HashTableKey_Pointer first(FakePointer(0x100));
  const HashTableKey_Pointer second(FakePointer(0x200));  // same home in 64 slots
  table.Insert(first, 1);
  table.Insert(second, 2);
  table.Remove(first);
  HashTableIterator<HashTableKey_Pointer, int> it(table);
  ASSERT_TRUE(table.Find(second, it));
  EXPECT_EQ(it.GetValue(), 2);
  EXPECT_FALSE(table.Find(first, it));
  EXPECT_EQ(it.GetIndex(), -1);
  EXPECT_EQ(table.GetCount(), 1);
}

// The table holds at most capacity - capacity / 3 entries, which is 64 - 21 = 43 here. The keys
// hash to 4 + 13 * i, so homes change when the capacity doubles: entry 5 hashes to 69, which is
// slot 5 of 64 but slot 69 of 128. Entries left in their old slots would be lost to Find.
TEST(HashTable, TheFortyFourthEntryDoublesTheTableAndEverythingStaysFindable) {
  PointerTable table;
  for (int i = 0; i < 43; i++) table.Insert(HashTableKey_Pointer(FakePointer(16 + i * 52)), i);
  EXPECT_EQ(table.GetCapacity(), 64);
  table.Insert(HashTableKey_Pointer(FakePointer(16 + 43 * 52)), 43);
  EXPECT_EQ(table.GetCapacity(), 128);
  HashTableIterator<HashTableKey_Pointer, int> it(table);
  for (int i = 0; i < 44; i++) {
    ASSERT_TRUE(table.Find(HashTableKey_Pointer(FakePointer(16 + i * 52)), it)) << i;
    EXPECT_EQ(it.GetValue(), i);
  }
}

// The walk follows slot order, not insertion order, so 5 comes before 63 although it was inserted
// later. The end index equals the capacity, while a table without slots gives -1.
TEST(HashTable, IterationVisitsEveryEntryAndEndsAtTheCapacity) {
  PointerTable table;
  HashTableIterator<HashTableKey_Pointer, int> it(table);
  EXPECT_EQ(it.Begin(), -1);  // no slots yet
  EXPECT_FALSE(it.IsOnEntry());
  EXPECT_EQ(it.GetValue(), 0);
  table.Insert(HashTableKey_Pointer(FakePointer(4 * 63)), 7);  // home: the last slot
  table.Insert(HashTableKey_Pointer(FakePointer(4 * 5)), 5);
  EXPECT_EQ(it.Begin(), 5);
  EXPECT_EQ(it.Next(), 63);
  EXPECT_EQ(it.GetValue(), 7);
  EXPECT_EQ(it.Next(), 64);
  EXPECT_FALSE(it.IsOnEntry());
  it.GetValue() = 1234;  // writing through the default must not stick
  EXPECT_EQ(it.GetValue(), 0);
  // Clear drops the slots but keeps the capacity figure, so Begin gives -1 again as it did before
  // the first insertion. The iterator stays usable because it refers to the table.
  table.Clear();
  EXPECT_EQ(table.GetCount(), 0);
  EXPECT_EQ(table.GetCapacity(), 64);
  EXPECT_EQ(it.Begin(), -1);
  EXPECT_FALSE(table.Find(HashTableKey_Pointer(FakePointer(4 * 5)), it));
}

TEST(HashTable, InsertDoesNotLookForAnEqualKey) {
  HashTable<HashTableKey_StringId, int> table;
  HashTableKey_StringId key(StringId("Duplicate"));
  table.Insert(key, 1);
  table.Insert(key, 2);
  EXPECT_EQ(table.GetCount(), 2);
  // Takes out just one of the two equal entries, so a second Remove is needed before Find fails.
  table.Remove(key);
  HashTableIterator<HashTableKey_StringId, int> it(table);
  EXPECT_TRUE(table.Find(key, it));
  table.Remove(key);
  EXPECT_FALSE(table.Find(key, it));
}

// Slots are allocated by the first Insert, not by the constructor, so that call can already fail.
// A return value of 0 means nothing was stored. The inner braces limit the failing allocator to
// the calls meant to fail.
TEST(HashTable, FailedAllocationLeavesTheTableUsable) {
  PointerTable table(2);
  {
    FailingAllocator failing;
    EXPECT_EQ(table.Insert(HashTableKey_Pointer(FakePointer(4)), 9), 0);
    EXPECT_EQ(table.GetCount(), 0);
  }
  table.Insert(HashTableKey_Pointer(FakePointer(4)), 1);  // two slots now
  {
    // For 2 slots the limit is 2 - 2 / 3 = 2 in integer division, so the table may fill completely
    // before it has to grow.
    FailingAllocator failing;
    // The second entry fits without growth; the third needs growth, which fails, and finds
    // no free slot.
    table.Insert(HashTableKey_Pointer(FakePointer(8)), 2);
    EXPECT_EQ(table.Insert(HashTableKey_Pointer(FakePointer(12)), 3), 0);
  }
  EXPECT_EQ(table.GetCount(), 2);
  HashTableIterator<HashTableKey_Pointer, int> it(table);
  ASSERT_TRUE(table.Find(HashTableKey_Pointer(FakePointer(8)), it));
  EXPECT_EQ(it.GetValue(), 2);
}

// Random operations against std::unordered_map, the engine's way: Find first, insert only
// when absent. Keys crowd a few homes so that probing, wrapping and home counts all matter.
TEST(HashTable, AgreesWithAStandardMapOverRandomOperations) {
  std::mt19937 random(2024);
  PointerTable table(4);
  std::unordered_map<uintptr_t, int> model;
  HashTableIterator<HashTableKey_Pointer, int> it(table);
  for (int step = 0; step < 30000; step++) {
    // The hash drops the lowest two bits, so up to four different pointers share one full hash and
    // must be told apart by the pointer itself. The factor 64 adds six hashes per home while the
    // capacity is 64 or less. The order in which the random() calls run is unspecified, so the
    // sequence may differ between compilers, but no check depends on it.
    const uintptr_t value = 4 * ((random() % 6) * 64 + (random() % 40)) + (random() % 4);
    const HashTableKey_Pointer key(FakePointer(value));
    switch (random() % 4) {
      case 0:
      case 1:
        // Without this test a repeated key would be stored twice and the count would drift away
        // from the model.
        if (!table.Find(key, it)) {
          table.Insert(key, step);
          model[value] = step;
        }
        break;
      case 2:
        table.Remove(key);
        model.erase(value);
        break;
      case 3: {
        const bool found = table.Find(key, it);
        ASSERT_EQ(found, model.count(value) == 1) << step;
        if (found) {
          ASSERT_EQ(it.GetValue(), model[value]);
          ASSERT_EQ(it.GetKey().GetPointer(), key.GetPointer());
        }
        break;
      }
    }
    ASSERT_EQ(table.GetCount(), static_cast<int>(model.size()));
    // Walking the whole table is costly, so it is done once per 1000 steps. Copying into ordered
    // maps makes slot order irrelevant.
    if (step % 1000 == 0) {
      std::map<uintptr_t, int> walked;
      for (it.Begin(); it.IsOnEntry(); it.Next()) {
        walked[reinterpret_cast<uintptr_t>(it.GetKey().GetPointer())] = it.GetValue();
      }
      const std::map<uintptr_t, int> expected(model.begin(), model.end());
      ASSERT_EQ(walked, expected);
    }
  }
  // The growth limit seen from outside: at least a third of the slots, rounded down, stays free.
  EXPECT_LE(table.GetCount(), table.GetCapacity() - table.GetCapacity() / 3);
}

// Only 300 names are in use over 5000 steps, so most names are inserted, found and removed
// repeatedly, and the table grows along the way.
TEST(HashTable, StringIdKeysAgreeWithAStandardMap) {
  std::mt19937 random(5);
  HashTable<HashTableKey_StringId, int> table;
  std::unordered_map<std::string, int> model;
  HashTableIterator<HashTableKey_StringId, int> it(table);
  for (int step = 0; step < 5000; step++) {
    const std::string name = "state" + std::to_string(random() % 300);
    const HashTableKey_StringId key{StringId(name.c_str())};
    if (random() % 3 == 0) {
      table.Remove(key);
      model.erase(name);
    } else if (!table.Find(key, it)) {
      table.Insert(key, step);
      model[name] = step;
    } else {
      ASSERT_EQ(it.GetValue(), model[name]);
    }
  }
  EXPECT_EQ(table.GetCount(), static_cast<int>(model.size()));
}

}  // namespace
