// Tarnby's generated data read back the way the game reads it: the engine's archive manager
// (the packed data.dat alone, or a loose "data" folder beside the program), the resource
// manager and the readers of pictures, fonts and sounds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "ArchiveManager.h"
#include "Asset.h"
#include "AssetList.h"
#include "AudioDecoder_Ogg.h"
#include "Bitmap.h"
#include "BitmapStrip.h"
#include "Bitmap_16bit.h"
#include "FakePlatform.h"
#include "Filename.h"
#include "Font.h"
#include "OldResourceManager.h"
#include "StringId.h"

namespace fs = std::filesystem;

namespace {

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool Contains(const std::string& text, const char* part) {
  return text.find(part) != std::string::npos;
}

std::vector<uint8_t> ReadHostFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool InDataFolder(const std::string& name) {
  return fs::is_regular_file(fs::path(TARNBY_DATA_DIR) / name.substr(5));
}

enum class Source { Archive, Folder };

const char* SourceName(Source source) {
  return source == Source::Archive ? "data.dat" : "data/";
}

// The game's working directory as the game's start-up sees it: only data.dat, or only the
// loose data folder (then the mount of data.dat finds nothing, as in the game).
struct WorkingDirectory {
  WorkingDirectory(FakePlatform& platform, Source source) {
    if (source == Source::Archive) {
      platform.fileSystem->AddFile("data.dat", ReadHostFile(TARNBY_ARCHIVE));
      return;
    }
    for (const auto& entry : fs::recursive_directory_iterator(TARNBY_DATA_DIR)) {
      if (!entry.is_regular_file()) continue;
      const std::string relative = fs::relative(entry.path(), TARNBY_DATA_DIR).generic_string();
      platform.fileSystem->AddFile("data/" + relative, ReadHostFile(entry.path()));
    }
  }
};

// The engine's services in the game's order over that working directory.
class Game {
 public:
  explicit Game(Source source) : directory(platform, source) {
    Filename archive("data.dat");
    archives.MountArchive(archive);
  }
  bool Opens(const char* name) {
    Asset asset(name);
    const bool open = asset.Open();
    if (open) asset.Close();
    return open;
  }

