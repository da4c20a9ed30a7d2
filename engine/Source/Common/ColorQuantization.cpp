/*
 * Turns 32-bit ARGB and 16-bit 565 pixels into small palettes, palette indexes, dithered 565
 * pixels and run-length streams. Palette building gathers one triplet per counted pixel, splits
 * them by median cut and packs the box averages, leaving out duplicates. The two conversions crop
 * the picture to its visible pixels, reduce the colours, lay the result out in temporary arrays
 * and encode those arrays twice, once to measure and once to write. Working memory and the
 * finished streams come from SystemSeam, and the streams belong to the conversion object until its
 * Release. When a conversion runs out of memory, the result is released again, so no half-filled
 * result stays behind.
 */
#include "ColorQuantization.h"

#include <algorithm>
#include <cstring>

#include "Image.h"
#include "SystemSeam.h"

namespace {

// One more than the largest squared RGB distance, 3 x 255^2.
const int kNoDistance = 195076;

// The largest side the 16-bit fields of the run-length kinds can describe.
const int kMaxSide = 65535;

// The shifts in use are 16 for red, 8 for green and 0 for blue; alpha sits in the top byte and is
// read with a plain shift by 24.
uint32_t Channel(uint32_t pixel, int shift) {
  return (pixel >> shift) & 0xFFu;
}

// Adds delta to one channel byte of *pixel, clamped to 0..255.
void AddToChannel(uint32_t* pixel, int shift, int delta) {
  // The sum is formed as a signed int so that a negative delta can fall below 0 before the clamp;
  // without the clamp a carry would be lost or spill into the neighbouring channel. For 250 + 10
  // the channel becomes 255. The colour shifts leave alpha alone, so spreading error never changes
  // whether a pixel counts as visible.
  int value = static_cast<int>(Channel(*pixel, shift)) + delta;
  if (value < 0) value = 0;
  if (value > 255) value = 255;
  *pixel = (*pixel & ~(0xFFu << shift)) | (static_cast<uint32_t>(value) << shift);
}

// value / 16 rounded toward minus infinity, the arithmetic shift of a negative error.
int ShiftDown(int value) {
  // The negative case is spelled out with positive shifts, so it does not lean on how the compiler
  // shifts negative numbers. For -1 it gives -(16 >> 4) = -1, for -16 it gives -(31 >> 4) = -1,
  // and for -17 it gives -(32 >> 4) = -2.
  return value >= 0 ? value >> 4 : -((-value + 15) >> 4);
}

// Hands out raw memory without running constructors, so T has to be a plain type; the caller gives
// it back through SystemSeam::Free. A count below 1 gives null just as a failed allocation does,
// so callers that treat null as an error must rule out the empty case beforehand.
template <class T>
T* AllocateArray(int64_t count) {
  if (count < 1) {
    return nullptr;
  }
  return static_cast<T*>(SystemSeam::Allocate(static_cast<size_t>(count), sizeof(T)));
}

// ---- Median cut ----

struct ColorBox {
  // The six limits are inclusive and enclose the box's triplets. The triplets pointer looks into
  // the one array shared by all boxes, each box owning a separate stretch of it, so splitting a
  // box only reorders entries inside its own stretch.
  uint8_t minRed, minGreen, minBlue;
  uint8_t maxRed, maxGreen, maxBlue;
  ColorTriplet* triplets;
  int count;

