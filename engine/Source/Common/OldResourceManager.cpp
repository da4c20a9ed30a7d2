#include "OldResourceManager.h"

#include "Asset.h"
#include "Platform.h"
#include "SoundData.h"
#include "StandardLibrary.h"
#include "StaticBuffer.h"

namespace {

// The object of the first entry, in slot order, registered under name.
template <class Entry, class Object>
Object* FindByName(HashTable<HashTableKey_Pointer, Entry*>& table, StringId name,
                   Object* Entry::*field) {
  HashTableIterator<HashTableKey_Pointer, Entry*> it(table);
  for (it.Begin(); it.IsOnEntry(); it.Next()) {
    Entry* entry = it.GetValue();
    if (entry && entry->name == name && entry->*field) {
      return entry->*field;
    }
  }
  return nullptr;
}

template <class Entry>
Entry* FindEntry(HashTable<HashTableKey_Pointer, Entry*>& table, const void* object) {
  HashTableIterator<HashTableKey_Pointer, Entry*> it(table);
  return table.Find(HashTableKey_Pointer(object), it) ? it.GetValue() : nullptr;
}

// Drops one reference; true when that was the last and the entry has left the table.
template <class Entry>
bool DropReference(HashTable<HashTableKey_Pointer, Entry*>& table, Entry* entry,
                   const void* object) {
  if (!entry || entry->referenceCount <= 0) {
    return false;
  }
  if (--entry->referenceCount > 0) {
    return false;
  }
  table.Remove(HashTableKey_Pointer(object));
  return true;
}

// Deletes every entry of a table with free, then empties it.
template <class Entry>
void FreeAll(HashTable<HashTableKey_Pointer, Entry*>& table, void (*free)(Entry*)) {
  HashTableIterator<HashTableKey_Pointer, Entry*> it(table);
  for (it.Begin(); it.IsOnEntry(); it.Next()) {
    free(it.GetValue());
  }
  table.Clear();
}

}  // namespace

OldResourceManager::OldResourceManager() : sounds(64), files(64) {}

OldResourceManager::~OldResourceManager() {
  FreeAll(sounds, FreeSound);
  FreeAll(files, FreeFile);
}

void OldResourceManager::FreeSound(ResourceEntry<SoundData>* entry) {
  if (!entry) {
    return;
  }
  if (entry->object) {
    entry->object->Release();
    delete entry->object;
  }
  delete entry;
}

void OldResourceManager::FreeFile(FileEntry* entry) {
  if (!entry) {
    return;
  }
  delete entry->asset;
  delete entry->buffer;
  StandardLibrary::Free(entry->data);
  delete entry;
}

SoundData* OldResourceManager::LoadSound(StringId name) {
  if (name.IsNull()) {
    return nullptr;
  }
  if (SoundData* loaded = FindByName(sounds, name, &ResourceEntry<SoundData>::object)) {
    return loaded;
  }
  SoundData* sound = new SoundData();
  Asset asset(name);
  sound->DecodeSound(asset);
  sounds.Insert(HashTableKey_Pointer(sound), new ResourceEntry<SoundData>(name, sound));
  return sound;
}

ResourceEntry<SoundData>* OldResourceManager::GetSoundEntry(SoundData* sound) {
  if (!sound) {
    return nullptr;
  }
  if (ResourceEntry<SoundData>* entry = FindEntry(sounds, sound)) {
    return entry;
  }
  ResourceEntry<SoundData>* entry = new ResourceEntry<SoundData>(StringId(), sound);
  sounds.Insert(HashTableKey_Pointer(sound), entry);
  return entry;
}

void OldResourceManager::AcquireSound(SoundData* sound) {
  if (ResourceEntry<SoundData>* entry = GetSoundEntry(sound)) {
    entry->referenceCount++;
  }
}

SoundData* OldResourceManager::AcquireSound(const Filename& name) {
  Filename interned(name);
  SoundData* sound = LoadSound(interned.GetStringId());
  if (sound) {
    AcquireSound(sound);
  }
  return sound;
}

void OldResourceManager::ReleaseSound(SoundData* sound) {
  ResourceEntry<SoundData>* entry = GetSoundEntry(sound);
  if (DropReference(sounds, entry, sound)) {
    FreeSound(entry);
  }
}

void OldResourceManager::ReleaseSound(const Filename& name) {
  Filename interned(name);
  if (SoundData* sound = LoadSound(interned.GetStringId())) {
    ReleaseSound(sound);
  }
}

Asset* OldResourceManager::LoadFile(StringId name) {
  if (name.IsNull()) {
    return nullptr;
  }
  if (Asset* loaded = FindByName(files, name, &FileEntry::asset)) {
    return loaded;
  }
  FileEntry* entry = new FileEntry();
  entry->name = name;
  Asset source(name);
  int32_t size = source.GetSize();
  if (size < 0) {
    size = 0;
  }
  if (source.Open()) {
    entry->data = static_cast<uint8_t*>(StandardLibrary::Malloc(size > 0 ? size : 1));
    int32_t got = 0;
    // A platform file may hand out a large file in several reads.
    while (entry->data && got < size) {
      const int part = source.Read(reinterpret_cast<unsigned char*>(entry->data) + got, size - got);
      if (part <= 0) {
        break;
      }
      got += part;
    }
    size = entry->data ? got : 0;
    source.Close();
  } else {
    Platform::ReportFatalError("Failed to load file", "OldResourceManager", 466);
    size = 0;
  }
  entry->buffer = new StaticBuffer(entry->data, size);
  entry->asset = new Asset(entry->buffer);
  files.Insert(HashTableKey_Pointer(entry->asset), entry);
  return entry->asset;
}

FileEntry* OldResourceManager::GetFileEntry(Asset* file) {
  if (!file) {
    return nullptr;
  }
  if (FileEntry* entry = FindEntry(files, file)) {
    return entry;
  }
  FileEntry* entry = new FileEntry();
  entry->asset = file;
  files.Insert(HashTableKey_Pointer(file), entry);
  return entry;
}

void OldResourceManager::AcquireFile(Asset* file) {
  if (FileEntry* entry = GetFileEntry(file)) {
    entry->referenceCount++;
  }
}

Asset* OldResourceManager::AcquireFile(const Filename& name) {
  Filename interned(name);
  Asset* file = LoadFile(interned.GetStringId());
  if (file) {
    AcquireFile(file);
  }
  return file;
}

void OldResourceManager::ReleaseFile(Asset* file) {
  FileEntry* entry = GetFileEntry(file);
  if (DropReference(files, entry, file)) {
    FreeFile(entry);
  }
}

void OldResourceManager::ReleaseFile(const Filename& name) {
  Filename interned(name);
  if (Asset* file = LoadFile(interned.GetStringId())) {
    ReleaseFile(file);
  }
}
