/*
 * Plays decoded samples through a two-half ring borrowed from the Audio pool. Play fills the whole
 * ring and starts the buffer; each Update then looks at the play cursor and refills the half it
 * has left. Fill copies from readPosition through Audio's scratch buffer and records where the
 * bytes landed, which GetPosition needs to map the cursor back to a place in the sound. Once the
 * samples run out, Update waits for the cursor to pass the last of them and calls Reset. A
 * non-null buffer marks the stream as playing.
 */
#include "SoundStream.h"

#include "Audio.h"
#include "Platform_SoundBuffer.h"
#include "SoundData.h"
#include "StandardLibrary.h"

SoundStream::SoundStream(SoundData* sound, bool loop, float priority)
    : sound(sound),
      loop(loop),
      savedPosition(0),
      priority(priority),
      buffer(nullptr),
      refillFirstHalfNext(true),
      fillBase(0),
      fillOffset(0),
      fillBytes(0),
      endReached(false),
      cursorWrapped(false),
      readPosition(0) {
  if (Audio* audio = Audio::GetInstance()) {
    audio->GetScratchBuffer(kRingSize);
  }
}

SoundStream::~SoundStream() {
  Stop();
}

int SoundStream::GetBytesPerSecond() {
  if (!sound) {
    return 0;
  }
  // For 16 bits, 2 channels and 44100 Hz this is 2 * 2 * 44100 = 176400.
  return sound->GetBitsPerSample() / 8 * sound->GetChannels() * sound->GetFrequency();
}

float SoundStream::BytesToSeconds(int bytes) {
  const int perSecond = GetBytesPerSecond();
  return perSecond > 0 ? static_cast<float>(static_cast<double>(bytes) / perSecond) : 0.0f;
}

int SoundStream::SecondsToBytes(float seconds) {
  return StandardLibrary::TruncateToInt32(static_cast<double>(GetBytesPerSecond()) * seconds);
}

float SoundStream::GetLength() {
  return sound ? BytesToSeconds(sound->GetSize()) : 0.0f;
}

void SoundStream::Play() {
  Audio* audio = Audio::GetInstance();
  if (!audio) {
    return;
  }
  if (buffer) {
    Stop();
  }
  buffer = audio->AcquireSoundBuffer(this);
  if (!buffer) {
    return;
  }
  // Fill continues from readPosition, so it must be back at 0 before the ring is filled.
  readPosition = 0;
  Fill(0, kRingSize);
  // As for music: after the whole-ring fill the cursor need not come round before the end.
  cursorWrapped = true;
  refillFirstHalfNext = true;
  buffer->SetPosition(0);
  buffer->Play();
}

void SoundStream::Stop() {
  if (!buffer) {
    return;
  }
  // Must come before the buffer is let go: with no buffer, GetPosition only returns the old
  // savedPosition.
  savedPosition = GetPosition();
  buffer->Stop();
  // A stream may be stopped by its destructor after Audio is gone, where GetInstance would report
  // a fatal error.
  if (Audio* audio = Audio::GetInstanceIfCreated()) {
    audio->ReleaseSoundBuffer(this);
  }
  buffer = nullptr;
}

void SoundStream::Reset() {
  Stop();
  savedPosition = 0;
}

void SoundStream::SetPosition(float seconds) {
  const float length = GetLength();
  // The negated test also turns NaN into 0.
  if (!(seconds > 0)) {
    seconds = 0;
  } else if (seconds > length) {
    seconds = length;
  }
  if (buffer) {
    Stop();
    // Stop overwrites savedPosition, so the new value is stored after it.
    savedPosition = seconds;
    Play();
  } else {
    savedPosition = seconds;
  }
}

