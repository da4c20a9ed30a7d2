/*
 * Measures and draws text from the font's glyph and kerning tables, which the loading code fills
 * beforehand. Each walk moves a 64-bit pen from character to character. The single-line methods
 * include kerning in every advance, while the wrapped drawing leaves it out. Line breaks depend on
 * WordFits, which looks ahead from a space to the end of the next word, and centring uses
 * GetLineWidth to find where a line starts. A size of 0 marks a font that is not loaded, and the
 * methods test it before they use the tables.
 */
#include "Font.h"

#include "Bitmap.h"
#include "Bitmap_RLE8.h"
#include "StandardLibrary.h"

namespace {

// Pens are summed in 64 bits so that no advance a font file may hold overflows; they are
// handed on clamped to 32 bits.
int32_t Clamp32(int64_t value) {
  if (value > INT32_MAX) {
    return INT32_MAX;
  }
  if (value < INT32_MIN) {
    return INT32_MIN;
  }
  return static_cast<int32_t>(value);
}

int Code(const char* text, int index) {
  // The cast gives the same code whether plain char is signed or not: byte 200 becomes -56, which
  // GetGlyph and GetKerning turn away with their tests for codes below 0.
  return static_cast<signed char>(text[index]);
}

bool IsSpaceLike(int code) {
  return code >= 3 && code <= 32;
}

const int kLineFeed = 10;

}  // namespace

Font::Font()
    : size(0), lineSpacing(0), reserved(0), layerCount(0), drawnLayers(0), layerFiles(64) {}

Font::Font(const Filename& name) : Font() {
  Load(name);
}

// The glyphs hold plain pointers to their cels, so each cel is deleted here. Picture names can
// still be present when a definition was read without cutting its layers.
Font::~Font() {
  for (Glyph& glyph : glyphs) {
    for (int i = 0; i < glyph.layers.GetCount(); i++) {
      delete glyph.layers.Get(i);
    }
  }
  ClearLayerFiles();
}

void Font::ClearLayerFiles() {
  for (int i = 0; i < layerFiles.GetCount(); i++) {
    StandardLibrary::Free(layerFiles.Get(i));
  }
  // A fresh array drops the freed pointers, so the destructor's call after Load does not free them
  // a second time.
  layerFiles = Array<char*>(64);
}

const Glyph& Font::GetGlyph(int code) const {
  // Static because the returned reference must outlive the call.
  static const Glyph empty;
  if (size == 0 || code < 0 || code > 255) {
    return empty;
  }
  return glyphs[code];
}

int Font::GetKerning(int first, int second) const {
  if (size == 0 || first < 0 || first > 255 || second < 0 || second > 255) {
    return 0;
  }
  const KerningPair& pair = kerning[first];
  // The slot is chosen by the first code alone, so both codes must be compared. If the slot of 'A'
  // holds 'V' with -2, the pair A, V gives -2 and A, T gives 0.
  if (pair.first != first || pair.second != second) {
    return 0;
  }
  return pair.amount;
}

int Font::KerningBefore(const char* text, int index) const {
  // The index test keeps the first character from reading text[-1].
  return index > 0 ? GetKerning(Code(text, index - 1), Code(text, index)) : 0;
}

void Font::GetTextSize(const char* text, int letterSpacing, int* width, int* height) const {
  int64_t w = 0;
  int64_t h = 0;
  if (size != 0 && text) {
    for (int j = 0; text[j]; j++) {
      // Widening the first operand makes the whole sum 64-bit. Two glyphs of spacing 8 with
      // kerning -1 between them and letter spacing 2 give 10 + 9 = 19.
      w += int64_t(KerningBefore(text, j)) + GetGlyph(Code(text, j)).spacing + letterSpacing;
    }
    h = int64_t(lineSpacing) + 1;
  }
  if (width) {
    *width = Clamp32(w);
  }
  if (height) {
    *height = Clamp32(h);
  }
}

bool Font::WordFits(const char* text, int pen, int limit, int letterSpacing) const {
  if (size == 0 || !text) {
    return false;
  }
  int64_t p = pen;
  for (int j = 0; text[j] && !IsSpaceLike(Code(text, j)); j++) {
    p += int64_t(KerningBefore(text, j)) + GetGlyph(Code(text, j)).spacing + letterSpacing;
    // Reaching the limit exactly already fails: from pen 90 with limit 100, two glyphs of spacing
    // 5 end at 100 and do not fit. Testing after each character also rejects a word that a later
    // negative advance would bring back.
    if (p >= limit) {
      return false;
    }
  }
  // This decides the case of an empty word, as between two spaces or at the end of the text: it
  // fits while the pen itself is before the limit.
  return p < limit;
}

// The sum omits kerning because the pen in RenderWrappedLines does too. The character that ends
// the line adds nothing to the width.
int Font::GetLineWidth(const char* text, int pen, int limit, int letterSpacing) const {
  if (!text) {
    return 0;
  }
  int64_t p = pen;
  int64_t width = 0;
  for (int j = 0; text[j]; j++) {
    const int c = Code(text, j);
    if (c == kLineFeed || p >= limit ||
        (IsSpaceLike(c) && !WordFits(text + j + 1, Clamp32(p), limit, letterSpacing))) {
      break;
    }
    const int64_t advance = int64_t(letterSpacing) + GetGlyph(c).spacing;
    p += advance;
    width += advance;
  }
  return Clamp32(width);
}

