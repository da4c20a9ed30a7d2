/*
 * Keeps a picture's optional colour and alpha arrays and fills, reads, draws and stores them. A
 * caller's coordinates lie in the logical area; subtracting the data offsets gives the place in
 * the stored rectangle, which is what the arrays cover. Blit and Copy go through PrepareDraw,
 * which cuts the request in 64-bit arithmetic and fills a record for the kernels. The stored size
 * has to be set before AllocatePixels, and the arrays have to be in place before ReadPixels.
 */
#include "Bitmap.h"

#include <cstring>

#include "Asset.h"
#include "BlitKernels.h"
#include "BlitParameters.h"
#include "PixelColor.h"
#include "SystemSeam.h"

namespace {

int64_t Max64(int64_t a, int64_t b) {
  return a > b ? a : b;
}

int64_t Min64(int64_t a, int64_t b) {
  return a < b ? a : b;
}

bool IsRotation(Transformation t) {
  return t == Transformation::Rotate90 || t == Transformation::Rotate270;
}

// A drawn rectangle on its way from the caller's corners to the kernel record. 64-bit, so
// that no corner or size the caller gives can overflow on the way.
struct DrawRectangle {
  // Source coordinates are those of the picture as its transformation shows it. Source and target
  // share one width and height, so a cut at the left or top has to move both positions.
  int64_t srcX;
  int64_t srcY;
  int64_t width;
  int64_t height;
  int64_t dstX;
  int64_t dstY;
};

// Cuts the source rectangle to (left, top, width, height) of the source, moving the target
// position along.
void CutToSource(DrawRectangle* r, int64_t left, int64_t top, int64_t width, int64_t height) {
  // Both positions move by the amount cut, so the remaining pixels land where they would have
  // anyway: srcX 0, width 10, dstX 5 with left 3 become srcX 3, width 7, dstX 8.
  if (left > r->srcX) {
    r->dstX += left - r->srcX;
    r->width -= left - r->srcX;
    r->srcX = left;
  }
  if (top > r->srcY) {
    r->dstY += top - r->srcY;
    r->height -= top - r->srcY;
    r->srcY = top;
  }
  if (r->srcX + r->width > left + width) {
    r->width = left + width - r->srcX;
  }
  if (r->srcY + r->height > top + height) {
    r->height = top + height - r->srcY;
  }
}

// Clips a rectangle of a source seen as sourceWidth x sourceHeight and its target position to
// a target of targetWidth x targetHeight; false when nothing is left.
bool ClipBlitRectangle(DrawRectangle* r, int64_t sourceWidth, int64_t sourceHeight,
                       int64_t targetWidth, int64_t targetHeight) {
  // srcX is negative here, so subtracting it moves the target right and adding it narrows the
  // width: srcX -3, width 10, dstX 5 become 0, 7 and 8.
  if (r->srcX < 0) {
    r->dstX -= r->srcX;
    r->width += r->srcX;
    r->srcX = 0;
  }
  if (r->srcY < 0) {
    r->dstY -= r->srcY;
    r->height += r->srcY;
    r->srcY = 0;
  }
  if (r->srcX + r->width > sourceWidth) {
    r->width = sourceWidth - r->srcX;
  }
  if (r->srcY + r->height > sourceHeight) {
    r->height = sourceHeight - r->srcY;
  }
  // What hangs over the target's left edge is skipped in the source too. The width shrinks by as
  // much as srcX grows, so the source's right edge stays within the cut made above.
  if (r->dstX < 0) {
    r->srcX -= r->dstX;
    r->width += r->dstX;
    r->dstX = 0;
  }
  if (r->dstY < 0) {
    r->srcY -= r->dstY;
    r->height += r->dstY;
    r->dstY = 0;
  }
  if (r->dstX + r->width > targetWidth) {
    r->width = targetWidth - r->dstX;
  }
  if (r->dstY + r->height > targetHeight) {
    r->height = targetHeight - r->dstY;
  }
  // The cuts only ever lower the sizes and may take them below zero, so one test after all of them
  // catches every empty result.
  return r->width > 0 && r->height > 0;
}

}  // namespace

