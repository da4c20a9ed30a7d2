// Small file helpers shared by the launcher's data tools. Every tool reports its failures on
// stderr with its own name in front and ends with exit code 1; nothing here throws.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Reads a whole file. Returns false (and leaves bytes empty) when it cannot be opened or read.
inline bool tool_read_file(const std::string& path, std::vector<uint8_t>& bytes) {
  bytes.clear();
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  uint8_t chunk[65536];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0)
    bytes.insert(bytes.end(), chunk, chunk + n);
  const bool ok = !std::ferror(f);
  std::fclose(f);
  if (!ok) bytes.clear();
  return ok;
}

// Writes a whole file, replacing it. Returns false when any byte could not be written.
inline bool tool_write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  ok = (std::fclose(f) == 0) && ok;
  return ok;
}

// Splits a settings text into lines of blank-separated words, dropping comments (from a word
// that starts with "#" to the line's end) and empty lines. Each line keeps its 1-based line number
// for messages.
struct tool_line_t {
  int number;
  std::vector<std::string> words;
};

inline std::vector<tool_line_t> tool_split_lines(const std::string& text) {
  std::vector<tool_line_t> lines;
  size_t start = 0;
  int number = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    ++number;
    std::string line = text.substr(start, end - start);
    // A comment starts at a "#" that begins a word, so "G#5" stays a word.
    for (size_t h = 0; h < line.size(); ++h) {
      if (line[h] == '#' && (h == 0 || line[h - 1] == ' ' || line[h - 1] == '\t')) {
        line.erase(h);
        break;
      }
    }
    tool_line_t entry{number, {}};
    size_t i = 0;
    while (i < line.size()) {
      while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
      size_t j = i;
      while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
      if (j > i) entry.words.push_back(line.substr(i, j - i));
      i = j;
    }
    if (!entry.words.empty()) lines.push_back(entry);
    start = end + 1;
  }
  return lines;
}

// Parses a whole decimal integer within [low, high]. Returns false for anything else.
inline bool tool_parse_int(const std::string& word, long low, long high, long& value) {
  if (word.empty() || word.size() > 18) return false;
  size_t i = (word[0] == '-') ? 1 : 0;
  if (i == word.size()) return false;
  long v = 0;
  for (; i < word.size(); ++i) {
    if (word[i] < '0' || word[i] > '9') return false;
    v = v * 10 + (word[i] - '0');
  }
  if (word[0] == '-') v = -v;
  if (v < low || v > high) return false;
  value = v;
  return true;
}
