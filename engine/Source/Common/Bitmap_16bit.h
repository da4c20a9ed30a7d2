#ifndef ZELMO_BITMAP16BIT_H
#define ZELMO_BITMAP16BIT_H

#include "Bitmap.h"

class Image;

// A picture of RGB565 colours without alpha map over its whole area; the back buffer's kind.
// Files: the container magic "ZLM16BIT"; older files "ZELMO_BM".
class Bitmap_16bit : public Bitmap {
 public:
  Bitmap_16bit();
  // width x height pixels, all 0; a negative size gives an empty bitmap.
  Bitmap_16bit(int width, int height);
  // The size of the image and the RGB565 colours of its cel 0, truncated or with error
  // diffusion; the image does not change.
  Bitmap_16bit(const Image& image, bool dither);
  // The empty bitmap, then Load.
  explicit Bitmap_16bit(Asset& asset);

  StringId GetType() override;
  ~Bitmap_16bit() override;

  void Save(Asset& asset) override;
  void Load(Asset& asset) override;
  // uint32 data width, uint32 data height, then data width x data height uint16 colours.
  void WriteData(Asset& asset) override;
  void ReadData(Asset& asset) override;
};

#endif
