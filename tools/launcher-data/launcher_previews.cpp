// launcher_previews: draws the launcher's episode preview pictures as PNG files.
//
//   launcher_previews <settings.txt> <ttf file> <output folder>
//
// Each settings line is "<output name> <label> <pattern> <colour A> <colour B>" (colours as
// six hex digits). The picture is a 160 x 120 procedural background in the two colours with
// the label drawn large and centred in white over a dark outline, so the episode it stands
// for reads at a glance. The same settings always give the same bytes.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tool_files.h"

namespace {

const int kWidth = 160;
const int kHeight = 120;
const double kPi = 3.14159265358979323846;

// Channels run from 0 to 1 and stay in floating point until to_byte, so blending adds no rounding
// steps.
struct rgb_t {
  double r, g, b;
};

struct preview_settings_t {
  std::string output;
  std::string label;
  std::string pattern;
  rgb_t a, b;
  // The 1-based position among the parsed settings lines. It shifts or varies most patterns, so
  // reordering lines changes pictures; "dots" and "diamonds" do not use it.
  uint32_t seed;
};

// Always returns false, so a bool function can report and give up in one statement.
bool fail(const std::string& message) {
  std::fprintf(stderr, "launcher_previews: %s\n", message.c_str());
  return false;
}

// Takes the digits in pairs: "FF8000" gives 255, 128, 0 and so 1.0, about 0.502, 0.0. The output
// is written only once all six digits have proved valid.
bool parse_colour(const std::string& word, rgb_t& colour) {
  if (word.size() != 6) return false;
  int v[3];
  for (int i = 0; i < 3; ++i) {
    int byte = 0;
    for (int j = 0; j < 2; ++j) {
      const char c = word[2 * i + j];
      int d;
      if (c >= '0' && c <= '9') {
        d = c - '0';
      } else if (c >= 'a' && c <= 'f') {
        d = c - 'a' + 10;
      } else if (c >= 'A' && c <= 'F') {
        d = c - 'A' + 10;
      } else {
        return false;
      }
      byte = byte * 16 + d;
    }
    v[i] = byte;
  }
  colour = {v[0] / 255.0, v[1] / 255.0, v[2] / 255.0};
  return true;
}

// A small integer hash for value noise: the same inputs always give the same output.
uint32_t hash3(uint32_t x, uint32_t y, uint32_t seed) {
  // Unsigned multiplication wraps by definition, so the result does not depend on the platform.
  // The shifts below fold high bits into the low ones.
  uint32_t h = x * 0x8DA6B343u ^ y * 0xD8163841u ^ seed * 0xCB1AB31Fu;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return h;
}

// Blends the hashed values of the four surrounding lattice points. The smoothstep on tx and ty
// flattens the slope at the lattice lines, which would otherwise show as creases: 0.25 becomes
// 0.0625 x 2.5 = 0.156, while 0.5 stays 0.5.
double value_noise(double x, double y, uint32_t seed) {
  const double fx = std::floor(x), fy = std::floor(y);
  // Goes through int32_t because converting a negative double directly to an unsigned type is
  // undefined.
  const uint32_t ix = (uint32_t)(int32_t)fx, iy = (uint32_t)(int32_t)fy;
  double tx = x - fx, ty = y - fy;
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  auto v = [&](uint32_t dx, uint32_t dy) {
    // Keeps the top 24 bits and divides by 2^24, which gives 0 up to just below 1.
    return (hash3(ix + dx, iy + dy, seed) >> 8) / 16777216.0;
  };
  const double top = v(0, 0) + (v(1, 0) - v(0, 0)) * tx;
  const double bottom = v(0, 1) + (v(1, 1) - v(0, 1)) * tx;
  return top + (bottom - top) * ty;
}

// The mix between colour A (0) and colour B (1) of the background at pixel (x, y).
double pattern_value(const preview_settings_t& s, double x, double y) {
  const double cx = x - kWidth / 2.0, cy = y - kHeight / 2.0;
  const double radius = std::sqrt(cx * cx + cy * cy);
  const double angle = std::atan2(cy, cx);
  // Repeats every seven settings lines: seeds 1 and 8 both give 0.9.
  const double phase = (s.seed % 7) * 0.9;
  const std::string& p = s.pattern;
  if (p == "rings") return 0.5 + 0.5 * std::sin(radius * 0.35 - phase);
  // The slanted stripes repeat every 20 units of x + 0.6y, and each seed moves them by 3. With
  // seed 1, pixel centre (0.5, 0.5) gives 403.8, remainder 3.8, so 1.0.
  if (p == "stripes")
    return (std::fmod(x + y * 0.6 + 400.0 + s.seed * 3, 20.0) < 10.0) ? 1.0 : 0.15;
  if (p == "checker") {
    const int cell = 20;
    // The cast applies before the division, so this is whole-number division. With seed 1, x =
    // 14.5 gives 19 / 20 = 0 and x = 15.5 gives 20 / 20 = 1: the columns move 5 pixels per seed.
    const int ix = (int)(x + s.seed * 5) / cell, iy = (int)y / cell;
    return ((ix + iy) & 1) ? 0.85 : 0.1 + 0.004 * y;
  }
  if (p == "waves") return 0.5 + 0.5 * std::sin(y * 0.25 + 3.0 * std::sin(x * 0.06 + phase));
  if (p == "dots") {
    // Measures from the centre of a 16-pixel cell; the limit of 22 on the squared distance makes
    // dots of radius about 4.7.
    const double gx = std::fmod(x + 400.0, 16.0) - 8.0, gy = std::fmod(y + 400.0, 16.0) - 8.0;
    return (gx * gx + gy * gy < 22.0) ? 1.0 : 0.05 + 0.3 * y / kHeight;
  }
  if (p == "plasma") {
    // Four sines sum to -4..4, so the factor 0.125 keeps the result within 0..1.
    return 0.5 + 0.125 * (std::sin(x * 0.07 + phase) + std::sin(y * 0.09) +
                          std::sin((x + y) * 0.05) + std::sin(radius * 0.11 - phase));
  }
  if (p == "diamonds") {
    const double d =
        std::fabs(std::fmod(x + 400.0, 24.0) - 12.0) + std::fabs(std::fmod(y + 400.0, 24.0) - 12.0);
    return (d < 9.0) ? 0.9 : 0.1;
  }
  if (p == "sunburst") {
    // The multiplier has to be a whole number, or the rays would not meet where atan2 jumps from
    // pi to -pi.
    const double rays = 0.5 + 0.5 * std::sin(angle * 12.0 + phase);
    return rays * (0.4 + 0.6 * std::exp(-radius / 90.0));
  }
  if (p == "grid") {
    const bool line = std::fmod(x + 400.0, 14.0) < 2.0 || std::fmod(y + 400.0, 14.0) < 2.0;
    return line ? 0.95 : 0.12 + 0.25 * value_noise(x / 14.0, y / 14.0, s.seed);
  }
  // "noise": two octaves of value noise.
  return 0.65 * value_noise(x / 18.0, y / 18.0, s.seed) +
         0.35 * value_noise(x / 7.0, y / 7.0, s.seed + 1);
}

// Has to agree with the branches of pattern_value: a name listed here without a branch there would
// be drawn as noise.
bool known_pattern(const std::string& p) {
  static const char* const kPatterns[] = {"rings",  "stripes",  "checker",  "waves", "dots",
                                          "plasma", "diamonds", "sunburst", "grid",  "noise"};
  for (const char* k : kPatterns) {
    if (p == k) return true;
  }
  return false;
}

uint8_t to_byte(double v) {
  if (v <= 0) return 0;
  if (v >= 1) return 255;
  return (uint8_t)std::lround(v * 255.0);
}

// Coverage (0..1) of the label over the picture, centred, as large as fits a margin.
bool render_label(const stbtt_fontinfo& font, const std::string& label, std::vector<double>& ink) {
  ink.assign((size_t)kWidth * kHeight, 0.0);
  const double max_w = kWidth - 24.0, max_h = kHeight - 30.0;
  // Size from the cap height of the digits, then shrink until the label's width fits.
  int x0, y0, x1, y1;
  // The box is in font units with y pointing up, so y1 - y0 is the height of the digit 0. That
  // height sets the first scale, whatever the label says.
  if (!stbtt_GetCodepointBox(&font, '0', &x0, &y0, &x1, &y1)) return false;
  float scale = (float)(max_h / (y1 - y0));
  int width = 0;
  // Each pass measures the label with kerning and takes 5% off the scale while it is too wide. A
  // label 170 pixels wide at first needs five cuts to get below 136: 161.5, 153.4, 145.8, 138.5,
  // 131.5.
  for (int attempt = 0; attempt < 64; ++attempt) {
    width = 0;
    for (size_t i = 0; i < label.size(); ++i) {
      int advance, bearing;
      // The cast keeps bytes above 127 from turning into negative code points.
      stbtt_GetCodepointHMetrics(&font, (unsigned char)label[i], &advance, &bearing);
      width += advance;
      if (i + 1 < label.size()) {
        width += stbtt_GetCodepointKernAdvance(&font, (unsigned char)label[i],
                                               (unsigned char)label[i + 1]);
      }
    }
    if (width * scale <= max_w) break;
    scale *= 0.95f;
  }
  const double cap = (y1 - y0) * scale;
  double pen = (kWidth - width * scale) / 2.0;
  // Rows count downwards, so the baseline lies half a digit height below the middle: at the full
  // 90 pixels it is row 105, and the digits reach up to about row 15.
  const double baseline = kHeight / 2.0 + cap / 2.0;
  for (size_t i = 0; i < label.size(); ++i) {
    const int c = (unsigned char)label[i];
    // Splits the pen into a whole pixel and a fraction that the rasteriser applies: 12.3 becomes
    // 12 and 0.3. Rounding the pen instead would make the letter spacing uneven.
    const int px = (int)std::floor(pen);
    const float shift = (float)(pen - px);
    int bx0, by0, bx1, by1;
    stbtt_GetCodepointBitmapBoxSubpixel(&font, c, scale, scale, shift, 0, &bx0, &by0, &bx1, &by1);
    const int bw = bx1 - bx0, bh = by1 - by0;
    // A character without an outline, such as a space, has an empty box but still moves the pen
    // below.
    if (bw > 0 && bh > 0) {
      std::vector<uint8_t> bitmap((size_t)bw * bh, 0);
      stbtt_MakeCodepointBitmapSubpixel(&font, bitmap.data(), bw, bh, bw, scale, scale, shift, 0,
                                        c);
      for (int r = 0; r < bh; ++r) {
        for (int k = 0; k < bw; ++k) {
          const int x = px + bx0 + k, y = (int)baseline + by0 + r;
          if (x < 0 || x >= kWidth || y < 0 || y >= kHeight) continue;
          double& d = ink[(size_t)y * kWidth + x];
          // Neighbouring glyphs can touch the same pixel, so coverage adds up and is capped at 1.
          d = std::fmin(1.0, d + bitmap[(size_t)r * bw + k] / 255.0);
        }
      }
    }
    int advance, bearing;
    stbtt_GetCodepointHMetrics(&font, c, &advance, &bearing);
    pen += advance * scale;
    // The same kerning as in the width measurement; without it the label would sit off centre.
    if (i + 1 < label.size()) {
      pen += scale * stbtt_GetCodepointKernAdvance(&font, c, (unsigned char)label[i + 1]);
    }
  }
  return true;
}

bool draw_preview(const preview_settings_t& s, const stbtt_fontinfo& font,
                  std::vector<uint8_t>& rgb) {
  std::vector<double> ink;
  if (!render_label(font, s.label, ink)) return fail("the font has no digit glyphs");
  // The outline: the label's coverage spread by a disc of radius 3, drawn dark under it.
  std::vector<double> outline((size_t)kWidth * kHeight, 0.0);
  const int spread = 3;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      double m = 0;
      for (int dy = -spread; dy <= spread; ++dy) {
        for (int dx = -spread; dx <= spread; ++dx) {
          // The extra 1 rounds the disc out: offset (3, 1), with 10, counts, while (3, 2), with
          // 13, does not.
          if (dx * dx + dy * dy > spread * spread + 1) continue;
          const int sx = x + dx, sy = y + dy;
          if (sx < 0 || sx >= kWidth || sy < 0 || sy >= kHeight) continue;
          // Taking the maximum instead of a sum keeps the soft edge of the glyphs in the outline.
          m = std::fmax(m, ink[(size_t)sy * kWidth + sx]);
        }
      }
      outline[(size_t)y * kWidth + x] = m;
    }
  }
  rgb.assign((size_t)kWidth * kHeight * 3, 0);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const double t = std::fmin(1.0, std::fmax(0.0, pattern_value(s, x + 0.5, y + 0.5)));
      // A soft vignette keeps the corners calm under the launcher's frame.
      const double ex = (x - kWidth / 2.0) / (kWidth / 2.0),
                   ey = (y - kHeight / 2.0) / (kHeight / 2.0);
      // Full light at the centre, 0.875 at the middle of a side and about 0.75 in the corners,
      // where ex * ex + ey * ey nears 2.
      const double light = 1.0 - 0.25 * (ex * ex + ey * ey) / 2.0;
      double c[3] = {(s.a.r + (s.b.r - s.a.r) * t) * light, (s.a.g + (s.b.g - s.a.g) * t) * light,
                     (s.a.b + (s.b.b - s.a.b) * t) * light};
      const size_t i = (size_t)y * kWidth + x;
      // The outline is blended first and the label over it, so a fully inked pixel ends up pure
      // white. A white background under full outline alone becomes 0.15 + 0.034 = 0.184, byte 47.
      const double o = outline[i] * 0.85, w = ink[i];
      for (int k = 0; k < 3; ++k) {
        c[k] = c[k] * (1 - o) + 0.04 * o;
        c[k] = c[k] * (1 - w) + 1.0 * w;
        rgb[i * 3 + k] = to_byte(c[k]);
      }
    }
  }
  return true;
}

