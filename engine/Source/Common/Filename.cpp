/*
 * Brings path texts to one normal form and keeps each name either as a counted pool string or as a
 * permanent id, never as both. A non-null pooledText stands for one reference owned by the object:
 * copying adds one, while destruction, assignment of another text and GetStringId give it back.
 */
#include "Filename.h"

#include <cstdlib>
#include <cstring>

#include "StringPool.h"
#include "SystemSeam.h"

namespace {

// Lets texts already in normal form skip the heap copy; text must not be null.
bool IsNormal(const char* text) {
  if (std::strchr(text, '\\')) {
    return false;
  }
  const size_t length = std::strlen(text);
  return length == 0 || text[length - 1] != '/';
}

// A heap copy in normal form, or null when memory ran out. Free with SystemSeam::Free.
char* NormalizedCopy(const char* text) {
  const size_t length = std::strlen(text);
  char* copy = static_cast<char*>(SystemSeam::Allocate(length + 1, 1));
  if (!copy) {
    return nullptr;
  }
  for (size_t i = 0; i <= length; i++) {
    copy[i] = text[i] == '\\' ? '/' : text[i];
  }
  if (length > 0 && copy[length - 1] == '/') {
    copy[length - 1] = 0;
  }
  return copy;
}

bool EqualIgnoringCase(const char* a, const char* b) {
  for (;; a++, b++) {
    char x = *a;
    char y = *b;
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
    if (x != y) {
      return false;
    }
    if (x == 0) {
      return true;
    }
  }
}

}  // namespace

Filename::Filename(const char* text)
    : pooledText(text ? PoolNormalized(text) : nullptr), permanentText() {}

// The null id is caught here because NormalizePath would turn it into ".".
Filename::Filename(StringId id)
    : pooledText(nullptr), permanentText(id.IsNull() ? StringId() : NormalizePath(id)) {}

Filename::Filename(const Filename& other)
    : pooledText(other.pooledText), permanentText(other.permanentText) {
  StringPool::AddRef(pooledText);
}

Filename& Filename::operator=(const Filename& other) {
  permanentText = other.permanentText;
  // Skipping equal pointers also keeps self-assignment from releasing a text it still needs.
  if (pooledText != other.pooledText) {
    StringPool::ReleaseString(pooledText);
    pooledText = other.pooledText;
    StringPool::AddRef(pooledText);
  }
  return *this;
}

Filename::~Filename() {
  StringPool::ReleaseString(pooledText);
}

const char* Filename::GetString() const {
  return pooledText ? pooledText : permanentText.GetString();
}

StringId Filename::GetStringId() {
  if (pooledText) {
    // The id is made from the pooled text, so this must come before the release. Pointers obtained
    // earlier from GetString are no longer kept alive by this name.
    permanentText = StringId(pooledText);
    StringPool::ReleaseString(pooledText);
    pooledText = nullptr;
  }
  return permanentText;
}

bool Filename::operator==(const Filename& other) const {
  // Two empty names meet here and are equal through their null ids.
  if (!pooledText && !other.pooledText) {
    return permanentText == other.permanentText;
  }
  if (pooledText == other.pooledText) {
    return true;
  }
  // Reached when at least one side is pooled, so a pooled name can equal one holding an id. An
  // empty name has null text and matches neither.
  const char* mine = GetString();
  const char* theirs = other.GetString();
  if (mine && theirs) {
    return EqualIgnoringCase(mine, theirs);
  }
  return false;
}

const char* Filename::PoolNormalized(const char* text) {
  if (!text) {
    return StringPool::GetString(".");
  }
  if (IsNormal(text)) {
    return StringPool::GetString(text);
  }
  char* copy = NormalizedCopy(text);
  // Out of memory, a name built from this text ends up empty.
  if (!copy) {
    return nullptr;
  }
  const char* pooled = StringPool::GetString(copy);
  SystemSeam::Free(copy);
  return pooled;
}

StringId NormalizePath(StringId id) {
  if (id.IsNull()) {
    return StringId(".");
  }
  if (IsNormal(id.GetString())) {
    return id;
  }
  char* copy = NormalizedCopy(id.GetString());
  if (!copy) {
    return StringId();
  }
  const StringId normal(copy);
  SystemSeam::Free(copy);
  return normal;
}

bool IsNormalizedPath(const char* text) {
  return text && IsNormal(text);
}
