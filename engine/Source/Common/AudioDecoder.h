#ifndef ZELMO_AUDIODECODER_H
#define ZELMO_AUDIODECODER_H

// Turns one asset into interleaved PCM on demand. Positions and sizes count PCM bytes; the
// bytes per second of a stream are bits per sample / 8 x channels x frequency.
//
// A decoder whose data did not open is still a decoder: every query gives 0 (except the bits
// per sample of its kind), SetPosition does nothing and Decode gives nothing.
class AudioDecoder {
 public:
  virtual ~AudioDecoder() {}

  virtual int GetChannels() = 0;
  // Samples per second.
  virtual int GetFrequency() = 0;
  virtual int GetBitsPerSample() = 0;
  // Total PCM bytes of the stream.
  virtual int GetSize() = 0;
  // The byte position of the next byte Decode delivers.
  virtual int GetPosition() = 0;
  // Moves to the sample frame holding the given byte; a position outside the stream leaves
  // the decoder where it was.
  virtual void SetPosition(int bytes) = 0;
  // Writes up to bytes bytes of PCM into buffer and returns how many. Without loop it stops at
  // the end of the stream, so fewer bytes mean the end was met; with loop it goes on from the
  // start and fills the buffer, unless the stream gives no data at all from its start.
  virtual int Decode(void* buffer, int bytes, bool loop) = 0;
};

#endif
