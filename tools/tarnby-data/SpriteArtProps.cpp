// The props of the level: the gun lying where it is found, and the three relays.
#include <cmath>
#include <string>

#include "SpriteArt.h"

namespace {

// The floor rows of the props: the gun lies on the upper floor 6 px below its anchor row, the
// yellow relay stands on the ground 6 px below, the blue and red ones on upper floors 1 px
// below and 1 px above it.
constexpr int kGunFloor = 138;
constexpr int kYellowRelayFloor = 150;
constexpr int kBlueRelayFloor = 145;
constexpr int kRedRelayFloor = 143;

constexpr int kGunCels = 16;

void DrawGunCel(Canvas& canvas, int cel) {
  const Ramp metal = MakeRamp(136, 144, 168);
  const Ramp grip = MakeRamp(96, 64, 48);
  const uint32_t lens = Rgb(120, 240, 224);
  const int floor = kGunFloor - 1;
  canvas.SetLowestRow(floor);
  // A soft light under it marks it as something to pick up.
  canvas.Glow(100, floor, 11, Rgb(136, 248, 224), 70 + (cel % 8 < 4 ? 20 : 0));
  canvas.ShadedRect(95, floor - 2, 98, floor - 1, grip);
  canvas.ShadedRect(92, floor - 5, 106, floor - 3, metal);
  canvas.ShadedRect(106, floor - 4, 109, floor - 4, metal);
  canvas.Rect(96, floor - 4, 103, floor - 4, metal.dark);
  canvas.Rect(109, floor - 5, 110, floor - 3, lens);
  canvas.Plot(94, floor - 6, metal.line);
  canvas.Rect(98, floor - 7, 101, floor - 6, metal.base);
  canvas.Rect(97, floor - 8, 102, floor - 8, metal.line);
  canvas.Plot(97, floor - 7, metal.line);
  canvas.Plot(102, floor - 7, metal.line);
  // A glint runs along the barrel in the first cels, then it rests.
  if (cel < 7) {
    const int gx = 92 + cel * 3;
    canvas.Sparkle(gx, floor - 5, cel == 3 ? 3 : 2, Rgb(255, 255, 240));
  }
}

void DrawRelay(Canvas& canvas, int floor, int red, int green, int blue, bool on) {
  const Ramp cabinet = MakeRamp(96, 104, 120);
  const Ramp colour = MakeRamp(red, green, blue);
  const Ramp lamp = on ? colour : Unlit(colour);
  const int bottom = floor - 1;
  canvas.SetLowestRow(bottom);
  // Foot, post and cabinet.
  canvas.ShadedRect(92, bottom - 1, 108, bottom - 1, cabinet);
  canvas.ShadedRect(98, bottom - 8, 102, bottom - 2, Shadowed(cabinet));
  canvas.ShadedRect(91, bottom - 27, 109, bottom - 9, cabinet);
  // The coloured band of the relay's kind, lit while it holds.
  canvas.ShadedRect(93, bottom - 25, 107, bottom - 20, lamp);
  canvas.Rect(95, bottom - 23, 105, bottom - 22, lamp.line);
  if (on) {
    for (int x = 96; x <= 104; x += 2) canvas.Plot(x, bottom - 23, colour.shine);
  }
  // The lever: up while the relay holds, down once thrown.
  canvas.ShadedRect(97, bottom - 17, 103, bottom - 11, Shadowed(cabinet));
  if (on) {
    canvas.ShadedCapsule(100, bottom - 14, 104, bottom - 19, 0.9f, MakeRamp(200, 200, 208));
    canvas.ShadedEllipse(104.5f, bottom - 19.5f, 1.6f, 1.6f, colour);
  } else {
    canvas.ShadedCapsule(100, bottom - 14, 104, bottom - 10, 0.9f, MakeRamp(200, 200, 208));
    canvas.ShadedEllipse(104.5f, bottom - 9.5f, 1.6f, 1.6f, lamp);
  }
  // The lamp on top.
  canvas.ShadedRect(96, bottom - 29, 104, bottom - 28, cabinet);
  canvas.ShadedEllipse(100, bottom - 32, 3.5f, 3.0f, lamp);
  if (on) {
    canvas.Glow(100, bottom - 32, 11, colour.light, 170);
    canvas.Ellipse(99.5f, bottom - 32.5f, 1.6f, 1.3f, colour.shine);
  }
}

void AddRelay(PictureSet& set, const std::string& word, int floor, int red, int green, int blue) {
  AddWorldStrip(set, "data/props/" + word + "_relay", 1,
                [&](Canvas& canvas, int) { DrawRelay(canvas, floor, red, green, blue, true); });
  AddWorldStrip(set, "data/props/" + word + "_relay_off", 1,
                [&](Canvas& canvas, int) { DrawRelay(canvas, floor, red, green, blue, false); });
}

}  // namespace

void DrawPropArt(PictureSet& set) {
  AddWorldStrip(set, "data/props/gun", kGunCels, DrawGunCel);
  AddRelay(set, "yellow", kYellowRelayFloor, 240, 200, 40);
  AddRelay(set, "blue", kBlueRelayFloor, 56, 112, 232);
  AddRelay(set, "red", kRedRelayFloor, 224, 48, 48);
}
