#ifndef ZELMO_XMLSTACKENTRY_H
#define ZELMO_XMLSTACKENTRY_H

#include "DynamicBuffer.h"
#include "StringId.h"

class XmlListener;

// One open element while an XML document is read: the listener for its contents (null
// silences it and everything below), its name and the character data collected so far.
struct XmlStackEntry {
  enum { kTextCapacity = 1024 };

  XmlListener* listener;
  StringId elementName;
  DynamicBuffer text;

  XmlStackEntry() : listener(nullptr), elementName(), text(kTextCapacity) {}
  XmlStackEntry(XmlListener* listener, StringId elementName)
      : listener(listener), elementName(elementName), text(kTextCapacity) {}
};

#endif
