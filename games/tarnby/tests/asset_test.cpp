// The asset list: every file of the game is read once, in the list's order, before play.
#include <filesystem>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "OldResourceManager.h"

namespace {

// The expected opening order: one font, 88 pictures and 14 sounds, 103 in all. The test compares
// the whole list, so a new asset belongs at the place where the game reads it, not simply at the
// end, and the count in the test must grow with it.
const char* const kAssets[] = {
    "data/fonts/sci_stroke.fnt",
    "data/gun_icon.zlm",
    "data/level.zlm",
    "data/rain.zlm",
    "data/sky.zlm",
    "data/speech_icon.zlm",
    "data/switch_icon.zlm",
    "data/textbox.zlm",
    "data/title.zlm",
    "data/win.zlm",
    "data/bbot/blast_left.zlm",
    "data/bbot/blast_right.zlm",
    "data/bbot/deactivated.zlm",
    "data/bbot/fall_down.zlm",
    "data/bbot/fall_left.zlm",
    "data/bbot/fall_right.zlm",
    "data/bbot/idle_left.zlm",
    "data/bbot/idle_right.zlm",
    "data/bbot/missile_left.zlm",
    "data/bbot/missile_right.zlm",
    "data/bbot/punch_left.zlm",
    "data/bbot/punch_right.zlm",
    "data/bbot/walk_left.zlm",
    "data/bbot/walk_right.zlm",
    "data/npcs/brain.zlm",
    "data/npcs/croc.zlm",
    "data/npcs/jester.zlm",
    "data/npcs/lantern.zlm",
    "data/player/appear.zlm",
    "data/player/climb.zlm",
    "data/player/crouch_left.zlm",
    "data/player/crouch_right.zlm",
    "data/player/fall.zlm",
    "data/player/fall_left.zlm",
    "data/player/fall_right.zlm",
    "data/player/frozen_left.zlm",
    "data/player/frozen_right.zlm",
    "data/player/idle_left.zlm",
    "data/player/idle_right.zlm",
    "data/player/interact.zlm",
    "data/player/jump_left.zlm",
    "data/player/jump_right.zlm",
    "data/player/leap_left.zlm",
    "data/player/leap_right.zlm",
    "data/player/missile.zlm",
    "data/player/missile_left.zlm",
    "data/player/missile_right.zlm",
    "data/player/shoot_left.zlm",
    "data/player/shoot_right.zlm",
    "data/player/walk_left.zlm",
    "data/player/walk_right.zlm",
    "data/portraits/brain.zlm",
    "data/portraits/croc.zlm",
    "data/portraits/jester.zlm",
    "data/portraits/lantern.zlm",
    "data/portraits/player.zlm",
    "data/props/blue_relay.zlm",
    "data/props/blue_relay_off.zlm",
    "data/props/gun.zlm",
    "data/props/red_relay.zlm",
    "data/props/red_relay_off.zlm",
    "data/props/yellow_relay.zlm",
    "data/props/yellow_relay_off.zlm",
    "data/rbot/blast_left.zlm",
    "data/rbot/blast_right.zlm",
    "data/rbot/deactivated.zlm",
    "data/rbot/fall_down.zlm",
    "data/rbot/fall_left.zlm",
    "data/rbot/fall_right.zlm",
    "data/rbot/idle_left.zlm",
    "data/rbot/idle_right.zlm",
    "data/rbot/punch_left.zlm",
    "data/rbot/punch_right.zlm",
    "data/rbot/shield_left.zlm",
    "data/rbot/shield_right.zlm",
    "data/rbot/walk_left.zlm",
    "data/rbot/walk_right.zlm",
    "data/ybot/blast_left.zlm",
    "data/ybot/blast_right.zlm",
    "data/ybot/deactivated.zlm",
    "data/ybot/fall_down.zlm",
    "data/ybot/fall_left.zlm",
    "data/ybot/fall_right.zlm",
    "data/ybot/idle_left.zlm",
    "data/ybot/idle_right.zlm",
    "data/ybot/punch_left.zlm",
    "data/ybot/punch_right.zlm",
    "data/ybot/walk_left.zlm",
    "data/ybot/walk_right.zlm",
    "data/sound/blast.ogg",
    "data/sound/endloop.ogg",
    "data/sound/hello.ogg",
    "data/sound/jump.ogg",
    "data/sound/loop.ogg",
    "data/sound/loop2.ogg",
    "data/sound/loop3.ogg",
    "data/sound/loop4.ogg",
    "data/sound/off.ogg",
    "data/sound/pickup.ogg",
    "data/sound/punch.ogg",
    "data/sound/shield.ogg",
    "data/sound/shoot.ogg",
    "data/sound/start.ogg",
};

// Works in another folder while it lives.
class FolderChange {
 public:
  // The old folder is stored by the initialiser, before the body moves away from it. If the move
  // throws, no object exists and the folder has not changed.
  explicit FolderChange(const char* folder) : before(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  // Runs on each way out of the scope, also when a failed ASSERT returns early, so later tests
  // find their own folder again.
  ~FolderChange() { std::filesystem::current_path(before); }

 private:
  std::filesystem::path before;
};

}  // namespace

#ifdef TARNBY_LOOSE_DATA_FOLDER
// In the data tool's folder the game reads the loose "data" tree, one host file per asset, so
// the file system's list of opened files shows the order.
TEST_F(TarnbyGame, PreloadReadsEveryAssetOnceInOrder) {
  // Comes before Start because the asset paths are relative to the current folder.
  FolderChange folder(TARNBY_LOOSE_DATA_FOLDER);
  Start("-quickstart");
  // Two seconds of play at 1/60 s a frame, so that a file read again or late during this time
  // shows up as an extra entry.
  Frames(120);
  std::vector<std::string> opened;
  for (const Platform_Headless_FileOpen& open : platform->fileSystem->GetOpenedFiles()) {
    // With a start position of 0, rfind can match only at the beginning, which makes this a prefix
    // test. Files opened outside "data/" are left out.
    if (open.path.rfind("data/", 0) == 0) {
      opened.push_back(open.path);
    }
  }
  // The paths have been copied by now, so the platform that owns the list can go. Both are taken
  // down while the folder is still the loose one.
  game.reset();
  platform.reset();
  ASSERT_EQ(sizeof(kAssets) / sizeof(kAssets[0]), 103u);
  // Comparing whole vectors catches a missing file, a double read and a wrong order alike.
  EXPECT_EQ(opened, std::vector<std::string>(std::begin(kAssets), std::end(kAssets)));
}
#endif

// A file that does not open is a fatal error whose report returns; the fixture keeps it, also
// past the platform it came from, until the test takes it (a report left fails the test).
TEST_F(TarnbyGame, AMissingFileIsAReportTheTestMustTake) {
  // One picture and one sound, each in a game of its own: two reports from two platforms, both
  // gone before the reports are looked at.
  for (const char* name : {"data/portraits/nobody.zlm", "data/sound/nothing.ogg"}) {
    StartLevel();
    OldResourceManager::GetInstance()->LoadFile(StringId(name));
    game.reset();
    platform.reset();
  }
  // If the count is wrong the test stops here with the reports untaken, and TearDown then prints
  // their texts.
  ASSERT_EQ(UntakenReports().size(), 2u);
  const std::vector<Platform_Headless_OS::Report> reports = TakeReports();
  for (const Platform_Headless_OS::Report& report : reports) {
    EXPECT_EQ(report.message, "Failed to load file");
    // Picture and sound must be reported from the same source line, so this number changes when
    // code above that line is added or removed.
    EXPECT_EQ(report.line, 466);
  }
  // Taking empties the list, which is what lets TearDown pass.
  EXPECT_TRUE(UntakenReports().empty());
}
