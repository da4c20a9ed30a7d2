#ifndef ZELMO_YAMLREADER_H
#define ZELMO_YAMLREADER_H

#include "Array.h"
#include "StringId.h"
#include "Variant.h"
#include "YamlStackEntry.h"

class Asset;
class YamlListener;

// Drives the YAML parser over an asset and turns its events into YamlListener calls.
//
// A scalar is held on the stack until the next event tells what it was: the key of a pair
// (inside a mapping) or an item (inside a sequence). Calls to null listeners are skipped, and
// a collection's end first drops any scalars still held above it, so the stack always stays
// in step with the document.
class YamlReader {
 public:
  // See YamlListener::Load.
  static bool Read(Asset& asset, YamlListener* root);

 private:
  explicit YamlReader(YamlListener* root);

  void OnScalar(const char* text);
  void OnAlias();
  void OnCollectionStart(bool isSequence);
  void OnSequenceEnd();
  void OnMappingEnd();

  YamlStackEntry& Top();
  void Pop();
  // True when the nearest sequence or mapping below the top is a mapping.
  bool InMapping();
  // The key of the nearest sequence below the top, null when a mapping comes first.
  StringId SequenceKey();
  // Delivers the pending scalar on top as an item of its sequence, and pops it.
  void FlushItem();

  Array<YamlStackEntry> stack;
};

#endif
