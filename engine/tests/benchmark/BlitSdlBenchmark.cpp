// Each kind of blit beside SDL2's software blitter doing the same work: the same sprite pixels,
// sizes and positions, 32 blits per iteration onto a 320 x 200 RGB565 target, for square
// sprites of each size asked for.
//
// Before timing, each case draws once both ways onto the same background and compares the two
// targets: equal pixels where both libraries apply the same rule (copies, fills, keyed
// sprites), and within a stated number of channel steps where SDL2's blend and modulation
// arithmetic rounds differently from the engine's. A failed check ends the run with status 1.
// The engine's target is also hashed (FNV-1a) so that runs of two builds can be compared pixel
// for pixel. Then the two ways run in interleaved repetitions, and the table gives the median
// time of each and the engine's throughput over SDL2's (the ratio of the medians).
//
//   engine_blit_sdl_benchmark [repetitions [text [sizes]]]
//
// repetitions defaults to 15; with a text, only the cases whose name holds it run (an empty
// text runs all); sizes is a comma-separated list of sprite sizes, 48,64 by default. Measure
// a build without sanitizers.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "Bitmap_16bit.h"
#include "Bitmap_16bitAlpha.h"
#include "Bitmap_RLE16.h"
#include "Image.h"

namespace {

const int kTargetWidth = 320;
const int kTargetHeight = 200;
// The size the sprite's shape is drawn for: other sizes scale its disc and rim, not its holes.
const int kShapeSize = 48;
const int kBlits = 32;
const uint16_t kModulation = 0xC638;  // red 24, green 49, blue 24
const uint8_t kGlobalAlpha = 160;
const uint16_t kKey = 0xF81F;

uint32_t g_seed = 2463534242u;

uint32_t Next() {
  g_seed ^= g_seed << 13;
  g_seed ^= g_seed >> 17;
  g_seed ^= g_seed << 5;
  return g_seed;
}

// Where blit i puts the sprite's top left; some positions cut the sprite at an edge.
int PositionX(int i) {
  return (i * 67) % 340 - 24;
}
int PositionY(int i) {
  return (i * 41) % 220 - 20;
}

uint16_t To565(uint32_t argb) {
  return static_cast<uint16_t>(((argb >> 8) & 0xF800) | ((argb >> 5) & 0x07E0) |
                               ((argb >> 3) & 0x001F));
}

// A round sprite of size x size: opaque inside, a translucent rim, clear outside, with clear
// holes inside so that rows break into several runs. keyed turns every alpha into 0 or 255.
void MakeSprite(Image& image, int size, bool keyed) {
  g_seed = 2463534242u;
  uint32_t* pixels = image.GetPixels();
  const double scale = static_cast<double>(size) / kShapeSize;
  const double centre = (size - 1) / 2.0;
  for (int y = 0; y < size; y++) {
    for (int x = 0; x < size; x++) {
      const double dx = x - centre, dy = y - centre;
      const double r = std::sqrt(dx * dx + dy * dy);
      uint32_t alpha = 0;
      if (r < 17 * scale) {
        alpha = ((x / 6 + y / 5) % 5 == 0 && r < 14 * scale) ? 0 : 255;
      } else if (r < 23 * scale) {
        alpha = static_cast<uint32_t>(250 - (r - 17 * scale) * 40 / scale);
      }
      if (keyed) {
        alpha = alpha >= 128 ? 255 : 0;
      }
      uint32_t rgb = Next() & 0xFFFFFF;
      if (To565(rgb) == kKey) {
        rgb ^= 0x080000;
      }
      pixels[y * size + x] = (alpha << 24) | rgb;
    }
  }
}

// An SDL surface of its own (SDL keeps its run-length form beside it) holding the pixels.
SDL_Surface* MakeSurface(const void* pixels, int size, int bytesPerPixel, Uint32 format) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, bytesPerPixel * 8, format);
  if (!s) {
    std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
    std::exit(1);
  }
  for (int y = 0; y < size; y++) {
    std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch,
                static_cast<const uint8_t*>(pixels) + y * size * bytesPerPixel,
                static_cast<size_t>(size * bytesPerPixel));
  }
  return s;
}

struct Case {
  const char* name;
  int tolerance;  // channel steps the two results may differ by; 0 = equal pixels
  std::function<void(Bitmap_16bit&)> engine;
  std::function<void(SDL_Surface*)> sdl;
};

void EngineBlits(Bitmap& sprite, Bitmap_16bit& target, uint16_t color, uint8_t alpha) {
  for (int i = 0; i < kBlits; i++) {
    sprite.Blit(&target, PositionX(i), PositionY(i), color, alpha, Transformation::None, false);
  }
}

