/*
 * Stands in for the waveOut functions with one in-memory device held in g_device. The caller opens
 * it, prepares headers and writes them; each write joins both a pending queue and a lasting
 * record. Nothing plays by itself: Play takes headers off the front of the queue, copies their
 * bytes and marks them done, while waveOutReset marks them done unheard. Calls that break the
 * rules return an error and leave a line in the misuse list. Headers and buffers stay the caller's
 * and must live while queued.
 */
#include "fake_winmm.h"

#include <deque>

namespace fake_winmm {
namespace {

struct Device {
  bool openFails = false;
  bool open = false;
  // The record of writes, which only Reset empties; queue below holds just the headers still
  // pending.
  std::vector<QueuedHeader> queued;
  std::deque<WAVEHDR*> queue;
  std::string played;
  std::vector<std::string> misuse;
};

Device g_device;
char g_handle;  // its address is the one device's handle

HWAVEOUT Handle() {
  return reinterpret_cast<HWAVEOUT>(&g_handle);
}

// What a header call gets before it acts, with any misuse noted: a call that names the open
// device and a whole header not queued (which the device may still be reading) goes ahead.
MMRESULT Check(const char* call, HWAVEOUT device, const WAVEHDR* header, UINT size) {
  std::string fault;
  MMRESULT result = MMSYSERR_INVALPARAM;
  // The tests run in this order so that a null header is refused before its flags are read. Only
  // the first fault found is noted.
  if (!g_device.open || device != Handle()) {
    fault = "a device that is not open";
  } else if (!header || size != sizeof(WAVEHDR)) {
    fault = "no header, or a header of the wrong size";
  } else if (header->dwFlags & WHDR_INQUEUE) {
    fault = "a queued header";
    result = WAVERR_STILLPLAYING;
  }
  if (fault.empty()) return MMSYSERR_NOERROR;
  g_device.misuse.push_back(std::string(call) + ": " + fault);
  return result;
}

}  // namespace

void Reset(bool openFails) {
  // Drops pending headers without touching them, since their owner may have freed them already;
  // their flags stay as they were.
  g_device = Device();
  g_device.openFails = openFails;
}

bool IsOpen() {
  return g_device.open;
}

const std::vector<QueuedHeader>& Queued() {
  return g_device.queued;
}

size_t InQueue() {
  return g_device.queue.size();
}

const std::string& Played() {
  return g_device.played;
}

const std::vector<std::string>& Misuse() {
  return g_device.misuse;
}

void Play(size_t headers) {
  for (; headers > 0 && !g_device.queue.empty(); --headers) {
    WAVEHDR* h = g_device.queue.front();
    g_device.queue.pop_front();
    // Copied now, not at the write, so a buffer reused too early shows up in the played bytes.
    g_device.played.append(h->lpData, h->dwBufferLength);
    // WHDR_PREPARED stays set, so a finished header can be written again without a new prepare.
    h->dwFlags = (h->dwFlags & ~WHDR_INQUEUE) | WHDR_DONE;
  }
}

}  // namespace fake_winmm

using fake_winmm::g_device;

void OutputDebugStringA(const char*) {}

MMRESULT waveOutOpen(HWAVEOUT* device, UINT, const WAVEFORMATEX* format, DWORD_PTR, DWORD_PTR,
                     DWORD) {
  // A requested failure, so it is not counted as misuse.
  if (g_device.openFails) return MMSYSERR_NODRIVER;
  if (g_device.open) {
    g_device.misuse.push_back("waveOutOpen: the device is open already");
    return MMSYSERR_ERROR;
  }
  // The sample rate is not checked. On refusal the caller's handle is left unset.
  if (!device || !format || format->wFormatTag != WAVE_FORMAT_PCM || format->nChannels != 2 ||
      format->wBitsPerSample != 16 || format->nBlockAlign != 4) {
    g_device.misuse.push_back("waveOutOpen: not 16-bit stereo PCM");
    return MMSYSERR_INVALPARAM;
  }
  g_device.open = true;
  *device = fake_winmm::Handle();
  return MMSYSERR_NOERROR;
}

MMRESULT waveOutPrepareHeader(HWAVEOUT device, WAVEHDR* header, UINT size) {
  MMRESULT result = fake_winmm::Check("waveOutPrepareHeader", device, header, size);
  if (result == MMSYSERR_NOERROR) header->dwFlags |= WHDR_PREPARED;
  return result;
}

MMRESULT waveOutUnprepareHeader(HWAVEOUT device, WAVEHDR* header, UINT size) {
  MMRESULT result = fake_winmm::Check("waveOutUnprepareHeader", device, header, size);
  if (result == MMSYSERR_NOERROR) header->dwFlags &= ~WHDR_PREPARED;
  return result;
}

MMRESULT waveOutWrite(HWAVEOUT device, WAVEHDR* header, UINT size) {
  MMRESULT result = fake_winmm::Check("waveOutWrite", device, header, size);
  if (result != MMSYSERR_NOERROR) return result;
  if (!(header->dwFlags & WHDR_PREPARED)) {
    g_device.misuse.push_back("waveOutWrite: an unprepared header");
    return WAVERR_UNPREPARED;
  }
  // WHDR_DONE is cleared so that a reused header does not look finished from its previous round.
  header->dwFlags = (header->dwFlags & ~WHDR_DONE) | WHDR_INQUEUE;
  g_device.queue.push_back(header);
  g_device.queued.push_back({header, header->lpData, header->dwBufferLength});
  return MMSYSERR_NOERROR;
}

MMRESULT waveOutReset(HWAVEOUT device) {
  if (!g_device.open || device != fake_winmm::Handle()) {
    g_device.misuse.push_back("waveOutReset: a device that is not open");
    return MMSYSERR_INVALHANDLE;
  }
  // Nothing is added to played, so a test can tell dropped sound from sound that was heard.
  for (WAVEHDR* h : g_device.queue) h->dwFlags = (h->dwFlags & ~WHDR_INQUEUE) | WHDR_DONE;
  g_device.queue.clear();
  return MMSYSERR_NOERROR;
}

MMRESULT waveOutClose(HWAVEOUT device) {
  if (!g_device.open || device != fake_winmm::Handle()) {
    g_device.misuse.push_back("waveOutClose: a device that is not open");
    return MMSYSERR_INVALHANDLE;
  }
  // The device stays open here; the caller must empty the queue with waveOutReset, or let it play
  // out, and close again.
  if (!g_device.queue.empty()) {
    g_device.misuse.push_back("waveOutClose: headers still queued");
    return WAVERR_STILLPLAYING;
  }
  g_device.open = false;
  return MMSYSERR_NOERROR;
}
