// The level's rules: the upper floor's heights, floor changes and jumps, the camera, the
// relays, talking, the gun and the music triggers.
#include "GameFixture.h"

// Apart from the height table, the tests start a level, put the player on a floor (-1 below, 0
// ground, 1 upper) at some x, run frames or keys and read the result back through Level(). The
// helpers look the player up again on every call, so they stay right in tests that rebuild the
// game for each row; a reference kept across game.reset() would dangle.
class LevelRules : public TarnbyGame {
 protected:
  Player& ThePlayer() { return Level()->GetPlayer(); }
  // The cast drops the fraction, so 1060.9 reads as 1060 and positions compare as whole pixels.
  int X() { return static_cast<int>(ThePlayer().GetX()); }
  int Y() { return static_cast<int>(ThePlayer().GetY()); }
  // Runs until the player stands still on its floor (not climbing), at most limit frames.
  void Settle(int limit = 120) {
    // One frame runs before the first check, even for a player who already stands still. Running
    // out of frames is not reported here: the caller's checks of height and floor have to catch
    // it.
    for (int i = 0; i < limit; i++) {
      Frames(1);
      if (!ThePlayer().IsClimbing() && !ThePlayer().IsAirborne()) {
        return;
      }
    }
  }
};

TEST_F(LevelRules, UpperFloorHeightsAtTheStretchEdges) {
  const struct {
    int x;
    // 392 is the ground's own height, so it stands for "no upper floor here". Neighbouring rows
    // pin the edges of a stretch: 454 gives 392 and 455 already 242. Smaller is higher, so from
    // 729 to 730 the floor steps up from 242 to 225.
    int height;
  } cases[] = {
      {-10, 392},  {0, 392},    {454, 392},  {455, 242},  {729, 242},  {730, 225},  {1190, 225},
      {1191, 392}, {1281, 392}, {1282, 225}, {1585, 225}, {1586, 392}, {2211, 392}, {2212, 195},
      {2978, 195}, {2979, 392}, {3070, 195}, {3252, 195}, {3253, 392}, {3344, 195}, {3583, 195},
      {3584, 392}, {4748, 249}, {5134, 249}, {5135, 392}, {5301, 189}, {5492, 189}, {5493, 392},
      {5589, 189}, {5969, 189}, {5970, 392}, {6064, 189}, {6251, 189}, {6252, 392}, {6346, 189},
      {6535, 189}, {6536, 392}, {9000, 392},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GameState_Ingame::UpperFloorHeight(c.x), c.height) << c.x;
  }
}

TEST_F(LevelRules, DownNearAPointTakesThePlayerBelowAndUpBringsItBack) {
  StartLevel();
  PlacePlayer(0, 2030);
  Frames(1);
  Tap(kKeyDown);
  EXPECT_EQ(Level()->GetLevel(), -1);
  // Floor number and x change at once, while the climb is still running: 2030 snaps 31 pixels
  // right to 2061, the x that the way back up uses too.
  EXPECT_EQ(X(), 2061);
  EXPECT_TRUE(ThePlayer().IsClimbing());
  EXPECT_EQ(SoundCount("data/sound/jump.ogg"), 0);
  Settle();
  EXPECT_EQ(Y(), 520);
  EXPECT_EQ(Level()->GetLevel(), -1);
  Frames(40);
  // On this floor the camera rests 69 pixels below the player's 520, while on the upper floor it
  // comes to rest at the player's own height. The 40 extra frames give it time to get there.
  EXPECT_EQ(Level()->GetCameraY(), 589);

  Tap(kKeyUp);
  EXPECT_EQ(Level()->GetLevel(), 0);
  EXPECT_EQ(X(), 2061);
  Settle();
  EXPECT_EQ(Y(), 392);
  EXPECT_EQ(Level()->GetLevel(), 0);
  EXPECT_EQ(SoundCount("data/sound/jump.ogg"), 0);
}

