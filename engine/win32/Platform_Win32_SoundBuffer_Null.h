#ifndef ZELMO_PLATFORM_WIN32_SOUNDBUFFER_NULL_H
#define ZELMO_PLATFORM_WIN32_SOUNDBUFFER_NULL_H

#include "Platform_SoundBuffer.h"

// A buffer that is never heard. It keeps its format, and while playing its position runs
// through the buffer at the format's byte rate, on the platform clock (the counter when no
// time object is registered), so streams on it move on and end as they would on a device.
// Data written to it is dropped; the volume reads 1.
class Platform_Win32_SoundBuffer_Null : public Platform_SoundBuffer {
 public:
  Platform_Win32_SoundBuffer_Null(int channels, int frequency, int bitsPerSample, int size);

  int GetChannels() override;
  int GetFrequency() override;
  int GetBitsPerSample() override;
  int GetSize() override;
  void Play() override;
  void Stop() override;
  // A whole number of sample frames into the buffer; 0 for a format without bytes.
  int GetPosition() override;
  // Offsets outside 0 to size - 1 are ignored.
  void SetPosition(int offset) override;
  float GetVolume() override;
  void SetVolume(float volume) override;
  void Clear(int offset, int bytes) override;
  void WriteData(int offset, const void* data, int bytes) override;

 private:
  static double Now();

  int channels;
  int frequency;
  int bitsPerSample;
  int size;
  bool playing;
  // The position when playing started or the position was last set, and the time of it.
  int startPosition;
  double startTime;
};

#endif
