#include "MusicStream.h"

#include "Asset.h"
#include "Audio.h"
#include "AudioDecoder.h"
#include "AudioDecoderRegistry.h"
#include "Platform.h"
#include "StandardLibrary.h"

MusicStream::MusicStream(Asset* asset)
    : loop(false),
      savedPosition(0),
      playing(false),
      buffer(nullptr),
      decoder(nullptr),
      refillFirstHalfNext(true),
      fillBase(0),
      fillOffset(0),
      fillBytes(0),
      endReached(false),
      cursorWrapped(false) {
  if (!asset) {
    return;
  }
  decoder = AudioDecoderRegistry::Create(*asset);
  if (!decoder) {
    return;
  }
  Audio* audio = Audio::GetInstance();
  if (!audio) {
    delete decoder;
    decoder = nullptr;
    return;
  }
  if (Platform_Sound* sound = Platform::GetSound()) {
    buffer = sound->CreateSoundBuffer(decoder->GetChannels(), decoder->GetFrequency(),
                                      decoder->GetBitsPerSample(), kRingSize);
  }
  audio->GetScratchBuffer(kRingSize);
  audio->AddMusicStream(this);
}

MusicStream::~MusicStream() {
  if (!decoder) {
    return;
  }
  delete decoder;
  if (Audio* audio = Audio::GetInstanceIfCreated()) {
    audio->RemoveMusicStream(this);
  }
  delete buffer;
}

int MusicStream::GetBytesPerSecond() {
  if (!decoder) {
    return 0;
  }
  return decoder->GetBitsPerSample() / 8 * decoder->GetChannels() * decoder->GetFrequency();
}

float MusicStream::BytesToSeconds(int bytes) {
  const int perSecond = GetBytesPerSecond();
  return perSecond > 0 ? static_cast<float>(static_cast<double>(bytes) / perSecond) : 0.0f;
}

int MusicStream::SecondsToBytes(float seconds) {
  return StandardLibrary::TruncateToInt32(static_cast<double>(GetBytesPerSecond()) * seconds);
}

float MusicStream::GetLength() {
  return decoder ? BytesToSeconds(decoder->GetSize()) : 0.0f;
}

void MusicStream::Play() {
  if (!decoder || !buffer) {
    return;
  }
  if (playing) {
    Stop();
  }
  decoder->SetPosition(SecondsToBytes(savedPosition));
  Fill(0, kRingSize);
  // The whole ring was written from the cursor's own place: no wrap has to come before the
  // end, however far the first frame carries the cursor.
  cursorWrapped = true;
  refillFirstHalfNext = true;
  buffer->SetPosition(0);
  buffer->Play();
  playing = true;
}

void MusicStream::Pause() {
  if (!playing) {
    return;
  }
  savedPosition = GetPosition();
  buffer->Stop();
  playing = false;
}

void MusicStream::Stop() {
  Pause();
  savedPosition = 0;
}

void MusicStream::SetPosition(float seconds) {
  if (!decoder) {
    return;
  }
  const float length = GetLength();
  if (!(seconds > 0)) {
    seconds = 0;
  } else if (seconds > length) {
    seconds = length;
  }
  if (playing) {
    Pause();
    savedPosition = seconds;
    Play();
  } else {
    savedPosition = seconds;
  }
}

float MusicStream::GetPosition() {
  if (!decoder) {
    return 0;
  }
  if (!playing) {
    return savedPosition;
  }
  // The last fill put the decoder's byte fillBase at ring offset fillOffset; the other half
  // holds the bytes just before it, which lie behind it in the ring only when the last fill
  // went to the first half.
  const int cursor = buffer->GetPosition();
  int64_t bytes = static_cast<int64_t>(fillBase) + cursor - fillOffset;
  if (!refillFirstHalfNext && cursor >= kHalfSize) {
    bytes -= kRingSize;
  }
  const int size = decoder->GetSize();
  if (size > 0) {
    if (loop) {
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

void MusicStream::SetVolume(float volume) {
  if (buffer) {
    buffer->SetVolume(volume);
  }
}

float MusicStream::GetVolume() {
  return buffer ? buffer->GetVolume() : 0.0f;
}

void MusicStream::Fill(int offset, int bytes) {
  Audio* audio = Audio::GetInstanceIfCreated();
  uint8_t* scratch = audio ? audio->GetScratchBuffer(kRingSize) : nullptr;
  fillBase = decoder->GetPosition();
  fillOffset = offset;
  endReached = false;
  int decoded = 0;
  if (scratch && loop) {
    // The decoder wraps by itself; a short result means it met trouble at the end, so start
    // it over, and give up on a stream that yields nothing from its start.
    bool rewoundWithoutData = false;
    while (decoded < bytes) {
      const int part = decoder->Decode(scratch + decoded, bytes - decoded, true);
      if (part > 0) {
        decoded += part;
      }
      if (decoded >= bytes || (part <= 0 && rewoundWithoutData)) {
        break;
      }
      decoder->SetPosition(0);
      rewoundWithoutData = part <= 0;
    }
  } else if (scratch) {
    decoded = decoder->Decode(scratch, bytes, false);
  }
  if (decoded < 0) {
    decoded = 0;
  }
  if (decoded < bytes) {
    endReached = true;
    cursorWrapped = false;
  }
  fillBytes = decoded;
  if (decoded > 0) {
    buffer->WriteData(offset, scratch, decoded);
  }
  if (endReached) {
    buffer->Clear(offset + decoded, bytes - decoded);
  }
}

void MusicStream::Update() {
  if (!decoder || !buffer || !playing) {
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
  }
  if (!endReached) {
    return;
  }
  if (cursor < kHalfSize) {
    cursorWrapped = true;
  }
  int end = fillOffset + fillBytes;
  if (end > kRingSize) {
    end -= kRingSize;
  }
  // After a fill of the first half the cursor is still in the second, beyond the end offset:
  // it must come round first.
  const bool passed = fillOffset == 0 ? cursorWrapped && cursor >= end : cursor >= end;
  if (passed) {
    Stop();
  }
}
