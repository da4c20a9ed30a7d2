#ifndef ZELMO_TESTS_FAKESOUND_H
#define ZELMO_TESTS_FAKESOUND_H

#include <cstdint>
#include <vector>

#include "Platform_Sound.h"

class FakeSound;

// A looping buffer whose play cursor moves only when the test advances it. It keeps the
// bytes written into it, the bytes the cursor has passed over while playing ("heard"), and
// counts writes that break the ring protocol: outside the buffer (clipped), or over the
// cursor while playing.
class FakeSoundBuffer : public Platform_SoundBuffer {
 public:
  FakeSoundBuffer(FakeSound* owner, int channels, int frequency, int bitsPerSample, int size);
  ~FakeSoundBuffer() override;

  int GetChannels() override { return channels; }
  int GetFrequency() override { return frequency; }
  int GetBitsPerSample() override { return bitsPerSample; }
  int GetSize() override { return static_cast<int>(data.size()); }
  void Play() override { playing = true; }
  void Stop() override { playing = false; }
  int GetPosition() override { return cursor; }
  void SetPosition(int offset) override;
  float GetVolume() override { return volume; }
  void SetVolume(float value) override { volume = value; }
  void Clear(int offset, int bytes) override;
  void WriteData(int offset, const void* bytes, int count) override;

  // Moves the cursor on by bytes while playing, wrapping at the end; nothing while stopped.
  void Advance(int bytes);
  int GetBytesPerSecond() const { return bitsPerSample / 8 * channels * frequency; }
  bool IsPlaying() const { return playing; }
  const std::vector<uint8_t>& GetData() const { return data; }
  const std::vector<uint8_t>& GetHeard() const { return heard; }
  void ClearHeard() { heard.clear(); }
  int GetWriteCount() const { return writes; }
  int GetBadWriteCount() const { return badWrites; }

 private:
  friend class FakeSound;
  void Store(int offset, const uint8_t* bytes, int count);

  FakeSound* owner;
  int channels;
  int frequency;
  int bitsPerSample;
  std::vector<uint8_t> data;
  std::vector<uint8_t> heard;
  bool playing;
  int cursor;
  float volume;
  int writes;
  int badWrites;
};

// The sound output of the tests: makes FakeSoundBuffers and knows the ones alive.
class FakeSound : public Platform_Sound {
 public:
  FakeSound() : createFails(false), created(0) {}
  // Buffers still alive afterwards keep working on their own.
  ~FakeSound() override;

  // Null while creation is made to fail, or for a format or size that is not positive.
  Platform_SoundBuffer* CreateSoundBuffer(int channels, int frequency, int bitsPerSample,
                                          int size) override;

  void SetCreateFails(bool on) { createFails = on; }
  int GetCreatedCount() const { return created; }
  // Alive, oldest first.
  const std::vector<FakeSoundBuffer*>& GetBuffers() const { return buffers; }
  int GetPlayingCount() const;
  // Advances every playing buffer by the whole sample frames of that time in its format.
  void AdvanceAll(double seconds);

 private:
  friend class FakeSoundBuffer;
  void Forget(FakeSoundBuffer* buffer);

  bool createFails;
  int created;
  std::vector<FakeSoundBuffer*> buffers;
};

#endif