  // 0 red, 1 green, 2 blue; ties go to red, then green.
  int LongestAxis() const {
    const int red = maxRed - minRed;
    const int green = maxGreen - minGreen;
    const int blue = maxBlue - minBlue;
    if (blue > red && blue > green) return 2;
    if (green > red) return 1;
    return 0;
  }
  // The length along the longest axis, which ranks the boxes in the heap. It is 0 for a box of one
  // triplet or of equal triplets.
  int Extent() const {
    switch (LongestAxis()) {
      case 2:
        return maxBlue - minBlue;
      case 1:
        return maxGreen - minGreen;
      default:
        return maxRed - minRed;
    }
  }
};

// The limits start inverted, minimum 255 and maximum 0, so the first triplet sets both. With a
// count of 0 they would stay inverted and Extent would be negative; MedianCutQuantize passes at
// least one triplet.
ColorBox MakeBox(ColorTriplet* triplets, int count) {
  ColorBox box;
  box.minRed = box.minGreen = box.minBlue = 255;
  box.maxRed = box.maxGreen = box.maxBlue = 0;
  box.triplets = triplets;
  box.count = count;
  for (int i = 0; i < count; i++) {
    const ColorTriplet& t = triplets[i];
    box.minRed = std::min(box.minRed, t.red);
    box.minGreen = std::min(box.minGreen, t.green);
    box.minBlue = std::min(box.minBlue, t.blue);
    box.maxRed = std::max(box.maxRed, t.red);
    box.maxGreen = std::max(box.maxGreen, t.green);
    box.maxBlue = std::max(box.maxBlue, t.blue);
  }
  return box;
}

// Used as the less-than of the standard heap functions, which puts the box with the largest extent
// at the front.
bool SmallerExtent(const ColorBox& a, const ColorBox& b) {
  return a.Extent() < b.Extent();
}

// Sums in 64 bits, so a box with very many pixels cannot overflow, and divides rounding down.
// Since there is one triplet per pixel, a frequent colour pulls the average towards itself.
ColorTriplet Average(const ColorBox& box) {
  uint64_t red = 0, green = 0, blue = 0;
  for (int i = 0; i < box.count; i++) {
    red += box.triplets[i].red;
    green += box.triplets[i].green;
    blue += box.triplets[i].blue;
  }
  const uint64_t n = static_cast<uint64_t>(box.count > 0 ? box.count : 1);
  ColorTriplet t;
  t.red = static_cast<uint8_t>(red / n);
  t.green = static_cast<uint8_t>(green / n);
  t.blue = static_cast<uint8_t>(blue / n);
  return t;
}

// Triplets of the visible pixels (or of every pixel without visibleOnly); reduce maps each
// pixel to its triplet. Returns the triplet count, or -1 when memory ran out.
template <class Reduce>
int CollectTriplets(const uint32_t* pixels, int64_t total, bool visibleOnly, Reduce reduce,
                    ColorTriplet** triplets) {
  *triplets = nullptr;
  // A first pass counts, so the array gets exactly the needed size; the second pass must use the
  // same test or it would write past the end. On a result of 0 or -1 the caller's pointer stays
  // null.
  int64_t n = 0;
  for (int64_t i = 0; i < total; i++) {
    if (!visibleOnly || (pixels[i] >> 24) != 0) n++;
  }
  if (n == 0) {
    return 0;
  }
  ColorTriplet* out = AllocateArray<ColorTriplet>(n);
  if (!out) {
    return -1;
  }
  int64_t k = 0;
  for (int64_t i = 0; i < total; i++) {
    if (!visibleOnly || (pixels[i] >> 24) != 0) out[k++] = reduce(pixels[i]);
  }
  *triplets = out;
  return static_cast<int>(n);
}

// Keeps the top 5, 6 and 5 bits of the channels, scaled back to 8-bit range with the low bits
// zero: a channel of 255 becomes 248 in red and blue and 252 in green. Averages are therefore
// taken over the colours a 565 picture can hold.
ColorTriplet Reduce565(uint32_t p) {
  ColorTriplet t;
  t.red = static_cast<uint8_t>(((p >> 19) & 0x1Fu) * 8);
  t.green = static_cast<uint8_t>(((p >> 10) & 0x3Fu) * 4);
  t.blue = static_cast<uint8_t>(((p >> 3) & 0x1Fu) * 8);
  return t;
}

ColorTriplet ReduceNone(uint32_t p) {
  ColorTriplet t;
  t.red = static_cast<uint8_t>(Channel(p, 16));
  t.green = static_cast<uint8_t>(Channel(p, 8));
  t.blue = static_cast<uint8_t>(Channel(p, 0));
  return t;
}

// Drops the low bits of an average. Averages that differ only there give the same entry, which is
// one source of the duplicates BuildPalette removes.
uint16_t Triplet565(const ColorTriplet& t) {
  return static_cast<uint16_t>(((t.red >> 3) << 11) | ((t.green >> 2) << 5) | (t.blue >> 3));
}

uint32_t TripletARGB(const ColorTriplet& t) {
  return 0xFF000000u | (static_cast<uint32_t>(t.red) << 16) |
         (static_cast<uint32_t>(t.green) << 8) | t.blue;
}

// Median cut of the triplets, then each average as an entry (by toEntry), duplicates left out,
// at most maxColours of them.
template <class Entry, class ToEntry>
int BuildPalette(ColorTriplet* triplets, int count, Entry* palette, int maxColours,
                 ToEntry toEntry) {
  // This also catches the -1 of CollectTriplets, so memory failure and a picture without visible
  // pixels both end as a palette of 0 entries.
  if (count <= 0 || maxColours <= 0 || !palette) {
    return 0;
  }
  Array<ColorTriplet> averages;
  // Reorders the triplets in place. When it runs out of memory it adds nothing, the loop below
  // does not run and the result is 0.
  MedianCutQuantize(triplets, count, averages, maxColours);
  int n = 0;
  for (int32_t i = 0; i < averages.GetCount() && n < maxColours; i++) {
    const Entry entry = toEntry(averages.Get(i));
    bool known = false;
    // A linear search over the entries kept so far. Duplicates can come from the rounding in
    // toEntry or from boxes of equal triplets that were split all the same, so the palette may
    // hold fewer entries than there were boxes.
    for (int k = 0; k < n && !known; k++) known = palette[k] == entry;
    if (!known) palette[n++] = entry;
  }
  return n;
}

// ---- Streams ----

// Writes bytes, or only counts them when out is null.
struct StreamWriter {
  // The size advances whether or not out is set, which lets one encoder serve for measuring and
  // for writing. There is no bounds check here: the buffer must have the size measured by an
  // identical run.
  uint8_t* out;
  uint64_t size;
  void U8(uint32_t value) {
    if (out) out[size] = static_cast<uint8_t>(value);
    size++;
  }
  // Low byte first, whereas the two-byte entries of the RLE8 streams are written high byte first.
  void U16(uint32_t value) {
    U8(value & 0xFFu);
    U8((value >> 8) & 0xFFu);
  }
};

// The run-length groups of one RLE8 stream: keys holds one entry per stored pixel (the low
// EntryBytes bytes, high byte first), rows of dataWidth entries, groups never crossing a row.
template <int EntryBytes>
void EncodeRLE8Stream(const uint16_t* keys, int dataWidth, int dataHeight, StreamWriter& writer) {
  // Each group opens with a control byte: 1 to 127 is a repeat count followed by one entry, and
  // 0x80 plus k announces k separate entries. The row 5 5 5 7 8 in one-byte entries becomes 3, 5,
  // 0x82, 7, 8.
  for (int row = 0; row < dataHeight; row++) {
    const uint16_t* e = keys + static_cast<int64_t>(row) * dataWidth;
    int i = 0;
    while (i < dataWidth) {
      // A group covers at most 127 entries because the top bit of the control byte tells the two
      // kinds apart. The end also stops at the row, so a run never continues into the next one.
      const int end = i + std::min(dataWidth - i, 127);
      // The run of equal entries at position j, measured up to the window's end.
      auto runAt = [e, end](int j) {
        int r = 1;
        while (j + r < end && e[j + r] == e[j]) r++;
        return r;
      };
      const int run = runAt(i);
      const int first = i;
      int count;
      // Runs of one or two are not worth a repeat group of their own and go into a literal group;
      // a repeat is used from three entries on.
      if (run > 2) {
        writer.U8(static_cast<uint32_t>(run));
        count = 1;
        i += run;
      } else {
        // Extends the literal group until a run of three or more begins or the window ends. As
        // runs are measured only up to the window's end, a longer run cut off there can have its
        // first one or two entries taken as literals.
        int k = 1;
        while (first + k < end && runAt(first + k) <= 2) k++;
        writer.U8(0x80u | static_cast<uint32_t>(k));
        count = k;
        i += k;
      }
      for (int n = 0; n < count; n++) {
        if (EntryBytes == 2) writer.U8(e[first + n] >> 8);
        writer.U8(e[first + n] & 0xFFu);
      }
    }
  }
}

// Measures the stream, then writes it into a buffer of exactly that size. False when memory
// ran out (or the stream would not fit the 32-bit size field).
template <class Encode>
bool BuildStream(Encode encode, uint8_t** stream, uint32_t* size) {
  // The encoder runs twice and must produce the same bytes both times, so it may not change the
  // data it reads. An empty stream counts as success and leaves a null pointer and size 0.
  StreamWriter measure = {nullptr, 0};
  encode(measure);
  *stream = nullptr;
  *size = 0;
  if (measure.size == 0) {
    return true;
  }
  if (measure.size > static_cast<uint64_t>(INT32_MAX)) {
    return false;
  }
  uint8_t* buffer = AllocateArray<uint8_t>(static_cast<int64_t>(measure.size));
  if (!buffer) {
    return false;
  }
  StreamWriter write = {buffer, 0};
  encode(write);
  *stream = buffer;
  *size = static_cast<uint32_t>(measure.size);
  return true;
}

// One RLE16 group of skip pixels passed over and count values from first on; runs beyond the
// 16-bit fields become several groups, which draw the same pixels.
template <class WriteValue>
void WriteRLE16Group(StreamWriter& writer, int64_t skip, int64_t count, int64_t first,
                     WriteValue writeValue) {
  // With a skip of 70000 this writes the group (65535, 0) and leaves 4465 for the next one.
  while (skip > kMaxSide) {
    writer.U16(kMaxSide);
    writer.U16(0);
    skip -= kMaxSide;
  }
  // Only the first part of a long run carries the skip; the following parts start where the last
  // one ended. A skip of 10 and a count of 70000 give (10, 65535) and then (0, 4465), each
  // followed by its values.
  while (count > kMaxSide) {
    writer.U16(static_cast<uint32_t>(skip));
    writer.U16(kMaxSide);
    for (int64_t k = 0; k < kMaxSide; k++) writeValue(writer, first + k);
    skip = 0;
    first += kMaxSide;
    count -= kMaxSide;
  }
  writer.U16(static_cast<uint32_t>(skip));
  writer.U16(static_cast<uint32_t>(count));
  for (int64_t k = 0; k < count; k++) writeValue(writer, first + k);
}

// Groups of the pixels for which take (alpha) holds, the others skipped, over n pixels.
template <class Take, class WriteValue>
void EncodeRLE16Stream(const uint8_t* alphas, int64_t n, Take take, WriteValue writeValue,
                       StreamWriter& writer) {
  // Here the pixels are one continuous sequence, so a skip or run may pass from one row into the
  // next. The skips and counts of a stream add up to n. For alphas 0, 255, 255, 128 and a test for
  // 255, the groups are (1, 2) with two values and then (1, 0) for the pixel left at the end.
  int64_t i = 0;
  do {
    int64_t skip = 0;
    while (i < n && !take(alphas[i])) {
      skip++;
      i++;
    }
    const int64_t first = i;
    while (i < n && take(alphas[i])) i++;
    WriteRLE16Group(writer, skip, i - first, first, writeValue);
  } while (i < n);
}

// The bounding box of the pixels of cel 0 for which visible holds; false when there is none.
template <class Visible>
bool FindBounds(const uint32_t* pixels, int width, int height, Visible visible, int* minX,
                int* minY, int* maxX, int* maxY) {
  *minX = width;
  *minY = height;
  *maxX = 0;
  *maxY = 0;
  if (!pixels) {
    return false;
  }
  for (int y = 0; y < height; y++) {
    for (int x = 0; x < width; x++) {
      if (visible(pixels[static_cast<int64_t>(y) * width + x])) {
        if (x < *minX) *minX = x;
        if (y < *minY) *minY = y;
        if (x > *maxX) *maxX = x;
        if (y > *maxY) *maxY = y;
      }
    }
  }
  // The box starts inverted, with the minimum at width and height and the maximum at 0, so it
  // still fails this test when no pixel matched. The limits are inclusive, hence the + 1 where
  // callers compute the data size.
  return *maxX >= *minX && *maxY >= *minY;
}

bool IsVisible(uint32_t p) {
  return (p >> 24) != 0;
}

}  // namespace

