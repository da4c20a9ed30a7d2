#ifndef ZELMO_PLATFORM_WIN32_SOUND_DSOUND_H
#define ZELMO_PLATFORM_WIN32_SOUND_DSOUND_H

#include <windows.h>

#include "Platform_Win32_Sound_Technology.h"

struct IDirectSound;

// Sound technology 0: DirectSound from "dsound.dll", loaded by name at setup so that a
// machine without it still starts. Its buffers mix on DirectSound's own threads; nothing
// calls back into the program.
class Platform_Win32_Sound_DSound : public Platform_Win32_Sound_Technology {
 public:
  // The window the cooperative level is set for (may be null).
  explicit Platform_Win32_Sound_DSound(HWND window);
  // Every buffer made here must be gone first: they use the DirectSound object.
  ~Platform_Win32_Sound_DSound() override;

  // Loads the library, creates the DirectSound object on the default device and sets the
  // normal cooperative level; false with a debug text at the first step that fails.
  bool Setup() override;
  void Update() override;
  Platform_SoundBuffer* CreateSoundBuffer(int channels, int frequency, int bitsPerSample,
                                          int size) override;

 private:
  HWND window;
  HMODULE library;
  IDirectSound* directSound;
};

#endif
