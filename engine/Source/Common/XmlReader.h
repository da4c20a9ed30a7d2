#ifndef ZELMO_XMLREADER_H
#define ZELMO_XMLREADER_H

#include "Array.h"
#include "XmlStackEntry.h"

class Asset;
class XmlListener;

// Drives the XML parser over an asset and turns its nodes into XmlListener calls, keeping
// one stack entry per open element.
class XmlReader {
 public:
  // Empties the stack (keeping its storage), reads the whole document with root as the
  // root element's listener, and leaves the stack as the document left it.
  static void Read(Asset& asset, Array<XmlStackEntry>& stack, XmlListener* root);
};

#endif
