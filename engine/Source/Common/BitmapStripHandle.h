#ifndef ZELMO_BITMAPSTRIPHANDLE_H
#define ZELMO_BITMAPSTRIPHANDLE_H

#include <cstdint>

#include "Filename.h"
#include "StringId.h"
#include "Transformation.h"

class Bitmap;
class BitmapStrip;
class Image;

// The game's hold on a bitmap strip: a counted reference whose count lives in the
// OldResourceManager's entry of the strip, so every strip is loaded once per name and deleted
// when its last handle lets go. Every handle that holds a strip needs the resource manager
// alive, from its making to its release; a handle must not outlive the manager.
//
// An empty handle behaves as a strip without cels: its cels are the shared empty bitmap and
// its draw forwarders do nothing.
class BitmapStripHandle {
 public:
  BitmapStripHandle() : strip(nullptr) {}
  // The strip of that file name (normalised and interned); the null name gives an empty
  // handle. celCount matters only for names read as images.
  BitmapStripHandle(StringId name, int celCount);
  BitmapStripHandle(const char* fileName, int celCount);
  BitmapStripHandle(Filename& fileName, int celCount);
  // A new unnamed strip of that one cel (owned by the resource manager from now on).
  explicit BitmapStripHandle(Bitmap* cel);
  // A new unnamed strip of the image's cels.
  explicit BitmapStripHandle(const Image& image);
  BitmapStripHandle(const BitmapStripHandle& other);
  BitmapStripHandle& operator=(const BitmapStripHandle& other);
  ~BitmapStripHandle();

  // Lets go of the strip; the handle is empty afterwards.
  void Release();

  // The strip, or the shared empty strip for an empty handle; never null.
  BitmapStrip* GetStrip() const;
  bool IsEmpty() const { return strip == nullptr; }
  // Cel 0, or the shared empty bitmap.
  Bitmap* GetBitmap() const;
  // The cel at index modulo the count.
  Bitmap* GetCel(int index) const;
  int GetCelCount() const;
  // Untransformed size of a cel; 0 for a strip without cels.
  int GetCelWidth(int cel) const;
  int GetCelHeight(int cel) const;

  // Bitmap::Copy and Bitmap::Blit of a cel (the whole-bitmap forms without a cel number use
  // cel 0); nothing for a strip without cels.
  void Copy(int cel, int x1, int y1, int x2, int y2, Bitmap* target, int x, int y, uint16_t color,
            Transformation t) const;
  void Copy(int cel, Bitmap* target, int x, int y, uint16_t color, Transformation t) const;
  void Blit(int cel, int x1, int y1, int x2, int y2, Bitmap* target, int x, int y, uint16_t color,
            uint8_t alpha, Transformation t) const;
  void Blit(int cel, Bitmap* target, int x, int y, uint16_t color, uint8_t alpha,
            Transformation t) const;
  void Copy(int x1, int y1, int x2, int y2, Bitmap* target, int x, int y, uint16_t color,
            Transformation t) const;
  void Copy(Bitmap* target, int x, int y, uint16_t color, Transformation t) const;
  void Blit(int x1, int y1, int x2, int y2, Bitmap* target, int x, int y, uint16_t color,
            uint8_t alpha, Transformation t) const;
  void Blit(Bitmap* target, int x, int y, uint16_t color, uint8_t alpha, Transformation t) const;

 private:
  void Take(BitmapStrip* newStrip);

  BitmapStrip* strip;
};

#endif