void SdlBlits(SDL_Surface* sprite, SDL_Surface* target) {
  for (int i = 0; i < kBlits; i++) {
    SDL_Rect to = {PositionX(i), PositionY(i), sprite->w, sprite->h};
    SDL_BlitSurface(sprite, nullptr, target, &to);
  }
}

std::vector<uint16_t> g_background;

void ResetTargets(Bitmap_16bit& engine, SDL_Surface* sdl) {
  std::memcpy(engine.GetColorData(), g_background.data(), g_background.size() * 2);
  for (int y = 0; y < kTargetHeight; y++) {
    std::memcpy(static_cast<uint8_t*>(sdl->pixels) + y * sdl->pitch,
                g_background.data() + y * kTargetWidth, kTargetWidth * 2);
  }
}

// The largest difference of one channel between the two targets, in that channel's steps,
// and how many pixels differ at all.
int CompareTargets(Bitmap_16bit& engine, SDL_Surface* sdl, int* differing) {
  int worst = 0;
  *differing = 0;
  for (int y = 0; y < kTargetHeight; y++) {
    const uint16_t* a = engine.GetColorData() + y * kTargetWidth;
    const uint16_t* b =
        reinterpret_cast<const uint16_t*>(static_cast<uint8_t*>(sdl->pixels) + y * sdl->pitch);
    for (int x = 0; x < kTargetWidth; x++) {
      if (a[x] == b[x]) {
        continue;
      }
      ++*differing;
      worst = std::max(worst, std::abs((a[x] >> 11) - (b[x] >> 11)));
      worst = std::max(worst, std::abs(((a[x] >> 5) & 63) - ((b[x] >> 5) & 63)));
      worst = std::max(worst, std::abs((a[x] & 31) - (b[x] & 31)));
    }
  }
  return worst;
}

uint32_t Fnv1a(const uint16_t* pixels, size_t count) {
  uint32_t hash = 2166136261u;
  const uint8_t* p = reinterpret_cast<const uint8_t*>(pixels);
  for (size_t i = 0; i < count * 2; i++) {
    hash ^= p[i];
    hash *= 16777619u;
  }
  return hash;
}

double NanosecondsPerIteration(const std::function<void()>& work, int iterations) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < iterations; i++) {
    work();
  }
  const auto end = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::nano>(end - start).count() / iterations;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Checks and times every case (or those whose name holds only) for sprites of size x size,
