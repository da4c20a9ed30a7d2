#ifndef ZELMO_IMAGEDECODERREGISTRY_H
#define ZELMO_IMAGEDECODERREGISTRY_H

#include "Array.h"

class Asset;
class ImageDecoder;

// The list of picture formats the program can read, as {test, create} pairs in registration
// order. A test looks at an asset (opening it if it must) and answers whether its format is
// the decoder's; create makes the decoder for an asset its test accepted. The list lives for
// the whole process; nothing is ever removed from it.
class ImageDecoderRegistry {
 public:
  typedef bool (*TestFunction)(Asset& asset);
  typedef ImageDecoder* (*CreateFunction)(Asset& asset);

  static void Register(TestFunction test, CreateFunction create);
  // The decoder of the first registered format whose test accepts the asset, or null when none
  // does. The caller owns the decoder.
  static ImageDecoder* Create(Asset& asset);

 private:
  struct Entry {
    TestFunction test;
    CreateFunction create;
  };
  static Array<Entry>& GetEntries();
};

#endif
