#ifndef ZELMO_TESTS_ARCHIVEBYTES_H
#define ZELMO_TESTS_ARCHIVEBYTES_H

#include <cstdint>
#include <string>
#include <vector>

// Hand-made archive bytes for the cases the packer refuses to write: records in any order and
// with any numbers, little-endian as the engine reads them.
class ArchiveBytes {
 public:
  ArchiveBytes& Magic(const std::string& magic = "ZELMO_ARCHIVE") {
    bytes.insert(bytes.end(), magic.begin(), magic.end());
    return *this;
  }
  ArchiveBytes& Int(int32_t value) {
    const uint32_t v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; i++) {
      bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    return *this;
  }
  ArchiveBytes& Name(const std::string& name) {
    Int(static_cast<int32_t>(name.size()));
    bytes.insert(bytes.end(), name.begin(), name.end());
    return *this;
  }
  ArchiveBytes& Raw(const std::string& text) {
    bytes.insert(bytes.end(), text.begin(), text.end());
    return *this;
  }
  // A file record.
  ArchiveBytes& File(const std::string& name, int32_t offset, int32_t size) {
    return Name(name).Int(offset).Int(size);
  }
  int32_t Size() const { return static_cast<int32_t>(bytes.size()); }
  // Writes value over the int at byte position at.
  ArchiveBytes& Patch(int32_t at, int32_t value) {
    const uint32_t v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; i++) {
      bytes[static_cast<size_t>(at + i)] = static_cast<uint8_t>(v >> (8 * i));
    }
    return *this;
  }

  std::vector<uint8_t> bytes;
};

#endif
