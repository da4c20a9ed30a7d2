#ifndef ZELMO_COMMANDLINE_H
#define ZELMO_COMMANDLINE_H

#include "Array.h"
#include "StringId.h"

// The program's command line split into flags (words that began with '-', kept without it)
// and plain words. Only ' ' separates words; a text in double quotes is one word with its
// blanks. Since words are StringIds, flags match without regard to case.
class CommandLine {
 public:
  // Parses the registered OS object's command line, when there is one.
  CommandLine();
  // Parses text when it is not null.
  explicit CommandLine(const char* text);

  // Appends the words of text.
  void Parse(const char* text);

  bool IsFlagSet(StringId flag) const;
  int32_t GetFlagCount() const { return flags.GetCount(); }
  // The null id outside the list.
  StringId GetFlag(int index) const;
  int32_t GetStringCount() const { return strings.GetCount(); }
  StringId GetString(int index) const;

 private:
  Array<StringId> flags;
  Array<StringId> strings;
};

#endif
