#ifndef ZELMO_AUDIO_H
#define ZELMO_AUDIO_H

#include <cstdint>

#include "Array.h"
#include "Singleton.h"

class MusicStream;
class Platform_SoundBuffer;
class SoundData;
class SoundStream;

// The engine's sound service: keeps the music and sound streams, refills them once a frame
// (Update, called by the frame loop after the music player's update), owns the pool of
// platform buffers that sound streams borrow while they play, and the one scratch block
// every fill decodes or copies through.
//
// At most kMaxPlayingBuffers sound streams play at once; a further one takes the buffer of
// the first playing stream of lower or equal priority, or does not play. Music streams have
// buffers of their own and are not limited.
class Audio : public Singleton<Audio> {
 public:
  enum { kMaxPlayingBuffers = 16, kSoundBufferSize = 0x4000 };

  Audio();
  // Deletes the pooled buffers and the sound streams made by CreateSoundStream. Music
  // streams belong to their creators.
  ~Audio() override;

  // Refills every music stream, then every sound stream, in the order they were added.
  void Update();

  // Music streams add themselves when made and remove themselves when deleted.
  void AddMusicStream(MusicStream* stream);
  void RemoveMusicStream(MusicStream* stream);
  int GetMusicStreamCount() const { return musicStreams.GetCount(); }

  // Makes a stream over the sound (not owned; it must outlive the Audio), starts it and
  // returns its handle. The stream stays for the life of the Audio.
  int CreateSoundStream(SoundData* sound, float priority, bool loop);
  // The same on the singleton; -1 when there is none.
  static int CreateSoundStreamOnInstance(SoundData* sound, float priority, bool loop);
  // The stream of a handle, or null.
  SoundStream* FindSoundStream(int handle);

  // A pooled buffer in the stream's format for the stream to play, or null (no sound output,
  // or every buffer held by streams of higher priority).
  Platform_SoundBuffer* AcquireSoundBuffer(SoundStream* stream);
  // Stops the stream's buffer and returns it to the pool.
  void ReleaseSoundBuffer(SoundStream* stream);
  int GetIdleBufferCount() const { return idleBuffers.GetCount(); }
  int GetPlayingBufferCount() const { return playingBuffers.GetCount(); }

  // The shared scratch block, grown to at least size bytes; null when memory ran out. Valid
  // until the next call: a fill fetches it again each time.
  uint8_t* GetScratchBuffer(int size);

 private:
  struct SoundStreamEntry {
    int handle;
    SoundStream* stream;
    SoundStreamEntry() : handle(-1), stream(nullptr) {}
    SoundStreamEntry(int handle, SoundStream* stream) : handle(handle), stream(stream) {}
  };
  struct PlayingBuffer {
    SoundStream* stream;
    Platform_SoundBuffer* buffer;
    PlayingBuffer() : stream(nullptr), buffer(nullptr) {}
    PlayingBuffer(SoundStream* stream, Platform_SoundBuffer* buffer)
        : stream(stream), buffer(buffer) {}
  };

  // The last idle buffer, replaced by a new one when its format differs from the stream's.
  Platform_SoundBuffer* TakeIdleBuffer(SoundStream* stream);
  static Platform_SoundBuffer* CreateBuffer(SoundStream* stream);

  Array<MusicStream*> musicStreams;
  Array<SoundStreamEntry> soundStreams;
  int nextHandle;
  Array<Platform_SoundBuffer*> idleBuffers;
  Array<PlayingBuffer> playingBuffers;
  uint8_t* scratch;
  int scratchSize;
};

#endif