// ---- Dithering and nearest colours ----

void DitherTo565(uint32_t* pixels, int width, int height, uint16_t* out) {
  // Overwrites pixels while it works, because the error is added to neighbours not yet converted;
  // a caller that needs its picture afterwards must pass a copy. Rows run downwards and pixels
  // left to right, and changing that order would spread error into pixels already written.
  if (!pixels || !out || width < 1 || height < 1) {
    return;
  }
  static const int kShifts[3] = {16, 8, 0};
  static const uint32_t kErrorMasks[3] = {7, 3, 7};
  for (int y = 0; y < height; y++) {
    uint32_t* row = pixels + static_cast<int64_t>(y) * width;
    uint32_t* next = y + 1 < height ? row + width : nullptr;
    for (int x = 0; x < width; x++) {
      out[static_cast<int64_t>(y) * width + x] = ToRGB565(row[x]);
      for (int c = 0; c < 3; c++) {
        const int shift = kShifts[c];
        // The error is the part of the channel that 565 has no room for: the low 3 bits of red and
        // blue, the low 2 of green. It is never negative, so a plain shift does for the
        // sixteenths: an error of 7 passes (7 * 7) >> 4 = 3 to the right.
        const int e = static_cast<int>(Channel(row[x], shift) & kErrorMasks[c]);
        if (x + 1 < width) AddToChannel(&row[x + 1], shift, (e * 7) >> 4);
        if (next) {
          if (x >= 2) AddToChannel(&next[x - 1], shift, (e * 3) >> 4);
          AddToChannel(&next[x], shift, (e * 5) >> 4);
          if (x + 1 < width) AddToChannel(&next[x + 1], shift, e >> 4);
        }
      }
    }
  }
}

