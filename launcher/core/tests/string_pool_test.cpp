/*
 * Checks a string pool that stores a text once and names it by a 64-bit handle, from its helper
 * functions up to a long random run. Most tests use a fixture that opens a pool with one shared
 * set of settings and closes it afterwards; tests of other settings open a second pool themselves.
 * Texts go in through inject and are read back by handle, while the pool's own fields show when
 * tables, handles, chunks and blocks grow or are reused.
 */
#include "string_pool.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

// The last four values are the entry capacity (256), block capacity (32), block size (4096) and
// smallest chunk (16). The growth and reuse tests below count on these numbers.
const string_pool_config_t kLauncherConfig = {0, 0, 32, 32, 256, 32, 4096, 16};

class StringPoolTest : public ::testing::Test {
 protected:
  // A failed ASSERT_TRUE here makes the framework skip the test body, so no test runs on a pool
  // that did not open.
  void SetUp() override { ASSERT_TRUE(string_pool_init(&pool_, &kLauncherConfig)); }
  void TearDown() override { string_pool_term(&pool_); }
  uint64_t inject(const std::string& s) {
    return string_pool_inject(&pool_, s.data(), static_cast<int>(s.size()));
  }
  string_pool_t pool_;
};

TEST(StringPoolHelpers, NextPowerOfTwo) {
  // Zero gives 1 and a power of two stays as it is. 0x80000000 is the largest power that fits in
  // 32 bits, so it must not wrap to 0.
  const uint32_t cases[][2] = {{0, 1},     {1, 1},     {2, 2},     {3, 4},
                               {255, 256}, {256, 256}, {257, 512}, {0x80000000u, 0x80000000u}};
  for (const auto& c : cases) EXPECT_EQ(string_pool_next_pow2(c[0]), c[1]) << c[0];
}

TEST(StringPoolHelpers, HashTakesBytesAsSigned) {
  struct Case {
    std::string text;
    uint32_t expected;
  };
  // The hash starts at 5381, and for each byte multiplies by 33 and XORs the byte in: "a" gives
  // 177573 ^ 97 = 177604. Bytes from 0x80 up must widen as signed values, so 0xFF enters as
  // 0xFFFFFFFF; taken as unsigned it would enter as 0x000000FF and give another hash.
  const Case cases[] = {
      {"", 5381u},
      {"a", (5381u * 33u) ^ 97u},
      {"ab", (((5381u * 33u) ^ 97u) * 33u) ^ 98u},
      {"\xff", (5381u * 33u) ^ 0xFFFFFFFFu},  // sign-extended byte
      {"\x80", (5381u * 33u) ^ 0xFFFFFF80u},
  };
  for (const Case& c : cases)
    EXPECT_EQ(string_pool_hash(c.text.data(), static_cast<int>(c.text.size()), 0), c.expected);
  // With the flag set, lower case is hashed as upper case, so spellings that differ only in case
  // share a hash.
  EXPECT_EQ(string_pool_hash("abc", 3, 1), string_pool_hash("ABC", 3, 0));
}

TEST_F(StringPoolTest, ConfigIsRaisedToItsMinimums) {
  string_pool_t pool;
  // Capacities rise to a power of two: 100 to 128 and 3 to 4. Block size and chunk minimum end
  // higher than that, at 256 and 8. The slot table has two slots per entry, 2 * 128 = 256.
  const string_pool_config_t odd = {0, 0, 32, 32, 100, 3, 100, 3};
  ASSERT_TRUE(string_pool_init(&pool, &odd));
  EXPECT_EQ(pool.config.entry_capacity, 128u);
  EXPECT_EQ(pool.slot_capacity, 256);
  EXPECT_EQ(pool.config.block_capacity, 4u);
  EXPECT_EQ(pool.config.block_size, 256u);
  EXPECT_EQ(pool.config.min_length, 8u);
  string_pool_term(&pool);

  // A null config (every field 0) still gives a pool whose handles name their texts.
  ASSERT_TRUE(string_pool_init(&pool, nullptr));
  // One entry is too few for the two texts that follow, so the second inject has to make room
  // while the first handle stays valid.
  EXPECT_EQ(pool.config.entry_capacity, 1u);
  uint64_t a = string_pool_inject(&pool, "one", 3);
  uint64_t b = string_pool_inject(&pool, "two", 3);
  ASSERT_NE(a, 0u);
  ASSERT_NE(b, 0u);
  EXPECT_NE(a, b);
  EXPECT_STREQ(string_pool_cstr(&pool, a), "one");
  EXPECT_STREQ(string_pool_cstr(&pool, b), "two");
  string_pool_term(&pool);
}

