#ifndef ZELMO_SOUNDSTREAM_H
#define ZELMO_SOUNDSTREAM_H

class Platform_SoundBuffer;
class SoundData;

// A sound decoded whole (SoundData) played through a ring of kRingSize bytes borrowed from
// the Audio pool while it plays; the ring is refilled half by half by Audio::Update. A stream
// whose buffer went to a stream of higher or equal priority is simply stopped. Play always
// starts at the beginning of the sound; the saved position only answers queries.
class SoundStream {
 public:
  enum { kRingSize = 0x4000, kHalfSize = 0x2000 };

  // The sound is not owned and must outlive the stream.
  SoundStream(SoundData* sound, bool loop, float priority);
  // Returns a held buffer to the pool.
  ~SoundStream();

  // Starts from the beginning when a pooled buffer is to be had; otherwise nothing plays.
  void Play();
  // Gives the buffer back, keeping the position for queries.
  void Stop();
  // Stop, and the position back to 0.
  void Reset();
  // Clamped to 0 .. GetLength; a playing stream starts again.
  void SetPosition(float seconds);
  float GetPosition();
  float GetLength();
  float BytesToSeconds(int bytes);
  int SecondsToBytes(float seconds);

  float GetPriority() const { return priority; }
  SoundData* GetSoundData() const { return sound; }
  bool IsPlaying() const { return buffer != nullptr; }
  // Only while playing.
  void SetVolume(float volume);
  float GetVolume();

  // Refills the half the cursor has left and ends a finished stream. Called by Audio::Update.
  void Update();

 private:
  SoundStream(const SoundStream&) = delete;
  SoundStream& operator=(const SoundStream&) = delete;

  int GetBytesPerSecond();
  // Copies bytes bytes of samples into the ring at offset; past the end of a non-looping
  // sound the rest of those bytes become silence.
  void Fill(int offset, int bytes);

  SoundData* sound;
  bool loop;
  float savedPosition;
  float priority;
  Platform_SoundBuffer* buffer;
  bool refillFirstHalfNext;
  int fillBase;
  int fillOffset;
  int fillBytes;
  bool endReached;
  // Since the end was reached, the cursor has been seen in the first half (or Play wrote the
  // whole ring, so it starts there).
  bool cursorWrapped;
  int readPosition;
};

#endif
