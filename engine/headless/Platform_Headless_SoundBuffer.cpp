/*
 * Works out a silent buffer's play cursor from the clock on demand, instead of advancing it step
 * by step. While playing, startPosition, startTime and playedBytes form an anchor, and Measure
 * adds the time since startTime to it; Stop and SetPosition measure first and then move the
 * anchor. Clear and WriteData both go through Store, which trims the range to the buffer. Calls
 * that change the buffer report through Log, which stamps an event with the current state and
 * hands it to the owner.
 */
#include "Platform_Headless_SoundBuffer.h"

#include <cmath>
#include <cstring>

#include "Platform_Headless_Sound.h"
#include "Platform_Headless_Support.h"

Platform_Headless_SoundBuffer::Platform_Headless_SoundBuffer(Platform_Headless_Sound* owner, int id,
                                                             int channels, int frequency,
                                                             int bitsPerSample, int size)
    : owner(owner),
      id(id),
      channels(channels),
      frequency(frequency),
      bitsPerSample(bitsPerSample),
      data(static_cast<size_t>(size), 0),
      playing(false),
      startPosition(0),
      startTime(0),
      playedBytes(0),
      volume(1.0f) {
  Log(Platform_Headless_SoundEvent::kCreate, 0, 0);
}

// The last cursor and byte count are logged before Forget, while the owner still knows this
// buffer.
Platform_Headless_SoundBuffer::~Platform_Headless_SoundBuffer() {
  int position;
  int64_t played;
  Measure(&position, &played);
  Log(Platform_Headless_SoundEvent::kDestroy, position, played);
  if (owner) {
    owner->Forget(this);
  }
}

void Platform_Headless_SoundBuffer::Measure(int* position, int64_t* played) {
  if (!playing) {
    *position = startPosition;
    *played = playedBytes;
    return;
  }
  double elapsed = Platform_Headless_Now() - startTime;
  if (elapsed < 0) {
    elapsed = 0;
  }
  // The clock adds up frame steps in double; the small allowance keeps a whole number of
  // sample frames from reading one short.
  const int64_t frames = static_cast<int64_t>(std::floor(elapsed * frequency + 1e-6));
  // Whole frames keep the cursor on a frame boundary relative to startPosition. At 44100 Hz,
  // stereo, 16 bits, 0.5 s gives 22050 frames of 4 bytes, so 88200 bytes; from position 0 in a
  // 65536-byte buffer the cursor wraps to 22664 while played grows by the full 88200.
  const int64_t segment = frames * BytesPerFrame();
  *played = playedBytes + segment;
  *position = static_cast<int>((startPosition + segment) % static_cast<int64_t>(data.size()));
}

void Platform_Headless_SoundBuffer::Play() {
  // Starting from stopped resumes at startPosition but counts played bytes from 0 again. A second
  // Play must leave the anchor alone, or the cursor would jump back.
  if (!playing) {
    playing = true;
    startTime = Platform_Headless_Now();
    playedBytes = 0;
  }
  Log(Platform_Headless_SoundEvent::kPlay, GetPosition(), 0);
}

void Platform_Headless_SoundBuffer::Stop() {
  int position;
  int64_t played;
  // Measured before playing is cleared, because Measure returns the stored anchor unchanged for a
  // stopped buffer.
  Measure(&position, &played);
  playing = false;
  startPosition = position;
  playedBytes = played;
  Log(Platform_Headless_SoundEvent::kStop, position, played);
}

int Platform_Headless_SoundBuffer::GetPosition() {
  int position;
  int64_t played;
  Measure(&position, &played);
  return position;
}

void Platform_Headless_SoundBuffer::SetPosition(int offset) {
  if (offset >= 0 && offset < GetSize()) {
    if (playing) {
      int position;
      int64_t played;
      Measure(&position, &played);
      playedBytes = played;
    }
    // The cursor starts again from the offset now; what was played so far is kept.
    startPosition = offset;
    startTime = Platform_Headless_Now();
  }
  Log(Platform_Headless_SoundEvent::kSetPosition, offset, 0);
}

void Platform_Headless_SoundBuffer::SetVolume(float value) {
  volume = value >= 0.0f ? (value <= 1.0f ? value : 1.0f) : 0.0f;  // NaN reads silent
  Log(Platform_Headless_SoundEvent::kSetVolume, GetPosition(), 0);
}

void Platform_Headless_SoundBuffer::Clear(int offset, int bytes) {
  Store(offset, nullptr, bytes);
  // Without an owner the test must not read logWrites; Log then drops the entry itself. The offset
  // and length are logged as asked, not as trimmed.
  if (!owner || owner->logWrites) {
    Log(Platform_Headless_SoundEvent::kClear, offset, bytes);
  }
}

void Platform_Headless_SoundBuffer::WriteData(int offset, const void* bytes, int count) {
  // A null source has to stop here, since Store takes null as a request to zero the range.
  if (!bytes) {
    return;
  }
  const uint32_t checksum = Store(offset, static_cast<const uint8_t*>(bytes), count);
  if (!owner || owner->logWrites) {
    Log(Platform_Headless_SoundEvent::kWrite, offset, count, checksum);
  }
}

int64_t Platform_Headless_SoundBuffer::GetPlayedBytes() {
  int position;
  int64_t played;
  Measure(&position, &played);
  return played;
}

uint32_t Platform_Headless_SoundBuffer::Store(int offset, const uint8_t* bytes, int count) {
  const int size = GetSize();
  int skip = 0;
  // A negative offset drops the leading bytes that fall before the buffer: offset -4 with count 10
  // stores 6 bytes at 0, read from bytes + 4.
  if (offset < 0) {
    skip = -offset;
    offset = 0;
  }
  if (count <= skip || offset >= size) {
    return Platform_Headless_Sound::Checksum(nullptr, 0);
  }
  int length = count - skip;
  if (length > size - offset) {
    length = size - offset;
  }
  if (bytes) {
    std::memcpy(data.data() + offset, bytes + skip, static_cast<size_t>(length));
  } else {
    std::memset(data.data() + offset, 0, static_cast<size_t>(length));
  }
  return Platform_Headless_Sound::Checksum(data.data() + offset, static_cast<size_t>(length));
}

void Platform_Headless_SoundBuffer::Log(int kind, int position, int64_t bytes, uint32_t checksum) {
  if (!owner) {
    return;
  }
  Platform_Headless_SoundEvent event;
  event.kind = static_cast<Platform_Headless_SoundEvent::Kind>(kind);
  event.buffer = id;
  event.frame = owner->frameCount;
  event.time = Platform_Headless_Now();
  event.channels = channels;
  event.frequency = frequency;
  event.bitsPerSample = bitsPerSample;
  event.size = GetSize();
  event.position = position;
  event.bytes = bytes;
  event.volume = volume;
  event.checksum = checksum;
  owner->Add(event);
}
