// Fuzz entry point of the bitmap strip reader: the input is a whole picture file, of any kind
// or older form. Every cel read is drawn into small targets the way sprites draw and pick
// them.
//
// The plain kinds keep the size their block declares and allocate it whole, however little
// data follows. In the shipped 32-bit program a block of hundreds of megabytes fails and the
// cel stays empty; the harness refuses blocks above 64 MB the same way, so that path runs
// here too and the fuzzer stays within its memory limit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Asset.h"
#include "BitmapStrip.h"
#include "Bitmap_16bit.h"
#include "Bitmap_16bitAlpha.h"
#include "StaticBuffer.h"
#include "SystemSeam.h"

namespace {

const size_t kLargestBlock = size_t(64) << 20;

void* CappedAllocate(size_t bytes) {
  return bytes > kLargestBlock ? nullptr : malloc(bytes);
}

void* CappedReallocate(void* block, size_t bytes) {
  return bytes > kLargestBlock ? nullptr : realloc(block, bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SystemSeam::SetMemoryFunctions(CappedAllocate, CappedReallocate, nullptr);
  StaticBuffer input(data, static_cast<int32_t>(size));
  Asset asset(&input);
  BitmapStrip strip(asset);
  Bitmap_16bit plain(20, 12);
  Bitmap_16bitAlpha blended(9, 7);
  const int count = strip.GetCelCount();
  for (int i = -1; i <= count && i < 64; i++) {
    Bitmap* cel = strip.GetCel(i);
    cel->Blit(&plain, -2, 3, 0xFFFF, 255, Transformation::None, false);
    cel->Blit(&blended, 1, -1, 0x8410, 100, Transformation::None, false);
    cel->Copy(&plain, 4, 0, 0xFFFF, Transformation::MirrorX);
    for (int y = -1; y < 6; y++) {
      for (int x = -1; x < 6; x++) cel->GetPixelAlpha(x, y, Transformation::None);
    }
  }
  return 0;
}
