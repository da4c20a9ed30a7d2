/*
 * Plays one-shot sounds with at most one stream per name, and keeps a separate table of boolean
 * flags by name. The manager owns the streams; PlayStream also deletes finished ones, so a
 * returned pointer holds only until a later PlayStream call finds it stopped.
 */
#include "NamedSoundManager.h"

#include "MusicStream.h"
#include "OldResourceManager.h"

NamedSoundManager::NamedSoundManager() : flags(64), entries(64) {}

NamedSoundManager::~NamedSoundManager() {
  for (int32_t i = 0; i < entries.GetCount(); i++) {
    delete entries.Get(i).stream;
  }
  entries.Clear();
}

MusicStream* NamedSoundManager::PlayStream(const char* name, float volume) {
  // Runs from the end, so that removing an entry does not make the loop skip another.
  for (int32_t i = entries.GetCount() - 1; i >= 0; i--) {
    MusicStream* stream = entries.Get(i).stream;
    if (!stream || !stream->IsPlaying()) {
      delete stream;
      entries.RemoveAt(i);
    }
  }
  const StringId id(name);
  for (int32_t i = 0; i < entries.GetCount(); i++) {
    // A sound that is still playing is returned as it is, neither restarted nor set to the new
    // volume.
    if (entries.Get(i).name == id) {
      return entries.Get(i).stream;
    }
  }
  if (id.IsNull()) {
    return nullptr;
  }
  Asset* file = nullptr;
  if (OldResourceManager* resources = OldResourceManager::GetInstance()) {
    file = resources->LoadFile(id);
  }
  MusicStream* stream = new MusicStream(file);
  entries.Add(NamedSound(stream, id));
  // Half the requested volume: 0.8 plays at 0.4.
  stream->SetVolume(volume * 0.5f);
  stream->SetLoop(false);
  stream->Play();
  return stream;
}

bool NamedSoundManager::GetFlag(StringId name) {
  HashTableIterator<HashTableKey_StringId, bool> it(flags);
  return flags.Find(HashTableKey_StringId(name), it) && it.GetValue();
}

void NamedSoundManager::SetFlag(StringId name) {
  HashTableIterator<HashTableKey_StringId, bool> it(flags);
  if (flags.Find(HashTableKey_StringId(name), it)) {
    it.GetValue() = true;
  } else {
    flags.Insert(HashTableKey_StringId(name), true);
  }
}

void NamedSoundManager::ClearFlag(StringId name) {
  HashTableIterator<HashTableKey_StringId, bool> it(flags);
  // A name that was never set already reads false, so nothing is inserted for it.
  if (flags.Find(HashTableKey_StringId(name), it)) {
    it.GetValue() = false;
  }
}
