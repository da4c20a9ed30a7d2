#ifndef TARNBY_DATA_WORLD_PARTS_H
#define TARNBY_DATA_WORLD_PARTS_H

// The drawings that make up the world pictures, each onto a canvas of its picture's size.

#include <vector>

#include "WorldCanvas.h"

namespace worldart {

// Rainy night over a town of brick and concrete: the colours every world picture shares.
namespace colours {
const Argb kSkyTop = Rgb(16, 20, 48);
const Argb kSkyMiddle = Rgb(40, 36, 80);
const Argb kSkyHorizon = Rgb(104, 60, 108);
const Argb kGlow = Rgb(176, 96, 112);
const Argb kFarCity = Rgb(36, 32, 64);
const Argb kNearCity = Rgb(28, 24, 52);
const Argb kLitWindow = Rgb(248, 208, 112);
const Argb kWarmWindow = Rgb(232, 152, 80);
const Argb kDarkWindow = Rgb(32, 36, 64);
const Argb kInk = Rgb(12, 12, 24);
const Argb kPaper = Rgb(240, 232, 216);
const Argb kAccent = Rgb(248, 192, 64);
const Argb kCool = Rgb(120, 200, 232);
}  // namespace colours

// The typefaces of the pictures' text.
struct Faces {
  TextFace bold;
  TextFace regular;
  TextFace mono;
};

// The whole level, levelgeometry::kWidth x kHeight: clear where the sky shows.
void DrawLevel(Canvas& canvas, const TextFace& signs);
// 640 x 200, the same every 320 pixels across.
void DrawSky(Canvas& canvas);
// The far town along the bottom of a sky canvas (shared by the sky and the pages).
void DrawFarTown(Canvas& canvas, int horizon, int seed);
// 320 x 200 pages.
void DrawTitle(Canvas& canvas, const Faces& faces);
void DrawWin(Canvas& canvas, const Faces& faces);
// The dialogue box.
void DrawTextBox(Canvas& canvas);
// The hint icons.
void DrawGunIcon(Canvas& canvas);
void DrawSpeechIcon(Canvas& canvas);
void DrawSwitchIcon(Canvas& canvas);
// Falling rain, cels of one loop.
std::vector<Canvas> DrawRain();

}  // namespace worldart

#endif
