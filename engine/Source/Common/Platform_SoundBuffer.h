#ifndef ZELMO_PLATFORM_SOUNDBUFFER_H
#define ZELMO_PLATFORM_SOUNDBUFFER_H

// A looping PCM buffer made by Platform_Sound; deleting it stops playback.
class Platform_SoundBuffer {
 public:
  virtual ~Platform_SoundBuffer() {}

  virtual int GetChannels() = 0;
  virtual int GetFrequency() = 0;
  virtual int GetBitsPerSample() = 0;
  virtual int GetSize() = 0;
  // Loops from the current position until stopped.
  virtual void Play() = 0;
  virtual void Stop() = 0;
  // Byte offset, 0 to size - 1, up to which the buffer has been consumed.
  virtual int GetPosition() = 0;
  virtual void SetPosition(int offset) = 0;
  virtual float GetVolume() = 0;
  // 0 silent to 1 full.
  virtual void SetVolume(float volume) = 0;
  // Writes silence.
  virtual void Clear(int offset, int bytes) = 0;
  // Callers keep offset + bytes within the size.
  virtual void WriteData(int offset, const void* data, int bytes) = 0;
};

#endif