// False means only that memory ran out. An empty size or a null out counts as done with nothing
// written, and an image without pixel data gives an all-zero result.
bool DitherImageTo565(const Image& image, uint16_t* out) {
  const int width = image.GetWidth();
  const int height = image.GetHeight();
  if (!out || width < 1 || height < 1) {
    return true;
  }
  const int64_t total = static_cast<int64_t>(width) * height;
  if (!image.GetPixels()) {
    std::memset(out, 0, static_cast<size_t>(total) * sizeof(uint16_t));
    return true;
  }
  uint32_t* copy = AllocateArray<uint32_t>(total);
  if (!copy) {
    return false;
  }
  // DitherTo565 changes its input, so it works on a copy and the image stays as it was.
  std::memcpy(copy, image.GetPixels(), static_cast<size_t>(total) * sizeof(uint32_t));
  DitherTo565(copy, width, height, out);
  SystemSeam::Free(copy);
  return true;
}

// Compares squared RGB distances and ignores alpha. The strict comparison keeps the lowest index
// among equally near entries. A null palette or a count below 1 gives 0, and since the index is
// returned in 8 bits, a palette may have at most 256 entries.
uint8_t FindNearestColor(uint32_t color, const uint32_t* palette, int count) {
  int best = kNoDistance;
  int index = 0;
  if (!palette) {
    return 0;
  }
  for (int i = 0; i < count; i++) {
    const int db = static_cast<int>(Channel(color, 0)) - static_cast<int>(Channel(palette[i], 0));
    const int dg = static_cast<int>(Channel(color, 8)) - static_cast<int>(Channel(palette[i], 8));
    const int dr = static_cast<int>(Channel(color, 16)) - static_cast<int>(Channel(palette[i], 16));
    const int d = db * db + dg * dg + dr * dr;
    if (d < best) {
      index = i;
      best = d;
    }
  }
  return static_cast<uint8_t>(index);
}

