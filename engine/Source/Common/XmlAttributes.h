#ifndef ZELMO_XMLATTRIBUTES_H
#define ZELMO_XMLATTRIBUTES_H

#include <cstdint>

#include "Array.h"
#include "StringId.h"
#include "Variant.h"
#include "XmlAttribute.h"

// The attributes of one XML element in document order. Names are compared by pointer, so
// callers look them up with ids interned from literals. An index outside the list gives an
// empty entry (null name, empty value).
class XmlAttributes {
 public:
  XmlAttributes() : attributes(64) {}

  int32_t GetCount() const { return attributes.GetCount(); }
  StringId GetName(int32_t index) const { return attributes.Get(index).name; }
  const Variant& GetValue(int32_t index) const { return attributes.Get(index).value; }
  // The index of the first attribute with that name, or -1.
  int32_t Find(StringId name) const;
  // The value of the first attribute with that name, or an empty value.
  const Variant& Get(StringId name) const;
  // Appends a copy of the value.
  void Add(StringId name, const Variant& value);

 private:
  Array<XmlAttribute> attributes;
};

#endif
