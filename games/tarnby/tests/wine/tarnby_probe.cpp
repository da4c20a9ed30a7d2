// Looks at what Tarnby showed and played under Wine, for the end-to-end scripts. Runs in the
// episode's folder: the game itself is started on the headless platform there, so every
// picture and sound it compares with is the one the game reads from its own data.dat.
//
//   tarnby_probe title OUT.ppm
//       writes the title page as the game presents it (320 x 200, channels widened to 8 bits)
//   tarnby_probe where FRAME.ppm [FROM TO]
//       for a 320 x 200 picture of the level on the ground, prints "VIEWX MATCH": the camera
//       position (from FROM to TO when given) whose sky and level picture fit best and the share
//       (0..1) of the level picture's opaque pixels that match there (sprites and the text box
//       cover the rest)
//   tarnby_probe view VIEWX OUT.ppm
//       writes the sky and the level picture as the camera at VIEWX on the ground shows them
//   tarnby_probe likeness A.ppm B.ppm
//       prints the correlation (-1..1) of the two 320 x 200 pictures' brightness in blocks of
//       8 x 8 pixels: a loose likeness that survives the CRT look's curve, blur and colours
//   tarnby_probe near FRAME.ppm FROM TO
//       prints "VIEWX LIKENESS": the camera position from FROM to TO on the ground whose view
//       is most like the (loosely taken) picture
//   tarnby_probe pose FRAME.ppm
//       prints "PICTURE CEL X MATCH" for the player's picture and cel that fit the exact 320 x 200
//       picture best at the player's place on the screen (the camera keeps it there), one line
//       for each that fits as well as the best
//   tarnby_probe robot FRAME.ppm
//       the same for the pictures of an ordinary robot on the ground, anywhere across
//   tarnby_probe sound CAPTURE.wav NAME SECONDS
//       exit 0 when the capture holds sound whose loudness follows that of the sound file NAME
//       (for example data/sound/loop.ogg) over its first SECONDS of sound; prints the figures
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Asset.h"
#include "AudioDecoderRegistry.h"
#include "AudioDecoder_Ogg.h"
#include "BitmapStrip.h"
#include "Bitmap_16bit.h"
#include "GameMain.h"
#include "GameStateManager.h"
#include "HeadlessPlatform.h"
#include "OldResourceManager.h"
#include "Random.h"
#include "StandardLibrary.h"

