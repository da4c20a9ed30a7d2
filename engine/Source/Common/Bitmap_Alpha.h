#ifndef ZELMO_BITMAPALPHA_H
#define ZELMO_BITMAPALPHA_H

#include "Bitmap.h"

class Image;

// An alpha map alone over the whole area: a mask that draws in the modulation colour (white for
// 0xFFFF). Files: the container magic "ZLMALPHA"; older files "ZELMO_AM".
class Bitmap_Alpha : public Bitmap {
 public:
  Bitmap_Alpha();
  // width x height pixels, all 0; a negative size gives an empty bitmap.
  Bitmap_Alpha(int width, int height);
  // The size of the image and the alpha bytes of its cel 0, or with fromGrey the average of
  // each pixel's red, green and blue.
  Bitmap_Alpha(const Image& image, bool fromGrey);
  // The empty bitmap, then Load.
  explicit Bitmap_Alpha(Asset& asset);

  StringId GetType() override;
  ~Bitmap_Alpha() override;

  void Save(Asset& asset) override;
  void Load(Asset& asset) override;
  // uint32 data width, uint32 data height, then data width x data height uint8 alphas.
  void WriteData(Asset& asset) override;
  void ReadData(Asset& asset) override;
};

#endif
