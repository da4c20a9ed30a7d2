#ifndef ZELMO_BITMAPRLE16_H
#define ZELMO_BITMAPRLE16_H

#include "Bitmap.h"

class Image;

// The run-length picture of full RGB565 colours: a stream of opaque pixels and one of
// translucent pixels with their alpha, each a sequence of groups (u16 skip, u16 count, count
// values) over the stored rectangle taken as one row-major run of pixels; a skip may pass
// whole rows. Opaque values are u16 colours, translucent ones a u16 colour and a u8 alpha.
//
// It draws only into a target's colour data, upright, unmodulated and at its own alpha: the
// rectangle, modulation colour, global alpha, transformation and multiply of Blit are not
// used. It cannot be copied, has no colour lookup (GetPixelColor is 0) and does not change
// after loading. A damaged stream (a group past the end of the stream or of the stored
// rectangle) is drawn and read up to the damage. A bitmap that cannot have the memory for its
// streams, or for taking them apart for drawing, is empty.
//
// Files: the container magic "ZLMRLE16" (cel count 0); older files "ZELMO_RL" and "E16", then
// the version and one data block.
class Bitmap_RLE16 : public Bitmap {
 public:
  Bitmap_RLE16();
  // The empty bitmap, then Load.
  explicit Bitmap_RLE16(Asset& asset);
  // The size of the image and its cel 0 run-length encoded (ConvertToRLE16), colours truncated
  // or with error diffusion; the image does not change.
  Bitmap_RLE16(const Image& image, bool dither);

  StringId GetType() override;
  ~Bitmap_RLE16() override;

  void Clear() override;
  void Fill(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint16_t color, uint8_t alpha) override;
  void Fill(uint16_t color, uint8_t alpha) override;

  uint16_t GetPixelColor(int32_t x, int32_t y, Transformation t) override;
  // 255 for an opaque pixel, the stored alpha of a translucent one, 0 for the rest.
  uint8_t GetPixelAlpha(int32_t x, int32_t y, Transformation t) override;
  void SetPixelColor(int32_t x, int32_t y, uint16_t color, Transformation t) override;
  void SetPixelAlpha(int32_t x, int32_t y, uint8_t alpha, Transformation t) override;
  void BlendPixel(int32_t x, int32_t y, uint16_t color, uint8_t alpha, Transformation t) override;

  // Both draw the whole picture with its logical top left at (x, y).
  void Blit(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Bitmap* target, int32_t x, int32_t y,
            uint16_t color, uint8_t alpha, Transformation t, bool multiply) override;
  void Blit(Bitmap* target, int32_t x, int32_t y, uint16_t color, uint8_t alpha, Transformation t,
            bool multiply) override;
  // Do nothing.
  void Copy(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Bitmap* target, int32_t x, int32_t y,
            uint16_t color, Transformation t) override;
  void Copy(Bitmap* target, int32_t x, int32_t y, uint16_t color, Transformation t) override;

  void Save(Asset& asset) override;
  void Load(Asset& asset) override;
  // u32 width, height, data width, data height; u32 n and the n bytes of the opaque stream;
  // u32 m and the translucent stream; u32 data offset x, y.
  void WriteData(Asset& asset) override;
  // A stream longer than what is left in the asset holds what is left.
  void ReadData(Asset& asset) override;

 private:
  // The part of a run within one stored row.
  struct RunPiece {
    uint32_t row;
    uint32_t column;
    uint32_t count;
    // Opaque: the byte offset of its first value in the stream. Translucent: the index of its
    // first value in the colour and alpha planes.
    uint32_t first;
  };

  void ReleaseStreams();
  // Takes the streams apart for drawing, once after they are made or read: the pieces of each
  // in row order, and the translucent values as a plane of colours and one of alphas (so that
  // eight of each load at once). Without the memory for that the bitmap is left empty.
  void Decode();

  uint32_t opaqueStreamSize;
  uint8_t* opaqueStream;
  uint32_t translucentStreamSize;
  uint8_t* translucentStream;
  uint32_t opaquePieceCount;
  RunPiece* opaquePieces;
  uint32_t translucentPieceCount;
  RunPiece* translucentPieces;
  // Each translucent value's colour and alpha, then eight more of each that are never drawn.
  uint16_t* translucentColors;
  uint16_t* translucentAlphas;
};

#endif