// Stops at the first bad line and names it by path and line number. The list may then be partly
// filled, and main gives up without using it.
bool parse_settings(const std::string& path, std::vector<preview_settings_t>& previews) {
  std::vector<uint8_t> bytes;
  if (!tool_read_file(path, bytes)) return fail("cannot read " + path);
  uint32_t index = 0;
  for (const tool_line_t& line : tool_split_lines(std::string(bytes.begin(), bytes.end()))) {
    const std::string where = path + ":" + std::to_string(line.number) + ": ";
    if (line.words.size() != 5) {
      return fail(where + "expected <output> <label> <pattern> <colour A> <colour B>");
    }
    preview_settings_t s;
    s.output = line.words[0];
    s.label = line.words[1];
    s.pattern = line.words[2];
    s.seed = ++index;
    if (s.output.find('/') != std::string::npos) return fail(where + "output is a plain file name");
    if (s.label.size() > 4) return fail(where + "label is longer than 4 characters");
    if (!known_pattern(s.pattern)) return fail(where + "unknown pattern " + s.pattern);
    if (!parse_colour(line.words[3], s.a) || !parse_colour(line.words[4], s.b)) {
      return fail(where + "colours are six hex digits");
    }
    previews.push_back(s);
  }
  if (previews.empty()) return fail(path + " names no picture");
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: launcher_previews <settings.txt> <ttf file> <output folder>\n");
    return 1;
  }
  // The settings are parsed in full before drawing starts, so a bad line means no picture is
  // written. A later failure leaves the pictures already written in place.
  std::vector<preview_settings_t> previews;
  if (!parse_settings(argv[1], previews)) return 1;
  // The font info keeps pointers into these bytes, so the buffer must stay alive and unchanged
  // while pictures are drawn.
  std::vector<uint8_t> ttf;
  stbtt_fontinfo font;
  if (!tool_read_file(argv[2], ttf) || ttf.empty()) {
    fail(std::string("cannot read ") + argv[2]);
    return 1;
  }
  const int offset = stbtt_GetFontOffsetForIndex(ttf.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&font, ttf.data(), offset)) {
    fail(std::string(argv[2]) + " is not a TrueType font");
    return 1;
  }
  for (const preview_settings_t& s : previews) {
    std::vector<uint8_t> rgb;
    if (!draw_preview(s, font, rgb)) return 1;
    const std::string out_path = std::string(argv[3]) + "/" + s.output;
    if (!stbi_write_png(out_path.c_str(), kWidth, kHeight, 3, rgb.data(), kWidth * 3)) {
      fail("cannot write " + out_path);
      return 1;
    }
  }
  return 0;
}
