/*
 * Creates silent sound buffers, keeps a list of the live ones and stores a log of sound events
 * that can be printed as text. The buffers belong to whoever asked for them: the list holds plain
 * pointers, from which Forget takes a buffer out. Each buffer points back to this object through
 * owner, so either side has to be detached before the other goes away.
 */
#include "Platform_Headless_Sound.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <new>

#include "Platform.h"

Platform_Headless_Sound::Platform_Headless_Sound()
    : createdCount(0), frameCount(0), logWrites(true) {
  Platform::AddEventListener(this);
}

Platform_Headless_Sound::~Platform_Headless_Sound() {
  Platform::RemoveEventListener(this);
  for (Platform_Headless_SoundBuffer* buffer : buffers) {
    // The buffers are not deleted here; clearing owner keeps them from reaching this object after
    // it is gone.
    buffer->owner = nullptr;
  }
}

Platform_SoundBuffer* Platform_Headless_Sound::CreateSoundBuffer(int channels, int frequency,
                                                                 int bitsPerSample, int size) {
  if (channels <= 0 || frequency <= 0 || (bitsPerSample != 8 && bitsPerSample != 16) || size <= 0) {
    return nullptr;
  }
  // The count goes up only after a successful allocation, so ids run 1, 2, 3 without gaps. When
  // memory runs out the result is null, as for a bad format.
  Platform_Headless_SoundBuffer* buffer = new (std::nothrow) Platform_Headless_SoundBuffer(
      this, createdCount + 1, channels, frequency, bitsPerSample, size);
  if (buffer) {
    createdCount++;
    buffers.push_back(buffer);
  }
  return buffer;
}

void Platform_Headless_Sound::OnUpdate() {
  frameCount++;
}

int Platform_Headless_Sound::GetPlayingCount() const {
  int count = 0;
  for (const Platform_Headless_SoundBuffer* buffer : buffers) {
    if (buffer->IsPlaying()) {
      count++;
    }
  }
  return count;
}

const char* Platform_Headless_Sound::GetKindName(int kind) {
  // The order must match the Kind enum, whose value is the index: kSetPosition is 3 and gives
  // "set-position". A value outside the table gives "?".
  static const char* const kNames[] = {"create",     "play",  "stop",  "set-position",
                                       "set-volume", "write", "clear", "destroy"};
  return kind >= 0 && kind < static_cast<int>(sizeof(kNames) / sizeof(kNames[0])) ? kNames[kind]
                                                                                  : "?";
}

uint32_t Platform_Headless_Sound::Checksum(const void* bytes, size_t count) {
  const uint8_t* data = static_cast<const uint8_t*>(bytes);
  uint32_t hash = 2166136261u;
  for (size_t i = 0; i < count; i++) {
    // The product wraps modulo 2 to the 32nd, as unsigned arithmetic does. With a count of 0 no
    // byte is read and the starting value is returned.
    hash = (hash ^ data[i]) * 16777619u;
  }
  return hash;
}

std::string Platform_Headless_Sound::FormatLog() const {
  std::string text;
  for (const Platform_Headless_SoundEvent& event : log) {
    char line[256];
    std::snprintf(line, sizeof(line),
                  "frame %d time %.4f buffer %d %s position %d bytes %" PRId64
                  " volume %.3f checksum %08x (%d ch %d Hz %d bit, %d bytes)\n",
                  event.frame, event.time, event.buffer, GetKindName(event.kind), event.position,
                  event.bytes, event.volume, static_cast<unsigned>(event.checksum), event.channels,
                  event.frequency, event.bitsPerSample, event.size);
    text += line;
  }
  return text;
}

void Platform_Headless_Sound::Add(const Platform_Headless_SoundEvent& event) {
  log.push_back(event);
}

void Platform_Headless_Sound::Forget(Platform_Headless_SoundBuffer* buffer) {
  // Keeps the order of the remaining buffers, oldest first, and does nothing for a buffer that is
  // not in the list.
  buffers.erase(std::remove(buffers.begin(), buffers.end(), buffer), buffers.end());
}
