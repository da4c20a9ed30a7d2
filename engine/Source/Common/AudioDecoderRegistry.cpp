/*
 * Keeps one program-wide list of test and create pairs and makes a decoder by trying them in turn.
 * Registering the same pair twice stores it twice.
 */
#include "AudioDecoderRegistry.h"

#include "Array.h"

namespace {

struct DecoderClass {
  AudioDecoderRegistry::TestFunction test;
  AudioDecoderRegistry::CreateFunction create;
  DecoderClass() : test(nullptr), create(nullptr) {}
  DecoderClass(AudioDecoderRegistry::TestFunction test, AudioDecoderRegistry::CreateFunction create)
      : test(test), create(create) {}
};

// Made on first use, so that registrations from other static constructors find it built.
Array<DecoderClass>& Classes() {
  static Array<DecoderClass> classes;
  return classes;
}

}  // namespace

void AudioDecoderRegistry::Register(TestFunction test, CreateFunction create) {
  Classes().Add(DecoderClass(test, create));
}

AudioDecoder* AudioDecoderRegistry::Create(Asset& asset) {
  Array<DecoderClass>& classes = Classes();
  for (int32_t i = 0; i < classes.GetCount(); i++) {
    const DecoderClass& entry = classes.Get(i);
    // The first class to accept wins, so a broad test registered early hides later classes. Pairs
    // with a null function are skipped, and create runs only after its own test accepted the
    // asset.
    if (entry.test && entry.create && entry.test(asset)) {
      return entry.create(asset);
    }
  }
  return nullptr;
}

int AudioDecoderRegistry::GetCount() {
  return Classes().GetCount();
}

void AudioDecoderRegistry::Clear() {
  Classes().Clear();
}
