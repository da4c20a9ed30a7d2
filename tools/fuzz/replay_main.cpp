// Replays files through a fuzz entry point without libFuzzer, so the host test run checks
// every seed and regression input. Arguments are files or folders (read one level deep).
#include <cstdint>
#include <cstdio>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

// Returns false only when the file cannot be opened. The entry point's own result is dropped, so
// an input that breaks the code under test shows by stopping the process.
static bool replay_file(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    std::fprintf(stderr, "replay: cannot open %s\n", path.c_str());
    return false;
  }
  std::vector<uint8_t> bytes;
  uint8_t chunk[4096];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
  std::fclose(f);
  // An empty file is still replayed, as a null pointer with size 0.
  LLVMFuzzerTestOneInput(bytes.empty() ? nullptr : bytes.data(), bytes.size());
  return true;
}

int main(int argc, char** argv) {
  int count = 0;
  bool ok = true;
  for (int i = 1; i < argc; ++i) {
    struct stat st;
    if (stat(argv[i], &st) != 0) {
      std::fprintf(stderr, "replay: no such input %s\n", argv[i]);
      ok = false;
      continue;
    }
    if (S_ISDIR(st.st_mode)) {
      DIR* d = opendir(argv[i]);
      if (!d) continue;
      while (dirent* e = readdir(d)) {
        std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        std::string path = std::string(argv[i]) + "/" + name;
        // Reusing st is fine here because the folder check on the argument is already done.
        // Subfolders fail the regular-file test and are passed over.
        if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
          // The call stands left of && so that the remaining files are still replayed after one
          // has failed.
          ok = replay_file(path) && ok;
          ++count;
        }
      }
      closedir(d);
    } else {
      ok = replay_file(argv[i]) && ok;
      ++count;
    }
  }
  std::printf("replayed %d inputs\n", count);
  return ok ? 0 : 1;
}