TEST_F(LevelRules, UpFromBelowAcceptsAWindowFourPixelsLeftOfThePoint) {
  const struct {
    int x;
    bool climbs;
  } cases[] = {{2023, false}, {2024, true}, {2053, true}, {2082, true}, {2083, false}};
  for (const auto& c : cases) {
    StartLevel();
    PlacePlayer(-1, c.x);
    Frames(1);
    Tap(kKeyUp);
    // Both ends of the window count, 2024 and 2082. A climb snaps to 2061 wherever it began, so
    // 2024 moves 37 pixels right and 2082 moves 21 left, while a jump leaves x alone.
    EXPECT_EQ(Level()->GetLevel(), c.climbs ? 0 : -1) << c.x;
    EXPECT_EQ(X(), c.climbs ? 2061 : c.x) << c.x;
    // Away from the window Up is a jump.
    EXPECT_EQ(ThePlayer().GetState() == Player::kJump, !c.climbs) << c.x;
    EXPECT_EQ(SoundCount("data/sound/jump.ogg"), c.climbs ? 0 : 1) << c.x;
    // Nothing may carry over to the next row: 2083 expects exactly one jump sound although 2023
    // has already played one.
    game.reset();
    platform.reset();
  }
}

TEST_F(LevelRules, UpNearAnUpPointClimbsAndElsewhereJumps) {
  StartLevel();
  PlacePlayer(0, 300);
  Frames(1);
  Tap(kKeyUp);
  EXPECT_EQ(ThePlayer().GetState(), Player::kJump);
  EXPECT_TRUE(ThePlayer().IsAirborne());
  EXPECT_EQ(SoundCount("data/sound/jump.ogg"), 1);
  EXPECT_EQ(Level()->GetLevel(), 0);
  Settle();
  EXPECT_EQ(ThePlayer().GetState(), Player::kIdle);
  EXPECT_EQ(Y(), 392);

  PlacePlayer(0, 840);
  Frames(1);
  Tap(kKeyUp);
  // The new floor counts from the key press, not from the end of the climb. The jump sound stays
  // at the 1 of the first half, because a climb plays none.
  EXPECT_EQ(Level()->GetLevel(), 1);
  EXPECT_EQ(X(), 860);
  EXPECT_NE(ThePlayer().GetState(), Player::kJump);
  EXPECT_EQ(SoundCount("data/sound/jump.ogg"), 1);
  Settle();
  EXPECT_EQ(Y(), GameState_Ingame::UpperFloorHeight(860));
  EXPECT_EQ(Level()->GetLevel(), 1);

  // Ctrl jumps as Up does, also on the upper floor, which the jump does not leave.
  Tap(kKeyCtrl);
  EXPECT_EQ(ThePlayer().GetState(), Player::kJump);
  Settle();
  EXPECT_EQ(Level()->GetLevel(), 1);
  // 860 lies in the stretch from 730 to 1190, whose height is 225. A y of 392 would mean that the
  // jump had fallen through the floor.
  EXPECT_EQ(Y(), 225);
}

TEST_F(LevelRules, WalkingOffTheUpperFloorFallsToTheGround) {
  StartLevel();
  PlacePlayer(1, 1275);
  Frames(1);
  Hold(kKeyRight);
  Frames(5);
  Release(kKeyRight);
  Settle(200);
  EXPECT_EQ(Level()->GetLevel(), 0);
  EXPECT_EQ(Y(), 392);
}

TEST_F(LevelRules, ARelaySwitchesOffOnce) {
  StartLevel(true);
  PlacePlayer(0, 1600);
  Frames(1);
  EXPECT_TRUE(Level()->GetSwitchIcon().GetVisible());
  Tap(kKeyX);
  EXPECT_TRUE(Level()->IsYellowRelayOff());
  EXPECT_EQ(SoundCount("data/sound/off.ogg"), 1);
  Frames(1);
  EXPECT_FALSE(Level()->GetSwitchIcon().GetVisible());
  // Space works a relay as X does, so both are tried: neither may sound again for a relay that is
  // already off.
  Tap(kKeySpace);
  Tap(kKeyX);
  EXPECT_EQ(SoundCount("data/sound/off.ogg"), 1);
  EXPECT_FALSE(Level()->IsBlueRelayOff());
  EXPECT_FALSE(Level()->IsRedRelayOff());
}

