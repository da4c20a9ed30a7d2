/*
 * Loads, shares, counts and frees four kinds of resources by one pattern, with a hash table per
 * kind keyed by the object's address. A load by name scans the table and, on a miss, builds the
 * object and registers it without raising its count. The entry getters look up by address and
 * register an object they do not know; acquiring and releasing then work on that entry's count.
 * When the last reference goes, DropReference takes the entry out of its table and the caller
 * frees entry and object together. The name is only a field of the entry, so finding by name costs
 * a walk over the table.
 */
#include "OldResourceManager.h"

#include <cctype>
#include <cstring>

#include "Asset.h"
#include "BitmapStrip.h"
#include "Font.h"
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
    // A matching entry without an object is passed over and the walk goes on, so a caller that
    // gets a pointer can use it as a hit without further tests.
    if (entry && entry->name == name && entry->*field) {
      return entry->*field;
    }
  }
  return nullptr;
}

// Looks up by address with a single hash lookup; Find leaves the iterator on the entry it found.
// The object is used only as a key and is never dereferenced here.
template <class Entry>
Entry* FindEntry(HashTable<HashTableKey_Pointer, Entry*>& table, const void* object) {
  HashTableIterator<HashTableKey_Pointer, Entry*> it(table);
  return table.Find(HashTableKey_Pointer(object), it) ? it.GetValue() : nullptr;
}

// Drops one reference; true when that was the last and the entry has left the table.
template <class Entry>
bool DropReference(HashTable<HashTableKey_Pointer, Entry*>& table, Entry* entry,
                   const void* object) {
  // A count already at 0 stays there, so a surplus release frees nothing. From 2 the count drops
  // to 1 and the entry stays; from 1 it drops to 0, the entry leaves the table and the caller has
  // to free it.
  if (!entry || entry->referenceCount <= 0) {
    return false;
  }
  if (--entry->referenceCount > 0) {
    return false;
  }
  // Only the table's pointer goes here. The entry itself lives on until the caller, which still
  // holds it, passes it to the matching free function.
  table.Remove(HashTableKey_Pointer(object));
  return true;
}

// Deletes every entry of a table with free, then empties it.
template <class Entry>
void FreeAll(HashTable<HashTableKey_Pointer, Entry*>& table, void (*free)(Entry*)) {
  HashTableIterator<HashTableKey_Pointer, Entry*> it(table);
  for (it.Begin(); it.IsOnEntry(); it.Next()) {
    // The table holds dangling pointers from here until Clear, so a free function must not look
    // anything up in it or change it during the walk.
    free(it.GetValue());
  }
  table.Clear();
}

}  // namespace

OldResourceManager::OldResourceManager() : bitmapStrips(64), fonts(64), sounds(64), files(64) {}

OldResourceManager::~OldResourceManager() {
  FreeAll(bitmapStrips, FreeBitmapStrip);
  FreeAll(fonts, FreeFont);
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

// Deletes from the outside in: the asset reads through the buffer, and the buffer refers to the
// data block, which this entry frees itself with the counterpart of the Malloc in LoadFile.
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
  // The null name has to stop here, since it would otherwise match a sound that was registered
  // without a name. The other loaders begin with the same test.
  if (name.IsNull()) {
    return nullptr;
  }
  if (SoundData* loaded = FindByName(sounds, name, &ResourceEntry<SoundData>::object)) {
    return loaded;
  }
  SoundData* sound = new SoundData();
  Asset asset(name);
  sound->DecodeSound(asset);
  // The sound is registered even when nothing could be decoded, so a second request for the name
  // finds this entry and does not decode again.
  sounds.Insert(HashTableKey_Pointer(sound), new ResourceEntry<SoundData>(name, sound));
  return sound;
}

// Registering an unknown sound hands it over to the manager, which will delete it; it must
// therefore come from new and have no other owner.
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

