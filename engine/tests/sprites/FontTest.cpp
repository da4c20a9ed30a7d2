/*
 * Checks fonts from the file bytes to the drawn pixels. Most tests write a packed font in memory,
 * load it through LoadBytes and then ask for glyph fields, measure text or draw it into a small
 * bitmap that Row turns into a string. The measuring and drawing tests lean on one small font
 * whose advances are short enough to add up by hand. The last group goes through the fake file
 * system and the resource manager, for XML definitions, the choice of reader by name and the
 * sharing of fonts between handles.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Bitmap_16bit.h"
#include "Bitmap_RLE8.h"
#include "Font.h"
#include "FontFiles.h"
#include "FontHandle.h"
#include "PixelColor.h"
#include "StaticBuffer.h"

using namespace sprites;

namespace {

const uint16_t kRed = 0xF800;
const uint16_t kGreen = 0x07E0;

// The buffer and the asset live only for this call while the font is used long after it, so the
// font must hold nothing that points into them.
void LoadBytes(Font& font, const Bytes& file) {
  StaticBuffer buffer(file.data(), static_cast<int32_t>(file.size()));
  Asset asset(&buffer);
  font.LoadFromAsset(asset);
}

// Makes a glyph that is not blank and leaves its rectangle at 0. The packed file brings finished
// cels, so drawing and measuring in these tests rest on the cels, the spacing and the offsets
// alone.
GlyphRecord Glyph1(int ascii, int spacing, std::vector<Bytes> cels, int xoffset = 0,
                   int yoffset = 0) {
  return GlyphRecord{ascii, spacing, 0, 0, 0, 0, xoffset, yoffset, false, std::move(cels)};
}

// One layer: A is a 3 x 2 block, V a 2 x 2 block, W a 1 x 1 dot, a to d dots, the space an
// empty cel. Kerning: A before V takes 2 pixels back.
std::unique_ptr<Font> TestFont(std::vector<KerningRecord> kerning = {{'A', 'V', -2}}) {
  const Bytes dot = Rle8Block({"#"}, kRed);
  std::vector<GlyphRecord> glyphs = {
      Glyph1('A', 4, {Rle8Block({"###", "###"}, kRed)}),
      Glyph1('V', 5, {Rle8Block({"##", "##"}, kRed)}),
      Glyph1('W', 6, {dot}),
      Glyph1(' ', 2, {Rle8Block({"."}, kRed)}),
      Glyph1('\n', 0, {Rle8Block({"."}, kRed)}),
  };
  // The dots are 1 pixel wide but advance by 2, so a run of these letters draws as "#.#." and each
  // pen position can be read off the row.
  for (char c = 'a'; c <= 'd'; c++) glyphs.push_back(Glyph1(c, 2, {dot}));
  auto font = std::make_unique<Font>();
  // Size 8, line spacing 9, one layer. The file has no cel count per glyph, so the layer count
  // here must match the number of cels each record carries, or the records after it are read from
  // the wrong place.
  LoadBytes(*font, CurrentFont("Test", 8, 9, 1, glyphs, kerning));
  return font;
}

// Gives one row of the bitmap as text, with '#' where the pixel has exactly this colour and '.'
// elsewhere. Asking for colour 0 therefore marks the pixels that are still black.
std::string Row(Bitmap& bitmap, int y, uint16_t colour) {
  return ColourRows(bitmap, colour)[y];
}

TEST(FontFile, CurrentFormatFillsTheFont) {
  std::unique_ptr<Font> font = TestFont();
  // The file says "Test"; the names match because a StringId takes no notice of case.
  EXPECT_EQ(font->GetName(), StringId("test"));
  EXPECT_EQ(font->GetSize(), 8);
  EXPECT_EQ(font->GetLineSpacing(), 9);
  const Glyph& a = font->GetGlyph('A');
  EXPECT_EQ(a.ascii, 'A');
  EXPECT_EQ(a.spacing, 4);
  EXPECT_FALSE(a.blank);
  ASSERT_EQ(a.layers.GetCount(), 1);
  EXPECT_EQ(a.layers.Get(0)->GetWidth(Transformation::None), 3);
  EXPECT_EQ(font->GetKerning('A', 'V'), -2);
  EXPECT_EQ(font->GetKerning('V', 'A'), 0);
  // Outside the codes and on an empty font: the shared empty glyph.
  EXPECT_EQ(font->GetGlyph(256).spacing, 0);
  // -56 is what the byte 200 becomes in a signed char, so text above code 127 can arrive as such
  // an index.
  EXPECT_EQ(font->GetGlyph(-56).layers.GetCount(), 0);
  Font empty;
  EXPECT_EQ(empty.GetGlyph('A').spacing, 0);
}

TEST(FontFile, RecordsOutsideTheCodesAreReadWhollyAndDropped) {
  // The two records that are dropped stand before 'B' and bring cels of their own. Those bytes
  // must still be read past, or 'B' would start in the middle of a block.
  std::vector<GlyphRecord> glyphs = {
      Glyph1(300, 9, {Rle8Block({"##", "##"}, kRed)}),
      Glyph1(-1, 9, {Rle8Block({"#"}, kRed)}),
      Glyph1('B', 3, {Rle8Block({"#"}, kGreen)}),
  };
  Font font;
  LoadBytes(font, CurrentFont("", 5, 0, 1, glyphs,
                              {{'A', 'V', -2}, {'A', 'W', -1}, {200, 'A', 7}, {'B', 200, 3}}));
  EXPECT_EQ(font.GetName(), StringId());
  EXPECT_EQ(font.GetGlyph('B').spacing, 3);
  EXPECT_EQ(font.GetGlyph('B').layers.GetCount(), 1);
  // 300 & 255 is 44: the code must not be cut to a byte and land on another glyph.
  EXPECT_EQ(font.GetGlyph(300 & 255).spacing, 0);
  // A later record for the same first character wins.
  EXPECT_EQ(font.GetKerning('A', 'V'), 0);
  // A first character keeps one kerning pair, so the record for 'W' has replaced the one for 'V'.
  EXPECT_EQ(font.GetKerning('A', 'W'), -1);
  // Codes above 127 never kern: as first the record is dropped, as second it never matches.
  EXPECT_EQ(font.GetKerning(200, 'A'), 0);
  EXPECT_EQ(font.GetKerning('B', 200), 0);
}

TEST(FontFile, OldFormatNegatesTheOffsetAndSkipsBlankCels) {
  // The space has no cel in the file, only its blank byte. A reader that expected one would take
  // the record of 'B' for picture data, so the checks on 'B' also show that the place in the file
  // was kept.
  std::vector<GlyphRecord> glyphs = {
      GlyphRecord{'A', 4, 1, 2, 3, 4, 6, 5, false, {Rle8Block({"#"}, kRed)}},
      GlyphRecord{' ', 3, 0, 0, 0, 0, 0, 0, true, {}},
      GlyphRecord{'B', 2, 0, 0, 0, 0, 0, -7, false, {Rle8Block({"#"}, kRed)}},
  };
  Font font;
  LoadBytes(font, OldFont("Old", 6, 7, 1, glyphs));
  EXPECT_EQ(font.GetSize(), 6);
  EXPECT_EQ(font.GetLineSpacing(), 7);
  const Glyph& a = font.GetGlyph('A');
  EXPECT_EQ(a.yoffset, 5);  // stored as -5
  EXPECT_EQ(a.xoffset, 6);
  EXPECT_EQ(a.height, 4);
  EXPECT_TRUE(font.GetGlyph(' ').blank);
  EXPECT_EQ(font.GetGlyph(' ').layers.GetCount(), 0);
  // Stored as 7 and negated again on reading.
  EXPECT_EQ(font.GetGlyph('B').yoffset, -7);
  EXPECT_EQ(font.GetGlyph('B').layers.GetCount(), 1);
}

// The layer count is the file's, also where no glyph carries all of those layers.
TEST(FontFile, TheLayerCountIsTheFilesOwn) {
  std::vector<GlyphRecord> blanks = {GlyphRecord{' ', 3, 0, 0, 0, 0, 0, 0, true, {}}};
  std::vector<GlyphRecord> one = {Glyph1('A', 4, {Rle8Block({"#"}, kRed), Rle8Block({"#"}, kRed)})};
  // In the first row the blank glyph brings no cel, so the 3 can come only from the header. A
  // negative count is taken as 0.
  const struct {
    const char* name;
    Bytes file;
    int layers;
  } cases[] = {
      {"old, every glyph blank", OldFont("o", 6, 7, 3, blanks), 3},
      {"current, two of two", CurrentFont("c", 6, 7, 2, one, {}), 2},
      {"current, no glyphs", CurrentFont("c", 6, 7, 4, {}, {}), 4},
      {"negative", CurrentFont("c", 6, 7, -2, {}, {}), 0},
  };
  for (const auto& c : cases) {
    Font font;
    LoadBytes(font, c.file);
    EXPECT_EQ(font.GetLayerCount(), c.layers) << c.name;
  }
}

TEST(FontFile, FilesThatAreNotFontsLeaveItEmpty) {
  std::vector<GlyphRecord> glyphs = {Glyph1('A', 4, {Rle8Block({"#"}, kRed)})};
  // In order: a wrong ninth character after the old magic, a version other than 0, a picture file,
  // a magic cut short and no bytes at all. Each must leave the font as it was made, with size 0
  // and no glyphs.
  const Bytes notFonts[] = {
      OldFont("x", 6, 7, 1, glyphs, 'X'),
      CurrentFont("x", 6, 7, 1, glyphs, {}, 1),
      PictureFile("ZLM16BIT", Bytes(40, 0)),
      Bytes{'F', 'N', 'T'},
      Bytes{},
  };
  for (const Bytes& file : notFonts) {
    Font font;
    LoadBytes(font, file);
    EXPECT_EQ(font.GetSize(), 0);
    EXPECT_EQ(font.GetGlyph('A').spacing, 0);
  }
}

// Counts and lengths far beyond the data: reading stops where the data ends, quickly and
// without asking for the memory the counts name.
TEST(FontFile, CountsBeyondTheDataStopAtItsEnd) {
  Bytes hugeName;
  PutText(hugeName, "FNTRLE8B");
  PutU32(hugeName, 0);
  // The length claims almost 4 GB where three characters follow; the name becomes those three.
  PutU32(hugeName, 0xFFFFFFF0u);
  PutText(hugeName, "abc");
  Font named;
  LoadBytes(named, hugeName);
  EXPECT_EQ(named.GetName(), StringId("abc"));

  Bytes huge;
  PutText(huge, "FNTRLE8B");
  PutU32(huge, 0);
  PutName(huge, "h");
  // The zero after the size and the line spacing fills the reserved field of the format.
  for (int v : {8, 9, 0, 0x7FFFFFFF}) PutI32(huge, v);  // size ... layer count
  PutU32(huge, 0xFFFFFFFFu);                            // glyph count
  const GlyphRecord g = Glyph1('A', 4, {});
  // One glyph record with a single cel after it, where the header promises 0x7FFFFFFF layers. The
  // font keeps the glyph and the one layer that was really there.
  PutGlyphFields(huge, g, false);
  huge = huge + Rle8Block({"##"}, kRed);
  Font font;
  LoadBytes(font, huge);
  EXPECT_EQ(font.GetSize(), 8);
  EXPECT_EQ(font.GetLayerCount(), 0x7FFFFFFF);  // the file's count stays
  EXPECT_EQ(font.GetGlyph('A').spacing, 4);
  EXPECT_EQ(font.GetGlyph('A').layers.GetCount(), 1);
  // Drawing walks only the layers that exist.
  Bitmap_16bit target(8, 4);
  font.Render(&target, 0, 0, "AAAA", 0, 0xFFFF, 255);
  // Each glyph advances by 4 and draws 2 pixels, so the first two fill the row of 8. The other two
  // start at 8 and 12, outside the bitmap, and are cut off.
  EXPECT_EQ(Row(target, 0, kRed), "##..##..");
}

// One text with the letter spacing to measure it at and the width expected.
struct SizeCase {
  const char* text;
  int letterSpacing;
  int width;
};

TEST(FontMeasure, TextSizeSumsAdvancesKerningAndLetterSpacing) {
  std::unique_ptr<Font> font = TestFont();
  // Letter spacing is added after the last glyph too: "A" with 3 gives 4 + 3 = 7. "AV" is 4 - 2 +
  // 5 = 7, and 9 with a letter spacing of 1. Codes without a glyph add nothing. The text with \xC8
  // is split in two because the 'A' after it would otherwise be read as one more hex digit.
  const SizeCase cases[] = {
      {"", 0, 0},
      {"A", 0, 4},
      {"A", 3, 7},
      {"AV", 0, 7},
      {"AV", 1, 9},
      {"VA", 0, 9},
      {"V\xC8"
       "A",
       0, 9},
      {"\xC8", 0, 0},
      {"a b", 0, 6},
      {"\x01", 0, 0},
      {"AVAV", 0, 4 + 5 - 2 + 4 + 5 - 2},
  };
  for (const SizeCase& c : cases) {
    // Both start at -1, so a result that was never written would show.
    int w = -1, h = -1;
    font->GetTextSize(c.text, c.letterSpacing, &w, &h);
    EXPECT_EQ(w, c.width) << c.text;
    // The height is 10 for every text here, the line spacing of 9 plus 1, even where the width is
    // 0.
    EXPECT_EQ(h, 10) << c.text;
  }
  int w = -1, h = -1;
  font->GetTextSize(nullptr, 0, &w, &h);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
  Font empty;
  empty.GetTextSize("AV", 0, &w, &h);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
  empty.GetWrappedTextSize("AV", 100, 0, 0, &w, &h);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
}

// One text with its wrap width and the number of lines it should take.
struct WrapCase {
  const char* text;
  int wrapWidth;
  int lines;
};

TEST(FontMeasure, WrappedSizeCountsTheLines) {
  std::unique_ptr<Font> font = TestFont({});
  // At width 10 "aaaa aaaa" breaks because the first word and the space already take 8 + 2. Ten
  // letters without a space are 20 pixels, so the word itself is split after five.
  const WrapCase cases[] = {
      {"a b", 100, 1},
      {"aa aa aa", 20, 1},  // 2+2 2 2+2 2 2+2 = 16 pixels
      {"aaaa aaaa", 10, 2},
      {"aaaaaaaaaa", 10, 2},  // a line ends where the pen reaches the width
      {"a\nb", 100, 2},
      {"a\naaaaa", 10, 3},  // the line-feed and then the word that does not fit
      {"", 10, 1},
      {"   a", 100, 1},  // leading spaces add nothing
  };
  for (const WrapCase& c : cases) {
    int w = -1, h = -1;
    // The height is counted with the line spacing passed in, 1, and not with the font's own 9. The
    // width that comes back is the wrap width itself, however short the lines are.
    font->GetWrappedTextSize(c.text, c.wrapWidth, 0, 1, &w, &h);
    EXPECT_EQ(w, c.wrapWidth) << c.text;
    EXPECT_EQ(h, c.lines * (8 + 1)) << c.text;
  }
}

TEST(FontMeasure, WordFitsAndLineWidth) {
  std::unique_ptr<Font> font = TestFont({});
  EXPECT_TRUE(font->WordFits("ab cd", 0, 5, 0));   // 4 < 5
  // The end must lie strictly before the limit: 1 + 4 = 5 does not fit in 5. An empty word follows
  // the same rule, so it fits at 0 but not at 5.
  EXPECT_FALSE(font->WordFits("ab cd", 1, 5, 0));  // reaches 5
  EXPECT_FALSE(font->WordFits("ab", 0, 5, 1));     // 3 + 3
  EXPECT_TRUE(font->WordFits("", 0, 5, 0));
  EXPECT_FALSE(font->WordFits("", 5, 5, 0));
  EXPECT_EQ(font->GetLineWidth("ab cd", 0, 100, 0), 10);
  // The space before the word that does not fit is left out as well, so the width is 4 and not 6.
  EXPECT_EQ(font->GetLineWidth("ab cd", 0, 7, 0), 4);  // "cd" would end at 8
  EXPECT_EQ(font->GetLineWidth("ab\ncd", 0, 100, 0), 4);
  EXPECT_EQ(font->GetLineWidth("AV", 0, 100, 0), 9);  // no kerning here
  Font empty;
  // A font without glyphs fits nothing, however much room there is.
  EXPECT_FALSE(empty.WordFits("a", 0, 100, 0));
}

TEST(FontRender, KerningMovesTheSecondGlyphBack) {
  std::unique_ptr<Font> font = TestFont();
  Bitmap_16bit target(12, 3);
  font->Render(&target, 1, 1, "AV", 0, 0xFFFF, 255);
  EXPECT_EQ(Row(target, 0, kRed), "............");
  // 'A' covers columns 1 to 3 and advances by 4 - 2, so 'V' starts at 3 and ends at 4.
  EXPECT_EQ(Row(target, 1, kRed), ".####.......");  // V over A's third column
  EXPECT_EQ(Row(target, 2, kRed), ".####.......");
  Bitmap_16bit reversed(12, 3);
  font->Render(&reversed, 0, 0, "VA", 0, 0xFFFF, 255);
  // The pair is kerned in one direction only: 'V' advances by its full 5 and 'A' covers columns 5
  // to 7.
  EXPECT_EQ(Row(reversed, 0, kRed), "##...###....");
  Bitmap_16bit high(12, 3);
  font->Render(&high, 0, 0,
               "V\xC8"
               "A",
               0, 0xFFFF, 255);
  // The byte without a glyph neither draws nor moves the pen, so the picture is the same as for
  // "VA".
  EXPECT_EQ(PixelHash(high), PixelHash(reversed));
  Font empty;
  Bitmap_16bit untouched(12, 3);
  empty.Render(&untouched, 0, 0, "AV", 0, 0xFFFF, 255);
  // Row is asked for black here, so a full line of '#' means that nothing was drawn.
  EXPECT_EQ(Row(untouched, 0, 0), "############");
}

TEST(FontRender, EveryLayerLiesOverAllGlyphsOfTheLayerBefore) {
  // The glyph is 3 pixels wide but advances by only 1, so the two copies overlap. Red covers
  // columns 0 to 3, then green goes over 2 and 3.
  std::vector<GlyphRecord> glyphs = {
      Glyph1('x', 1, {Rle8Block({"###"}, kRed), Rle8Block({"..#"}, kGreen)}),
  };
  Font font;
  LoadBytes(font, CurrentFont("L", 4, 4, 2, glyphs, {}));
  Bitmap_16bit target(6, 1);
  font.Render(&target, 0, 0, "xx", 0, 0xFFFF, 255);
  // Glyph by glyph the second red block would cover the first green pixel.
  EXPECT_EQ(Row(target, 0, kRed), "##....");
  EXPECT_EQ(Row(target, 0, kGreen), "..##..");
}

TEST(FontRender, OffsetsModulationAndAlphaReachTheBlit) {
  std::vector<GlyphRecord> glyphs = {Glyph1('o', 3, {Rle8Block({"#"}, 0xFFFF)}, 2, 1)};
  Font font;
  LoadBytes(font, CurrentFont("O", 4, 4, 1, glyphs, {}));
  Bitmap_16bit target(8, 3);
  font.Render(&target, 0, 0, "oo", 0, kGreen, 255);
  // The offsets 2 and 1 put the dots in row 1 at 0 + 2 and 3 + 2. A white cel takes on the
  // modulation colour.
  EXPECT_EQ(Row(target, 1, ModulateColor(0xFFFF, kGreen)), "..#..#..");
  EXPECT_EQ(Row(target, 0, 0), "########");
  Bitmap_16bit faint(8, 3);
  // With alpha 0 the dot leaves no mark, although the glyph and its position are valid.
  font.Render(&faint, 0, 0, "o", 0, 0xFFFF, 0);
  EXPECT_EQ(Row(faint, 1, 0), "########");
}

TEST(FontRender, WrappedTextBreaksLinesAndCountsCharacters) {
  std::unique_ptr<Font> font = TestFont({});
  struct Case {
    const char* text;
    int maxCharacters, wrapWidth;
    const char* line0;
    const char* line1;
  };
  // A maximum of -1 sets no limit, while 0 draws nothing. With width 7 the word "cd" would end at
  // 4 + 2 + 4 = 10 and moves down. In the last row the pen reaches 6 after 'c', so the line breaks
  // at 'd', which is not drawn, and the next line starts with 'a'.
  const Case cases[] = {
      {"ab cd", -1, 100, "#.#...#.#.", ".........."},
      {"ab cd", 3, 100, "#.#.......", ".........."},  // the space uses up the third
      {"ab cd", 0, 100, "..........", ".........."},
      {"ab cd", -1, 7, "#.#.......", "#.#......."},
      {" ab", -1, 100, "#.#.......", ".........."},  // a leading space is skipped
      {"a\nb", -1, 100, "#.........", "#........."},
      {"abcda", -1, 6, "#.#.#.....", "#........."},  // 'd' met at the limit is dropped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Bitmap_16bit target(10, 20);
    font->RenderWrapped(&target, 0, 0, c.text, c.maxCharacters, c.wrapWidth, 0, 2, 0xFFFF, 255);
    EXPECT_EQ(Row(target, 0, kRed), c.line0);
    EXPECT_EQ(Row(target, 10, kRed), c.line1);  // lines size 8 + 2 apart
  }
}

TEST(FontRender, CentredLinesSitInTheMiddleOfTheWrapWidth) {
  std::unique_ptr<Font> font = TestFont({});
  struct Case {
    const char* text;
    int wrapWidth;
    const char* line0;
    const char* line1;
  };
  // A line starts at half the room it leaves: "ab" is 4 wide, so in 10 it starts at 3. In the last
  // row the second line is measured as "da", 4 wide, and starts at (6 - 4) / 2 = 1. As 'd' itself
  // is not drawn, 'a' takes that place.
  const Case cases[] = {
      {"ab", 10, "...#.#....", ".........."},
      {"ab cd", 7, ".#.#......", ".#.#......"},  // (7 - 4) / 2 = 1 on both lines
      {" a", 10, ".....#....", ".........."},    // the space is kept: 4 wide, starts at 3
      {"abcda", 6, "#.#.#.....", ".#........"},  // the second line measured from 'd'
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Bitmap_16bit target(10, 20);
    // The arguments are those of RenderWrapped, with -1 for no character limit and 2 between the
    // lines, so the second line is again found at row 10.
    font->RenderWrappedCentred(&target, 0, 0, c.text, -1, c.wrapWidth, 0, 2, 0xFFFF, 255);
    EXPECT_EQ(Row(target, 0, kRed), c.line0);
    EXPECT_EQ(Row(target, 10, kRed), c.line1);
  }
}

class FontLoading : public EngineTest {
 protected:
  // The font must be one the manager holds, since its entry is used without a check.
  int References(Font* font) { return resources->GetFontEntry(font)->referenceCount; }
};

// The layers come after the first characters, yet must reach those characters as well. The blank
// value is tried in mixed case and with a word other than "true", code 68 has no width, and code
// 300 is out of range. Codes 69 and 71 sit one level too deep.
const char kDefinition[] =
    "<?xml version=\"1.0\"?>\n"
    "<Font name=\"Big\" size=\"12\" lineSpacing=\"3\">\n"
    "  <Character ascii=\"65\" spacing=\"7\" x=\"1\" y=\"2\" width=\"5\" height=\"6\" "
    "xoffset=\"-1\" yoffset=\"2\"/>\n"
    "  <Character ascii=\"66\" spacing=\"4\" width=\"3\" height=\"3\" blank=\"tRuE\"/>\n"
    "  <Character ascii=\"67\" spacing=\"4\" width=\"3\" height=\"3\" blank=\"yes\"/>\n"
    "  <Character ascii=\"68\" spacing=\"4\" width=\"0\" height=\"3\"/>\n"
    "  <Character ascii=\"300\" spacing=\"9\" width=\"3\" height=\"3\"/>\n"
    "  <Layer filename=\"big_outline.png\"/>\n"
    "  <Layer filename=\"big_fill.png\"/>\n"
    "  <Other><Character ascii=\"69\" spacing=\"5\"/></Other>\n"
    "  <Character ascii=\"70\" spacing=\"1\"><Character ascii=\"71\" spacing=\"5\"/></Character>\n"
    "</Font>\n";

TEST_F(FontLoading, AnXmlDefinitionGivesRectanglesBlanksAndLayers) {
  platform.fileSystem->AddFile("fonts/big.xml", std::string(kDefinition));
  // The handle has to outlive the uses of font below, as it holds the reference that keeps the
  // font loaded.
  FontHandle handle("fonts/big.xml");
  Font* font = handle.GetFont();
  EXPECT_EQ(font->GetName(), StringId("Big"));
  EXPECT_EQ(font->GetSize(), 12);
  EXPECT_EQ(font->GetLineSpacing(), 3);
  EXPECT_EQ(font->GetLayerCount(), 2);
  const Glyph& a = font->GetGlyph('A');
  EXPECT_EQ(a.ascii, 65);
  EXPECT_EQ(a.spacing, 7);
  EXPECT_EQ(a.x, 1);
  EXPECT_EQ(a.y, 2);
  EXPECT_EQ(a.width, 5);
  EXPECT_EQ(a.height, 6);
  EXPECT_EQ(a.xoffset, -1);
  EXPECT_EQ(a.yoffset, 2);
  EXPECT_FALSE(a.blank);
  // No image decoder reads the layer pictures: every cel is a transparent one, no larger
  // than the empty picture (a single pixel).
  ASSERT_EQ(a.layers.GetCount(), 2);
  EXPECT_EQ(a.layers.Get(1)->GetWidth(Transformation::None), 1);
  EXPECT_EQ(a.layers.Get(1)->GetHeight(Transformation::None), 1);
  EXPECT_TRUE(font->GetGlyph('B').blank);
  EXPECT_EQ(font->GetGlyph('B').layers.GetCount(), 0);
  EXPECT_FALSE(font->GetGlyph('C').blank);
  EXPECT_EQ(font->GetGlyph('C').layers.GetCount(), 2);
  EXPECT_TRUE(font->GetGlyph('D').blank);  // no area
  // Elements below a child element never reach the font.
  EXPECT_EQ(font->GetGlyph('E').spacing, 0);
  EXPECT_EQ(font->GetGlyph('F').spacing, 1);
  // 'F' itself stands directly under the root and is read; only the element inside it is passed
  // over.
  EXPECT_EQ(font->GetGlyph('G').spacing, 0);
  int w = 0, h = 0;
  font->GetTextSize("AB", 0, &w, &h);
  // The advances 7 and 4, with 'B' counted although it is blank. The height is again the line
  // spacing plus 1.
  EXPECT_EQ(w, 11);
  EXPECT_EQ(h, 4);
  Bitmap_16bit target(20, 20);
  handle.Render(&target, 0, 0, "AC", 0, 0xFFFF, 255);
  // The layer cels are transparent, so drawing them leaves the bitmap equal to a fresh one.
  EXPECT_EQ(PixelHash(target), PixelHash(*std::make_unique<Bitmap_16bit>(20, 20)));
}

TEST_F(FontLoading, TheEndingOfTheNameChoosesTheReader) {
  const Bytes packed = CurrentFont("P", 7, 2, 1, {Glyph1('A', 4, {Rle8Block({"#"}, kRed)})}, {});
  AddFile("data/fonts/sci.FNT", packed);
  // The bytes are a valid packed font, so a reader chosen by content would load it. The size of 0
  // shows that the ending decides.
  AddFile("data/fonts/sci.fnt.xml", packed);  // a packed font under an XML name
  Font upper(Filename("data/fonts/sci.FNT"));
  EXPECT_EQ(upper.GetSize(), 7);
  Font xml(Filename("data/fonts/sci.fnt.xml"));
  EXPECT_EQ(xml.GetSize(), 0);
  // The file was added as "sci.FNT": case matters neither for finding it nor for its ending.
  EXPECT_EQ(resources->LoadFont(StringId("data/fonts/sci.fnt"))->GetSize(), 7);
  // A definition that cannot be read still gives a font object, with size 0. The empty name on the
  // next line gives null, so callers that may pass one must check for it.
  EXPECT_EQ(resources->LoadFont(StringId("data/fonts/sci.fnt.xml"))->GetSize(), 0);
  EXPECT_EQ(resources->LoadFont(StringId()), nullptr);
}

TEST_F(FontLoading, HandlesShareAFontByNameUntilTheLastGoes) {
  AddFile("data/fonts/sci_stroke.fnt",
          CurrentFont("S", 7, 2, 1, {Glyph1('A', 4, {Rle8Block({"#"}, kRed)})}, {}));
  auto* first = new FontHandle("data/fonts/sci_stroke.fnt");
  // The same name in capitals, given as a Filename and not as text, must lead to the same font.
  auto* second = new FontHandle(Filename("DATA/FONTS/SCI_STROKE.FNT"));
  Font* font = first->GetFont();
  EXPECT_EQ(second->GetFont(), font);
  EXPECT_EQ(References(font), 2);
  {
    FontHandle copy(*first);
    EXPECT_EQ(References(font), 3);
    // Assigning a handle to itself must neither free the font on the way nor count it twice.
    copy.Assign(copy);
    EXPECT_EQ(References(font), 3);
  }
  delete first;
  // The copy went at the end of its block and first goes here, so second alone keeps the font.
  EXPECT_EQ(resources->GetFontCount(), 1);
  delete second;
  EXPECT_EQ(resources->GetFontCount(), 0);
  // An empty handle shows the shared empty default font and draws nothing.
  FontHandle empty;
  EXPECT_EQ(empty.GetFont()->GetSize(), 0);
  // Two separate empty handles show the very same font object, so it must not be changed through
  // either of them.
  EXPECT_EQ(empty.GetFont(), FontHandle().GetFont());
  FontHandle emptyCopy(empty);
  EXPECT_TRUE(emptyCopy.IsEmpty());
}

}  // namespace
