/*
 * Asks the registered formats in order and stops at the first match; Register appends without
 * looking for duplicates, so the earlier entry wins where two tests accept the same asset.
 */
#include "ImageDecoderRegistry.h"

#include "Asset.h"
#include "ImageDecoder.h"

Array<ImageDecoderRegistry::Entry>& ImageDecoderRegistry::GetEntries() {
  // Made on first use, so that registrations from other static constructors find it.
  static Array<Entry> entries;
  return entries;
}

void ImageDecoderRegistry::Register(TestFunction test, CreateFunction create) {
  Entry entry;
  entry.test = test;
  entry.create = create;
  GetEntries().Add(entry);
}

ImageDecoder* ImageDecoderRegistry::Create(Asset& asset) {
  Array<Entry>& entries = GetEntries();
  for (int32_t i = 0; i < entries.GetCount(); i++) {
    const Entry& entry = entries.Get(i);
    // Register stores its pointers unchecked, so an entry with a null function is skipped here.
    if (entry.test && entry.create && entry.test(asset)) {
      return entry.create(asset);
    }
  }
  return nullptr;
}