TEST_F(LevelRules, EachRelayIsOnItsOwnFloor) {
  const struct {
    int floor;
    int x;
    int relay;  // 0 yellow, 1 blue, 2 red; -1 none
  } cases[] = {{0, 1612, 0}, {-1, 1612, -1}, {1, 3512, 1}, {0, 3512, -1},
               {1, 6465, 2}, {0, 6465, -1},  {0, 1583, 0}, {0, 1582, -1}};
  // Rows with the same x and another floor show that position alone is not enough: 3512 reaches
  // the blue relay on floor 1 and nothing on the ground. 1583 is the first pixel of the yellow
  // relay's reach, 29 left of 1612.
  for (const auto& c : cases) {
    StartLevel();
    PlacePlayer(c.floor, c.x);
    Frames(1);
    Tap(kKeySpace);
    // Every row checks all three relays. A relay of 1 expects false, true, false; -1 equals none
    // of the numbers, so all three must stay on.
    EXPECT_EQ(Level()->IsYellowRelayOff(), c.relay == 0) << c.x << " " << c.floor;
    EXPECT_EQ(Level()->IsBlueRelayOff(), c.relay == 1) << c.x << " " << c.floor;
    EXPECT_EQ(Level()->IsRedRelayOff(), c.relay == 2) << c.x << " " << c.floor;
    game.reset();
    platform.reset();
  }
}

TEST_F(LevelRules, TalkingTwiceQueuesTheExchangeTwice) {
  StartLevel();
  PlacePlayer(0, 404 + 79);
  Frames(1);
  EXPECT_TRUE(Level()->GetSpeechIcon().GetVisible());
  Press(kKeyX);
  EXPECT_EQ(SoundCount("data/sound/hello.ogg"), 1);
  // Count before running another frame: the next one takes the first entry out to show it, which
  // turns 7 into 6.
  EXPECT_EQ(Level()->GetDialogueQueue().GetCount(), 7);
  Frames(1);
  EXPECT_EQ(Level()->GetDialogueQueue().GetCount(), 6);
  EXPECT_STREQ(Level()->GetPlayerText().GetText(),
               "\nGreetings, friend. Could you tell me where I am?");
  // Locked while it runs: another X is not a new talk.
  Frames(20);
  Tap(kKeyX);
  EXPECT_EQ(SoundCount("data/sound/hello.ogg"), 1);
  SkipDialogue();
  Press(kKeyX);
  EXPECT_EQ(SoundCount("data/sound/hello.ogg"), 2);
  EXPECT_EQ(Level()->GetDialogueQueue().GetCount(), 7);
}

TEST_F(LevelRules, CharactersTalkWithinTheirReachOnTheirFloor) {
  const struct {
    int floor;
    int x;
    bool talks;
    const char* firstLine;
  } cases[] = {
      {0, 404 - 79, true, "\nGreetings, friend. Could you tell me where I am?"},
      {0, 404 + 80, false, nullptr},
      {1, 2652 + 79, true, "\nHello there. Could you tell me where I am?"},
      {0, 2652, false, nullptr},
      {-1, 3500 - 79, true, "\nOh, another one. Any chance you could tell me where I am?"},
      {-1, 7061 - 99, true, "\nAnd what are YOU supposed to be?"},
      {-1, 7061 - 100, false, nullptr},
  };
  // The reach differs by character. The one at 404 no longer answers from 80 pixels away, while
  // the one at 7061 still does from 99 (x = 6962) but not from 100. 2652 on the ground is right
  // under an upper floor character and gets no answer.
  for (const auto& c : cases) {
    StartLevel();
    PlacePlayer(c.floor, c.x);
    Frames(1);
    Tap(kKeyX);
    Frames(1);
    EXPECT_EQ(SoundCount("data/sound/hello.ogg"), c.talks ? 1 : 0) << c.x;
    // Rows without a talk have a null firstLine, which EXPECT_STREQ treats as different from any
    // text, even an empty one.
    if (c.talks) {
      EXPECT_STREQ(Level()->GetPlayerText().GetText(), c.firstLine) << c.x;
    }
    game.reset();
    platform.reset();
  }
}

