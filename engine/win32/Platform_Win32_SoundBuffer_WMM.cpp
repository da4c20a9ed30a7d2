#include "Platform_Win32_SoundBuffer_WMM.h"

#include <cstring>

#include "Platform_Win32_Sound_WMM.h"
#include "Platform_Win32_Text.h"
#include "SystemSeam.h"

Platform_Win32_SoundBuffer_WMM::Platform_Win32_SoundBuffer_WMM(Platform_Win32_Sound_WMM* technology,
                                                               int channels, int frequency,
                                                               int bitsPerSample, int size)
    : technology(technology),
      ring(nullptr),
      readPosition(0),
      device(nullptr),
      headers(nullptr),
      completionIndex(0),
      currentIndex(0),
      block(nullptr),
      blockLength(kBlockSize),
      playBlocks(kBlockCount),
      queueLimit(kBlockCount),
      playing(false),
      channels(channels),
      frequency(frequency),
      bitsPerSample(bitsPerSample),
      size(size) {
  InitializeCriticalSection(&completionLock);
  // The engine refills the half of the ring that the position has left, so the position must
  // be seen in each half before it comes back: a block is at most a quarter of a small ring,
  // Play hands on two blocks fewer than the ring holds (so that the update of the same frame
  // still leaves the position in the ring's first round), and no more blocks are queued than
  // the ring holds.
  const int frameBytes = channels * bitsPerSample / 8 > 0 ? channels * bitsPerSample / 8 : 1;
  if (size > 0 && size < 4 * kBlockSize) {
    blockLength = size / 4 / frameBytes * frameBytes;
    if (blockLength < frameBytes) {
      blockLength = frameBytes;
    }
  }
  const int ringBlocks = size / blockLength;
  playBlocks = ringBlocks - 2 < 1 ? 1 : ringBlocks - 2 > kBlockCount ? kBlockCount : ringBlocks - 2;
  queueLimit = ringBlocks < 1 ? 1 : ringBlocks > kBlockCount ? kBlockCount : ringBlocks;
  if (size > 0) {
    ring = static_cast<unsigned char*>(SystemSeam::Allocate(static_cast<size_t>(size), 1));
  }
  headers = static_cast<WAVEHDR*>(SystemSeam::Allocate(kBlockCount, sizeof(WAVEHDR)));
  block = static_cast<unsigned char*>(SystemSeam::Allocate(kBlockCount, kBlockSize));
  if (headers && block) {
    std::memset(headers, 0, kBlockCount * sizeof(WAVEHDR));
    for (int i = 0; i < kBlockCount; i++) {
      headers[i].lpData = reinterpret_cast<LPSTR>(block + i * kBlockSize);
      headers[i].dwBufferLength = static_cast<DWORD>(blockLength);
    }
  }

  WAVEFORMATEX format;
  std::memset(&format, 0, sizeof(format));
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = static_cast<WORD>(channels);
  format.nSamplesPerSec = static_cast<DWORD>(frequency);
  format.nBlockAlign = static_cast<WORD>(channels * bitsPerSample / 8);
  format.nAvgBytesPerSec = static_cast<DWORD>(frequency) * format.nBlockAlign;
  format.wBitsPerSample = static_cast<WORD>(bitsPerSample);
  format.cbSize = 0;
  // Without its memory the buffer could not feed a device, so it opens none.
  if (!ring || !headers || !block ||
      waveOutOpen(&device, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(&WaveOutProc),
                  reinterpret_cast<DWORD_PTR>(this), CALLBACK_FUNCTION) != MMSYSERR_NOERROR) {
    device = nullptr;
    Platform_Win32_DebugText("Couldn't open wave device\n");
  }
}

Platform_Win32_SoundBuffer_WMM::~Platform_Win32_SoundBuffer_WMM() {
  if (technology) {
    technology->RemoveBuffer(this);
  }
  Stop();
  ReclaimHeaders(true);
  if (device) {
    waveOutClose(device);
    device = nullptr;
  }
  SystemSeam::Free(block);
  SystemSeam::Free(headers);
  SystemSeam::Free(ring);
  DeleteCriticalSection(&completionLock);
}

void CALLBACK Platform_Win32_SoundBuffer_WMM::WaveOutProc(HWAVEOUT device, UINT message,
                                                          DWORD_PTR instance, DWORD_PTR parameter1,
                                                          DWORD_PTR parameter2) {
  // Runs on the device's thread: no waveOut calls here, and nothing but the count.
  if (message != WOM_DONE || !instance) {
    return;
  }
  Platform_Win32_SoundBuffer_WMM* buffer =
      reinterpret_cast<Platform_Win32_SoundBuffer_WMM*>(instance);
  EnterCriticalSection(&buffer->completionLock);
  buffer->completionIndex = (buffer->completionIndex + 1) % kBlockCount;
  LeaveCriticalSection(&buffer->completionLock);
}

int Platform_Win32_SoundBuffer_WMM::ReadCompletionIndex() {
  EnterCriticalSection(&completionLock);
  int index = completionIndex;
  LeaveCriticalSection(&completionLock);
  return index;
}

int Platform_Win32_SoundBuffer_WMM::GetChannels() {
  return channels;
}

int Platform_Win32_SoundBuffer_WMM::GetFrequency() {
  return frequency;
}

int Platform_Win32_SoundBuffer_WMM::GetBitsPerSample() {
  return bitsPerSample;
}