float SoundStream::GetPosition() {
  if (!buffer) {
    return savedPosition;
  }
  // As for music: the last fill put the sample byte fillBase at ring offset fillOffset.
  const int cursor = buffer->GetPosition();
  int64_t bytes = static_cast<int64_t>(fillBase) + cursor - fillOffset;
  // The first half was refilled last, but the cursor is still in the second, which holds older
  // bytes. With fillBase 16384, fillOffset 0 and cursor 9000 the sum is 25384, one ring too far;
  // the true place is 9000.
  if (!refillFirstHalfNext && cursor >= kHalfSize) {
    bytes -= kRingSize;
  }
  const int size = sound ? sound->GetSize() : 0;
  if (size > 0) {
    if (loop) {
      // In a loop fillBase has itself wrapped, so the difference can be negative, and % keeps the
      // sign. With size 10000, fillBase 6384 and cursor 9000, bytes is -1000 and becomes 9000.
      bytes %= size;
      if (bytes < 0) {
        bytes += size;
      }
    } else if (bytes > size) {
      bytes = size;
    }
  }
  if (bytes < 0) {
    bytes = 0;
  }
  return BytesToSeconds(static_cast<int>(bytes));
}

void SoundStream::SetVolume(float volume) {
  if (buffer) {
    buffer->SetVolume(volume);
  }
}

float SoundStream::GetVolume() {
  return buffer ? buffer->GetVolume() : 0.0f;
}

void SoundStream::Fill(int offset, int bytes) {
  Audio* audio = Audio::GetInstanceIfCreated();
  uint8_t* scratch = audio ? audio->GetScratchBuffer(kRingSize) : nullptr;
  const uint8_t* samples = sound ? sound->GetSamples() : nullptr;
  const int size = samples ? sound->GetSize() : 0;
  fillBase = readPosition;
  fillOffset = offset;
  endReached = false;
  int copied = 0;
  if (!scratch) {
    endReached = true;
  } else if (loop && size > 0) {
    // A sound shorter than the request is copied repeatedly: size 10000 fills a 16384-byte ring
    // with 10000 bytes, then 6384, leaving readPosition at 6384.
    while (copied < bytes) {
      const int part = StandardLibrary::Min(bytes - copied, size - readPosition);
      StandardLibrary::MemCopy(scratch + copied, samples + readPosition, part);
      copied += part;
      readPosition += part;
      if (readPosition >= size) {
        readPosition = 0;
      }
    }
  } else {
    // A looping stream of no samples ends like any other.
    const int left = StandardLibrary::Max(0, size - readPosition);
    copied = StandardLibrary::Min(bytes, left);
    if (copied > 0) {
      StandardLibrary::MemCopy(scratch, samples + readPosition, copied);
      readPosition += copied;
    }
    // A sound that ends exactly with the request is not marked as ended yet; the next Fill copies
    // nothing and marks it.
    endReached = copied < bytes;
  }
  if (endReached) {
    cursorWrapped = false;
  }
  fillBytes = copied;
  if (copied > 0) {
    buffer->WriteData(offset, scratch, copied);
  }
  if (endReached) {
    buffer->Clear(offset + copied, bytes - copied);
  }
}

void SoundStream::Update() {
  if (!buffer) {
    return;
  }
  const int cursor = buffer->GetPosition();
  if (!endReached) {
    if (refillFirstHalfNext && cursor >= kHalfSize) {
      Fill(0, kHalfSize);
      refillFirstHalfNext = false;
    } else if (!refillFirstHalfNext && cursor < kHalfSize) {
      Fill(kHalfSize, kHalfSize);
      refillFirstHalfNext = true;
    }
    if (!endReached) {
      return;
    }
  }
  if (cursor < kHalfSize) {
    cursorWrapped = true;
  }
  // If a refill put the last 3000 bytes at offset 0 while the cursor stood at 9000, end is 3000
  // and the cursor is already beyond it, though those bytes have not been played.
  const int end = fillOffset + fillBytes;
  // An end in the first half written by a refill is only reached once the cursor has come
  // round to it.
  if (cursor >= end && (end >= kHalfSize || cursorWrapped)) {
    Reset();
  }
}