namespace {

const int kWidth = 320;
const int kHeight = 200;
// The camera's y while the player stands on the ground (its y 392, less 189).
const int kGroundViewY = 203;

struct Rgb {
  int r, g, b;
};

Rgb Widen(uint16_t c) {
  const int r = (c >> 11) & 31, g = (c >> 5) & 63, b = c & 31;
  return {(r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2)};
}

bool WritePpm(const char* path, const std::vector<Rgb>& pixels, int width, int height) {
  std::FILE* f = std::fopen(path, "wb");
  if (!f) return false;
  std::fprintf(f, "P6\n%d %d\n255\n", width, height);
  for (const Rgb& p : pixels) {
    const unsigned char bytes[3] = {(unsigned char)p.r, (unsigned char)p.g, (unsigned char)p.b};
    std::fwrite(bytes, 1, 3, f);
  }
  return std::fclose(f) == 0;
}

// A binary PPM with 8-bit channels (as ImageMagick writes it); false otherwise.
bool ReadPpm(const char* path, std::vector<Rgb>* pixels, int* width, int* height) {
  std::FILE* f = std::fopen(path, "rb");
  if (!f) return false;
  int maxValue = 0;
  const bool header = std::fscanf(f, "P6 %d %d %d", width, height, &maxValue) == 3 &&
                      maxValue == 255 && *width > 0 && *height > 0 && std::fgetc(f) != EOF;
  std::vector<unsigned char> bytes(header ? size_t(*width) * *height * 3 : 0);
  const bool body = header && std::fread(bytes.data(), 1, bytes.size(), f) == bytes.size();
  std::fclose(f);
  if (!body) return false;
  pixels->resize(size_t(*width) * *height);
  for (size_t i = 0; i < pixels->size(); i++) {
    (*pixels)[i] = {bytes[i * 3], bytes[i * 3 + 1], bytes[i * 3 + 2]};
  }
  return true;
}

// The game on the headless platform in the current folder, driven frame by frame.
class HeadlessTarnby {
 public:
  explicit HeadlessTarnby(const char* commandLine) : platform(commandLine) {
    AudioDecoderRegistry::Clear();
    StandardLibrary::GetRandom().Seed(1591974964u);
    game.reset(new GameMainLoop());
  }
  ~HeadlessTarnby() {
    game.reset();
    AudioDecoderRegistry::Clear();
  }
  bool RunUntil(const char* state, int limit) {
    const StringId wanted(state);
    for (int i = 0; i < limit && !game->IsFinished(); i++) {
      GameStateManager* manager = GameStateManager::GetInstanceIfCreated();
      if (manager && manager->GetCurrentStateId() == wanted && game->GetFadeColour() == 0xFFFF) {
        return true;
      }
      game->RunFrame();
    }
    return false;
  }
  void Frames(int count) {
    for (int i = 0; i < count && !game->IsFinished(); i++) game->RunFrame();
  }
  HeadlessPlatform platform;
  std::unique_ptr<GameMainLoop> game;
};

int Title(const char* out) {
  HeadlessTarnby tarnby(nullptr);
  if (!tarnby.RunUntil("GameState_Title", 600)) {
    std::fprintf(stderr, "tarnby_probe: the title page never showed\n");
    return 1;
  }
  tarnby.Frames(2);
  const Platform_Headless_Frame* frame = tarnby.platform.screen->GetLastFrame();
  if (!frame || frame->width != kWidth || frame->height != kHeight) {
    std::fprintf(stderr, "tarnby_probe: no 320 x 200 frame\n");
    return 1;
  }
  std::vector<Rgb> pixels;
  for (uint16_t c : frame->GetShownPixels()) pixels.push_back(Widen(c));
  if (!WritePpm(out, pixels, kWidth, kHeight)) {
    std::fprintf(stderr, "tarnby_probe: cannot write %s\n", out);
    return 1;
  }
  return 0;
}

// A picture's first cel drawn over black and over white: where both agree it is opaque.
struct Layer {
  int width = 0, height = 0;
  std::vector<uint16_t> colour;
  std::vector<bool> opaque;
};

bool LoadLayer(const char* name, Layer* layer) {
  OldResourceManager* resources = OldResourceManager::GetInstanceIfCreated();
  BitmapStrip* strip = resources ? resources->AcquireBitmapStrip(Filename(name), 1) : nullptr;
  Bitmap* cel = strip && strip->GetCelCount() > 0 ? strip->GetCel(0) : nullptr;
  if (!cel) return false;
  layer->width = cel->GetWidth(Transformation::None);
  layer->height = cel->GetHeight(Transformation::None);
  Bitmap_16bit black(layer->width, layer->height), white(layer->width, layer->height);
  black.Fill(0x0000, 255);
  white.Fill(0xFFFF, 255);
  cel->Blit(&black, 0, 0, 0xFFFF, 255, Transformation::None, false);
  cel->Blit(&white, 0, 0, 0xFFFF, 255, Transformation::None, false);
  const size_t count = size_t(layer->width) * layer->height;
  layer->colour.assign(black.GetColorData(), black.GetColorData() + count);
  layer->opaque.resize(count);
  for (size_t i = 0; i < count; i++)
    layer->opaque[i] = black.GetColorData()[i] == white.GetColorData()[i];
  return true;
}

bool Close(const Rgb& a, const Rgb& b) {
  return std::abs(a.r - b.r) <= 10 && std::abs(a.g - b.g) <= 10 && std::abs(a.b - b.b) <= 10;
}

int Where(const char* path, int from, int to) {
  std::vector<Rgb> frame;
  int width = 0, height = 0;
  if (!ReadPpm(path, &frame, &width, &height) || width != kWidth || height != kHeight) {
    std::fprintf(stderr, "tarnby_probe: %s is no 320 x 200 PPM picture\n", path);
    return 1;
  }
  HeadlessTarnby tarnby("-quickstart");
  tarnby.Frames(1);
  Layer level;
  if (!LoadLayer("data/level.zlm", &level)) {
    std::fprintf(stderr, "tarnby_probe: cannot read the level picture\n");
    return 1;
  }
  // The level picture's opaque pixels in the top 160 rows (the hint icons sit below), every
  // second one, compared at each camera position the ground allows.
  // A camera position is scored by its matches less half its misses: the text box and the
  // portraits may hide half of the picture, and a stretch where little of the level picture is
  // opaque cannot win by matching its few pixels.
  int bestX = -1;
  long bestScore = 0;
  double best = 0;
  for (int viewX = std::max(from, 0); viewX <= to && viewX + kWidth <= level.width; viewX++) {
    int tested = 0, matched = 0;
    for (int y = 0; y < 160; y += 2) {
      const int ly = y + kGroundViewY;
      if (ly < 0 || ly >= level.height) continue;
      for (int x = (y / 2) % 2; x < kWidth; x += 2) {
        const size_t at = size_t(ly) * level.width + viewX + x;
        if (!level.opaque[at]) continue;
        tested++;
        if (Close(frame[size_t(y) * kWidth + x], Widen(level.colour[at]))) matched++;
      }
    }
    const long score = 2L * matched - (tested - matched);
    if (bestX < 0 || score > bestScore) {
      bestScore = score;
      best = tested ? double(matched) / tested : 0;
      bestX = viewX;
    }
  }
  std::printf("%d %.3f\n", bestX, best);
  return 0;
}

// The sky and the level as the game draws them behind every sprite, camera at viewX on the
// ground.
std::vector<uint16_t> RenderView(const Layer& sky, const Layer& level, int viewX) {
  Bitmap_16bit screen(kWidth, kHeight);
  screen.Fill(0x0000, 255);
  uint16_t* out = screen.GetColorData();
  const int skyX = -(((viewX / 3) * 2) % 320);
  for (int y = 0; y < kHeight; y++) {
    for (int x = 0; x < kWidth; x++) {
      const int sx = x - skyX, lx = x + viewX, ly = y + kGroundViewY;
      uint16_t c = 0;
      if (sx >= 0 && sx < sky.width && y < sky.height && sky.opaque[size_t(y) * sky.width + sx]) {
        c = sky.colour[size_t(y) * sky.width + sx];
      }
      if (lx >= 0 && lx < level.width && ly >= 0 && ly < level.height &&
          level.opaque[size_t(ly) * level.width + lx]) {
        c = level.colour[size_t(ly) * level.width + lx];
      }
      out[y * kWidth + x] = c;
    }
  }
  return std::vector<uint16_t>(out, out + kWidth * kHeight);
}

std::vector<Rgb> Widened(const std::vector<uint16_t>& pixels) {
  std::vector<Rgb> out;
  for (uint16_t c : pixels) out.push_back(Widen(c));
  return out;
}

// Brightness of every 8 x 8 block.
std::vector<double> Blocks(const std::vector<Rgb>& pixels) {
  std::vector<double> blocks;
  for (int by = 0; by < kHeight; by += 8) {
    for (int bx = 0; bx < kWidth; bx += 8) {
      double sum = 0;
      for (int y = by; y < by + 8; y++) {
        for (int x = bx; x < bx + 8; x++) {
          const Rgb& p = pixels[size_t(y) * kWidth + x];
          sum += 0.299 * p.r + 0.587 * p.g + 0.114 * p.b;
        }
      }
      blocks.push_back(sum / 64);
    }
  }
  return blocks;
}

double Pearson(const std::vector<double>& a, const std::vector<double>& b) {
  double ma = 0, mb = 0;
  for (size_t i = 0; i < a.size(); i++) {
    ma += a[i];
    mb += b[i];
  }
  ma /= double(a.size());
  mb /= double(b.size());
  double sab = 0, saa = 0, sbb = 0;
  for (size_t i = 0; i < a.size(); i++) {
    sab += (a[i] - ma) * (b[i] - mb);
    saa += (a[i] - ma) * (a[i] - ma);
    sbb += (b[i] - mb) * (b[i] - mb);
  }
  return saa > 0 && sbb > 0 ? sab / std::sqrt(saa * sbb) : 0;
}

bool ReadFrame(const char* path, std::vector<Rgb>* frame) {
  int width = 0, height = 0;
  if (!ReadPpm(path, frame, &width, &height) || width != kWidth || height != kHeight) {
    std::fprintf(stderr, "tarnby_probe: %s is no 320 x 200 PPM picture\n", path);
    return false;
  }
  return true;
}

// The level's two background layers, from the game's preloaded pictures.
bool LoadBackground(Layer* sky, Layer* level) {
  if (!LoadLayer("data/sky.zlm", sky) || !LoadLayer("data/level.zlm", level)) {
    std::fprintf(stderr, "tarnby_probe: cannot read the sky and level pictures\n");
    return false;
  }
  return true;
}

int View(int viewX, const char* out) {
  HeadlessTarnby tarnby("-quickstart");
  tarnby.Frames(1);
  Layer sky, level;
  if (!LoadBackground(&sky, &level)) return 1;
  if (!WritePpm(out, Widened(RenderView(sky, level, viewX)), kWidth, kHeight)) {
    std::fprintf(stderr, "tarnby_probe: cannot write %s\n", out);
    return 1;
  }
  return 0;
}

int Likeness(const char* a, const char* b) {
  std::vector<Rgb> first, second;
  if (!ReadFrame(a, &first) || !ReadFrame(b, &second)) return 1;
  std::printf("%.3f\n", Pearson(Blocks(first), Blocks(second)));
  return 0;
}

int Near(const char* path, int from, int to) {
  std::vector<Rgb> frame;
  if (!ReadFrame(path, &frame)) return 1;
  HeadlessTarnby tarnby("-quickstart");
  tarnby.Frames(1);
  Layer sky, level;
  if (!LoadBackground(&sky, &level)) return 1;
  const std::vector<double> seen = Blocks(frame);
  int bestX = from;
  double best = -2;
  auto tryAt = [&](int viewX) {
    if (viewX < std::max(from, 0) || viewX > to || viewX + kWidth > level.width) return;
    const double r = Pearson(seen, Blocks(Widened(RenderView(sky, level, viewX))));
    if (r > best) {
      best = r;
      bestX = viewX;
    }
  };
  // Every fourth position, then the ones around the best (the blocks are 8 pixels wide).
  for (int viewX = from; viewX <= to; viewX += 4) tryAt(viewX);
  const int coarse = bestX;
  for (int viewX = coarse - 3; viewX <= coarse + 3; viewX++) tryAt(viewX);
  std::printf("%d %.3f\n", bestX, best);
  return 0;
}

// Prints "PICTURE CEL X MATCH" for the cels of the pictures that fit the frame best with their
// top-left corner at (x, top), x from xFrom to xTo: the share of the cel's opaque pixels on the
// screen that match, one line for each that fits as well as the best (some cels are the same
// picture: the arrival ends on the standing pose).
int FitPictures(const std::vector<Rgb>& frame, const std::vector<const char*>& names, int xFrom,
                int xTo, int top) {
  OldResourceManager* resources = OldResourceManager::GetInstanceIfCreated();
  struct Fit {
    std::string name;
    int cel, x;
    double share;
  };
  std::vector<Fit> fits;
  for (const char* name : names) {
    BitmapStrip* strip = resources ? resources->AcquireBitmapStrip(Filename(name), 1) : nullptr;
    for (int cel = 0; strip && cel < strip->GetCelCount(); cel++) {
      Bitmap* picture = strip->GetCel(cel);
      const int w = picture->GetWidth(Transformation::None);
      const int h = picture->GetHeight(Transformation::None);
      Bitmap_16bit black(w, h), white(w, h);
      black.Fill(0x0000, 255);
      white.Fill(0xFFFF, 255);
      picture->Blit(&black, 0, 0, 0xFFFF, 255, Transformation::None, false);
      picture->Blit(&white, 0, 0, 0xFFFF, 255, Transformation::None, false);
      struct Dot {
        int x, y;
        Rgb colour;
      };
      std::vector<Dot> dots;
      for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
          const uint16_t c = black.GetColorData()[y * w + x];
          if (c == white.GetColorData()[y * w + x]) dots.push_back({x, y, Widen(c)});
        }
      }
      Fit best = {name, cel, xFrom, -1};
      for (int at = xFrom; at <= xTo; at++) {
        int tested = 0, matched = 0;
        for (const Dot& dot : dots) {
          const int x = at + dot.x, y = top + dot.y;
          if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) continue;
          tested++;
          if (Close(frame[size_t(y) * kWidth + x], dot.colour)) matched++;
        }
        // A cel mostly off the screen does not count.
        const double share = tested * 2 >= int(dots.size()) ? double(matched) / tested : 0;
        if (share > best.share) {
          best.share = share;
          best.x = at;
        }
      }
      fits.push_back(best);
    }
  }
  double best = -1;
  for (const Fit& fit : fits) best = std::max(best, fit.share);
  for (const Fit& fit : fits) {
    if (fit.share >= best - 0.002) {
      std::printf("%s %d %d %.3f\n", fit.name.c_str(), fit.cel, fit.x, fit.share);
    }
  }
  return 0;
}