int Platform_Win32_SoundBuffer_WMM::GetSize() {
  return size;
}

void Platform_Win32_SoundBuffer_WMM::FillBlock(int i) {
  if (!ring || !headers || !block) {
    return;
  }
  WAVEHDR* header = &headers[i];
  if (device && (header->dwFlags & WHDR_PREPARED)) {
    waveOutUnprepareHeader(device, header, sizeof(WAVEHDR));
  }
  // Rings smaller than a block are read round as often as it takes.
  unsigned char* target = block + i * kBlockSize;
  int copied = 0;
  while (copied < blockLength) {
    int piece = size - readPosition;
    if (piece > blockLength - copied) {
      piece = blockLength - copied;
    }
    std::memcpy(target + copied, ring + readPosition, static_cast<size_t>(piece));
    copied += piece;
    readPosition += piece;
    if (readPosition >= size) {
      readPosition = 0;
    }
  }
  header->dwBufferLength = static_cast<DWORD>(blockLength);
  if (!device) {
    return;
  }
  if (waveOutPrepareHeader(device, header, sizeof(WAVEHDR)) != MMSYSERR_NOERROR) {
    return;
  }
  if (waveOutWrite(device, header, sizeof(WAVEHDR)) != MMSYSERR_NOERROR) {
    // A block the device never took would keep Stop waiting for it.
    waveOutUnprepareHeader(device, header, sizeof(WAVEHDR));
  }
}

bool Platform_Win32_SoundBuffer_WMM::HasQueuedBlocks() const {
  if (!device || !headers) {
    return false;
  }
  for (int i = 0; i < kBlockCount; i++) {
    const DWORD flags = *static_cast<volatile DWORD*>(&headers[i].dwFlags);
    if ((flags & WHDR_PREPARED) && !(flags & WHDR_DONE)) {
      return true;
    }
  }
  return false;
}

void Platform_Win32_SoundBuffer_WMM::ReclaimHeaders(bool cut) {
  if (!device || !headers) {
    return;
  }
  if (HasQueuedBlocks()) {
    if (!cut) {
      return;
    }
    // The reset hands every queued block back at once, marked done.
    waveOutReset(device);
    while (HasQueuedBlocks()) {
      Sleep(0);
    }
  }
  for (int i = 0; i < kBlockCount; i++) {
    if (headers[i].dwFlags & WHDR_PREPARED) {
      waveOutUnprepareHeader(device, &headers[i], sizeof(WAVEHDR));
    }
  }
}

void Platform_Win32_SoundBuffer_WMM::Play() {
  if (playing) {
    return;
  }
  // What a stop left playing out gives way to the new start.
  ReclaimHeaders(true);
  for (int i = 0; i < playBlocks; i++) {
    FillBlock(i);
  }
  EnterCriticalSection(&completionLock);
  completionIndex = 0;
  LeaveCriticalSection(&completionLock);
  currentIndex = playBlocks - 1;
  playing = true;
}

void Platform_Win32_SoundBuffer_WMM::Stop() {
  if (!playing) {
    return;
  }
  // The blocks already queued play out on their own: a stream stops once its last byte was
  // handed on, which is up to a few blocks before it is heard. Neither waiting for them nor
  // resetting the device (which would cut the end of every sound) holds the frame loop.
  ReclaimHeaders(false);
  playing = false;
}

void Platform_Win32_SoundBuffer_WMM::Update() {
  if (!playing || !headers) {
    return;
  }
  bool anyDone = false;
  for (int i = 0; i < kBlockCount; i++) {
    anyDone = anyDone || (headers[i].dwFlags & WHDR_DONE) != 0;
  }
  if (anyDone && !HasQueuedBlocks()) {
    // The device ran dry: feed it again from the position.
    Stop();
    Play();
    return;
  }
  int queued = (currentIndex % kBlockCount) - ReadCompletionIndex();
  if (queued < 0) {
    queued += kBlockCount;
  }
  queued += 1;
  if (queued < queueLimit) {
    currentIndex = (currentIndex + 1) % kBlockCount;
    FillBlock(currentIndex);
  }
}

int Platform_Win32_SoundBuffer_WMM::GetPosition() {
  return readPosition;
}

void Platform_Win32_SoundBuffer_WMM::SetPosition(int offset) {
  if (offset >= 0 && offset < size) {
    readPosition = offset;
  }
}

float Platform_Win32_SoundBuffer_WMM::GetVolume() {
  return 1.0f;
}

void Platform_Win32_SoundBuffer_WMM::SetVolume(float volume) {}

void Platform_Win32_SoundBuffer_WMM::Clear(int offset, int bytes) {
  // Only the range asked: a stream's last fill writes its final piece and then clears what
  // follows it, and the ring still holds data not yet handed to the device.
  if (!ring || offset < 0 || offset >= size || bytes <= 0) {
    return;
  }
  if (bytes > size - offset) {
    bytes = size - offset;
  }
  std::memset(ring + offset, 0, static_cast<size_t>(bytes));
}

void Platform_Win32_SoundBuffer_WMM::WriteData(int offset, const void* data, int bytes) {
  if (!ring || !data || offset < 0 || offset >= size || bytes <= 0) {
    return;
  }
  if (bytes > size - offset) {
    bytes = size - offset;
  }
  std::memcpy(ring + offset, data, static_cast<size_t>(bytes));
}