  FakePlatform platform;
  WorkingDirectory directory;
  ArchiveManager archives;
  OldResourceManager resources;
};

// Every file of the game's list is there, in the folder and in the archive: the drawings, the
// sounds and the font come from separate parts of the tool.
TEST(TarnbyData, EveryFileOfTheAssetListIsThere) {
  Game game(Source::Archive);
  std::string missing;
  for (const char* name : kAssetNames) {
    const bool folder = InDataFolder(name), archive = game.Opens(name);
    if (!folder || !archive) {
      missing += std::string("\n  ") + name + (folder ? "" : " (not in data/)") +
                 (archive ? "" : " (not in data.dat)");
    }
  }
  EXPECT_TRUE(missing.empty()) << "missing:" << missing;
}

// What a picture of the list must be for the code that draws it.
struct PictureRule {
  const char* name;  // a whole name, or a part of one (a folder)
  int cels;          // exact cel count, 0 for any
  int minWidth;      // the frame holds this point (the sprite's anchor), or this size
  int minHeight;
  int maxWidth;  // 0 for no limit
  int maxHeight;
  const char* type;  // the bitmap kind, or null for any
};

// Checked in order; every rule whose name matches applies.
const PictureRule kPictureRules[] = {
    {"data/level.zlm", 1, 7184, 600, 0, 0, "Bitmap_RLE16"},
    {"data/sky.zlm", 1, 640, 200, 640, 200, "Bitmap_16bit"},
    {"data/title.zlm", 1, 320, 200, 320, 200, "Bitmap_16bit"},
    {"data/win.zlm", 1, 320, 200, 320, 200, "Bitmap_16bit"},
    {"data/rain.zlm", 0, 1, 1, 320, 200, nullptr},
    {"_icon.zlm", 1, 16, 16, 35, 35, "Bitmap_16bitAlphaCrop"},
    {"data/textbox.zlm", 1, 232, 56, 280, 100, "Bitmap_16bitAlphaCrop"},
    // Portraits hang from their top middle.
    {"data/portraits/", 1, 57, 1, 0, 0, nullptr},
    // World sprites are drawn from (100, 144) of their frames, robot bodies from (100, 138),
    // the shields from (94, 138) and (106, 138): the frame holds that point. (The player's
    // crouch, fall, interact and missile pictures are loaded but never drawn.)
    {"data/player/appear", 0, 101, 145, 0, 0, nullptr},
    {"data/player/climb", 0, 101, 145, 0, 0, nullptr},
    {"data/player/fall_", 0, 101, 145, 0, 0, nullptr},
    {"data/player/frozen_", 0, 101, 145, 0, 0, nullptr},
    {"data/player/idle_", 0, 101, 145, 0, 0, nullptr},
    {"data/player/missile_", 0, 101, 145, 0, 0, nullptr},
    {"data/player/walk_", 0, 101, 145, 0, 0, nullptr},
    {"data/npcs/", 0, 101, 145, 0, 0, nullptr},
    {"data/props/", 0, 101, 145, 0, 0, nullptr},
    {"bot/idle_", 0, 101, 139, 0, 0, nullptr},
    {"bot/walk_", 0, 101, 139, 0, 0, nullptr},
    {"bot/punch_", 0, 101, 139, 0, 0, nullptr},
    {"bot/blast_", 0, 101, 139, 0, 0, nullptr},
    {"bot/fall_", 0, 101, 139, 0, 0, nullptr},
    {"bot/deactivated", 0, 101, 139, 0, 0, nullptr},
    {"bot/missile_", 0, 101, 145, 0, 0, nullptr},
    {"data/rbot/shield_right", 14, 107, 139, 0, 0, nullptr},
    {"data/rbot/shield_left", 14, 95, 139, 0, 0, nullptr},
    // The cel counts the game's timing relies on.
    {"data/player/appear.zlm", 15, 101, 145, 0, 0, nullptr},
    {"data/player/fall_left.zlm", 9, 101, 145, 0, 0, nullptr},
    {"data/player/fall_right.zlm", 9, 101, 145, 0, 0, nullptr},
    {"data/player/jump_left.zlm", 5, 101, 145, 0, 0, nullptr},
    {"data/player/jump_right.zlm", 5, 101, 145, 0, 0, nullptr},
    {"data/player/leap_left.zlm", 7, 101, 145, 0, 0, nullptr},
    {"data/player/leap_right.zlm", 7, 101, 145, 0, 0, nullptr},
    {"data/player/shoot_left.zlm", 7, 101, 145, 0, 0, nullptr},
    {"data/player/shoot_right.zlm", 7, 101, 145, 0, 0, nullptr},
};

class TarnbyDataFrom : public ::testing::TestWithParam<Source> {};

TEST_P(TarnbyDataFrom, EveryPictureLoadsWithItsCelsAndFrames) {
  Game game(GetParam());
  int checked = 0;
  for (const char* name : kAssetNames) {
    if (!EndsWith(name, ".zlm") || !InDataFolder(name)) continue;  // see the test above
    SCOPED_TRACE(std::string(name) + " from " + SourceName(GetParam()));
    BitmapStrip* strip = game.resources.AcquireBitmapStrip(Filename(name), 1);
    ASSERT_NE(strip, nullptr);
    const int cels = strip->GetCelCount();
    ASSERT_GE(cels, 1);
    Bitmap* first = strip->GetCel(0);
    const int width = first->GetWidth(Transformation::None);
    const int height = first->GetHeight(Transformation::None);
    bool drawn = false;
    for (int c = 0; c < cels; c++) {
      Bitmap* cel = strip->GetCel(c);
      EXPECT_EQ(cel->GetWidth(Transformation::None), width) << "cel " << c;
      EXPECT_EQ(cel->GetHeight(Transformation::None), height) << "cel " << c;
      EXPECT_EQ(cel->GetType(), first->GetType()) << "cel " << c;
      drawn = drawn || (cel->GetDataWidth() > 0 && cel->GetDataHeight() > 0);
    }
    EXPECT_TRUE(drawn) << "no cel holds a visible pixel";
    for (const PictureRule& rule : kPictureRules) {
      if (!Contains(name, rule.name)) continue;
      SCOPED_TRACE(std::string("rule ") + rule.name);
      if (rule.cels) {
        EXPECT_EQ(cels, rule.cels);
      }
      EXPECT_GE(width, rule.minWidth);
      EXPECT_GE(height, rule.minHeight);
      if (rule.maxWidth) {
        EXPECT_LE(width, rule.maxWidth);
      }
      if (rule.maxHeight) {
        EXPECT_LE(height, rule.maxHeight);
      }
      if (rule.type) {
        EXPECT_EQ(first->GetType(), StringId(rule.type));
      }
    }
    checked++;
  }
  EXPECT_GE(checked, 9) << "not even the world pictures are there";
  EXPECT_TRUE(game.platform.os->GetFatalErrors().empty());
}

TEST_P(TarnbyDataFrom, TheFontLoadsAndMeasuresText) {
  const char* name = "data/fonts/sci_stroke.fnt";
  if (!InDataFolder(name)) GTEST_SKIP() << name << " is not made in this build yet";
  Game game(GetParam());
  Font* font = game.resources.AcquireFont(Filename(name));
  ASSERT_NE(font, nullptr);
  int width = 0, height = 0;
  font->GetTextSize("Greetings, friend. Could you tell me where I am?", 0, &width, &height);
  EXPECT_GT(width, 100);
  EXPECT_GT(height, 4);
  EXPECT_LT(height, 20) << "a line of dialogue must fit the text box";
}

TEST_P(TarnbyDataFrom, EverySoundDecodes) {
  Game game(GetParam());
  int checked = 0;
  for (const char* name : kAssetNames) {
    if (!EndsWith(name, ".ogg") || !InDataFolder(name)) continue;
    SCOPED_TRACE(std::string(name) + " from " + SourceName(GetParam()));
    Asset* file = game.resources.AcquireFile(Filename(name));
    ASSERT_NE(file, nullptr);
    AudioDecoder_Ogg decoder(*file);
    ASSERT_TRUE(decoder.HasStream());
    EXPECT_GT(decoder.GetSize(), 0);
    EXPECT_GE(decoder.GetChannels(), 1);
    checked++;
  }
  if (checked == 0) GTEST_SKIP() << "the sounds are not made in this build yet";
  EXPECT_TRUE(game.platform.os->GetFatalErrors().empty());
}

INSTANTIATE_TEST_SUITE_P(Sources, TarnbyDataFrom,
                         ::testing::Values(Source::Archive, Source::Folder),
                         [](const ::testing::TestParamInfo<Source>& info) {
                           return std::string(info.param == Source::Archive ? "Archive" : "Folder");
                         });

// The level picture as the game draws it: which pixels cover what lies behind.
class LevelPicture {
 public:
  explicit LevelPicture(Bitmap* level)
      : width(level->GetWidth(Transformation::None)),
        height(level->GetHeight(Transformation::None)),
        dark(width, height),
        light(width, height) {
    // Drawn over two backgrounds: where the two results agree, the picture covers them.
    dark.Fill(0x0000, 255);
    light.Fill(0xFFFF, 255);
    level->Blit(&dark, 0, 0, 0xFFFF, 255, Transformation::None, false);
    level->Blit(&light, 0, 0, 0xFFFF, 255, Transformation::None, false);
  }
  bool Opaque(int x, int y) {
    const int i = y * width + x;
    return dark.GetColorData()[i] == light.GetColorData()[i];
  }
  bool Clear(int x, int y) {
    const int i = y * width + x;
    return dark.GetColorData()[i] == 0x0000 && light.GetColorData()[i] == 0xFFFF;
  }