// When the sound is absent, the load registers it with no reference to drop, so it is not freed by
// this call and stays in the table.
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
    // An empty file still asks for one byte, so that a null block means a failed allocation and
    // not a file of size 0.
    entry->data = static_cast<uint8_t*>(StandardLibrary::Malloc(size > 0 ? size : 1));
    int32_t got = 0;
    // A platform file may hand out a large file in several reads.
    while (entry->data && got < size) {
      // Each read continues where the last one ended: for 100 bytes, a read of 60 is followed by a
      // request for 40 at offset 60. A result of 0 or less ends the loop early.
      const int part = source.Read(reinterpret_cast<unsigned char*>(entry->data) + got, size - got);
      if (part <= 0) {
        break;
      }
      got += part;
    }
    // The size becomes what was really read, so the buffer never covers bytes that were not
    // filled: 60 if the second read gave nothing, 0 without a block.
    size = entry->data ? got : 0;
    source.Close();
  } else {
    Platform::ReportFatalError("Failed to load file", "OldResourceManager", 466);
    size = 0;
  }
  entry->buffer = new StaticBuffer(entry->data, size);
  entry->asset = new Asset(entry->buffer);
  // The key is the asset over the memory copy, the pointer that users get and later release; the
  // local source asset ends with this call.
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

namespace {

// Whether text ends in suffix (ASCII case ignored) and is at least minimum characters long.
bool EndsWith(const char* text, const char* suffix, size_t minimum) {
  const size_t length = text ? strlen(text) : 0;
  const size_t suffixLength = strlen(suffix);
  if (length < minimum || length < suffixLength) {
    return false;
  }
  // Points at the last suffixLength characters: for "a.ZLM" and "zlm" that is offset 2. Only the
  // text is lowered below, so suffixes must be given in lower case.
  const char* end = text + length - suffixLength;
  for (size_t i = 0; i < suffixLength; i++) {
    // The cast keeps characters above 127 from reaching tolower as negative values, for which its
    // behaviour is undefined.
    if (tolower(static_cast<unsigned char>(end[i])) != suffix[i]) {
      return false;
    }
  }
  return true;
}

// No dot is required, only the ending and the length. The bare name "zlm" fails its minimum of 4,
// while "abm" passes through the "bm" test, which needs just 3; "a.bmp" matches none.
bool IsPictureFileName(const char* name) {
  return EndsWith(name, "zlm", 4) || EndsWith(name, "rle", 4) || EndsWith(name, "abm", 4) ||
         EndsWith(name, "bm", 3) || EndsWith(name, "am", 3);
}

}  // namespace

void OldResourceManager::FreeBitmapStrip(ResourceEntry<BitmapStrip>* entry) {
  if (!entry) {
    return;
  }
  if (entry->object) {
    entry->object->Clear();
    delete entry->object;
  }
  delete entry;
}

void OldResourceManager::FreeFont(ResourceEntry<Font>* entry) {
  if (!entry) {
    return;
  }
  // No test for null is needed, as delete ignores it; strips and sounds are tested because a
  // method is called on them first.
  delete entry->object;
  delete entry;
}

// The cel count matters only when an image file is really read. A strip already loaded with 4 cels
// is returned as it is to a caller that asks for 8.
BitmapStrip* OldResourceManager::LoadBitmapStrip(StringId name, int celCount) {
  if (name.IsNull()) {
    return nullptr;
  }
  if (BitmapStrip* loaded = FindByName(bitmapStrips, name, &ResourceEntry<BitmapStrip>::object)) {
    return loaded;
  }
  BitmapStrip* strip = nullptr;
  if (IsPictureFileName(name.GetString())) {
    strip = new BitmapStrip();
    Asset asset(name);
    if (asset.Open()) {
      strip->LoadFromAsset(asset);
      asset.Close();
    }
  } else {
    strip = BitmapStrip::CreateFromImageFile(name, celCount);
  }
  bitmapStrips.Insert(HashTableKey_Pointer(strip), new ResourceEntry<BitmapStrip>(name, strip));
  return strip;
}

ResourceEntry<BitmapStrip>* OldResourceManager::GetBitmapStripEntry(BitmapStrip* strip) {
  if (!strip) {
    return nullptr;
  }
  if (ResourceEntry<BitmapStrip>* entry = FindEntry(bitmapStrips, strip)) {
    return entry;
  }
  ResourceEntry<BitmapStrip>* entry = new ResourceEntry<BitmapStrip>(StringId(), strip);
  bitmapStrips.Insert(HashTableKey_Pointer(strip), entry);
  return entry;
}

