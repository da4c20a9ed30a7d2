#ifndef ZELMO_PLATFORM_WIN32_SOUND_WMM_H
#define ZELMO_PLATFORM_WIN32_SOUND_WMM_H

#include "Platform_Win32_Sound_Technology.h"

class Platform_Win32_SoundBuffer_WMM;

// Sound technology 1: waveOut, one device per buffer. The devices are fed from the main
// thread: Update refills every live buffer once a frame, so a buffer plays on only while
// frames come.
class Platform_Win32_Sound_WMM : public Platform_Win32_Sound_Technology {
 public:
  Platform_Win32_Sound_WMM();
  // Deletes the buffers still alive: a caller must not use its buffers after this.
  ~Platform_Win32_Sound_WMM() override;

  // False when the system has no wave output device; each buffer opens its own.
  bool Setup() override;
  // Refills every live buffer, in the order they were listed.
  void Update() override;
  // Null when memory runs out (also for the list that tracks it).
  Platform_SoundBuffer* CreateSoundBuffer(int channels, int frequency, int bitsPerSample,
                                          int size) override;

  // Called by a buffer's destructor; the last entry takes its place.
  void RemoveBuffer(Platform_Win32_SoundBuffer_WMM* buffer);
  int GetBufferCount() const { return count; }

 private:
  // No storage until the first buffer, then 64 places, doubling when full.
  bool AddBuffer(Platform_Win32_SoundBuffer_WMM* buffer);

  int count;
  int capacity;
  Platform_Win32_SoundBuffer_WMM** buffers;
};

#endif
