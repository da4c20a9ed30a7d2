#include "Platform_Win32_SoundBuffer_Null.h"

#include <windows.h>

#include <cmath>

#include "Platform.h"

Platform_Win32_SoundBuffer_Null::Platform_Win32_SoundBuffer_Null(int channels, int frequency,
                                                                 int bitsPerSample, int size)
    : channels(channels),
      frequency(frequency),
      bitsPerSample(bitsPerSample),
      size(size),
      playing(false),
      startPosition(0),
      startTime(0.0) {}

double Platform_Win32_SoundBuffer_Null::Now() {
  if (Platform_Time* time = Platform::GetTime()) {
    return time->GetTime();
  }
  LARGE_INTEGER frequency;
  LARGE_INTEGER count;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&count);
  return static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
}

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

void Platform_Win32_SoundBuffer_Null::Play() {
  if (playing) {
    return;
  }
  startTime = Now();
  playing = true;
}

void Platform_Win32_SoundBuffer_Null::Stop() {
  if (!playing) {
    return;
  }
  startPosition = GetPosition();
  playing = false;
}

int Platform_Win32_SoundBuffer_Null::GetPosition() {
  int frameBytes = channels * bitsPerSample / 8;
  if (!playing || size <= 0 || frameBytes <= 0 || frequency <= 0) {
    return startPosition;
  }
  double elapsed = Now() - startTime;
  if (!(elapsed > 0.0)) {
    return startPosition;
  }
  // Whole frames played, counted modulo the frames the buffer holds; the clock's rounding
  // must not cost the frame that is just complete.
  double frames = std::floor(elapsed * frequency + 1e-6);
  int bufferFrames = size / frameBytes;
  if (bufferFrames <= 0) {
    return startPosition;
  }
  double start = startPosition / frameBytes;
  int frame = static_cast<int>(std::fmod(start + frames, static_cast<double>(bufferFrames)));
  return frame * frameBytes + startPosition % frameBytes;
}

void Platform_Win32_SoundBuffer_Null::SetPosition(int offset) {
  if (offset < 0 || offset >= size) {
    return;
  }
  startPosition = offset;
  startTime = Now();
}

float Platform_Win32_SoundBuffer_Null::GetVolume() {
  return 1.0f;
}

void Platform_Win32_SoundBuffer_Null::SetVolume(float volume) {}

void Platform_Win32_SoundBuffer_Null::Clear(int offset, int bytes) {}

void Platform_Win32_SoundBuffer_Null::WriteData(int offset, const void* data, int bytes) {}
