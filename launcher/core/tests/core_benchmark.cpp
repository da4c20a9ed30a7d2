// Lookup costs: injecting an already stored text (hash and compare, no allocation) and a
// file-system lookup over a mount the size of the launcher's data.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "string_pool.h"
#include "vfs.h"

static void BM_StringPoolLookupStored(benchmark::State& state) {
  const string_pool_config_t config = {0, 0, 32, 32, 256, 32, 4096, 16};
  string_pool_t pool;
  string_pool_init(&pool, &config);
  std::vector<std::string> texts;
  for (int i = 0; i < state.range(0); ++i)
    texts.push_back("/data/previews/episode" + std::to_string(i) + ".png");
  for (const std::string& t : texts)
    string_pool_inject(&pool, t.data(), static_cast<int>(t.size()));
  size_t i = 0;
  for (auto _ : state) {
    const std::string& t = texts[i++ % texts.size()];
    benchmark::DoNotOptimize(string_pool_inject(&pool, t.data(), static_cast<int>(t.size())));
  }
  string_pool_term(&pool);
}
BENCHMARK(BM_StringPoolLookupStored)->Arg(32)->Arg(1000);

static void BM_VfsFindMissing(benchmark::State& state) {
  vfs_create(nullptr);
  for (auto _ : state) {
    vfs_file_t file;
    benchmark::DoNotOptimize(vfs_find(&file, "/data/not/there.png"));
  }
  vfs_destroy();
}
BENCHMARK(BM_VfsFindMissing);

BENCHMARK_MAIN();
