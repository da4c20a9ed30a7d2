/*
 * Runs the streams and the pool of platform sound buffers. A sound stream borrows a buffer through
 * AcquireSoundBuffer and gives it back through ReleaseSoundBuffer, which moves it between the
 * playing and idle lists, so a pooled buffer is in one list at a time. New buffers are made only
 * when none is idle, which keeps both lists together at no more than kMaxPlayingBuffers.
 */
#include "Audio.h"

#include "MusicStream.h"
#include "Platform.h"
#include "SoundData.h"
#include "SoundStream.h"
#include "StandardLibrary.h"

Audio::Audio() : nextHandle(0), scratch(nullptr), scratchSize(0) {}

Audio::~Audio() {
  // Each stream gives its buffer back to the pool as it goes.
  for (int32_t i = 0; i < soundStreams.GetCount(); i++) {
    delete soundStreams.Get(i).stream;
  }
  soundStreams.Clear();
  for (int32_t i = 0; i < idleBuffers.GetCount(); i++) {
    delete idleBuffers.Get(i);
  }
  for (int32_t i = 0; i < playingBuffers.GetCount(); i++) {
    delete playingBuffers.Get(i).buffer;
  }
  StandardLibrary::Free(scratch);
}

void Audio::Update() {
  for (int32_t i = 0; i < musicStreams.GetCount(); i++) {
    musicStreams.Get(i)->Update();
  }
  for (int32_t i = 0; i < soundStreams.GetCount(); i++) {
    soundStreams.Get(i).stream->Update();
  }
}

void Audio::AddMusicStream(MusicStream* stream) {
  musicStreams.Add(stream);
}

void Audio::RemoveMusicStream(MusicStream* stream) {
  for (int32_t i = 0; i < musicStreams.GetCount(); i++) {
    if (musicStreams.Get(i) == stream) {
      musicStreams.RemoveAt(i);
      return;
    }
  }
}

int Audio::CreateSoundStream(SoundData* sound, float priority, bool loop) {
  SoundStream* stream = new SoundStream(sound, loop, priority);
  // Handles count up from 0 and are not reused, so a handle keeps naming the same stream.
  const int handle = nextHandle++;
  soundStreams.Add(SoundStreamEntry(handle, stream));
  stream->Play();
  return handle;
}

int Audio::CreateSoundStreamOnInstance(SoundData* sound, float priority, bool loop) {
  Audio* audio = GetInstance();
  return audio ? audio->CreateSoundStream(sound, priority, loop) : -1;
}

SoundStream* Audio::FindSoundStream(int handle) {
  for (int32_t i = 0; i < soundStreams.GetCount(); i++) {
    if (soundStreams.Get(i).handle == handle) {
      return soundStreams.Get(i).stream;
    }
  }
  return nullptr;
}

Platform_SoundBuffer* Audio::CreateBuffer(SoundStream* stream) {
  Platform_Sound* sound = Platform::GetSound();
  SoundData* data = stream->GetSoundData();
  if (!sound || !data) {
    return nullptr;
  }
  return sound->CreateSoundBuffer(data->GetChannels(), data->GetFrequency(),
                                  data->GetBitsPerSample(), kSoundBufferSize);
}

// Needs at least one idle buffer, which both calls check first. The buffer leaves the list before
// its format is compared, so a mismatch, say 22050 Hz against 44100 Hz, is deleted and replaced
// without growing the pool.
Platform_SoundBuffer* Audio::TakeIdleBuffer(SoundStream* stream) {
  const int32_t last = idleBuffers.GetCount() - 1;
  Platform_SoundBuffer* buffer = idleBuffers.Get(last);
  idleBuffers.RemoveAt(last);
  SoundData* data = stream->GetSoundData();
  if (buffer && data && buffer->GetChannels() == data->GetChannels() &&
      buffer->GetFrequency() == data->GetFrequency() &&
      buffer->GetBitsPerSample() == data->GetBitsPerSample()) {
    return buffer;
  }
  delete buffer;
  return CreateBuffer(stream);
}

Platform_SoundBuffer* Audio::AcquireSoundBuffer(SoundStream* stream) {
  if (!stream) {
    return nullptr;
  }
  Platform_SoundBuffer* buffer = nullptr;
  if (idleBuffers.GetCount() > 0) {
    buffer = TakeIdleBuffer(stream);
  } else if (playingBuffers.GetCount() < kMaxPlayingBuffers) {
    buffer = CreateBuffer(stream);
  } else {
    SoundStream* victim = nullptr;
    for (int32_t i = 0; i < playingBuffers.GetCount(); i++) {
      SoundStream* playing = playingBuffers.Get(i).stream;
      // Takes the first match in the order the buffers were acquired, not the lowest priority.
      // With playing priorities 5, 3, 1 and a request at 3, the stream at 3 loses its buffer.
      if (playing->GetPriority() <= stream->GetPriority()) {
        victim = playing;
        break;
      }
    }
    if (!victim) {
      return nullptr;
    }
    victim->Reset();
    // The victim's buffer is expected back in the idle list after Reset; if none arrived, the
    // request ends with null.
    if (idleBuffers.GetCount() > 0) {
      buffer = TakeIdleBuffer(stream);
    }
  }
  // Null is never entered in the playing list, which is why ReleaseSoundBuffer can call Stop
  // without a test.
  if (!buffer) {
    return nullptr;
  }
  playingBuffers.Add(PlayingBuffer(stream, buffer));
  return buffer;
}

void Audio::ReleaseSoundBuffer(SoundStream* stream) {
  for (int32_t i = 0; i < playingBuffers.GetCount(); i++) {
    if (playingBuffers.Get(i).stream == stream) {
      Platform_SoundBuffer* buffer = playingBuffers.Get(i).buffer;
      buffer->Stop();
      playingBuffers.RemoveAt(i);
      idleBuffers.Add(buffer);
      return;
    }
  }
}

uint8_t* Audio::GetScratchBuffer(int size) {
  // Growing frees the old block first, so its contents are lost. After 4096, a request for 1000
  // returns the same block and one for 8192 replaces it. A failed allocation resets the size to 0,
  // so the next call tries again.
  if (size > scratchSize) {
    StandardLibrary::Free(scratch);
    scratch = static_cast<uint8_t*>(StandardLibrary::Malloc(size));
    scratchSize = scratch ? size : 0;
  }
  return scratch;
}
