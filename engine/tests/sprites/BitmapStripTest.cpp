/*
 * Checks how packed picture files become strips of cels, and how handles share those strips. The
 * first tests build file bytes in memory, read them through an asset straight into a BitmapStrip
 * and look at the cels. The later ones go through handles and the resource manager, where a strip
 * is found by name, counted by reference and dropped when its last reference goes. A strip or
 * handle with nothing in it answers with shared empty objects, so many checks compare pointers
 * with those and not with null. The last test shows what a handle does when no manager exists.
 */
#include <gtest/gtest.h>

#include "BitmapStrip.h"
#include "BitmapStripHandle.h"
#include "Bitmap_16bit.h"
#include "Bitmap_16bitAlpha.h"
#include "SpriteTestSupport.h"
#include "StaticBuffer.h"

using namespace sprites;

namespace {

// One row of the reader table. A refused file has cels 0, and its type and size are then not
// looked at.
struct StripCase {
  const char* what;
  Bytes file;
  int cels;           // cels the strip gets
  const char* type;   // kind of the cels, when there are any
  int width, height;  // of cel 0
};

class StripReader : public EngineTest {};

// Every form the strip reader takes, and the damaged ones it refuses, over one table.
TEST_F(StripReader, ReadsEveryFormOfPictureFile) {
  const Bytes rle = Rle8Block({"#..", ".#.", "..#"}, 0xF800);
  // Put together by hand: the magic, a zero word, the cel count 2 and then the same 3 x 3 block
  // twice.
  Bytes oldRle;
  PutText(oldRle, "ZELMO_RLE");
  PutU32(oldRle, 0);
  PutU32(oldRle, 2);
  oldRle = oldRle + rle + rle;
  // Only the magic and a zero word, with no cel data after them, so no cel can come of it.
  Bytes oldRle16;
  PutText(oldRle16, "ZELMO_RLE16");
  PutU32(oldRle16, 0);
  const Bytes plain = Plain16Block(2, 3, 100);
  const StripCase cases[] = {
      {"container of three plain cels", Container("ZLM16BIT", 0, 3, plain + plain + plain), 3,
       "Bitmap_16bit", 2, 3},
      {"cel count 0 reads one cel", Container("ZLM16BIT", 0, 0, plain), 1, "Bitmap_16bit", 2, 3},
      {"run-length container", Container("ZLMRLE8B", 0, 1, rle), 1, "Bitmap_RLE8", 3, 3},
      {"alpha-only container", Container("ZLMALPHA", 0, 1, AlphaBlock(4, 1, 9)), 1, "Bitmap_Alpha",
       4, 1},
      {"version 1 is not read", Container("ZLM16BIT", 1, 1, plain), 0, nullptr, 0, 0},
      {"old run-length strip", oldRle, 2, "Bitmap_RLE8", 3, 3},
      {"old RLE16 file stops at its version", oldRle16, 0, nullptr, 0, 0},
      {"old alpha picture",
       PictureFile("ZELMO_ABM", Bytes{0, 0, 0, 0}) +
           (Bytes{1, 0, 0, 0, 1, 0, 0, 0, 0x34, 0x12, 0x80}),
       1, "Bitmap_16bitAlpha", 1, 1},
      {"ZELMO_AB with another byte", PictureFile("ZELMO_ABX", Bytes{0, 0, 0, 0}) + plain, 0,
       nullptr, 0, 0},
      {"old plain picture", PictureFile("ZELMO_BM", Bytes{0, 0, 0, 0}) + plain, 1, "Bitmap_16bit",
       2, 3},
      {"old mask picture", PictureFile("ZELMO_AM", Bytes{0, 0, 0, 0}) + AlphaBlock(2, 2, 7), 1,
       "Bitmap_Alpha", 2, 2},
      {"old cropped picture is not a strip", PictureFile("ZELMO_CABM", Bytes{0, 0, 0, 0}), 0,
       nullptr, 0, 0},
      {"unknown magic", PictureFile("PNGPNGPN", plain), 0, nullptr, 0, 0},
      {"shorter than a magic", Bytes{'Z', 'L'}, 0, nullptr, 0, 0},
      {"empty file", Bytes{}, 0, nullptr, 0, 0},
  };
  for (const StripCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The buffer and the asset are declared before the strip and so outlive it in each round of
    // the loop.
    StaticBuffer buffer(c.file.data(), static_cast<int32_t>(c.file.size()));
    Asset asset(&buffer);
    BitmapStrip strip(asset);
    ASSERT_EQ(strip.GetCelCount(), c.cels);
    if (c.cels == 0) {
      // A refused file gives the shared empty bitmap and not null. The row has no type to compare
      // with, so the loop goes on to the next case.
      EXPECT_EQ(strip.GetCel(0), BitmapStrip::GetEmptyBitmap());
      continue;
    }
    EXPECT_EQ(strip.GetCel(0)->GetType(), StringId(c.type));
    EXPECT_EQ(strip.GetCel(0)->GetWidth(Transformation::None), c.width);
    EXPECT_EQ(strip.GetCel(0)->GetHeight(Transformation::None), c.height);
  }
}

TEST_F(StripReader, CelsKeepTheirOwnPixelsInFileOrder) {
  const Bytes file = Container(
      "ZLM16BIT", 0, 3, Plain16Block(1, 1, 10) + Plain16Block(1, 1, 20) + Plain16Block(1, 1, 30));
  StaticBuffer buffer(file.data(), static_cast<int32_t>(file.size()));
  Asset asset(&buffer);
  BitmapStrip strip(asset);
  ASSERT_EQ(strip.GetCelCount(), 3);
  // The blocks start at 10, 20 and 30, so cels that were swapped, or that shared one set of
  // pixels, would show.
  for (int i = 0; i < 3; i++)
    EXPECT_EQ(strip.GetCel(i)->GetPixelColor(0, 0, Transformation::None), 10 * (i + 1));
}

// A cel count far beyond the data must not make millions of cels (or run out of memory): no
// honest file carries more cels than its bytes can hold.
TEST_F(StripReader, ACelCountBeyondTheDataIsCutToWhatItCanHold) {
  const Bytes file = Container("ZLM16BIT", 0, 0xFFFFFFFFu, Plain16Block(2, 2, 1));
  StaticBuffer buffer(file.data(), static_cast<int32_t>(file.size()));
  Asset asset(&buffer);
  BitmapStrip strip(asset);
  // A single whole block follows the count, and the test accepts one cel or two. Cel 0 must be
  // complete in either case: its values rise by one from 1, so pixel (1, 1) holds 1 + 3 = 4.
  EXPECT_LE(strip.GetCelCount(), 2);
  EXPECT_GE(strip.GetCelCount(), 1);
  EXPECT_EQ(strip.GetCel(0)->GetPixelColor(1, 1, Transformation::None), 4);
}

TEST(BitmapStrip, CelNumbersWrapAroundTheCountBothWays) {
  BitmapStrip strip;
  // With no cels there is no count to wrap by, so this case must be caught before any remainder is
  // taken.
  EXPECT_EQ(strip.GetCel(0), BitmapStrip::GetEmptyBitmap());
  EXPECT_EQ(strip.GetFirstCel(), BitmapStrip::GetEmptyBitmap());
  Bitmap* cels[4];
  {
    const Bytes file = Container("ZLM16BIT", 0, 4,
                                 Plain16Block(1, 1, 0) + Plain16Block(1, 1, 1) +
                                     Plain16Block(1, 1, 2) + Plain16Block(1, 1, 3));
    StaticBuffer buffer(file.data(), static_cast<int32_t>(file.size()));
    Asset asset(&buffer);
    // The strip was built empty, so here the asset is opened by hand before it is loaded. The
    // buffer and the asset end with this block while the strip lives on; the checks after it
    // compare cel pointers.
    asset.Open();
    strip.LoadFromAsset(asset);
    for (int i = 0; i < 4; i++) cels[i] = strip.GetCel(i);
  }
  // With four cels, 9 wraps to 1 and -1 to the last cel, 3. For -5 the C++ remainder is -1, which
  // must be brought up by 4 to give 3. The last index is the smallest int, a multiple of 4 and so
  // cel 0; it has no positive counterpart, so wrapping must not negate it. It is written as a
  // subtraction because 2147483648 does not fit an int.
  const struct {
    int index, cel;
  } cases[] = {{0, 0}, {3, 3}, {4, 0}, {9, 1}, {-1, 3}, {-4, 0}, {-5, 3}, {-2147483647 - 1, 0}};
  for (const auto& c : cases) EXPECT_EQ(strip.GetCel(c.index), cels[c.cel]) << c.index;
  EXPECT_EQ(strip.GetFirstCel(), cels[0]);
  strip.Clear();
  EXPECT_EQ(strip.GetCelCount(), 0);
}

class StripHandle : public EngineTest {
 protected:
  // The two cels of the title differ in size, 3 x 2 and 5 x 4, so a test can tell from a size
  // which cel it got.
  StripHandle() {
    AddFile("data/title.zlm",
            Container("ZLM16BIT", 0, 2, Plain16Block(3, 2, 1) + Plain16Block(5, 4, 1)));
    AddFile("data/other.zlm", Container("ZLM16BIT", 0, 1, Plain16Block(1, 1, 1)));
  }
  // Reads the count the manager keeps for the strip. The strip must be one the manager holds,
  // since the entry is used without a check.
  int References(BitmapStrip* strip) {
    return resources->GetBitmapStripEntry(strip)->referenceCount;
  }
};

TEST_F(StripHandle, AnEmptyHandleLooksLikeAStripWithoutCels) {
  BitmapStripHandle handle;
  EXPECT_EQ(handle.GetCelCount(), 0);
  EXPECT_EQ(handle.GetStrip(), BitmapStrip::GetEmptyStrip());
  EXPECT_EQ(handle.GetBitmap(), BitmapStrip::GetEmptyBitmap());
  EXPECT_EQ(handle.GetCel(7), BitmapStrip::GetEmptyBitmap());
  EXPECT_EQ(handle.GetCelWidth(0), 0);
  Bitmap_16bit target(4, 4);
  handle.Blit(&target, 0, 0, 0xFFFF, 255, Transformation::None);
  handle.Copy(0, &target, 0, 0, 0xFFFF, Transformation::None);
  // An untouched bitmap of the same size is the reference: neither Blit nor Copy may have changed
  // a pixel.
  EXPECT_EQ(PixelHash(target), PixelHash(*std::make_unique<Bitmap_16bit>(4, 4)));
  // Null and empty names give empty handles too.
  EXPECT_EQ(BitmapStripHandle(static_cast<const char*>(nullptr), 1).GetStrip(),
            BitmapStrip::GetEmptyStrip());
  EXPECT_EQ(BitmapStripHandle("", 1).GetStrip(), BitmapStrip::GetEmptyStrip());
  // The empty handles above must not have registered a strip under a null or empty name.
  EXPECT_EQ(resources->GetBitmapStripCount(), 0);
}

TEST_F(StripHandle, HandlesOfOneNameShareTheStripUntilTheLastLetsGo) {
  // The handles are made with new so that the test decides the moment each one lets go.
  auto* first = new BitmapStripHandle("data/title.zlm", 1);
  BitmapStrip* strip = first->GetStrip();
  ASSERT_EQ(strip->GetCelCount(), 2);
  EXPECT_EQ(first->GetCelWidth(1), 5);
  // Cel numbers wrap through the handle too: 3 in a strip of two is cel 1, which is 5 x 4.
  EXPECT_EQ(first->GetCelHeight(3), 4);
  // Another spelling of the same file: capitals and backslashes.
  auto* second = new BitmapStripHandle("DATA\\Title.ZLM", 1);
  EXPECT_EQ(second->GetStrip(), strip);
  EXPECT_EQ(References(strip), 2);
  delete first;
  EXPECT_EQ(resources->GetBitmapStripCount(), 1);
  EXPECT_EQ(References(strip), 1);
  delete second;
  EXPECT_EQ(resources->GetBitmapStripCount(), 0);
}

TEST_F(StripHandle, CopiesAndAssignmentsMoveReferences) {
  BitmapStripHandle title("data/title.zlm", 1);
  BitmapStripHandle other("data/other.zlm", 1);
  BitmapStrip* titleStrip = title.GetStrip();
  BitmapStrip* otherStrip = other.GetStrip();
  {
    BitmapStripHandle copy(title);
    EXPECT_EQ(References(titleStrip), 2);
    copy = copy;  // self-assignment changes nothing
    EXPECT_EQ(References(titleStrip), 2);
    // Assignment lets go of the old strip and takes hold of the new one: the title goes from 2 to
    // 1, the other from 1 to 2.
    copy = other;
    EXPECT_EQ(References(titleStrip), 1);
    EXPECT_EQ(References(otherStrip), 2);
    copy = BitmapStripHandle();
    EXPECT_EQ(References(otherStrip), 1);
  }
  // The only reference assigned to a handle of the same strip must not free it on the way.
  BitmapStripHandle alias(title);
  title = alias;
  EXPECT_EQ(References(titleStrip), 2);
  // This was the last reference to the other strip, so only the title strip stays with the
  // manager.
  other = BitmapStripHandle();
  EXPECT_EQ(resources->GetBitmapStripCount(), 1);
}

TEST_F(StripHandle, AMissingFileStillGivesAStripWithoutCels) {
  BitmapStripHandle missing("data/missing.zlm", 1);
  // The handle has a strip of its own that merely holds no cels. It is not the shared empty strip
  // an empty handle shows, and the missing file raises no fatal error.
  EXPECT_NE(missing.GetStrip(), BitmapStrip::GetEmptyStrip());
  EXPECT_EQ(missing.GetCelCount(), 0);
  EXPECT_EQ(missing.GetBitmap(), BitmapStrip::GetEmptyBitmap());
  EXPECT_TRUE(platform.os->GetFatalErrors().empty());
}

TEST_F(StripHandle, AHandleFromABitmapOwnsItThroughTheManager) {
  // The handle takes over this bitmap, so the test must not delete it.
  auto* cel = new Bitmap_16bitAlpha(2, 2);
  cel->Fill(0x07E0, 255);
  {
    BitmapStripHandle handle(cel);
    EXPECT_EQ(handle.GetBitmap(), cel);
    EXPECT_EQ(References(handle.GetStrip()), 1);
    Bitmap_16bit target(4, 4);
    handle.Blit(0, &target, 1, 1, 0xFFFF, 255, Transformation::None);
    // The 2 x 2 cel drawn at (1, 1) covers up to (2, 2), so (3, 3) is the first pixel on the
    // diagonal beyond it.
    EXPECT_EQ(target.GetPixelColor(2, 2, Transformation::None), 0x07E0);
    EXPECT_EQ(target.GetPixelColor(3, 3, Transformation::None), 0);
  }
  EXPECT_EQ(resources->GetBitmapStripCount(), 0);  // the cel went with its strip (ASan)
}

// The manager sends a name to the picture reader or to the image path by its ending.
TEST_F(StripHandle, TheNameDecidesBetweenPictureFileAndImage) {
  const Bytes file = Container("ZLM16BIT", 0, 1, Plain16Block(2, 2, 5));
  // The same bytes are stored under each name, so the ending alone makes the difference. Capitals
  // do not matter, and "am" without a dot is not an ending.
  const struct {
    const char* name;
    bool picture;
  } cases[] = {{"data/a.zlm", true}, {"data/b.RLE", true}, {"data/c.abm", true},
               {"data/d.bm", true},  {"data/e.AM", true},  {"data/f.png", false},
               {"am", false},        {"x.bm", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AddFile(c.name, file);
    // The 3 counts only on the image path. A picture file has its own cel count, here 1, and its
    // pixel (1, 1) is 5 + 3 = 8.
    BitmapStrip* strip = resources->LoadBitmapStrip(StringId(c.name), 3);
    ASSERT_TRUE(strip);
    if (c.picture) {
      ASSERT_EQ(strip->GetCelCount(), 1);
      EXPECT_EQ(strip->GetCel(0)->GetPixelColor(1, 1, Transformation::None), 8);
    } else {
      // No image decoder is registered: the cel count asked for, each 0 x 0.
      ASSERT_EQ(strip->GetCelCount(), 3);
      EXPECT_EQ(strip->GetCel(2)->GetWidth(Transformation::None), 0);
      EXPECT_EQ(strip->GetCel(2)->GetType(), StringId("Bitmap_16bitAlpha"));
    }
    // A second load under the same name gives back the same strip and does not read it anew.
    EXPECT_EQ(resources->LoadBitmapStrip(StringId(c.name), 3), strip);
  }
}

TEST_F(StripHandle, ReleaseByNameOfAStripNeverLoadedLoadsIt) {
  // The release has no reference to take away, so the count must not drop below 0: the acquire
  // that follows brings it to exactly 1. A strip loaded this way stays until a real last reference
  // goes, which the final release by name shows.
  resources->ReleaseBitmapStrip(Filename("data/title.zlm"));
  EXPECT_EQ(resources->GetBitmapStripCount(), 1);
  BitmapStrip* strip = resources->AcquireBitmapStrip(Filename("data/title.zlm"), 1);
  EXPECT_EQ(References(strip), 1);
  resources->AcquireBitmapStrip(strip);
  resources->ReleaseBitmapStrip(strip);
  EXPECT_EQ(resources->GetBitmapStripCount(), 1);
  resources->ReleaseBitmapStrip(Filename("data/title.zlm"));
  EXPECT_EQ(resources->GetBitmapStripCount(), 0);
}

TEST(StripHandleWithoutManager, IsTheFatalSingletonError) {
  // Only the platform is set up, without a manager. The fake records the fatal error and returns,
  // so the constructor runs to its end and the handle can still be asked for its cels.
  FakePlatform platform;
  BitmapStripHandle handle("data/title.zlm", 1);
  ASSERT_EQ(platform.os->GetFatalErrors().size(), 1u);
  EXPECT_EQ(platform.os->GetFatalErrors()[0].message,
            "Attempt to access a singleton instance before it's been created.");
  // The source line reported with the error is compared too, so moving the code that raises it
  // changes this number.
  EXPECT_EQ(platform.os->GetFatalErrors()[0].line, 72);
  EXPECT_EQ(handle.GetCelCount(), 0);
}

}  // namespace
