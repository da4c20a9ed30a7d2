#ifndef ZELMO_MUSICSTREAM_H
#define ZELMO_MUSICSTREAM_H

class Asset;
class AudioDecoder;
class Platform_SoundBuffer;

// A sound decoded piece by piece while it plays: a ring of kRingSize bytes in a platform
// buffer of its own, refilled half by half from Audio::Update as the play cursor leaves each
// half. A non-looping stream stops by itself once the cursor has passed its last byte; a
// looping one plays until stopped.
//
// A stream over an asset that no decoder takes is inert: it does nothing and reports 0. A
// stream without a platform buffer (no sound output) never plays. Positions are seconds.
class MusicStream {
 public:
  enum { kRingSize = 0x40000, kHalfSize = 0x20000 };

  // The asset must outlive the stream (the decoder reads it while playing); null gives an
  // inert stream.
  explicit MusicStream(Asset* asset);
  ~MusicStream();

  // Plays from the saved position; a playing stream starts again from the beginning.
  void Play();
  // Keeps the position for the next Play.
  void Pause();
  // Pause, and back to the beginning.
  void Stop();
  // Clamped to 0 .. GetLength; a playing stream goes on from there.
  void SetPosition(float seconds);
  // The position of the byte the platform plays; while stopped, where Play will start.
  float GetPosition();
  float GetLength();
  float BytesToSeconds(int bytes);
  int SecondsToBytes(float seconds);

  void SetVolume(float volume);
  float GetVolume();
  void SetLoop(bool on) { loop = on; }
  bool GetLoop() const { return loop; }
  bool IsPlaying() const { return playing; }
  bool HasDecoder() const { return decoder != nullptr; }

  // Refills the half the cursor has left and ends a finished stream. Called by Audio::Update.
  void Update();

 private:
  MusicStream(const MusicStream&) = delete;
  MusicStream& operator=(const MusicStream&) = delete;

  int GetBytesPerSecond();
  // Decodes bytes bytes into the ring at offset; at the end of a non-looping stream the rest
  // of those bytes become silence.
  void Fill(int offset, int bytes);

  bool loop;
  float savedPosition;
  bool playing;
  Platform_SoundBuffer* buffer;
  AudioDecoder* decoder;
  bool refillFirstHalfNext;
  int fillBase;
  int fillOffset;
  int fillBytes;
  bool endReached;
  bool cursorWrapped;
};

#endif