Bitmap::Bitmap()
    : colorData(nullptr),
      alphaData(nullptr),
      width(0),
      height(0),
      dataWidth(0),
      dataHeight(0),
      dataOffsetX(0),
      dataOffsetY(0) {}

Bitmap::~Bitmap() {
  SystemSeam::Free(colorData);
  SystemSeam::Free(alphaData);
}

uint16_t* Bitmap::GetColorData() {
  return colorData;
}

uint8_t* Bitmap::GetAlphaData() {
  return alphaData;
}

int32_t Bitmap::GetDataWidth() {
  return dataWidth;
}

int32_t Bitmap::GetDataHeight() {
  return dataHeight;
}

int32_t Bitmap::GetDataOffsetX() {
  return dataOffsetX;
}

int32_t Bitmap::GetDataOffsetY() {
  return dataOffsetY;
}

void Bitmap::Clear() {
  // Rejecting sizes below 1 first matters because a negative one would turn into a huge size_t in
  // the product.
  if (dataWidth <= 0 || dataHeight <= 0) {
    return;
  }
  const size_t count = static_cast<size_t>(dataWidth) * static_cast<size_t>(dataHeight);
  if (colorData) {
    std::memset(colorData, 0, count * sizeof(uint16_t));
  }
  if (alphaData) {
    std::memset(alphaData, 0, count);
  }
}

void Bitmap::FillStored(int32_t left, int32_t top, int32_t right, int32_t bottom, uint16_t color,
                        uint8_t alpha) {
  // Inclusive corners make an empty rectangle one whose far corner lies before the near one, which
  // is what an empty stored rectangle yields.
  if (alpha == 0 || right < left || bottom < top) {
    return;
  }
  BlitParameters p = {};
  p.color = color;
  p.alpha = alpha;
  p.dstColor = colorData;
  p.dstAlpha = alphaData;
  p.dstStride = dataWidth;
  p.dstX = left;
  p.dstY = top;
  // Corners are inclusive, hence the 1: left 2 and right 5 are four columns.
  p.width = right - left + 1;
  p.height = bottom - top + 1;
  // One record serves both arrays. Full alpha takes the overwriting kernels, any other the
  // blending and raising ones, and an absent array is passed over.
  if (colorData) {
    GetBlitKernel(alpha == 255 ? BlitKernelKind::FillColor : BlitKernelKind::BlendFillColor,
                  Transformation::None)(p);
  }
  if (alphaData) {
    GetBlitKernel(alpha == 255 ? BlitKernelKind::FillAlphaMap : BlitKernelKind::RaiseAlphaMap,
                  Transformation::None)(p);
  }
}

void Bitmap::Fill(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint16_t color, uint8_t alpha) {
  // Moves the corners into stored coordinates and then cuts them. With offset 10 and stored width
  // 20, x1 5 and x2 14 become -5 and 4, so columns 0 to 4 are filled. Widening before the
  // subtraction keeps extreme corners from overflowing.
  const int64_t left = Max64(0, static_cast<int64_t>(x1) - dataOffsetX);
  const int64_t top = Max64(0, static_cast<int64_t>(y1) - dataOffsetY);
  const int64_t right = Min64(static_cast<int64_t>(x2) - dataOffsetX, dataWidth - 1);
  const int64_t bottom = Min64(static_cast<int64_t>(y2) - dataOffsetY, dataHeight - 1);
  if (right < left || bottom < top) {
    return;
  }
  FillStored(static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right),
             static_cast<int32_t>(bottom), color, alpha);
}

void Bitmap::Fill(uint16_t color, uint8_t alpha) {
  FillStored(0, 0, dataWidth - 1, dataHeight - 1, color, alpha);
}