void Font::GetWrappedTextSize(const char* text, int wrapWidth, int letterSpacing,
                              int lineSpacingExtra, int* width, int* height) const {
  int64_t w = 0;
  int64_t h = 0;
  if (size != 0) {
    int64_t lines = 0;
    int64_t pen = 0;
    // A null text in a loaded font skips the loop and is measured as one line.
    for (int j = 0; text && text[j]; j++) {
      const int c = Code(text, j);
      if (c == kLineFeed || pen >= wrapWidth) {
        lines++;
        pen = 0;
      }
      if (!IsSpaceLike(c) || WordFits(text + j + 1, Clamp32(pen), wrapWidth, letterSpacing)) {
        // At the start of a line, codes below 33 add no width, so leading spaces do not push the
        // first word along.
        if (!(pen == 0 && c < 33)) {
          pen += int64_t(KerningBefore(text, j)) + GetGlyph(c).spacing + letterSpacing;
        }
      } else {
        lines++;
        pen = 0;
      }
    }
    w = wrapWidth;
    // The count holds breaks, hence the + 1: two breaks at size 16 with 4 extra give 3 x 20 = 60.
    h = (lines + 1) * (int64_t(size) + lineSpacingExtra);
  }
  if (width) {
    *width = Clamp32(w);
  }
  if (height) {
    *height = Clamp32(h);
  }
}

void Font::Render(Bitmap* target, int x, int y, const char* text, int letterSpacing, uint16_t color,
                  uint8_t alpha) const {
  if (size == 0 || !text || !target) {
    return;
  }
  // Layers form the outer loop so that a glyph's lower layer cannot cover its neighbour's upper
  // one. The pen restarts at x each time to keep the layers aligned.
  for (int i = 0; i < drawnLayers; i++) {
    int64_t pen = x;
    for (int j = 0; text[j]; j++) {
      const Glyph& glyph = GetGlyph(Code(text, j));
      const int k = KerningBefore(text, j);
      if (!glyph.blank && i < glyph.layers.GetCount()) {
        glyph.layers.Get(i)->Blit(target, Clamp32(pen + k + glyph.xoffset),
                                  Clamp32(int64_t(y) + glyph.yoffset), color, alpha,
                                  Transformation::None, false);
      }
      // The kerning shifted this glyph's blit and must stay in the pen as well, or the next glyphs
      // would not follow. Glyphs that draw nothing in this layer still advance.
      pen += int64_t(k) + glyph.spacing + letterSpacing;
    }
  }
}

void Font::RenderWrapped(Bitmap* target, int x, int y, const char* text, int maxCharacters,
                         int wrapWidth, int letterSpacing, int lineSpacingExtra, uint16_t color,
                         uint8_t alpha) const {
  RenderWrappedLines(target, x, y, text, maxCharacters, wrapWidth, letterSpacing, lineSpacingExtra,
                     color, alpha, false);
}

void Font::RenderWrappedCentred(Bitmap* target, int x, int y, const char* text, int maxCharacters,
                                int wrapWidth, int letterSpacing, int lineSpacingExtra,
                                uint16_t color, uint8_t alpha) const {
  RenderWrappedLines(target, x, y, text, maxCharacters, wrapWidth, letterSpacing, lineSpacingExtra,
                     color, alpha, true);
}

void Font::RenderWrappedLines(Bitmap* target, int x, int y, const char* text, int maxCharacters,
                              int wrapWidth, int letterSpacing, int lineSpacingExtra,
                              uint16_t color, uint8_t alpha, bool centred) const {
  if (size == 0 || !text || !target) {
    return;
  }
  // The limit is a target coordinate, not a width: x 20 with wrapWidth 100 gives 120.
  const int limit = Clamp32(int64_t(x) + wrapWidth);
  // Where a line drawn from lineText starts.
  auto lineStart = [&](const char* lineText) -> int64_t {
    if (!centred) {
      return x;
    }
    const int w = GetLineWidth(lineText, x, limit, letterSpacing);
    return int64_t(x) + (int64_t(wrapWidth) - w) / 2;
  };
  for (int i = 0; i < drawnLayers; i++) {
    int64_t pen = lineStart(text);
    int64_t lineY = y;
    // The count restarts for each layer so that all layers stop at the same character. A negative
    // count never reaches 0 and is never lowered, so it sets no limit.
    int left = maxCharacters;
    for (int j = 0; text[j]; j++) {
      const int c = Code(text, j);
      const bool lineFeed = c == kLineFeed;
      const bool atLimit = pen >= limit;
      if (lineFeed || atLimit ||
          (IsSpaceLike(c) && !WordFits(text + j + 1, Clamp32(pen), limit, letterSpacing))) {
        // The breaking character is not drawn; a line cut at the limit is measured from it.
        pen = lineStart(!lineFeed && atLimit ? text + j : text + j + 1);
        // The line step uses size and the caller's extra, not the font's own lineSpacing: size 16
        // with 4 extra moves from y 10 to 30.
        lineY += int64_t(lineSpacingExtra) + size;
        continue;
      }
      // Without centring, codes below 33 are skipped while the pen is still at x, and neither move
      // it nor use up the count.
      if ((centred || pen != x || c >= 33) && left != 0) {
        const Glyph& glyph = GetGlyph(c);
        if (!glyph.blank && i < glyph.layers.GetCount()) {
          glyph.layers.Get(i)->Blit(target, Clamp32(pen + glyph.xoffset),
                                    Clamp32(lineY + glyph.yoffset), color, alpha,
                                    Transformation::None, false);
        }
        pen += int64_t(letterSpacing) + glyph.spacing;
        // Blank glyphs count as well: with 3 characters allowed, "a bc" on one line shows a, the
        // space and b.
        if (left > 0) {
          left--;
        }
      }
    }
  }
}
