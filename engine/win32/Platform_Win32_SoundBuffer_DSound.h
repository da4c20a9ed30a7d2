#ifndef ZELMO_PLATFORM_WIN32_SOUNDBUFFER_DSOUND_H
#define ZELMO_PLATFORM_WIN32_SOUNDBUFFER_DSOUND_H

#include "Platform_SoundBuffer.h"

struct IDirectSound;
struct IDirectSoundBuffer;

// A DirectSound secondary buffer of PCM data with volume control that keeps playing while
// the window is inactive. When DirectSound refuses the buffer ("Couldn't create sound
// buffer"), the object still exists: it keeps its format, and every operation on the sound
// does nothing (positions read 0).
//
// Writes that pass the end of the buffer report "Sound buffer out of range" and go on:
// DirectSound carries the excess over to the buffer's start.
class Platform_Win32_SoundBuffer_DSound : public Platform_SoundBuffer {
 public:
  // directSound may be null: the buffer is then one that was refused.
  Platform_Win32_SoundBuffer_DSound(IDirectSound* directSound, int channels, int frequency,
                                    int bitsPerSample, int size);
  ~Platform_Win32_SoundBuffer_DSound() override;

  int GetChannels() override;
  int GetFrequency() override;
  int GetBitsPerSample() override;
  int GetSize() override;
  void Play() override;
  void Stop() override;
  // The play cursor.
  int GetPosition() override;
  void SetPosition(int offset) override;
  float GetVolume() override;
  // Stored as given. Below 0.0001 the buffer is silent (-100 dB); above 1 it plays at full
  // volume, the most DirectSound can do.
  void SetVolume(float volume) override;
  void Clear(int offset, int bytes) override;
  void WriteData(int offset, const void* data, int bytes) override;

  // The buffer's volume in hundredths of a decibel for a volume of 0 to 1.
  static long VolumeToHundredthsOfDecibel(float volume);

 private:
  // Locks [offset, offset + bytes) and zeroes it (data null) or copies data into it.
  void Write(int offset, const void* data, int bytes);

  IDirectSoundBuffer* buffer;
  int channels;
  int frequency;
  int bitsPerSample;
  int size;
  float volume;
};

#endif
