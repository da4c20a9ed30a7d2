// The back buffer's typical work: filling the 320 x 200 buffer, blitting sprites with and
// without alpha map, modulated and under a rotation, a colour-keyed 64 x 64 sprite, and drawing
// run-length glyphs.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "Asset.h"
#include "Bitmap_16bit.h"
#include "Bitmap_16bitAlpha.h"
#include "Bitmap_RLE16.h"
#include "Bitmap_RLE8.h"
#include "StaticBuffer.h"

namespace {

// State of the xorshift generator in Next. It must not be zero, which the shifts would map to zero
// for good. The benchmarks share it, so a sprite's pixels depend on what was built before it.
uint32_t g_seed = 12345;

uint32_t Next() {
  g_seed ^= g_seed << 13;
  g_seed ^= g_seed >> 17;
  g_seed ^= g_seed << 5;
  return g_seed;
}

// Random colours with about a quarter of the pixels clear, a quarter at alpha 128 and half opaque.
// The caller deletes the sprite.
Bitmap_16bitAlpha* MakeSprite(int w, int h) {
  Bitmap_16bitAlpha* sprite = new Bitmap_16bitAlpha(w, h);
  for (int y = 0; y < h; y++) {
    for (int x = 0; x < w; x++) {
      sprite->SetPixelColor(x, y, static_cast<uint16_t>(Next()), Transformation::None);
      const uint32_t v = Next() & 3;
      sprite->SetPixelAlpha(x, y, v == 0 ? 0 : v == 1 ? 128 : 255, Transformation::None);
    }
  }
  return sprite;
}

// Low byte first, with bits above 16 dropped; Put32 relies on this order to write its low half and
// then its high half.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// A 12 x 16 glyph: each row a clear run, an opaque run and a clear run.
std::vector<uint8_t> GlyphBlock() {
  std::vector<uint8_t> colour;
  for (int y = 0; y < 16; y++) {
    // The three run lengths must add up to the width of 12: row 3 has 3, 6 and 3, row 4 starts
    // again with 0, 6 and 6.
    const int a = y % 4, b = 6;
    colour.insert(colour.end(), {static_cast<uint8_t>(a), 255, static_cast<uint8_t>(b), 0,
                                 static_cast<uint8_t>(12 - a - b), 255});
  }
  std::vector<uint8_t> block;
  for (uint32_t v : {12, 16, 12, 16}) Put16(block, v);
  block.push_back(1);
  Put16(block, 0xFFFF);
  block.push_back(0);
  Put32(block, static_cast<uint32_t>(colour.size()));
  block.insert(block.end(), colour.begin(), colour.end());
  Put32(block, 0);
  Put16(block, 0);
  Put16(block, 0);
  return block;
}

// A 32 x 32 sprite: rows of 20 opaque pixels with a 12-pixel gap.
std::vector<uint8_t> SpriteBlock() {
  std::vector<uint8_t> opaque;
  for (int y = 0; y < 32; y++) {
    // Gaps count on across row ends. The first run starts at x = 6 and ends before 26, so the 6
    // pixels left in that row and the 6 that open the next make a gap of 12.
    Put16(opaque, y == 0 ? 6 : 12);
    Put16(opaque, 20);
    for (int x = 0; x < 20; x++) Put16(opaque, Next() & 0xFFFF);
  }
  std::vector<uint8_t> block;
  for (uint32_t v : {32, 32, 32, 32}) Put32(block, v);
  Put32(block, static_cast<uint32_t>(opaque.size()));
  block.insert(block.end(), opaque.begin(), opaque.end());
  Put32(block, 0);
  Put32(block, 0);
  Put32(block, 0);
  return block;
}

template <class B>
void ReadBlock(B& bitmap, const std::vector<uint8_t>& bytes) {
  StaticBuffer buffer(bytes.data(), static_cast<int32_t>(bytes.size()));
  Asset asset(&buffer);
  asset.Open();
  bitmap.ReadData(asset);
}

void BM_FillBackBuffer(benchmark::State& state) {
  Bitmap_16bit back(320, 200);
  for (auto _ : state) {
    back.Fill(0x18E3, 255);
    benchmark::DoNotOptimize(back.GetColorData());
  }
  state.SetItemsProcessed(state.iterations() * 320 * 200);
}
BENCHMARK(BM_FillBackBuffer);

void BM_CopyBackground(benchmark::State& state) {
  Bitmap_16bit back(320, 200), background(320, 200);
  background.Fill(0x1234, 255);
  for (auto _ : state) {
    background.Blit(&back, 0, 0, 0xFFFF, 255, Transformation::None, false);
    benchmark::DoNotOptimize(back.GetColorData());
  }
  state.SetItemsProcessed(state.iterations() * 320 * 200);
}
BENCHMARK(BM_CopyBackground);

// Arguments: transformation, modulation (0 or 1), global alpha.
void BM_BlitAlphaSprite(benchmark::State& state) {
  Bitmap_16bit back(320, 200);
  back.Fill(0, 255);
  Bitmap_16bitAlpha* sprite = MakeSprite(32, 32);
  const Transformation t = static_cast<Transformation>(state.range(0));
  // 0xC618 is 24, 48, 24 in RGB565, about three quarters of each channel.
  const uint16_t color = state.range(1) ? 0xC618 : 0xFFFF;
  const uint8_t alpha = static_cast<uint8_t>(state.range(2));
  for (auto _ : state) {
    for (int i = 0; i < 40; i++) {
      // Some positions cut the sprite at an edge: i = 0 puts it at (-6, -6), and i = 8 at x = 290,
      // where 2 of its 32 columns fall outside.
      sprite->Blit(&back, (i * 37) % 300 - 6, (i * 23) % 180 - 6, color, alpha, t, false);
    }
    benchmark::DoNotOptimize(back.GetColorData());
  }
  // Items are pixels of whole sprites, including those clipped away.
  state.SetItemsProcessed(state.iterations() * 40 * 32 * 32);
  delete sprite;
}
// The first case is the plain one; the next three each change one argument, and the last changes
// all three.
BENCHMARK(BM_BlitAlphaSprite)
    ->Args({0, 0, 255})
    ->Args({0, 1, 255})
    ->Args({0, 0, 128})
    ->Args({1, 0, 255})
    ->Args({4, 1, 200});

// A 64 x 64 sprite whose alphas are all 0 or 255, as a colour-keyed sprite: an opaque disc
// with clear holes, so that pieces of rows are wholly clear, wholly opaque and both at once.
void BM_BlitKeyedSprite(benchmark::State& state) {
  const int size = 64;
  Bitmap_16bit back(320, 200);
  back.Fill(0, 255);
  Bitmap_16bitAlpha sprite(size, size);
  for (int y = 0; y < size; y++) {
    for (int x = 0; x < size; x++) {
      // Doubled coordinates keep the centre, 31.5, in whole numbers: dx runs from -63 to 63, and
      // the limit of 56 is a radius of 28 pixels.
      const int dx = 2 * x - (size - 1), dy = 2 * y - (size - 1);
      const bool inside = dx * dx + dy * dy < (size - 8) * (size - 8);
      const bool hole = (x / 6 + y / 5) % 5 == 0;
      sprite.SetPixelColor(x, y, static_cast<uint16_t>(Next()), Transformation::None);
      sprite.SetPixelAlpha(x, y, inside && !hole ? 255 : 0, Transformation::None);
    }
  }
  for (auto _ : state) {
    for (int i = 0; i < 32; i++) {
      // The sprite crosses all four edges over the 32 blits: i = 0 starts at (-24, -20), i = 5 at
      // (311, 185).
      sprite.Blit(&back, (i * 67) % 340 - 24, (i * 41) % 220 - 20, 0xFFFF, 255,
                  Transformation::None, false);
    }
    benchmark::DoNotOptimize(back.GetColorData());
  }
  // Items are sprites here, not pixels, so the rate can't be set directly beside that of
  // BM_BlitAlphaSprite.
  state.SetItemsProcessed(state.iterations() * 32);
}
BENCHMARK(BM_BlitKeyedSprite);

void BM_DrawRle8Glyphs(benchmark::State& state) {
  Bitmap_16bit back(320, 200);
  back.Fill(0, 255);
  Bitmap_RLE8 glyph;
  ReadBlock(glyph, GlyphBlock());
  const uint16_t color = state.range(0) ? 0x07E0 : 0xFFFF;
  for (auto _ : state) {
    for (int i = 0; i < 200; i++) {
      // Eight lines of 25 glyphs, 20 pixels apart. The first glyph loses 2 columns at the left
      // edge, and i = 24, at x = 310, loses 2 at the right.
      glyph.Blit(&back, (i * 13) % 316 - 2, (i / 25) * 20, color, 255, Transformation::None, false);
    }
    benchmark::DoNotOptimize(back.GetColorData());
  }
  state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_DrawRle8Glyphs)->Arg(0)->Arg(1);

void BM_DrawRle16Sprites(benchmark::State& state) {
  Bitmap_16bit back(320, 200);
  back.Fill(0, 255);
  Bitmap_RLE16 sprite;
  ReadBlock(sprite, SpriteBlock());
  for (auto _ : state) {
    for (int i = 0; i < 40; i++) {
      // The same positions and sprite size as in BM_BlitAlphaSprite, so both meet the same
      // clipping.
      sprite.Blit(&back, (i * 37) % 300 - 6, (i * 23) % 180 - 6, 0xFFFF, 255, Transformation::None,
                  false);
    }
    benchmark::DoNotOptimize(back.GetColorData());
  }
  state.SetItemsProcessed(state.iterations() * 40);
}
BENCHMARK(BM_DrawRle16Sprites);

}  // namespace

BENCHMARK_MAIN();
