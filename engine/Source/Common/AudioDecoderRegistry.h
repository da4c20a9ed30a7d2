#ifndef ZELMO_AUDIODECODERREGISTRY_H
#define ZELMO_AUDIODECODERREGISTRY_H

class Asset;
class AudioDecoder;

// The decoder classes the program knows, as {test, create} pairs in registration order. The
// program registers its classes once at start, before any sound is loaded.
class AudioDecoderRegistry {
 public:
  // True when the class reads the asset's data; may open and close the asset.
  typedef bool (*TestFunction)(Asset& asset);
  // A new decoder over the asset, owned by the caller.
  typedef AudioDecoder* (*CreateFunction)(Asset& asset);

  static void Register(TestFunction test, CreateFunction create);
  // The decoder of the first class whose test accepts the asset; null when none does.
  static AudioDecoder* Create(Asset& asset);
  static int GetCount();
  // Forgets every class (tests start from an empty list).
  static void Clear();
};

#endif
