// launcher_font: renders TrueType fonts into the launcher's bitmap-font files.
//
//   launcher_font <settings.txt> <ttf folder> <output folder>
//
// Each settings line is "<output name> <ttf file> <em size in pixels> <ink threshold>": the
// font is rasterised at that size and every coverage value at or above the threshold (1..255)
// becomes ink, so the launcher's one-bit drawing stays crisp.
//
// File layout written (little-endian): 4-byte signature "OFNT", glyph height, baseline offset
// (rows from the top of a line to its baseline), 256 uint16 offsets of the glyph records
// counted from byte 518, then the records: lead, width, width x height coverage bytes (0 or
// 255), trail, kerning pair count, pairs {next character, extra advance}. The reader moves
// its pen by lead, draws the glyph there and moves by trail: the glyph's width is not
// stepped over, so trail holds the whole advance past the glyph's left edge. Characters 33..126
// carry the font's glyphs, 32 is an empty glyph that advances, every other code (the newline
// included) shares one empty record that neither draws nor advances. Kerning only keeps the
// pairs that widen, since the format's advances are unsigned.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tool_files.h"

namespace {

const int kFirstCode = 32;
const int kLastCode = 126;
const size_t kRecordBase = 518;

struct font_settings_t {
  std::string output;
  std::string ttf;
  long em_pixels;
  long threshold;
};

struct glyph_t {
  int lead = 0;
  int width = 0;
  int trail = 0;
  std::vector<uint8_t> coverage;  // width x height, row by row
  std::vector<uint8_t> kerns;     // pairs {next, extra}
};

bool fail(const std::string& message) {
  std::fprintf(stderr, "launcher_font: %s\n", message.c_str());
  return false;
}

int clamp_byte(int v) {
  return v < 0 ? 0 : (v > 255 ? 255 : v);
}

// Rasterises one printable character into a glyph of the shared cell height. The glyph is
// placed on the pixel grid at its rounded left bearing, empty columns trimmed away, so that
// lead + trail is the rounded advance (lead = blank columns before the ink).
glyph_t render_glyph(const stbtt_fontinfo& info, float scale, int code, int height, int ascent_rows,
                     int threshold) {
  glyph_t glyph;
  int advance = 0, bearing = 0;
  stbtt_GetCodepointHMetrics(&info, code, &advance, &bearing);
  const int advance_px = (int)std::lround(advance * scale);

  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetCodepointBitmapBox(&info, code, scale, scale, &x0, &y0, &x1, &y1);
  const int box_w = x1 - x0;
  const int box_h = y1 - y0;
  std::vector<uint8_t> box;
  if (box_w > 0 && box_h > 0) {
    box.assign((size_t)box_w * box_h, 0);
    stbtt_MakeCodepointBitmap(&info, box.data(), box_w, box_h, box_w, scale, scale, code);
  }

  // Ink columns of the box, after the threshold and the cell's vertical clip.
  int first = box_w, last = -1;
  for (int r = 0; r < box_h; ++r) {
    const int row = ascent_rows + y0 + r;
    if (row < 0 || row >= height) continue;
    for (int k = 0; k < box_w; ++k) {
      if (box[(size_t)r * box_w + k] >= threshold) {
        if (k < first) first = k;
        if (k > last) last = k;
      }
    }
  }
  if (last < first) {
    glyph.trail = clamp_byte(advance_px);
    return glyph;
  }
  glyph.width = last - first + 1;
  glyph.lead = clamp_byte(x0 + first);
  // The renderer does not step over the glyph's columns: trail is the rest of the advance
  // counted from the glyph's left edge.
  glyph.trail = clamp_byte(advance_px - glyph.lead);
  glyph.coverage.assign((size_t)glyph.width * height, 0);
  for (int r = 0; r < box_h; ++r) {
    const int row = ascent_rows + y0 + r;
    if (row < 0 || row >= height) continue;
    for (int k = 0; k < glyph.width; ++k) {
      if (box[(size_t)r * box_w + first + k] >= threshold) {
        glyph.coverage[(size_t)row * glyph.width + k] = 255;
      }
    }
  }
  return glyph;
}

void put_u16(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  out[at] = (uint8_t)(v & 0xFF);
  out[at + 1] = (uint8_t)(v >> 8);
}

bool build_font(const font_settings_t& s, const std::string& ttf_folder,
                std::vector<uint8_t>& out) {
  std::vector<uint8_t> ttf;
  const std::string ttf_path = ttf_folder + "/" + s.ttf;
  if (!tool_read_file(ttf_path, ttf) || ttf.empty()) return fail("cannot read " + ttf_path);
  stbtt_fontinfo info;
  const int offset = stbtt_GetFontOffsetForIndex(ttf.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&info, ttf.data(), offset)) {
    return fail(ttf_path + " is not a TrueType font");
  }
  const float scale = stbtt_ScaleForMappingEmToPixels(&info, (float)s.em_pixels);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  const int ascent_rows = (int)std::ceil(ascent * scale);
  const int height = ascent_rows + (int)std::ceil(-descent * scale);
  if (ascent_rows < 1 || ascent_rows > 255 || height < 1 || height > 255) {
    return fail(s.output + ": the cell height does not fit a byte");
  }

