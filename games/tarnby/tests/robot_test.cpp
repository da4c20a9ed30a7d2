// Robots and missiles: the patrol, punches, blasts, the player's missiles against ordinary and
// shield robots, the relays, and missiles held by value while others come and go.
#include <cmath>

#include "Bitmap_16bit.h"
#include "GameFixture.h"
#include "OldResourceManager.h"
#include "Random.h"
#include "SpriteLayer.h"
#include "SpriteManager.h"
#include "StandardLibrary.h"

namespace {

// Gives the y a robot stands at. The ground is 386 and every value other than 0 and 1 gives 513,
// which the tests use for the lower floor, -1. On the upper floor the height varies with x, so the
// robot sits 6 above the height found there.
int StandingY(int floor, int x) {
  return floor == 1 ? GameState_Ingame::UpperFloorHeight(x) - 6 : floor == 0 ? 386 : 513;
}

// How many of the layer's entries are this sprite.
int TimesInLayer(SpriteLayer* layer, Sprite* sprite) {
  // Sprites are compared by address, so two sprites with equal contents still count as different
  // entries.
  int times = 0;
  for (int i = 0; i < layer->GetSpriteCount(); i++) {
    times += layer->GetSprite(i) == sprite ? 1 : 0;
  }
  return times;
}

// Every missile's sprite is in the layer once, and no other entry of the layer lies in the
// array's storage (a destroyed element left behind).
void ExpectMissilesListed(SpriteLayer* layer, Array<Missile>& missiles) {
  for (int32_t i = 0; i < missiles.GetCount(); i++) {
    EXPECT_EQ(TimesInLayer(layer, &missiles.Get(i).sprite), 1) << i;
  }
  // Get(0) has no element to refer to in an empty array, so the storage check ends here. Callers
  // that expect an empty array compare the layer's total count instead.
  if (missiles.GetCount() == 0) {
    return;
  }
  const char* begin = reinterpret_cast<const char*>(&missiles.Get(0));
  // The range runs to the capacity and not to the count, so it also covers the slots behind the
  // last element, where a removed missile used to lie.
  const char* end = begin + sizeof(Missile) * missiles.GetCapacity();
  int inStorage = 0;
  for (int i = 0; i < layer->GetSpriteCount(); i++) {
    const char* at = reinterpret_cast<const char*>(layer->GetSprite(i));
    // A missile's sprite is a member of it, so its address falls inside the element. The end is
    // exclusive, because the first byte past the storage belongs to something else.
    inStorage += at >= begin && at < end ? 1 : 0;
  }
  // The loop above found each live sprite once, so an equal total leaves no room for an entry
  // pointing at a slot without a live missile.
  EXPECT_EQ(inStorage, missiles.GetCount());
}

}  // namespace

// Fixture of the robot tests. The accessors ask Level() anew on each call, so they follow the
// current level after a test has dropped its game and started another.
class RobotRules : public TarnbyGame {
 protected:
  Player& ThePlayer() { return Level()->GetPlayer(); }
  int X() { return static_cast<int>(ThePlayer().GetX()); }
  Array<Robot>& Robots() { return Level()->GetRobots(); }

  // A robot that stands idle for idleFor seconds, facing as given, then patrols.
  int AddRobot(float x, int floor, int kind, float range = 0, int punchDirection = 0,
               bool facingLeft = true, float idleFor = 100) {
    // The constructor draws a random number that adds to range, speed and waiting time, so tests
    // must read these from the robot and not assume the value they passed.
    Robot robot(x, static_cast<float>(StandingY(floor, static_cast<int>(x))), kind, range,
                punchDirection, floor, facingLeft);
    // A new robot's timer is 0, which would let the patrol begin in the first update. The default
    // of 100 s outlasts the tests that need the robot to stay where it is.
    robot.timer = idleFor;
    Robots().Add(robot);
    // An index is handed out, not a reference, because a later Add may grow the array and move its
    // elements.
    return Robots().GetCount() - 1;
  }
};

TEST_F(RobotRules, PatrolTurnsAtTheEndsOfItsRange) {
  StartLevel();
  PlacePlayer(0, 300);
  const int index = AddRobot(1000, 0, Robot::kOrdinary, 50, 0, true, 0);
  // A copy, kept for the drawn speed, range and wait. The loop below looks the robot up afresh in
  // each frame.
  const Robot start = Robots().Get(index);
  float lowest = 1000;
  float highest = 1000;
  int flips = 0;
  bool facing = start.facingLeft;
  for (int i = 0; i < 60 * 12; i++) {
    Frames(1);
    const Robot& robot = Robots().Get(index);
    lowest = std::min(lowest, robot.x);
    highest = std::max(highest, robot.x);
    flips += robot.facingLeft != facing ? 1 : 0;
    facing = robot.facingLeft;
  }
  // The first update turns it round; then it walks to each end, waits and turns.
  const float step = start.speed / 60;
  // The robot moves in whole frame steps, so it may pass the end of its range by up to one step
  // before it turns.
  EXPECT_NEAR(highest, 1000 + start.range, step + 0.01f);
  EXPECT_NEAR(lowest, 1000 - start.range, step + 0.01f);
  // The random addition is 5 times a number from 0 to 1, so a range of 50 becomes something
  // between 50 and 55.
  EXPECT_GT(start.range, 50);
  EXPECT_LT(start.range, 55);
  // Each leg is range / speed of walking (two ranges between the ends) and one wait.
  const float leg = 2 * start.range / start.speed + start.waitTime;
  // With speed 62.5, range 52.5 and wait 2, a leg takes 105 / 62.5 + 2 = 3.68 s. The first end is
  // left after 0.84 + 2 s, and the remaining 9.16 s hold two whole legs. That gives 1 + 2 + 1 = 4
  // turns, with one either way for the frame in which the time runs out.
  EXPECT_NEAR(flips,
              1 + static_cast<int>((12 - start.range / start.speed - start.waitTime) / leg) + 1, 1);
}

