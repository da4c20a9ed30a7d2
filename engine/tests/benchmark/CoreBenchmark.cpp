// StringId interning and lookup, and HashTable find, each beside std::unordered_map doing the
// same work (case-insensitive texts for the ids, pointer-compared ids for the table).

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "HashTable.h"
#include "HashTableKey_StringId.h"
#include "StringId.h"
#include "StringIdTable.h"

namespace {

// Each benchmark reports iterations times this number as its item count, so the printed rate is
// per text or key, not per round.
const int kTexts = 1000;

// The numbers i * 7919 differ for each i, so the texts are distinct, and the largest, 999 * 7919 =
// 7911081, fits an int. The same prefix gives the same texts on each call.
std::vector<std::string> MakeTexts(const char* prefix) {
  std::vector<std::string> texts;
  for (int i = 0; i < kTexts; i++) {
    texts.push_back(std::string(prefix) + std::to_string(i * 7919) + "_state");
  }
  return texts;
}

// Must fold the same letters as FoldedEqual, or texts that compare equal could land in different
// buckets and be missed. From the start value 5381, 'a' folds to 65 and gives 5381 * 33 ^ 65 =
// 177636, the same as 'A'.
struct FoldedHash {
  size_t operator()(const std::string& text) const {
    uint32_t h = 5381;
    for (char c : text) {
      // Going through signed char makes bytes from 0x80 up negative whether or not plain char is
      // signed, so the hash does not depend on the platform.
      int v = static_cast<signed char>(c);
      if (v >= 'a' && v <= 'z') v -= 32;
      h = h * 33 ^ static_cast<uint32_t>(v);
    }
    return h;
  }
};

// Folds a to z only, byte by byte. The length check comes first because the loop indexes both
// texts by the size of one.
struct FoldedEqual {
  bool operator()(const std::string& a, const std::string& b) const {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); i++) {
      char x = a[i], y = b[i];
      if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
      if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
      if (x != y) return false;
    }
    return true;
  }
};

typedef std::unordered_map<std::string, const char*, FoldedHash, FoldedEqual> TextMap;

// Interning texts not yet held (a fresh table each round).
void BM_StringIdIntern(benchmark::State& state) {
  const std::vector<std::string> texts = MakeTexts("Intern_");
  for (auto _ : state) {
    // Built and destroyed inside the timed loop, so setup and release count too, as they do for
    // the map in BM_UnorderedMapIntern.
    StringIdTable table;
    for (const std::string& text : texts) benchmark::DoNotOptimize(table.GetStringId(text.c_str()));
  }
  state.SetItemsProcessed(state.iterations() * kTexts);
}
BENCHMARK(BM_StringIdIntern);

void BM_UnorderedMapIntern(benchmark::State& state) {
  const std::vector<std::string> texts = MakeTexts("Intern_");
  for (auto _ : state) {
    TextMap map;
    for (const std::string& text : texts) {
      // Passing the C string makes the map measure and copy the text, since GetStringId is also
      // given no more than a pointer.
      auto result = map.emplace(text.c_str(), nullptr);
      benchmark::DoNotOptimize(result.first->first.c_str());
    }
  }
  state.SetItemsProcessed(state.iterations() * kTexts);
}
BENCHMARK(BM_UnorderedMapIntern);

// Interning texts already held, in other letter case (lookup hits).
void BM_StringIdLookupHit(benchmark::State& state) {
  const std::vector<std::string> texts = MakeTexts("Lookup_");
  // Only the prefix changes case, the "_state" tail stays as it is; that is enough to make each
  // hit depend on folding.
  const std::vector<std::string> upper = MakeTexts("LOOKUP_");
  StringIdTable table;
  for (const std::string& text : texts) table.GetStringId(text.c_str());
  for (auto _ : state) {
    for (const std::string& text : upper) benchmark::DoNotOptimize(table.GetStringId(text.c_str()));
  }
  state.SetItemsProcessed(state.iterations() * kTexts);
}
BENCHMARK(BM_StringIdLookupHit);

void BM_UnorderedMapLookupHit(benchmark::State& state) {
  const std::vector<std::string> texts = MakeTexts("Lookup_");
  const std::vector<std::string> upper = MakeTexts("LOOKUP_");
  TextMap map;
  for (const std::string& text : texts) map.emplace(text, nullptr);
  for (auto _ : state) {
    for (const std::string& text : upper) {
      auto found = map.find(std::string(text.c_str()));
      benchmark::DoNotOptimize(found);
    }
  }
  state.SetItemsProcessed(state.iterations() * kTexts);
}
BENCHMARK(BM_UnorderedMapLookupHit);

// HashTable find over StringId keys, hits and misses.
template <bool Hit>
void BM_HashTableFind(benchmark::State& state) {
  const std::vector<std::string> present = MakeTexts("Present_");
  const std::vector<std::string> absent = MakeTexts("Absent_");
  HashTable<HashTableKey_StringId, int> table;
  std::vector<HashTableKey_StringId> keys;
  for (int i = 0; i < kTexts; i++) {
    table.Insert(HashTableKey_StringId(StringId(present[i].c_str())), i);
    // The ids are made here, before the timed loop, so only Find is measured. For misses they come
    // from texts that were not inserted.
    keys.push_back(HashTableKey_StringId(StringId((Hit ? present : absent)[i].c_str())));
  }
  HashTableIterator<HashTableKey_StringId, int> it(table);
  for (auto _ : state) {
    for (const HashTableKey_StringId& key : keys) benchmark::DoNotOptimize(table.Find(key, it));
  }
  state.SetItemsProcessed(state.iterations() * kTexts);
}
BENCHMARK_TEMPLATE(BM_HashTableFind, true)->Name("BM_HashTableFindHit");
BENCHMARK_TEMPLATE(BM_HashTableFind, false)->Name("BM_HashTableFindMiss");

// Hands the map the id's own hash; equality is left to std::equal_to, which uses the == of
// StringId.
struct IdHash {
  size_t operator()(StringId id) const { return id.GetHash(); }
};

template <bool Hit>
void BM_UnorderedMapFind(benchmark::State& state) {
  const std::vector<std::string> present = MakeTexts("Present_");
  const std::vector<std::string> absent = MakeTexts("Absent_");
  std::unordered_map<StringId, int, IdHash> map;
  std::vector<StringId> keys;
  for (int i = 0; i < kTexts; i++) {
    map.emplace(StringId(present[i].c_str()), i);
    keys.push_back(StringId((Hit ? present : absent)[i].c_str()));
  }
  for (auto _ : state) {
    for (const StringId& key : keys) benchmark::DoNotOptimize(map.find(key));
  }
  state.SetItemsProcessed(state.iterations() * kTexts);
}
BENCHMARK_TEMPLATE(BM_UnorderedMapFind, true)->Name("BM_UnorderedMapFindHit");
BENCHMARK_TEMPLATE(BM_UnorderedMapFind, false)->Name("BM_UnorderedMapFindMiss");

}  // namespace

BENCHMARK_MAIN();
