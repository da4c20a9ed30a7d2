#ifndef ZELMO_PLATFORM_HEADLESS_SOUNDBUFFER_H
#define ZELMO_PLATFORM_HEADLESS_SOUNDBUFFER_H

#include <cstdint>
#include <vector>

#include "Platform_SoundBuffer.h"

class Platform_Headless_Sound;

// A silent looping buffer of the headless sound. It keeps the bytes written into it and has
// a play cursor that moves with the registered clock while playing, one sample frame per
// 1/frequency s, wrapping at the end, so the engine's streams refill and end in virtual time
// as with a real device. Every call that a test may want to see goes to its sound's log.
//
// Play on a playing buffer and SetPosition with an offset outside 0 to size - 1 change
// nothing (and are logged as asked). Writes are cut to the buffer.
class Platform_Headless_SoundBuffer : public Platform_SoundBuffer {
 public:
  // id: 1 for the sound's first buffer.
  Platform_Headless_SoundBuffer(Platform_Headless_Sound* owner, int id, int channels, int frequency,
                                int bitsPerSample, int size);
  ~Platform_Headless_SoundBuffer() override;

  int GetChannels() override { return channels; }
  int GetFrequency() override { return frequency; }
  int GetBitsPerSample() override { return bitsPerSample; }
  int GetSize() override { return static_cast<int>(data.size()); }
  void Play() override;
  void Stop() override;
  int GetPosition() override;
  void SetPosition(int offset) override;
  float GetVolume() override { return volume; }
  // Kept within 0 to 1.
  void SetVolume(float value) override;
  void Clear(int offset, int bytes) override;
  void WriteData(int offset, const void* bytes, int count) override;

  int GetId() const { return id; }
  bool IsPlaying() const { return playing; }
  const std::vector<uint8_t>& GetData() const { return data; }
  // Bytes the cursor has passed over since the last Play (the whole play while stopped).
  int64_t GetPlayedBytes();

 private:
  friend class Platform_Headless_Sound;

  int BytesPerFrame() const { return channels * bitsPerSample / 8; }
  // The cursor and the bytes played since Play, at the clock's time.
  void Measure(int* position, int64_t* played);
  // Adds an entry of this kind to the owner's log, with the buffer's state.
  void Log(int kind, int position, int64_t bytes, uint32_t checksum = 0);
  // Copies (or with null bytes zeroes) the part that falls inside the buffer; the checksum of
  // the bytes stored.
  uint32_t Store(int offset, const uint8_t* bytes, int count);

  Platform_Headless_Sound* owner;
  int id;
  int channels;
  int frequency;
  int bitsPerSample;
  std::vector<uint8_t> data;
  bool playing;
  // The cursor moves on from startPosition since startTime; playedBytes were played since
  // the last Play before that (all of them once stopped).
  int startPosition;
  double startTime;
  int64_t playedBytes;
  float volume;
};

#endif