TEST_F(RobotRules, ARobotWithoutRangeStandsAndTurns) {
  StartLevel();
  PlacePlayer(0, 300);
  const int index = AddRobot(1000, 0, Robot::kOrdinary, 0, 0, true, 0);
  float farthest = 0;
  int flips = 0;
  bool facing = Robots().Get(index).facingLeft;
  for (int i = 0; i < 60 * 20; i++) {
    Frames(1);
    const Robot& robot = Robots().Get(index);
    // The distance is taken without its sign, since the robot may drift to either side of its
    // start.
    farthest = std::max(farthest, std::fabs(robot.x - 1000));
    flips += robot.facingLeft != facing ? 1 : 0;
    facing = robot.facingLeft;
  }
  // The random addition to the range lets it walk up to 5 px.
  EXPECT_LE(farthest, 5 + 65.0f / 60);
  // The wait at a turn is at most 2.25 s, and 20 / 2.25 is about 8.9, so at least nine turns are
  // required.
  EXPECT_GE(flips, 20 / 2.25);
}

TEST_F(RobotRules, PunchOnlyOnThePlayersFloorAndClose) {
  const struct {
    int robotFloor;
    // Where the robot stands relative to the player: 30 px is close enough for a punch, 45 px is
    // not.
    int dx;
    // With 0 the player is pushed away from the robot, so a robot at +30 pushes left. With 1 the
    // push goes right whichever side the robot is on.
    int punchDirection;
    // A positive value means the player is still suffering from an earlier hit and holds the punch
    // back. At exactly 0 the punch is allowed again.
    float hitTimer;
    bool punches;
    int push;
  } cases[] = {
      {0, 30, 0, -1, true, -1}, {0, -30, 0, -1, true, 1},   {0, 30, 1, -1, true, 1},
      {0, -30, 1, -1, true, 1}, {0, 45, 0, -1, false, 0},   {1, 30, 0, -1, false, 0},
      {-1, 0, 0, -1, false, 0}, {0, 30, 0, 1.5f, false, 0}, {0, 30, 0, 0, true, -1},
  };
  for (const auto& c : cases) {
    StartLevel();
    PlacePlayer(0, 1000);
    ThePlayer().SetHitTimer(c.hitTimer);
    const int index = AddRobot(static_cast<float>(1000 + c.dx), c.robotFloor, Robot::kOrdinary, 0,
                               c.punchDirection);
    // One frame has to be enough: the robot idles with 100 s on its timer, yet it punches in its
    // first update.
    Frames(1);
    EXPECT_EQ(SoundCount("data/sound/punch.ogg"), c.punches ? 1 : 0) << c.dx;
    EXPECT_EQ(ThePlayer().GetState() == Player::kKnockedBack, c.punches) << c.dx;
    if (c.punches) {
      const Robot& robot = Robots().Get(index);
      EXPECT_EQ(robot.state, Robot::kPunch);
      EXPECT_EQ(ThePlayer().GetKnockDirection(), c.push) << c.dx;
      // The robot faces the way it pushes, not necessarily the player. At +30 with direction 1 the
      // player is on its left, but the robot turns right.
      EXPECT_EQ(robot.facingLeft, c.push < 0) << c.dx;
    }
    // Both are dropped so that the next case starts with a fresh level and with sound counts at
    // zero. A punch counted here would otherwise fail the cases that expect none.
    game.reset();
    platform.reset();
  }
}

TEST_F(RobotRules, NoPunchWhileClimbingOrKnockedBack) {
  StartLevel();
  PlacePlayer(0, 1150);
  Frames(1);
  // Down at 1164: the player climbs to the lower floor at 1168, past a robot there.
  AddRobot(1190, -1, Robot::kOrdinary);
  Press(kKeyDown);
  ASSERT_EQ(Level()->GetLevel(), -1);
  int climbing = 0;
  while (ThePlayer().IsClimbing()) {
    EXPECT_EQ(SoundCount("data/sound/punch.ogg"), 0);
    Frames(1);
    climbing++;
  }
  // Shows that the loop above really watched a climb. Had the player landed at once, its checks
  // would have run on nothing.
  EXPECT_GT(climbing, 15);
  // Landed: punched at once, then not again while the knock-back pose lasts.
  Frames(1);
  EXPECT_EQ(SoundCount("data/sound/punch.ogg"), 1);
  while (ThePlayer().GetState() == Player::kKnockedBack) {
    EXPECT_EQ(SoundCount("data/sound/punch.ogg"), 1);
    Frames(1);
  }
}

TEST_F(RobotRules, BlastersFireWhenFacingThePlayerWithinReach) {
  const struct {
    // The reach is bracketed from both sides: a blaster fires at 149 px and holds its fire at 151
    // px.
    int dx;
    bool facingLeft;
    int robotFloor;
    // The value falls below zero after a hit wears off, and a blaster needs it to have reached -1.
    // At -0.5 the player can move again but is not yet shot at.
    float hitTimer;
    // On the lower floor, coming down from the ground.
    bool climbing;
    bool fires;
  } cases[] = {
      {100, true, 0, -1, false, true},      {-100, false, 0, -1, false, true},
      {100, false, 0, -1, false, false},    {149, true, 0, -1, false, true},
      {151, true, 0, -1, false, false},     {100, true, 1, -1, false, false},
      {100, true, 0, -0.5f, false, false},  {100, true, -1, -1, false, true},
      {100, true, -1, -1, true, false},
  };
  for (const auto& c : cases) {
    StartLevel();
    PlacePlayer(0, 1000);
    if (c.robotFloor == -1) {
      PlacePlayer(-1, 1000);
      // Coming down is set up by hand: a height of 470 is still above the 520 used for standing on
      // the lower floor, and the climbing flag goes with it.
      ThePlayer().SetY(c.climbing ? 470.0f : 520.0f);
      ThePlayer().SetClimbing(c.climbing);
    }
    ThePlayer().SetHitTimer(c.hitTimer);
    const int index = AddRobot(static_cast<float>(1000 + c.dx), c.robotFloor, Robot::kBlaster, 0, 0,
                               c.facingLeft);
    Frames(1);
    Array<Missile>& missiles = Level()->GetRobotMissiles();
    // An assertion that stops the test, because the checks below read missile 0, which must exist.
    ASSERT_EQ(missiles.GetCount(), c.fires ? 1 : 0) << c.dx;
    if (c.fires) {
      const Robot& robot = Robots().Get(index);
      EXPECT_EQ(robot.state, Robot::kBlast);
      const int direction = c.facingLeft ? -1 : 1;
      EXPECT_EQ(missiles.Get(0).direction, direction);
      // The missile starts 10 px in front of the robot: one at 1100 facing left gives 1090. For a
      // robot at height 386 the sprite's y is 386 + 15 - 8 = 393.
      EXPECT_EQ(missiles.Get(0).startX, static_cast<int>(robot.x) + 10 * direction);
      EXPECT_EQ(missiles.Get(0).sprite.GetY(), static_cast<int>(robot.y + 15) - 8);
      // The missile is still waiting out its delay at the muzzle and is not shown during that
      // time.
      EXPECT_FALSE(missiles.Get(0).sprite.GetVisible());
    }
    game.reset();
    platform.reset();
  }
}

