#ifndef ZELMO_SOUNDDATA_H
#define ZELMO_SOUNDDATA_H

#include <cstdint>

class Asset;

// A sound decoded whole into memory, in the format of its decoder.
class SoundData {
 public:
  SoundData();
  ~SoundData();

  // Replaces the contents with the asset decoded whole through the AudioDecoderRegistry. The
  // sound stays empty (no samples, size 0) when no decoder takes the asset or memory runs
  // out; the size is that of the samples actually decoded, which a damaged file may make
  // shorter than its header claims.
  void DecodeSound(Asset& asset);

  int GetSize() const { return size; }
  int GetBitsPerSample() const { return bitsPerSample; }
  int GetFrequency() const { return frequency; }
  int GetChannels() const { return channels; }
  const uint8_t* GetSamples() const { return samples; }
  // Frees the samples; the sound is empty afterwards.
  void Release();

 private:
  SoundData(const SoundData&) = delete;
  SoundData& operator=(const SoundData&) = delete;

  uint8_t* samples;
  int channels;
  int frequency;
  int bitsPerSample;
  int size;
};

#endif