void Bitmap::FillAlpha(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t alpha) {
  if (!alphaData) {
    return;
  }
  const int64_t left = Max64(0, static_cast<int64_t>(x1) - dataOffsetX);
  const int64_t top = Max64(0, static_cast<int64_t>(y1) - dataOffsetY);
  const int64_t right = Min64(static_cast<int64_t>(x2) - dataOffsetX, dataWidth - 1);
  const int64_t bottom = Min64(static_cast<int64_t>(y2) - dataOffsetY, dataHeight - 1);
  if (right < left || bottom < top) {
    return;
  }
  BlitParameters p = {};
  p.alpha = alpha;
  p.dstAlpha = alphaData;
  p.dstStride = dataWidth;
  p.dstX = static_cast<int32_t>(left);
  p.dstY = static_cast<int32_t>(top);
  p.width = static_cast<int32_t>(right - left + 1);
  p.height = static_cast<int32_t>(bottom - top + 1);
  // The same kernel serves every alpha, so 0 clears the map here, whereas Fill with alpha 0 leaves
  // it alone.
  GetBlitKernel(BlitKernelKind::FillAlphaMap, Transformation::None)(p);
}

void Bitmap::FillAlpha(uint8_t alpha) {
  // The offsets are added because the rectangle overload subtracts them again. The qualified name
  // bypasses virtual dispatch, so a kind's override of that overload is not reached from here.
  Bitmap::FillAlpha(dataOffsetX, dataOffsetY, dataOffsetX + dataWidth - 1,
                    dataOffsetY + dataHeight - 1, alpha);
}

int32_t Bitmap::GetWidth(Transformation t) {
  return IsRotation(t) ? height : width;
}

int32_t Bitmap::GetHeight(Transformation t) {
  return IsRotation(t) ? width : height;
}

// Takes w and h as the untransformed size. For a 4 x 3 picture under Rotate90, shown point (0, 0)
// is logical (0, 2), the bottom left corner; under Rotate270 it is (3, 0), the top right.
void Bitmap::TransformPoint(Transformation t, int64_t w, int64_t h, int64_t* x, int64_t* y) {
  // The rotations build each result from the other coordinate, so both are saved before either is
  // overwritten.
  const int64_t px = *x;
  const int64_t py = *y;
  switch (t) {
    case Transformation::Rotate90:
      *x = py;
      *y = h - 1 - px;
      break;
    case Transformation::Rotate180:
      *x = w - 1 - px;
      *y = h - 1 - py;
      break;
    case Transformation::Rotate270:
      *x = w - 1 - py;
      *y = px;
      break;
    case Transformation::MirrorX:
      *x = w - 1 - px;
      break;
    case Transformation::MirrorY:
      *y = h - 1 - py;
      break;
    default:
      break;
  }
}

int64_t Bitmap::StoredIndex(int32_t x, int32_t y, Transformation t) const {
  int64_t lx = x;
  int64_t ly = y;
  TransformPoint(t, width, height, &lx, &ly);
  // Order matters: the offsets belong to the untransformed picture, so they come off after the
  // transformation. With offsets (2, 1) and stored width 4, logical (3, 2) is stored (1, 1), index
  // 5.
  lx -= dataOffsetX;
  ly -= dataOffsetY;
  if (lx < 0 || ly < 0 || lx >= dataWidth || ly >= dataHeight) {
    return -1;
  }
  return ly * dataWidth + lx;
}

uint16_t Bitmap::GetPixelColor(int32_t x, int32_t y, Transformation t) {
  const int64_t index = StoredIndex(x, y, t);
  return colorData && index >= 0 ? colorData[index] : 0;
}

uint8_t Bitmap::GetPixelAlpha(int32_t x, int32_t y, Transformation t) {
  const int64_t index = StoredIndex(x, y, t);
  // Tested before the array, so that a point outside reads as clear even in a picture that has no
  // alpha map and counts as opaque inside.
  if (index < 0) {
    return 0;
  }
  return alphaData ? alphaData[index] : 255;
}

void Bitmap::SetPixelColor(int32_t x, int32_t y, uint16_t color, Transformation t) {
  const int64_t index = StoredIndex(x, y, t);
  if (colorData && index >= 0) {
    colorData[index] = color;
  }
}

void Bitmap::SetPixelAlpha(int32_t x, int32_t y, uint8_t alpha, Transformation t) {
  const int64_t index = StoredIndex(x, y, t);
  if (alphaData && index >= 0) {
    alphaData[index] = alpha;
  }
}

void Bitmap::BlendPixel(int32_t x, int32_t y, uint16_t color, uint8_t alpha, Transformation t) {
  const int64_t index = StoredIndex(x, y, t);
  if (!colorData || index < 0 || alpha == 0) {
    return;
  }
  colorData[index] = alpha == 255 ? color : BlendColor(color, colorData[index], alpha);
}

