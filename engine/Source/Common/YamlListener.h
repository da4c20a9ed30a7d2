#ifndef ZELMO_YAMLLISTENER_H
#define ZELMO_YAMLLISTENER_H

#include "StringId.h"
#include "Variant.h"

class Asset;

// An object that fills itself from a YAML document.
//
// Load reads the document and calls this object for its top-level collection: OnBeginNode
// for each sequence or mapping (the listener it returns hears that node's contents; null
// silences them), OnValue for each key and value of a mapping and for each scalar item of a
// sequence (with the sequence's key, one event late), and OnEndNode at each node's end.
// Keys are interned StringIds; values are text Variants.
class YamlListener {
 public:
  virtual ~YamlListener() {}

  // True when the document was read to its end and held at least one sequence or mapping;
  // false when the asset does not open, the parser reports an error (the calls made until
  // then stand) or the document held no collection.
  virtual bool Load(Asset& asset);
  // The listener for the node's contents; this object by default.
  virtual YamlListener* OnBeginNode(StringId key, bool isSequence) { return this; }
  virtual void OnEndNode(StringId key, bool isSequence) {}
  virtual void OnValue(StringId key, const Variant& value) {}
};

#endif
