#ifndef ZELMO_FONT_H
#define ZELMO_FONT_H

#include <cstdint>

#include "Array.h"
#include "Filename.h"
#include "StringId.h"
#include "XmlListener.h"

class Asset;
class Bitmap;
class Bitmap_RLE8;

// One character of a Font: its advance, its rectangle in the layer pictures of an XML
// definition, the offset of its cels from the pen, and one Bitmap_RLE8 cel per font layer
// (owned by the font). A blank glyph draws nothing but still advances.
struct Glyph {
  int32_t ascii;
  int32_t spacing;
  int32_t x;
  int32_t y;
  int32_t width;
  int32_t height;
  int32_t xoffset;
  int32_t yoffset;
  bool blank;
  Array<Bitmap_RLE8*> layers;

  Glyph()
      : ascii(0),
        spacing(0),
        x(0),
        y(0),
        width(0),
        height(0),
        xoffset(0),
        yoffset(0),
        blank(false),
        layers(64) {}
};

// Pixels added before second when it follows first. Codes are kept as signed 8-bit values.
struct KerningPair {
  int8_t first;
  int8_t second;
  int32_t amount;
  KerningPair() : first(0), second(0), amount(0) {}
};

// A bitmap font of 256 glyphs drawn in layers (an outline under a fill, say), with one
// kerning pair per first character. Fonts are loaded and shared by the OldResourceManager;
// game code holds them through a FontHandle.
//
// Text is zero-terminated 8-bit characters taken as signed values: codes 128 to 255 find the
// empty glyph (no advance, nothing drawn) and never kern. Codes 3 to 32 (line-feed among
// them) are space-like and break lines when wrapping. A font of size 0 is empty: every text
// measures 0 and draws nothing. Readers report no errors: whatever cannot be read leaves the
// font empty or the fields at what could be read.
class Font : public XmlListener {
 public:
  enum { kGlyphCount = 256 };

  Font();
  explicit Font(const Filename& name);
  ~Font() override;

  int GetSize() const { return size; }
  int GetLineSpacing() const { return lineSpacing; }
  StringId GetName() const { return name; }
  int GetLayerCount() const { return layerCount; }
  // The glyph of code 0 to 255 of a loaded font; otherwise a shared glyph that is all zero.
  const Glyph& GetGlyph(int code) const;
  // The amount kept for exactly (first, second), else 0.
  int GetKerning(int first, int second) const;

  // width = the advances, kerning and letter spacing of every character (the letter spacing
  // counted after the last one too); height = the line spacing + 1. (0, 0) for an empty
  // font or a null text.
  void GetTextSize(const char* text, int letterSpacing, int* width, int* height) const;
  // (wrapWidth, lines x (size + lineSpacing)) of the text wrapped at wordbreaks within
  // wrapWidth pixels; (0, 0) for an empty font.
  void GetWrappedTextSize(const char* text, int wrapWidth, int letterSpacing, int lineSpacing,
                          int* width, int* height) const;

  // Blits the text with its top-left pen at (x, y); every layer over all glyphs of the layer
  // before it.
  void Render(Bitmap* target, int x, int y, const char* text, int letterSpacing, uint16_t color,
              uint8_t alpha) const;
  // The text wrapped within wrapWidth pixels from x, lines lineSpacing + size apart, without
  // kerning. At most maxCharacters characters are drawn (-1: all); a line's leading spaces
  // are skipped and do not count.
  void RenderWrapped(Bitmap* target, int x, int y, const char* text, int maxCharacters,
                     int wrapWidth, int letterSpacing, int lineSpacing, uint16_t color,
                     uint8_t alpha) const;
  // As RenderWrapped, each line centred inside wrapWidth; leading spaces are drawn.
  void RenderWrappedCentred(Bitmap* target, int x, int y, const char* text, int maxCharacters,
                            int wrapWidth, int letterSpacing, int lineSpacing, uint16_t color,
                            uint8_t alpha) const;

  // Names ending in "fnt" (any case) are packed fonts ("ZELMO_FN" + "T" or "FNTRLE8B"), read
  // from an Asset over the name; any other name is an XML definition whose layer pictures lie
  // in the definition's folder.
  void Load(const Filename& name);
  // The XML definition in an asset, without cutting layers (XmlListener's reading).
  using XmlListener::Load;
  // The packed font at the start of the asset, which this opens and closes.
  void LoadFromAsset(Asset& asset);

  // The XML definition: the root element's "name", "size" and "lineSpacing"; its children
  // "Character" and "Layer". Nothing below a child element reaches the font.
  XmlListener* OnElement(StringId elementName, const XmlAttributes& attributes) override;
  void OnAttribute(StringId attributeName, const Variant& value) override;

  // Whether the word at text (up to the end or the next space-like character), advanced
  // from pen, ends still before limit; false for an empty font. Used by the wrapping.
  bool WordFits(const char* text, int pen, int limit, int letterSpacing) const;
  // The width of the line that starts at text when drawn from pen, up to a line-feed, the
  // limit or a word that does not fit.
  int GetLineWidth(const char* text, int pen, int limit, int letterSpacing) const;

 private:
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  void ReadBody(Asset& asset, bool oldFormat);
  void CutLayers(const char* definitionName);
  void ClearLayerFiles();
  void RenderWrappedLines(Bitmap* target, int x, int y, const char* text, int maxCharacters,
                          int wrapWidth, int letterSpacing, int lineSpacing, uint16_t color,
                          uint8_t alpha, bool centred) const;
  // The kerning before text[index] (0 for the first character).
  int KerningBefore(const char* text, int index) const;

  StringId name;
  int32_t size;
  int32_t lineSpacing;
  int32_t reserved;
  int32_t layerCount;
  // The most layers any glyph has: the layers drawing walks.
  int32_t drawnLayers;
  Glyph glyphs[kGlyphCount];
  KerningPair kerning[kGlyphCount];
  Array<char*> layerFiles;
};

#endif