TEST_F(RobotRules, BlastersWaitForTheirCooldown) {
  StartLevel();
  PlacePlayer(0, 1000);
  AddRobot(1100, 0, Robot::kBlaster, 0, 0, true, 0.5f);
  std::vector<int> shots;
  int missiles = 0;
  for (int i = 0; i < 60 * 12; i++) {
    // Its missiles reach the player; the player is put back unhurt each frame, so that only
    // the cooldown holds the fire.
    PlacePlayer(0, 1000);
    // Without this the hit timer would hold the fire too, and the gaps measured below would be
    // longer than the cooldown alone makes them.
    ThePlayer().SetHitTimer(-1);
    ThePlayer().SetState(Player::kIdle);
    Frames(1);
    for (int32_t m = 0; m < Level()->GetRobotMissiles().GetCount(); m++) {
      // The delay begins at 0.1 and loses 1/60 a frame, so it is above 0.09 only in the frame the
      // missile appears: 0.1, then about 0.083. Each shot is therefore noted once.
      if (Level()->GetRobotMissiles().Get(m).delay > 0.09f) {
        shots.push_back(frame);
      }
    }
    missiles = std::max(missiles, static_cast<int>(Level()->GetRobotMissiles().GetCount()));
  }
  // With fewer than two shots there would be no gap to compare, and the loop below would pass
  // without checking anything.
  ASSERT_GE(shots.size(), 2u);
  for (size_t i = 1; i < shots.size(); i++) {
    // 0.5 s of blast pose, then 1.5 s of cooldown.
    EXPECT_GE(shots[i] - shots[i - 1], 119) << i;
  }
  // A missile lives for about 0.1 s of waiting plus at most 120 / 400 = 0.3 s of flight, far less
  // than the 2 s between shots, so two are not alive together.
  EXPECT_EQ(missiles, 1);
}

TEST_F(RobotRules, AHitFreezesThePlayerAndBlastersHoldTheirFire) {
  StartLevel();
  PlacePlayer(0, 1000);
  ThePlayer().SetHitTimer(-1);
  AddRobot(1100, 0, Robot::kBlaster, 0, 0, true, 100);
  int hitFrame = -1;
  int nextShot = -1;
  for (int i = 0; i < 60 * 8 && nextShot < 0; i++) {
    // The count before the frame is kept so that a new shot shows as an increase, whatever is
    // already in the air.
    const int before = Level()->GetRobotMissiles().GetCount();
    Frames(1);
    // A hit sets the timer to 2 s, so a value above 1.9 marks a hit that has just happened. The
    // test on hitFrame keeps the first such frame.
    if (hitFrame < 0 && ThePlayer().GetHitTimer() > 1.9f) {
      hitFrame = frame;
      EXPECT_EQ(ThePlayer().GetState(), Player::kKnockedBack);
      EXPECT_EQ(ThePlayer().GetKnockDirection(), -1);
      EXPECT_EQ(SoundCount("data/sound/blast.ogg"), 1);
    } else if (hitFrame >= 0 && Level()->GetRobotMissiles().GetCount() > before) {
      nextShot = frame;
    }
  }
  ASSERT_GE(hitFrame, 0);
  ASSERT_GE(nextShot, 0);
  // 2 s frozen, then 1 s more before a blaster fires again.
  EXPECT_GE(nextShot - hitFrame, 179);
}

TEST_F(RobotRules, AMissileHitsOnlyWhileItFlies) {
  StartLevel();
  PlacePlayer(0, 1000);
  Frames(1);
  // A robot missile still waiting at the muzzle, right on the player: no hit until it flies.
  Level()->SpawnRobotMissile(1000, 392 + 15, 1);
  Frames(1);
  EXPECT_LE(ThePlayer().GetHitTimer(), 0);
  ASSERT_EQ(Level()->GetRobotMissiles().GetCount(), 1);
  EXPECT_FALSE(Level()->GetRobotMissiles().Get(0).sprite.GetVisible());
  // The 0.1 s delay is about six frames, so eight more see the missile released and reaching the
  // player. The hit timer has then lost little of its 2 s and is still above 1.5.
  Frames(8);
  EXPECT_GT(ThePlayer().GetHitTimer(), 1.5f);
}

TEST_F(RobotRules, APlayerMissileKnocksTheNearestOrdinaryRobotDown) {
  StartLevel();
  PlacePlayer(0, 1000);
  ThePlayer().SetHasGun(true);
  Frames(1);
  // The missile starts at 1023 and moves 5 px a frame: at 1068 both robots are within 20 px.
  const int farther = AddRobot(1087, 0, Robot::kOrdinary);
  // Added after the farther robot, so that picking the first match in the array would hit the
  // wrong one. At 1068 the distances are 17 and 19 px; one step earlier, at 1063, they are 22 and
  // 24 and neither is in reach.
  const int nearer = AddRobot(1085, 0, Robot::kOrdinary);
  const int beyond = AddRobot(1023 + 130, 0, Robot::kOrdinary);
  Robots().Get(beyond).level = 1;
  Press(kKeyZ);
  for (int i = 0; i < 50 && Level()->GetPlayerMissiles().GetCount() > 0; i++) {
    Frames(1);
  }
  EXPECT_EQ(Robots().Get(nearer).state, Robot::kKnockedDown);
  EXPECT_NE(Robots().Get(farther).state, Robot::kKnockedDown);
  // Down for 2 s, then idle.
  int down = 0;
  // The bound of 300 frames ends the loop should the robot fail to get up, and the check below
  // then reports it.
  while (Robots().Get(nearer).state == Robot::kKnockedDown && down < 300) {
    Frames(1);
    down++;
  }
  EXPECT_NEAR(down, 120, 2);
}

