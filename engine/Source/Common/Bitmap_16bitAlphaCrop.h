#ifndef ZELMO_BITMAP16BITALPHACROP_H
#define ZELMO_BITMAP16BITALPHACROP_H

#include "Bitmap.h"

class Image;

// A picture of RGB565 colours with an alpha map stored only for the bounding box of its
// visible pixels; the rest of its logical area is clear. An empty box (0 x 0) holds no pixels.
// Files: the container magic "ZLM16BAC"; older files "ZELMO_CA" followed by "BM", whose body
// keeps the offsets and the stored size in 16-bit fields.
class Bitmap_16bitAlphaCrop : public Bitmap {
 public:
  Bitmap_16bitAlphaCrop();
  // The size of the image, stored for the bounding box of its visible pixels (cel 0): their
  // alpha bytes and RGB565 colours, truncated or taken from error diffusion over the whole
  // picture (the image does not change). A side above 65535 or no visible pixel leaves the
  // stored rectangle empty.
  Bitmap_16bitAlphaCrop(const Image& image, bool dither);
  // As above with the alphas from the blue bytes of mask, which also decide which pixels are
  // visible, and the colours from color; images of different sizes give an empty bitmap.
  Bitmap_16bitAlphaCrop(const Image& color, const Image& mask, bool dither);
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
  // Fills the bitmap from color, with alpha and visibility from mask (its blue bytes when
  // maskInBlue, else its alpha bytes); both images have the same size.
  void BuildFrom(const Image& color, const Image& mask, bool maskInBlue, bool dither);
  // The older file's body after its version.
  void ReadOldBody(Asset& asset);
};

#endif