int Pose(const char* path) {
  std::vector<Rgb> frame;
  if (!ReadFrame(path, &frame)) return 1;
  HeadlessTarnby tarnby("-quickstart");
  tarnby.Frames(1);
  // The camera keeps the player's picture at (24, 45) on the ground: its x less the camera's
  // (x - 124) less the origin's 100, and 392 less 203 less 144.
  return FitPictures(
      frame,
      {"data/player/appear.zlm", "data/player/climb.zlm", "data/player/fall_left.zlm",
       "data/player/fall_right.zlm", "data/player/frozen_left.zlm", "data/player/frozen_right.zlm",
       "data/player/idle_left.zlm", "data/player/idle_right.zlm", "data/player/jump_left.zlm",
       "data/player/jump_right.zlm", "data/player/leap_left.zlm", "data/player/leap_right.zlm",
       "data/player/shoot_left.zlm", "data/player/shoot_right.zlm", "data/player/walk_left.zlm",
       "data/player/walk_right.zlm"},
      24, 24, 45);
}

int Robot(const char* path) {
  std::vector<Rgb> frame;
  if (!ReadFrame(path, &frame)) return 1;
  HeadlessTarnby tarnby("-quickstart");
  tarnby.Frames(1);
  // An ordinary robot on the ground: its picture's top at 386 less 203 less 138; across, its x
  // less the camera's less the origin's 100, anywhere from off the left edge to the right.
  return FitPictures(
      frame,
      {"data/ybot/idle_left.zlm", "data/ybot/idle_right.zlm", "data/ybot/walk_left.zlm",
       "data/ybot/walk_right.zlm", "data/ybot/punch_left.zlm", "data/ybot/punch_right.zlm"},
      -150, kWidth, 45);
}

