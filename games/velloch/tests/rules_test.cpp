// The rules of play over the state block: spawns, movement, walls, meetings, hits, flash,
// keys, mouse and picking.
#include "Rules.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "Render.h"
#include "handle_pixels.h"
#include "ofApp.h"
#include "ofHeadless.h"

using namespace velloch;

namespace {

// A game in its game mode with every sound loaded, as after the title screen.
class RulesTest : public testing::Test {
 protected:
  // Puts a fresh game into its playing state. The working directory changes before app_.setup()
  // because the data is found by relative path, and the reset clears what an earlier test left in
  // the file-level values. The set-up's own output is thrown away; the second capture then stays
  // open for the test until Output() or TearDown() ends it.
  void SetUp() override {
    ofHeadlessConfigure(ofHeadlessConfig());
    ASSERT_TRUE(getcwd(previous_, sizeof previous_));
    ASSERT_EQ(chdir(VELLOCH_ASSETS "/.."), 0);
    resetFileLevelValues();
    testing::internal::CaptureStdout();
    app_.setup();
    testing::internal::GetCapturedStdout();
    g_state->mode = kModeGame;
    g_state->t = 6.3f;
    testing::internal::CaptureStdout();
  }
  void TearDown() override {
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(chdir(previous_), 0);
  }
  // Standard output since the last call.
  std::string Output() {
    // Only one capture of standard output can be open at a time, so the old one must end before
    // the next begins. Leaving one open also keeps TearDown() valid, as it always closes one.
    std::string s = testing::internal::GetCapturedStdout();
    testing::internal::CaptureStdout();
    return s;
  }
  static int Count(const std::string& text, const std::string& line) {
    int n = 0;
    for (size_t p = text.find(line); p != std::string::npos; p = text.find(line, p + 1)) ++n;
    return n;
  }
  void ActivateAllMovers() {
    for (int k = 0; k < kMoverCount; ++k) {
      Mover& m = g_state->movers[k];
      m.active = 1;
      m.x = 0.1f * float(k) + 0.1f;  // apart, so none meet
      m.y = 0.5f;
      m.direction = kTowardPlusY;
    }
  }
  ofApp app_;
  char previous_[4096];
};

TEST_F(RulesTest, SpawnMoverTakesItsDirectionFromTheEdge) {
  struct Case {
    int handle;
    float x, y;
    int32_t direction;
  };
  // Handles go (c, 1), (c, 0), (0, c), (1, c) for c = 0.0625, 0.1875, ...
  const Case cases[] = {
      {0, 0.0625f, 1.0f, kTowardMinusY},  {1, 0.0625f, 0.0f, kTowardPlusY},
      {2, 0.0f, 0.0625f, kTowardPlusX},   {3, 1.0f, 0.0625f, kTowardMinusX},
      {31, 1.0f, 0.9375f, kTowardMinusX}, {33, 0.0625f, 0.0f, kTowardPlusY},  // 33 is handle 1
  };
  // The round robin steps on before it fills a slot, so the first spawn after a reset goes to slot
  // 1 and g_nextMoverSlot names the slot filled last.
  int slot = 0;
  for (const Case& c : cases) {
    spawnMover(c.handle);
    slot = (slot + 1) % 8;
    const Mover& m = g_state->movers[slot];
    EXPECT_EQ(g_nextMoverSlot, slot) << c.handle;
    EXPECT_TRUE(m.active) << c.handle;
    EXPECT_EQ(m.x, c.x) << c.handle;
    EXPECT_EQ(m.y, c.y) << c.handle;
    EXPECT_EQ(m.direction, c.direction) << c.handle;
  }
}

TEST_F(RulesTest, ASpawnedMoverKeepsItsSlotsMetFlags) {
  g_state->movers[1].met[4] = 1;
  spawnMover(2);
  // The flag outlives the slot's former mover, so the new one cannot shoot with mover 4 until a
  // wall crossing clears it.
  EXPECT_EQ(g_state->movers[1].met[4], 1);
}

TEST_F(RulesTest, MoversWrapAtTheWallsWithSoundZoomAndClearedFlags) {
  struct Case {
    float x, y;
    int32_t direction;
    float wrappedX, wrappedY;
    SoundIndex sound;
  };
  const Case cases[] = {
      {0.5f, 1.06f, kTowardPlusY, 0.5f, -0.0625f, kSoundTopWall},
      {0.5f, -0.06f, kTowardMinusY, 0.5f, 1.0625f, kSoundBottomWall},
      {1.06f, 0.5f, kTowardPlusX, -0.0625f, 0.5f, kSoundLeftWall},
      {-0.06f, 0.5f, kTowardMinusX, 1.0625f, 0.5f, kSoundRightWall},
  };
  for (const Case& c : cases) {
    for (ofSoundPlayer& p : g_sounds) p.stop();
    // The line above silences everything so that only this case's wall sound can be heard, but a
    // stopped track would end the game in the next update, so it has to play again.
    g_sounds[kSoundTrack].play();
    g_zoom = 0.0f;
    Mover& m = g_state->movers[0];
    m.active = 1;
    m.x = c.x;
    m.y = c.y;
    m.direction = c.direction;
    m.met[3] = 1;
    // One update moves a mover by 0.0083, so 1.06 becomes 1.0683 and is past the wall. It is then
    // set to exactly -0.0625, with no remainder carried over.
    updateGame();
    EXPECT_FLOAT_EQ(m.x, c.wrappedX) << c.sound;
    EXPECT_FLOAT_EQ(m.y, c.wrappedY) << c.sound;
    EXPECT_TRUE(g_sounds[c.sound].isPlaying()) << c.sound;
    EXPECT_FLOAT_EQ(g_zoom, 0.08f - 0.0f) << c.sound;  // set after this update's decay
    EXPECT_EQ(m.met[3], 0) << c.sound;
  }
}

TEST_F(RulesTest, OnlyAFullSetOfMoversReleasesBalloons) {
  ActivateAllMovers();
  // With seven movers a wall crossing still gives its sound and zoom, but no balloon. The second
  // half repeats the same crossing with all eight.
  g_state->movers[7].active = 0;
  g_state->movers[0].y = 1.06f;
  updateGame();
  EXPECT_TRUE(g_sounds[kSoundTopWall].isPlaying());
  EXPECT_FLOAT_EQ(g_zoom, 0.08f);
  EXPECT_EQ(Count(Output(), "spawning balloon"), 0);
  EXPECT_FALSE(g_state->balloons[0].active);

  g_state->movers[7].active = 1;
  g_state->movers[0].y = 1.06f;
  updateGame();
  EXPECT_EQ(Output(), "spawning balloon at index 0\n");
  const Balloon& b = g_state->balloons[0];
  EXPECT_TRUE(b.active);
  EXPECT_EQ(b.direction, kTowardPlusY);
  EXPECT_GE(b.x, 0.0f);
  EXPECT_LT(b.x, 1.0f);
}

TEST_F(RulesTest, BalloonsStartOnTheirSideAndKeepTheSlotsSize) {
  ActivateAllMovers();
  struct Case {
    int type;
    int32_t direction;
    float fixedX, fixedY;  // NAN where the coordinate is random in 0..1
  };
  const Case cases[] = {{0, kTowardPlusY, NAN, -1.0f},
                        {1, kTowardMinusY, NAN, 2.0f},
                        {2, kTowardMinusX, 2.0f, NAN},
                        {3, kTowardPlusX, -1.0f, NAN}};
  g_state->balloons[0].size = 21.5f;  // a slot used before keeps what it had
  for (const Case& c : cases) {
    // Freeing the whole table makes slot 0 the first free one again, so each case lands in the
    // slot whose size was changed.
    for (Balloon& b : g_state->balloons) b.active = 0;
    spawnBalloon(c.type);
    const Balloon& b = g_state->balloons[0];
    EXPECT_TRUE(b.active);
    EXPECT_EQ(b.direction, c.direction);
    for (auto [value, fixed] : {std::pair{b.x, c.fixedX}, std::pair{b.y, c.fixedY}}) {
      if (std::isnan(fixed)) {
        EXPECT_TRUE(value >= 0.0f && value < 1.0f) << c.type;
      } else {
        EXPECT_EQ(value, fixed) << c.type;
      }
    }
    EXPECT_EQ(b.size, 21.5f);
  }
  // Slot 1 was never used and still has the size it got at set-up, so the 21.5 above was kept and
  // not assigned by the spawn.
  EXPECT_EQ(g_state->balloons[1].size, 15.0f);
}

TEST_F(RulesTest, AFullBalloonOrBulletTableOnlyPrints) {
  ActivateAllMovers();
  for (Balloon& b : g_state->balloons) b.active = 1;
  for (Bullet& b : g_state->bullets) b.active = 1;
  spawnBalloon(0);
  spawnBullet(0.5f, 0.5f);
  // The full balloon table gives no output at all, while the bullet's attempt is announced even
  // though no slot is free and no sound follows.
  EXPECT_EQ(Output(), "attempting to spawn bullet...\n");
  EXPECT_FALSE(g_sounds[kSoundRespawn].isPlaying());
}

TEST_F(RulesTest, MoversCrossingAtRightAnglesShootOnce) {
  Mover& a = g_state->movers[2];
  Mover& b = g_state->movers[5];
  a.active = b.active = 1;
  // After one update a is at (0.5, 0.4783) and b at (0.5217, 0.5), about 0.031 apart, which is
  // close enough to shoot. They stay close for further updates, and the met flags set by the first
  // shot prevent a second.
  a.x = 0.5f, a.y = 0.47f, a.direction = kTowardPlusY;
  b.x = 0.53f, b.y = 0.5f, b.direction = kTowardMinusX;
  for (int i = 0; i < 10; ++i) updateGame();
  std::string out = Output();
  EXPECT_EQ(Count(out, "spawning bullet\n"), 1) << out;
  EXPECT_TRUE(g_sounds[kSoundRespawn].isPlaying());
  const Bullet& bullet = g_state->bullets[0];
  EXPECT_TRUE(bullet.active);
  // At the lower-numbered mover, where it stood in the update that shot.
  EXPECT_EQ(bullet.x, 0.5f);
  EXPECT_NEAR(bullet.y, 0.47f + 0.0083f, 1e-6f);
  EXPECT_EQ(a.met[5], 1);
  EXPECT_EQ(b.met[2], 1);
}

TEST_F(RulesTest, MoversGoingTheSameWayNeverShoot) {
  Mover& a = g_state->movers[0];
  Mover& b = g_state->movers[1];
  a.active = b.active = 1;
  // At distance zero and with no met flags set, only the equal directions can keep this pair from
  // shooting.
  a.x = b.x = 0.5f;
  a.y = b.y = 0.5f;
  a.direction = b.direction = kTowardPlusX;
  for (int i = 0; i < 5; ++i) updateGame();
  // The bare word matches both the attempt line and the spawn line, so not even an attempt may be
  // printed.
  EXPECT_EQ(Count(Output(), "bullet"), 0);
}

TEST_F(RulesTest, APairShootsAgainOnlyOnceBothFlagsAreCleared) {
  // A crossing clears the crossing mover's flags only; the pair needs both cleared.
  Mover& a = g_state->movers[0];
  Mover& b = g_state->movers[1];
  a.active = b.active = 1;
  a.met[1] = b.met[0] = 1;                                 // they have shot before
  a.x = -0.06f, a.y = 1.062f, a.direction = kTowardPlusY;  // crosses the top wall, lands near b
  b.x = -0.05f, b.y = -0.05f, b.direction = kTowardPlusX;
  // Mover a lands at (-0.06, -0.0625) and b moves to (-0.0417, -0.05). They are near and at right
  // angles, so only b's remaining flag holds the shot back.
  updateGame();
  EXPECT_EQ(a.met[1], 0);
  EXPECT_EQ(b.met[0], 1);
  EXPECT_EQ(Count(Output(), "bullet"), 0);

  // Both cross in one update and land next to each other.
  a.met[1] = 1;
  a.x = -0.06f, a.y = 1.062f, a.direction = kTowardPlusY;  // lands at (-0.06, -0.0625)
  b.x = 1.062f, b.y = -0.06f, b.direction = kTowardPlusX;  // lands at (-0.0625, -0.06)
  updateGame();
  EXPECT_EQ(Count(Output(), "spawning bullet\n"), 1);
  // Both crossings cleared the flags before the pair was compared. The ones seen here and in the
  // next line were set again by the new shot.
  EXPECT_EQ(a.met[1], 1);
  EXPECT_EQ(b.met[0], 1);
}

TEST_F(RulesTest, ABulletPopsABalloonWithinItsOwnHitRadius) {
  struct Case {
    // The distance lies along x. Size 15 reaches 0.07 but not 0.08, size 20 reaches 0.095, and
    // size 8 falls short of 0.045, so no single fixed radius could satisfy all four rows.
    float distance, size;
    bool pops;
  };
  const Case cases[] = {
      {0.07f, 15.0f, true}, {0.08f, 15.0f, false}, {0.095f, 20.0f, true}, {0.045f, 8.0f, false}};
  for (const Case& c : cases) {
    g_state->popped = 0;
    Bullet& bullet = g_state->bullets[0];
    Balloon& balloon = g_state->balloons[4];
    bullet = Bullet{1, {}, 0.3f, 0.3f, 0.0f};
    balloon = Balloon{1, {}, 0.3f + c.distance, 0.3f, 0.0f, 9, c.size};  // direction 9 stays put
    // A frozen clock (flash 1, time step 0) leaves both where they are, and at this t the
    // balloon's height sin(t) x 0.45 + 0.45 is 0.
    g_timeStep = 0.0f;
    g_flash = 1.0f;
    g_state->t = 4.71238898f;
    updateGame();
    EXPECT_EQ(g_state->popped == 1, c.pops) << c.distance << " size " << c.size;
    EXPECT_EQ(!balloon.active, c.pops) << c.distance;
    EXPECT_EQ(!bullet.active, c.pops) << c.distance;
    // An update lowers the flash, and a pop sets it back to 1, so a value of exactly 1 here means
    // the pop came in this update.
    EXPECT_EQ(g_flash == 1.0f, c.pops) << c.distance;
    bullet.active = balloon.active = 0;
  }
}

TEST_F(RulesTest, ABulletPopsAtMostOneBalloon) {
  // The bullet sits on two balloons at once. The lower slot is popped and the search ends there,
  // leaving the other active.
  g_state->bullets[0] = Bullet{1, {}, 0.3f, 0.3f, 0.0f};
  g_state->balloons[1] = Balloon{1, {}, 0.3f, 0.3f, 0.0f, 9, 15.0f};
  g_state->balloons[2] = Balloon{1, {}, 0.3f, 0.3f, 0.0f, 9, 15.0f};
  g_timeStep = 0.0f;
  g_flash = 1.0f;
  g_state->t = 4.71238898f;
  updateGame();
  EXPECT_EQ(g_state->popped, 1);
  EXPECT_FALSE(g_state->balloons[1].active);
  EXPECT_TRUE(g_state->balloons[2].active);
}

TEST_F(RulesTest, APopFreezesTimeAndSoundAndBothRecover) {
  g_flash = 1.0f;
  updateGame();
  // The time step and the sound speeds follow the flash as it stood when the update began, before
  // its own decay.
  EXPECT_EQ(g_timeStep, 0.0f);
  for (ofSoundPlayer& p : g_sounds) EXPECT_EQ(p.getSpeed(), 0.0f);
  int updates = 1;
  // The limit of 100 ends the loop if the flash never fades, so a failure shows as a wrong count
  // and not as a hang.
  while (g_flash > 0.0f && updates < 100) {
    updateGame();
    ++updates;
  }
  EXPECT_EQ(updates, 34);
  // One update more is needed: the 34th brought the flash to 0 but still ran on the value before
  // that. Only now are step and speed full again.
  updateGame();
  EXPECT_FLOAT_EQ(g_timeStep, 0.0166f);
  for (ofSoundPlayer& p : g_sounds) EXPECT_EQ(p.getSpeed(), 1.0f);
}

TEST_F(RulesTest, BalloonsAndBulletsLeaveTheirRange) {
  struct Case {
    int32_t direction;
    float x, y;
  };
  // Each just inside its limit: still there after one update, gone after two more.
  const Case cases[] = {{kTowardPlusY, 0.5f, 2.99f},
                        {kTowardMinusY, 0.5f, -1.99f},
                        {kTowardMinusX, -1.99f, 0.5f},
                        {kTowardPlusX, 2.99f, 0.5f}};
  for (const Case& c : cases) {
    Balloon& b = g_state->balloons[7];
    b = Balloon{1, {}, c.x, c.y, 0.0f, c.direction, 15.0f};
    updateGame();
    EXPECT_TRUE(b.active) << c.direction;
    for (int i = 0; i < 2; ++i) updateGame();
    EXPECT_FALSE(b.active) << c.direction;
  }
  Bullet& bullet = g_state->bullets[9];
  // x and y are in the middle of the grid, so only the last value, 1.995, can take the bullet out
  // of range.
  bullet = Bullet{1, {}, 0.5f, 0.5f, 1.995f};
  updateGame();
  EXPECT_FALSE(bullet.active);
}

TEST_F(RulesTest, DigitKeysToggleBalloonSlotsInEveryMode) {
  g_state->mode = kModeTitle;
  Balloon& b = g_state->balloons[3];
  // Set while the slot is inactive, to show that the key flips only the active flag and leaves the
  // balloon where it was.
  b.x = 0.25f;
  app_.keyPressed('3');
  EXPECT_TRUE(b.active);
  EXPECT_EQ(b.x, 0.25f);
  app_.keyPressed('3');
  EXPECT_FALSE(b.active);
  app_.keyPressed('a');
  // Special keys arrive through the same handler as characters, so a key code outside the digits
  // must not reach a balloon slot.
  app_.keyPressed(OF_KEY_UP);
  for (const Balloon& other : g_state->balloons) EXPECT_FALSE(other.active);
}

TEST_F(RulesTest, RightClickClearsMoversAndTheRoundRobinGoesOn) {
  // A click acts on the hovered handle, not on the coordinates it is given, so the zeros passed
  // below do not matter. The third argument is the button: 0 left, 1 middle, 2 right.
  g_hoveredHandle = 5;
  app_.mousePressed(0, 0, 0);
  app_.mousePressed(0, 0, 0);
  EXPECT_TRUE(g_state->movers[1].active && g_state->movers[2].active);
  EXPECT_TRUE(g_sounds[kSoundMouseClick].isPlaying());
  app_.mousePressed(0, 0, 2);
  for (const Mover& m : g_state->movers) EXPECT_FALSE(m.active);
  app_.mousePressed(0, 0, 0);
  // Clearing the movers does not rewind the round robin. Slots 1 and 2 were used before, so this
  // one goes to 3.
  EXPECT_TRUE(g_state->movers[3].active);
  EXPECT_FALSE(g_state->movers[0].active);
  g_hoveredHandle = -1;
  app_.mousePressed(0, 0, 0);
  app_.mousePressed(0, 0, 1);
  // Neither a left click without a hovered handle nor a middle click moves the round robin on.
  EXPECT_EQ(g_nextMoverSlot, 3);
}

TEST_F(RulesTest, NothingIsHoveredBeforeTheFirstGameFrame) {
  // View and projection are still zero: they have no inverse.
  for (int y = 0; y < 600; y += 50) {
    for (int x = 0; x < 600; x += 50) EXPECT_EQ(pickHandle(x, y), -1);
  }
  updateGame();
  EXPECT_EQ(g_hoveredHandle, -1);
}

TEST_F(RulesTest, EveryHandleIsPickedAtItsOwnPixel) {
  // Drawing fills the view and projection that both directions need: handlePixel() projects a
  // handle to the window and pickHandle() goes back through the inverse.
  drawGame();
  for (int l = 0; l < kHandleCount; ++l) {
    int x, y;
    handlePixel(l, x, y);
    ASSERT_TRUE(x > 0 && x < 600 && y > 0 && y < 600) << l;
    EXPECT_EQ(pickHandle(x, y), l) << "handle " << l << " at " << x << "," << y;
  }
  EXPECT_EQ(pickHandle(300, 300), -1);  // the middle of the grid holds no handle
}

TEST_F(RulesTest, ControlFollowsTheHoverAndDrivesTheDrone) {
  drawGame();
  int x, y;
  handlePixel(9, x, y);
  ofHeadlessMoveMouse(x, y);
  updateGame();  // picks handle 9; control still falls this update
  EXPECT_EQ(g_hoveredHandle, 9);
  EXPECT_EQ(g_control, 0.0f);
  // More updates than the climb needs, so this also shows that control stops at 1 and does not run
  // past it.
  for (int i = 0; i < 30; ++i) updateGame();
  EXPECT_EQ(g_control, 1.0f);
  EXPECT_FLOAT_EQ(g_sounds[kSoundChord].getVolume(), 0.2f);
  ofHeadlessMoveMouse(300, 300);
  // The first update after the move still sees the old hover and keeps control at 1; it then picks
  // nothing. The second takes off 0.05.
  updateGame();
  updateGame();
  EXPECT_FLOAT_EQ(g_control, 0.95f);
}

TEST_F(RulesTest, HoldingUpIsReportedEveryUpdate) {
  ofHeadlessSetKey(OF_KEY_UP, true);
  // The key is polled in the update, so state and message follow from it being held and need no
  // key event.
  updateGame();
  EXPECT_EQ(g_state->upArrow, 1);
  EXPECT_EQ(Output(), "isUpPressed\n");
  ofHeadlessSetKey(OF_KEY_UP, false);
  updateGame();
  EXPECT_EQ(g_state->upArrow, 0);
}

TEST_F(RulesTest, TheGameEndsWhenTheTrackStopsAndTheEndScreenRunsAtItsOwnPace) {
  // Without a reset of the time step on leaving the game, this flash would carry its frozen clock
  // into the end screen, which would then last longer than its 379 updates.
  g_flash = 1.0f;  // a pop in the game's last update
  g_sounds[kSoundTrack].stop();
  updateGame();
  EXPECT_EQ(g_state->mode, kModeEnd);
  EXPECT_EQ(g_state->t, 0.0f);
  EXPECT_FALSE(g_sounds[kSoundChord].isPlaying());
  EXPECT_FLOAT_EQ(g_timeStep, 0.0166f);
  int updates = 0;
  while (g_state->mode == kModeEnd && updates < 1000) {
    updateGame();
    ++updates;
    // The screen is over once t passes 2 pi: 378 steps of 0.0166 give 6.2748, still below it, and
    // the 379th gives 6.2914.
    if (g_state->t > 6.28318f) break;
  }
  EXPECT_EQ(updates, 379);
}

}  // namespace
