#ifndef ZELMO_PLATFORM_WIN32_SOUND_TECHNOLOGY_H
#define ZELMO_PLATFORM_WIN32_SOUND_TECHNOLOGY_H

#include "Platform_SoundBuffer.h"

// One way of making sound (DirectSound, waveOut, silence) behind the sound manager. The
// manager makes a technology, calls Setup once and replaces it by the next one when Setup
// fails; a technology that set up is kept for the whole run, whatever its buffers do later.
class Platform_Win32_Sound_Technology {
 public:
  virtual ~Platform_Win32_Sound_Technology() {}

  // False when the technology cannot work on this machine; it is then deleted unused.
  virtual bool Setup() = 0;
  // Once a frame, from the sound manager's OnUpdate.
  virtual void Update() = 0;
  // A new looping buffer owned by the caller; null only when memory runs out. A buffer the
  // system refused still exists and does nothing.
  virtual Platform_SoundBuffer* CreateSoundBuffer(int channels, int frequency, int bitsPerSample,
                                                  int size) = 0;
};

#endif
