#ifndef ZELMO_PLATFORM_WIN32_SOUND_NULL_H
#define ZELMO_PLATFORM_WIN32_SOUND_NULL_H

#include "Platform_Win32_Sound_Technology.h"

// Sound technology 2: silence. It always sets up, so the sound manager's search ends here on
// any machine; its buffers accept everything and play nothing.
class Platform_Win32_Sound_Null : public Platform_Win32_Sound_Technology {
 public:
  bool Setup() override;
  void Update() override;
  Platform_SoundBuffer* CreateSoundBuffer(int channels, int frequency, int bitsPerSample,
                                          int size) override;
};

#endif