TEST_F(StringPoolTest, SameTextSameHandleAndCaseMatters) {
  uint64_t a = inject("/data/font.fnt");
  EXPECT_EQ(inject("/data/font.fnt"), a);
  uint64_t b = inject("/data/Font.fnt");
  EXPECT_NE(a, b);
  EXPECT_STREQ(string_pool_cstr(&pool_, a), "/data/font.fnt");
  EXPECT_STREQ(string_pool_cstr(&pool_, b), "/data/Font.fnt");
  EXPECT_EQ(pool_.entry_count, 2);
  // Inject does not count references.
  EXPECT_EQ(string_pool_entry(&pool_, a)->refcount, 0);
}

TEST_F(StringPoolTest, IgnoreCaseConfigFoldsAscii) {
  string_pool_t pool;
  string_pool_config_t config = kLauncherConfig;
  config.ignore_case = 1;
  ASSERT_TRUE(string_pool_init(&pool, &config));
  uint64_t a = string_pool_inject(&pool, "Data/Font", 9);
  EXPECT_EQ(string_pool_inject(&pool, "dATA/fONT", 9), a);
  EXPECT_NE(string_pool_inject(&pool, "Data/Fonts", 10), a);
  EXPECT_STREQ(string_pool_cstr(&pool, a), "Data/Font");  // the first spelling is kept
  string_pool_term(&pool);
}

TEST_F(StringPoolTest, LengthBoundsTheTextAndBadArgumentsGiveZero) {
  EXPECT_EQ(string_pool_inject(&pool_, nullptr, 3), 0u);
  EXPECT_EQ(string_pool_inject(&pool_, "abc", -1), 0u);
  uint64_t ab = string_pool_inject(&pool_, "abc", 2);
  EXPECT_STREQ(string_pool_cstr(&pool_, ab), "ab");
  uint64_t empty = string_pool_inject(&pool_, "", 0);
  ASSERT_NE(empty, 0u);
  EXPECT_STREQ(string_pool_cstr(&pool_, empty), "");
  // Bytes after an embedded zero count: "a\0b" and "a\0c" are different texts.
  EXPECT_NE(string_pool_inject(&pool_, "a\0b", 3), string_pool_inject(&pool_, "a\0c", 3));
  EXPECT_EQ(string_pool_cstr(&pool_, 0), nullptr);
  EXPECT_EQ(string_pool_incref(&pool_, 0), 0);
}

TEST_F(StringPoolTest, HandleLayoutIsGenerationOverIndexPlusOne) {
  uint64_t first = inject("first");
  uint64_t second = inject("second");
  // The low 32 bits hold the index plus one, the high 32 bits the generation, which starts at 1.
  // The second text has index 1, so its handle is 0x0000000100000002.
  EXPECT_EQ(first, (1ull << 32) | 1u);
  EXPECT_EQ(second, (1ull << 32) | 2u);
  EXPECT_EQ(string_pool_handle_index(&pool_, second), 1);
  EXPECT_EQ(string_pool_handle_counter(&pool_, second), 1u);
  EXPECT_EQ(string_pool_make_handle(&pool_, 1, 1), second);
  // A handle past the ones ever taken, or with a wrong generation, names nothing.
  EXPECT_EQ(string_pool_cstr(&pool_, string_pool_make_handle(&pool_, 5, 1)), nullptr);
  EXPECT_EQ(string_pool_cstr(&pool_, string_pool_make_handle(&pool_, 1, 2)), nullptr);
}

TEST_F(StringPoolTest, DiscardRules) {
  uint64_t kept = inject("kept");
  EXPECT_EQ(string_pool_incref(&pool_, kept), 1);
  string_pool_discard(&pool_, kept);  // count 1: nothing happens
  EXPECT_STREQ(string_pool_cstr(&pool_, kept), "kept");
  EXPECT_EQ(string_pool_incref(&pool_, kept), 2);
  EXPECT_EQ(string_pool_decref(&pool_, kept), 1);
  EXPECT_EQ(string_pool_decref(&pool_, kept), 0);
  EXPECT_EQ(string_pool_decref(&pool_, kept), 0);  // never below zero
  EXPECT_STREQ(string_pool_cstr(&pool_, kept), "kept") << "decref alone never removes";
  string_pool_discard(&pool_, kept);
  EXPECT_EQ(string_pool_cstr(&pool_, kept), nullptr);
  // A dead handle also reports 0, so a 0 from these calls does not tell whether the text still
  // exists; string_pool_cstr does.
  EXPECT_EQ(string_pool_incref(&pool_, kept), 0);
  EXPECT_EQ(string_pool_decref(&pool_, kept), 0);
  EXPECT_EQ(pool_.entry_count, 0);
  string_pool_discard(&pool_, kept);  // a stale handle: nothing
  // The text comes back with a new handle.
  uint64_t again = inject("kept");
  EXPECT_NE(again, kept);
  EXPECT_STREQ(string_pool_cstr(&pool_, again), "kept");
}

