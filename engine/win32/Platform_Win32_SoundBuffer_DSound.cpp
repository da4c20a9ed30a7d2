/*
 * Wraps one looping DirectSound buffer. The constructor describes the PCM format and creates the
 * buffer; a failure leaves the pointer null, which the other methods test before they touch
 * DirectSound. Clear and WriteData both go through Write, which locks a byte range, fills its one
 * or two parts and unlocks it. The volume is kept as a plain factor and converted to DirectSound's
 * logarithmic scale when it is set.
 */
#include "Platform_Win32_SoundBuffer_DSound.h"

// clang-format off
#include <windows.h>
#include <mmsystem.h>
#include <dsound.h>
// clang-format on

#include <cmath>
#include <cstring>

#include "Platform_Win32_Text.h"

namespace {

// DSBUFFERDESC without its 3-D algorithm field, as the first DirectSound versions knew it.
const DWORD kBufferDescriptionSize = 20;
// SetVolume works only on a buffer created with DSBCAPS_CTRLVOLUME, and
// DSBCAPS_GETCURRENTPOSITION2 makes the play cursor that GetPosition reads more exact.
const DWORD kBufferFlags = DSBCAPS_GETCURRENTPOSITION2 | DSBCAPS_GLOBALFOCUS | DSBCAPS_CTRLVOLUME |
                           DSBCAPS_CTRLPAN | DSBCAPS_CTRLFREQUENCY;

}  // namespace

Platform_Win32_SoundBuffer_DSound::Platform_Win32_SoundBuffer_DSound(IDirectSound* directSound,
                                                                     int channels, int frequency,
                                                                     int bitsPerSample, int size)
    : buffer(nullptr),
      channels(channels),
      frequency(frequency),
      bitsPerSample(bitsPerSample),
      size(size),
      volume(1.0f) {
  WAVEFORMATEX format;
  std::memset(&format, 0, sizeof(format));
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = static_cast<WORD>(channels);
  format.nSamplesPerSec = static_cast<DWORD>(frequency);
  // Bytes per sample frame: 2 channels of 16 bits give 4, and at 22050 Hz that makes 88200 bytes a
  // second.
  format.nBlockAlign = static_cast<WORD>(channels * bitsPerSample / 8);
  format.nAvgBytesPerSec = static_cast<DWORD>(frequency) * format.nBlockAlign;
  format.wBitsPerSample = static_cast<WORD>(bitsPerSample);
  format.cbSize = 0;

  DSBUFFERDESC description;
  std::memset(&description, 0, sizeof(description));
  description.dwSize = kBufferDescriptionSize;
  description.dwFlags = kBufferFlags;
  description.dwBufferBytes = static_cast<DWORD>(size);
  description.dwReserved = 0;
  // The description points at the local format, so both must live until CreateSoundBuffer has
  // returned.
  description.lpwfxFormat = &format;

  if (!directSound || FAILED(directSound->CreateSoundBuffer(&description, &buffer, nullptr))) {
    buffer = nullptr;
    Platform_Win32_DebugText("Couldn't create sound buffer\n");
  }
}

Platform_Win32_SoundBuffer_DSound::~Platform_Win32_SoundBuffer_DSound() {
  if (buffer) {
    buffer->Release();
    buffer = nullptr;
  }
}

int Platform_Win32_SoundBuffer_DSound::GetChannels() {
  return channels;
}

int Platform_Win32_SoundBuffer_DSound::GetFrequency() {
  return frequency;
}

int Platform_Win32_SoundBuffer_DSound::GetBitsPerSample() {
  return bitsPerSample;
}

int Platform_Win32_SoundBuffer_DSound::GetSize() {
  return size;
}

void Platform_Win32_SoundBuffer_DSound::Play() {
  if (buffer) {
    // Looping playback wraps from the buffer's end to its start and goes on until Stop, so the
    // caller has to keep the data ahead of the play cursor fresh.
    buffer->Play(0, 0, DSBPLAY_LOOPING);
  }
}

void Platform_Win32_SoundBuffer_DSound::Stop() {
  if (buffer) {
    buffer->Stop();
  }
}