// Only the product of rows and columns matters, since each pixel is mapped without regard to its
// neighbours. Transparent pixels get an index like the others.
void MapToPalette(int rows, const uint32_t* pixels, uint8_t* out, int columns,
                  const uint32_t* palette, int count) {
  if (!pixels || !out || rows < 1 || columns < 1) {
    return;
  }
  const int64_t total = static_cast<int64_t>(rows) * columns;
  for (int64_t i = 0; i < total; i++) {
    out[i] = FindNearestColor(pixels[i], palette, count);
  }
}

void DitherToPalette(const uint32_t* palette, int width, const uint32_t* pixels, int height,
                     int count, uint8_t* out) {
  if (!pixels || !out || width < 1 || height < 1) {
    return;
  }
  const int64_t total = static_cast<int64_t>(width) * height;
  if (!palette || count < 1) {
    // Without colours every index is 0 and there is no error to spread.
    std::memset(out, 0, static_cast<size_t>(total));
    return;
  }
  uint32_t* work = AllocateArray<uint32_t>(total);
  if (!work) {
    return;
  }
  // The error is added to a work copy, so the caller's pixels stay unchanged.
  std::memcpy(work, pixels, static_cast<size_t>(total) * sizeof(uint32_t));
  static const int kShifts[3] = {16, 8, 0};
  for (int y = 0; y < height; y++) {
    uint32_t* row = work + static_cast<int64_t>(y) * width;
    uint32_t* next = y + 1 < height ? row + width : nullptr;
    for (int x = 0; x < width; x++) {
      uint8_t& index = out[static_cast<int64_t>(y) * width + x];
      // A fully transparent pixel neither passes error on nor receives any, so colours hidden
      // under alpha 0 do not tint the visible edge.
      if (!IsVisible(row[x])) {
        index = 0;
        continue;
      }
      index = FindNearestColor(row[x], palette, count);
      const uint32_t chosen = palette[index];
      for (int c = 0; c < 3; c++) {
        const int shift = kShifts[c];
        // Unlike the 565 error this one has a sign, because the palette entry can be brighter than
        // the pixel, so the shares go through ShiftDown. It is measured on the work copy and thus
        // includes the error received from earlier pixels. For an error of -10 the right neighbour
        // gets ShiftDown(-70) = -5.
        const int e =
            static_cast<int>(Channel(row[x], shift)) - static_cast<int>(Channel(chosen, shift));
        auto spread = [shift](uint32_t* pixel, int delta) {
          if (IsVisible(*pixel)) AddToChannel(pixel, shift, delta);
        };
        if (x + 1 < width) spread(&row[x + 1], ShiftDown(e * 7));
        if (next) {
          if (x >= 2) spread(&next[x - 1], ShiftDown(e * 3));
          spread(&next[x], ShiftDown(e * 5));
          if (x + 1 < width) spread(&next[x + 1], ShiftDown(e));
        }
      }
    }
  }
  SystemSeam::Free(work);
}

uint8_t FindNearestColor565(uint16_t color, const uint16_t* palette, int count) {
  int best = kNoDistance;
  int index = 0;
  if (!palette) {
    return 0;
  }
  for (int i = 0; i < count; i++) {
    // The factors 8 and 4 bring the 5-bit and 6-bit differences to the same 8-bit scale, so one
    // step of red weighs as much as two steps of green.
    const int dr = (((color >> 11) & 31) - ((palette[i] >> 11) & 31)) * 8;
    const int dg = (((color >> 5) & 63) - ((palette[i] >> 5) & 63)) * 4;
    const int db = ((color & 31) - (palette[i] & 31)) * 8;
    const int d = db * db + dg * dg + dr * dr;
    if (d < best) {
      index = i;
      best = d;
    }
  }
  return static_cast<uint8_t>(index);
}

void MapRGB565ToPalette(const uint16_t* pixels, int width, int height, const uint16_t* palette,
                        int count, uint8_t* out) {
  if (!pixels || !out || width < 1 || height < 1) {
    return;
  }
  const int64_t total = static_cast<int64_t>(width) * height;
  for (int64_t i = 0; i < total; i++) {
    out[i] = FindNearestColor565(pixels[i], palette, count);
  }
}

// The sum of the absolute differences in raw 565 units, without the scaling used by
// FindNearestColor565. It ranges from 0 to 31 + 63 + 31 = 125, so one step of green weighs as much
// as one step of red here.
int ColorDistance565(uint16_t a, uint16_t b) {
  const int dr = ((a >> 11) & 31) - ((b >> 11) & 31);
  const int dg = ((a >> 5) & 63) - ((b >> 5) & 63);
  const int db = (a & 31) - (b & 31);
  return (dr < 0 ? -dr : dr) + (dg < 0 ? -dg : dg) + (db < 0 ? -db : db);
}

// ---- Palettes ----