  const int width;
  const int height;

 private:
  Bitmap_16bit dark;
  Bitmap_16bit light;
};

// The game's walking rules (the heights of the upper floor, the walls of each floor).
struct Stretch {
  int first, last, height;
};
const Stretch kRoofs[] = {{455, 729, 242},   {730, 1190, 225},  {1282, 1585, 225},
                          {2212, 2978, 195}, {3070, 3252, 195}, {3344, 3583, 195},
                          {4748, 5134, 249}, {5301, 5492, 189}, {5589, 5969, 189},
                          {6064, 6251, 189}, {6346, 6535, 189}};
const Stretch kGroundWalls[] = {{1736, 1991, 0}, {2655, 2914, 0}, {3608, 3912, 0}};
const Stretch kUpperWalls[] = {{1736, 1991, 0}, {3555, 3892, 0}};

template <size_t N>
bool InAny(const Stretch (&stretches)[N], int x, int margin = 0) {
  for (const Stretch& s : stretches) {
    if (x >= s.first - margin && x <= s.last + margin) return true;
  }
  return false;
}

TEST(TarnbyLevel, ThePictureShowsWhereThePlayerCanStandWalkAndSeeTheSky) {
  const char* name = "data/level.zlm";
  ASSERT_TRUE(InDataFolder(name));
  Game game(Source::Archive);
  BitmapStrip* strip = game.resources.AcquireBitmapStrip(Filename(name), 1);
  ASSERT_EQ(strip->GetCelCount(), 1);
  LevelPicture level(strip->GetCel(0));
  ASSERT_GE(level.width, 7184);
  ASSERT_GE(level.height, 600);

  // Ground, lower floor and interiors: everything from the street down is solid.
  int holes = 0;
  for (int y = 392; y < 600; y++) {
    for (int x = 0; x < level.width; x++) holes += !level.Opaque(x, y);
  }
  EXPECT_EQ(holes, 0) << "clear pixels under the street";

  // Each roof holds the feet of the upper floor: solid from its height down.
  for (const Stretch& roof : kRoofs) {
    for (int x = roof.first; x <= roof.last; x++) {
      for (int y = roof.height; y < roof.height + 4; y++) {
        ASSERT_TRUE(level.Opaque(x, y)) << "roof at " << x << ", " << y;
      }
    }
  }
  // Above a roof is open air, and so is the air over the street where no roof is: the sky
  // shows there (away from the roofs' edges and the walls).
  int skyOverRoofs = 0, roofsOpen = 0;
  for (const Stretch& roof : kRoofs) {
    for (int x = roof.first; x <= roof.last; x++) {
      if (InAny(kUpperWalls, x, 12)) continue;
      roofsOpen++;
      skyOverRoofs += level.Clear(x, roof.height - 60);
    }
  }
  EXPECT_GT(skyOverRoofs, roofsOpen * 9 / 10);
  for (int x = 160; x <= 6855; x++) {
    if (InAny(kRoofs, x, 12) || InAny(kGroundWalls, x, 12)) continue;
    ASSERT_TRUE(level.Clear(x, 300)) << "something stands over the open street at " << x;
  }
  // The walls that stop the player are drawn where they stop it: solid at the height of the
  // player's body between the faces.
  for (const Stretch& wall : kGroundWalls) {
    for (int x = wall.first + 8; x <= wall.last - 8; x++) {
      ASSERT_TRUE(level.Opaque(x, 392 - 30)) << "ground wall at " << x;
    }
  }
  for (const Stretch& wall : kUpperWalls) {
    if (!InAny(kRoofs, wall.first + 8)) continue;  // no upper floor there to stand on
    for (int x = wall.first + 8; x <= wall.last - 8; x++) {
      ASSERT_TRUE(level.Opaque(x, 195 - 30)) << "upper wall at " << x;
    }
  }
}

}  // namespace
