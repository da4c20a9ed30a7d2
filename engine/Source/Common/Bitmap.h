#ifndef ZELMO_BITMAP_H
#define ZELMO_BITMAP_H

#include <cstdint>

#include "StringId.h"
#include "Transformation.h"

class Asset;
struct BlitParameters;

// The engine's abstract picture: a logical width and height, and optional RGB565 colour data
// and 8-bit alpha map that cover a stored rectangle inside the logical area (row stride = the
// stored width). Pixels outside the stored rectangle are clear: colour 0, alpha 0. A picture
// without colour data draws in the modulation colour; one without alpha map counts as opaque.
//
// Rectangles are inclusive corners (x1, y1)-(x2, y2). Coordinates given with a Transformation
// are those of the picture as the transformation shows it. Nothing here reports an error:
// absent arrays, points outside, empty or wholly clipped rectangles and alpha 0 draw or read
// nothing.
//
// Drawing targets are pictures whose stored rectangle is their whole area (Bitmap_16bit,
// Bitmap_16bitAlpha, Bitmap_Alpha); a target without colour data receives no colour, one
// without alpha map no alpha, and any other target receives nothing.
//
// A new Bitmap has every field zero. Kinds tell themselves apart by GetType, never by
// run-time type queries.
class Bitmap {
 public:
  Bitmap();
  // The interned name of the kind's class, such as "Bitmap_16bit".
  virtual StringId GetType() = 0;
  // Each kind releases the arrays or streams it owns.
  virtual ~Bitmap();

  virtual uint16_t* GetColorData();
  virtual uint8_t* GetAlphaData();
  virtual int32_t GetDataWidth();
  virtual int32_t GetDataHeight();
  virtual int32_t GetDataOffsetX();
  virtual int32_t GetDataOffsetY();

  // Every stored colour and alpha to 0.
  virtual void Clear();
  // Alpha 255 paints color and sets the alpha map to 255; any other alpha above 0 blends
  // color in and raises lower alphas to alpha. The rectangle is cut to the stored one.
  virtual void Fill(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint16_t color, uint8_t alpha);
  virtual void Fill(uint16_t color, uint8_t alpha);
  // Sets (not blends) the alpha map; nothing without one.
  virtual void FillAlpha(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t alpha);
  virtual void FillAlpha(uint8_t alpha);

  // The size as t shows it: Rotate90 and Rotate270 swap width and height.
  virtual int32_t GetWidth(Transformation t);
  virtual int32_t GetHeight(Transformation t);

  // 0 without colour data or outside the stored rectangle.
  virtual uint16_t GetPixelColor(int32_t x, int32_t y, Transformation t);
  // 0 outside the stored rectangle, 255 inside it without an alpha map.
  virtual uint8_t GetPixelAlpha(int32_t x, int32_t y, Transformation t);
  virtual void SetPixelColor(int32_t x, int32_t y, uint16_t color, Transformation t);
  virtual void SetPixelAlpha(int32_t x, int32_t y, uint8_t alpha, Transformation t);
  // Blends color into the stored colour (alpha 255 writes it); the alpha map is untouched.
  virtual void BlendPixel(int32_t x, int32_t y, uint16_t color, uint8_t alpha, Transformation t);

  // Draws the rectangle (x1, y1)-(x2, y2) of this picture as t shows it with its top left at
  // (x, y) of the target, modulated by color (0xFFFF = none) and scaled by the global alpha.
  // The target's alpha map is raised to the drawn alpha. Alpha 0 draws nothing at all. multiply
  // is for the kinds that have a multiplying mode.
  virtual void Blit(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Bitmap* target, int32_t x,
                    int32_t y, uint16_t color, uint8_t alpha, Transformation t, bool multiply);
  // The whole picture as t shows it.
  virtual void Blit(Bitmap* target, int32_t x, int32_t y, uint16_t color, uint8_t alpha,
                    Transformation t, bool multiply);
  // Like Blit, but replaces the target's pixels (colour, modulated unless 0xFFFF, and alpha)
  // instead of blending; target pixels outside this picture's stored rectangle stay.
  virtual void Copy(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Bitmap* target, int32_t x,
                    int32_t y, uint16_t color, Transformation t);
  virtual void Copy(Bitmap* target, int32_t x, int32_t y, uint16_t color, Transformation t);

  // The kind's picture file (one cel) into or from the asset; an asset these open is closed
  // again. A file that is not the kind's leaves the bitmap as it was.
  virtual void Save(Asset& asset) = 0;
  virtual void Load(Asset& asset) = 0;
  // The kind's data block alone, at the asset's position. ReadData replaces what the bitmap
  // held; a short block leaves what could be read, the rest zero.
  virtual void WriteData(Asset& asset) = 0;
  virtual void ReadData(Asset& asset) = 0;

 protected:
  // The logical point of the point (x, y) of a w x h picture as t shows it.
  static void TransformPoint(Transformation t, int64_t w, int64_t h, int64_t* x, int64_t* y);
  // The index of logical point (x, y) in the stored arrays, or -1 outside the stored rectangle.
  int64_t StoredIndex(int32_t x, int32_t y, Transformation t) const;
  // True when target's arrays cover its whole logical area, so that it can be drawn into.
  static bool IsDrawingTarget(Bitmap* target);
  // Fills a record for drawing into target after the rectangle has been cut to the stored
  // rectangle and clipped to the target; false when nothing is left to draw.
  bool PrepareDraw(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Bitmap* target, int32_t x,
                   int32_t y, uint16_t color, uint8_t alpha, Transformation t,
                   BlitParameters* parameters);
  // Releases both arrays and sets every field to 0.
  void ReleasePixels();
  // Allocates the named arrays for the stored rectangle, zeroed (none when it is empty); when
  // memory runs out the bitmap is left empty and the result is false.
  bool AllocatePixels(bool withColor, bool withAlpha);
  // The stored arrays present, colours first, at the asset's position.
  void ReadPixels(Asset& asset);
  void WritePixels(Asset& asset);
  // Runs the fill kernels over the rectangle (in stored coordinates, already cut to the stored
  // rectangle) with the rule of Fill.
  void FillStored(int32_t left, int32_t top, int32_t right, int32_t bottom, uint16_t color,
                  uint8_t alpha);

  uint16_t* colorData;
  uint8_t* alphaData;
  int32_t width;
  int32_t height;
  int32_t dataWidth;
  int32_t dataHeight;
  int32_t dataOffsetX;
  int32_t dataOffsetY;

 private:
  Bitmap(const Bitmap&) = delete;
  Bitmap& operator=(const Bitmap&) = delete;
};

#endif
