#ifndef ZELMO_BITMAPRLE8_H
#define ZELMO_BITMAPRLE8_H

#include "Bitmap.h"

class Image;

// The compact, palettised picture: a palette of at most 255 RGB565 colours and two streams of
// run-length groups over the stored rectangle (the bounding box of the visible pixels), drawn
// straight from the streams. The colour stream holds one entry per pixel: a palette index for
// an opaque pixel, or 255 for one that is not opaque, whose entry in the alpha stream is
// (alpha, index); (0, 0) there is a clear pixel. Both streams run row by row, each row exactly
// the stored width; a group is a control byte c: c & 0x80 set opens a literal of c & 0x7f
// entries, clear a run of c pixels of the one entry that follows.
//
// It draws upright whatever the Transformation, never touches a target's alpha map when
// blitting, and offers no colour lookup (GetPixelColor is 0). Damaged streams (groups past the
// end of the stream or of their row) draw and read what comes before the damage and stop there;
// palette indexes beyond the palette give black.
//
// Files: the container magic "ZLMRLE8B" (cel count 1); older files "ZELMO_RL" and one byte.
class Bitmap_RLE8 : public Bitmap {
 public:
  Bitmap_RLE8();
  // The empty bitmap, then Load.
  explicit Bitmap_RLE8(Asset& asset);
  // Cel 0 of the image run-length encoded over a palette of at most 255 colours (ConvertToRLE8);
  // with dither the indexes come from error diffusion onto the palette.
  Bitmap_RLE8(const Image& image, bool dither);

  StringId GetType() override;
  ~Bitmap_RLE8() override;

  int32_t GetDataWidth() override;
  int32_t GetDataHeight() override;
  int32_t GetDataOffsetX() override;
  int32_t GetDataOffsetY() override;

  // Clear and the fills do nothing: the streams do not change after loading.
  void Clear() override;
  void Fill(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint16_t color, uint8_t alpha) override;
  void Fill(uint16_t color, uint8_t alpha) override;

  int32_t GetWidth(Transformation t) override;
  int32_t GetHeight(Transformation t) override;

  uint16_t GetPixelColor(int32_t x, int32_t y, Transformation t) override;
  // 255 for an opaque pixel, the stored alpha of a translucent one, 0 for the rest.
  uint8_t GetPixelAlpha(int32_t x, int32_t y, Transformation t) override;
  void SetPixelColor(int32_t x, int32_t y, uint16_t color, Transformation t) override;
  void SetPixelAlpha(int32_t x, int32_t y, uint8_t alpha, Transformation t) override;
  void BlendPixel(int32_t x, int32_t y, uint16_t color, uint8_t alpha, Transformation t) override;

  // Logical point (x1, y1) lands on (x, y); the stored columns x1 to x2 and rows y1 to y2 are
  // drawn. With multiply the target colour is multiplied by the picture's (every opaque pixel,
  // and translucent ones whose scaled alpha reaches 1), else the picture is blended in.
  void Blit(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Bitmap* target, int32_t x, int32_t y,
            uint16_t color, uint8_t alpha, Transformation t, bool multiply) override;
  // Every stored pixel that lands inside the target.
  void Blit(Bitmap* target, int32_t x, int32_t y, uint16_t color, uint8_t alpha, Transformation t,
            bool multiply) override;
  // Writes the visible pixels' colour and alpha into the arrays the target has.
  void Copy(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Bitmap* target, int32_t x, int32_t y,
            uint16_t color, Transformation t) override;
  void Copy(Bitmap* target, int32_t x, int32_t y, uint16_t color, Transformation t) override;

  void Save(Asset& asset) override;
  void Load(Asset& asset) override;
  // u16 width, height, data width, data height; u8 palette count P; P u16 colours; u8
  // translucent flag; u32 n and the n bytes of the colour stream; u32 m and the alpha stream;
  // u16 data offset x, y.
  void WriteData(Asset& asset) override;
  // A stream longer than what is left in the asset holds what is left.
  void ReadData(Asset& asset) override;

  // Every stored pixel with the normal blend and no transformation, opaque or with alpha.
  void BlitStored(Bitmap* target, int32_t x, int32_t y, uint16_t color);
  void BlitStored(Bitmap* target, int32_t x, int32_t y, uint16_t color, uint8_t alpha);

  const uint8_t* GetColorStream() const { return colorStream; }
  uint32_t GetColorStreamSize() const { return colorStreamSize; }
  // The right and bottom edges of the stored rectangle (offset + size).
  int32_t GetDataRight() const { return rleOffsetX + rleDataWidth; }
  int32_t GetDataBottom() const { return rleOffsetY + rleDataHeight; }

 private:
  enum Mode { kBlend, kMultiply, kCopy };
  // One draw: placement of stored pixel (0, 0) at (left, top) of the target and a window of
  // target pixels (inclusive) that may be written.
  void Draw(Mode mode, Bitmap* target, int64_t left, int64_t top, int64_t windowLeft,
            int64_t windowTop, int64_t windowRight, int64_t windowBottom, uint16_t color,
            uint8_t alpha);
  void PreparePalette(uint16_t color);
  void Release();

  uint8_t translucent;
  uint16_t rleOffsetX;
  uint16_t rleOffsetY;
  uint16_t rleDataWidth;
  uint16_t rleDataHeight;
  uint16_t rleWidth;
  uint16_t rleHeight;
  uint32_t colorStreamSize;
  uint8_t* colorStream;
  uint32_t alphaStreamSize;
  uint8_t* alphaStream;
  uint8_t paletteCount;
  // Both palettes have room for 256 colours, zero beyond paletteCount, so that every byte of a
  // stream is a safe index.
  uint16_t* palette;
  uint16_t* modulatedPalette;
  uint16_t* currentPalette;
};

#endif
