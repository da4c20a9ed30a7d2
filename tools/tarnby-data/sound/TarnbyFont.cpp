#include "TarnbyFont.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>

#include "Asset.h"
#include "BitmapFile.h"
#include "Bitmap_RLE8.h"
#include "DynamicBuffer.h"
#include "Image.h"

namespace {

const uint32_t kInk = 0xFFFFFFFF;

struct Cell {
  int lead = 0;     // columns from the pen to the cel's left edge
  int advance = 0;  // pixels to the next pen position
  int width = 0;
  std::vector<uint8_t> ink;  // width x height, 1 = ink
};

// The character's ink in a cell of `height` rows whose baseline is `baseline` rows down, with
// one empty column and row all round for the outline.
Cell RenderCell(const stbtt_fontinfo& info, float scale, int code, int height, int baseline,
                int threshold) {
  Cell cell;
  int advance = 0, bearing = 0;
  stbtt_GetCodepointHMetrics(&info, code, &advance, &bearing);
  cell.advance = (int)std::lround(advance * scale);
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetCodepointBitmapBox(&info, code, scale, scale, &x0, &y0, &x1, &y1);
  const int boxWidth = x1 - x0, boxHeight = y1 - y0;
  cell.lead = x0 - 1;
  cell.width = (boxWidth > 0 ? boxWidth : 0) + 2;
  cell.ink.assign((size_t)cell.width * height, 0);
  if (boxWidth <= 0 || boxHeight <= 0) return cell;
  std::vector<uint8_t> coverage((size_t)boxWidth * boxHeight, 0);
  stbtt_MakeCodepointBitmap(&info, coverage.data(), boxWidth, boxHeight, boxWidth, scale, scale,
                            code);
  for (int r = 0; r < boxHeight; ++r) {
    const int row = baseline + y0 + r;
    // The outline needs the row above and below: ink stays off the cell's edge rows.
    if (row < 1 || row > height - 2) continue;
    for (int k = 0; k < boxWidth; ++k) {
      if (coverage[(size_t)r * boxWidth + k] >= threshold) {
        cell.ink[(size_t)row * cell.width + k + 1] = 1;
      }
    }
  }
  return cell;
}

// The layer pictures of a cell: the outline (ink grown by one pixel in all eight directions)
// and the ink.
void CellImages(const Cell& cell, int height, Image& outline, Image& ink) {
  outline = Image(cell.width, height);
  ink = Image(cell.width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < cell.width; ++x) {
      if (cell.ink[(size_t)y * cell.width + x]) ink.SetPixel(x, y, kInk);
      bool near = false;
      for (int dy = -1; dy <= 1 && !near; ++dy) {
        for (int dx = -1; dx <= 1 && !near; ++dx) {
          const int nx = x + dx, ny = y + dy;
          near = nx >= 0 && ny >= 0 && nx < cell.width && ny < height &&
                 cell.ink[(size_t)ny * cell.width + nx];
        }
      }
      if (near) outline.SetPixel(x, y, kTarnbyOutline);
    }
  }
}

void WriteI32(Asset& asset, int32_t value) {
  BitmapFile::WriteU32(asset, static_cast<uint32_t>(value));
}

}  // namespace

bool BuildTarnbyFont(const std::vector<uint8_t>& ttf, const TarnbyFontSettings& settings,
                     std::vector<uint8_t>& file, std::string& error) {
  stbtt_fontinfo info;
  const int offset = ttf.empty() ? -1 : stbtt_GetFontOffsetForIndex(ttf.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&info, ttf.data(), offset)) {
    error = "not a TrueType font";
    return false;
  }
  if (settings.emPixels < 4 || settings.emPixels > 64 || settings.threshold < 1 ||
      settings.threshold > 255) {
    error = "em size must be 4..64 pixels and the threshold 1..255";
    return false;
  }
  const float scale = stbtt_ScaleForMappingEmToPixels(&info, (float)settings.emPixels);
  // The line is as high as the ink of the printable characters reaches, from the top of the
  // tallest to the bottom of the deepest; the outline's row above and below lies outside it
  // (the cels start a row above the pen), where the line spacing leaves room.
  int inkTop = 1000, inkBottom = -1000;
  for (int code = kTarnbyFirstGlyph; code <= kTarnbyLastGlyph; ++code) {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(&info, code, scale, scale, &x0, &y0, &x1, &y1);
    const Cell cell = RenderCell(info, scale, code, y1 - y0 + 2, 1 - y0, settings.threshold);
    for (int row = 0; row < y1 - y0 + 2; ++row) {
      for (int x = 0; x < cell.width; ++x) {
        if (cell.ink[(size_t)row * cell.width + x]) {
          inkTop = std::min(inkTop, y0 + row - 1);
          inkBottom = std::max(inkBottom, y0 + row - 1);
        }
      }
    }
  }
  if (inkBottom < inkTop) {
    error = "the printable characters draw nothing";
    return false;
  }
  const int size = inkBottom - inkTop + 1;
  const int height = size + 2;
  const int baseline = 1 - inkTop;

  DynamicBuffer buffer(4096);
  Asset asset(&buffer);
  if (!asset.Create()) {
    error = "no buffer to write into";
    return false;
  }
  asset.Write("FNTRLE8B", 8);
  BitmapFile::WriteU32(asset, 0);  // version
  BitmapFile::WriteU32(asset, static_cast<uint32_t>(settings.name.size()));
  asset.Write(settings.name.data(), static_cast<int>(settings.name.size()));
  WriteI32(asset, size);      // the line height
  WriteI32(asset, size - 1);  // lineSpacing: one line measures the line height
  WriteI32(asset, 0);         // reserved
  WriteI32(asset, 2);         // layers: outline, ink
  BitmapFile::WriteU32(asset, kTarnbyLastGlyph - kTarnbyFirstGlyph + 1);
  for (int code = kTarnbyFirstGlyph; code <= kTarnbyLastGlyph; ++code) {
    const Cell cell = RenderCell(info, scale, code, height, baseline, settings.threshold);
    WriteI32(asset, code);
    // The outline adds a column on each side; a pixel more keeps letters apart.
    WriteI32(asset, cell.advance + 1);
    WriteI32(asset, 0);  // x, y: only XML definitions cut glyphs from pictures
    WriteI32(asset, 0);
    WriteI32(asset, cell.width);
    WriteI32(asset, height);
    WriteI32(asset, cell.lead);
    WriteI32(asset, -1);  // the outline's row above the line
    Image outline, ink;
    CellImages(cell, height, outline, ink);
    Bitmap_RLE8(outline, false).WriteData(asset);
    Bitmap_RLE8(ink, false).WriteData(asset);
  }
  BitmapFile::WriteU32(asset, 0);  // no kerning: the wrapped drawing does not kern either
  asset.Close();
  file.assign(buffer.GetData(), buffer.GetData() + buffer.GetSize());
  return true;
}
