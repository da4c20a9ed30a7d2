#ifndef ZELMO_FILENAME_H
#define ZELMO_FILENAME_H

#include "StringId.h"

// The name of a file or folder, normalised once: every '\' becomes '/' and one trailing '/'
// is dropped. A name made from a text holds a pooled copy (StringPool, shared by reference
// count) until GetStringId interns it for good; a name made from a StringId holds the id.
// Comparison ignores ASCII case.
class Filename {
 public:
  Filename() : pooledText(nullptr) {}
  // A null text gives an empty name.
  Filename(const char* text);
  // The null id gives an empty name.
  Filename(StringId id);
  Filename(const Filename& other);
  Filename& operator=(const Filename& other);
  ~Filename();

  // The text, null for an empty name.
  const char* GetString() const;
  // Interns the text (an empty text gives the null id) and lets go of the pooled copy; from
  // then on the name holds only the id.
  StringId GetStringId();

  bool operator==(const Filename& other) const;
  bool operator!=(const Filename& other) const { return !(*this == other); }

  // The pooled normal form of text; a null text gives the pooled ".". The caller owns one
  // reference.
  static const char* PoolNormalized(const char* text);

 private:
  const char* pooledText;
  StringId permanentText;
};

// The normal form of id's text; the null id gives the id of ".", an empty result the null id.
StringId NormalizePath(StringId id);

// True when text is not null, holds no '\' and does not end in '/'.
bool IsNormalizedPath(const char* text);

#endif
