// The sky, the title and ending pages, the dialogue box, the hint icons and the rain.
#include <algorithm>
#include <cmath>

#include "WorldParts.h"

namespace worldart {

namespace {

const int kPeriod = 320;

// Smooth noise that repeats every period pixels across (period a multiple of cell).
float WrappedNoise(float x, float y, int cell, int period, int seed) {
  const int cells = period / cell;
  const float gx = x / cell, gy = y / cell;
  const int ix = int(std::floor(gx)), iy = int(std::floor(gy));
  float fx = gx - ix, fy = gy - iy;
  fx = fx * fx * (3 - 2 * fx);
  fy = fy * fy * (3 - 2 * fy);
  auto at = [&](int i, int j) { return Noise(((i % cells) + cells) % cells, j, seed); };
  const float top = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * fx;
  const float bottom = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * fx;
  return top + (bottom - top) * fy;
}

// The night sky, kPeriod wide: gradient, stars, a hazy moon and drifting cloud banks.
void DrawNightSky(Canvas& c, int offsetX) {
  const int h = c.Height();
  for (int y = 0; y < h; y++) {
    const float t = float(y) / float(h - 1);
    Argb base = t < 0.5f ? Mix(colours::kSkyTop, colours::kSkyMiddle, t / 0.5f)
                         : Mix(colours::kSkyMiddle, colours::kSkyHorizon, (t - 0.5f) / 0.5f);
    for (int x = 0; x < c.Width(); x++) c.Set(x, y, base);
  }
  for (int x = 0; x < c.Width(); x++) {
    const int wx = (x + offsetX) % kPeriod;
    for (int y = 0; y < 110; y++) {
      if (Noise(wx, y, 3) > 0.994f) {
        c.Set(x, y, Mix(c.Get(x, y), colours::kPaper, 0.4f + 0.6f * Noise(wx, y, 4)));
      }
    }
  }
  // The moon behind the clouds.
  const int moonX = (250 - offsetX + kPeriod * 4) % kPeriod;
  c.Glow(moonX, 38, 40, Rgb(200, 184, 232), 60);
  c.Disc(moonX, 38, 10, Rgb(232, 224, 240));
  c.Disc(moonX + 3, 36, 2, Rgb(208, 200, 224));
  c.Disc(moonX - 4, 41, 2, Rgb(212, 204, 228));
  // Cloud banks: long flat layers, soft at their edges, lit from above and by the moon.
  auto density = [&](int wx, int y) {
    const float fy = float(y);
    float n = 0.5f * WrappedNoise(float(wx), fy * 3.0f, 64, kPeriod, 7) +
              0.3f * WrappedNoise(float(wx), fy * 3.0f, 32, kPeriod, 8) +
              0.15f * WrappedNoise(float(wx), fy * 3.0f, 16, kPeriod, 9) +
              0.05f * WrappedNoise(float(wx), fy * 3.0f, 8, kPeriod, 10);
    // Two bands of cloud, a thin one high up and a heavy one low over the town.
    const float high = std::exp(-std::pow((fy - 46.0f) / 16.0f, 2.0f));
    const float low = std::exp(-std::pow((fy - 118.0f) / 26.0f, 2.0f));
    return n * (0.55f + 0.35f * high + 0.5f * low);
  };
  for (int y = 0; y < 160; y++) {
    for (int x = 0; x < c.Width(); x++) {
      const int wx = (x + offsetX) % kPeriod;
      const float d = density(wx, y);
      const float cover = std::min(1.0f, std::max(0.0f, (d - 0.33f) / 0.2f));
      if (cover <= 0) continue;
      // Brighter where the cloud thins upwards (its top lit by the sky).
      const float rim = std::max(0.0f, d - density(wx, y - 2)) * 6.0f;
      const float nearMoon =
          std::max(0.0f, 1.0f - std::hypot(float(x - moonX), float(y - 38)) / 90.0f);
      Argb cloud = Mix(Rgb(48, 40, 84), Rgb(88, 76, 124), std::min(1.0f, 0.3f + rim));
      cloud = Mix(cloud, Rgb(176, 164, 208), nearMoon * 0.5f * std::min(1.0f, 0.4f + rim));
      c.Set(x, y, Mix(c.Get(x, y), cloud, cover * 0.85f));
    }
  }
}

void DrawRainStreaks(Canvas& c, int seed, int count, int alpha) {
  for (int k = 0; k < count; k++) {
    const int x = int(Noise(k, 1, seed) * c.Width());
    const int y = int(Noise(k, 2, seed) * c.Height());
    const int len = 4 + int(Noise(k, 3, seed) * 6);
    for (int i = 0; i < len; i++) {
      c.Blend(x - i / 3, y + i, WithAlpha(Rgb(168, 192, 232), alpha * (len - i / 2) / len));
    }
  }
}

// A dark near street along the bottom of a page: roofs, a few lit windows, a lamp.
void DrawNearStreet(Canvas& c, int seed) {
  const int h = c.Height();
  int x = 0;
  int k = 0;
  while (x < c.Width()) {
    const int w = 30 + int(Noise(k, 1, seed) * 40);
    const int top = h - 46 - int(Noise(k, 2, seed) * 34);
    c.Fill(x, top, w, h - top, colours::kNearCity);
    c.Fill(x, top, w, 1, Rgb(60, 52, 92));
    if (Noise(k, 3, seed) > 0.5f) {
      c.Fill(x + w / 2 - 2, top - 10, 5, 10, colours::kNearCity);
    }
    for (int wy = top + 6; wy < h - 10; wy += 10) {
      for (int wx = x + 4; wx + 4 < x + w; wx += 8) {
        if (Noise(wx, wy, seed + 1) > 0.78f) c.Fill(wx, wy, 3, 4, colours::kLitWindow);
      }
    }
    x += w;
    k++;
  }
  c.Fill(0, h - 8, c.Width(), 8, Rgb(20, 18, 36));
  c.Fill(0, h - 8, c.Width(), 1, Rgb(72, 64, 104));
}

// A robot's dark outline standing with its feet at (x, feet), its eyes lit in its kind's colour.
void DrawRobotSilhouette(Canvas& c, int x, int feet, Argb eyes, int seed) {
  const Argb body = Rgb(16, 14, 30);
  const int tall = 16 + int(Noise(seed, 1, 51) * 6);
  c.Fill(x - 3, feet - 5, 2, 5, body);  // legs
  c.Fill(x + 2, feet - 5, 2, 5, body);
  c.Fill(x - 5, feet - tall + 6, 11, tall - 11, body);  // body
  c.Fill(x - 7, feet - tall + 8, 2, 6, body);           // arms
  c.Fill(x + 6, feet - tall + 8, 2, 6, body);
  c.Fill(x - 4, feet - tall, 9, 6, body);  // head
  c.Fill(x, feet - tall - 3, 1, 3, body);  // aerial
  c.Set(x, feet - tall - 4, eyes);
  c.Set(x - 2, feet - tall + 2, eyes);
  c.Set(x + 2, feet - tall + 2, eyes);
  c.Glow(x, feet - tall + 2, 5, eyes, 120);
}

// The first row from the top where the near street's roof line runs at x.
int RoofLineAt(const Canvas& c, int x) {
  for (int y = 0; y < c.Height(); y++) {
    if (c.Get(x, y) == Rgb(60, 52, 92)) return y;
  }
  return c.Height() - 8;
}

void Badge(Canvas& c) {
  c.RoundedBox(0, 0, 32, 32, 6, WithAlpha(Rgb(120, 200, 232), 230));
  c.RoundedBox(1, 1, 30, 30, 5, WithAlpha(Rgb(20, 24, 52), 220));
  c.Fill(6, 2, 20, 1, WithAlpha(Rgb(64, 80, 128), 220));
}

}  // namespace

void DrawFarTown(Canvas& c, int horizon, int seed) {
  // Two rows of buildings across one period, the farther one paler in the haze, each drawn
  // once at every repeat across the canvas.
  const Argb far = Mix(colours::kFarCity, colours::kSkyHorizon, 0.35f);
  for (int layer = 0; layer < 2; layer++) {
    const Argb body = layer == 0 ? far : colours::kFarCity;
    const int lift = layer == 0 ? 14 : 0;
    for (int repeat = 0; repeat * kPeriod < c.Width(); repeat++) {
      int x = 0;
      int k = 0;
      while (x < kPeriod) {
        int w = 12 + int(Noise(k, 1, seed + layer) * 28);
        if (x + w > kPeriod) w = kPeriod - x;
        const int top = horizon - 14 - lift - int(Noise(k, 2, seed + layer) * 36);
        const int left = repeat * kPeriod + x;
        c.Fill(left, top, w, horizon - top, body);
        const float shape = Noise(k, 4, seed + layer);
        if (shape > 0.75f) {
          // A works chimney with a red light.
          const int cx = left + w / 2;
          c.Fill(cx - 1, top - 22, 4, 22, body);
          if (layer == 1) c.Set(cx, top - 23, Rgb(232, 72, 72));
        } else if (shape > 0.55f) {
          // A pitched roof.
          for (int i = 0; i < w / 2; i++) c.Fill(left + i, top - i / 2, w - 2 * i, i / 2 + 1, body);
        } else if (shape > 0.45f && w > 16) {
          // A dome.
          c.Disc(left + w / 2, top, w / 3, body);
        }
        if (layer == 1) {
          for (int wy = top + 4; wy < horizon - 2; wy += 6) {
            for (int wx = 2; wx + 2 < w; wx += 5) {
              if (Noise(x + wx, wy, seed + 3) > 0.86f) {
                c.Set(left + wx, wy, Mix(colours::kLitWindow, colours::kFarCity, 0.3f));
              }
            }
          }
        }
        x += w;
        k++;
      }
    }
  }
  c.Fill(0, horizon, c.Width(), c.Height() - horizon, colours::kFarCity);
}

void DrawSky(Canvas& c) {
  Canvas tile(kPeriod, c.Height());
  DrawNightSky(tile, 0);
  c.Paste(tile, 0, 0);
  c.Paste(tile, kPeriod, 0);
  // The glow of the town on the low cloud, then the far town itself.
  for (int y = 120; y < c.Height(); y++) {
    c.BlendFill(0, y, c.Width(), 1, WithAlpha(colours::kGlow, (y - 120) * 2));
  }
  DrawFarTown(c, 186, 5);
}

void DrawTitle(Canvas& c, const Faces& faces) {
  DrawNightSky(c, 40);
  for (int y = 100; y < c.Height(); y++) {
    c.BlendFill(0, y, c.Width(), 1, WithAlpha(colours::kGlow, (y - 100)));
  }
  DrawFarTown(c, 170, 9);
  DrawNearStreet(c, 13);
  // The three kinds of robot keep watch over the roofs.
  const struct {
    int x;
    Argb eyes;
  } robots[] = {{34, Rgb(248, 216, 64)}, {272, Rgb(96, 176, 255)}, {300, Rgb(255, 72, 72)}};
  for (const auto& robot : robots) {
    DrawRobotSilhouette(c, robot.x, RoofLineAt(c, robot.x), robot.eyes, robot.x);
  }
  DrawRainStreaks(c, 17, 260, 120);
  // The name, lit warm with a dark outline and a soft glow behind.
  const std::string name = "Tarnby";
  const float size = 62.0f;
  const int w = faces.bold.Measure(name, size);
  const int x = (c.Width() - w) / 2;
  c.Glow(c.Width() / 2, 66, 120, colours::kAccent, 40);
  faces.bold.DrawOutlined(c, x + 2, 94, name, size, Rgb(40, 20, 40), Rgb(40, 20, 40));
  faces.bold.DrawOutlined(c, x, 92, name, size, colours::kAccent, colours::kInk);
  faces.bold.Draw(c, x, 92 - 1, name, size, WithAlpha(Rgb(255, 240, 176), 90));
  faces.regular.DrawCentred(c, c.Width() / 2, 112, "a night in the town of robots", 10.0f,
                            Rgb(200, 192, 232));
  // What to press.
  c.BlendFill(60, 160, 200, 30, WithAlpha(colours::kInk, 225));
  c.Frame(60, 160, 200, 30, WithAlpha(Rgb(120, 200, 232), 200));
  faces.bold.DrawCentred(c, c.Width() / 2, 173, "Press Space to start", 11.0f, colours::kPaper);
  faces.regular.DrawCentred(c, c.Width() / 2, 185, "Escape to quit", 9.0f, Rgb(176, 184, 216));
}

void DrawWin(Canvas& c, const Faces& faces) {
  // Dawn after the rain: the sky clears from the horizon up.
  const int h = c.Height();
  for (int y = 0; y < h; y++) {
    const float t = float(y) / float(h - 1);
    const Argb sky = t < 0.55f ? Mix(Rgb(40, 48, 104), Rgb(168, 96, 136), t / 0.55f)
                               : Mix(Rgb(168, 96, 136), Rgb(248, 176, 112), (t - 0.55f) / 0.45f);
    c.Fill(0, y, c.Width(), 1, sky);
  }
  c.Glow(236, 134, 70, Rgb(255, 216, 136), 140);
  c.Disc(236, 134, 14, Rgb(255, 232, 168));
  for (int y = 20; y < 120; y++) {
    for (int x = 0; x < c.Width(); x++) {
      const float n = 0.6f * WrappedNoise(float(x), float(y) * 3.0f, 32, kPeriod, 21) +
                      0.4f * WrappedNoise(float(x), float(y) * 3.0f, 16, kPeriod, 22);
      const float fade = std::min(1.0f, float(y - 20) / 30.0f);
      const float cover = fade * std::min(1.0f, std::max(0.0f, (n - 0.55f) / 0.12f));
      const float lit = float(y - 20) / 100.0f;
      c.Set(x, y, Mix(c.Get(x, y), Mix(Rgb(232, 152, 168), Rgb(255, 200, 160), lit), cover * 0.6f));
    }
  }
  DrawFarTown(c, 176, 23);
  DrawNearStreet(c, 29);
  // The robots, switched off, their eyes dark.
  for (int x : {46, 262, 288}) DrawRobotSilhouette(c, x, RoofLineAt(c, x), Rgb(72, 64, 88), x);
  faces.bold.DrawOutlined(c, (c.Width() - faces.bold.Measure("The End", 40.0f)) / 2, 66, "The End",
                          40.0f, colours::kPaper, Rgb(64, 32, 64));
  faces.regular.DrawCentred(c, c.Width() / 2, 86, "The robots sleep, the rain has stopped,", 10.0f,
                            Rgb(40, 24, 56));
  faces.regular.DrawCentred(c, c.Width() / 2, 99, "and Tarnby wakes to a quiet morning.", 10.0f,
                            Rgb(40, 24, 56));
  c.BlendFill(80, 164, 160, 22, WithAlpha(colours::kInk, 225));
  c.Frame(80, 164, 160, 22, WithAlpha(colours::kPaper, 200));
  faces.bold.DrawCentred(c, c.Width() / 2, 179, "Press Space", 11.0f, colours::kPaper);
}

void DrawTextBox(Canvas& c) {
  const int w = c.Width(), h = c.Height();
  c.RoundedBox(0, 0, w, h, 4, WithAlpha(Rgb(120, 200, 232), 240));
  c.RoundedBox(1, 1, w - 2, h - 2, 3, WithAlpha(Rgb(16, 20, 44), 224));
  for (int y = 2; y < 14; y++) {
    c.BlendFill(3, y, w - 6, 1, WithAlpha(Rgb(72, 88, 144), 40 - 3 * (y - 2)));
  }
  c.Fill(4, h - 3, w - 8, 1, WithAlpha(Rgb(48, 64, 112), 230));
  // Brackets in the corners.
  const Argb bracket = WithAlpha(Rgb(200, 236, 248), 250);
  for (int k = 0; k < 2; k++) {
    const int bx = k ? w - 11 : 3, ex = k ? w - 4 : 3;
    c.Fill(bx, 3, 8, 1, bracket);
    c.Fill(ex, 3, 1, 6, bracket);
    c.Fill(bx, h - 4, 8, 1, bracket);
    c.Fill(ex, h - 9, 1, 6, bracket);
  }
}

void DrawGunIcon(Canvas& c) {
  Badge(c);
  const Argb body = Rgb(248, 176, 64), dark = Rgb(160, 96, 40), light = Rgb(255, 232, 160);
  c.Fill(6, 11, 16, 7, body);  // barrel housing
  c.Fill(6, 11, 16, 1, light);
  c.Fill(22, 13, 5, 3, Rgb(120, 200, 232));  // emitter
  c.Fill(26, 12, 1, 5, Rgb(200, 240, 255));
  c.Fill(8, 18, 6, 8, body);  // grip
  c.Fill(8, 25, 6, 1, dark);
  c.Fill(14, 18, 3, 3, dark);  // trigger guard
  for (int i = 0; i < 3; i++) c.Fill(9 + 4 * i, 13, 2, 3, dark);
}

void DrawSpeechIcon(Canvas& c) {
  Badge(c);
  const Argb paper = colours::kPaper;
  c.RoundedBox(5, 6, 22, 15, 5, paper);
  for (int i = 0; i < 5; i++) c.Fill(9 + i / 2, 21 + i, 5 - i, 1, paper);
  for (int i = 0; i < 3; i++) c.Fill(10 + 5 * i, 12, 3, 3, Rgb(40, 48, 88));
}

void DrawSwitchIcon(Canvas& c) {
  Badge(c);
  c.Fill(8, 21, 16, 5, Rgb(136, 140, 160));  // base
  c.Fill(8, 21, 16, 1, Rgb(200, 204, 216));
  for (int i = 0; i < 11; i++) c.Fill(15 + i / 2, 20 - i, 3, 1, Rgb(200, 204, 216));  // lever
  c.Disc(21, 8, 3, Rgb(232, 64, 64));
  c.Set(20, 7, Rgb(255, 176, 176));
}

std::vector<Canvas> DrawRain() {
  const int size = 64, cels = 4;
  std::vector<Canvas> result;
  for (int cel = 0; cel < cels; cel++) {
    Canvas c(size, size);
    for (int k = 0; k < 24; k++) {
      const int x0 = int(Noise(k, 1, 31) * size);
      const int y0 = int(Noise(k, 2, 31) * size) + cel * size / cels;
      const int len = 6 + int(Noise(k, 3, 31) * 6);
      for (int i = 0; i < len; i++) {
        // Falling down and a little to the left; wrapped so the loop has no seam.
        const int x = ((x0 - (y0 + i) / 4) % size + size) % size;
        const int y = (y0 + i) % size;
        c.Blend(x, y, WithAlpha(Rgb(176, 200, 240), 60 + 120 * i / len));
      }
    }
    result.push_back(c);
  }
  return result;
}

}  // namespace worldart