TEST_F(LevelRules, WhileALineShowsThePlayerIsHeldButTheGunCanBeTaken) {
  StartLevel();
  PlacePlayer(0, 404);
  Frames(1);
  Tap(kKeyX);
  Frames(1);
  // Everything below relies on a line being shown, so the test stops here if there is none.
  ASSERT_GT(Level()->GetDialogueTimer(), 0);
  // Right, Z, Down and Up do nothing while the line shows.
  PlacePlayer(1, 1416);
  // Start without the gun, so that having it afterwards proves the pick-up.
  ThePlayer().SetHasGun(false);
  Hold(kKeyRight);
  Frames(3);
  Release(kKeyRight);
  // Three frames of free walking would have moved the player 9 pixels.
  EXPECT_EQ(X(), 1416);
  EXPECT_EQ(ThePlayer().GetState(), Player::kIdle);
  EXPECT_TRUE(ThePlayer().HasGun());
  EXPECT_FALSE(Level()->GetGunProp().GetVisible());
  EXPECT_TRUE(Level()->GetGunIcon().GetVisible());
  EXPECT_EQ(SoundCount("data/sound/pickup.ogg"), 1);
  EXPECT_EQ(Level()->GetSpeechIcon().GetX(), 45);
  Frames(20);
  Tap(kKeyZ);
  Tap(kKeyDown);
  Tap(kKeyUp);
  // The player has the gun by now, so it is the line that blocks the shot and not an empty hand.
  EXPECT_EQ(Level()->GetPlayerMissiles().GetCount(), 0);
  EXPECT_EQ(Level()->GetLevel(), 1);
  EXPECT_EQ(SoundCount("data/sound/jump.ogg"), 0);
  EXPECT_EQ(SoundCount("data/sound/pickup.ogg"), 1);
}

TEST_F(LevelRules, ShootingNeedsTheGun) {
  StartLevel();
  PlacePlayer(0, 1000);
  Frames(1);
  Tap(kKeyZ);
  EXPECT_EQ(Level()->GetPlayerMissiles().GetCount(), 0);
  ThePlayer().SetHasGun(true);
  Press(kKeyZ);
  // An assertion that ends the test, because the next lines use missile 0.
  ASSERT_EQ(Level()->GetPlayerMissiles().GetCount(), 1);
  EXPECT_EQ(ThePlayer().GetState(), Player::kShoot);
  Missile& missile = Level()->GetPlayerMissiles().Get(0);
  // The missile exists from the key press on, though hidden: 23 pixels right of the player's 1000
  // and 5 above the ground's 392.
  EXPECT_EQ(missile.startX, 1023);
  EXPECT_EQ(missile.sprite.GetY(), 387);
  EXPECT_FALSE(missile.sprite.GetVisible());
  // A second Z during the shooting pose fires nothing.
  Frames(1);
  Press(kKeyZ);
  EXPECT_EQ(Level()->GetPlayerMissiles().GetCount(), 1);
  // The pose plays first: the missile flies half a second after the shot (frame 30 or 31).
  Frames(26);
  EXPECT_FALSE(missile.sprite.GetVisible());
  Frames(3);
  EXPECT_TRUE(missile.sprite.GetVisible());
  EXPECT_EQ(SoundCount("data/sound/shoot.ogg"), 1);
  EXPECT_GT(missile.sprite.GetX(), 1023);
}

TEST_F(LevelRules, MusicLoopTwoStartsOnlyOnTheGround) {
  StartLevel();
  // Above x = 2056 on the upper floor (falling from it): no music yet.
  PlacePlayer(1, 2056);
  // There is no upper floor at 2056 (its height there is 392), so y = 195 leaves the player in the
  // air, 197 pixels above the ground and still counted as floor 1.
  ThePlayer().SetY(195);
  Frames(1);
  EXPECT_EQ(Level()->GetLevel(), 1);
  EXPECT_EQ(SoundCount("data/sound/loop2.ogg"), 0);
  Settle(100);
  EXPECT_EQ(Level()->GetLevel(), 0);
  EXPECT_EQ(SoundCount("data/sound/loop2.ogg"), 1);
  // Once per episode.
  PlacePlayer(0, 3000);
  Frames(2);
  // Back between 2047 and 2056, which both start the loop in a fresh game.
  PlacePlayer(0, 2050);
  Frames(2);
  EXPECT_EQ(SoundCount("data/sound/loop2.ogg"), 1);
}

