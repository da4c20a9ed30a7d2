#ifndef ZELMO_XMLATTRIBUTE_H
#define ZELMO_XMLATTRIBUTE_H

#include "StringId.h"
#include "Variant.h"

// One attribute of an XML element: its interned name and its value (a text Variant).
struct XmlAttribute {
  StringId name;
  Variant value;

  XmlAttribute() : name(), value() {}
  XmlAttribute(StringId name, const Variant& value) : name(name), value(value) {}
};

#endif