void MedianCutQuantize(ColorTriplet* triplets, int count, Array<ColorTriplet>& out,
                       int maxColours) {
  // On these inputs, and when the boxes cannot be allocated, out is left as it was. Results are
  // added to out, which is not emptied beforehand.
  if (!triplets || count < 1 || maxColours < 1) {
    return;
  }
  // Every box holds at least one triplet, and the loop stops at maxColours boxes.
  const int capacity = std::max(1, std::min(maxColours, count));
  ColorBox* boxes = AllocateArray<ColorBox>(capacity);
  if (!boxes) {
    return;
  }
  int boxCount = 0;
  boxes[boxCount++] = MakeBox(triplets, count);
  while (boxCount < maxColours) {
    // Taken as a copy, because pop_heap moves the front box and the pushes below reuse its slot.
    const ColorBox top = boxes[0];
    // The front box has the largest extent. If it holds a single triplet its extent is 0, so every
    // other box has extent 0 as well and further splits would bring no new colours.
    if (top.count < 2) {
      break;
    }
    std::pop_heap(boxes, boxes + boxCount, SmallerExtent);
    boxCount--;
    const int axis = top.LongestAxis();
    // With at least two triplets both parts are non-empty: 2 splits into 1 and 1, 5 into 3 and 2.
    // The split goes by number of pixels, not by the middle of the colour range.
    const int half = (top.count + 1) / 2;
    // Only a partial sort is needed: afterwards no triplet before position half is greater along
    // the axis than one behind it.
    std::nth_element(top.triplets, top.triplets + half, top.triplets + top.count,
                     [axis](const ColorTriplet& a, const ColorTriplet& b) {
                       switch (axis) {
                         case 2:
                           return a.blue < b.blue;
                         case 1:
                           return a.green < b.green;
                         default:
                           return a.red < b.red;
                       }
                     });
    // Each push_heap expects the new box in the last slot and a valid heap before it, so the boxes
    // are added and pushed one at a time. Each split raises the number of boxes by one.
    boxes[boxCount++] = MakeBox(top.triplets, half);
    std::push_heap(boxes, boxes + boxCount, SmallerExtent);
    boxes[boxCount++] = MakeBox(top.triplets + half, top.count - half);
    std::push_heap(boxes, boxes + boxCount, SmallerExtent);
  }
  // Emptying the heap yields the boxes from the largest extent to the smallest, and this sets the
  // order of the palette.
  while (boxCount > 0) {
    std::pop_heap(boxes, boxes + boxCount, SmallerExtent);
    boxCount--;
    out.Add(Average(boxes[boxCount]));
  }
  SystemSeam::Free(boxes);
}

// Returns the number of entries written. Pixels with alpha 0 do not count, while translucent ones
// weigh as much as opaque ones.
int QuantizeToPalette(int width, const uint32_t* pixels, int height, uint16_t* palette,
                      int maxColours) {
  if (!pixels || width < 1 || height < 1) {
    return 0;
  }
  ColorTriplet* triplets = nullptr;
  const int n =
      CollectTriplets(pixels, static_cast<int64_t>(width) * height, true, Reduce565, &triplets);
  const int count = BuildPalette(triplets, n, palette, maxColours, Triplet565);
  SystemSeam::Free(triplets);
  return count;
}

// Keeps the full 8 bits per channel throughout, and the entries come out with alpha 255.
int QuantizeToARGBPalette(int width, const uint32_t* pixels, int height, uint32_t* palette,
                          int maxColours) {
  if (!pixels || width < 1 || height < 1) {
    return 0;
  }
  ColorTriplet* triplets = nullptr;
  const int n =
      CollectTriplets(pixels, static_cast<int64_t>(width) * height, true, ReduceNone, &triplets);
  const int count = BuildPalette(triplets, n, palette, maxColours, TripletARGB);
  SystemSeam::Free(triplets);
  return count;
}

// These pixels carry no alpha, so each one counts. A result of 0 stands for empty input as well as
// for lack of memory.
int QuantizeRGB565Image(const uint16_t* pixels, int width, int height, uint16_t* palette,
                        int maxColours) {
  if (!pixels || width < 1 || height < 1) {
    return 0;
  }
  const int64_t total = static_cast<int64_t>(width) * height;
  ColorTriplet* triplets = AllocateArray<ColorTriplet>(total);
  if (!triplets) {
    return 0;
  }
  for (int64_t i = 0; i < total; i++) {
    triplets[i].red = static_cast<uint8_t>(((pixels[i] >> 11) & 31) << 3);
    triplets[i].green = static_cast<uint8_t>(((pixels[i] >> 5) & 63) << 2);
    triplets[i].blue = static_cast<uint8_t>((pixels[i] & 31) << 3);
  }
  const int count =
      BuildPalette(triplets, static_cast<int>(total), palette, maxColours, Triplet565);
  SystemSeam::Free(triplets);
  return count;
}

// ---- Run-length conversions ----

RLE8Conversion::RLE8Conversion() : colorStream(nullptr), alphaStream(nullptr) {
  // Release passes the stream pointers to Free, so the initialiser list has to set them to null
  // before it runs.
  Release();
}

