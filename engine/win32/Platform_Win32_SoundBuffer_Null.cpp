/*
 * Keeps the four format numbers from construction for the getters, while the calls that would
 * play, move or fill a sound have empty bodies. It allocates no sample memory, so the size is only
 * a number to report.
 */
#include "Platform_Win32_SoundBuffer_Null.h"

Platform_Win32_SoundBuffer_Null::Platform_Win32_SoundBuffer_Null(int channels, int frequency,
                                                                 int bitsPerSample, int size)
    : channels(channels), frequency(frequency), bitsPerSample(bitsPerSample), size(size) {}

int Platform_Win32_SoundBuffer_Null::GetChannels() {
  return channels;
}

int Platform_Win32_SoundBuffer_Null::GetFrequency() {
  return frequency;
}

int Platform_Win32_SoundBuffer_Null::GetBitsPerSample() {
  return bitsPerSample;
}

int Platform_Win32_SoundBuffer_Null::GetSize() {
  return size;
}

void Platform_Win32_SoundBuffer_Null::Play() {}

void Platform_Win32_SoundBuffer_Null::Stop() {}

// Stays 0 even after Play, so a caller must not wait for it to advance.
int Platform_Win32_SoundBuffer_Null::GetPosition() {
  return 0;
}

void Platform_Win32_SoundBuffer_Null::SetPosition(int offset) {}

float Platform_Win32_SoundBuffer_Null::GetVolume() {
  return 1.0f;
}

void Platform_Win32_SoundBuffer_Null::SetVolume(float volume) {}

void Platform_Win32_SoundBuffer_Null::Clear(int offset, int bytes) {}

void Platform_Win32_SoundBuffer_Null::WriteData(int offset, const void* data, int bytes) {}