struct Capture {
  int channels = 0, rate = 0;
  std::vector<float> mono;
};

uint32_t Le32(const unsigned char* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24;
}
uint16_t Le16(const unsigned char* p) {
  return uint16_t(p[0] | p[1] << 8);
}

// The capturing device's WAV file (its length fields may be unset: the data runs to the end).
// Integer samples of 16 or 32 bits, or floats that it labels as 32-bit integers.
bool ReadCapture(const char* path, Capture* out) {
  std::FILE* f = std::fopen(path, "rb");
  if (!f) return false;
  std::vector<unsigned char> bytes;
  unsigned char chunk[65536];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0)
    bytes.insert(bytes.end(), chunk, chunk + n);
  std::fclose(f);
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) ||
      std::memcmp(&bytes[8], "WAVE", 4)) {
    return false;
  }
  size_t at = 12, data = 0;
  int bits = 0, format = 0;
  while (at + 8 <= bytes.size()) {
    const uint32_t size = Le32(&bytes[at + 4]);
    if (!std::memcmp(&bytes[at], "fmt ", 4) && at + 24 <= bytes.size()) {
      format = Le16(&bytes[at + 8]);
      out->channels = Le16(&bytes[at + 10]);
      out->rate = int(Le32(&bytes[at + 12]));
      bits = Le16(&bytes[at + 22]);
    } else if (!std::memcmp(&bytes[at], "data", 4)) {
      data = at + 8;
      break;
    }
    at += 8 + size + (size & 1);
  }
  if (!data || out->channels <= 0 || out->rate <= 0 || (bits != 16 && bits != 32)) return false;
  bool isFloat = format == 3;
  if (bits == 32 && !isFloat) {
    size_t nonzero = 0, plausible = 0;
    for (size_t i = data; i + 4 <= bytes.size(); i += 4) {
      if (Le32(&bytes[i]) == 0) continue;
      float v;
      std::memcpy(&v, &bytes[i], 4);
      nonzero++;
      if (std::isfinite(v) && std::fabs(v) >= 1e-10f && std::fabs(v) <= 4.0f) plausible++;
    }
    isFloat = nonzero > 0 && plausible >= nonzero - nonzero / 1000;
  }
  const size_t frameBytes = size_t(out->channels) * bits / 8;
  for (size_t i = data; i + frameBytes <= bytes.size(); i += frameBytes) {
    float sum = 0;
    for (int c = 0; c < out->channels; c++) {
      const unsigned char* p = &bytes[i + size_t(c) * bits / 8];
      if (bits == 16) {
        sum += float(int16_t(Le16(p))) / 32768.0f;
      } else if (isFloat) {
        float v;
        std::memcpy(&v, p, 4);
        sum += v;
      } else {
        sum += float(int32_t(Le32(p))) / 2147483648.0f;
      }
    }
    out->mono.push_back(sum / float(out->channels));
  }
  return true;
}