// printing a row each; false when a check failed.
bool RunSize(int size, int repetitions, const char* only, Bitmap_16bit& engineTarget,
             SDL_Surface* sdlTarget) {
  Image translucentImage(size, size), keyedImage(size, size);
  MakeSprite(translucentImage, size, false);
  MakeSprite(keyedImage, size, true);

  Bitmap_16bit plain(translucentImage, false);
  Bitmap_16bitAlpha alphaSprite(translucentImage, false);
  Bitmap_16bitAlpha keyedSprite(keyedImage, false);
  Bitmap_RLE16 rleKeyed(keyedImage, false);
  Bitmap_RLE16 rleTranslucent(translucentImage, false);

  std::vector<uint16_t> keyedColors(static_cast<size_t>(size) * size);
  for (size_t i = 0; i < keyedColors.size(); i++) {
    const uint32_t p = keyedImage.GetPixels()[i];
    keyedColors[i] = (p >> 24) ? To565(p) : kKey;
  }
  const auto surface = [size](const void* pixels, int bytesPerPixel, Uint32 format) {
    return MakeSurface(pixels, size, bytesPerPixel, format);
  };
  SDL_Surface* copySurface = surface(plain.GetColorData(), 2, SDL_PIXELFORMAT_RGB565);
  SDL_SetSurfaceBlendMode(copySurface, SDL_BLENDMODE_NONE);
  SDL_Surface* modulatedSurface = surface(plain.GetColorData(), 2, SDL_PIXELFORMAT_RGB565);
  SDL_SetSurfaceBlendMode(modulatedSurface, SDL_BLENDMODE_NONE);
  // SDL2 modulates 8-bit channels: the engine's 5- and 6-bit factors as 8-bit ones.
  const Uint8 modR = static_cast<Uint8>(((kModulation >> 11) * 255 + 15) / 31);
  const Uint8 modG = static_cast<Uint8>((((kModulation >> 5) & 63) * 255 + 31) / 63);
  const Uint8 modB = static_cast<Uint8>(((kModulation & 31) * 255 + 15) / 31);
  SDL_SetSurfaceColorMod(modulatedSurface, modR, modG, modB);
  SDL_Surface* globalSurface = surface(plain.GetColorData(), 2, SDL_PIXELFORMAT_RGB565);
  SDL_SetSurfaceBlendMode(globalSurface, SDL_BLENDMODE_BLEND);
  SDL_SetSurfaceAlphaMod(globalSurface, kGlobalAlpha);
  SDL_Surface* alphaSurface = surface(translucentImage.GetPixels(), 4, SDL_PIXELFORMAT_ARGB8888);
  SDL_SetSurfaceBlendMode(alphaSurface, SDL_BLENDMODE_BLEND);
  SDL_Surface* alphaModSurface = surface(translucentImage.GetPixels(), 4, SDL_PIXELFORMAT_ARGB8888);
  SDL_SetSurfaceBlendMode(alphaModSurface, SDL_BLENDMODE_BLEND);
  SDL_SetSurfaceColorMod(alphaModSurface, modR, modG, modB);
  SDL_Surface* keyedAlphaSurface = surface(keyedImage.GetPixels(), 4, SDL_PIXELFORMAT_ARGB8888);
  SDL_SetSurfaceBlendMode(keyedAlphaSurface, SDL_BLENDMODE_BLEND);
  // The same sprite as SDL2 draws a 0/255 picture of the target's format: colour-keyed, row
  // by row without run-length form.
  SDL_Surface* colourKeyedSurface = surface(keyedColors.data(), 2, SDL_PIXELFORMAT_RGB565);
  SDL_SetColorKey(colourKeyedSurface, SDL_TRUE, kKey);
  SDL_Surface* rleKeyedSurface = surface(keyedColors.data(), 2, SDL_PIXELFORMAT_RGB565);
  SDL_SetColorKey(rleKeyedSurface, SDL_TRUE, kKey);
  SDL_SetSurfaceRLE(rleKeyedSurface, 1);
  SDL_Surface* rleTranslucentSurface =
      surface(translucentImage.GetPixels(), 4, SDL_PIXELFORMAT_ARGB8888);
  SDL_SetSurfaceBlendMode(rleTranslucentSurface, SDL_BLENDMODE_BLEND);
  SDL_SetSurfaceRLE(rleTranslucentSurface, 1);

  // Tolerances: SDL2 modulates in 8-bit channels with a division by 255, and blends 16-bit
  // targets with the alpha cut to 5 bits (or through 8-bit channels), so its results may miss
  // the engine's by a few steps of a channel.
  std::vector<Case> cases = {
      {"opaque copy", 0, [&](Bitmap_16bit& t) { EngineBlits(plain, t, 0xFFFF, 255); },
       [&](SDL_Surface* t) { SdlBlits(copySurface, t); }},
      {"colour modulation", 1, [&](Bitmap_16bit& t) { EngineBlits(plain, t, kModulation, 255); },
       [&](SDL_Surface* t) { SdlBlits(modulatedSurface, t); }},
      {"global alpha", 4, [&](Bitmap_16bit& t) { EngineBlits(plain, t, 0xFFFF, kGlobalAlpha); },
       [&](SDL_Surface* t) { SdlBlits(globalSurface, t); }},
      {"modulation with alpha map", 4,
       [&](Bitmap_16bit& t) { EngineBlits(alphaSprite, t, kModulation, 255); },
       [&](SDL_Surface* t) { SdlBlits(alphaModSurface, t); }},
      {"fill", 0,
       [&](Bitmap_16bit& t) {
         for (int i = 0; i < kBlits; i++) {
           t.Fill(PositionX(i), PositionY(i), PositionX(i) + size - 1, PositionY(i) + size - 1,
                  static_cast<uint16_t>(i * 2053), 255);
         }
       },
       [&](SDL_Surface* t) {
         for (int i = 0; i < kBlits; i++) {
           SDL_Rect r = {PositionX(i), PositionY(i), size, size};
           SDL_FillRect(t, &r, static_cast<uint16_t>(i * 2053));
         }
       }},
      {"run-length 16-bit, colour-keyed", 0,
       [&](Bitmap_16bit& t) { EngineBlits(rleKeyed, t, 0xFFFF, 255); },
       [&](SDL_Surface* t) { SdlBlits(rleKeyedSurface, t); }},
      {"run-length 16-bit, translucent runs", 4,
       [&](Bitmap_16bit& t) { EngineBlits(rleTranslucent, t, 0xFFFF, 255); },
       [&](SDL_Surface* t) { SdlBlits(rleTranslucentSurface, t); }},
      {"16-bit with alpha map", 4,
       [&](Bitmap_16bit& t) { EngineBlits(alphaSprite, t, 0xFFFF, 255); },
       [&](SDL_Surface* t) { SdlBlits(alphaSurface, t); }},
      {"16-bit with 0/255 alpha map", 0,
       [&](Bitmap_16bit& t) { EngineBlits(keyedSprite, t, 0xFFFF, 255); },
       [&](SDL_Surface* t) { SdlBlits(keyedAlphaSurface, t); }},
      {"0/255 alpha map, SDL2 colour key", 0,
       [&](Bitmap_16bit& t) { EngineBlits(keyedSprite, t, 0xFFFF, 255); },
       [&](SDL_Surface* t) { SdlBlits(colourKeyedSurface, t); }},
  };

  bool checked = true;
  for (Case& c : cases) {
    if (only && !std::strstr(c.name, only)) {
      continue;
    }
    ResetTargets(engineTarget, sdlTarget);
    c.engine(engineTarget);
    c.sdl(sdlTarget);
    int differing = 0;
    const int worst = CompareTargets(engineTarget, sdlTarget, &differing);
    const uint32_t hash = Fnv1a(engineTarget.GetColorData(), g_background.size());
    char check[64];
    if (differing == 0) {
      std::snprintf(check, sizeof(check), "equal");
    } else {
      std::snprintf(check, sizeof(check), "%d px, <= %d step%s", differing, worst,
                    worst == 1 ? "" : "s");
    }
    if (worst > c.tolerance) {
      checked = false;
      std::printf("%-36s %4d check FAILED: %s (allowed %d)\n", c.name, size, check, c.tolerance);
      continue;
    }

    const std::function<void()> engineWork = [&] { c.engine(engineTarget); };
    const std::function<void()> sdlWork = [&] { c.sdl(sdlTarget); };
    // Enough iterations for about 2 ms of the slower way.
    int iterations = 1;
    while (iterations < (1 << 20) && std::max(NanosecondsPerIteration(engineWork, iterations),
                                              NanosecondsPerIteration(sdlWork, iterations)) *
                                             iterations <
                                         2e6) {
      iterations *= 2;
    }
    std::vector<double> engineTimes, sdlTimes, ratios;
    for (int r = 0; r < repetitions; r++) {
      double e, s;
      if (r % 2 == 0) {
        e = NanosecondsPerIteration(engineWork, iterations);
        s = NanosecondsPerIteration(sdlWork, iterations);
      } else {
        s = NanosecondsPerIteration(sdlWork, iterations);
        e = NanosecondsPerIteration(engineWork, iterations);
      }
      engineTimes.push_back(e);
      sdlTimes.push_back(s);
      ratios.push_back(s / e);
    }
    const double engineMedian = Median(engineTimes);
    const double sdlMedian = Median(sdlTimes);
    std::printf("%-36s %4d %10.0f %10.0f %8.2f %8.2f %8.2f  %-22s %08x\n", c.name, size,
                engineMedian, sdlMedian, sdlMedian / engineMedian,
                *std::min_element(ratios.begin(), ratios.end()),
                *std::max_element(ratios.begin(), ratios.end()), check, hash);
  }

  for (SDL_Surface* s :
       {copySurface, modulatedSurface, globalSurface, alphaSurface, alphaModSurface,
        keyedAlphaSurface, colourKeyedSurface, rleKeyedSurface, rleTranslucentSurface}) {
    SDL_FreeSurface(s);
  }
  return checked;
}

}  // namespace

