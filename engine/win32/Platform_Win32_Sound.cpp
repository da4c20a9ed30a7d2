/*
 * Chooses a sound technology from the command line and passes buffer requests and frame updates on
 * to it. Start registers the object for events and reads the options; then CreateTechnology and
 * FallBack call each other with rising numbers until a setup succeeds or none is left. The object
 * owns the one technology in use and deletes it before making another.
 */
#include "Platform_Win32_Sound.h"

#include <new>

#include "Platform.h"
#include "Platform_Win32_OS.h"
#include "Platform_Win32_Sound_DSound.h"
#include "Platform_Win32_Sound_Null.h"
#include "Platform_Win32_Sound_Technology.h"
#include "Platform_Win32_Sound_WMM.h"
#include "Platform_Win32_Text.h"

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

}  // namespace

Platform_Win32_Sound::Platform_Win32_Sound(Platform_Win32_OS* os)
    : window(os ? os->GetWindowHandle() : nullptr),
      technologyNumber(kTechnologyNone),
      technology(nullptr) {
  Start(os);
}

Platform_Win32_Sound::Platform_Win32_Sound(Platform_OS* os, HWND window)
    : window(window), technologyNumber(kTechnologyNone), technology(nullptr) {
  Start(os);
}

void Platform_Win32_Sound::Start(Platform_OS* os) {
  Platform::AddEventListener(this);

  bool noSound = false;
  bool forceWaveOut = false;
  // Splitting writes a zero over the blank after a word, so it works on a copy and leaves the OS
  // object's text alone.
  char* words = Platform_Win32_CopyText(os ? os->GetCommandLine() : nullptr);
  if (words) {
    char* cursor = words;
    while (*cursor) {
      while (IsBlank(*cursor)) {
        cursor++;
      }
      char* word = cursor;
      while (*cursor && !IsBlank(*cursor)) {
        cursor++;
      }
      if (*cursor) {
        *cursor++ = 0;
      }
      if (lstrcmpiA(word, "-nosound") == 0) {
        noSound = true;
      } else if (lstrcmpiA(word, "-forcewmm") == 0) {
        forceWaveOut = true;
      }
    }
    SystemSeam::Free(words);
  }

  if (noSound) {
    CreateTechnology(kTechnologySilent);
  } else if (forceWaveOut) {
    CreateTechnology(kTechnologyWaveOut);
  } else {
    CreateTechnology(kTechnologyDirectSound);
  }
}

Platform_Win32_Sound::~Platform_Win32_Sound() {
  // Deletes the technology and leaves the pointer null, so an OnUpdate that comes before the
  // listener is removed finds nothing to do.
  CreateTechnology(kTechnologyNone);
  Platform::RemoveEventListener(this);
}

Platform_SoundBuffer* Platform_Win32_Sound::CreateSoundBuffer(int channels, int frequency,
                                                              int bitsPerSample, int size) {
  if (!technology) {
    return nullptr;
  }
  return technology->CreateSoundBuffer(channels, frequency, bitsPerSample, size);
}

void Platform_Win32_Sound::OnUpdate() {
  if (technology) {
    technology->Update();
  }
}

void Platform_Win32_Sound::CreateTechnology(int n) {
  // The old technology goes first, so its destructor has run before the next one is set up.
  delete technology;
  technology = nullptr;
  technologyNumber = n;
  switch (n) {
    case kTechnologyDirectSound:
      technology = new (std::nothrow) Platform_Win32_Sound_DSound(window);
      break;
    case kTechnologyWaveOut:
      technology = new (std::nothrow) Platform_Win32_Sound_WMM();
      break;
    case kTechnologySilent:
      technology = new (std::nothrow) Platform_Win32_Sound_Null();
      break;
    default:
      technologyNumber = kTechnologyNone;
      return;
  }
  // An object that could not even be made counts as a failed setup.
  if (!technology || !technology->Setup()) {
    // The nested call has the last word on technology and technologyNumber, so nothing may change
    // them after it. If 0 and 1 fail and 2 sets up, the number ends at 2.
    FallBack(n);
  }
}

void Platform_Win32_Sound::FallBack(int n) {
  if (Platform_OS* os = Platform::GetOS()) {
    os->OutputDebugText("Method failed for technology %d, falling back on technology %d\n", n,
                        n + 1);
  }
  delete technology;
  technology = nullptr;
  if (n >= kTechnologySilent) {
    technologyNumber = kTechnologyNone;
  } else {
    CreateTechnology(n + 1);
  }
}
