/*
 * Gives a test its own empty working directory, so that relative paths such as data/music/tune.ogg
 * resolve to files it wrote itself. The constructor switches to the new folder and the destructor
 * switches back and deletes it. The working directory belongs to the whole process, so objects
 * alive together have to end in the reverse order of their making.
 */
#ifndef ZELMO_HEADLESS_TESTS_HEADLESSTESTSUPPORT_H
#define ZELMO_HEADLESS_TESTS_HEADLESSTESTSUPPORT_H

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// A fresh folder under the host's temporary folder, made the working directory while the
// object lives; removed afterwards with everything in it.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::error_code error;
    previous = std::filesystem::current_path(error);
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    folder = std::filesystem::temp_directory_path(error) /
             ("zelmo-headless-" + std::to_string(ticks) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(folder, error);
    std::filesystem::current_path(folder, error);
  }
  ~ScratchFolder() {
    std::error_code error;
    // Leaving comes before removing, because Windows does not delete a folder that is a process's
    // working directory.
    std::filesystem::current_path(previous, error);
    std::filesystem::remove_all(folder, error);
  }

  // Writes a file at a path relative to the folder, making its parent folders.
  void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
    const std::filesystem::path full = folder / path;
    std::error_code error;
    std::filesystem::create_directories(full.parent_path(), error);
    // Binary mode keeps line feed bytes from being translated on Windows; an existing file is
    // replaced.
    std::ofstream out(full, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
  void Write(const std::string& path, const std::string& text) {
    Write(path, std::vector<uint8_t>(text.begin(), text.end()));
  }
  void MakeFolder(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(folder / path, error);
  }
  std::vector<uint8_t> Read(const std::string& path) const {
    // A file that cannot be opened reads as no bytes, the same as an empty one.
    std::ifstream in(folder / path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>());
  }
  std::string PathOf(const std::string& path) const { return (folder / path).string(); }

 private:
  static inline int counter = 0;
  std::filesystem::path previous;
  std::filesystem::path folder;
};

#endif
