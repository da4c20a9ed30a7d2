#include "StringId.h"

#include <cstring>

#include "StringIdTable.h"

StringId::StringId(const char* text)
    : text(text && text[0] ? StringIdTable::GetInstance().GetStringId(text) : nullptr) {}

uint32_t StringId::GetHash() const {
  if (!text) {
    return 0;
  }
  uint32_t hash;
  std::memcpy(&hash, text - 4, sizeof(hash));
  return hash;
}
