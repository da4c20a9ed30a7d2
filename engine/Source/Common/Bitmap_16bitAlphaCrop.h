#ifndef ZELMO_BITMAP16BITALPHACROP_H
#define ZELMO_BITMAP16BITALPHACROP_H

#include "Bitmap.h"

// A picture of RGB565 colours with an alpha map stored only for the bounding box of its
// visible pixels; the rest of its logical area is clear. An empty box (0 x 0) holds no pixels.
// Files: the container magic "ZLM16BAC"; older files "ZELMO_CA" followed by "BM", whose body
// keeps the offsets and the stored size in 16-bit fields.
class Bitmap_16bitAlphaCrop : public Bitmap {
 public:
  Bitmap_16bitAlphaCrop();
  // The empty bitmap, then Load.
  explicit Bitmap_16bitAlphaCrop(Asset& asset);

  StringId GetType() override;
  ~Bitmap_16bitAlphaCrop() override;

  void Save(Asset& asset) override;
  void Load(Asset& asset) override;
  // uint32 width, height, data offset x, data offset y, data width, data height, then the
  // uint16 colours and the uint8 alphas, data width x data height each.
  void WriteData(Asset& asset) override;
  void ReadData(Asset& asset) override;

 private:
  // The older file's body after its version.
  void ReadOldBody(Asset& asset);
};

#endif
