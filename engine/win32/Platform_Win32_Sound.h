#ifndef ZELMO_PLATFORM_WIN32_SOUND_H
#define ZELMO_PLATFORM_WIN32_SOUND_H

#include <windows.h>

#include "PlatformEventListener.h"
#include "Platform_OS.h"
#include "Platform_Sound.h"

class Platform_Win32_OS;
class Platform_Win32_Sound_Technology;

// The sound system (registry slot 3): chooses one of the numbered sound technologies at
// construction and hands buffer creation to it. The options "-nosound" (silence) and
// "-forcewmm" (waveOut), blank-separated and matched without regard to case, choose where the
// search starts; "-nosound" wins over "-forcewmm". Otherwise DirectSound is tried first. A
// technology whose setup fails is replaced by the next number, with the debug text
// "Method failed for technology n, falling back on technology n + 1"; silence always sets up.
// The choice is made once: buffers that fail later never change the technology.
class Platform_Win32_Sound : public Platform_Sound, public PlatformEventListener {
 public:
  enum {
    kTechnologyDirectSound = 0,
    kTechnologyWaveOut = 1,
    kTechnologySilent = 2,
    kTechnologyNone = 3
  };

  // The window and the command line come from the OS object (null: no window, no options).
  explicit Platform_Win32_Sound(Platform_Win32_OS* os);
  // The same with the window given apart from the object that holds the command line.
  Platform_Win32_Sound(Platform_OS* os, HWND window);
  ~Platform_Win32_Sound() override;

  // Null with technology 3 (none).
  Platform_SoundBuffer* CreateSoundBuffer(int channels, int frequency, int bitsPerSample,
                                          int size) override;

  // The technology's per-frame work (waveOut refills its devices here).
  void OnUpdate() override;

  // 0 DirectSound, 1 waveOut, 2 silent, 3 none.
  int GetTechnologyNumber() const { return technologyNumber; }

  // Replaces the current technology by number n and sets it up, falling back on failure.
  // Numbers above 2 leave no technology.
  void CreateTechnology(int n);
  // Gives up technology n for n + 1 (for none after the silent one).
  void FallBack(int n);

 private:
  void Start(Platform_OS* os);

  HWND window;
  int technologyNumber;
  Platform_Win32_Sound_Technology* technology;
};

#endif
