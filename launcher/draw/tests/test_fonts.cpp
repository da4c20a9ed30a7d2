/*
 * Packs hand-drawn glyphs into a bitmap font's byte layout: a 518-byte head, then glyph records
 * found through 16-bit offsets in that head. build_font writes the layout and font_record_at reads
 * the same offset table, so the two must change together. sample_font passes build_font a fixed
 * glyph set, while fnv1a stands apart and reduces bytes to one number.
 */
#include "test_fonts.h"

std::vector<uint8_t> build_font(uint8_t glyph_height, uint8_t baseline_offset,
                                const std::vector<test_glyph>& glyphs) {
  // 4 tag bytes, 2 metric bytes and 256 two-byte offsets make 518. Offsets start at 0, which
  // selects the empty record.
  std::vector<uint8_t> bytes(518, 0);
  bytes[0] = 'T';
  bytes[1] = 'F';
  bytes[2] = 'N';
  bytes[3] = 'T';
  bytes[4] = glyph_height;
  bytes[5] = baseline_offset;
  // The shared empty record at offset 0.
  bytes.insert(bytes.end(), {0, 0, 0, 0});
  for (const test_glyph& g : glyphs) {
    size_t offset = bytes.size() - 518;
    // Low byte first, counted from the end of the head. In sample_font 'A' gets 4 and 'B' gets 25,
    // since A's record takes 21 bytes. Codes must be 0..255 and offsets below 65536.
    bytes[6 + 2 * g.code] = (uint8_t)(offset & 0xFF);
    bytes[7 + 2 * g.code] = (uint8_t)(offset >> 8);
    bytes.push_back(g.lead);
    bytes.push_back(g.width);
    // One byte per pixel, row by row. Short drawings are padded with blanks, which keeps the trail
    // byte in its place.
    for (size_t i = 0; i < (size_t)g.width * glyph_height; ++i) {
      bytes.push_back(i < g.rows.size() && g.rows[i] == '#' ? 0xFF : 0);
    }
    bytes.push_back(g.trail);
    bytes.push_back((uint8_t)g.kerning.size());
    for (const auto& pair : g.kerning) {
      bytes.push_back(pair.first);
      bytes.push_back(pair.second);
    }
  }
  return bytes;
}

size_t font_record_at(const std::vector<uint8_t>& font, int code) {
  return 518 + (size_t)(font[6 + 2 * code] | (font[7 + 2 * code] << 8));
}

std::vector<uint8_t> sample_font() {
  return build_font(5, 4,
                    {
                        {'A',
                         0,
                         3,
                         ".#."
                         "#.#"
                         "###"
                         "#.#"
                         "#.#",
                         4,
                         {{'B', 1}}},
                        {'B',
                         0,
                         3,
                         "##."
                         "#.#"
                         "##."
                         "#.#"
                         "##.",
                         4,
                         {}},
                        {'C',
                         0,
                         3,
                         ".##"
                         "#.."
                         "#.."
                         "#.."
                         ".##",
                         4,
                         {}},
                        {'1',
                         0,
                         3,
                         ".#."
                         "##."
                         ".#."
                         ".#."
                         "###",
                         4,
                         {}},
                        {'2',
                         0,
                         3,
                         "##."
                         "..#"
                         ".#."
                         "#.."
                         "###",
                         4,
                         {}},
                        {' ', 0, 0, "", 3, {}},
                    });
}

uint32_t fnv1a(const uint8_t* bytes, size_t size) {
  uint32_t h = 2166136261u;
  for (size_t i = 0; i < size; ++i) {
    // XOR comes before the multiply, which wraps modulo 2^32; size 0 returns the start value.
    h ^= bytes[i];
    h *= 16777619u;
  }
  return h;
}