RLE8Conversion::~RLE8Conversion() {
  Release();
}

// Gives the streams back and resets each field, so the object can be filled again; pointers taken
// from it earlier are invalid afterwards.
void RLE8Conversion::Release() {
  SystemSeam::Free(colorStream);
  SystemSeam::Free(alphaStream);
  width = height = 0;
  dataOffsetX = dataOffsetY = dataWidth = dataHeight = 0;
  transparent = false;
  colorStreamSize = 0;
  colorStream = nullptr;
  alphaStreamSize = 0;
  alphaStream = nullptr;
  paletteCount = 0;
  std::memset(palette, 0, sizeof(palette));
}

RLE16Conversion::RLE16Conversion() : opaqueStream(nullptr), translucentStream(nullptr) {
  Release();
}

RLE16Conversion::~RLE16Conversion() {
  Release();
}

void RLE16Conversion::Release() {
  SystemSeam::Free(opaqueStream);
  SystemSeam::Free(translucentStream);
  opaqueStreamSize = 0;
  opaqueStream = nullptr;
  translucentStreamSize = 0;
  translucentStream = nullptr;
  dataWidth = dataHeight = dataOffsetX = dataOffsetY = 0;
}

void ConvertToRLE8(const Image& image, RLE8Conversion& result, bool dither) {
  result.Release();
  const int width = image.GetWidth();
  const int height = image.GetHeight();
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
    return;
  }
  // Set before the search for visible pixels, so a wholly transparent picture keeps its size with
  // no data and no streams. After a failure Release has set the size back to 0.
  result.width = static_cast<uint16_t>(width);
  result.height = static_cast<uint16_t>(height);
  const uint32_t* pixels = image.GetPixels();
  int minX, minY, maxX, maxY;
  if (!FindBounds(pixels, width, height, IsVisible, &minX, &minY, &maxX, &maxY)) {
    return;
  }
  const int dataWidth = maxX - minX + 1;
  const int dataHeight = maxY - minY + 1;

  // At most 255 entries, so indexes run from 0 to 254 and the value 255 stays free to mark pixels
  // that are not opaque in the colour stream.
  uint16_t palette[255];
  const int paletteCount = QuantizeToPalette(width, pixels, height, palette, 255);
  uint32_t argbPalette[255];
  for (int i = 0; i < paletteCount; i++) {
    const uint32_t c = palette[i];
    // Widens each 565 entry to ARGB so that the nearest colour is searched among the colours as
    // they are stored; 0xFFFF becomes 0xFFF8FCF8.
    argbPalette[i] =
        0xFF000000u | (((c >> 11) & 31u) << 19) | (((c >> 5) & 63u) << 10) | ((c & 31u) << 3);
  }

  const int64_t total = static_cast<int64_t>(width) * height;
  const int64_t stored = static_cast<int64_t>(dataWidth) * dataHeight;
  uint8_t* indexes = AllocateArray<uint8_t>(total);
  uint16_t* colorKeys = AllocateArray<uint16_t>(stored);
  uint16_t* alphaKeys = AllocateArray<uint16_t>(stored);
  // A visible pixel exists at this point, so a palette without entries can only mean that memory
  // ran out.
  bool ok = indexes && colorKeys && alphaKeys && paletteCount > 0;
  if (ok) {
    if (dither) {
      DitherToPalette(argbPalette, width, pixels, height, paletteCount, indexes);
    } else {
      MapToPalette(height, pixels, indexes, width, argbPalette, paletteCount);
    }
    // Without a pixel below alpha 255 the picture needs no alpha entries at all, and its
    // colour entries are plain indexes.
    bool anyNotOpaque = false;
    int64_t translucentCount = 0;
    for (int y = 0; y < dataHeight; y++) {
      for (int x = 0; x < dataWidth; x++) {
        // Looks only inside the bounding box. Transparent pixels outside it are cropped away, so
        // an opaque rectangle within a transparent border still counts as having no transparency.
        const uint32_t alpha = pixels[static_cast<int64_t>(minY + y) * width + (minX + x)] >> 24;
        if (alpha < 255) anyNotOpaque = true;
        if (alpha > 0 && alpha < 255) translucentCount++;
      }
    }
    for (int y = 0; y < dataHeight; y++) {
      for (int x = 0; x < dataWidth; x++) {
        const int64_t source = static_cast<int64_t>(minY + y) * width + (minX + x);
        const uint32_t alpha = pixels[source] >> 24;
        const uint32_t index = indexes[source];
        const int64_t k = static_cast<int64_t>(y) * dataWidth + x;
        // Translucent and fully transparent pixels both get 255 in the colour stream; the alpha
        // stream tells them apart. With alpha 128 and index 3 the alpha entry is 0x8003, stored as
        // the bytes 0x80 and 0x03, while opaque and fully transparent pixels have the entry 0.
        colorKeys[k] = static_cast<uint16_t>(anyNotOpaque && alpha != 255 ? 255 : index);
        alphaKeys[k] = alpha > 0 && alpha < 255 ? static_cast<uint16_t>((alpha << 8) | index) : 0;
      }
    }
    ok = BuildStream(
        [&](StreamWriter& w) { EncodeRLE8Stream<1>(colorKeys, dataWidth, dataHeight, w); },
        &result.colorStream, &result.colorStreamSize);
    // A picture with only opaque and fully transparent pixels gets no alpha stream, since the 255
    // entries of the colour stream already say everything.
    if (ok && anyNotOpaque && translucentCount > 0) {
      ok = BuildStream(
          [&](StreamWriter& w) { EncodeRLE8Stream<2>(alphaKeys, dataWidth, dataHeight, w); },
          &result.alphaStream, &result.alphaStreamSize);
    }
    result.transparent = anyNotOpaque;
  }
  SystemSeam::Free(indexes);
  SystemSeam::Free(colorKeys);
  SystemSeam::Free(alphaKeys);
  // The colour stream may already be stored in the result when the alpha stream fails, so Release
  // also frees what was finished.
  if (!ok) {
    result.Release();
    return;
  }
  // The casts lose nothing: both sides were checked against 65535 and the box lies within the
  // picture.
  result.dataOffsetX = static_cast<uint16_t>(minX);
  result.dataOffsetY = static_cast<uint16_t>(minY);
  result.dataWidth = static_cast<uint16_t>(dataWidth);
  result.dataHeight = static_cast<uint16_t>(dataHeight);
  result.paletteCount = paletteCount;
  std::memcpy(result.palette, palette, sizeof(uint16_t) * static_cast<size_t>(paletteCount));
}

