// handle_pixels.h: where handle l appears in the window, from the game's own matrices of the
// last drawn frame (test helper).
#pragma once

#include <cmath>

#include "Matrix.h"
#include "Rules.h"
#include "VellochState.h"

namespace velloch {

inline void handlePixel(int l, int& x, int& y) {
  float model[16], pv[16], mvp[16];
  gridModel(model);
  matMultiply(pv, g_projection, g_view);
  matMultiply(mvp, pv, model);
  float p[4] = {g_handles[l][0], g_handles[l][1], 0.0f, 1.0f}, clip[4];
  matTransform(clip, mvp, p);
  x = int(std::lround((clip[0] / clip[3] + 1.0f) * 300.0f));
  y = int(std::lround((1.0f - clip[1] / clip[3]) * 300.0f));
}

}  // namespace velloch
