#ifndef ZELMO_TRANSFORMATION_H
#define ZELMO_TRANSFORMATION_H

#include <cstdint>

// How a picture is turned or mirrored when it is copied or blitted. Rotate90 and Rotate270
// swap a picture's width and height. A value outside 0-5 is not an error: blits then draw no
// source pixels (only the fills that stand for missing source data), and sizes and pixel
// access treat it as None.
enum class Transformation : int32_t {
  None = 0,
  Rotate90 = 1,  // clockwise
  Rotate180 = 2,
  Rotate270 = 3,  // clockwise, that is 90 degrees counter-clockwise
  MirrorX = 4,    // left and right swapped
  MirrorY = 5,    // upside down
};

#endif