bool Bitmap::IsDrawingTarget(Bitmap* target) {
  // PrepareDraw hands target coordinates to the kernels without subtracting an offset, which is
  // right only when the stored rectangle starts at (0, 0) and fills the area.
  return target && target->GetDataOffsetX() == 0 && target->GetDataOffsetY() == 0 &&
         target->GetDataWidth() == target->GetWidth(Transformation::None) &&
         target->GetDataHeight() == target->GetHeight(Transformation::None);
}

bool Bitmap::PrepareDraw(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Bitmap* target, int32_t x,
                         int32_t y, uint16_t color, uint8_t alpha, Transformation t,
                         BlitParameters* parameters) {
  if (!IsDrawingTarget(target)) {
    return false;
  }
  DrawRectangle r = {x1, y1, static_cast<int64_t>(x2) - x1 + 1, static_cast<int64_t>(y2) - y1 + 1,
                     x,  y};

  // The stored rectangle as t shows the picture: the cut keeps the kernels inside the stored
  // arrays whatever the transformation. For a picture that stores its whole area this cuts
  // nothing.
  const int64_t w = width;
  const int64_t h = height;
  const int64_t ox = dataOffsetX;
  const int64_t oy = dataOffsetY;
  const int64_t dw = dataWidth;
  const int64_t dh = dataHeight;
  // Finds where the stored rectangle appears once transformed. A 10 x 8 picture storing 4 x 3 at
  // (2, 1) shows it under Rotate90 at left 8 - 1 - 3 = 4 and top 2, as 3 x 4.
  int64_t left = ox;
  int64_t top = oy;
  int64_t shownWidth = dw;
  int64_t shownHeight = dh;
  switch (t) {
    case Transformation::Rotate90:
      left = h - oy - dh;
      top = ox;
      shownWidth = dh;
      shownHeight = dw;
      break;
    case Transformation::Rotate180:
      left = w - ox - dw;
      top = h - oy - dh;
      break;
    case Transformation::Rotate270:
      left = oy;
      top = w - ox - dw;
      shownWidth = dh;
      shownHeight = dw;
      break;
    case Transformation::MirrorX:
      left = w - ox - dw;
      break;
    case Transformation::MirrorY:
      top = h - oy - dh;
      break;
    default:
      break;
  }
  CutToSource(&r, left, top, shownWidth, shownHeight);
  if (!ClipBlitRectangle(&r, GetWidth(t), GetHeight(t), target->GetWidth(Transformation::None),
                         target->GetHeight(Transformation::None))) {
    return false;
  }

  BlitParameters& p = *parameters;
  p.color = color;
  p.alpha = alpha;
  p.srcColor = colorData;
  p.srcAlpha = alphaData;
  p.dstColor = target->GetColorData();
  p.dstAlpha = target->GetAlphaData();
  p.srcStride = dataWidth;
  p.srcRows = dataHeight;
  p.dstStride = target->GetDataWidth();
  // Makes the source position relative to the stored rectangle, still as the transformation shows
  // it. The cuts have bounded every value by a stored or target size, so the narrowing loses
  // nothing.
  p.srcX = static_cast<int32_t>(r.srcX - left);
  p.srcY = static_cast<int32_t>(r.srcY - top);
  p.width = static_cast<int32_t>(r.width);
  p.height = static_cast<int32_t>(r.height);
  p.dstX = static_cast<int32_t>(r.dstX);
  p.dstY = static_cast<int32_t>(r.dstY);
  return true;
}

void Bitmap::Blit(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Bitmap* target, int32_t x,
                  int32_t y, uint16_t color, uint8_t alpha, Transformation t, bool multiply) {
  if (alpha == 0) {
    return;
  }
  BlitParameters p;
  // The record is filled only when PrepareDraw returns true, so it must not be used otherwise.
  if (PrepareDraw(x1, y1, x2, y2, target, x, y, color, alpha, t, &p)) {
    SelectBlitKernels(p, t);
  }
}

