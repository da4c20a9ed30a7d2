// A waveOut device for host tests of the kit's output. It plays only when told to, and reads
// a header's bytes when it plays them, as a real device reads a buffer long after the write:
// bytes changed while queued are heard changed. It keeps every header queued, and each call
// that breaks waveOut's rules.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "mmsystem.h"

namespace fake_winmm {

// One waveOutWrite: the header and the bytes it gave the device.
struct QueuedHeader {
  const WAVEHDR* header;
  const char* data;
  DWORD bytes;
};

// Forgets every device, header and sound; waveOutOpen then fails if `openFails`.
void Reset(bool openFails = false);
bool IsOpen();
// Every header queued since Reset, in order. The pointers are the caller's: they are valid
// only while its headers and buffers live.
const std::vector<QueuedHeader>& Queued();
// Headers written and not yet played (or dropped by waveOutReset).
size_t InQueue();
// Plays the oldest `headers` queued headers (or all there are): their bytes, as they are now,
// join Played() and they are done.
void Play(size_t headers);
const std::string& Played();
// One line per call that broke waveOut's rules (a write of a header that is unprepared or
// already queued, a queued header unprepared, a device closed with headers queued, ...).
const std::vector<std::string>& Misuse();

}  // namespace fake_winmm
