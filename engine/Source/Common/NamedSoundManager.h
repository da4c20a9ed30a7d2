#ifndef ZELMO_NAMEDSOUNDMANAGER_H
#define ZELMO_NAMEDSOUNDMANAGER_H

#include "Array.h"
#include "HashTable.h"
#include "HashTableKey_StringId.h"
#include "Singleton.h"
#include "StringId.h"
#include "YamlListener.h"

class MusicStream;

// One sound the manager started: its stream (owned) and its file name.
struct NamedSound {
  MusicStream* stream;
  StringId name;
  NamedSound() : stream(nullptr) {}
  NamedSound(MusicStream* stream, StringId name) : stream(stream), name(name) {}
};

// Plays short sounds by file name, each once, as a music stream of its own at half the
// volume asked (the music player's master volume does not apply). Sounds that have finished
// keep their stopped stream until the next PlayStream call clears them out.
//
// It reads YAML documents with YamlListener's own operations, which keep nothing.
class NamedSoundManager : public Singleton<NamedSoundManager>, public YamlListener {
 public:
  NamedSoundManager();
  // Deletes every stream.
  ~NamedSoundManager() override;

  // Plays the file name (read through OldResourceManager::LoadFile) and returns its stream;
  // while a sound of that name still plays, its stream is returned and nothing new starts.
  // A null name starts nothing and gives null.
  MusicStream* PlayStream(const char* name, float volume);

  int GetEntryCount() const { return entries.GetCount(); }

  StringId GetId() const { return id; }
  void SetId(StringId value) { id = value; }
  // Flags by name: false until set.
  bool GetFlag(StringId name);
  void SetFlag(StringId name);
  void ClearFlag(StringId name);

 private:
  StringId id;
  HashTable<HashTableKey_StringId, bool> flags;
  Array<NamedSound> entries;
};

#endif
