// The kit's Windows sound output: waveOut, fed from the run loop with no callback.
//
// Blocks of the kit's mix are written as they come; finished headers are found by polling
// their done flag, so no code of ours runs on another thread. Without a device, or when every
// header is still queued, the mix is dropped: the players' clock goes on regardless.
// clang-format off
#include <windows.h>
#include <mmsystem.h>
// clang-format on

#include <cstring>

#include "../src/ofBackend.h"

namespace {

constexpr int kHeaderCount = 32;
constexpr int kHeaderFrames = 4096;
constexpr int kPrimeFrames = ofBackendSoundRate / 10;  // a cushion against frame jitter

struct WaveOutState {
  HWAVEOUT device = nullptr;
  WAVEHDR headers[kHeaderCount] = {};
  int16_t data[kHeaderCount][kHeaderFrames * 2] = {};
};

WaveOutState* g_out = nullptr;

// A header that can take new data, or -1.
int FreeHeader() {
  for (int i = 0; i < kHeaderCount; ++i) {
    WAVEHDR& h = g_out->headers[i];
    if (!(h.dwFlags & WHDR_PREPARED)) return i;
    if (h.dwFlags & WHDR_DONE) {
      waveOutUnprepareHeader(g_out->device, &h, sizeof h);
      return i;
    }
  }
  return -1;
}

// At most kHeaderFrames frames: one header's slot.
void Write(const int16_t* stereo, int frames) {
  if (frames <= 0 || frames > kHeaderFrames) return;
  int i = FreeHeader();
  if (i < 0) return;
  WAVEHDR& h = g_out->headers[i];
  std::memset(&h, 0, sizeof h);
  if (stereo) {
    std::memcpy(g_out->data[i], stereo, size_t(frames) * 4);
  } else {
    std::memset(g_out->data[i], 0, size_t(frames) * 4);
  }
  h.lpData = reinterpret_cast<LPSTR>(g_out->data[i]);
  h.dwBufferLength = DWORD(frames) * 4;
  if (waveOutPrepareHeader(g_out->device, &h, sizeof h) != MMSYSERR_NOERROR) return;
  if (waveOutWrite(g_out->device, &h, sizeof h) != MMSYSERR_NOERROR) {
    waveOutUnprepareHeader(g_out->device, &h, sizeof h);
  }
}

}  // namespace

void ofBackendSoundOpen() {
  if (g_out) return;
  WAVEFORMATEX format = {};
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = 2;
  format.nSamplesPerSec = ofBackendSoundRate;
  format.wBitsPerSample = 16;
  format.nBlockAlign = 4;
  format.nAvgBytesPerSec = ofBackendSoundRate * 4;
  HWAVEOUT device = nullptr;
  if (waveOutOpen(&device, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR) {
    OutputDebugStringA("kit: no sound output device; sounds play silently\n");
    return;
  }
  g_out = new WaveOutState();
  g_out->device = device;
  // The cushion of silence is longer than one slot: it takes as many as it needs.
  for (int left = kPrimeFrames; left > 0; left -= kHeaderFrames) {
    Write(nullptr, left < kHeaderFrames ? left : kHeaderFrames);
  }
}

void ofBackendSoundQueue(const int16_t* stereo, int frames) {
  if (!g_out) return;
  while (frames > 0) {
    int n = frames < kHeaderFrames ? frames : kHeaderFrames;
    Write(stereo, n);
    stereo += 2 * n;
    frames -= n;
  }
}

void ofBackendSoundClose() {
  if (!g_out) return;
  waveOutReset(g_out->device);
  for (WAVEHDR& h : g_out->headers) {
    if (h.dwFlags & WHDR_PREPARED) waveOutUnprepareHeader(g_out->device, &h, sizeof h);
  }
  waveOutClose(g_out->device);
  delete g_out;
  g_out = nullptr;
}
