/*
 * Opens DirectSound at run time and hands its object to new sound buffers. Setup has to succeed
 * before CreateSoundBuffer is of use, since the buffers get the directSound pointer it fills. A
 * failing Setup doesn't unload the library itself: what it obtained stays in the members for the
 * destructor to give back.
 */
#include "Platform_Win32_Sound_DSound.h"

// clang-format off
#include <windows.h>
#include <mmsystem.h>
#include <dsound.h>
// clang-format on

#include <new>

#include "Platform_Win32_SoundBuffer_DSound.h"
#include "Platform_Win32_Text.h"

namespace {

// Must match the export's parameters and WINAPI calling convention, as GetProcAddress returns a
// pointer the compiler can't check.
typedef HRESULT(WINAPI* DirectSoundCreateFunction)(LPCGUID device, LPDIRECTSOUND* object,
                                                   LPUNKNOWN outer);

}  // namespace

Platform_Win32_Sound_DSound::Platform_Win32_Sound_DSound(HWND window)
    : window(window), library(nullptr), directSound(nullptr) {}

Platform_Win32_Sound_DSound::~Platform_Win32_Sound_DSound() {
  if (library) {
    if (directSound) {
      // Released before FreeLibrary, because the object's code lives in the library.
      directSound->Release();
      directSound = nullptr;
    }
    FreeLibrary(library);
    library = nullptr;
  }
}

bool Platform_Win32_Sound_DSound::Setup() {
  library = LoadLibraryA("dsound.dll");
  if (!library) {
    Platform_Win32_DebugText("Couldn't load dsound.dll\n");
    return false;
  }
  DirectSoundCreateFunction create = reinterpret_cast<DirectSoundCreateFunction>(
      reinterpret_cast<void*>(GetProcAddress(library, "DirectSoundCreate")));
  if (!create || FAILED(create(nullptr, &directSound, nullptr)) || !directSound) {
    // Keeps the destructor from calling Release after a failed create.
    directSound = nullptr;
    Platform_Win32_DebugText("Couldn't create DirectSound object\n");
    return false;
  }
  if (FAILED(directSound->SetCooperativeLevel(window, DSSCL_NORMAL))) {
    Platform_Win32_DebugText("Couldn't set cooperative level for DirectSound object\n");
    return false;
  }
  return true;
}

void Platform_Win32_Sound_DSound::Update() {}

Platform_SoundBuffer* Platform_Win32_Sound_DSound::CreateSoundBuffer(int channels, int frequency,
                                                                     int bitsPerSample, int size) {
  return new (std::nothrow)
      Platform_Win32_SoundBuffer_DSound(directSound, channels, frequency, bitsPerSample, size);
}