TEST_F(RobotRules, APlayerMissileFliesOnly120Pixels) {
  StartLevel();
  PlacePlayer(0, 1000);
  ThePlayer().SetHasGun(true);
  Frames(1);
  // The robot is 145 px from the muzzle at 1023. A missile that ends after 120 px is still 25 px
  // short, more than the 20 px at which it hits.
  const int beyond = AddRobot(1023 + 145, 0, Robot::kOrdinary);
  Press(kKeyZ);
  float farthest = 0;
  for (int i = 0; i < 90; i++) {
    Frames(1);
    Array<Missile>& missiles = Level()->GetPlayerMissiles();
    // The position counts only while the sprite is shown, since before that the missile has not
    // left the muzzle.
    if (missiles.GetCount() > 0 && missiles.Get(0).sprite.GetVisible()) {
      farthest = std::max(farthest, missiles.Get(0).sprite.GetX() - 1023);
    }
  }
  EXPECT_EQ(Level()->GetPlayerMissiles().GetCount(), 0);
  EXPECT_LE(farthest, 120);
  EXPECT_NE(Robots().Get(beyond).state, Robot::kKnockedDown);
}

TEST_F(RobotRules, AShieldBlocksTheMissileWhichVanishesSoonAfter) {
  StartLevel();
  PlacePlayer(0, 1000);
  ThePlayer().SetHasGun(true);
  Frames(1);
  const int shield = AddRobot(1100, 0, Robot::kShield);
  Press(kKeyZ);
  int blockedAt = -1;
  float stoppedAt = 0;
  for (int i = 0; i < 60 && blockedAt < 0; i++) {
    Frames(1);
    Array<Missile>& missiles = Level()->GetPlayerMissiles();
    if (missiles.GetCount() > 0 && missiles.Get(0).blocked) {
      blockedAt = frame;
      stoppedAt = missiles.Get(0).sprite.GetX();
    }
  }
  ASSERT_GE(blockedAt, 0);
  Robot& robot = Robots().Get(shield);
  EXPECT_TRUE(robot.shieldLeft.GetVisible());
  EXPECT_FALSE(robot.shieldRight.GetVisible());
  EXPECT_EQ(SoundCount("data/sound/shield.ogg"), 1);
  EXPECT_LT(std::fabs(stoppedAt - 1100), 40);
  int alive = 0;
  while (Level()->GetPlayerMissiles().GetCount() > 0 && !Level()->GetPlayerMissiles().Get(0).dead) {
    // A blocked missile is held exactly where the shield stopped it until it is marked dead.
    EXPECT_EQ(Level()->GetPlayerMissiles().Get(0).sprite.GetX(), stoppedAt);
    EXPECT_EQ(Robots().Get(shield).state, Robot::kIdle);
    Frames(1);
    alive++;
  }
  // Both shield timers below 0.85: about 0.15 s.
  EXPECT_GE(alive, 9);
  EXPECT_LE(alive, 10);
  // The missile stays in contact for several frames, but the shield must sound once and not again
  // in each of them.
  EXPECT_EQ(SoundCount("data/sound/shield.ogg"), 1);
  EXPECT_NE(Robots().Get(shield).state, Robot::kKnockedDown);
  // The shield goes after 1 s and the robot walks again.
  Frames(60);
  EXPECT_FALSE(Robots().Get(shield).shieldLeft.GetVisible());
}

TEST_F(RobotRules, ARelaySwitchesItsKindOffForGood) {
  // With true the level has its own list of robots, so all three kinds are present to show which
  // ones the relay affects.
  StartLevel(true);
  PlacePlayer(0, 1612);
  Frames(1);
  std::vector<float> ys;
  for (int32_t i = 0; i < Robots().GetCount(); i++) {
    ys.push_back(Robots().Get(i).y);
  }
  Press(kKeyX);
  for (int32_t i = 0; i < Robots().GetCount(); i++) {
    const Robot& robot = Robots().Get(i);
    if (robot.kind == Robot::kOrdinary) {
      EXPECT_EQ(robot.state, Robot::kSwitchedOff) << i;
      // Switching off shifts the robot by 2 px. The other kinds must keep their height, so all
      // heights are recorded before the key is pressed.
      EXPECT_EQ(robot.y, ys[i] - 2) << i;
    } else {
      EXPECT_NE(robot.state, Robot::kSwitchedOff) << i;
      EXPECT_EQ(robot.y, ys[i]) << i;
    }
  }
  std::vector<float> xs;
  for (int32_t i = 0; i < Robots().GetCount(); i++) {
    xs.push_back(Robots().Get(i).x);
  }
  // Three seconds are longer than the longest wait of 2.25 s, so a robot still on patrol would
  // have set off from its place by then.
  Frames(180);
  for (int32_t i = 0; i < Robots().GetCount(); i++) {
    Robot& robot = Robots().Get(i);
    if (robot.kind == Robot::kOrdinary) {
      EXPECT_EQ(robot.state, Robot::kSwitchedOff) << i;
      EXPECT_EQ(robot.x, xs[i]) << i;
      // Handles made from the same picture name share one strip, so comparing the strips tells
      // which picture the robot shows.
      EXPECT_EQ(robot.body.GetBitmapStrip().GetStrip(),
                BitmapStripHandle("data/ybot/deactivated.zlm", 1).GetStrip());
    }
  }
}

TEST_F(RobotRules, AShieldRobotSwitchedOffWithItsShieldUpStaysOff) {
  StartLevel();
  PlacePlayer(1, 6465);
  Frames(1);
  // The robot stands on the ground while the player uses the relay upstairs: the relay works on a
  // kind of robot, wherever it stands.
  const int index = AddRobot(6300, 0, Robot::kShield);
  Robot& robot = Robots().Get(index);
  // The shield is raised by hand, with its full second left, so that it is certainly up at the
  // moment of the switch.
  robot.shieldLeftTimer = 1.0f;
  robot.shieldLeft.SetVisible(true);
  Press(kKeyX);
  ASSERT_TRUE(Level()->IsRedRelayOff());
  // Two seconds go past the end of the shield's one second. The shield must still come down, but
  // its end must not set the robot back to idle.
  Frames(120);
  EXPECT_EQ(Robots().Get(index).state, Robot::kSwitchedOff);
  EXPECT_FALSE(Robots().Get(index).shieldLeft.GetVisible());
  EXPECT_EQ(Robots().Get(index).x, 6300);
}

