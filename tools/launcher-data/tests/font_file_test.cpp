// The generated bitmap fonts: their structure, read the way the launcher reads them, and the
// fit of the menu's texts in the places the menu draws them.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <string>
#include <vector>

#include "test_files.h"

namespace {

const int kCanvasWidth = 356;
const int kCanvasHeight = 200;
const size_t kRecordBase = 518;

// One glyph record, located and bounds-checked.
struct glyph_view_t {
  int lead, width, trail;
  const uint8_t* coverage;
  int kern_count;
  const uint8_t* kerns;
};

struct font_view_t {
  std::vector<uint8_t> bytes;
  int height = 0, baseline = 0;
  glyph_view_t glyphs[256];
};

// Reads a font file with every offset checked against its size. Returns an empty string when
// it is well formed, else what is wrong.
std::string parse_font(const std::vector<uint8_t>& bytes, font_view_t& font) {
  font.bytes = bytes;
  const std::vector<uint8_t>& b = font.bytes;
  if (b.size() < kRecordBase) return "shorter than its header";
  font.height = b[4];
  font.baseline = b[5];
  for (int c = 0; c < 256; ++c) {
    const size_t at = kRecordBase + (b[6 + 2 * c] | (b[7 + 2 * c] << 8));
    const std::string who = "glyph " + std::to_string(c) + ": ";
    if (at + 2 > b.size()) return who + "record starts outside the file";
    glyph_view_t& g = font.glyphs[c];
    g.lead = b[at];
    g.width = b[at + 1];
    const size_t tail = at + 2 + (size_t)g.width * font.height;
    if (tail + 2 > b.size()) return who + "coverage runs past the file";
    g.coverage = &b[at + 2];
    g.trail = b[tail];
    g.kern_count = b[tail + 1];
    if (tail + 2 + 2 * (size_t)g.kern_count > b.size()) return who + "kerning runs past the file";
    g.kerns = &b[tail + 2];
  }
  return "";
}

struct ink_box_t {
  int left = kCanvasWidth * 4, top = kCanvasHeight * 4, right = -kCanvasWidth * 4,
      bottom = -kCanvasHeight * 4;
  bool empty() const { return right < left; }
};

// Runs the launcher's text algorithm without a canvas and returns the box of every ink pixel
// (right and bottom inclusive), unclipped.
ink_box_t ink_box(const font_view_t& font, const std::string& text, int x, int y) {
  ink_box_t box;
  int pen = x;
  int line_top = y - font.baseline;
  for (size_t i = 0; i < text.size(); ++i) {
    const uint8_t c = (uint8_t)text[i];
    const glyph_view_t& g = font.glyphs[c];
    pen += g.lead;
    for (int r = 0; r < font.height; ++r) {
      for (int k = 0; k < g.width; ++k) {
        if (!g.coverage[r * g.width + k]) continue;
        box.left = std::min(box.left, pen + k);
        box.right = std::max(box.right, pen + k);
        box.top = std::min(box.top, line_top + r);
        box.bottom = std::max(box.bottom, line_top + r);
      }
    }
    pen += g.trail;  // the glyph's own columns are not stepped over
    const uint8_t next = (i + 1 < text.size()) ? (uint8_t)text[i + 1] : 0;
    for (int p = 0; p < g.kern_count; ++p) {
      if (g.kerns[2 * p] == next) {
        pen += g.kerns[2 * p + 1];
        break;
      }
    }
    if (c == '\n') {
      line_top += font.height + 1;
      pen = x;
    }
  }
  return box;
}

font_view_t load_font(const std::string& name) {
  font_view_t font;
  const std::vector<uint8_t> bytes = read_bytes(data_path(name));
  EXPECT_FALSE(bytes.empty()) << name;
  EXPECT_EQ(parse_font(bytes, font), "") << name;
  return font;
}

// The controls texts of the 26 episodes, as the menu shows them.
const char* const kControls[26] = {
    "WASD to move, SHIFT\nto run, mouse to look\nand interact.",
    "Left/right to move while\nno element is selected,\nclick to select element,\nleft/right to "
    "change\ndescriptor, up/down to\nchange element.",
    "CURSOR keys to move.\nZ to fire. X to interact.\nSPACE to skip dialogue.",
    "CURSOR keys to move.",
    "CURSOR keys to move\nand interact.",
    "WASD/CURSOR keys and\nmouse to move, left-click\nor E to move time\nforward, right-click "
    "or\nQ to move time backward.",
    "SPACE to interact.",
    "CURSOR keys to move.",
    "CURSOR keys to move.",
    "CURSOR keys or WASD\nto move, can use Z to\njump as well. Press R to\nrestart a level if "
    "stuck.",
    "CURSOR keys and mouse\nto move.",
    "CURSOR keys to move,\nSPACE to interact.",
    "Use the mouse to look\nat things.",
    "Mouse and WASD/CURSOR\nkeys to move, click\nto interact.",
    "Click to advance\nthe story.",
    "Move computer mouse /\nclick left button /\nclick right button.",
    "CURSOR keys to interact.",
    "WASD to move.",
    "SPACE to advance story.",
    "CURSOR keys to move.",
    "SPACE to advance text,\nmouse to move.",
    "Mouse to move.",
    "Click to interact.",
    "CURSOR keys to move,\nSPACE to shoot.",
    "CURSOR keys to move.\nHold SPACE while on top\nof a bubble and press\nCURSOR keys "
    "to\nredirect "
    "it.",
    "Mouse click or SPACE.",
};

// The right edge an episode text must stay left of: the selected preview (centre x = 258)
// and its frame 5 pixels out, with a gap of 3 pixels.
int text_limit() {
  int w = 0, h = 0, n = 0;
  EXPECT_TRUE(stbi_info(data_path("ep1.png").c_str(), &w, &h, &n));
  return 258 - w / 2 - 5 - 3;
}

TEST(LauncherFont, FilesAreWellFormed) {
  for (const char* name : {"font.fnt", "fontbig.fnt"}) {
    SCOPED_TRACE(name);
    const font_view_t font = load_font(name);
    EXPECT_EQ(std::string(font.bytes.begin(), font.bytes.begin() + 4), "OFNT");
    ASSERT_GT(font.height, 0);
    EXPECT_GT(font.baseline, 0);
    EXPECT_LE(font.baseline, font.height);
    for (int c = 0; c < 256; ++c) {
      const glyph_view_t& g = font.glyphs[c];
      SCOPED_TRACE(c);
      if (c > 32 && c < 127) {
        // Every printable character draws ink, on rows inside the cell.
        int ink = 0;
        for (int i = 0; i < g.width * font.height; ++i) ink += g.coverage[i] != 0;
        EXPECT_GT(ink, 0);
        // The advance (lead + trail) covers the glyph's columns but for a pixel of the
        // font's own overhang (bold K): a trail that left out the width would draw the next
        // glyph over this one.
        EXPECT_LE(g.width - g.trail, 1) << "ink runs past the advance";
      } else if (c == ' ') {
        EXPECT_EQ(g.width, 0);
        EXPECT_GT(g.trail, 0);
      } else {
        // The newline and every code without a glyph neither draw nor move the pen.
        EXPECT_EQ(g.lead + g.width + g.trail + g.kern_count, 0);
      }
      for (int p = 0; p < g.kern_count; ++p) {
        EXPECT_GE(g.kerns[2 * p], 32);
        EXPECT_LE(g.kerns[2 * p], 126);
        EXPECT_GT(g.kerns[2 * p + 1], 0);
        for (int q = 0; q < p; ++q) EXPECT_NE(g.kerns[2 * q], g.kerns[2 * p]) << "dead pair";
      }
    }
  }
}

TEST(LauncherFont, ParserRejectsTruncatedFiles) {
  // The checks above are only worth something if the reader finds a broken file.
  const std::vector<uint8_t> good = read_bytes(data_path("font.fnt"));
  ASSERT_GT(good.size(), kRecordBase + 10);
  font_view_t font;
  struct {
    size_t keep;
    const char* expected;
  } cases[] = {{100, "shorter than its header"},
               {kRecordBase + 1, "starts outside"},
               {good.size() - 1, "past the file"}};
  for (const auto& c : cases) {
    const std::vector<uint8_t> cut(good.begin(), good.begin() + c.keep);
    EXPECT_NE(parse_font(cut, font).find(c.expected), std::string::npos) << c.keep;
  }
}

TEST(LauncherFont, EpisodeTextsFitLeftOfTheSelectedPreview) {
  const font_view_t font = load_font("font.fnt");
  const int limit = text_limit();
  for (int i = 0; i < 26; ++i) {
    // Label, author line, empty line, controls; the label of index 20 is the widest.
    const std::string label =
        (i == 20) ? "EPISODE 20B" : "EPISODE " + std::to_string(i < 20 ? i + 1 : i);
    const std::string text = label + "\nAn Ostravel episode\n\n" + kControls[i];
    const ink_box_t box = ink_box(font, text, 10, 40);
    SCOPED_TRACE(text);
    ASSERT_FALSE(box.empty());
    EXPECT_GE(box.left, 10);
    EXPECT_LE(box.right, limit);
    EXPECT_GE(box.top, 0);
    EXPECT_LT(box.bottom, kCanvasHeight);
  }
}

TEST(LauncherFont, LongestLinesMeasureAsTheFormatAdvances) {
  // A hand-checked case of the advance rules: "AB" is A's lead + trail (+ a kern pair for
  // B when there is one), then B's lead and its last ink column; A's width is not added.
  const font_view_t font = load_font("font.fnt");
  const glyph_view_t& a = font.glyphs['A'];
  const glyph_view_t& b = font.glyphs['B'];
  int kern = 0;
  for (int p = 0; p < a.kern_count; ++p) {
    if (a.kerns[2 * p] == 'B') {
      kern = a.kerns[2 * p + 1];
      break;
    }
  }
  int b_first = b.width, b_last = -1;
  for (int r = 0; r < font.height; ++r) {
    for (int k = 0; k < b.width; ++k) {
      if (b.coverage[r * b.width + k]) {
        b_first = std::min(b_first, k);
        b_last = std::max(b_last, k);
      }
    }
  }
  const ink_box_t box = ink_box(font, "AB", 0, font.baseline);
  EXPECT_EQ(box.right, a.lead + a.trail + kern + b.lead + b_last);
  // The widest controls line in the whole table still fits.
  int widest = 0;
  for (const char* text : kControls) widest = std::max(widest, ink_box(font, text, 10, 40).right);
  EXPECT_LE(widest, text_limit());
  EXPECT_GT(widest, 100) << "a font this small would be hard to read";
}

TEST(LauncherFont, TitlePageTextsStayApartAndOnTheCanvas) {
  const font_view_t big = load_font("fontbig.fnt");
  const font_view_t small = load_font("font.fnt");
  const ink_box_t title = ink_box(big, "Ostravel", 100, 70);
  const ink_box_t instruction =
      ink_box(small, "  Use UP/DOWN keys and\n ENTER to select episode.", 98, 90);
  ASSERT_FALSE(title.empty());
  ASSERT_FALSE(instruction.empty());
  EXPECT_GE(title.top, 0);
  EXPECT_LT(title.right, kCanvasWidth);
  EXPECT_LT(instruction.right, kCanvasWidth);
  EXPECT_LT(title.bottom, instruction.top) << "title and instruction overlap";
  // The big font is plainly bigger than the small one.
  EXPECT_GE(big.height, 2 * small.height);
}

}  // namespace
