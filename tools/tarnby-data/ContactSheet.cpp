/*
 * Turns written picture files into PNGs that a person can check by eye. The three entry points
 * share one path: a strip is read back from disk, a cel is blitted into a 16-bit bitmap, its 565
 * colours are widened into a canvas, and the canvas is saved. The contact sheets crop and label
 * the cels and flow them into pages, the level map draws geometry over a half-size level, and the
 * views stack several pictures into game screens. Failures return false with a message in the
 * error string, and PNGs saved before the failure stay on disk.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "Asset.h"
#include "Bitmap.h"
#include "BitmapStrip.h"
#include "Bitmap_16bit.h"
#include "LevelGeometry.h"
#include "PictureWriter.h"
#include "StaticBuffer.h"
#include "WorldCanvas.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

using worldart::Argb;
using worldart::Canvas;
using worldart::Rgb;
using worldart::TextFace;
using worldart::WithAlpha;

namespace contactsheet {

namespace {

// This is both the page width and the limit above which a cropped picture is shrunk before it is
// placed.
const int kSheetWidth = 1280;
const int kPageHeight = 2400;

// The top bits are repeated in the low ones so that full scale stays full: 31 becomes 248 | 7 =
// 255, while a plain shift would stop at 248. The checkerboard's 0x7BEF has r 15, g 31, b 15 and
// becomes 123, 125, 123.
Argb From565(uint16_t c) {
  const int r = (c >> 11) & 31, g = (c >> 5) & 63, b = c & 31;
  return Rgb((r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2));
}

bool SavePng(const Canvas& canvas, const std::string& path, std::string* error) {
  // The cast comes first so that the whole product is computed as size_t and not as int.
  std::vector<unsigned char> rgba(size_t(canvas.Width()) * canvas.Height() * 4);
  for (int y = 0; y < canvas.Height(); y++) {
    for (int x = 0; x < canvas.Width(); x++) {
      const Argb c = canvas.Get(x, y);
      unsigned char* p = &rgba[(size_t(y) * canvas.Width() + x) * 4];
      p[0] = (unsigned char)worldart::Red(c);
      p[1] = (unsigned char)worldart::Green(c);
      p[2] = (unsigned char)worldart::Blue(c);
      // The canvas's own alpha is dropped, so the PNG is opaque everywhere.
      p[3] = 255;
    }
  }
  if (!stbi_write_png(path.c_str(), canvas.Width(), canvas.Height(), 4, rgba.data(),
                      canvas.Width() * 4)) {
    *error = "cannot write " + path;
    return false;
  }
  return true;
}

// The picture file read back through the engine; null when it cannot be read.
std::unique_ptr<BitmapStrip> ReadStrip(const std::string& path, std::vector<uint8_t>* bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // The file's bytes live in the caller's vector and so outlast this call, while buffer and asset
  // end with it. Callers keep the vector unchanged for as long as they use the strip.
  StaticBuffer buffer(bytes->data(), int32_t(bytes->size()));
  Asset asset(&buffer);
  return std::unique_ptr<BitmapStrip>(new BitmapStrip(asset));
}

// A cel as the game draws it over a checkerboard, the part from (x, y) of size w x h.
Canvas DrawCel(Bitmap* cel, int x, int y, int w, int h) {
  Bitmap_16bit target(w, h);
  uint16_t* colour = target.GetColorData();
  for (int j = 0; j < h; j++) {
    for (int i = 0; i < w; i++) colour[j * w + i] = ((i / 8 + j / 8) % 2) ? 0x7BEF : 0x5ACB;
  }
  // The negative offset moves the wanted part to the corner: with x = 40 the cel's column 40 lands
  // in column 0. The checkerboard must already be there, since it shows only where the blit leaves
  // pixels alone.
  cel->Blit(&target, -x, -y, 0xFFFF, 255, Transformation::None, false);
  Canvas out(w, h);
  for (int j = 0; j < h; j++) {
    for (int i = 0; i < w; i++) out.Set(i, j, From565(colour[j * w + i]));
  }
  return out;
}

// Each output pixel is the mean of a factor x factor block. Sizes round down, so columns and rows
// that don't fill a block are left out: width 1285 at factor 8 gives 160, and the last 5 columns
// are not read.
Canvas Shrink(const Canvas& source, int factor) {
  Canvas out(source.Width() / factor, source.Height() / factor);
  for (int y = 0; y < out.Height(); y++) {
    for (int x = 0; x < out.Width(); x++) {
      int r = 0, g = 0, b = 0;
      for (int j = 0; j < factor; j++) {
        for (int i = 0; i < factor; i++) {
          const Argb c = source.Get(x * factor + i, y * factor + j);
          r += worldart::Red(c);
          g += worldart::Green(c);
          b += worldart::Blue(c);
        }
      }
      const int n = factor * factor;
      out.Set(x, y, Rgb(r / n, g / n, b / n));
    }
  }
  return out;
}

// Where the world sprites are anchored in their frames (drawn as a cross on the sheet).
bool Anchor(const std::string& name, int* x, int* y) {
  // The tests match anywhere in the path and the first hit wins, so their order matters: a shield
  // under "bot/" must meet its own test before the general one. A missile under "bot/" is kept out
  // of that branch and falls to the last, at (100, 144).
  auto has = [&](const char* part) { return name.find(part) != std::string::npos; };
  if (has("/portraits/")) {
    *x = 56;
    *y = 0;
  } else if (has("shield_left")) {
    *x = 94;
    *y = 138;
  } else if (has("shield_right")) {
    *x = 106;
    *y = 138;
  } else if (has("bot/") && !has("missile")) {
    *x = 100;
    *y = 138;
  } else if (has("/player/") || has("/npcs/") || has("/props/") || has("missile")) {
    *x = 100;
    *y = 144;
  } else {
    // Here x and y are left as the caller set them, so they mean something only when the result is
    // true.
    return false;
  }
  return true;
}

struct Tile {
  Canvas picture;
  std::string label;  // over the first cel of a picture; it may run on over the next cels
  int labelWidth;
  int number;  // 1.. for the cels of a strip, 0 for a single picture
};

}  // namespace

// Works in three passes: cut every cel into a tile, give each tile a page and a place, then draw.
// The pages can't be created earlier because their heights are known only once all tiles are
// placed.
bool WriteContactSheets(const PictureSet& set, const std::string& dataFolder,
                        const std::string& buildFolder, std::string* error) {
  TextFace face;
  if (!face.Load(worldart::FontFolder() + "/DejaVuSansMono.ttf")) {
    *error = "no font for the contact sheet's labels";
    return false;
  }
  std::vector<Tile> tiles;
  for (const Picture& picture : set.All()) {
    // Declared before the strip so that it is destroyed after it.
    std::vector<uint8_t> bytes;
    std::unique_ptr<BitmapStrip> strip =
        ReadStrip(picturefile::PathInDataFolder(dataFolder, picture.name), &bytes);
    if (!strip || strip->GetCelCount() == 0) {
      *error = "cannot read back " + picture.name;
      return false;
    }
    // One frame for all cels: the union of what they store, at least 16 x 16.
    Bitmap* first = strip->GetCel(0);
    const int fullW = first->GetWidth(Transformation::None);
    const int fullH = first->GetHeight(Transformation::None);
    // The box starts inside out, so the first cel with data sets all four edges. If none has any,
    // x1 stays below x0 and the test further down catches it.
    int x0 = fullW, y0 = fullH, x1 = 0, y1 = 0;
    for (int c = 0; c < strip->GetCelCount(); c++) {
      Bitmap* cel = strip->GetCel(c);
      // An empty cel's offset must not stretch the box.
      if (cel->GetDataWidth() <= 0 || cel->GetDataHeight() <= 0) continue;
      x0 = std::min(x0, cel->GetDataOffsetX());
      y0 = std::min(y0, cel->GetDataOffsetY());
      x1 = std::max(x1, cel->GetDataOffsetX() + cel->GetDataWidth());
      y1 = std::max(y1, cel->GetDataOffsetY() + cel->GetDataHeight());
    }
    int ax = 0, ay = 0;
    const bool anchored = Anchor(picture.name, &ax, &ay);
    if (anchored) {
      x0 = std::min(x0, ax);
      y0 = std::min(y0, ay);
      // The right and bottom edges are exclusive, hence the + 1. It also means that an anchored
      // picture never has an empty box, even if its cels store nothing.
      x1 = std::max(x1, ax + 1);
      y1 = std::max(y1, ay + 1);
    }
    if (x1 <= x0 || y1 <= y0) {
      x0 = y0 = 0;
      x1 = y1 = 16;
    }
    // A margin of 2 pixels, cut at the frame. The 16 x 16 fallback therefore ends up 18 wide in a
    // frame of 100, but 10 wide in a frame of 10.
    x0 = std::max(0, x0 - 2);
    y0 = std::max(0, y0 - 2);
    x1 = std::min(fullW, x1 + 2);
    y1 = std::min(fullH, y1 + 2);
    const int factor = (x1 - x0) > kSheetWidth ? 8 : 1;
    for (int c = 0; c < strip->GetCelCount(); c++) {
      Canvas cel = DrawCel(strip->GetCel(c), x0, y0, x1 - x0, y1 - y0);
      if (anchored) {
        for (int k = -3; k <= 3; k++) {
          // The anchor is in frame coordinates and the cel canvas starts at (x0, y0), so the
          // difference places the cross.
          cel.Set(ax - x0 + k, ay - y0, Rgb(255, 0, 255));
          cel.Set(ax - x0, ay - y0 + k, Rgb(255, 0, 255));
        }
      }
      char label[300];
      // The + 5 skips the leading "data/", so a name must have at least five characters. A label
      // too long for the buffer is cut off.
      std::snprintf(label, sizeof label, "%s %d cel%s %dx%d", picture.name.c_str() + 5,
                    strip->GetCelCount(), strip->GetCelCount() == 1 ? "" : "s", fullW, fullH);
      Tile tile{factor > 1 ? Shrink(cel, factor) : cel, c == 0 ? label : "", 0,
                strip->GetCelCount() > 1 ? c + 1 : 0};
      // The size must match the one used to draw the label below, or the space reserved won't fit
      // the text.
      tile.labelWidth = tile.label.empty() ? 0 : face.Measure(tile.label, 10.0f);
      tiles.push_back(tile);
    }
  }
  // Flow the tiles into pages.
  const int gap = 6, labelHeight = 12;
  std::vector<Canvas> pages;
  int x = gap, y = gap, rowHeight = 0, page = 0;
  // One entry per page, kept in step with the page counter: both start with page 0 and grow
  // together.
  std::vector<int> pageHeights(1, 0);
  std::vector<int> pageOf;
  std::vector<std::pair<int, int>> places;
  for (const Tile& tile : tiles) {
    const int w = tile.picture.Width();
    const int h = tile.picture.Height() + labelHeight;
    // A picture starts where its label fits; its cels follow it.
    if (x + std::max(w, tile.labelWidth) + gap > kSheetWidth && x > gap) {
      x = gap;
      y += rowHeight + gap;
      rowHeight = 0;
    }
    // Tested after the wrap, which may just have moved y down. A tall tile can also trigger it in
    // the middle of a row.
    if (y + h + gap > kPageHeight) {
      page++;
      pageHeights.push_back(0);
      y = gap;
      x = gap;
      rowHeight = 0;
    }
    pageOf.push_back(page);
    places.push_back({x, y});
    // Cels of a strip advance by their own width only, so the label runs on over the next ones.
    // With a 40 wide cel and a 150 wide label the next tile starts 46 further on; after a single
    // picture it starts 156 further on.
    x += (tile.number > 0 ? w : std::max(w, tile.labelWidth)) + gap;
    rowHeight = std::max(rowHeight, h);
    pageHeights[page] = y + rowHeight + gap;
  }
  for (int p = 0; p <= page; p++) pages.emplace_back(kSheetWidth, pageHeights[p], Rgb(24, 24, 32));
  for (size_t i = 0; i < tiles.size(); i++) {
    Canvas& sheet = pages[pageOf[i]];
    const auto [tx, ty] = places[i];
    face.Draw(sheet, tx, ty + 9, tiles[i].label, 10.0f, Rgb(224, 224, 232));
    sheet.Paste(tiles[i].picture, tx, ty + labelHeight);
    if (tiles[i].number) {
      const std::string number = std::to_string(tiles[i].number);
      // Painted after the paste, because the number and its dark backing lie over the picture's
      // top left corner.
      sheet.Fill(tx, ty + labelHeight, face.Measure(number, 9.0f) + 3, 10, Rgb(24, 24, 32));
      face.Draw(sheet, tx + 1, ty + labelHeight + 8, number, 9.0f, Rgb(255, 224, 96));
    }
  }
  for (size_t p = 0; p < pages.size(); p++) {
    if (!SavePng(pages[p], buildFolder + "/contact-sheet-" + std::to_string(p + 1) + ".png",
                 error)) {
      return false;
    }
  }
  return true;
}

bool WriteLevelMap(const std::string& dataFolder, const std::string& buildFolder,
                   std::string* error) {
  using namespace levelgeometry;
  TextFace face;
  if (!face.Load(worldart::FontFolder() + "/DejaVuSansMono.ttf")) {
    *error = "no font for the map's labels";
    return false;
  }
  std::vector<uint8_t> bytes;
  std::unique_ptr<BitmapStrip> strip =
      ReadStrip(picturefile::PathInDataFolder(dataFolder, "data/level.zlm"), &bytes);
  if (!strip || strip->GetCelCount() == 0) {
    *error = "cannot read back data/level.zlm";
    return false;
  }
  Canvas level = DrawCel(strip->GetCel(0), 0, 0, kWidth, kHeight);
  // Saved before any geometry is drawn, so level.png shows the plain level.
  if (!SavePng(level, buildFolder + "/level.png", error)) return false;

  // Half size with the geometry over it.
  const int s = 2;
  Canvas map = Shrink(level, s);
  const Argb ground = Rgb(64, 255, 64), lower = Rgb(64, 160, 255), upper = Rgb(255, 96, 64);
  const Argb wall = WithAlpha(Rgb(255, 32, 32), 110);
  // Steps of 2 level pixels touch each column of the half-size map once.
  for (int x = kFloors[0].reach.first; x <= kFloors[0].reach.last; x += 2) {
    map.Set(x / s, kGroundY / s, ground);
  }
  for (int x = kFloors[2].reach.first; x <= kFloors[2].reach.last; x += 2) {
    map.Set(x / s, kLowerY / s, lower);
  }
  for (int x = 0; x < kWidth; x += 2) {
    if (UpperFloorHeight(x) != kNoUpperFloor) map.Set(x / s, UpperFloorHeight(x) / s, upper);
  }
  for (const Floor& floor : kFloors) {
    // Each floor's walls over the band the player's body fills there.
    for (int w = 0; w < floor.wallCount; w++) {
      const Span& span = floor.walls[w];
      // The ground and the lower floor each have one height, but roofs differ, so an upper wall
      // takes the height of the roof just left of it.
      const int feet = floor.level == 0    ? kGroundY
                       : floor.level == -1 ? kLowerY
                                           : UpperFloorHeight(span.first - 1);
      // Spans include their last column: 100 to 139 is 40 level pixels, so 20 on the map. The band
      // reaches 40 level pixels up from the feet.
      map.BlendFill(span.first / s, (feet - 40) / s, (span.last - span.first + 1) / s, 40 / s,
                    wall);
    }
    // The ends of the ground and of the lower floor (the upper floor ends where its roofs do).
    if (floor.level != 1) {
      const int feet = floor.level == 0 ? kGroundY : kLowerY;
      map.BlendFill(0, (feet - 40) / s, floor.reach.first / s, 40 / s, wall);
      map.BlendFill(floor.reach.last / s, (feet - 40) / s, (kWidth - floor.reach.last) / s, 40 / s,
                    wall);
    }
  }
  for (int p : kUpPoints) {
    const int x = (p + kClimbOffset) / s;
    for (int y = UpperFloorHeight(p + kClimbOffset); y <= kGroundY; y += 2)
      map.Set(x, y / s, upper);
    // The label shows the table's own value, while the line stands kClimbOffset further along,
    // where the climb is.
    face.Draw(map, x + 2, UpperFloorHeight(p + kClimbOffset) / s - 2, std::to_string(p), 9.0f,
              upper);
  }
  for (int p : kDownPoints) {
    const int x = (p + kClimbOffset) / s;
    for (int y = kGroundY; y <= kLowerY; y += 2) map.Set(x, y / s, lower);
    face.Draw(map, x + 2, kLowerY / s + 10, std::to_string(p), 9.0f, lower);
  }
  for (const Mark& mark : kMarks) {
    map.Disc(mark.x / s, mark.y / s, 2, Rgb(255, 255, 64));
    face.Draw(map, mark.x / s - 10, mark.y / s - 24, mark.name, 9.0f, Rgb(255, 255, 128));
  }
  // Cut into four bands stacked one above the other.
  const int bands = 4, bandW = (map.Width() + bands - 1) / bands, gap = 8;
  // The band width is rounded up so that four bands cover the whole map: a width of 3601 gives
  // 901, and 4 x 901 = 3604.
  Canvas sheet(bandW, bands * (map.Height() + gap), Rgb(16, 16, 24));
  for (int b = 0; b < bands; b++) {
    Canvas band(bandW, map.Height() + gap, Rgb(16, 16, 24));
    for (int y = 0; y < map.Height(); y++) {
      for (int x = 0; x < bandW; x++) band.Set(x, y, map.Get(b * bandW + x, y));
    }
    // Multiplied by s to give level coordinates: with bands 900 wide the second one reads "x
    // 1800".
    face.Draw(band, 2, map.Height() + 6, "x " + std::to_string(b * bandW * s), 8.0f,
              Rgb(200, 200, 200));
    sheet.Paste(band, 0, b * (map.Height() + gap));
  }
  return SavePng(sheet, buildFolder + "/level-map.png", error);
}

bool WriteViews(const std::string& dataFolder, const std::string& buildFolder, std::string* error) {
  using namespace levelgeometry;
  // One buffer per strip, sized up front and declared before the strips, so the buffers neither
  // move nor go away while a strip exists.
  std::vector<std::vector<uint8_t>> bytes(5);
  // The order matters: the drawing below picks its strips by these indexes.
  const char* names[] = {"data/sky.zlm", "data/level.zlm", "data/textbox.zlm",
                         "data/speech_icon.zlm", "data/gun_icon.zlm"};
  std::unique_ptr<BitmapStrip> strips[5];
  for (int i = 0; i < 5; i++) {
    strips[i] = ReadStrip(picturefile::PathInDataFolder(dataFolder, names[i]), &bytes[i]);
    if (!strips[i] || strips[i]->GetCelCount() == 0) {
      *error = std::string("cannot read back ") + names[i];
      return false;
    }
  }
  // The player's x and the camera's y: the start, the gun's roof, the Jester's roof, the tower,
  // the open street, the roofs of the far end, the Croc's tunnel and the Brain's room.
  struct View {
    int x, cameraY;
    bool box, lower;
  };
  const View views[] = {{209, kGroundY, false, false},  {1416, 225, true, false},
                        {2652, 195, false, false},      {3500, 195, false, false},
                        {4000, kGroundY, false, false}, {5800, 189, false, false},
                        {3500, 589, true, true},        {6960, 589, false, true}};
  const int count = int(sizeof(views) / sizeof(views[0]));
  // Two views to a row, with the row count rounded up for an odd number. Eight views make 4 rows,
  // so the sheet is 1296 x 1632.
  Canvas sheet(2 * (2 * 320 + 8), ((count + 1) / 2) * (2 * 200 + 8), Rgb(16, 16, 24));
  for (int v = 0; v < count; v++) {
    Bitmap_16bit screen(320, 200);
    screen.Fill(0x0000, 255);
    // Puts the player's x at screen column 124 and the camera's y at row 189. The view at (2652,
    // 195) starts at level position (2528, 6).
    const int viewX = views[v].x - 124, viewY = views[v].cameraY - 189;
    // The sky moves two pixels for every three of the level and wraps at 320: viewX 2528 gives 842
    // * 2 = 1684, and 1684 % 320 = 84. The shift can reach 318, so the sky needs 638 columns to
    // fill the screen. The blits run from back to front, so their order must stay.
    strips[0]->GetCel(0)->Blit(&screen, -(((viewX / 3) * 2) % 320), 0, 0xFFFF, 255,
                               Transformation::None, false);
    strips[1]->GetCel(0)->Blit(&screen, -viewX, -viewY, 0xFFFF, 255, Transformation::None, false);
    if (views[v].box) {
      strips[2]->GetCel(0)->Blit(&screen, 40, views[v].lower ? 130 : 30, 0xFFFF, 255,
                                 Transformation::None, false);
    }
    strips[4]->GetCel(0)->Blit(&screen, 0, 165, 0xFFFF, 255, Transformation::None, false);
    strips[3]->GetCel(0)->Blit(&screen, 45, 165, 0xFFFF, 255, Transformation::None, false);
    const int left = (v % 2) * (2 * 320 + 8), top = (v / 2) * (2 * 200 + 8);
    const uint16_t* colour = screen.GetColorData();
    // Halving x and y makes each screen pixel a 2 x 2 block on the sheet.
    for (int y = 0; y < 400; y++) {
      for (int x = 0; x < 640; x++)
        sheet.Set(left + x, top + y, From565(colour[(y / 2) * 320 + x / 2]));
    }
  }
  return SavePng(sheet, buildFolder + "/views.png", error);
}

}  // namespace contactsheet