TEST_F(RobotRules, TheStartListHas38RobotsOfThreeKinds) {
  StartLevel(true);
  ASSERT_EQ(Robots().GetCount(), 38);
  int kinds[3] = {0, 0, 0};
  for (int32_t i = 0; i < Robots().GetCount(); i++) {
    // The kind serves directly as the index, so it has to be 0, 1 or 2.
    kinds[Robots().Get(i).kind]++;
  }
  EXPECT_EQ(kinds[0], 12);
  EXPECT_EQ(kinds[1], 11);
  EXPECT_EQ(kinds[2], 15);
  const Robot& first = Robots().Get(0);
  EXPECT_EQ(first.startX, 700);
  EXPECT_EQ(first.level, 0);
  const Robot& last = Robots().Get(37);
  EXPECT_EQ(last.startX, 6893);
  EXPECT_EQ(last.kind, Robot::kShield);
  EXPECT_EQ(last.punchDirection, -1);
  EXPECT_EQ(last.level, -1);
}

TEST_F(RobotRules, PicturesByStateFacingAndKind) {
  const struct {
    int state;
    bool left;
    int kind;
    const char* name;
  } cases[] = {
      {0, true, 0, "data/ybot/idle_left.zlm"},  {0, false, 1, "data/bbot/idle_right.zlm"},
      {1, true, 2, "data/rbot/walk_left.zlm"},  {2, false, 0, "data/ybot/punch_right.zlm"},
      {3, true, 1, "data/bbot/blast_left.zlm"}, {4, true, 2, "data/rbot/fall_down.zlm"},
      {4, false, 0, "data/ybot/fall_down.zlm"}, {5, false, 1, "data/bbot/deactivated.zlm"},
  };
  for (const auto& c : cases) {
    // Facing chooses the picture for states 0 to 3 only. States 4 and 5 have one picture for each
    // kind, so their names carry no side.
    EXPECT_EQ(Robot::GetPicture(c.state, c.left, c.kind), StringId(c.name)) << c.name;
  }
}

TEST_F(RobotRules, MissilesComeAndGoWithoutLeavingTheLayerStale) {
  StartLevel();
  PlacePlayer(0, 1000);
  ThePlayer().SetHasGun(true);
  ThePlayer().SetHitTimer(-1);
  Frames(1);
  // Two blasters far away on the lower floor keep robot missiles coming; the player fires
  // every time the shooting pose allows, so an older missile dies while a newer one lives.
  AddRobot(1010, -1, Robot::kBlaster, 0, 0, true, 100);
  SpriteLayer* layer = SpriteManager::GetInstance()->GetDefaultLayer();
  // Taken after the robot is added, so its sprites are part of the baseline and from here on the
  // layer may change only by missiles.
  const int baseline = layer->GetSpriteCount();
  int removedEarly = 0;
  for (int i = 0; i < 60 * 6; i++) {
    Array<Missile>& missiles = Level()->GetPlayerMissiles();
    // Looked at before the frame runs. Removing the dead first missile moves the living second one
    // into its slot, so that sprite's address changes and the layer's entry has to follow.
    const bool firstDiesFirst =
        missiles.GetCount() == 2 && missiles.Get(0).dead && !missiles.Get(1).dead;
    // The key is held on even frames and released on the others, so that each shot comes from a
    // fresh press.
    if (ThePlayer().GetState() == Player::kIdle && i % 2 == 0) {
      Hold(kKeyZ);
    } else {
      Release(kKeyZ);
    }
    Frames(1);
    removedEarly += firstDiesFirst ? 1 : 0;
    ExpectMissilesListed(layer, Level()->GetPlayerMissiles());
    ExpectMissilesListed(layer, Level()->GetRobotMissiles());
    EXPECT_EQ(layer->GetSpriteCount(), baseline + Level()->GetPlayerMissiles().GetCount() +
                                           Level()->GetRobotMissiles().GetCount());
  }
  // Makes sure the removal of an older missile before a newer one happened at least once;
  // otherwise the checks above would not have covered it.
  EXPECT_GT(removedEarly, 0);
}

TEST(MissileArray, GrowingAndRemovingKeepsEachSpriteListedOnce) {
  // The missiles' sprites rely on the platform, the resources and the sprite manager. Locals are
  // destroyed in reverse order, so the array, declared last, goes first.
  HeadlessPlatform headless;
  OldResourceManager resources;
  SpriteManager sprites;
  SpriteLayer* layer = sprites.GetDefaultLayer();
  Bitmap_16bit target(320, 200);
  // A capacity of 2 is chosen small so that nine additions force the storage to grow 2, 4, 8, 16,
  // and the sprites move to new addresses each time.
  Array<Missile> missiles(2);
  for (int i = 0; i < 9; i++) {
    // The missile added is a temporary whose own sprite ends with this statement. The layer must
    // be left with the array's element and not with the temporary.
    missiles.Add(Missile("data/player/missile_left.zlm", "data/player/missile_right.zlm",
                         static_cast<float>(i * 10), 5, i % 2 ? -1 : 1, 0));
    missiles.Get(i).sprite.SetVisible(true);
    // Drawing after each change makes the layer go through all its entries, including one that
    // might point at old storage.
    sprites.RenderLayers(&target);
  }
  EXPECT_EQ(missiles.GetCapacity(), 16);
  ExpectMissilesListed(layer, missiles);
  // Starting from 0 to 8, the removals take out missile 1, then 0, then 7 (index 5 of 2 to 8),
  // then 5 (index 3 of 2, 3, 4, 5, 6, 8). Front, middle and later slots are all covered.
  for (int index : {1, 0, 5, 3}) {
    missiles.RemoveAt(index);
    ExpectMissilesListed(layer, missiles);
    EXPECT_EQ(layer->GetSpriteCount(), missiles.GetCount());
    sprites.RenderLayers(&target);
  }
  // The survivors are the ones added as 2, 3, 4, 6 and 8, in that order.
  const float xs[] = {20, 30, 40, 60, 80};
  ASSERT_EQ(missiles.GetCount(), 5);
  for (int i = 0; i < 5; i++) {
    EXPECT_EQ(missiles.Get(i).sprite.GetX(), xs[i]);
  }
  missiles.Clear();
  EXPECT_EQ(layer->GetSpriteCount(), 0);
}