TEST_F(StringPoolTest, ReusedHandleIndexGetsANewGeneration) {
  // Freed handles are reused once every handle of the array has been taken.
  std::vector<uint64_t> handles;
  // 256 texts take every handle of the first array, so after the discard the only free one is that
  // of text7.
  for (int i = 0; i < 256; ++i) handles.push_back(inject("text" + std::to_string(i)));
  uint64_t old = handles[7];
  string_pool_discard(&pool_, old);
  uint64_t fresh = inject("a newcomer");
  // Both handles share an index; only the generation, now 2 where it was 1, keeps the old one from
  // naming the new text.
  EXPECT_EQ(string_pool_handle_index(&pool_, fresh), string_pool_handle_index(&pool_, old));
  EXPECT_EQ(string_pool_handle_counter(&pool_, fresh), 2u);
  EXPECT_EQ(string_pool_cstr(&pool_, old), nullptr);
  EXPECT_STREQ(string_pool_cstr(&pool_, fresh), "a newcomer");
  // The moved last entry is still reachable by its handle and by its text.
  EXPECT_STREQ(string_pool_cstr(&pool_, handles[255]), "text255");
  EXPECT_EQ(inject("text255"), handles[255]);
  // With the free list empty the handle array doubles.
  uint64_t next = inject("one more");
  EXPECT_EQ(string_pool_handle_index(&pool_, next), 256);
  EXPECT_EQ(pool_.handle_capacity, 512);
}

TEST_F(StringPoolTest, SlotTableDoublesBeforeTheInsertAt342Texts) {
  std::vector<uint64_t> handles;
  // Two thirds of 512 is 341.33. Growth is decided before an insert, on the texts already stored:
  // the 342nd insert sees 341 and leaves the table alone, the 343rd sees 342 and doubles it.
  for (int i = 0; i < 342; ++i) handles.push_back(inject("/data/file" + std::to_string(i)));
  EXPECT_EQ(pool_.slot_capacity, 512);
  EXPECT_EQ(pool_.entry_capacity, 512);
  // Looking up a stored text never grows anything.
  EXPECT_EQ(inject("/data/file0"), handles[0]);
  EXPECT_EQ(pool_.slot_capacity, 512);
  handles.push_back(inject("/data/file342"));
  EXPECT_EQ(pool_.slot_capacity, 1024);
  // A stored text counts once in the home counts, so their sum must equal the number of texts. One
  // lost or counted twice while the table doubled would show here.
  int home_total = 0;
  for (int i = 0; i < pool_.slot_capacity; ++i) home_total += pool_.slots[i].home_count;
  EXPECT_EQ(home_total, 343);
  for (int i = 0; i < 343; ++i) {
    std::string text = "/data/file" + std::to_string(i);
    ASSERT_EQ(inject(text), handles[static_cast<size_t>(i)]) << text;
    ASSERT_STREQ(string_pool_cstr(&pool_, handles[static_cast<size_t>(i)]), text.c_str());
  }
  EXPECT_EQ(pool_.entry_count, 343);
}

TEST_F(StringPoolTest, ChunksAreReusedBySizeClass) {
  // A chunk takes the text length plus 5 bytes, rounded up to a power of two: 105 gives 128, and 4
  // + 5 = 9 gives 16.
  uint64_t big = inject(std::string(100, 'x'));  // 105 bytes: a 128-byte chunk
  const char* big_text = string_pool_cstr(&pool_, big);
  EXPECT_EQ(string_pool_entry(&pool_, big)->chunk_size, 128u);
  uint64_t small = inject("tiny");  // 9 bytes: the 16-byte minimum
  EXPECT_EQ(string_pool_entry(&pool_, small)->chunk_size, 16u);
  string_pool_discard(&pool_, big);
  // A 16-byte need does not take the free 128-byte chunk (not below twice its size)...
  uint64_t small2 = inject("tiny2");
  EXPECT_NE(string_pool_cstr(&pool_, small2), big_text);
  // ...a text of the same class does.
  uint64_t big2 = inject(std::string(90, 'y'));
  EXPECT_EQ(string_pool_cstr(&pool_, big2), big_text);
}

