#ifndef ZELMO_AUDIODECODER_OGG_H
#define ZELMO_AUDIODECODER_OGG_H

#include <cstdint>

#include "AudioDecoder.h"

class Asset;
struct OggVorbis_File;

// Ogg Vorbis through libvorbisfile, decoding to 16-bit signed little-endian samples.
//
// The decoder reads a copy of the asset it was made over and keeps its own read position, so
// several decoders over the same in-memory file (or the file's owner reading it meanwhile)
// never disturb each other. Data libvorbisfile cannot open leaves the decoder without a
// stream (HasStream false): size 0, nothing decoded.
//
// Stream errors end a decode early, as the end of the stream does; holes in the data are
// skipped.
class AudioDecoder_Ogg : public AudioDecoder {
 public:
  explicit AudioDecoder_Ogg(Asset& asset);
  ~AudioDecoder_Ogg() override;

  int GetChannels() override;
  int GetFrequency() override;
  int GetBitsPerSample() override { return 16; }
  // Clamped to the largest whole number of sample frames an int holds.
  int GetSize() override;
  int GetPosition() override;
  void SetPosition(int bytes) override;
  int Decode(void* buffer, int bytes, bool loop) override;

  bool HasStream() const { return vorbisFile != nullptr; }

  // The registry's pair: Test opens the asset, reads its first 5 bytes and closes it, and
  // accepts "OggS" followed by a zero byte (the capture pattern and stream version 0).
  static bool Test(Asset& asset);
  static AudioDecoder* Create(Asset& asset);

 private:
  friend struct OggCallbacks;

  AudioDecoder_Ogg(const AudioDecoder_Ogg&) = delete;
  AudioDecoder_Ogg& operator=(const AudioDecoder_Ogg&) = delete;

  // Bytes of one sample frame; 0 without a stream.
  int GetFrameBytes();

  OggVorbis_File* vorbisFile;
  Asset* asset;
  int64_t readPosition;
  int64_t sourceSize;
};

// Appends AudioDecoder_Ogg to the AudioDecoderRegistry.
void RegisterOggDecoder();

#endif
