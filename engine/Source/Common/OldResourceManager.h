#ifndef ZELMO_OLDRESOURCEMANAGER_H
#define ZELMO_OLDRESOURCEMANAGER_H

#include "Filename.h"
#include "HashTable.h"
#include "HashTableKey_Pointer.h"
#include "ResourceEntry.h"
#include "Singleton.h"
#include "StringId.h"

class Asset;
class SoundData;

// The one owner of loaded resources: each is loaded once per name (names are StringIds, so
// case does not matter) and shared. Users count their references with the Acquire and
// Release operations; a release that brings a count from 1 to 0 frees the resource, one whose
// count never rose stays until the manager goes. Every object registered here is deleted by
// the manager exactly once.
//
// Kinds: decoded sounds (SoundData) and whole files held in memory (an Asset over a copy of
// the file's bytes, which the user opens and closes).
class OldResourceManager : public Singleton<OldResourceManager> {
 public:
  OldResourceManager();
  // Frees every resource still registered: sounds, then files.
  ~OldResourceManager() override;

  // The sound of that name, decoded whole on first use (an empty sound when nothing decodes
  // it); null for the null name.
  SoundData* LoadSound(StringId name);
  // The entry of a sound; a sound the manager does not know is registered without a name.
  // Null for a null sound, and the Acquire and Release operations ignore one; the same for
  // files.
  ResourceEntry<SoundData>* GetSoundEntry(SoundData* sound);
  void AcquireSound(SoundData* sound);
  SoundData* AcquireSound(const Filename& name);
  // Nothing when the count is 0; the sound is freed when the count drops to 0.
  void ReleaseSound(SoundData* sound);
  // Loads the sound first when it is absent.
  void ReleaseSound(const Filename& name);

  // An asset over the whole file of that name, read into memory on first use; null for the
  // null name. A file that does not open is a fatal error ("Failed to load file"); when that
  // report returns, the name gets an empty file.
  Asset* LoadFile(StringId name);
  FileEntry* GetFileEntry(Asset* file);
  void AcquireFile(Asset* file);
  Asset* AcquireFile(const Filename& name);
  void ReleaseFile(Asset* file);
  void ReleaseFile(const Filename& name);

  int GetSoundCount() const { return sounds.GetCount(); }
  int GetFileCount() const { return files.GetCount(); }

 private:
  static void FreeSound(ResourceEntry<SoundData>* entry);
  static void FreeFile(FileEntry* entry);

  HashTable<HashTableKey_Pointer, ResourceEntry<SoundData>*> sounds;
  HashTable<HashTableKey_Pointer, FileEntry*> files;
};

#endif
