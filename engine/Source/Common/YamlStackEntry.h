#ifndef ZELMO_YAMLSTACKENTRY_H
#define ZELMO_YAMLSTACKENTRY_H

#include <cstdint>

#include "Variant.h"

class YamlListener;

// One level of a YAML document while it is read: the root, an open sequence or mapping
// (with its key as value), or a scalar waiting to learn whether it is a key or an item.
struct YamlStackEntry {
  enum Kind : int32_t { kRoot = 0, kSequence = 1, kMapping = 2, kPendingScalar = 3 };

  int32_t kind;
  Variant value;
  YamlListener* listener;

  YamlStackEntry() : kind(kRoot), value(static_cast<int32_t>(0)), listener(nullptr) {}
  YamlStackEntry(int32_t kind, const Variant& value, YamlListener* listener)
      : kind(kind), value(value), listener(listener) {}
};

#endif