TEST_F(RobotRules, AMissileStoppedByARobotSwitchedOffGoes) {
  StartLevel();
  PlacePlayer(1, 6465);
  ThePlayer().SetHasGun(true);
  Frames(1);
  const int shield = AddRobot(6540, 1, Robot::kShield);
  // The upper floor's height depends on x, so the robot is given the height at the player's place
  // to stand level with the missile's path.
  Robots().Get(shield).y = static_cast<float>(StandingY(1, 6465));
  Press(kKeyZ);
  // The count is tested first, because missile 0 may be read only when there is one.
  for (int i = 0; i < 60 && (Level()->GetPlayerMissiles().GetCount() == 0 ||
                             !Level()->GetPlayerMissiles().Get(0).blocked);
       i++) {
    Frames(1);
  }
  ASSERT_EQ(Level()->GetPlayerMissiles().GetCount(), 1);
  ASSERT_TRUE(Level()->GetPlayerMissiles().Get(0).blocked);
  // The red relay, right here, switches the shield robot off while the missile is held.
  Press(kKeyX);
  ASSERT_TRUE(Level()->IsRedRelayOff());
  Frames(2);
  EXPECT_EQ(Level()->GetPlayerMissiles().GetCount(), 0);
}

TEST_F(RobotRules, WhileALineShowsRobotsAndMissilesStandButDelaysRunOut) {
  StartLevel();
  PlacePlayer(0, 404);
  const int walker = AddRobot(900, 0, Robot::kOrdinary, 100, 0, true, 0);
  Frames(30);
  Press(kKeyX);
  Frames(1);
  ASSERT_TRUE(ThePlayer().IsLocked());
  Level()->SpawnRobotMissile(600, 392 + 15, -1);
  const float robotX = Robots().Get(walker).x;
  // Half a second is far longer than the 0.1 s delay, so the delay is over while the line is still
  // showing.
  Frames(30);
  ASSERT_EQ(Level()->GetRobotMissiles().GetCount(), 1);
  Missile& missile = Level()->GetRobotMissiles().Get(0);
  EXPECT_LE(missile.delay, 0);
  EXPECT_FALSE(missile.sprite.GetVisible());
  // The missile starts at 600 - 10 = 590 and has not moved, although its delay has run out: flight
  // and visibility wait for the player to be free.
  EXPECT_EQ(missile.sprite.GetX(), 590);
  EXPECT_EQ(Robots().Get(walker).x, robotX);
  // Free again, both move on at once.
  SkipDialogue();
  Frames(1);
  EXPECT_NE(Robots().Get(walker).x, robotX);
  // The missile may already have ended in the frames since the line closed, so an empty array is
  // accepted as well as a changed position.
  EXPECT_TRUE(Level()->GetRobotMissiles().GetCount() == 0 ||
              Level()->GetRobotMissiles().Get(0).sprite.GetX() < 590);
  EXPECT_EQ(SoundCount("data/sound/blast.ogg"), 1);
}

TEST_F(RobotRules, NoPunchOrBlastBeginsWhileALineHoldsThePlayer) {
  const struct {
    int kind;
    int dx;
    bool punches;
    bool blasts;
  } cases[] = {
      {Robot::kOrdinary, 30, true, false},
      {Robot::kBlaster, 100, false, true},
      {Robot::kBlaster, -30, true, true},
  };
  for (const auto& c : cases) {
    StartLevel();
    PlacePlayer(0, 404);
    ThePlayer().SetHitTimer(-1);
    Frames(1);
    Press(kKeyX);
    Frames(1);
    ASSERT_TRUE(ThePlayer().IsLocked());
    // Facing the player, so that a blaster would fire at once.
    const int index = AddRobot(static_cast<float>(404 + c.dx), 0, c.kind, 0, 0, c.dx > 0);
    int acting = 0;
    for (int i = 0; i < 60; i++) {
      Frames(1);
      // The robot's timer keeps it from walking, so any frame in another state would mean a punch
      // or a blast had begun.
      acting += Robots().Get(index).state != Robot::kIdle ? 1 : 0;
    }
    EXPECT_EQ(SoundCount("data/sound/punch.ogg"), 0) << c.kind << " " << c.dx;
    EXPECT_EQ(Level()->GetRobotMissiles().GetCount(), 0) << c.kind << " " << c.dx;
    // An unchanged x shows that the player was not pushed either, even without a punch sound.
    EXPECT_EQ(X(), 404) << c.kind << " " << c.dx;
    EXPECT_EQ(acting, 0) << c.kind << " " << c.dx;
    // Free again: the robot acts in the frame the last line closes.
    SkipDialogue();
    EXPECT_EQ(SoundCount("data/sound/punch.ogg"), c.punches ? 1 : 0) << c.kind << " " << c.dx;
    // A shot shows either as a missile in the array or, once that is gone, by its sound, so the
    // two are added. A blaster 30 px away does both: it punches and fires.
    EXPECT_EQ(SoundCount("data/sound/blast.ogg") + Level()->GetRobotMissiles().GetCount() > 0,
              c.blasts)
        << c.kind << " " << c.dx;
    game.reset();
    platform.reset();
  }
}

