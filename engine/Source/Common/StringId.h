#ifndef ZELMO_STRINGID_H
#define ZELMO_STRINGID_H

#include <cstdint>
#include <cstring>

// An interned, case-insensitive text, compared by pointer: two ids are equal exactly when they
// were made from the same text ignoring ASCII case. The null id stands for the null or empty
// text. An id stays valid for the whole run (until process exit).
class StringId {
 public:
  StringId() : text(nullptr) {}
  // A null or empty text gives the null id.
  StringId(const char* text);

  bool operator==(const StringId& other) const { return text == other.text; }
  bool operator!=(const StringId& other) const { return text != other.text; }

  // The stored text in the letter case first interned; null for the null id.
  const char* GetString() const { return text; }
  // The stored hash (see StringIdTable: it keeps the hash in the four bytes before the text);
  // 0 for the null id. Inline: hash tables ask for it on every lookup.
  uint32_t GetHash() const {
    uint32_t hash = 0;
    if (text) {
      std::memcpy(&hash, text - 4, sizeof(hash));
    }
    return hash;
  }

  bool IsNull() const { return text == nullptr; }

 private:
  const char* text;
};

#endif
