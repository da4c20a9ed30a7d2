// The level: a street of brick and concrete at night (the ground), the roofs of its houses
// (the upper floor), the service tunnels under it (the lower floor), and what joins them.
// Everything the player stands on, climbs or bumps into is drawn from levelgeometry.
#include <algorithm>
#include <cmath>
#include <string>

#include "LevelGeometry.h"
#include "WorldParts.h"

namespace worldart {

namespace {

using namespace levelgeometry;

// The street slab between the ground and the tunnels' ceiling.
const int kCeilingY = 414;
// The walkway of the tunnels and the channel under it.
const int kWalkwayBottom = 528;

const Argb kAsphalt = Rgb(44, 44, 60);
const Argb kKerb = Rgb(136, 132, 148);
const Argb kKerbDark = Rgb(88, 84, 104);
const Argb kConcrete = Rgb(80, 80, 96);
const Argb kConcreteDark = Rgb(56, 56, 72);
const Argb kRock = Rgb(48, 40, 44);
const Argb kRockLight = Rgb(68, 56, 56);
const Argb kTile = Rgb(48, 68, 76);
const Argb kTileDark = Rgb(36, 52, 60);
const Argb kPipe = Rgb(96, 112, 108);
const Argb kCopper = Rgb(168, 104, 64);
const Argb kMetal = Rgb(184, 176, 160);
const Argb kMetalDark = Rgb(104, 100, 96);
const Argb kHazard = Rgb(240, 200, 40);
const Argb kWater = Rgb(24, 44, 64);
const Argb kLamp = Rgb(248, 232, 168);
const Argb kSilhouette = Rgb(24, 22, 44);

int Floor0Left() {
  return kFloors[0].reach.first - kBodyHalfWidth;
}
int Floor0Right() {
  return kFloors[0].reach.last + kBodyHalfWidth;
}
int LowerLeft() {
  return kFloors[2].reach.first - kBodyHalfWidth;
}
int LowerRight() {
  return kFloors[2].reach.last + kBodyHalfWidth;
}

// The wall faces of a range the player's middle may not enter.
int FaceLeft(const Span& wall) {
  return wall.first + kBodyHalfWidth;
}
int FaceRight(const Span& wall) {
  return wall.last - kBodyHalfWidth;
}

void RockFill(Canvas& c, int x0, int x1, int y0, int y1) {
  for (int y = y0; y < y1; y++) {
    for (int x = x0; x < x1; x++) {
      const float n = SmoothNoise(float(x), float(y), 9, 11) * 0.6f + Noise(x, y, 12) * 0.4f;
      Argb col = Mix(kRock, kRockLight, n > 0.62f ? 0.9f : n * 0.5f);
      if (Noise(x / 3, y / 3, 13) > 0.985f) col = Shade(kRockLight, 1.3f);
      c.Set(x, y, col);
    }
  }
}

// A hazard-striped upright band, stripes running down to the left.
void HazardBand(Canvas& c, int x, int y, int w, int h) {
  for (int j = 0; j < h; j++) {
    for (int i = 0; i < w; i++) {
      c.Set(x + i, y + j, ((x + i + y + j) / 5) % 2 ? kHazard : colours::kInk);
    }
  }
}

// The street: kerb line where feet stand, paving, then the slab down to the tunnel ceiling.
void DrawStreetAndSlab(Canvas& c) {
  c.Fill(0, kGroundY, kWidth, kHeight - kGroundY, kRock);
  c.Fill(0, kGroundY, kWidth, 2, kKerb);
  c.Fill(0, kGroundY + 2, kWidth, 1, kKerbDark);
  for (int y = kGroundY + 3; y < kGroundY + 12; y++) {
    for (int x = 0; x < kWidth; x++) {
      // Wet paving: slabs of 24 px with a joint, a little noise.
      Argb col = Mix(kAsphalt, kConcrete, 0.25f + 0.2f * Noise(x / 2, y, 21));
      if (x % 24 == 0) col = Shade(kAsphalt, 0.7f);
      c.Set(x, y, col);
    }
  }
  for (int y = kGroundY + 12; y < kCeilingY; y++) {
    for (int x = 0; x < kWidth; x++) {
      const float n = Noise(x, y, 22);
      Argb col = Mix(kConcreteDark, kConcrete, 0.3f + 0.3f * n);
      if (y == kCeilingY - 3) col = Shade(kConcreteDark, 0.8f);
      if (y >= kCeilingY - 2) col = Shade(kConcreteDark, 0.6f);
      // Beams of the ceiling every 64 px.
      if (x % 64 < 6 && y > kGroundY + 14) col = Mix(col, kMetalDark, 0.6f);
      c.Set(x, y, col);
    }
  }
}

// One stretch of tunnel from x0 to x1 (exclusive): tiled wall, pipes, lamps, the walkway at
// the lower floor's height and the water channel under it.
// The three kinds of tunnel wall: tiles by the town's end, the old brick sewer in the middle,
// riveted panels on the way to the Brain.
enum class TunnelWall { Tiles, Sewer, Panels };

Argb TunnelWallPixel(int x, int y, int seed, TunnelWall wall) {
  const int depth = y - kCeilingY;
  Argb t;
  if (wall == TunnelWall::Tiles) {
    const int row = depth / 10;
    const int col = (x + (row % 2) * 8) / 16;
    t = (row + col) % 2 ? kTile : kTileDark;
    t = Mix(t, kTileDark, 0.3f * Noise(col, row, seed));
    if (depth % 10 == 0 || (x + (row % 2) * 8) % 16 == 0) t = Shade(kTileDark, 0.7f);
  } else if (wall == TunnelWall::Sewer) {
    const int row = depth / 5;
    const int col = (x + (row % 2) * 6) / 12;
    t = Mix(Rgb(76, 60, 48), Rgb(96, 76, 56), Noise(col, row, seed));
    if (depth % 5 == 0 || (x + (row % 2) * 6) % 12 == 0) t = Rgb(52, 44, 36);
    // Arched recesses every 96 px.
    const int ax = (x % 96) - 48;
    const int archTop = kCeilingY + 30;
    if (std::abs(ax) < 30 && y > archTop) {
      const float r = std::hypot(float(ax), float(y - (archTop + 30)));
      if (y >= archTop + 30 || r < 30) t = Shade(t, r > 27 && y < archTop + 30 ? 0.8f : 0.55f);
    }
    // Moss and damp low down.
    if (depth > 70 && Noise(x / 2, y / 2, seed + 3) < float(depth - 70) / 60.0f) {
      t = Mix(t, Rgb(56, 84, 44), 0.6f);
    }
  } else {
    const int col = (x % 32);
    t = Mix(Rgb(60, 68, 92), Rgb(68, 76, 100), Noise(x / 32, 0, seed));
    if (col == 0) t = Rgb(36, 40, 60);
    if (col == 1) t = Rgb(88, 96, 124);
    if ((col == 4 || col == 28) && (depth % 24 == 6)) t = Rgb(120, 128, 152);
    if (depth >= 28 && depth < 31) t = depth == 29 ? Rgb(120, 200, 232) : Rgb(48, 88, 112);
  }
  // Grime towards the floor.
  const float grime = float(y - (kLowerY - 40)) / 40.0f;
  if (grime > 0) t = Mix(t, Rgb(28, 36, 36), grime * 0.6f);
  return t;
}

// One stretch of tunnel from x0 to x1 (exclusive): its wall, pipes, lamps, the walkway at
// the lower floor's height and the water channel under it.
void DrawTunnel(Canvas& c, int x0, int x1, int seed, TunnelWall wall) {
  for (int y = kCeilingY; y < kLowerY; y++) {
    for (int x = x0; x < x1; x++) c.Set(x, y, TunnelWallPixel(x, y, seed, wall));
  }
  // Pipes along the ceiling.
  const int pipes[][3] = {{kCeilingY + 6, 6, 0}, {kCeilingY + 14, 4, 1}};
  for (const auto& p : pipes) {
    const Argb base = p[2] ? kCopper : kPipe;
    for (int j = 0; j < p[1]; j++) {
      const float light = 1.25f - 0.5f * float(j) / float(p[1]);
      c.Fill(x0, p[0] + j, x1 - x0, 1, Shade(base, light));
    }
    for (int x = x0 + 40 - (x0 % 40); x < x1; x += 120) {
      c.Fill(x, p[0] - 1, 3, p[1] + 2, kMetalDark);
    }
  }
  // Lamps: a fitting under the pipes and a pool of light on wall and walkway.
  for (int x = x0 + 80 - (x0 % 80); x + 40 < x1; x += 160) {
    for (int y = kCeilingY + 20; y < kLowerY; y++) {
      const int spread = 6 + (y - kCeilingY - 20) / 2;
      for (int i = -spread; i <= spread; i++) {
        const float f = 1.0f - float(std::abs(i)) / float(spread + 1);
        const float fall = 1.0f - float(y - kCeilingY - 20) / float(kLowerY - kCeilingY);
        c.Blend(x + i, y, WithAlpha(kLamp, int(40 * f * fall)));
      }
    }
    c.Fill(x - 6, kCeilingY + 19, 13, 2, kMetalDark);
    c.Fill(x - 4, kCeilingY + 21, 9, 2, kLamp);
    c.Glow(x, kCeilingY + 22, 12, kLamp, 90);
  }
  // The walkway: a grating on girders.
  c.Fill(x0, kLowerY, x1 - x0, 2, kMetal);
  c.Fill(x0, kLowerY + 2, x1 - x0, 1, kMetalDark);
  for (int y = kLowerY + 3; y < kWalkwayBottom; y++) {
    for (int x = x0; x < x1; x++) {
      c.Set(x, y,
            (x % 4 == 0 || y == kWalkwayBottom - 1) ? kMetalDark : Shade(kConcreteDark, 0.8f));
    }
  }
  // Under it: struts, a pipe and the dark water channel.
  for (int y = kWalkwayBottom; y < kHeight; y++) {
    for (int x = x0; x < x1; x++) {
      Argb col =
          Mix(Rgb(28, 32, 40), kWater, float(y - kWalkwayBottom) / float(kHeight - kWalkwayBottom));
      if (y > 572) {
        const float ripple = std::sin(x * 0.07f + y * 0.9f) * 0.5f + 0.5f;
        col = Mix(kWater, Rgb(40, 72, 96), ripple > 0.92f ? 0.8f : 0.0f);
      }
      c.Set(x, y, col);
    }
  }
  c.Fill(x0, 572, x1 - x0, 1, Rgb(56, 96, 120));
  for (int x = x0 + 32 - (x0 % 32); x < x1; x += 96) {
    c.Fill(x, kWalkwayBottom, 4, 572 - kWalkwayBottom, kMetalDark);
    c.Fill(x + 1, kWalkwayBottom, 1, 572 - kWalkwayBottom, kMetal);
  }
  for (int j = 0; j < 8; j++) {
    c.Fill(x0, 548 + j, x1 - x0, 1, Shade(kPipe, 1.2f - 0.08f * j));
  }
}

// The end of a tunnel: a concrete bulkhead with hazard stripes at its face.
void DrawBulkhead(Canvas& c, int x0, int x1, bool faceOnLeft, bool faceOnRight) {
  RockFill(c, x0, x1, kCeilingY, kHeight);
  const int bandW = 10;
  if (faceOnLeft) {
    c.Fill(x0, kCeilingY, 14, kWalkwayBottom - kCeilingY, kConcrete);
    HazardBand(c, x0, kCeilingY + 40, bandW, 60);
    c.Fill(x0 + bandW, kCeilingY, 1, kWalkwayBottom - kCeilingY, kConcreteDark);
  }
  if (faceOnRight) {
    c.Fill(x1 - 14, kCeilingY, 14, kWalkwayBottom - kCeilingY, kConcrete);
    HazardBand(c, x1 - bandW, kCeilingY + 40, bandW, 60);
    c.Fill(x1 - bandW - 1, kCeilingY, 1, kWalkwayBottom - kCeilingY, kConcreteDark);
  }
}

// A facade from top (its roof line, where feet stand) down to the street, x0..x1 inclusive.
struct FacadeStyle {
  Argb wall;
  Argb trim;
  bool brick;
};

FacadeStyle StyleFor(int seed) {
  const FacadeStyle styles[] = {
      {Rgb(96, 52, 56), Rgb(144, 128, 136), true},
      {Rgb(72, 76, 96), Rgb(152, 152, 168), false},
      {Rgb(104, 72, 56), Rgb(160, 140, 120), true},
      {Rgb(56, 72, 80), Rgb(136, 156, 160), false},
  };
  return styles[unsigned(seed) % 4];
}

void DrawFacade(Canvas& c, int x0, int x1, int top, int seed) {
  const FacadeStyle s = StyleFor(seed);
  const int w = x1 - x0 + 1;
  for (int y = top + 8; y < kGroundY; y++) {
    for (int x = x0; x <= x1; x++) {
      Argb col = s.wall;
      if (s.brick) {
        const int row = (y - top) / 4;
        const bool mortar = (y - top) % 4 == 0 || (x + (row % 2) * 4) % 8 == 0;
        col = mortar ? Shade(s.wall, 0.72f)
                     : Mix(s.wall, Shade(s.wall, 1.2f), Noise(x / 8, row, seed));
      } else {
        col = Mix(s.wall, Shade(s.wall, 0.85f), Noise(x / 2, y / 3, seed) * 0.5f);
        if ((x - x0) % 48 == 0) col = Shade(s.wall, 0.7f);
      }
      // Darker towards the street: the roofs catch the sky's light.
      col = Shade(col, 1.0f - 0.25f * float(y - top) / float(kGroundY - top + 1));
      c.Set(x, y, col);
    }
  }
  // Roof edge: a bright lip where feet stand and a cornice under it.
  c.Fill(x0, top, w, 1, Shade(s.trim, 1.25f));
  c.Fill(x0, top + 1, w, 2, s.trim);
  c.Fill(x0, top + 3, w, 3, Shade(s.trim, 0.75f));
  c.Fill(x0, top + 6, w, 2, Shade(s.trim, 0.5f));
  c.Fill(x0, top, 2, kGroundY - top, Shade(s.trim, 0.8f));
  c.Fill(x1 - 1, top, 2, kGroundY - top, Shade(s.trim, 0.6f));
  // Windows in storeys from the roof down, a door level at the street; each house has its own
  // window shape, spacing and storey height.
  const int winW = 10 + 2 * int(Noise(seed, 11, 3) * 3.99f);  // 10..16
  const int winH = 14 + 2 * int(Noise(seed, 12, 3) * 3.99f);  // 14..20
  const int pitch = winW + 12 + 2 * int(Noise(seed, 13, 3) * 3.99f);
  const int storeyH = std::max(winH + 14, 32 + 2 * int(Noise(seed, 14, 3) * 3.99f));
  const bool fireEscape = Noise(seed, 15, 3) > 0.6f && s.brick;
  const int columns = std::max(1, (w - 16) / pitch);
  const int margin = (w - columns * pitch) / 2;
  const int storeys = std::max(0, (kGroundY - 34 - top - 18) / storeyH);
  for (int storey = 0; storey < storeys; storey++) {
    const int spare = kGroundY - 34 - top - 18 - storeys * storeyH;
    const int wy = top + 18 + spare / 2 + storey * storeyH;
    for (int i = 0; i < columns; i++) {
      const int wx = x0 + margin + i * pitch + (pitch - winW) / 2;
      const float n = Noise(wx, wy, seed + 5);
      const Argb glass = n > 0.62f ? colours::kLitWindow
                                   : (n > 0.5f ? colours::kWarmWindow : colours::kDarkWindow);
      const Argb frame = Shade(s.trim, 0.55f);
      c.Fill(wx - 1, wy - 1, winW + 2, winH + 2, frame);
      c.Fill(wx, wy, winW, winH, glass);
      if (n > 0.5f) {
        // A lit room: a brighter lower half, sometimes someone at the window or a curtain.
        c.Fill(wx, wy + winH / 2, winW, winH - winH / 2, Shade(glass, 1.1f));
        c.Glow(wx + winW / 2, wy + winH / 2, winW + 4, glass, 28);
        const float who = Noise(wx, wy, seed + 6);
        if (who > 0.85f) {
          c.Disc(wx + winW / 2, wy + winH / 2 - 1, 2, Shade(glass, 0.45f));
          c.Fill(wx + winW / 2 - 3, wy + winH / 2 + 2, 7, winH - winH / 2 - 2, Shade(glass, 0.45f));
        } else if (who > 0.6f) {
          c.Fill(wx, wy, 3, winH, Shade(glass, 0.75f));
          c.Fill(wx + winW - 3, wy, 3, winH, Shade(glass, 0.75f));
        }
      } else {
        c.Fill(wx + 1, wy + 1, 3, winH / 3, Rgb(64, 72, 112));
      }
      c.Fill(wx + winW / 2 - 1, wy, 2, winH, frame);
      c.Fill(wx, wy + winH / 2 - 1, winW, 1, frame);
      c.Fill(wx - 2, wy + winH + 1, winW + 4, 2, s.trim);
      // An air conditioner under a few windows.
      if (Noise(wx, wy, seed + 7) > 0.9f) {
        c.Fill(wx + 1, wy + winH + 3, winW - 2, 6, Rgb(168, 172, 180));
        c.Fill(wx + 2, wy + winH + 4, winW - 4, 1, Rgb(120, 124, 136));
        c.Fill(wx + 2, wy + winH + 6, winW - 4, 1, Rgb(120, 124, 136));
      }
    }
    // A fire escape's landings down one side of the house.
    if (fireEscape) {
      const int fx = x0 + margin + (columns - 1) * pitch;
      c.Fill(fx - 4, wy + winH + 2, pitch + 4, 2, Rgb(40, 36, 40));
      for (int k = 0; k < pitch + 4; k += 3)
        c.Fill(fx - 4 + k, wy + winH - 6, 1, 8, Rgb(40, 36, 40));
      c.Fill(fx - 4, wy + winH - 6, pitch + 4, 1, Rgb(40, 36, 40));
      if (storey + 1 < storeys)
        c.Line(fx, wy + winH + 3, fx + pitch - 4, wy + storeyH + winH + 1, Rgb(56, 52, 56));
    }
  }
  // A sign down the front of some houses.
  if (Noise(seed, 16, 3) > 0.55f && w > 160) {
    const int sx = x0 + 6 + int(Noise(seed, 17, 3) * float(w - 20));
    const Argb neon = Noise(seed, 18, 3) > 0.5f ? Rgb(248, 96, 144) : Rgb(120, 232, 248);
    c.Fill(sx, top + 24, 9, 60, Rgb(24, 20, 40));
    c.Frame(sx, top + 24, 9, 60, Shade(neon, 0.7f));
    for (int k = 0; k < 5; k++) c.Fill(sx + 2, top + 28 + k * 11, 5, 7, neon);
    c.Glow(sx + 4, top + 54, 20, neon, 36);
  }
  // Doors and shop fronts along the street.
  for (int i = 0; i < columns; i += 3) {
    const int dx = x0 + margin + i * pitch + 5;
    if (dx + 20 > x1 - 4) break;
    const float n = Noise(dx, 7, seed + 9);
    if (n < 0.45f) {
      c.Fill(dx - 2, kGroundY - 30, 22, 30, Shade(s.trim, 0.6f));
      c.Fill(dx, kGroundY - 28, 18, 28, Rgb(40, 32, 40));
      c.Fill(dx + 14, kGroundY - 15, 2, 2, colours::kAccent);
    } else if (n < 0.75f) {
      c.Fill(dx - 2, kGroundY - 28, 48, 28, Shade(s.trim, 0.6f));
      c.Fill(dx, kGroundY - 26, 44, 20, Mix(colours::kWarmWindow, colours::kLitWindow, n));
      c.Fill(dx, kGroundY - 6, 44, 6, Shade(s.wall, 0.6f));
      c.Fill(dx - 4, kGroundY - 33, 52, 5, (i / 3) % 2 ? Rgb(160, 48, 64) : Rgb(48, 112, 120));
      for (int k = 0; k < 52; k += 8) c.Fill(dx - 4 + k, kGroundY - 33, 4, 5, colours::kPaper);
    }
  }
  // A drain pipe.
  const int px = x0 + 4 + int(Noise(seed, 3, 1) * float(std::max(1, w - 12)));
  c.Fill(px, top + 8, 3, kGroundY - top - 8, Shade(s.trim, 0.45f));
  c.Fill(px, top + 8, 1, kGroundY - top - 8, Shade(s.trim, 0.7f));
}

// Vents, stacks, aerials, tanks, stair huts, skylights and dishes standing on a roof, dark
// against the sky; none rises more than 45 px above it.
void DrawRoofClutter(Canvas& c, int x0, int x1, int top, int seed) {
  const Argb body = Rgb(60, 54, 88);
  const Argb rim = Rgb(120, 110, 152);
  const Argb shade = Shade(body, 0.7f);
  for (int x = x0 + 18; x + 34 < x1;) {
    const float n = Noise(x, top, seed + 17);
    int used = 28;
    if (n < 0.2f) {
      // A vent box.
      c.Fill(x, top - 10, 14, 10, body);
      c.Fill(x, top - 10, 14, 1, rim);
      c.Fill(x + 2, top - 7, 10, 1, shade);
      c.Fill(x + 2, top - 4, 10, 1, shade);
    } else if (n < 0.32f) {
      // A chimney stack with a cap, sometimes smoking.
      c.Fill(x + 2, top - 26, 8, 26, body);
      c.Fill(x, top - 28, 12, 3, rim);
      if (Noise(x, 2, seed) > 0.5f) {
        for (int k = 0; k < 14; k++) {
          c.BlendDisc(x + 6 + k / 2 + int(2 * std::sin(k * 0.8f)), top - 32 - 2 * k, 2 + k / 5,
                      WithAlpha(Rgb(120, 112, 150), 60 - 4 * k));
        }
      }
    } else if (n < 0.42f) {
      // An aerial.
      c.Fill(x + 6, top - 40, 1, 40, rim);
      c.Fill(x + 1, top - 34, 11, 1, rim);
      c.Fill(x + 3, top - 28, 7, 1, rim);
      c.Set(x + 6, top - 41, Rgb(248, 64, 64));
    } else if (n < 0.5f) {
      // A water tank on legs.
      c.Fill(x + 2, top - 10, 2, 10, body);
      c.Fill(x + 18, top - 10, 2, 10, body);
      c.RoundedBox(x, top - 32, 22, 22, 4, body);
      c.Fill(x + 2, top - 31, 18, 1, rim);
      c.Fill(x + 1, top - 24, 20, 1, shade);
      used = 36;
    } else if (n < 0.6f) {
      // The hut over a stairwell, its door lit.
      c.Fill(x, top - 26, 30, 26, body);
      c.Fill(x - 2, top - 28, 34, 3, rim);
      c.Fill(x + 18, top - 18, 8, 18, Rgb(56, 48, 64));
      c.Fill(x + 19, top - 17, 6, 10, colours::kWarmWindow);
      c.Glow(x + 22, top - 8, 10, colours::kWarmWindow, 50);
      used = 40;
    } else if (n < 0.68f) {
      // A skylight.
      c.Fill(x, top - 6, 20, 6, body);
      for (int k = 0; k < 5; k++) c.Fill(x + 2 + k, top - 6 - k, 16 - 2 * k, 1, rim);
      c.Fill(x + 6, top - 9, 8, 2, Rgb(120, 160, 200));
    } else if (n < 0.74f) {
      // A dish on a stand.
      c.Fill(x + 8, top - 12, 2, 12, body);
      for (int k = -7; k <= 7; k++) {
        const int depth = 3 - (k * k) / 16;
        c.Fill(x + 9 + k, top - 20 + (k + 7) / 3, 1, depth + 2, rim);
      }
    } else if (n < 0.86f) {
      // Pipes along the roof.
      c.Fill(x, top - 5, 26, 3, body);
      c.Fill(x, top - 5, 26, 1, rim);
      c.Fill(x + 24, top - 14, 3, 12, body);
    } else {
      used = 16;
    }
    x += used + int(Noise(x, 4, seed) * 10);
  }
}

// A ladder up a facade at x, from the roof line top down to the street, with hand rails above
// the roof.
void DrawLadder(Canvas& c, int x, int top, int bottom, int railAbove) {
  for (int side : {-7, 6}) {
    c.Fill(x + side, top - railAbove, 2, bottom - top + railAbove, kMetal);
    c.Fill(x + side + 1, top - railAbove, 1, bottom - top + railAbove, kMetalDark);
  }
  if (railAbove > 0) {
    c.Fill(x - 7, top - railAbove, 15, 2, kMetal);
  }
  for (int y = top + 4; y < bottom; y += 6) {
    c.Fill(x - 5, y, 11, 1, kMetal);
    c.Fill(x - 5, y + 1, 11, 1, Shade(kMetalDark, 0.7f));
  }
}

// A ladder up a house front, with safety hoops from a little above the street to the roof.
void DrawCagedLadder(Canvas& c, int x, int top, int bottom) {
  DrawLadder(c, x, top, bottom, 12);
  for (int y = top + 6; y < bottom - 56; y += 14) {
    c.Fill(x - 10, y, 2, 3, kMetalDark);
    c.Fill(x + 9, y, 2, 3, kMetalDark);
    c.Fill(x - 9, y - 1, 19, 1, kMetal);
  }
}

// A round sign with an arrow: down to the tunnels, up to the roofs.
void DrawArrowSign(Canvas& c, int x, int y, bool down) {
  c.Disc(x, y, 6, Rgb(56, 120, 200));
  c.Disc(x, y, 5, Rgb(40, 96, 176));
  for (int i = 0; i < 4; i++) {
    const int row = down ? y + 2 - i : y - 2 + i;
    c.Fill(x - i, row, 2 * i + 1, 1, colours::kPaper);
  }
  c.Fill(x, down ? y - 4 : y + 1, 1, 4, colours::kPaper);
}

// A hatch in the street over a shaft to the tunnel, marked by two posts and a chain.
void DrawHatch(Canvas& c, int x) {
  c.Fill(x - 10, kGroundY, 21, kCeilingY - kGroundY, Rgb(14, 14, 22));
  c.Fill(x - 12, kGroundY, 2, kCeilingY - kGroundY, kHazard);
  c.Fill(x + 11, kGroundY, 2, kCeilingY - kGroundY, kHazard);
  HazardBand(c, x - 12, kGroundY, 25, 2);
  DrawLadder(c, x, kGroundY + 2, kLowerY, 0);
  for (int side : {-15, 15}) {
    c.Fill(x + side - 1, kGroundY - 14, 3, 14, kHazard);
    c.Fill(x + side - 1, kGroundY - 14, 3, 2, colours::kInk);
    c.Fill(x + side - 1, kGroundY - 8, 3, 2, colours::kInk);
  }
  c.Fill(x - 16, kGroundY - 34, 1, 20, Rgb(40, 44, 56));
  DrawArrowSign(c, x - 16, kGroundY - 38, true);
  for (int i = -14; i <= 14; i++) {
    const int sag = int(3.0f * (1.0f - float(i * i) / 196.0f));
    c.Set(x + i, kGroundY - 12 + sag, (i / 2) % 2 ? kMetal : kMetalDark);
  }
}

// A street lamp with its light falling on the pavement.
void DrawStreetLamp(Canvas& c, int x) {
  c.Fill(x - 1, kGroundY - 64, 3, 64, Rgb(40, 44, 56));
  c.Fill(x - 3, kGroundY - 4, 7, 4, Rgb(40, 44, 56));
  c.Fill(x - 1, kGroundY - 66, 12, 2, Rgb(40, 44, 56));
  c.Fill(x + 6, kGroundY - 64, 8, 3, Rgb(60, 64, 80));
  c.Fill(x + 7, kGroundY - 61, 6, 1, kLamp);
  c.Glow(x + 10, kGroundY - 60, 18, kLamp, 110);
  // Reflection on the wet pavement.
  for (int y = kGroundY + 3; y < kGroundY + 12; y++) {
    for (int i = -10; i <= 10; i++) {
      if (Noise(x + i, y, 41) > 0.5f)
        c.Blend(x + 10 + i, y, WithAlpha(kLamp, 70 - 6 * std::abs(i)));
    }
  }
}

// A railing along the back of the pavement where no house stands.
void DrawRailing(Canvas& c, int x0, int x1) {
  const Argb rail = Rgb(56, 60, 80);
  for (int x = x0; x <= x1; x++) {
    c.Set(x, kGroundY - 22, rail);
    c.Set(x, kGroundY - 21, Shade(rail, 1.3f));
    c.Set(x, kGroundY - 10, rail);
    if ((x - x0) % 16 == 0) c.Fill(x, kGroundY - 22, 2, 22, rail);
  }
}

// A tall block from top down to the street between x0 and x1 inclusive: windows in rows, a
// darker edge at each face.
void DrawBlock(Canvas& c, int x0, int x1, int top, int bottom, Argb wall, int seed) {
  for (int y = top; y < bottom; y++) {
    for (int x = x0; x <= x1; x++) {
      Argb col = Mix(wall, Shade(wall, 0.8f), Noise(x / 3, y / 5, seed) * 0.5f);
      if ((y - top) % 40 == 0) col = Shade(wall, 1.2f);
      c.Set(x, y, col);
    }
  }
  c.Fill(x0, top, 3, bottom - top, Shade(wall, 1.3f));
  c.Fill(x1 - 2, top, 3, bottom - top, Shade(wall, 0.6f));
  for (int y = top + 14; y + 16 < bottom - 30; y += 40) {
    for (int x = x0 + 14; x + 12 < x1 - 8; x += 24) {
      const float n = Noise(x, y, seed + 1);
      c.Fill(x, y, 10, 14, n > 0.7f ? colours::kLitWindow : colours::kDarkWindow);
      c.Fill(x, y + 14, 10, 1, Shade(wall, 1.3f));
    }
  }
}

// The flood wall between the yellow relay and the far hatch: solid concrete with stripes at
// both faces and wire along its top.
void DrawFloodWall(Canvas& c, const TextFace& face, int x0, int x1, int top) {
  for (int y = top; y < kGroundY; y++) {
    for (int x = x0; x <= x1; x++) {
      Argb col = Mix(kConcrete, kConcreteDark, Noise(x / 2, y / 2, 51) * 0.6f);
      if ((y - top) % 32 == 0 || (x - x0) % 60 == 0) col = kConcreteDark;
      c.Set(x, y, col);
    }
  }
  HazardBand(c, x0, top, 10, kGroundY - top);
  HazardBand(c, x1 - 9, top, 10, kGroundY - top);
  for (int x = x0; x <= x1; x++) {
    c.Set(x, top - 6 + ((x / 3) % 2), kMetalDark);
    if (x % 12 == 0) c.Fill(x, top - 9, 1, 9, kMetalDark);
  }
  // A warning sign in the middle.
  const int sx = (x0 + x1) / 2;
  const int w = face.Measure("KEEP OUT", 11.0f) + 12;
  c.Fill(sx - w / 2, top + 70, w, 40, colours::kPaper);
  c.Frame(sx - w / 2, top + 70, w, 40, Rgb(200, 40, 40));
  c.Frame(sx - w / 2 + 1, top + 71, w - 2, 38, Rgb(200, 40, 40));
  face.DrawCentred(c, sx, top + 86, "KEEP OUT", 11.0f, Rgb(200, 40, 40));
  face.DrawCentred(c, sx, top + 101, "flood gate", 8.0f, Rgb(56, 56, 72));
}

// The closed loading bay under the long roof: it comes forward to the kerb, so the street is
// barred there; the way on is over the roof.
void DrawLoadingBay(Canvas& c, int x0, int x1, int top) {
  for (int y = top; y < kGroundY; y++) {
    for (int x = x0; x <= x1; x++) {
      c.Set(x, y, Mix(Rgb(112, 108, 120), Rgb(88, 84, 100), Noise(x / 4, y / 4, 61) * 0.5f));
    }
  }
  const int doorTop = kGroundY - 96;
  for (int y = doorTop; y < kGroundY; y++) {
    for (int x = x0 + 24; x <= x1 - 24; x++) {
      c.Set(x, y, (y - doorTop) % 6 < 4 ? Rgb(128, 136, 144) : Rgb(80, 88, 96));
    }
  }
  c.Fill(x0 + 20, doorTop - 6, x1 - x0 - 39, 6, kConcreteDark);
  HazardBand(c, x0, top, 10, kGroundY - top);
  HazardBand(c, x1 - 9, top, 10, kGroundY - top);
  for (int x = x0 + 40; x < x1 - 40; x += 48) {
    c.Fill(x, top + 24, 24, 16, colours::kDarkWindow);
    c.Frame(x - 1, top + 23, 26, 18, Rgb(64, 64, 80));
  }
}

// The tower: too tall to climb, wider over the roofs than at the street.
void DrawTower(Canvas& c, int upperLeft, int lowerLeft, int right, int joinY) {
  const Argb wall = Rgb(60, 64, 84);
  DrawBlock(c, upperLeft, right, 0, joinY, wall, 71);
  DrawBlock(c, lowerLeft, right, joinY, kGroundY, Shade(wall, 0.9f), 72);
  // The overhang rests on struts.
  c.Fill(upperLeft, joinY, lowerLeft - upperLeft, 6, Shade(wall, 0.7f));
  for (int k = 0; k < lowerLeft - upperLeft; k++) {
    c.Fill(upperLeft + k, joinY + 6 + k / 2, 1, 3, kMetalDark);
  }
  // A red light high up and a stripe of pipes.
  for (int y = 0; y < joinY; y += 2) c.Set(right - 20, y, kCopper);
  c.Disc((upperLeft + right) / 2, 24, 2, Rgb(248, 72, 72));
  c.Glow((upperLeft + right) / 2, 24, 10, Rgb(248, 72, 72), 120);
}

// The Brain's room beyond the glass at the right end of the tunnels.
void DrawBrainRoom(Canvas& c, int glassX, int x1) {
  for (int y = kCeilingY; y < kLowerY; y++) {
    for (int x = glassX + 8; x < x1; x++) {
      Argb col = ((x / 24) + (y / 24)) % 2 ? Rgb(44, 32, 64) : Rgb(52, 36, 76);
      if ((x % 24) == 0 || (y % 24) == 0) col = Rgb(28, 20, 44);
      c.Set(x, y, col);
    }
  }
  // Machines along the back wall with their lights.
  for (int x = glassX + 24; x + 24 < x1; x += 40) {
    if (std::abs(x + 12 - 7061) < 30) continue;  // room for the Brain itself
    c.Fill(x, kLowerY - 60, 26, 60, Rgb(72, 72, 96));
    c.Fill(x + 2, kLowerY - 58, 22, 20, Rgb(24, 64, 56));
    for (int k = 0; k < 6; k++) {
      c.Set(x + 4 + 3 * k, kLowerY - 30,
            Noise(x, k, 81) > 0.5f ? Rgb(88, 248, 120) : Rgb(248, 88, 88));
    }
    c.Fill(x + 4, kLowerY - 52, 18, 1, Rgb(96, 200, 168));
    c.Fill(x + 4, kLowerY - 46, 12, 1, Rgb(96, 200, 168));
  }
  // Cables from the ceiling to the Brain's place.
  for (int k = 0; k < 5; k++) {
    const int from = 7030 + k * 14;
    for (int y = kCeilingY; y < kLowerY - 70; y++) {
      const int sway = int(6 * std::sin(float(y - kCeilingY) * 0.05f + k));
      c.Set(from + sway, y, k % 2 ? Rgb(40, 120, 128) : Rgb(128, 48, 112));
    }
  }
  c.Glow(7061, kLowerY - 40, 50, Rgb(200, 96, 232), 60);
  // The glass: a pale pane with a frame and reflections.
  for (int y = kCeilingY; y < kLowerY; y++) {
    for (int x = glassX; x < glassX + 8; x++) {
      c.Blend(x, y, WithAlpha(Rgb(160, 224, 240), (x == glassX || x == glassX + 7) ? 230 : 90));
    }
    if ((y + glassX) % 37 < 3) c.Blend(glassX + 3, y, WithAlpha(colours::kPaper, 160));
  }
  c.Fill(glassX - 2, kCeilingY, 12, 4, kMetalDark);
  c.Fill(glassX - 2, kLowerY - 4, 12, 4, kMetalDark);
}

// A landing pad where the player arrives.
void DrawArrivalPad(Canvas& c, int x) {
  c.Fill(x - 22, kGroundY - 2, 45, 2, kMetalDark);
  c.Fill(x - 20, kGroundY - 3, 41, 1, kMetal);
  for (int i = -16; i <= 16; i += 8) {
    c.Set(x + i, kGroundY - 2, colours::kCool);
    c.Glow(x + i, kGroundY - 2, 4, colours::kCool, 140);
  }
}

// A sign over the street with the town's name.
void DrawTownSign(Canvas& c, const TextFace& face, int x, int y) {
  const std::string name = "TARNBY";
  const int w = face.Measure(name, 15.0f) + 14;
  c.Fill(x, y, w, 20, Rgb(28, 32, 56));
  c.Frame(x, y, w, 20, Rgb(120, 128, 160));
  face.Draw(c, x + 7, y + 15, name, 15.0f, colours::kCool);
  c.Glow(x + w / 2, y + 10, w / 2 + 6, colours::kCool, 30);
}

// Things along the open street, standing on the pavement in front of the railing.
void DrawStreetThing(Canvas& c, int x, int kind) {
  const int g = kGroundY;
  const Argb dark = Rgb(36, 40, 56), mid = Rgb(64, 72, 96), light = Rgb(112, 124, 152);
  switch (kind) {
    case 0:  // a bench
      c.Fill(x, g - 10, 30, 3, Rgb(120, 84, 56));
      c.Fill(x, g - 18, 30, 3, Rgb(120, 84, 56));
      c.Fill(x, g - 18, 30, 1, Rgb(160, 116, 80));
      c.Fill(x + 2, g - 7, 2, 7, dark);
      c.Fill(x + 26, g - 7, 2, 7, dark);
      c.Fill(x + 2, g - 15, 2, 5, dark);
      c.Fill(x + 26, g - 15, 2, 5, dark);
      break;
    case 1:  // a bin with a lid
      c.Fill(x, g - 16, 12, 16, Rgb(48, 88, 72));
      c.Fill(x - 1, g - 18, 14, 3, Rgb(72, 120, 100));
      for (int i = 2; i < 12; i += 3) c.Fill(x + i, g - 14, 1, 12, Rgb(36, 64, 52));
      break;
    case 2:  // a telephone box
      c.Fill(x, g - 48, 20, 48, Rgb(168, 40, 48));
      c.Fill(x + 3, g - 40, 14, 30, Rgb(56, 48, 64));
      c.Fill(x + 3, g - 40, 14, 30, Rgb(248, 224, 160));
      c.Fill(x + 9, g - 40, 2, 30, Rgb(168, 40, 48));
      c.Fill(x + 3, g - 26, 14, 2, Rgb(168, 40, 48));
      c.Fill(x - 1, g - 50, 22, 3, Rgb(200, 56, 64));
      c.Glow(x + 10, g - 25, 22, Rgb(248, 224, 160), 30);
      break;
    case 3:  // a bus stop: post, sign and a little roof
      c.Fill(x, g - 44, 2, 44, light);
      c.Disc(x + 1, g - 46, 5, Rgb(56, 120, 200));
      c.Disc(x + 1, g - 46, 3, colours::kPaper);
      c.Fill(x + 6, g - 34, 36, 2, light);
      c.Fill(x + 40, g - 34, 2, 34, light);
      c.BlendFill(x + 8, g - 32, 32, 20, WithAlpha(Rgb(140, 200, 232), 80));
      break;
    case 4:  // a fire hydrant
      c.Fill(x + 1, g - 12, 8, 12, Rgb(200, 56, 48));
      c.Fill(x, g - 14, 10, 3, Rgb(224, 88, 72));
      c.Fill(x - 2, g - 9, 14, 3, Rgb(200, 56, 48));
      break;
    case 5:  // posters on the railing
      c.Fill(x, g - 22, 22, 16, Rgb(224, 200, 152));
      c.Fill(x + 2, g - 20, 18, 5, Rgb(200, 64, 72));
      c.Fill(x + 2, g - 13, 12, 1, mid);
      c.Fill(x + 2, g - 11, 16, 1, mid);
      c.Fill(x + 24, g - 22, 16, 16, Rgb(120, 184, 200));
      c.Disc(x + 32, g - 15, 4, Rgb(248, 208, 96));
      break;
    case 6:  // crates
      c.Fill(x, g - 16, 18, 16, Rgb(136, 100, 60));
      c.Frame(x, g - 16, 18, 16, Rgb(88, 64, 40));
      c.Line(x, g - 16, x + 17, g - 1, Rgb(88, 64, 40));
      c.Fill(x + 4, g - 28, 12, 12, Rgb(152, 112, 68));
      c.Frame(x + 4, g - 28, 12, 12, Rgb(88, 64, 40));
      break;
    default:  // a bare tree in a grating
      c.Fill(x + 6, g - 40, 3, 40, Rgb(52, 40, 44));
      for (int k = 0; k < 5; k++) {
        const int y0 = g - 40 + k * 5;
        const int dir = k % 2 ? 1 : -1;
        c.Line(x + 7, y0, x + 7 + dir * (10 - k), y0 - 8 + k, Rgb(52, 40, 44));
      }
      c.Line(x + 7, g - 40, x + 4, g - 50, Rgb(52, 40, 44));
      c.Line(x + 7, g - 40, x + 11, g - 49, Rgb(52, 40, 44));
      c.Fill(x - 2, g - 2, 19, 2, kMetalDark);
      break;
  }
}

// A neon sign standing on a roof, behind whoever walks there.
void DrawRoofSign(Canvas& c, const TextFace& face, int cx, int top, const std::string& text,
                  Argb colour) {
  const int w = face.Measure(text, 10.0f) + 10;
  const int x = cx - w / 2, y = top - 34;
  c.Fill(x + 3, y + 15, 2, 19, Rgb(44, 40, 68));
  c.Fill(x + w - 5, y + 15, 2, 19, Rgb(44, 40, 68));
  c.Line(x + 4, y + 15, x + w - 5, top - 1, Rgb(44, 40, 68));
  c.Fill(x, y, w, 15, Rgb(24, 20, 40));
  c.Frame(x, y, w, 15, Shade(colour, 0.6f));
  c.Glow(cx, y + 7, w / 2 + 8, colour, 40);
  face.Draw(c, x + 5, y + 11, text, 10.0f, colour);
}

// A plate on a tunnel wall with the section's name.
void DrawPlate(Canvas& c, const TextFace& face, int x, const std::string& text) {
  const int w = face.Measure(text, 9.0f) + 8;
  const int y = kCeilingY + 34;
  c.Fill(x, y, w, 13, Rgb(200, 192, 168));
  c.Frame(x, y, w, 13, Rgb(96, 88, 72));
  face.Draw(c, x + 4, y + 10, text, 9.0f, Rgb(40, 40, 56));
}

// Boxes, rust and an outfall on a tunnel wall between x0 and x1.
void DrawTunnelDetails(Canvas& c, int x0, int x1, int seed) {
  for (int x = x0 + 60; x + 40 < x1; x += 110) {
    const float n = Noise(x, 1, seed);
    if (n < 0.3f) {
      // A junction box with a cable to the pipes.
      c.Fill(x, kCeilingY + 54, 18, 22, Rgb(104, 112, 96));
      c.Frame(x, kCeilingY + 54, 18, 22, Rgb(64, 72, 60));
      c.Set(x + 14, kCeilingY + 58, Rgb(88, 248, 120));
      c.Fill(x + 8, kCeilingY + 18, 1, 36, Rgb(32, 32, 32));
    } else if (n < 0.55f) {
      // Rust running down from a pipe joint.
      for (int y = kCeilingY + 20; y < kLowerY - 10; y++) {
        const int w = 3 + int(Noise(x, y / 6, seed + 1) * 4);
        c.BlendFill(x, y, w, 1, WithAlpha(Rgb(136, 72, 40), 90 - (y - kCeilingY) / 2));
      }
    } else if (n < 0.75f) {
      // An outfall: a round grate low on the wall.
      c.Disc(x + 10, kLowerY - 22, 9, Rgb(24, 28, 32));
      for (int i = -7; i <= 7; i += 3) c.Fill(x + 10 + i, kLowerY - 30, 1, 16, kMetalDark);
      c.Fill(x + 1, kLowerY - 13, 19, 2, kMetalDark);
    }
  }
}

// The wet pavement mirrors what stands on the street, faintly and broken by ripples.
void DrawReflections(Canvas& c) {
  for (int y = kGroundY + 3; y < kGroundY + 12; y++) {
    const int depth = y - kGroundY;
    const int strength = 120 - 8 * depth;
    for (int x = 0; x < kWidth; x++) {
      const int ripple = int(2.0f * std::sin(float(y) * 1.7f + float(x) * 0.05f));
      const Argb above = c.Get(x + ripple, kGroundY - depth);
      if (Alpha(above) == 255) {
        c.Blend(x, y, WithAlpha(above, strength));
      } else {
        c.Blend(x, y, WithAlpha(colours::kSkyMiddle, strength / 2));
      }
    }
  }
}

}  // namespace

void DrawLevel(Canvas& c, const TextFace& signs) {
  DrawStreetAndSlab(c);

  // The tunnels under the street, rock where there are none.
  RockFill(c, 0, kWidth, kCeilingY, kHeight);
  const Floor& lower = kFloors[2];
  const int glassX = LowerRight();
  int start = LowerLeft();
  const TunnelWall walls[] = {TunnelWall::Tiles, TunnelWall::Sewer, TunnelWall::Panels};
  for (int w = 0; w < lower.wallCount; w++) {
    DrawTunnel(c, start, FaceLeft(lower.walls[w]), 100 + w, walls[w]);
    start = FaceRight(lower.walls[w]) + 1;
  }
  DrawTunnel(c, start, kWidth, 109, walls[lower.wallCount]);
  DrawBulkhead(c, 0, LowerLeft(), false, true);
  for (int w = 0; w < lower.wallCount; w++) {
    DrawBulkhead(c, FaceLeft(lower.walls[w]), FaceRight(lower.walls[w]) + 1, true, true);
  }
  DrawBrainRoom(c, glassX, kWidth);
  const char* sections[] = {"SECTION A", "SECTION B", "SECTION C"};
  start = LowerLeft();
  for (int w = 0; w <= lower.wallCount; w++) {
    const int end = w < lower.wallCount ? FaceLeft(lower.walls[w]) : glassX;
    DrawTunnelDetails(c, start, end, 120 + w);
    for (int x = start + 30; x + 80 < end; x += 640) DrawPlate(c, signs, x, sections[w]);
    if (w < lower.wallCount) start = FaceRight(lower.walls[w]) + 1;
  }

  // Railings where no house stands, then the houses whose roofs are the upper floor.
  DrawRailing(c, Floor0Left(), Floor0Right());
  int seed = 0;
  for (const UpperFloor& roof : kUpperFloors) {
    DrawRoofClutter(c, roof.span.first, roof.span.last, roof.height, seed + 30);
  }
  for (const UpperFloor& roof : kUpperFloors) {
    DrawFacade(c, roof.span.first, roof.span.last, roof.height, seed++);
  }

  // The ground's walls.
  const Floor& ground = kFloors[0];
  DrawFloodWall(c, signs, FaceLeft(ground.walls[0]), FaceRight(ground.walls[0]), 150);
  DrawLoadingBay(c, FaceLeft(ground.walls[1]), FaceRight(ground.walls[1]),
                 UpperFloorHeight(ground.walls[1].first) + 8);
  const Floor& upper = kFloors[1];
  DrawTower(c, FaceLeft(upper.walls[1]), FaceLeft(ground.walls[2]), FaceRight(ground.walls[2]),
            UpperFloorHeight(upper.walls[1].first));

  // The ends of the street: tall houses that close it.
  DrawBlock(c, 0, Floor0Left(), 40, kGroundY, Rgb(84, 56, 64), 91);
  DrawBlock(c, Floor0Right(), kWidth - 1, 20, kGroundY, Rgb(64, 60, 88), 92);
  DrawTownSign(c, signs, 70, 296);

  // Lamps in the open stretches of the street.
  for (int x = 260; x < Floor0Right() - 20; x += 190) {
    if (UpperFloorHeight(x) != kNoUpperFloor || UpperFloorHeight(x + 14) != kNoUpperFloor) continue;
    bool inWall = false;
    for (int w = 0; w < ground.wallCount; w++) {
      inWall = inWall || (x + 24 >= ground.walls[w].first && x - 4 <= ground.walls[w].last);
    }
    if (!inWall) DrawStreetLamp(c, x);
  }

  // Things in the open stretches of the street.
  int kind = 0;
  for (int x = 240; x < Floor0Right() - 60; x += 70) {
    bool open = true;
    for (int k = -4; k <= 50; k += 2) {
      open = open && UpperFloorHeight(x + k) == kNoUpperFloor;
      for (int w = 0; w < ground.wallCount; w++) {
        open = open && !(x + k >= ground.walls[w].first && x + k <= ground.walls[w].last);
      }
      for (int p : kDownPoints) open = open && std::abs(x + k - p - kClimbOffset) > 18;
      open = open && std::abs(x + k - 209) > 26 && std::abs(x + k - 1612) > 20;
    }
    if (!open || Noise(x, 5, 141) < 0.35f) continue;
    DrawStreetThing(c, x, kind++ % 8);
  }
  struct RoofSign {
    int x;
    const char* text;
    Argb colour;
  };
  const RoofSign roofSigns[] = {{600, "HOTEL", Rgb(248, 96, 144)},
                                {2460, "TARNBY RADIO", colours::kCool},
                                {4940, "NOODLES", Rgb(248, 200, 80)},
                                {5760, "BAR", Rgb(120, 248, 160)}};
  for (const RoofSign& sign : roofSigns) {
    DrawRoofSign(c, signs, sign.x, UpperFloorHeight(sign.x), sign.text, sign.colour);
  }

  // Ways between the floors.
  for (int p : kUpPoints) {
    const int x = p + kClimbOffset;
    DrawCagedLadder(c, x, UpperFloorHeight(x), kGroundY);
  }
  for (int p : kDownPoints) {
    DrawHatch(c, p + kClimbOffset);
  }
  DrawArrivalPad(c, 209);
  DrawReflections(c);
}

}  // namespace worldart
