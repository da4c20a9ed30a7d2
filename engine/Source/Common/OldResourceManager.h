#ifndef ZELMO_OLDRESOURCEMANAGER_H
#define ZELMO_OLDRESOURCEMANAGER_H

#include "Filename.h"
#include "HashTable.h"
#include "HashTableKey_Pointer.h"
#include "ResourceEntry.h"
#include "Singleton.h"
#include "StringId.h"

class Asset;
class Bitmap;
class BitmapStrip;
class Font;
class Image;
class SoundData;

// The one owner of loaded resources: each is loaded once per name (names are StringIds, so
// case does not matter) and shared. Users count their references with the Acquire and
// Release operations; a release that brings a count from 1 to 0 frees the resource, one whose
// count never rose stays until the manager goes. Every object registered here is deleted by
// the manager exactly once.
//
// Kinds: bitmap strips (every picture of the game), fonts, decoded sounds (SoundData) and
// whole files held in memory (an Asset over a copy of the file's bytes, which the user opens
// and closes).
class OldResourceManager : public Singleton<OldResourceManager> {
 public:
  OldResourceManager();
  // Frees every resource still registered: strips, fonts, sounds, then files.
  ~OldResourceManager() override;

  // The strip of that name, loaded on first use; null for the null name. Names ending in
  // "zlm", "rle", "abm" (4 characters or more) or "bm", "am" (3 or more), in any case, are
  // the engine's picture files; any other name is read as an image of celCount cels. A file
  // that cannot be read still gives a strip, without cels (or, as an image, of empty cels).
  BitmapStrip* LoadBitmapStrip(StringId name, int celCount);
  ResourceEntry<BitmapStrip>* GetBitmapStripEntry(BitmapStrip* strip);
  void AcquireBitmapStrip(BitmapStrip* strip);
  BitmapStrip* AcquireBitmapStrip(const Filename& name, int celCount);
  void ReleaseBitmapStrip(BitmapStrip* strip);
  // Loads the strip (as one cel) first when it is absent.
  void ReleaseBitmapStrip(const Filename& name);
  // A new strip of that one cel (owned from now on), registered without a name; null for a
  // null cel.
  BitmapStrip* CreateBitmapStripFromBitmap(Bitmap* cel);
  // A new strip made from the image's cels, registered without a name.
  BitmapStrip* CreateBitmapStripFromImage(const Image& image);

  // The font of that name, loaded on first use; null for the null name. Names ending in
  // "fnt" (3 characters or more, any case) are packed font files, any other an XML font
  // definition. A file that cannot be read gives an empty font.
  Font* LoadFont(StringId name);
  ResourceEntry<Font>* GetFontEntry(Font* font);
  void AcquireFont(Font* font);
  Font* AcquireFont(const Filename& name);
  void ReleaseFont(Font* font);
  void ReleaseFont(const Filename& name);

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

  int GetBitmapStripCount() const { return bitmapStrips.GetCount(); }
  int GetFontCount() const { return fonts.GetCount(); }
  int GetSoundCount() const { return sounds.GetCount(); }
  int GetFileCount() const { return files.GetCount(); }

 private:
  static void FreeBitmapStrip(ResourceEntry<BitmapStrip>* entry);
  static void FreeFont(ResourceEntry<Font>* entry);
  static void FreeSound(ResourceEntry<SoundData>* entry);
  static void FreeFile(FileEntry* entry);

  HashTable<HashTableKey_Pointer, ResourceEntry<BitmapStrip>*> bitmapStrips;
  HashTable<HashTableKey_Pointer, ResourceEntry<Font>*> fonts;
  HashTable<HashTableKey_Pointer, ResourceEntry<SoundData>*> sounds;
  HashTable<HashTableKey_Pointer, FileEntry*> files;
};

#endif
