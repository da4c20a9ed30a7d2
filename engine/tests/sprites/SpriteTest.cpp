/*
 * Checks sprites, boxes and text by rendering them into small bitmaps and comparing single pixels,
 * whole-picture hashes or rows of characters with what is expected. The fixture's constructor puts
 * two tiny picture files into the fake file system, and tests load them by path through handles. A
 * sprite built with a null layer stays out of the default layer, whose count and order some tests
 * check. Reference counts are read from the resource manager to show how many holders a strip or
 * font has.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "Array.h"
#include "Bag.h"
#include "BitmapStrip.h"
#include "Bitmap_16bit.h"
#include "Bitmap_16bitAlpha.h"
#include "DebugFont.h"
#include "FontFiles.h"
#include "FontHandle.h"
#include "Sprite.h"
#include "SpriteLayer.h"
#include "Sprite_Box.h"
#include "Sprite_Text.h"

using namespace sprites;

namespace {

class SpriteTest : public EngineTest {
 protected:
  // The base constructor has already built the platform and the services, so AddFile can be used
  // here.
  SpriteTest() {
    // Three 1 x 1 cels of colours 1, 2 and 3.
    AddFile("data/cels.zlm",
            Container("ZLM16BIT", 0, 3,
                      Plain16Block(1, 1, 1) + Plain16Block(1, 1, 2) + Plain16Block(1, 1, 3)));
    // A 3 x 1 cel whose alphas are 64 and 65 and 255.
    Bytes alpha;
    // The block is width, height, every colour, then every alpha. The colours are equal, so only
    // the alphas tell the pixels apart, and they lie on and just above the default pick threshold
    // of 64.
    PutU32(alpha, 3);
    PutU32(alpha, 1);
    for (int i = 0; i < 3; i++) PutU16(alpha, 0x07E0);
    for (uint8_t a : {64, 65, 255}) PutU8(alpha, a);
    AddFile("data/alpha.zlm", Container("ZLM16BAL", 0, 1, alpha));
  }

  // The target holds just the debug font's white text at (x, y).
  static void ExpectDebugText(Bitmap_16bit& target, int x, int y, const char* text) {
    const int width = target.GetWidth(Transformation::None);
    const int height = target.GetHeight(Transformation::None);
    std::vector<uint16_t> expected(width * height, 0);
    // The debug font itself draws the reference, so this checks the place, colour and string that
    // reached it, not the shapes of its glyphs.
    DebugFont::DrawText16(x, expected.data(), width, height, y, text, 0xFFFF);
    // The ASSERT leaves this helper at the first wrong pixel instead of reporting one failure for
    // each; the calling test carries on.
    for (int py = 0; py < height; py++)
      for (int px = 0; px < width; px++)
        ASSERT_EQ(target.GetPixelColor(px, py, Transformation::None), expected[py * width + px])
            << px << "," << py;
  }

  // The colour drawn at (x, 0) of a 20 x 1 target by a sprite of the cel strip.
  uint16_t DrawnAt(Sprite& sprite, int x) {
    // A new target is all 0 and the cels use colours 1 to 3, so a result of 0 means that nothing
    // was drawn there.
    Bitmap_16bit target(20, 2);
    sprite.Render(&target);
    return target.GetPixelColor(x, 0, Transformation::None);
  }
};

TEST_F(SpriteTest, NewSpritesJoinTheDefaultLayerWithTheirDefaults) {
  Sprite sprite;
  EXPECT_EQ(sprite.GetLayer(), spriteManager->GetDefaultLayer());
  EXPECT_EQ(spriteManager->GetDefaultLayer()->GetSpriteCount(), 1);
  EXPECT_TRUE(sprite.GetVisible());
  EXPECT_EQ(sprite.GetColor(), 0xFFFF);
  EXPECT_EQ(sprite.GetAlpha(), 255);
  EXPECT_EQ(sprite.GetFocusOrder(), -1);
  EXPECT_EQ(sprite.GetPickAlpha(), 64);
  Sprite_Box box;
  EXPECT_EQ(box.GetWidth(), 10.0f);
  Sprite_Text text;
  EXPECT_EQ(text.GetMaxCharacters(), -1);
  EXPECT_EQ(text.GetText(), nullptr);
  Sprite loose(nullptr);
  EXPECT_EQ(loose.GetLayer(), nullptr);
  // The plain sprite, the box and the text each joined on construction; the one given a null layer
  // did not, which leaves 3.
  EXPECT_EQ(spriteManager->GetDefaultLayer()->GetSpriteCount(), 3);
}

TEST_F(SpriteTest, DrawPositionsRoundHalvesToEvenAndCelsTruncateAndWrap) {
  Sprite sprite(nullptr);
  sprite.SetBitmapStrip(BitmapStripHandle("data/cels.zlm", 1));
  // Positions: 10.5 goes to 10 and 11.5 to 12, the even neighbours, and 7.0 less the origin 2.5 is
  // 4.5, which goes to 4. Cels: 2.9 truncates to index 2, colour 3; -1.5 truncates to -1 and wraps
  // to index 2; -0.5 truncates to 0, colour 1; 4 wraps over the three cels to index 1, colour 2.
  const struct {
    float x, originX, cel;
    int drawnX;
    uint16_t colour;
  } cases[] = {
      {10.5f, 0, 0, 10, 1}, {11.5f, 0, 0, 12, 1}, {10.4f, 0, 0, 10, 1}, {7.0f, 2.5f, 0, 4, 1},
      {3, 0, 2.9f, 3, 3},   {3, 0, -1.5f, 3, 3},  {3, 0, -0.5f, 3, 1},  {3, 0, 4, 3, 2},
  };
  for (const auto& c : cases) {
    sprite.SetPosition(c.x, 0);
    sprite.SetOriginX(c.originX);
    sprite.SetCel(c.cel);
    Bitmap_16bit target(20, 1);
    sprite.Render(&target);
    EXPECT_EQ(target.GetPixelColor(c.drawnX, 0, Transformation::None), c.colour)
        << c.x << " " << c.originX << " " << c.cel;
    // The picture must differ from an untouched bitmap of the same size, so the sprite left some
    // mark on it.
    EXPECT_EQ(PixelHash(target) != PixelHash(*std::make_unique<Bitmap_16bit>(20, 1)), true);
  }
  // The last case left the sprite at x 3 with a cel of colour 2, so reading 0 there shows that
  // hiding it stopped the drawing.
  sprite.SetVisible(false);
  EXPECT_EQ(DrawnAt(sprite, 3), 0);
  Sprite empty(nullptr);
  EXPECT_EQ(DrawnAt(empty, 0), 0);
}

// The cel is 3 x 1, so at x 10 its alphas 64, 65 and 255 lie at 10, 11 and 12, and both x 13 and
// row 6 are outside it. Raising the threshold to 65 drops the middle pixel as well, because the
// alpha must be greater, not equal.
TEST_F(SpriteTest, PickingTruncatesAndNeedsAlphaAboveTheThreshold) {
  Sprite sprite(nullptr);
  sprite.SetBitmapStrip(BitmapStripHandle("data/alpha.zlm", 1));
  sprite.SetPosition(10.7f, 5.0f);   // picks from 10, draws from 11
  EXPECT_FALSE(sprite.Pick(10, 5));  // alpha 64 is not above 64
  EXPECT_TRUE(sprite.Pick(11, 5));
  EXPECT_TRUE(sprite.Pick(12, 5));
  EXPECT_FALSE(sprite.Pick(13, 5));
  EXPECT_FALSE(sprite.Pick(11, 6));
  sprite.SetPickAlpha(65);
  EXPECT_FALSE(sprite.Pick(11, 5));
  EXPECT_TRUE(sprite.Pick(12, 5));
  // Kinds without alpha map pick on their whole rectangle.
  Sprite plain(nullptr);
  plain.SetBitmapStrip(BitmapStripHandle("data/cels.zlm", 1));
  EXPECT_TRUE(plain.Pick(0, 0));
  EXPECT_FALSE(plain.Pick(1, 0));
  Sprite empty(nullptr);
  EXPECT_FALSE(empty.Pick(0, 0));
}

// A getter a subclass overrides changes what is drawn.
class Shifted : public Sprite {
 public:
  explicit Shifted(SpriteLayer* layer) : Sprite(layer) {}
  float GetX() override { return Sprite::GetX() + 5; }
};

TEST_F(SpriteTest, DrawingReadsThroughTheVirtualGetters) {
  Shifted sprite(nullptr);
  sprite.SetBitmapStrip(BitmapStripHandle("data/cels.zlm", 1));
  // The stored x is 0 and the override adds 5. The mark at 5 and the blank at 0 show that Render
  // asks GetX rather than reading the stored position.
  EXPECT_EQ(DrawnAt(sprite, 5), 1);
  EXPECT_EQ(DrawnAt(sprite, 0), 0);
}

TEST_F(SpriteTest, CopiesShareTheStripAndJoinTheLayerAfterTheirSource) {
  SpriteLayer* layer = spriteManager->GetDefaultLayer();
  Sprite source;
  source.SetBitmapStrip(BitmapStripHandle("data/cels.zlm", 1));
  source.SetPosition(3, 4);
  source.SetFocusOrder(2);
  source.SetPickAlpha(10);
  // This raw pointer only serves to look up the strip's entry and adds no reference: the counts
  // below are just the sprites that use the strip.
  BitmapStrip* strip = source.GetBitmapStrip().GetStrip();
  {
    Sprite copy(source);
    EXPECT_EQ(copy.GetX(), 3);
    // A copy takes the position and the strip but starts with the default focus order and pick
    // alpha, not the source's 2 and 10.
    EXPECT_EQ(copy.GetFocusOrder(), -1);
    EXPECT_EQ(copy.GetPickAlpha(), 64);
    EXPECT_EQ(layer->GetSprite(1), &copy);
    EXPECT_EQ(resources->GetBitmapStripEntry(strip)->referenceCount, 2);
    Sprite other(nullptr);
    other.SetFocusOrder(7);
    // Assignment moves a sprite without a layer into the source's layer, here to index 2 behind
    // the copy, while it keeps its own focus order of 7.
    other = source;
    EXPECT_EQ(other.GetLayer(), layer);
    EXPECT_EQ(other.GetFocusOrder(), 7);
    EXPECT_EQ(layer->GetSprite(2), &other);
    EXPECT_EQ(resources->GetBitmapStripEntry(strip)->referenceCount, 3);
  }
  // Leaving the block destroys both copies, which must take themselves out of the layer and give
  // up their references.
  EXPECT_EQ(layer->GetSpriteCount(), 1);
  EXPECT_EQ(resources->GetBitmapStripEntry(strip)->referenceCount, 1);
}

// A record holding a sprite by value, as a game keeps its robots and missiles in arrays.
struct HoldsASprite {
  Sprite sprite;
};

// The one default element that an index out of range gives is static: it outlives every
// sprite manager, so it must never join a layer. The second round resets it after the first
// manager and its layer are gone.
TEST(SpritesInContainers, TheDefaultElementJoinsNoLayer) {
  // Both containers are declared outside the loop so that they outlive each round's platform and
  // manager. The test uses no fixture because it needs a new manager in every round.
  Array<HoldsASprite> array;
  Bag<HoldsASprite> bag;
  for (int round = 0; round < 2; round++) {
    FakePlatform platform;
    SpriteManager manager;
    EXPECT_EQ(array.Get(0).sprite.GetLayer(), nullptr) << round;
    EXPECT_EQ(bag.Get(-1).sprite.GetLayer(), nullptr) << round;
    // No sprite has been added yet, so a count above 0 could only come from a default element that
    // joined the layer.
    EXPECT_EQ(manager.GetDefaultLayer()->GetSpriteCount(), 0) << round;
    // A copy of the default is in no layer either; an element added is.
    HoldsASprite copy(array.Get(3));
    EXPECT_EQ(copy.sprite.GetLayer(), nullptr) << round;
    array.Add(HoldsASprite());
    EXPECT_EQ(array.Get(0).sprite.GetLayer(), manager.GetDefaultLayer()) << round;
    // Emptying the array puts index 0 out of range again, so the next round's first Get reaches
    // the default element.
    array.Clear();
  }
}

TEST_F(SpriteTest, ABoxCoveringTheTargetInOpaqueBlackClearsIt) {
  struct Case {
    float x;
    float width;
    uint8_t alpha;
    bool clears;
  };
  // Only the first box covers the whole target in full opacity. The second is one step short of
  // opaque, and the third starts at x 1 and so leaves column 0 bare.
  const Case cases[] = {{0, 320, 255, true}, {0, 320, 254, false}, {1, 320, 255, false}};
  for (const Case& c : cases) {
    Bitmap_16bitAlpha target(320, 200);
    target.Fill(0x1234, 255);
    // An alpha of 200 differs from all three results, 0, 254 and 255, so the pixel read below
    // shows which path the box took.
    target.FillAlpha(200);
    Sprite_Box box(nullptr);
    box.SetSize(c.width, 200);
    box.SetPosition(c.x, 0);
    box.SetColor(0);
    box.SetAlpha(c.alpha);
    box.Render(&target);
    // Clear zeroes the alpha map too; an opaque fill raises it to 255.
    const uint8_t expected = c.clears ? 0 : c.alpha;
    EXPECT_EQ(target.GetPixelAlpha(5, 5, Transformation::None), expected) << c.x << " " << c.alpha;
    if (c.x > 0) {
      EXPECT_EQ(target.GetPixelColor(0, 0, Transformation::None), 0x1234);
    }
  }
}

TEST_F(SpriteTest, BoxesFillTheirInclusiveRectangle) {
  Bitmap_16bit target(8, 4);
  Sprite_Box box(nullptr);
  box.SetPosition(3.9f, 1.2f);
  box.SetOrigin(1, 0);
  box.SetSize(3.7f, 2);
  box.SetColor(0xF800);
  box.Render(&target);
  // Across, 3.9 less the origin 1 is 2.9, which starts at column 2, and the width 3.7 counts as 3,
  // giving columns 2 to 4. Down, 1.2 starts at row 1 and the height 2 gives rows 1 and 2.
  EXPECT_EQ(ColourRows(target, 0xF800),
            (std::vector<std::string>{"........", "..###...", "..###...", "........"}));
  // An empty or negative width must draw nothing, rather than a single column or a rectangle
  // turned round.
  for (float w : {0.0f, -3.0f}) {
    Bitmap_16bit untouched(8, 4);
    box.SetSize(w, 2);
    box.Render(&untouched);
    EXPECT_EQ(PixelHash(untouched), PixelHash(*std::make_unique<Bitmap_16bit>(8, 4)));
  }
}

// Positions and sizes out of every integer's reach, or not numbers at all, convert with
// saturation: nothing is drawn or picked where the sprite cannot be, and nothing overflows.
TEST_F(SpriteTest, PositionsBeyondIntegersOrNotNumbersAreSafe) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    float x, y, width;
  } cases[] = {
      {1e10f, 0, 5},    {-1e10f, 0, 3e9f}, {3e9f, -3e9f, 3e9f},
      {inf, -inf, inf}, {-inf, 0, inf},    {0, 1e30f, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y << " wide " << c.width);
    Sprite sprite(nullptr);
    sprite.SetBitmapStrip(BitmapStripHandle("data/alpha.zlm", 1));
    sprite.SetPosition(c.x, c.y);
    Bitmap_16bit target(20, 4);
    sprite.Render(&target);
    EXPECT_EQ(PixelHash(target), PixelHash(*std::make_unique<Bitmap_16bit>(20, 4)));
    // The two ends of the int range are where subtracting a saturated position could overflow. The
    // smallest int is written as a difference because 2147483648 does not fit in an int.
    for (int px : {-5, 0, 7, 2147483647, -2147483647 - 1}) {
      EXPECT_FALSE(sprite.Pick(px, 0));
    }
    Sprite_Box box(nullptr);
    box.SetPosition(c.x, c.y);
    box.SetSize(c.width, c.width);
    Bitmap_16bit boxed(20, 4);
    box.Render(&boxed);
    Sprite_Text text(nullptr);
    text.SetText("x");
    text.SetPosition(c.x, c.y);
    Bitmap_16bit written(20, 4);
    text.Render(&written);
    EXPECT_EQ(PixelHash(written), PixelHash(*std::make_unique<Bitmap_16bit>(20, 4)));
  }
  // A position that is not a number draws at 0.
  Sprite_Box box(nullptr);
  box.SetPosition(nan, nan);
  box.SetSize(2, 1);
  box.SetColor(0xF800);
  Bitmap_16bit target(4, 2);
  box.Render(&target);
  EXPECT_EQ(ColourRows(target, 0xF800), (std::vector<std::string>{"##..", "...."}));
  Sprite_Text text(nullptr);
  text.SetText("x");
  text.SetPosition(nan, nan);
  Bitmap_16bit written(12, 12);
  text.Render(&written);
  ExpectDebugText(written, 0, 0, "x");
}

TEST_F(SpriteTest, TextWithoutAFontFallsBackToTheDebugFont) {
  Sprite_Text text(nullptr);
  text.SetText("Hi\n!");
  text.SetPosition(2.8f, 1);
  text.SetAlpha(128);
  text.SetWrap(4, 0);  // ignored by the debug font
  Bitmap_16bit target(40, 20);
  text.Render(&target);
  // The expected text starts at x 2, since 2.8 truncates, and has no line break. It is full white
  // although the alpha is 128; only alpha 0, tried next, suppresses the text.
  ExpectDebugText(target, 2, 1, "Hi!");
  text.SetAlpha(0);
  Bitmap_16bit none(40, 20);
  text.Render(&none);
  EXPECT_EQ(PixelHash(none), PixelHash(*std::make_unique<Bitmap_16bit>(40, 20)));
}

class TextWithFont : public SpriteTest {
 protected:
  TextWithFont() {
    std::vector<GlyphRecord> glyphs;
    // Each letter is a single opaque pixel but moves the pen by 2, so letters leave a gap of one
    // pixel and each mark in a row stands for one character.
    for (char c = 'a'; c <= 'd'; c++)
      glyphs.push_back({c, 2, 0, 0, 0, 0, 0, 0, false, {Rle8Block({"#"}, 0xF800)}});
    glyphs.push_back({' ', 2, 0, 0, 0, 0, 0, 0, false, {Rle8Block({"."}, 0xF800)}});
    AddFile("data/fonts/small.fnt", CurrentFont("small", 4, 5, 1, glyphs, {}));
  }
};

TEST_F(TextWithFont, TheFontDrawsOnOneLineWrappedOrCentred) {
  FontHandle font("data/fonts/small.fnt");
  struct Case {
    int wrapWidth;
    bool centred;
    int maxCharacters;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {0, false, 1, {"#.#...#.", "........", "........", "........"}},
      {5, false, -1, {"#.#.....", "........", "........", "#.#....."}},
      // A space that breaks the line is not drawn and does not count.
      {5, false, 3, {"#.#.....", "........", "........", "#......."}},
      {7, true, -1, {".#.#....", "........", "........", ".#.#...."}},
  };
  for (const Case& c : cases) {
    Sprite_Text text(nullptr);
    text.SetFont(font);
    text.SetText("ab cd");
    text.SetWrap(c.wrapWidth, -1);  // lines size 4 - 1 apart
    text.SetCentred(c.centred);
    text.SetMaxCharacters(c.maxCharacters);
    Bitmap_16bit target(8, 4);
    text.Render(&target);
    EXPECT_EQ(ColourRows(target, 0xF800), c.rows) << c.wrapWidth << " " << c.centred;
  }
}

TEST_F(TextWithFont, SetFontHoldsOneReferenceAndTheTextHeightFollowsTheWrap) {
  FontHandle font("data/fonts/small.fnt");
  Font* loaded = font.GetFont();
  {
    Sprite_Text text(nullptr);
    EXPECT_EQ(text.GetTextHeight(), 0);
    text.SetFont(font);
    text.SetFont(font);
    // One reference belongs to the local handle and one to the text. Setting the same font twice
    // must not leave a third.
    EXPECT_EQ(resources->GetFontEntry(loaded)->referenceCount, 2);
    text.SetFont(text.GetFont());  // its own font: the only other reference stays
    EXPECT_EQ(resources->GetFontEntry(loaded)->referenceCount, 2);
    text.SetText("ab cd");
    // The argument is the text's own pointer, so the string must survive being replaced by itself.
    text.SetText(text.GetText());
    EXPECT_STREQ(text.GetText(), "ab cd");
    text.SetWrap(5, 1);
    // A width of 5 breaks the text into two lines of font height 4 plus spacing 1, so 10; at 100
    // it fits on one line, so 5.
    EXPECT_EQ(text.GetTextHeight(), 2 * (4 + 1));
    text.SetWrap(100, 1);
    EXPECT_EQ(text.GetTextHeight(), 4 + 1);
    // An empty handle gives the font back at once, and the destructor must not release it again,
    // so the count is still 1 after the block.
    text.SetFont(FontHandle());
    EXPECT_EQ(resources->GetFontEntry(loaded)->referenceCount, 1);
  }
  EXPECT_EQ(resources->GetFontEntry(loaded)->referenceCount, 1);
}

}  // namespace