TEST_F(RobotRules, EveryRobotOfTheStartList) {
  const struct {
    float x;
    float y;
    int kind;
    float range;
    int punchDirection;
    int floor;
    bool facingLeft;
  } rows[] = {
      {700, 386, 0, 100, 0, 0, true},    {900, 386, 0, 100, 0, 0, true},
      {1530, 386, 0, 10, 0, 0, true},    {1163, 513, 0, 100, 0, -1, true},
      {1500, 513, 0, 10, 0, -1, true},   {1438, 219, 0, 100, -1, 1, true},
      {1515, 219, 0, 5, -1, 1, true},    {1555, 219, 0, 5, -1, 1, true},
      {1850, 513, 0, 100, -1, -1, true}, {1900, 513, 0, 90, -1, -1, false},
      {1950, 513, 0, 50, -1, -1, true},  {2000, 513, 0, 60, -1, -1, false},
      {2298, 386, 1, 150, 0, 0, true},   {2378, 189, 1, 120, 0, 1, true},
      {2797, 189, 1, 120, 0, 1, false},  {2480, 386, 1, 140, -1, 0, true},
      {2531, 386, 1, 20, -1, 0, true},   {2551, 386, 1, 20, -1, 0, false},
      {2571, 386, 1, 20, -1, 0, true},   {3164, 189, 1, 65, 0, 1, false},
      {3427, 189, 1, 85, 0, 1, true},    {3150, 385, 1, 160, 0, 0, false},
      {3497, 385, 1, 100, 0, 0, false},  {4941, 239, 2, 175, 0, 1, true},
      {5008, 386, 2, 175, 0, 0, false},  {5397, 184, 2, 75, -1, 1, false},
      {5397, 386, 2, 95, -1, 0, true},   {5683, 386, 2, 80, -1, 0, true},
      {5695, 184, 2, 80, -1, 1, true},   {5793, 184, 2, 0, -1, 1, true},
      {5894, 184, 2, 60, -1, 1, true},   {6158, 386, 2, 20, -1, 0, false},
      {6443, 386, 2, 20, -1, 0, false},  {6443, 184, 2, 75, -1, 1, true},
      {6732, 386, 2, 10, -1, 0, true},   {6518, 513, 2, 0, 1, -1, false},
      {6648, 513, 2, 0, 1, -1, false},   {6893, 513, 2, 0, -1, -1, true},
  };
  // The quick start makes the level at once: the robots as built, before any update.
  Start("-quickstart");
  ASSERT_NE(Level(), nullptr);
  // Also guards the loop below, which reads one row for each robot and would run past the table if
  // the level had more.
  ASSERT_EQ(Robots().GetCount(), static_cast<int32_t>(sizeof(rows) / sizeof(rows[0])));
  for (int32_t i = 0; i < Robots().GetCount(); i++) {
    const Robot& robot = Robots().Get(i);
    const auto& row = rows[i];
    const float r = robot.animJitter;
    EXPECT_EQ(robot.x, row.x) << i;
    EXPECT_EQ(robot.startX, row.x) << i;
    EXPECT_EQ(robot.y, row.y) << i;
    EXPECT_EQ(robot.kind, row.kind) << i;
    // The random part differs from robot to robot, so it is taken from the robot itself. A range
    // of 20 with a jitter of 0.5 must come out as 22.5.
    EXPECT_FLOAT_EQ(robot.range, row.range + 5 * r) << i;
    EXPECT_EQ(robot.punchDirection, row.punchDirection) << i;
    EXPECT_EQ(robot.level, row.floor) << i;
    EXPECT_EQ(robot.facingLeft, row.facingLeft) << i;
    EXPECT_EQ(robot.state, Robot::kIdle) << i;
    EXPECT_EQ(robot.timer, 0) << i;
  }
}

// Each robot draws one number r of the global generator: its jitter and first cel are r, and
// r adds to its speed, its wait at the ends of the patrol and its range.
TEST_F(RobotRules, SpeedWaitAndRangeFromTheRandomDraw) {
  StartLevel();
  for (uint32_t seed : {1u, 77u, 1591974964u, 4000000000u}) {
    // A second generator with the same seed gives the number the robot is about to draw, without
    // using up a number of the global one.
    Random same;
    same.Seed(seed);
    const float r = same.RandomFloat();
    // Seeded directly before the robot is built, after the level has started, so that nothing else
    // takes the first number.
    StandardLibrary::GetRandom().Seed(seed);
    Robot robot(500, 386, Robot::kBlaster, 40, 0, 0, true);
    EXPECT_EQ(robot.animJitter, r) << seed;
    EXPECT_EQ(robot.body.GetCel(), r) << seed;
    EXPECT_FLOAT_EQ(robot.speed, 60 + 5 * r) << seed;
    EXPECT_FLOAT_EQ(robot.waitTime, 1.75f + 0.5f * r) << seed;
    EXPECT_FLOAT_EQ(robot.range, 40 + 5 * r) << seed;
    EXPECT_EQ(robot.blastCooldown, 0) << seed;
    EXPECT_EQ(robot.shieldLeftTimer + robot.shieldRightTimer, 0) << seed;
  }
}

// How long a punch, a blast and a knock-down last, the second of rest after each, and the
// blaster's cooldown after its blast pose, in frames of 1/60 s.
TEST_F(RobotRules, PunchBlastAndKnockDownTimes) {
  const struct {
    const char* name;
    int kind;
    int dx;
    int action;
    // The timer after the frame the action began in (a missile knocks a robot down before
    // the robot's own update of that frame).
    float timerSet;
    // The timer's length in frames: 0.35 s is 21, 0.5 s is 30 and 2 s is 120.
    int actionFrames;
    int cooldownFrames;
  } cases[] = {
      {"punch", Robot::kOrdinary, 30, Robot::kPunch, 0.35f, 21, 0},
      {"blast", Robot::kBlaster, 100, Robot::kBlast, 0.5f, 30, 90},
      {"knocked down", Robot::kOrdinary, 300, Robot::kKnockedDown, 2.0f - 1 / 60.0f, 120, 0},
  };
  for (const auto& c : cases) {
    StartLevel();
    PlacePlayer(0, 1000);
    ThePlayer().SetHitTimer(-1);
    Frames(1);
    const int index = AddRobot(static_cast<float>(1000 + c.dx), 0, c.kind);
    if (c.action == Robot::kKnockedDown) {
      ThePlayer().SetHasGun(true);
      // The robot is moved into the missile's path, 37 px from the muzzle. It is 60 px from the
      // player, beyond punching distance, so its first action is being knocked down.
      Robots().Get(index).x = 1060;
      Press(kKeyZ);
      // Stops in the very frame the robot goes down, so the timer compared below has lost just one
      // step of its 2 s.
      for (int i = 0; i < 60 && Robots().Get(index).state != c.action; i++) {
        Frames(1);
      }
    } else {
      Frames(1);
    }
    ASSERT_EQ(Robots().Get(index).state, c.action) << c.name;
    EXPECT_FLOAT_EQ(Robots().Get(index).timer, c.timerSet) << c.name;
    int inAction = 0;
    while (Robots().Get(index).state == c.action && inAction < 300) {
      Frames(1);
      inAction++;
    }
    EXPECT_NEAR(inAction, c.actionFrames, 1) << c.name;
    const Robot& after = Robots().Get(index);
    EXPECT_EQ(after.state, Robot::kIdle) << c.name;
    EXPECT_FLOAT_EQ(after.timer, 1.0f) << c.name;
    // The cooldown starts when the blast pose ends, not when the shot is fired, so the full 1.5 s
    // is still left here.
    EXPECT_FLOAT_EQ(after.blastCooldown, c.cooldownFrames / 60.0f) << c.name;
    // A second of rest, then the patrol goes on; the cooldown runs alongside.
    int resting = -1;
    // A robot without a cooldown has nothing to wait for, so its result is set to 0 at once and
    // the loop ends on the rest alone.
    int cooling = c.cooldownFrames > 0 ? -1 : 0;
    for (int i = 1; i <= 150 && (resting < 0 || cooling < 0); i++) {
      Frames(1);
      if (resting < 0 && Robots().Get(index).state != Robot::kIdle) {
        resting = i;
        // The blaster's 90 frames of cooldown outlast the 60 of rest, so its next state is the
        // walk and not another blast.
        EXPECT_EQ(Robots().Get(index).state, Robot::kWalk) << c.name;
      }
      if (cooling < 0 && Robots().Get(index).blastCooldown <= 0) {
        cooling = i;
      }
    }
    EXPECT_NEAR(resting, 60, 1) << c.name;
    EXPECT_NEAR(cooling, c.cooldownFrames, 1) << c.name;
    game.reset();
    platform.reset();
  }
}

