#ifndef ZELMO_PLATFORM_SOUND_H
#define ZELMO_PLATFORM_SOUND_H

#include "Platform_SoundBuffer.h"

// Sound output. Registry slot 3.
class Platform_Sound {
 public:
  virtual ~Platform_Sound() {}

  // A new looping buffer owned by the caller, or null when no sound output is available.
  virtual Platform_SoundBuffer* CreateSoundBuffer(int channels, int frequency, int bitsPerSample,
                                                  int size) = 0;
};

#endif
