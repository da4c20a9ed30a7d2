#ifndef ZELMO_BITMAPSTRIP_H
#define ZELMO_BITMAPSTRIP_H

#include "Array.h"
#include "StringId.h"

class Asset;
class Bitmap;
class Image;

// An ordered list of Bitmap cels read from one picture file: one cel is a still picture,
// several an animation. The strip owns its cels. Cel numbers wrap around the count in both
// directions, so game code may count past either end.
//
// Readers report no errors: a file that does not open or is not a strip leaves the strip
// without cels, and every cel asked of such a strip is the shared empty bitmap (0 x 0), which
// draws nothing.
class BitmapStrip {
 public:
  BitmapStrip();
  // A strip of that one cel; it takes ownership. A null cel gives an empty strip.
  explicit BitmapStrip(Bitmap* cel);
  // Opens the asset, appends the cels of its picture file and closes it again; an asset that
  // does not open leaves the strip empty.
  explicit BitmapStrip(Asset& asset);
  // One Bitmap_16bitAlpha cel per image cel, colours truncated (not dithered); an image
  // without cels gives a strip without cels.
  explicit BitmapStrip(const Image& image);
  ~BitmapStrip();

  // Appends the cels of the picture file at the open asset's position: the container of any
  // bitmap kind, or the older "ZELMO_RL"+"E", "ZELMO_AB"+"M", "ZELMO_BM" and "ZELMO_AM"
  // forms. A cel count below 1 counts as 1; a count larger than the remaining bytes could
  // hold is cut to what they can.
  void LoadFromAsset(Asset& asset);

  int GetCelCount() const { return cels.GetCount(); }
  // The cel at index modulo the count (a negative index counts back from the end); the shared
  // empty bitmap when there are no cels.
  Bitmap* GetCel(int index);
  Bitmap* GetFirstCel();
  // Deletes every cel and frees the storage.
  void Clear();

  // A new strip from the picture of that name read as an image of celCount cels (Image from an
  // asset with a cel count). A picture that no image decoder reads gives celCount cels of
  // 0 x 0.
  static BitmapStrip* CreateFromImageFile(StringId name, int celCount);

  // An empty Bitmap_16bit shared by everything that needs a picture and has none.
  static Bitmap* GetEmptyBitmap();
  // A strip without cels, given by handles that hold none.
  static BitmapStrip* GetEmptyStrip();

 private:
  BitmapStrip(const BitmapStrip&) = delete;
  BitmapStrip& operator=(const BitmapStrip&) = delete;

  Array<Bitmap*> cels;
};

#endif
