/*
 * Splits a text into words in one pass from left to right and files each word as an id in one of
 * two lists, which the lookups then scan or index. Both constructors hand their text to Parse, and
 * a later Parse adds to the same lists.
 */
#include "CommandLine.h"

#include <cstring>

#include "Platform.h"
#include "SystemSeam.h"

namespace {

// The StringId of text[0 .. length - 1]; the null id for an empty word.
StringId WordId(const char* text, size_t length) {
  if (length == 0) {
    return StringId();
  }
  char* word = static_cast<char*>(SystemSeam::Allocate(length + 1, 1));
  if (!word) {
    return StringId();
  }
  std::memcpy(word, text, length);
  word[length] = 0;
  const StringId id(word);
  SystemSeam::Free(word);
  return id;
}

// Stops only at a blank or the end, so a quote inside a word does not group: -a"b c" gives the
// flag a"b and the word c".
size_t WordLength(const char* text) {
  size_t length = 0;
  while (text[length] && text[length] != ' ') {
    length++;
  }
  return length;
}

}  // namespace

CommandLine::CommandLine() : flags(64), strings(64) {
  Platform_OS* os = Platform::GetOS();
  if (os && os->GetCommandLine()) {
    Parse(os->GetCommandLine());
  }
}

CommandLine::CommandLine(const char* text) : flags(64), strings(64) {
  if (text) {
    Parse(text);
  }
}

void CommandLine::Parse(const char* text) {
  if (!text) {
    return;
  }
  const char* at = text;
  while (*at) {
    if (*at == ' ') {
      at++;
    } else if (*at == '-') {
      at++;
      // A lone '-' has length 0 here and adds the null id as a flag.
      const size_t length = WordLength(at);
      flags.Add(WordId(at, length));
      at += length;
    } else if (*at == '"') {
      at++;
      const char* close = std::strchr(at, '"');
      if (!close) {
        strings.Add(WordId(at, std::strlen(at)));
        return;
      }
      strings.Add(WordId(at, static_cast<size_t>(close - at)));
      // The next word may start right after the closing quote: "a"b gives a and b.
      at = close + 1;
    } else {
      const size_t length = WordLength(at);
      strings.Add(WordId(at, length));
      at += length;
    }
  }
}

bool CommandLine::IsFlagSet(StringId flag) const {
  for (int32_t i = 0; i < flags.GetCount(); i++) {
    if (flags.Get(i) == flag) {
      return true;
    }
  }
  return false;
}

StringId CommandLine::GetFlag(int index) const {
  return index >= 0 && index < flags.GetCount() ? flags.Get(index) : StringId();
}

StringId CommandLine::GetString(int index) const {
  return index >= 0 && index < strings.GetCount() ? strings.Get(index) : StringId();
}
