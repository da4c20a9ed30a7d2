#ifndef ZELMO_PLATFORM_WIN32_SOUNDBUFFER_WMM_H
#define ZELMO_PLATFORM_WIN32_SOUNDBUFFER_WMM_H

// clang-format off
#include <windows.h>
#include <mmsystem.h>
// clang-format on

#include "Platform_SoundBuffer.h"

class Platform_Win32_Sound_WMM;

// A looping buffer played through its own waveOut device. The engine writes a ring exactly
// as it writes a DirectSound buffer; the buffer copies the ring, 8192 bytes at a time, into
// eight blocks that it queues on the device: Play queues all eight, and each Update (once a
// frame) queues one more in place of one the device has finished. The position is how far
// the ring has been handed to the device, so it runs up to 64 KB ahead of what is heard.
//
// waveOut has no volume per buffer: every buffer plays at full volume and GetVolume reads 1.
// When no device can be opened ("Couldn't open wave device") the buffer still exists and
// keeps its ring, but nothing is heard.
//
// The device's completion callback runs on a system thread; it only counts finished blocks,
// under the buffer's critical section.
class Platform_Win32_SoundBuffer_WMM : public Platform_SoundBuffer {
 public:
  enum { kBlockCount = 8, kBlockSize = 8192 };

  // Listed by the technology, which it leaves in its destructor. The ring's contents are
  // undefined until written.
  Platform_Win32_SoundBuffer_WMM(Platform_Win32_Sound_WMM* technology, int channels, int frequency,
                                 int bitsPerSample, int size);
  // Stops and closes the device.
  ~Platform_Win32_SoundBuffer_WMM() override;

  int GetChannels() override;
  int GetFrequency() override;
  int GetBitsPerSample() override;
  int GetSize() override;
  // Queues eight blocks from the position; nothing when already playing.
  void Play() override;
  // Takes back every queued block at once (the device is reset) and unprepares them.
  void Stop() override;
  int GetPosition() override;
  // Offsets outside 0 to size - 1 are ignored.
  void SetPosition(int offset) override;
  float GetVolume() override;
  void SetVolume(float volume) override;
  // Zeroes the whole ring, whatever the arguments.
  void Clear(int offset, int bytes) override;
  // A write that would pass the ring's end is cut there; one outside the ring does nothing.
  void WriteData(int offset, const void* data, int bytes) override;

  // Once a frame while playing: refills one finished block, or, when the device ran dry,
  // starts again from the position.
  virtual void Update();

  bool IsDeviceOpen() const { return device != nullptr; }
  bool IsPlaying() const { return playing; }
  // Every block queued has been played: the device waits for more.
  bool HasRunDry() const;

 private:
  static void CALLBACK WaveOutProc(HWAVEOUT device, UINT message, DWORD_PTR instance,
                                   DWORD_PTR parameter1, DWORD_PTR parameter2);
  // Copies the next 8192 bytes of the ring into block i and queues it.
  void FillBlock(int i);
  int ReadCompletionIndex();

  Platform_Win32_Sound_WMM* technology;
  CRITICAL_SECTION completionLock;
  unsigned char* ring;
  int readPosition;
  HWAVEOUT device;
  WAVEHDR* headers;
  // The oldest block still queued, advanced by the completion callback.
  int completionIndex;
  // The block queued last.
  int currentIndex;
  unsigned char* block;
  bool playing;
  int channels;
  int frequency;
  int bitsPerSample;
  int size;
};

#endif
