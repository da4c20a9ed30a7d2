/*
 * Simulates looping sound buffers whose cursors move only on request, so a test can compare what
 * was written with what would have been heard. Clear and WriteData both go through Store, which
 * checks the range and the cursor, while Advance copies the bytes passed over into the heard list.
 * FakeSound lists its live buffers but does not own them: a buffer removes itself on deletion, and
 * a dying FakeSound cuts the link from its side.
 */
#include "FakeSound.h"

#include <algorithm>
#include <cmath>
#include <cstring>

FakeSoundBuffer::FakeSoundBuffer(FakeSound* owner, int channels, int frequency, int bitsPerSample,
                                 int size)
    : owner(owner),
      channels(channels),
      frequency(frequency),
      bitsPerSample(bitsPerSample),
      data(static_cast<size_t>(size), 0),
      playing(false),
      cursor(0),
      volume(1.0f),
      writes(0),
      badWrites(0) {}

FakeSoundBuffer::~FakeSoundBuffer() {
  if (owner) {
    owner->Forget(this);
  }
}

void FakeSoundBuffer::SetPosition(int offset) {
  const int size = GetSize();
  // Wraps offsets of either sign into the buffer: with size 100, 250 gives 50 and -30 gives 70.
  cursor = size > 0 ? ((offset % size) + size) % size : 0;
}

void FakeSoundBuffer::Store(int offset, const uint8_t* bytes, int count) {
  writes++;
  const int size = GetSize();
  if (count <= 0) {
    return;
  }
  // Such a write is dropped whole. Comparing count with size - offset avoids the overflow that
  // offset + count could have.
  if (offset < 0 || offset > size || count > size - offset) {
    badWrites++;
    return;
  }
  // Counted as bad but still stored. A write of 50 bytes at 100 covers cursors 100 to 149; a
  // cursor at 150 is clear of it.
  if (playing && cursor >= offset && cursor < offset + count) {
    badWrites++;
  }
  if (bytes) {
    std::memcpy(data.data() + offset, bytes, static_cast<size_t>(count));
  } else {
    // Null data stands for zero bytes, which is how Clear works.
    std::memset(data.data() + offset, 0, static_cast<size_t>(count));
  }
}

void FakeSoundBuffer::Clear(int offset, int bytes) {
  Store(offset, nullptr, bytes);
}

void FakeSoundBuffer::WriteData(int offset, const void* bytes, int count) {
  Store(offset, static_cast<const uint8_t*>(bytes), count);
}

void FakeSoundBuffer::Advance(int bytes) {
  const int size = GetSize();
  if (!playing || size <= 0) {
    return;
  }
  for (int i = 0; i < bytes; i++) {
    heard.push_back(data[static_cast<size_t>(cursor)]);
    cursor = cursor + 1 == size ? 0 : cursor + 1;
  }
}

FakeSound::~FakeSound() {
  for (FakeSoundBuffer* buffer : buffers) {
    // Otherwise a buffer deleted later would call Forget on a sound that is gone.
    buffer->owner = nullptr;
  }
}

Platform_SoundBuffer* FakeSound::CreateSoundBuffer(int channels, int frequency, int bitsPerSample,
                                                   int size) {
  if (createFails || channels <= 0 || frequency <= 0 || bitsPerSample <= 0 || size <= 0) {
    return nullptr;
  }
  FakeSoundBuffer* buffer = new FakeSoundBuffer(this, channels, frequency, bitsPerSample, size);
  buffers.push_back(buffer);
  created++;
  return buffer;
}

int FakeSound::GetPlayingCount() const {
  return static_cast<int>(std::count_if(buffers.begin(), buffers.end(),
                                        [](FakeSoundBuffer* b) { return b->IsPlaying(); }));
}

void FakeSound::AdvanceAll(double seconds) {
  for (FakeSoundBuffer* buffer : buffers) {
    const int frameBytes = buffer->bitsPerSample / 8 * buffer->channels;
    // The small addition saves products that fall just below a whole number: 0.29 s at 100 Hz
    // computes as 28.999... and must give 29 frames. A fraction left over is not carried to the
    // next call.
    const int frames = static_cast<int>(std::floor(seconds * buffer->frequency + 1e-9));
    buffer->Advance(frames * frameBytes);
  }
}

void FakeSound::Forget(FakeSoundBuffer* buffer) {
  buffers.erase(std::remove(buffers.begin(), buffers.end(), buffer), buffers.end());
}
