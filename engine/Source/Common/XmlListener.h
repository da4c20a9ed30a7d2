#ifndef ZELMO_XMLLISTENER_H
#define ZELMO_XMLLISTENER_H

#include "StringId.h"
#include "Variant.h"
#include "XmlAttributes.h"

class Asset;

// An object that fills itself from an XML document.
//
// Load reads the document and calls this object for the root element: its attributes
// (OnAttribute), its text (OnText, once, at its end, everything between its tags joined) and
// the end of each child and of itself (OnElementEnd). For each child element OnElement picks
// the listener that hears that child's contents; returning null silences the child and all
// below it. Names are interned StringIds, compared by pointer. Malformed documents give
// whatever calls the parser's recovery leads to, never an error.
class XmlListener {
 public:
  virtual ~XmlListener() {}

  // Opens the asset, reads the whole document and closes it again. An asset that does not
  // open gives no calls.
  virtual void Load(Asset& asset);
  // Does nothing; never called by the reader.
  virtual void Reserved(void* data) {}
  // The listener for the contents of a child element; this object by default.
  virtual XmlListener* OnElement(StringId name, const XmlAttributes& attributes) { return this; }
  virtual void OnElementEnd(StringId name) {}
  virtual void OnAttribute(StringId name, const Variant& value) {}
  virtual void OnText(StringId elementName, const char* text) {}
};

#endif