int Platform_Win32_SoundBuffer_DSound::GetPosition() {
  DWORD playCursor = 0;
  DWORD writeCursor = 0;
  if (!buffer || FAILED(buffer->GetCurrentPosition(&playCursor, &writeCursor))) {
    return 0;
  }
  return static_cast<int>(playCursor);
}

void Platform_Win32_SoundBuffer_DSound::SetPosition(int offset) {
  if (buffer) {
    buffer->SetCurrentPosition(static_cast<DWORD>(offset));
  }
}

float Platform_Win32_SoundBuffer_DSound::GetVolume() {
  return volume;
}

long Platform_Win32_SoundBuffer_DSound::VolumeToHundredthsOfDecibel(float volume) {
  // Written so that a volume that is not a number also gives silence.
  if (!(volume >= 0.0001f)) {
    return DSBVOLUME_MIN;
  }
  if (volume >= 1.0f) {
    return DSBVOLUME_MAX;
  }
  // A factor of ten in amplitude is 20 dB, or 2000 hundredths. 0.5 gives -602 (the cast drops the
  // fraction), 0.1 gives -2000 and the smallest audible volume, 0.0001, gives -8000.
  return static_cast<long>(2000.0 * std::log10(static_cast<double>(volume)));
}

void Platform_Win32_SoundBuffer_DSound::SetVolume(float newVolume) {
  // Kept unclamped and even without a buffer, so GetVolume returns 3.0 after SetVolume(3.0)
  // although the sound plays at full volume.
  volume = newVolume;
  if (buffer) {
    buffer->SetVolume(VolumeToHundredthsOfDecibel(newVolume));
  }
}

void Platform_Win32_SoundBuffer_DSound::Clear(int offset, int bytes) {
  Write(offset, nullptr, bytes);
}

void Platform_Win32_SoundBuffer_DSound::WriteData(int offset, const void* data, int bytes) {
  // Null has to stop here, since Write takes it as the order to zero the range.
  if (data) {
    Write(offset, data, bytes);
  }
}

void Platform_Win32_SoundBuffer_DSound::Write(int offset, const void* data, int bytes) {
  if (!buffer) {
    return;
  }
  // Added as long long, because two large int values could overflow before the comparison.
  if (static_cast<long long>(offset) + bytes > size) {
    Platform_Win32_DebugText("Sound buffer out of range\n");
  }
  void* part1 = nullptr;
  DWORD bytes1 = 0;
  void* part2 = nullptr;
  DWORD bytes2 = 0;
  HRESULT result = buffer->Lock(static_cast<DWORD>(offset), static_cast<DWORD>(bytes), &part1,
                                &bytes1, &part2, &bytes2, 0);
  if (result == DSERR_BUFFERLOST) {
    // A lost buffer must get its memory back before it can be locked. Its old contents are gone,
    // and only the range of this call is filled again.
    buffer->Restore();
    result = buffer->Lock(static_cast<DWORD>(offset), static_cast<DWORD>(bytes), &part1, &bytes1,
                          &part2, &bytes2, 0);
  }
  if (FAILED(result)) {
    Platform_Win32_DebugText("Couldn't lock sound buffer\n");
    return;
  }
  const unsigned char* source = static_cast<const unsigned char*>(data);
  if (part1) {
    if (source) {
      std::memcpy(part1, source, bytes1);
    } else {
      std::memset(part1, 0, bytes1);
    }
  }
  // Set only when the range wraps. In a buffer of 1000 bytes, 200 bytes at offset 900 give 100 at
  // the end and 100 at the start, the latter read from source + 100.
  if (part2) {
    if (source) {
      std::memcpy(part2, source + bytes1, bytes2);
    } else {
      std::memset(part2, 0, bytes2);
    }
  }
  // Unlock needs the same pointers and sizes that Lock gave out.
  if (FAILED(buffer->Unlock(part1, bytes1, part2, bytes2))) {
    Platform_Win32_DebugText("Couldn't unlock sound buffer\n");
  }
}