TEST_F(RobotRules, AShieldRisesOnTheSideTheMissileComesFrom) {
  const struct {
    int spawnX;
    int direction;
    bool left;
    const char* picture;
    float originOffset;
  } cases[] = {
      {1000, 1, true, "data/rbot/shield_left.zlm", -6},
      {1200, -1, false, "data/rbot/shield_right.zlm", 6},
  };
  for (const auto& c : cases) {
    StartLevel();
    PlacePlayer(0, 1000);
    Frames(1);
    const int index = AddRobot(1100, 0, Robot::kShield);
    Level()->SpawnPlayerMissile(c.spawnX, 392, c.direction);
    for (int i = 0; i < 60; i++) {
      // Checked in each round, since a missile that had passed the robot and ended would leave no
      // element 0 to read.
      ASSERT_EQ(Level()->GetPlayerMissiles().GetCount(), 1) << c.picture;
      if (Level()->GetPlayerMissiles().Get(0).blocked) {
        break;
      }
      Frames(1);
    }
    // Six frames plus the one of the block itself make seven steps, which is where the 7 / 60 in
    // the timer check comes from.
    Frames(6);
    Robot& robot = Robots().Get(index);
    Sprite& raised = c.left ? robot.shieldLeft : robot.shieldRight;
    Sprite& other = c.left ? robot.shieldRight : robot.shieldLeft;
    EXPECT_TRUE(raised.GetVisible()) << c.picture;
    EXPECT_FALSE(other.GetVisible()) << c.picture;
    EXPECT_EQ(raised.GetBitmapStrip().GetStrip(), BitmapStripHandle(c.picture, 1).GetStrip());
    EXPECT_EQ(raised.GetX(), robot.x) << c.picture;
    EXPECT_EQ(raised.GetY(), robot.y) << c.picture;
    // The shield shares the robot's position and is set 6 px to one side by its origin alone.
    EXPECT_EQ(raised.GetOriginX() - robot.body.GetOriginX(), c.originOffset) << c.picture;
    EXPECT_EQ(raised.GetOriginY(), robot.body.GetOriginY()) << c.picture;
    // 14 cels over the shield's second.
    const float timer = c.left ? robot.shieldLeftTimer : robot.shieldRightTimer;
    EXPECT_NEAR(timer, 1 - 7 / 60.0f, 0.02f) << c.picture;
    // With about 0.883 s left the cel is (1 - 0.883) * 14, or about 1.63: the picture runs forward
    // as the timer falls.
    EXPECT_FLOAT_EQ(raised.GetCel(), (1 - timer) * 14) << c.picture;
    EXPECT_EQ(SoundCount("data/sound/shield.ogg"), 1) << c.picture;
    Frames(60);
    EXPECT_FALSE(Robots().Get(index).shieldLeft.GetVisible()) << c.picture;
    EXPECT_FALSE(Robots().Get(index).shieldRight.GetVisible()) << c.picture;
    game.reset();
    platform.reset();
  }
}

// A blaster's missile waits 0.1 s at the muzzle, then flies 400 px a second and goes 120 px
// from its start: a player within 40 px of its path is hit, one farther on is not.
TEST_F(RobotRules, ARobotMissilesSpeedAndReach) {
  const struct {
    int direction;
    // The limit is 120 px of flight plus 40 px of reach, 160 in all, so 150 is a hit and 165 is
    // not.
    int playerAhead;
    bool hits;
  } cases[] = {
      {1, 150, true},
      {-1, 150, true},
      {1, 165, false},
      {-1, 165, false},
  };
  for (const auto& c : cases) {
    StartLevel();
    PlacePlayer(0, 1000);
    Frames(1);
    const float startX = static_cast<float>(1000 - c.direction * c.playerAhead);
    // Spawning adds 10 px in the direction of flight, so that is taken off first. For direction 1
    // and 150 px the start is 850 and the value passed is 840.
    Level()->SpawnRobotMissile(static_cast<int>(startX) - 10 * c.direction, 392 + 15, c.direction);
    std::vector<float> xs;
    int waited = 0;
    for (int i = 0; i < 90 && Level()->GetRobotMissiles().GetCount() > 0; i++) {
      Frames(1);
      // The missile may be removed during the frame just run, so the count is tested again before
      // element 0 is read.
      if (Level()->GetRobotMissiles().GetCount() == 0) {
        break;
      }
      Missile& missile = Level()->GetRobotMissiles().Get(0);
      // A dead missile can stay in the array for a while without flying, and its position would
      // spoil the even steps checked below.
      if (missile.dead) {
        continue;
      }
      if (missile.sprite.GetVisible()) {
        xs.push_back(missile.sprite.GetX());
      } else {
        waited++;
      }
    }
    EXPECT_EQ(Level()->GetRobotMissiles().GetCount(), 0) << c.direction << " " << c.playerAhead;
    EXPECT_NEAR(waited, 6, 1) << c.direction << " " << c.playerAhead;
    ASSERT_FALSE(xs.empty());
    // In the first frame it is shown the missile has already moved one step of 400 / 60, about
    // 6.67 px.
    EXPECT_NEAR(xs[0], startX + c.direction * 400 / 60.0f, 0.01f);
    for (size_t i = 1; i < xs.size(); i++) {
      EXPECT_NEAR(xs[i] - xs[i - 1], c.direction * 400 / 60.0f, 0.01f) << i;
    }
    const float travelled = std::fabs(xs.back() - startX);
    EXPECT_LE(travelled, 120.01f) << c.direction << " " << c.playerAhead;
    if (!c.hits) {
      // A missile that hits nothing must use its whole reach: its last position is less than one
      // step short of 120, so beyond about 113.3 px.
      EXPECT_GT(travelled, 120 - 400 / 60.0f) << c.direction;
    }
    EXPECT_EQ(ThePlayer().GetHitTimer() > 1.5f, c.hits) << c.direction << " " << c.playerAhead;
    game.reset();
    platform.reset();
  }
}
