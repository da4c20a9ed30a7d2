#ifndef ZELMO_BITMAP16BITALPHA_H
#define ZELMO_BITMAP16BITALPHA_H

#include "Bitmap.h"

class Image;

// A picture of RGB565 colours with an alpha map, both over its whole area.
// Files: the container magic "ZLM16BAL"; older files "ZELMO_AB" followed by "M".
class Bitmap_16bitAlpha : public Bitmap {
 public:
  Bitmap_16bitAlpha();
  // width x height pixels, all 0; a negative size gives an empty bitmap.
  Bitmap_16bitAlpha(int width, int height);
  // The size of the image, the RGB565 colours of its cel 0 (truncated or with error diffusion;
  // the image does not change) and its alpha bytes.
  Bitmap_16bitAlpha(const Image& image, bool dither);
  // The empty bitmap, then Load.
  explicit Bitmap_16bitAlpha(Asset& asset);

  StringId GetType() override;
  ~Bitmap_16bitAlpha() override;

  void Save(Asset& asset) override;
  void Load(Asset& asset) override;
  // uint32 data width, uint32 data height, then the uint16 colours and the uint8 alphas, data width
  // x data height each.
  void WriteData(Asset& asset) override;
  void ReadData(Asset& asset) override;
};

#endif