// Mean absolute level of every 20 ms.
std::vector<double> Envelope(const std::vector<float>& mono, int rate) {
  std::vector<double> blocks;
  const size_t block = size_t(rate) / 50;
  for (size_t at = 0; block > 0 && at + block <= mono.size(); at += block) {
    double sum = 0;
    for (size_t i = at; i < at + block; i++) sum += std::fabs(mono[i]);
    blocks.push_back(sum / double(block));
  }
  return blocks;
}

double Correlation(const std::vector<double>& a, size_t aStart, const std::vector<double>& b,
                   size_t bStart, size_t length) {
  double ma = 0, mb = 0;
  for (size_t i = 0; i < length; i++) {
    ma += a[aStart + i];
    mb += b[(bStart + i) % b.size()];
  }
  ma /= double(length);
  mb /= double(length);
  double sab = 0, saa = 0, sbb = 0;
  for (size_t i = 0; i < length; i++) {
    const double x = a[aStart + i] - ma, y = b[(bStart + i) % b.size()] - mb;
    sab += x * y;
    saa += x * x;
    sbb += y * y;
  }
  return saa > 0 && sbb > 0 ? sab / std::sqrt(saa * sbb) : 0;
}

int Sound(const char* path, const char* name, double seconds) {
  Capture capture;
  if (!ReadCapture(path, &capture)) {
    std::fprintf(stderr, "tarnby_probe: %s is no readable WAV capture\n", path);
    return 1;
  }
  HeadlessTarnby tarnby("-quickstart");
  tarnby.Frames(1);
  OldResourceManager* resources = OldResourceManager::GetInstanceIfCreated();
  Asset* file = resources ? resources->AcquireFile(Filename(name)) : nullptr;
  if (!file) {
    std::fprintf(stderr, "tarnby_probe: cannot read %s\n", name);
    return 1;
  }
  Asset copy(*file);
  AudioDecoder_Ogg decoder(copy);
  const int channels = decoder.GetChannels(), rate = decoder.GetFrequency();
  if (channels <= 0 || rate <= 0 || decoder.GetBitsPerSample() != 16) {
    std::fprintf(stderr, "tarnby_probe: %s does not decode\n", name);
    return 1;
  }
  std::vector<float> song;
  std::vector<int16_t> pcm(4096 * size_t(channels));
  for (;;) {
    const int got = decoder.Decode(pcm.data(), int(pcm.size() * 2), false);
    if (got <= 0) break;
    for (int i = 0; i + channels <= got / 2; i += channels) {
      float sum = 0;
      for (int c = 0; c < channels; c++) sum += float(pcm[size_t(i + c)]) / 32768.0f;
      song.push_back(sum / float(channels));
    }
  }
  const std::vector<double> heard = Envelope(capture.mono, capture.rate);
  const std::vector<double> played = Envelope(song, rate);
  // The sound starts where the capture first rises above a faint level.
  size_t start = 0;
  while (start < heard.size() && heard[start] < 0.002) start++;
  const size_t length = size_t(seconds * 50);
  double peak = 0;
  for (size_t i = start; i < heard.size(); i++) peak = std::fmax(peak, heard[i]);
  std::printf("capture: %d Hz, %d channels, %.2f s, sound from %.2f s, peak level %.4f\n",
              capture.rate, capture.channels, double(capture.mono.size()) / capture.rate,
              double(start) / 50, peak);
  if (start + length > heard.size() || played.size() < length) {
    std::fprintf(stderr, "tarnby_probe: fewer than %.1f s of sound in the capture\n", seconds);
    return 1;
  }
  // Loosely: the best fit of the heard loudness within the first half second of the file
  // (the device may have taken its first samples late).
  double best = -2;
  size_t bestOffset = 0;
  for (size_t offset = 0; offset < 25 && offset < played.size(); offset++) {
    const double c = Correlation(heard, start, played, offset, length);
    if (c > best) {
      best = c;
      bestOffset = offset;
    }
  }
  std::printf("loudness correlation with %s: %.3f at %.2f s into it\n", name, best,
              double(bestOffset) / 50);
  return best >= 0.6 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && !std::strcmp(argv[1], "title")) return Title(argv[2]);
  if (argc == 3 && !std::strcmp(argv[1], "where")) return Where(argv[2], 0, 1 << 30);
  if (argc == 5 && !std::strcmp(argv[1], "where")) {
    return Where(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
  }
  if (argc == 4 && !std::strcmp(argv[1], "view")) return View(std::atoi(argv[2]), argv[3]);
  if (argc == 4 && !std::strcmp(argv[1], "likeness")) return Likeness(argv[2], argv[3]);
  if (argc == 5 && !std::strcmp(argv[1], "near")) {
    return Near(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
  }
  if (argc == 3 && !std::strcmp(argv[1], "pose")) return Pose(argv[2]);
  if (argc == 3 && !std::strcmp(argv[1], "robot")) return Robot(argv[2]);
  if (argc == 5 && !std::strcmp(argv[1], "sound"))
    return Sound(argv[2], argv[3], std::atof(argv[4]));
  std::fprintf(
      stderr,
      "usage: tarnby_probe title OUT.ppm | where FRAME.ppm [FROM TO] | view VIEWX OUT.ppm |\n"
      "       likeness A.ppm B.ppm | near FRAME.ppm FROM TO | pose FRAME.ppm | robot FRAME.ppm |\n"
      "       sound CAPTURE.wav NAME SECONDS\n");
  return 2;
}
