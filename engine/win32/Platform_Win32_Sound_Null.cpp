/*
 * Stands in for a sound device: Setup can't fail, Update has no work, and CreateSoundBuffer
 * returns null only when the allocation fails.
 */
#include "Platform_Win32_Sound_Null.h"

#include <new>

#include "Platform_Win32_SoundBuffer_Null.h"

bool Platform_Win32_Sound_Null::Setup() {
  return true;
}

void Platform_Win32_Sound_Null::Update() {}

Platform_SoundBuffer* Platform_Win32_Sound_Null::CreateSoundBuffer(int channels, int frequency,
                                                                   int bitsPerSample, int size) {
  return new (std::nothrow)
      Platform_Win32_SoundBuffer_Null(channels, frequency, bitsPerSample, size);
}
