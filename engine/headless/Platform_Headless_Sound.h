#ifndef ZELMO_PLATFORM_HEADLESS_SOUND_H
#define ZELMO_PLATFORM_HEADLESS_SOUND_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "PlatformEventListener.h"
#include "Platform_Headless_SoundBuffer.h"
#include "Platform_Sound.h"

// One entry of the headless sound's log. The platform sees buffers, their formats and the
// bytes written, not the names of the files the engine decodes into them: names are known
// above, to the music player and the named-sound manager. A write's checksum ties a buffer
// to a known sound: the first write after Play is the sound's decoded start.
struct Platform_Headless_SoundEvent {
  enum Kind { kCreate, kPlay, kStop, kSetPosition, kSetVolume, kWrite, kClear, kDestroy };

  Kind kind;
  int buffer;   // the buffer's id, 1 for the first made
  int frame;    // OS Updates the sound had seen
  double time;  // the registered clock's time
  int channels;
  int frequency;
  int bitsPerSample;
  int size;
  // The cursor for play, stop, destroy and set-position (the offset asked); the offset of a
  // write or clear.
  int position;
  // Bytes written or cleared; for stop and destroy the bytes played since the last Play.
  int64_t bytes;
  float volume;  // the volume after the call
  // Of a write: Platform_Headless_Sound::Checksum of the bytes stored, so that a test can
  // tell which decoded sound went into a buffer; 0 for other entries.
  uint32_t checksum;
};

// The sound output of the headless platform: silent Platform_Headless_SoundBuffers, and a log
// of what the engine asked of them.
class Platform_Headless_Sound : public Platform_Sound, public PlatformEventListener {
 public:
  Platform_Headless_Sound();
  // Buffers still alive afterwards go on working, without a log.
  ~Platform_Headless_Sound() override;

  // Null for a format or size that is not positive, or bits other than 8 and 16.
  Platform_SoundBuffer* CreateSoundBuffer(int channels, int frequency, int bitsPerSample,
                                          int size) override;

  void OnUpdate() override;

  const std::vector<Platform_Headless_SoundEvent>& GetLog() const { return log; }
  void ClearLog() { log.clear(); }
  // Writes and clears come with every refill; off leaves them out of the log (on at start).
  void SetLogWrites(bool on) { logWrites = on; }
  // The log as text, one line per entry, for failure messages and tools.
  std::string FormatLog() const;
  static const char* GetKindName(int kind);
  // 32-bit FNV-1a of the bytes.
  static uint32_t Checksum(const void* bytes, size_t count);

  // Buffers made so far, and the ones alive (oldest first).
  int GetCreatedCount() const { return createdCount; }
  const std::vector<Platform_Headless_SoundBuffer*>& GetBuffers() const { return buffers; }
  int GetPlayingCount() const;
  int GetFrameCount() const { return frameCount; }

 private:
  friend class Platform_Headless_SoundBuffer;

  Platform_Headless_Sound(const Platform_Headless_Sound&) = delete;
  Platform_Headless_Sound& operator=(const Platform_Headless_Sound&) = delete;

  void Add(const Platform_Headless_SoundEvent& event);
  void Forget(Platform_Headless_SoundBuffer* buffer);

  int createdCount;
  int frameCount;
  bool logWrites;
  std::vector<Platform_Headless_SoundBuffer*> buffers;
  std::vector<Platform_Headless_SoundEvent> log;
};

#endif