void OldResourceManager::AcquireBitmapStrip(BitmapStrip* strip) {
  if (ResourceEntry<BitmapStrip>* entry = GetBitmapStripEntry(strip)) {
    entry->referenceCount++;
  }
}

BitmapStrip* OldResourceManager::AcquireBitmapStrip(const Filename& name, int celCount) {
  Filename interned(name);
  BitmapStrip* strip = LoadBitmapStrip(interned.GetStringId(), celCount);
  if (strip) {
    AcquireBitmapStrip(strip);
  }
  return strip;
}

void OldResourceManager::ReleaseBitmapStrip(BitmapStrip* strip) {
  ResourceEntry<BitmapStrip>* entry = GetBitmapStripEntry(strip);
  if (DropReference(bitmapStrips, entry, strip)) {
    FreeBitmapStrip(entry);
  }
}

void OldResourceManager::ReleaseBitmapStrip(const Filename& name) {
  Filename interned(name);
  // The count of 1 is used only if the strip is absent; a registered strip is found by name and
  // keeps its cels.
  if (BitmapStrip* strip = LoadBitmapStrip(interned.GetStringId(), 1)) {
    ReleaseBitmapStrip(strip);
  }
}

BitmapStrip* OldResourceManager::CreateBitmapStripFromBitmap(Bitmap* cel) {
  if (!cel) {
    return nullptr;
  }
  BitmapStrip* strip = new BitmapStrip(cel);
  // Called for its side effect: it registers the strip, so the manager owns it from now on. Its
  // count is not raised, and having no name it can be released only by pointer.
  GetBitmapStripEntry(strip);
  return strip;
}

BitmapStrip* OldResourceManager::CreateBitmapStripFromImage(const Image& image) {
  BitmapStrip* strip = new BitmapStrip(image);
  GetBitmapStripEntry(strip);
  return strip;
}

Font* OldResourceManager::LoadFont(StringId name) {
  if (name.IsNull()) {
    return nullptr;
  }
  if (Font* loaded = FindByName(fonts, name, &ResourceEntry<Font>::object)) {
    return loaded;
  }
  Font* font = new Font();
  // With a minimum of 3 the bare name "fnt" counts as a packed font too, unlike the bare "zlm"
  // among the pictures.
  if (EndsWith(name.GetString(), "fnt", 3)) {
    Asset asset(name);
    font->LoadFromAsset(asset);
  } else {
    font->Load(Filename(name));
  }
  fonts.Insert(HashTableKey_Pointer(font), new ResourceEntry<Font>(name, font));
  return font;
}

ResourceEntry<Font>* OldResourceManager::GetFontEntry(Font* font) {
  if (!font) {
    return nullptr;
  }
  if (ResourceEntry<Font>* entry = FindEntry(fonts, font)) {
    return entry;
  }
  ResourceEntry<Font>* entry = new ResourceEntry<Font>(StringId(), font);
  fonts.Insert(HashTableKey_Pointer(font), entry);
  return entry;
}

void OldResourceManager::AcquireFont(Font* font) {
  if (ResourceEntry<Font>* entry = GetFontEntry(font)) {
    entry->referenceCount++;
  }
}

Font* OldResourceManager::AcquireFont(const Filename& name) {
  Filename interned(name);
  Font* font = LoadFont(interned.GetStringId());
  if (font) {
    AcquireFont(font);
  }
  return font;
}

void OldResourceManager::ReleaseFont(Font* font) {
  ResourceEntry<Font>* entry = GetFontEntry(font);
  if (DropReference(fonts, entry, font)) {
    FreeFont(entry);
  }
}

// Reaches the same entry as a release by pointer, so a reference taken by name may be dropped
// either way.
void OldResourceManager::ReleaseFont(const Filename& name) {
  Filename interned(name);
  if (Font* font = LoadFont(interned.GetStringId())) {
    ReleaseFont(font);
  }
}