int main(int argc, char** argv) {
  const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  const char* only = argc > 2 && argv[2][0] ? argv[2] : nullptr;
  std::vector<int> sizes;
  for (const char* list = argc > 3 ? argv[3] : "48,64"; *list;) {
    char* end = nullptr;
    const long size = std::strtol(list, &end, 10);
    if (end == list || size < 1 || size > 1024 || (*end && *end != ',')) {
      std::fprintf(stderr, "sizes: a comma-separated list of sprite sizes from 1 to 1024\n");
      return 2;
    }
    sizes.push_back(static_cast<int>(size));
    list = *end ? end + 1 : end;
  }

  Bitmap_16bit engineTarget(kTargetWidth, kTargetHeight);
  SDL_Surface* sdlTarget =
      SDL_CreateRGBSurfaceWithFormat(0, kTargetWidth, kTargetHeight, 16, SDL_PIXELFORMAT_RGB565);
  // The background takes the generator's values that follow a kShapeSize sprite's colours,
  // whatever sizes run.
  g_seed = 2463534242u;
  for (int i = 0; i < kShapeSize * kShapeSize; i++) Next();
  g_background.resize(kTargetWidth * kTargetHeight);
  for (uint16_t& c : g_background) c = static_cast<uint16_t>(Next());

  bool checked = true;
  std::printf("%-36s %4s %10s %10s %8s %8s %8s  %-22s %s\n", "case", "size", "engine ns", "SDL2 ns",
              "ratio", "min", "max", "check", "engine FNV");
  for (int size : sizes) {
    checked = RunSize(size, repetitions, only, engineTarget, sdlTarget) && checked;
  }
  std::printf(
      "ratio: SDL2's median time over the engine's (the engine's throughput over SDL2's); "
      "min and max: of the %d interleaved repetitions\n",
      repetitions);
  SDL_FreeSurface(sdlTarget);
  return checked ? 0 : 1;
}