TEST_F(LevelRules, MusicTriggersByFloorAndPlace) {
  const struct {
    int floor;
    int x;
    const char* music;
  } cases[] = {{0, 2047, "data/sound/loop2.ogg"},
               {0, 4129, "data/sound/loop3.ogg"},
               {-1, 6800, "data/sound/loop4.ogg"},
               {0, 2046, nullptr},
               {-1, 4120, nullptr},
               {0, 6807, nullptr}};
  const char* all[] = {"data/sound/loop2.ogg", "data/sound/loop3.ogg", "data/sound/loop4.ogg"};
  for (const auto& c : cases) {
    StartLevel();
    PlacePlayer(c.floor, c.x);
    Frames(1);
    for (const char* music : all) {
      // The null check has to come first, as a std::string must not be built from null. All three
      // loops are checked in every row, so a wrong loop starting shows up as well as a missing
      // one.
      EXPECT_EQ(SoundCount(music), c.music && std::string(c.music) == music ? 1 : 0)
          << c.x << " " << music;
    }
    game.reset();
    platform.reset();
  }
}

TEST_F(LevelRules, CameraAndSkyFollowThePlayer) {
  StartLevel();
  PlacePlayer(0, 1000);
  Frames(1);
  // viewX = x - 124; the sky moves by two thirds of it, wrapping every 320 pixels.
  EXPECT_EQ(Level()->GetLevelPicture().GetX(), -(1000 - 124));
  // View 876: 876 / 3 = 292, doubled 584, and 584 % 320 = 264, so the sky stands at -264.
  EXPECT_EQ(Level()->GetSky().GetX(), -(((1000 - 124) / 3 * 2) % 320));
  EXPECT_EQ(Level()->GetLevelPicture().GetY(), -(392 - 189));
  EXPECT_EQ(Level()->GetGunProp().GetOriginX(), 100 + 876);
  // Going up, the camera moves 6 pixels a frame towards the player.
  PlacePlayer(1, 1000);
  const int camera = Level()->GetCameraY();
  Frames(1);
  EXPECT_EQ(Level()->GetCameraY(), camera - 6);
  // Even from the ground's 392 the way is 167 pixels, 28 frames at 6 a frame, so 60 are plenty.
  // The exact 225 shows that the last, shorter step does not overshoot.
  Frames(60);
  EXPECT_EQ(Level()->GetCameraY(), 225);
}

TEST_F(LevelRules, SkyScrollsByTwoThirdsOfTheViewInWholePixels) {
  // viewX = x - 124. A third of it is taken in whole pixels before it is doubled, and the
  // result wraps every 320 pixels: views that are not a multiple of 3 show where that differs
  // from exact two thirds.
  const struct {
    int x;
    // Twice a whole number, wrapped at 320, is even, so the expected values run from 0 down to
    // -318. Whole numbers this small are exact in a float and can be compared with EXPECT_EQ.
    float skyX;
  } cases[] = {
      {1000, -264},  // view 876: 292 x 2 = 584
      {1001, -264},  // view 877
      {1002, -264},  // view 878: not 1756 / 3 = 585
      {603, -318},   // view 479: 159 x 2
      {605, 0},      // view 481: 160 x 2 = 320 wraps to 0
      {2124, -52},   // view 2000: 666 x 2 = 1332
      {167, -28},    // view 43: 14 x 2
  };
  for (const auto& c : cases) {
    StartLevel();
    PlacePlayer(0, c.x);
    Frames(1);
    EXPECT_EQ(Level()->GetSky().GetX(), c.skyX) << c.x;
    game.reset();
    platform.reset();
  }
}