void Bitmap::Blit(Bitmap* target, int32_t x, int32_t y, uint16_t color, uint8_t alpha,
                  Transformation t, bool multiply) {
  // A damaged picture's size may be INT32_MIN, whose far corner does not exist.
  if (GetWidth(t) <= 0 || GetHeight(t) <= 0) {
    return;
  }
  // The size as t shows it is used because the corners are in shown coordinates. This call is
  // virtual, so a kind that overrides the rectangle form also changes whole-picture drawing.
  Blit(0, 0, GetWidth(t) - 1, GetHeight(t) - 1, target, x, y, color, alpha, t, multiply);
}

void Bitmap::Copy(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Bitmap* target, int32_t x,
                  int32_t y, uint16_t color, Transformation t) {
  BlitParameters p;
  // Copy has no global alpha, so the record gets 255.
  if (PrepareDraw(x1, y1, x2, y2, target, x, y, color, 255, t, &p)) {
    SelectCopyKernels(p, t);
  }
}

void Bitmap::Copy(Bitmap* target, int32_t x, int32_t y, uint16_t color, Transformation t) {
  if (GetWidth(t) <= 0 || GetHeight(t) <= 0) {
    return;
  }
  Copy(0, 0, GetWidth(t) - 1, GetHeight(t) - 1, target, x, y, color, t);
}

void Bitmap::ReleasePixels() {
  SystemSeam::Free(colorData);
  SystemSeam::Free(alphaData);
  colorData = nullptr;
  alphaData = nullptr;
  width = 0;
  height = 0;
  dataWidth = 0;
  dataHeight = 0;
  dataOffsetX = 0;
  dataOffsetY = 0;
}

bool Bitmap::AllocatePixels(bool withColor, bool withAlpha) {
  // The old arrays go first, so a bitmap can be allocated again without leaking; their pixels are
  // lost even if the new allocation fails.
  SystemSeam::Free(colorData);
  SystemSeam::Free(alphaData);
  colorData = nullptr;
  alphaData = nullptr;
  // An empty rectangle is a success without arrays, so a true result does not promise that the
  // pointers are set.
  if (dataWidth <= 0 || dataHeight <= 0) {
    return true;
  }
  const size_t count = static_cast<size_t>(dataWidth) * static_cast<size_t>(dataHeight);
  if (withColor) {
    colorData = static_cast<uint16_t*>(SystemSeam::Allocate(count, sizeof(uint16_t)));
  }
  if (withAlpha) {
    alphaData = static_cast<uint8_t*>(SystemSeam::Allocate(count, sizeof(uint8_t)));
  }
  // One array may have been obtained while the other failed; ReleasePixels frees it and resets the
  // sizes, so no size is left without its pixels.
  if ((withColor && !colorData) || (withAlpha && !alphaData)) {
    ReleasePixels();
    return false;
  }
  if (colorData) {
    std::memset(colorData, 0, count * sizeof(uint16_t));
  }
  if (alphaData) {
    std::memset(alphaData, 0, count);
  }
  return true;
}

void Bitmap::ReadPixels(Asset& asset) {
  if (dataWidth <= 0 || dataHeight <= 0) {
    return;
  }
  // The arrays were allocated, so the count fits the 31-bit limit of every allocation.
  const int count = static_cast<int>(static_cast<int64_t>(dataWidth) * dataHeight);
  // The count is in elements, not bytes; the pointer type picks the Read overload. A short read is
  // not reported, and what it did not reach keeps its earlier contents.
  if (colorData) {
    asset.Read(reinterpret_cast<unsigned short*>(colorData), count);
  }
  if (alphaData) {
    asset.Read(reinterpret_cast<unsigned char*>(alphaData), count);
  }
}

void Bitmap::WritePixels(Asset& asset) {
  if (dataWidth <= 0 || dataHeight <= 0) {
    return;
  }
  const int count = static_cast<int>(static_cast<int64_t>(dataWidth) * dataHeight);
  // Must keep the order of ReadPixels. Nothing written here tells which arrays are present, so the
  // reader has to have allocated the same ones.
  if (colorData) {
    asset.Write(reinterpret_cast<const unsigned short*>(colorData), count);
  }
  if (alphaData) {
    asset.Write(reinterpret_cast<const unsigned char*>(alphaData), count);
  }
}