void ConvertToRLE16(const Image& image, RLE16Conversion& result, bool dither) {
  result.Release();
  const int width = image.GetWidth();
  const int height = image.GetHeight();
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
    return;
  }
  const uint32_t* pixels = image.GetPixels();
  int minX, minY, maxX, maxY;
  if (!FindBounds(pixels, width, height, IsVisible, &minX, &minY, &maxX, &maxY)) {
    return;
  }
  const int dataWidth = maxX - minX + 1;
  const int dataHeight = maxY - minY + 1;
  const int64_t total = static_cast<int64_t>(width) * height;
  const int64_t stored = static_cast<int64_t>(dataWidth) * dataHeight;

  // These arrays hold only the cropped area, row after row without gaps, so one running position
  // addresses a pixel in both of them.
  uint16_t* colors = AllocateArray<uint16_t>(stored);
  uint8_t* alphas = AllocateArray<uint8_t>(stored);
  uint16_t* dithered = nullptr;
  bool ok = colors && alphas;
  if (ok && dither) {
    // The diffusion runs over the whole picture, transparent pixels included.
    dithered = AllocateArray<uint16_t>(total);
    ok = dithered && DitherImageTo565(image, dithered);
  }
  if (ok) {
    for (int y = 0; y < dataHeight; y++) {
      for (int x = 0; x < dataWidth; x++) {
        const int64_t source = static_cast<int64_t>(minY + y) * width + (minX + x);
        const int64_t k = static_cast<int64_t>(y) * dataWidth + x;
        // The dithered picture has the full size and is read at the source position, while colors
        // is written at the cropped position; mixing up the two indexes would shear the picture.
        colors[k] = dithered ? dithered[source] : ToRGB565(pixels[source]);
        alphas[k] = static_cast<uint8_t>(pixels[source] >> 24);
      }
    }
    auto writeOpaque = [colors](StreamWriter& w, int64_t k) { w.U16(colors[k]); };
    auto writeTranslucent = [colors, alphas](StreamWriter& w, int64_t k) {
      w.U16(colors[k]);
      w.U8(alphas[k]);
    };
    // No pixel passes both tests, so a visible pixel has its value in exactly one of the two
    // streams and is skipped in the other. Fully transparent pixels are skipped in both.
    auto isOpaque = [](uint8_t a) { return a == 255; };
    auto isTranslucent = [](uint8_t a) { return a != 0 && a != 255; };
    // Both streams cover the whole cropped area, so neither is empty: a picture without opaque
    // pixels still has an opaque stream made of skips alone.
    ok = BuildStream(
        [&](StreamWriter& w) { EncodeRLE16Stream(alphas, stored, isOpaque, writeOpaque, w); },
        &result.opaqueStream, &result.opaqueStreamSize);
    if (ok) {
      ok = BuildStream(
          [&](StreamWriter& w) {
            EncodeRLE16Stream(alphas, stored, isTranslucent, writeTranslucent, w);
          },
          &result.translucentStream, &result.translucentStreamSize);
    }
  }
  SystemSeam::Free(colors);
  SystemSeam::Free(alphas);
  SystemSeam::Free(dithered);
  if (!ok) {
    result.Release();
    return;
  }
  result.dataOffsetX = static_cast<uint16_t>(minX);
  result.dataOffsetY = static_cast<uint16_t>(minY);
  result.dataWidth = static_cast<uint16_t>(dataWidth);
  result.dataHeight = static_cast<uint16_t>(dataHeight);
}
