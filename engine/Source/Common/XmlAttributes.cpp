/*
 * Keeps attributes in the order added, duplicates included, and finds them by linear scan.
 */
#include "XmlAttributes.h"

int32_t XmlAttributes::Find(StringId name) const {
  for (int32_t i = 0; i < attributes.GetCount(); i++) {
    if (attributes.Get(i).name == name) {
      return i;
    }
  }
  return -1;
}

const Variant& XmlAttributes::Get(StringId name) const {
  const int32_t index = Find(name);
  if (index >= 0) {
    return attributes.Get(index).value;
  }
  // Static so that the returned reference stays valid after the call.
  static const Variant empty;
  return empty;
}

void XmlAttributes::Add(StringId name, const Variant& value) {
  attributes.Add(XmlAttribute(name, value));
}
