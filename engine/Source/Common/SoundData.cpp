/*
 * Decodes an asset into one heap block through a decoder chosen for it and keeps the sample format
 * beside the block.
 */
#include "SoundData.h"

#include "AudioDecoder.h"
#include "AudioDecoderRegistry.h"
#include "StandardLibrary.h"

SoundData::SoundData() : samples(nullptr), channels(0), frequency(0), bitsPerSample(0), size(0) {}

SoundData::~SoundData() {
  Release();
}

// The channel count, frequency and sample width survive this; DecodeSound resets them itself.
void SoundData::Release() {
  StandardLibrary::Free(samples);
  samples = nullptr;
  size = 0;
}

void SoundData::DecodeSound(Asset& asset) {
  Release();
  channels = 0;
  frequency = 0;
  bitsPerSample = 0;
  AudioDecoder* decoder = AudioDecoderRegistry::Create(asset);
  if (!decoder) {
    return;
  }
  channels = decoder->GetChannels();
  frequency = decoder->GetFrequency();
  bitsPerSample = decoder->GetBitsPerSample();
  const int claimed = decoder->GetSize();
  if (claimed > 0) {
    samples = static_cast<uint8_t*>(StandardLibrary::Malloc(claimed));
  }
  if (samples) {
    // The buffer is allocated for the claimed size, while size records what Decode returned.
    size = decoder->Decode(samples, claimed, false);
    if (size <= 0) {
      Release();
    }
  }
  delete decoder;
}
