/*
 * Feeds a waveOut device from a ring in memory through eight blocks used in rotation. Play fills
 * and queues them all, Update refills one when the callback's count shows that one is done, and
 * Stop takes them back. readPosition is where FillBlock reads next; completionIndex and
 * currentIndex mark the oldest and newest queued block. The callback's thread and the caller's
 * share completionIndex, which is why it is touched only under completionLock.
 */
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
      playing(false),
      channels(channels),
      frequency(frequency),
      bitsPerSample(bitsPerSample),
      size(size) {
  // The callback enters this lock and can run as soon as waveOutOpen is called, so it has to exist
  // before that.
  InitializeCriticalSection(&completionLock);
  if (size > 0) {
    ring = static_cast<unsigned char*>(SystemSeam::Allocate(static_cast<size_t>(size), 1));
  }
  headers = static_cast<WAVEHDR*>(SystemSeam::Allocate(kBlockCount, sizeof(WAVEHDR)));
  block = static_cast<unsigned char*>(SystemSeam::Allocate(kBlockCount, kBlockSize));
  if (headers && block) {
    // Flags of 0 mark a block that was never prepared or queued; FillBlock, Stop and HasRunDry
    // rely on that.
    std::memset(headers, 0, kBlockCount * sizeof(WAVEHDR));
    for (int i = 0; i < kBlockCount; i++) {
      headers[i].lpData = reinterpret_cast<LPSTR>(block + i * kBlockSize);
      headers[i].dwBufferLength = kBlockSize;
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
  // Leaves the technology's list first, so that it no longer holds a buffer that is being taken
  // apart.
  if (technology) {
    technology->RemoveBuffer(this);
  }
  // waveOutClose fails while blocks are queued, so Stop comes before it. The memory goes only
  // after the close, since the device reads from it, and the lock last, since the callback uses
  // it.
  Stop();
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
  // Blocks finish in the order they were queued, so a count modulo 8 is enough to name the oldest
  // one left.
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
  // A header from an earlier round is still prepared and has to be released before it is prepared
  // again.
  if (device && (header->dwFlags & WHDR_PREPARED)) {
    waveOutUnprepareHeader(device, header, sizeof(WAVEHDR));
  }
  // Rings smaller than a block are read round as often as it takes.
  unsigned char* target = block + i * kBlockSize;
  int copied = 0;
  // readPosition stays below size, so each piece has at least one byte and the loop ends. With a
  // ring of 3000 bytes read from 0, the pieces are 3000, 3000 and 2192, and readPosition ends at
  // 2192.
  while (copied < kBlockSize) {
    int piece = size - readPosition;
    if (piece > kBlockSize - copied) {
      piece = kBlockSize - copied;
    }
    std::memcpy(target + copied, ring + readPosition, static_cast<size_t>(piece));
    copied += piece;
    readPosition += piece;
    if (readPosition >= size) {
      readPosition = 0;
    }
  }
  header->dwBufferLength = kBlockSize;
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

void Platform_Win32_SoundBuffer_WMM::Play() {
  if (playing) {
    return;
  }
  for (int i = 0; i < kBlockCount; i++) {
    FillBlock(i);
  }
  EnterCriticalSection(&completionLock);
  // Block 0 is now the oldest queued one. The count may stand anywhere after an earlier run,
  // because the reset in Stop also reports its blocks through the callback.
  completionIndex = 0;
  LeaveCriticalSection(&completionLock);
  currentIndex = kBlockCount - 1;
  playing = true;
}

void Platform_Win32_SoundBuffer_WMM::Stop() {
  if (!playing) {
    return;
  }
  if (device && headers) {
    // Waiting for the queued blocks to play out would hold the frame loop for up to 64 KB of
    // sound each time a stream stops; the reset hands them back at once, marked done.
    waveOutReset(device);
    for (int i = 0; i < kBlockCount; i++) {
      // Volatile, because the device changes the flags outside this thread and the loop has to
      // read them afresh.
      volatile DWORD* flags = &headers[i].dwFlags;
      while (*flags != 0 && !(*flags & WHDR_DONE)) {
        Sleep(0);
      }
    }
    // Only blocks the device has given back can be unprepared, hence the wait before this loop.
    for (int i = 0; i < kBlockCount; i++) {
      if (headers[i].dwFlags & WHDR_PREPARED) {
        waveOutUnprepareHeader(device, &headers[i], sizeof(WAVEHDR));
      }
    }
  }
  // readPosition is left alone, so the next Play goes on after the last bytes queued, not the last
  // ones heard.
  playing = false;
}

void Platform_Win32_SoundBuffer_WMM::Update() {
  if (!playing || !headers) {
    return;
  }
  // Must come before the count below: with all eight blocks done, completionIndex has run round to
  // the one after currentIndex, which would count as eight queued.
  if (HasRunDry()) {
    // The device ran dry: feed it again from the position.
    Stop();
    Play();
    return;
  }
  // Counts from the oldest to the newest block, both included. With currentIndex 1 and
  // completionIndex 6, 1 - 6 + 8 + 1 gives 4: blocks 6, 7, 0 and 1.
  int queued = (currentIndex % kBlockCount) - ReadCompletionIndex();
  if (queued < 0) {
    queued += kBlockCount;
  }
  queued += 1;
  // At most one block is refilled per call. In 16-bit stereo at 44100 Hz a block lasts about 46
  // ms, so calls must come at least that often to keep up.
  if (queued < kBlockCount) {
    currentIndex = (currentIndex + 1) % kBlockCount;
    FillBlock(currentIndex);
  }
}

bool Platform_Win32_SoundBuffer_WMM::HasRunDry() const {
  if (!playing || !headers) {
    return false;
  }
  for (int i = 0; i < kBlockCount; i++) {
    const volatile DWORD* flags = &headers[i].dwFlags;
    // A block with flags of 0 also ends the search, so a buffer without a device doesn't count as
    // dry and Update doesn't restart it.
    if (!(*flags & WHDR_DONE)) {
      return false;
    }
  }
  return true;
}

int Platform_Win32_SoundBuffer_WMM::GetPosition() {
  return readPosition;
}

void Platform_Win32_SoundBuffer_WMM::SetPosition(int offset) {
  if (offset >= 0 && offset < size) {
    // Takes effect with the next FillBlock; blocks already queued are still played first. The
    // check also keeps FillBlock's reads inside the ring.
    readPosition = offset;
  }
}

float Platform_Win32_SoundBuffer_WMM::GetVolume() {
  return 1.0f;
}

void Platform_Win32_SoundBuffer_WMM::SetVolume(float volume) {}

void Platform_Win32_SoundBuffer_WMM::Clear(int offset, int bytes) {
  if (ring) {
    // Reaches only the ring: blocks already copied and queued keep their sound until they are
    // played or Stop takes them back.
    std::memset(ring, 0, static_cast<size_t>(size));
  }
}

void Platform_Win32_SoundBuffer_WMM::WriteData(int offset, const void* data, int bytes) {
  if (!ring || !data || offset < 0 || offset >= size || bytes <= 0) {
    return;
  }
  // Compared by subtraction, so offset + bytes can't overflow. In a ring of 1000 bytes, 200 bytes
  // at offset 900 are cut to 100, and the rest is dropped, not carried to the start.
  if (bytes > size - offset) {
    bytes = size - offset;
  }
  std::memcpy(ring + offset, data, static_cast<size_t>(bytes));
}
