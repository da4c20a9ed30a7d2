#ifndef ZELMO_PLATFORM_WIN32_SOUNDBUFFER_NULL_H
#define ZELMO_PLATFORM_WIN32_SOUNDBUFFER_NULL_H

#include "Platform_SoundBuffer.h"

// A buffer that is never heard. It keeps its format and accepts every call; data written to
// it is dropped, its position stays 0 and its volume reads 1.
class Platform_Win32_SoundBuffer_Null : public Platform_SoundBuffer {
 public:
  Platform_Win32_SoundBuffer_Null(int channels, int frequency, int bitsPerSample, int size);

  int GetChannels() override;
  int GetFrequency() override;
  int GetBitsPerSample() override;
  int GetSize() override;
  void Play() override;
  void Stop() override;
  int GetPosition() override;
  void SetPosition(int offset) override;
  float GetVolume() override;
  void SetVolume(float volume) override;
  void Clear(int offset, int bytes) override;
  void WriteData(int offset, const void* data, int bytes) override;

 private:
  int channels;
  int frequency;
  int bitsPerSample;
  int size;
};

#endif
