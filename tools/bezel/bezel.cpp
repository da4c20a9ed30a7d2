#include "bezel.h"

#include <algorithm>
#include <cmath>

namespace {

struct Run {
  uint8_t value;
  size_t length;
  size_t pieces;
};

std::vector<Run> Runs(const std::vector<uint8_t>& plane) {
  std::vector<Run> runs;
  for (uint8_t value : plane) {
    if (runs.empty() || runs.back().value != value) {
      runs.push_back({value, 0, 0});
    }
    ++runs.back().length;
  }
  return runs;
}

size_t PiecesAt(const std::vector<Run>& runs, size_t longest) {
  size_t total = 0;
  for (const Run& run : runs) total += (run.length + longest - 1) / longest;
  return total;
}

float Clamp01(float v) {
  return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

}  // namespace

size_t bezel_min_pairs(const std::vector<uint8_t>& plane) {
  return PiecesAt(Runs(plane), 255);
}

bool bezel_encode(const std::vector<uint8_t>& plane, size_t pairs, std::vector<uint8_t>* table,
                  std::string* error) {
  table->clear();
  std::vector<Run> runs = Runs(plane);
  size_t fewest = PiecesAt(runs, 255);
  if (pairs < fewest) {
    *error = "the plane needs at least " + std::to_string(fewest) + " pairs, " +
             std::to_string(pairs) + " asked";
    return false;
  }
  if (pairs > plane.size()) {
    *error = std::to_string(pairs) + " pairs asked for " + std::to_string(plane.size()) + " pixels";
    return false;
  }
  // The longest piece length p that still gives at least `pairs` pieces; start from the
  // pieces at p + 1 (fewer than asked) and split further, spread evenly over the runs.
  size_t p = 255;
  while (PiecesAt(runs, p) < pairs) --p;
  for (Run& run : runs) run.pieces = (run.length + p) / (p + 1);
  size_t total = PiecesAt(runs, p + 1);
  if (PiecesAt(runs, p) == pairs) {
    for (Run& run : runs) run.pieces = (run.length + p - 1) / p;
    total = pairs;
  }
  while (total < pairs) {
    size_t room = 0;
    for (const Run& run : runs) room += run.pieces < run.length ? 1 : 0;
    size_t give = std::min(pairs - total, room);
    size_t seen = 0;
    for (Run& run : runs) {
      if (run.pieces >= run.length) continue;
      // Bresenham: `give` of the `room` runs with room get one more piece.
      if ((seen + 1) * give / room > seen * give / room) {
        ++run.pieces;
        ++total;
      }
      ++seen;
    }
  }
  table->reserve(pairs * 2);
  for (const Run& run : runs) {
    for (size_t j = 0; j < run.pieces; ++j) {
      size_t piece = run.length * (j + 1) / run.pieces - run.length * j / run.pieces;
      table->push_back(static_cast<uint8_t>(piece));
      table->push_back(run.value);
    }
  }
  return true;
}

void bezel_draw(std::vector<uint8_t>* grey, std::vector<uint8_t>* alpha) {
  const int n = kBezelSize;
  const float half = n * 0.5f;
  // The opening: a superellipse |x / a|^6 + |y / b|^6 < 1 in coordinates -1..1, which
  // gives straight sides that bow slightly and well-rounded corners.
  const float a = 0.905f;
  const float b = 0.895f;
  const float power = 6.0f;
  grey->assign(static_cast<size_t>(n) * n, 0);
  alpha->assign(static_cast<size_t>(n) * n, 255);
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      float nx = (x + 0.5f - half) / half;
      float ny = (y + 0.5f - half) / half;
      float d = std::pow(std::pow(std::fabs(nx) / a, power) + std::pow(std::fabs(ny) / b, power),
                         1.0f / power);
      // Approximate distance from the opening's edge in pixels (negative inside).
      float s = (d - 1.0f) * half * 0.9f;
      size_t at = static_cast<size_t>(y) * n + x;
      float cover = Clamp01(s / 2.0f + 0.5f);
      (*alpha)[at] = static_cast<uint8_t>(std::lround(cover * 255.0f));
      if (cover <= 0.0f) continue;  // the screen itself: colour unused
      // Plastic: a little lighter at the top, lit from above.
      float shade = 62.0f - 22.0f * (y / static_cast<float>(n));
      // Inner bevel sloping down to the glass: faces up on the lower side of the opening
      // (lit), down on the upper side (in shadow), sideways at left and right.
      const float bevel = 18.0f;
      if (s < bevel) {
        float len = std::sqrt(nx * nx + ny * ny) + 1e-6f;
        float facing = ny / len;  // +1 at the bottom of the opening
        float depth = 1.0f - Clamp01(s / bevel);
        shade += depth * (facing * 46.0f - 8.0f);
        // A thin dark line where the glass meets the frame.
        if (s < 2.5f) shade *= 0.45f;
      }
      // Rounded outer rim: a highlight towards the top-left, darker towards the bottom-right.
      float edge = std::min(std::min(x + 0.5f, n - x - 0.5f), std::min(y + 0.5f, n - y - 0.5f));
      const float rim = 10.0f;
      if (edge < rim) {
        float t = 1.0f - edge / rim;
        bool lit = (x + 0.5f < half && edge == x + 0.5f) || (y + 0.5f < half && edge == y + 0.5f);
        shade += t * (lit ? 34.0f : -30.0f);
      }
      (*grey)[at] = static_cast<uint8_t>(std::lround(Clamp01(shade / 255.0f) * 255.0f));
    }
  }
  for (int i = 0; i < n; ++i) {
    size_t edges[4] = {static_cast<size_t>(i), static_cast<size_t>(n - 1) * n + i,
                       static_cast<size_t>(i) * n, static_cast<size_t>(i) * n + n - 1};
    for (size_t at : edges) {
      (*grey)[at] = 0;
      (*alpha)[at] = 255;
    }
  }
}
