/*
 * Reads whole files for the tests, as bytes or as text: ReadDataFile takes a path relative to
 * TARNBY_DATA_DIR, ReadText a path used as given.
 */
#ifndef TARNBY_SOUND_TESTS_TEST_FILES_H
#define TARNBY_SOUND_TESTS_TEST_FILES_H

// The generated files under test, read whole.

#include <cstdint>
#include <string>
#include <vector>

#include "tool_files.h"

inline std::vector<uint8_t> ReadDataFile(const std::string& relative) {
  std::vector<uint8_t> bytes;
  tool_read_file(std::string(TARNBY_DATA_DIR) + "/" + relative, bytes);
  return bytes;
}

inline std::string ReadText(const std::string& path) {
  std::vector<uint8_t> bytes;
  tool_read_file(path, bytes);
  return std::string(bytes.begin(), bytes.end());
}

#endif
