// The generated font as the engine reads and draws it: every printable character with its
// outline and ink layers, drawn by a text sprite in the game's two text colours.
#include "Font.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "Asset.h"
#include "Bitmap_RLE8.h"
#include "FontFixture.h"
#include "PixelColor.h"
#include "Sprite_Text.h"
#include "StaticBuffer.h"
#include "TarnbyFont.h"
#include "stb_image_write.h"

// Widens each 5-6-5 pixel to 8 bits a channel so that full scale maps to 255: 0xF7DE has the
// channels 30, 62 and 30, which become 246, 250 and 246. Rows are packed without padding, hence
// the stride of three bytes per pixel.
void SavePicture(Bitmap_16bit& screen, const std::string& path) {
  const int w = screen.GetWidth(Transformation::None);
  const int h = screen.GetHeight(Transformation::None);
  std::vector<uint8_t> rgb;
  for (int y = 0; y < h; y++) {
    for (int x = 0; x < w; x++) {
      const uint16_t c = screen.GetPixelColor(x, y, Transformation::None);
      rgb.push_back(static_cast<uint8_t>(((c >> 11) & 31) * 255 / 31));
      rgb.push_back(static_cast<uint8_t>(((c >> 5) & 63) * 255 / 63));
      rgb.push_back(static_cast<uint8_t>((c & 31) * 255 / 31));
    }
  }
  stbi_write_png(path.c_str(), w, h, 3, rgb.data(), w * 3);
}

