#ifndef ZELMO_TESTS_FONTFILES_H
#define ZELMO_TESTS_FONTFILES_H

// Writers of the packed font files, from the format rules, for the font tests and fuzz seeds.

#include <string>
#include <vector>

#include "SpriteTestSupport.h"

namespace sprites {

struct GlyphRecord {
  int ascii, spacing, x, y, width, height, xoffset, yoffset;
  bool blank;               // old format only
  std::vector<Bytes> cels;  // one Bitmap_RLE8 block per layer
};

struct KerningRecord {
  uint8_t first, second;
  int32_t amount;
};

inline void PutName(Bytes& out, const std::string& name) {
  PutU32(out, static_cast<uint32_t>(name.size()));
  out.insert(out.end(), name.begin(), name.end());
}

inline void PutGlyphFields(Bytes& out, const GlyphRecord& g, bool old) {
  for (int v : {g.ascii, g.spacing, g.x, g.y, g.width, g.height, g.xoffset}) PutI32(out, v);
  PutI32(out, old ? -g.yoffset : g.yoffset);
}

// "FNTRLE8B": every glyph carries all its layers, then the kerning records.
inline Bytes CurrentFont(const std::string& name, int size, int lineSpacing, int layerCount,
                         const std::vector<GlyphRecord>& glyphs,
                         const std::vector<KerningRecord>& kerning, uint32_t version = 0) {
  Bytes out;
  PutText(out, "FNTRLE8B");
  PutU32(out, version);
  PutName(out, name);
  PutI32(out, size);
  PutI32(out, lineSpacing);
  PutI32(out, 77);  // reserved
  PutI32(out, layerCount);
  PutU32(out, static_cast<uint32_t>(glyphs.size()));
  for (const GlyphRecord& g : glyphs) {
    PutGlyphFields(out, g, false);
    for (const Bytes& cel : g.cels) out = out + cel;
  }
  PutU32(out, static_cast<uint32_t>(kerning.size()));
  for (const KerningRecord& k : kerning) {
    PutU8(out, k.first);
    PutU8(out, k.second);
    PutI32(out, k.amount);
  }
  return out;
}

// "ZELMO_FN" + "T": the vertical offset stored negated, a blank byte, cels only when not blank,
// no kerning.
inline Bytes OldFont(const std::string& name, int size, int lineSpacing, int layerCount,
                     const std::vector<GlyphRecord>& glyphs, char further = 'T') {
  Bytes out;
  PutText(out, "ZELMO_FN");
  PutU8(out, static_cast<uint8_t>(further));
  PutU32(out, 0);
  PutName(out, name);
  PutI32(out, size);
  PutI32(out, lineSpacing);
  PutI32(out, layerCount);
  PutU32(out, static_cast<uint32_t>(glyphs.size()));
  for (const GlyphRecord& g : glyphs) {
    PutGlyphFields(out, g, true);
    PutU8(out, g.blank ? 1 : 0);
    if (!g.blank)
      for (const Bytes& cel : g.cels) out = out + cel;
  }
  return out;
}

}  // namespace sprites

#endif
