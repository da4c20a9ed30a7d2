#ifndef TARNBY_DATA_LEVEL_GEOMETRY_H
#define TARNBY_DATA_LEVEL_GEOMETRY_H

// Where the game lets the player walk, climb and stand, in the level picture's pixels (world
// coordinates: x to the right, y down, the player's x at the middle of its body and its y at
// its feet). The level picture is drawn over these so that what the player sees is where the
// game lets it go.

namespace levelgeometry {

// The picture: wide enough for the camera at the right end of the lower floor, tall enough
// for the camera there (its view ends at y 600).
const int kWidth = 7184;
const int kHeight = 600;

const int kGroundY = 392;
const int kLowerY = 520;
// The upper floor's height where there is none: the ground's.
const int kNoUpperFloor = 392;

struct Span {
  int first;  // inclusive
  int last;   // inclusive
};

struct UpperFloor {
  Span span;
  int height;
};

// The stretches of the upper floor, left to right; between them the upper floor's height is
// the ground's (nobody can stand there).
const UpperFloor kUpperFloors[] = {
    {{455, 729}, 242},   {{730, 1190}, 225},  {{1282, 1585}, 225}, {{2212, 2978}, 195},
    {{3070, 3252}, 195}, {{3344, 3583}, 195}, {{4748, 5134}, 249}, {{5301, 5492}, 189},
    {{5589, 5969}, 189}, {{6064, 6251}, 189}, {{6346, 6535}, 189},
};

inline int UpperFloorHeight(int x) {
  for (const UpperFloor& floor : kUpperFloors) {
    if (x >= floor.span.first && x <= floor.span.last) return floor.height;
  }
  return kNoUpperFloor;
}

// The x the player may reach on each floor, and the stretches inside them it may not enter.
struct Floor {
  int level;  // 1 upper, 0 ground, -1 lower
  Span reach;
  Span walls[3];
  int wallCount;
};

const Floor kFloors[] = {
    {0, {160, 6855}, {{1736, 1991}, {2655, 2914}, {3608, 3912}}, 3},
    {1, {325, 6692}, {{1736, 1991}, {3555, 3892}}, 2},
    {-1, {410, 6988}, {{2089, 2527}, {4383, 6519}}, 2},
};
// On the upper floor, walking right into these x is refused: the step up from 242 to 225.
const Span kUpperStep = {725, 731};

// Climbing points: the player climbs at point + 4.
const int kUpPoints[] = {856, 2272, 2938, 4875, 5442, 5684, 5939};    // ground <-> upper
const int kDownPoints[] = {505, 1164, 1692, 2057, 2613, 4122, 6808};  // ground <-> lower
const int kClimbOffset = 4;

// Half the width of the player's body: a wall face stands this far inside the x the player's
// middle may not enter, so the body touches it when it stops.
const int kBodyHalfWidth = 8;

// Where things stand (x, feet y) in the world, for the map.
struct Mark {
  const char* name;
  int x;
  int y;
};
const Mark kMarks[] = {
    {"start", 209, 392},         {"lantern", 404, 392},    {"gun", 1416, 225},
    {"yellow relay", 1612, 392}, {"jester", 2652, 195},    {"croc", 3500, 520},
    {"blue relay", 3512, 195},   {"red relay", 6465, 189}, {"brain", 7061, 520},
};

}  // namespace levelgeometry

#endif