  std::vector<glyph_t> glyphs(kLastCode - kFirstCode + 1);
  for (int c = kFirstCode; c <= kLastCode; ++c) {
    glyph_t& g = glyphs[c - kFirstCode];
    g = render_glyph(info, scale, c, height, ascent_rows, (int)s.threshold);
    if (g.width > 255) return fail(s.output + ": a glyph is wider than 255 columns");
    for (int next = kFirstCode; next <= kLastCode; ++next) {
      const int extra = (int)std::lround(stbtt_GetCodepointKernAdvance(&info, c, next) * scale);
      if (extra > 0 && g.kerns.size() / 2 < 255) {
        g.kerns.push_back((uint8_t)next);
        g.kerns.push_back((uint8_t)clamp_byte(extra));
      }
    }
  }

  out.assign(kRecordBase, 0);
  out[0] = 'O';
  out[1] = 'F';
  out[2] = 'N';
  out[3] = 'T';
  out[4] = (uint8_t)height;
  out[5] = (uint8_t)ascent_rows;
  // The shared empty record first, then one record per printable character.
  const size_t empty_record = 0;
  out.insert(out.end(), {0, 0, 0, 0});
  for (int c = 0; c < 256; ++c) put_u16(out, 6 + 2 * c, (uint32_t)empty_record);
  for (int c = kFirstCode; c <= kLastCode; ++c) {
    const glyph_t& g = glyphs[c - kFirstCode];
    const size_t at = out.size() - kRecordBase;
    if (at > 0xFFFF) return fail(s.output + ": glyph records pass the 16-bit offset range");
    put_u16(out, 6 + 2 * c, (uint32_t)at);
    out.push_back((uint8_t)g.lead);
    out.push_back((uint8_t)g.width);
    out.insert(out.end(), g.coverage.begin(), g.coverage.end());
    out.push_back((uint8_t)g.trail);
    out.push_back((uint8_t)(g.kerns.size() / 2));
    out.insert(out.end(), g.kerns.begin(), g.kerns.end());
  }
  return true;
}

bool parse_settings(const std::string& path, std::vector<font_settings_t>& fonts) {
  std::vector<uint8_t> bytes;
  if (!tool_read_file(path, bytes)) return fail("cannot read " + path);
  for (const tool_line_t& line : tool_split_lines(std::string(bytes.begin(), bytes.end()))) {
    font_settings_t s;
    const std::string where = path + ":" + std::to_string(line.number) + ": ";
    if (line.words.size() != 4) {
      return fail(where + "expected <output> <ttf> <em pixels> <threshold>");
    }
    s.output = line.words[0];
    s.ttf = line.words[1];
    if (!tool_parse_int(line.words[2], 4, 128, s.em_pixels)) {
      return fail(where + "em size must be 4..128 pixels");
    }
    if (!tool_parse_int(line.words[3], 1, 255, s.threshold)) {
      return fail(where + "threshold must be 1..255");
    }
    if (s.output.find('/') != std::string::npos || s.ttf.find('/') != std::string::npos) {
      return fail(where + "names are plain file names");
    }
    fonts.push_back(s);
  }
  if (fonts.empty()) return fail(path + " names no font");
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: launcher_font <settings.txt> <ttf folder> <output folder>\n");
    return 1;
  }
  std::vector<font_settings_t> fonts;
  if (!parse_settings(argv[1], fonts)) return 1;
  for (const font_settings_t& s : fonts) {
    std::vector<uint8_t> file;
    if (!build_font(s, argv[2], file)) return 1;
    const std::string out_path = std::string(argv[3]) + "/" + s.output;
    if (!tool_write_file(out_path, file)) {
      fail("cannot write " + out_path);
      return 1;
    }
  }
  return 0;
}
