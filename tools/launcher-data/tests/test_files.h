// Paths of the generated launcher data and a whole-file reader for the tests.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

inline std::string data_path(const std::string& name) {
  return std::string(LAUNCHER_DATA_DIR) + "/" + name;
}

inline std::vector<uint8_t> read_bytes(const std::string& path) {
  std::vector<uint8_t> bytes;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return bytes;
  uint8_t chunk[65536];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0)
    bytes.insert(bytes.end(), chunk, chunk + n);
  std::fclose(f);
  return bytes;
}

// The 26 preview files in menu order.
inline std::vector<std::string> preview_names() {
  std::vector<std::string> names;
  for (int n = 1; n <= 25; ++n) {
    names.push_back("ep" + std::to_string(n) + ".png");
    if (n == 20) names.push_back("ep20b.png");
  }
  return names;
}