TEST_F(StringPoolTest, LargeTextsGetABlockOfTheirOwn) {
  std::string large(10000, 'L');
  uint64_t h = inject(large);
  ASSERT_NE(h, 0u);
  EXPECT_EQ(string_pool_entry(&pool_, h)->chunk_size, 16384u);
  EXPECT_EQ(std::string(string_pool_cstr(&pool_, h)), large);
  // Many small texts spill over into further blocks and the block table doubles.
  std::vector<uint64_t> handles;
  // Each text has 14 to 17 characters and takes a 32-byte chunk, so a 4096-byte block holds at
  // most 128 of them. 4000 texts need at least 32 blocks, which with the large text's block passes
  // the initial 32.
  for (int i = 0; i < 4000; ++i) handles.push_back(inject("block filler " + std::to_string(i)));
  EXPECT_GT(pool_.block_count, 32);
  EXPECT_GE(pool_.block_capacity, pool_.block_count);
  for (int i = 0; i < 4000; ++i)
    ASSERT_EQ(std::string(string_pool_cstr(&pool_, handles[static_cast<size_t>(i)])),
              "block filler " + std::to_string(i));
}

TEST_F(StringPoolTest, StoredHashByPointer) {
  uint64_t h = inject("hash me");
  const char* text = string_pool_cstr(&pool_, h);
  EXPECT_EQ(string_pool_text_hash(&pool_, text), string_pool_hash("hash me", 7, 0));
  // The same characters at another address give 0, because the lookup goes by pointer and not by
  // content.
  const char outside[] = "hash me";
  EXPECT_EQ(string_pool_text_hash(&pool_, outside), 0u);
  EXPECT_EQ(string_pool_text_hash(&pool_, nullptr), 0u);
}

// Random injects, reference changes and discards against a model kept in a std::unordered_map.
TEST_F(StringPoolTest, DifferentialAgainstAModel) {
  struct Model {
    uint64_t handle;
    int refcount;
  };
  std::unordered_map<std::string, Model> model;
  std::unordered_set<uint64_t> stale;
  std::mt19937 rng(12345);
  // The run of q's varies the length: n = 10 gives "/m/qqq10".
  auto text_of = [](unsigned n) { return "/m/" + std::string(n % 7, 'q') + std::to_string(n); };

  for (int step = 0; step < 40000; ++step) {
    const std::string text = text_of(rng() % 900);
    auto it = model.find(text);
    switch (rng() % 6) {
      case 0:
      case 1: {
        uint64_t h = inject(text);
        ASSERT_NE(h, 0u);
        if (it != model.end()) {
          ASSERT_EQ(h, it->second.handle) << text;
        } else {
          // A reused index carries a new generation, so a discarded handle must not return; 40000
          // steps cannot use up 32 bits of generations.
          ASSERT_EQ(stale.count(h), 0u) << "a handle came back";
          model[text] = {h, 0};
        }
        break;
      }
      case 2:
        if (it != model.end()) {
          // The model's count goes up inside the assertion, so taking out the check would also
          // break the model.
          ASSERT_EQ(string_pool_incref(&pool_, it->second.handle), ++it->second.refcount);
        }
        break;
      case 3:
        if (it != model.end()) {
          if (it->second.refcount > 0) --it->second.refcount;
          ASSERT_EQ(string_pool_decref(&pool_, it->second.handle), it->second.refcount);
        }
        break;
      default:
        if (it != model.end()) {
          // Discard is called whatever the count is. With references left the pool must ignore it,
          // and the model keeps the text so that later steps notice if it did not.
          string_pool_discard(&pool_, it->second.handle);
          if (it->second.refcount == 0) {
            stale.insert(it->second.handle);
            model.erase(it);
          }
        }
        break;
    }
    // The full comparison walks all live texts, stale handles and slots, so it runs only at step 0
    // and every 997 steps, 41 times in all.
    if (step % 997 == 0) {
      ASSERT_EQ(pool_.entry_count, static_cast<int>(model.size()));
      for (const auto& [t, m] : model) ASSERT_STREQ(string_pool_cstr(&pool_, m.handle), t.c_str());
      for (uint64_t s : stale) ASSERT_EQ(string_pool_cstr(&pool_, s), nullptr);
      int home_total = 0;
      for (int i = 0; i < pool_.slot_capacity; ++i) home_total += pool_.slots[i].home_count;
      ASSERT_EQ(home_total, pool_.entry_count);
    }
  }
}

}  // namespace