namespace {

TEST(TarnbyFont, ReadsWithEveryPrintableGlyphInTwoLayers) {
  const std::vector<uint8_t> bytes = ReadDataFile("fonts/sci_stroke.fnt");
  ASSERT_GT(bytes.size(), 8u);
  StaticBuffer buffer(bytes.data(), static_cast<int32_t>(bytes.size()));
  Asset asset(&buffer);
  Font font;
  font.LoadFromAsset(asset);
  EXPECT_EQ(font.GetName(), StringId("sci_stroke"));
  EXPECT_GE(font.GetSize(), 7);  // about 8 pixels, outline included
  EXPECT_LE(font.GetSize(), 11);
  EXPECT_EQ(font.GetLayerCount(), 2);
  int width = 0, height = 0;
  font.GetTextSize("M", 0, &width, &height);
  EXPECT_EQ(height, font.GetSize());  // one line measures the line height
  for (int code = 0; code < 256; code++) {
    SCOPED_TRACE(code);
    const Glyph& glyph = font.GetGlyph(code);
    // Codes outside the font's range must still be there to look up, but with no layers and no
    // advance.
    if (code < kTarnbyFirstGlyph || code > kTarnbyLastGlyph) {
      EXPECT_EQ(glyph.layers.GetCount(), 0);
      EXPECT_EQ(glyph.spacing, 0);
      continue;
    }
    EXPECT_EQ(glyph.ascii, code);
    EXPECT_GT(glyph.spacing, 1);
    EXPECT_LE(glyph.spacing, 12);
    // An assertion rather than an expectation, since the code below fetches layers 0 and 1.
    ASSERT_EQ(glyph.layers.GetCount(), 2);
    // The outline covers the ink: its stored rectangle holds the ink's.
    Bitmap_RLE8* outline = glyph.layers.Get(0);
    Bitmap_RLE8* ink = glyph.layers.Get(1);
    // A space has no ink to measure, so it skips the bounds checks; its two layers need only hold
    // equally much colour data.
    if (code == ' ') {
      EXPECT_EQ(ink->GetColorStreamSize(), outline->GetColorStreamSize());
      continue;
    }
    EXPECT_GT(ink->GetDataWidth(), 0);
    // The outline must reach at least one pixel beyond the ink on each of the four sides: ink that
    // starts at column 2 needs an outline from column 1 or earlier.
    EXPECT_LE(outline->GetDataOffsetX(), ink->GetDataOffsetX() - 1);
    EXPECT_LE(outline->GetDataOffsetY(), ink->GetDataOffsetY() - 1);
    EXPECT_GE(outline->GetDataRight(), ink->GetDataRight() + 1);
    EXPECT_GE(outline->GetDataBottom(), ink->GetDataBottom() + 1);
    // Cels start a row above the line, for the outline: the ink stays within the line.
    EXPECT_GE(ink->GetDataOffsetY() + glyph.yoffset, 0);
    EXPECT_LE(ink->GetDataBottom() + glyph.yoffset, font.GetSize());
  }
}

TEST_F(GameFont, TextSpritesDrawTintedInkOverADarkOutline) {
  FontHandle font(kFontPath);
  ASSERT_GT(font.GetFont()->GetSize(), 0);
  Bitmap_16bit screen(320, 40);
  Clear(screen);
  const uint16_t tints[] = {0xF7DE, 0xEF52};  // the game's two text colours
  for (int i = 0; i < 2; i++) {
    Sprite_Text text(nullptr);
    text.SetFont(font);
    text.SetWrap(310, 2);
    text.SetColor(tints[i]);
    // The two texts start at y 2 and 22, so each lies in its own band of 20 rows, which the scan
    // below relies on.
    text.SetPosition(4, 2.0f + 20 * i);
    text.SetText(i == 0 ? "The quick brown fox jumps over the lazy dog. 0123456789"
                        : "PACK MY BOX WITH FIVE DOZEN LIQUOR JUGS! (?) [x] {y} #$%&'*+,-./:;<=>@");
    text.Render(&screen);
  }
  SavePicture(screen, std::string(TARNBY_TEST_OUTPUT) + "/font.png");

  for (int i = 0; i < 2; i++) {
    SCOPED_TRACE(tints[i]);
    // The colour expected of an ink pixel: white put through the tint. The scan compares for
    // equality, so a blended edge pixel would count as outline and have to pass the darkness
    // check.
    const uint16_t ink = ModulateColor(0xFFFF, tints[i]);
    int inkPixels = 0, bare = 0, other = 0;
    for (int y = 20 * i; y < 20 * i + 20; y++) {
      for (int x = 0; x < 320; x++) {
        const uint16_t c = screen.GetPixelColor(x, y, Transformation::None);
        if (c == kBackground) continue;
        // Darkness is judged by the red channel, which must be below 4 of 31.
        if (c != ink) {
          // Every pixel that is not ink is the dark outline.
          EXPECT_LT((c >> 11) & 31, 4) << x << "," << y;
          other++;
          continue;
        }
        inkPixels++;
        // Ink never touches the background: the outline lies all round it.
        for (int dy = -1; dy <= 1; dy++) {
          for (int dx = -1; dx <= 1; dx++) {
            // Looks at all eight neighbours, diagonals included, so a gap at a corner of the
            // outline counts too.
            if (screen.GetPixelColor(x + dx, y + dy, Transformation::None) == kBackground) bare++;
          }
        }
      }
    }
    // Guards against an empty or nearly empty picture, in which the other checks would pass with
    // nothing to look at.
    EXPECT_GT(inkPixels, 400);
    EXPECT_GT(other, inkPixels);
    EXPECT_EQ(bare, 0);
  }
}

TEST(TarnbyFont, TheGeneratorWritesTheSameBytesAgain) {
  const std::string path = std::string(TARNBY_TEST_OUTPUT) + "/font-again/sci_stroke.fnt";
  // Removes the result of an earlier run, so a stale file cannot pass for a new one. The tool
  // creates the folder again itself.
  std::filesystem::remove_all(std::string(TARNBY_TEST_OUTPUT) + "/font-again");
  // The configured command lacks just its last argument, the output path, which is added here.
  const std::string command = std::string(TARNBY_FONT_COMMAND) + " " + path;
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  std::vector<uint8_t> again;
  ASSERT_TRUE(tool_read_file(path, again));
  EXPECT_TRUE(again == ReadDataFile("fonts/sci_stroke.fnt"));
}

}  // namespace

namespace {

// The first row is the control: valid input with an empty message, which must build. The others
// each spoil one thing, the font data, the em size or the threshold, and must fail with an error
// containing the given words.
TEST(TarnbyFont, TheBuilderRefusesWhatItCannotRender) {
  std::vector<uint8_t> ttf;
  ASSERT_TRUE(tool_read_file(TARNBY_FONT_TTF, ttf));
  const std::vector<uint8_t> garbage(200, 0x5A);
  const struct {
    // A reference, so the font is not copied for each row. The empty vector in the table is a
    // temporary that brace initialisation keeps alive as long as the array.
    const std::vector<uint8_t>& ttf;
    TarnbyFontSettings settings;
    const char* message;
  } cases[] = {
      {ttf, {"f", 9, 130}, ""},
      {garbage, {"f", 9, 130}, "not a TrueType font"},
      {std::vector<uint8_t>(), {"f", 9, 130}, "not a TrueType font"},
      {ttf, {"f", 3, 130}, "em size"},
      {ttf, {"f", 9, 0}, "threshold"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    std::vector<uint8_t> file;
    std::string error;
    const bool built = BuildTarnbyFont(c.ttf, c.settings, file, error);
    // An empty message means that the build is expected to succeed.
    EXPECT_EQ(built, *c.message == 0) << error;
    if (!built) {
      EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
  }
}

}  // namespace
