// The player in the level: the walk and its stop after release, turning, knock-backs and the
// walls.
#include <functional>
#include <string>

#include "GameFixture.h"

// The tests drive the player with held keys or by setting its state and timers directly, then
// count frames and pixels at 60 frames a second. ThePlayer() asks the current level each time, so
// it still works after a row has thrown its game away and started another.
class PlayerRules : public TarnbyGame {
 protected:
  Player& ThePlayer() { return Level()->GetPlayer(); }
  // The name of the player's picture among the player's files, for readable failures.
  static std::string StripName(Player& player) {
    // A picture missing from this list is reported as "another picture", so a new player picture
    // that a test expects has to be added here.
    static const char* const kPictures[] = {"appear", "climb", "fall", "fall_left", "fall_right",
                                            "frozen_left", "frozen_right", "idle_left",
                                            "idle_right", "jump_left", "jump_right", "leap_left",
                                            "leap_right", "shoot_left", "shoot_right",
                                            "walk_left", "walk_right"};
    for (const char* picture : kPictures) {
      const std::string name = std::string("data/player/") + picture + ".zlm";
      // Strips are compared by identity, not by content: this relies on a handle made from the
      // same name giving the same strip. The temporary handle lives until the end of the
      // comparison.
      if (player.GetBitmapStrip().GetStrip() == BitmapStripHandle(name.c_str(), 1).GetStrip()) {
        return name;
      }
    }
    return "another picture";
  }
  int X() { return static_cast<int>(ThePlayer().GetX()); }
};

TEST_F(PlayerRules, ArrivalEndsByItselfAfterFiveSeconds) {
  // A static setting, made before Start so that it already holds when the level begins.
  GameState_Ingame::SetStartWithoutRobots(true);
  Start("-quickstart");
  int frames = 0;
  // The arrival is over as soon as a line waits in the queue or is being shown. The limit of 400
  // keeps an arrival that never ends from hanging the test; it then fails the check for 300.
  while (Level()->GetDialogueQueue().GetCount() == 0 && Level()->GetDialogueTimer() <= 0 &&
         frames < 400) {
    Frames(1);
    frames++;
  }
  // 5 s at 60 frames a second, give or take the last step.
  EXPECT_NEAR(frames, 300, 1);
  EXPECT_EQ(ThePlayer().GetAppearTimer(), 0);
  EXPECT_EQ(SoundCount("data/sound/start.ogg"), 1);
}

TEST_F(PlayerRules, EnterEarlyInTheArrivalEndsItAtOnce) {
  GameState_Ingame::SetStartWithoutRobots(true);
  Start("-quickstart");
  Frames(30);
  EXPECT_EQ(Level()->GetDialogueQueue().GetCount(), 0);
  Tap(kKeyEnter);
  EXPECT_EQ(ThePlayer().GetAppearTimer(), 0);
  // The first line shows, the second waits.
  EXPECT_EQ(Level()->GetDialogueQueue().GetCount(), 1);
  EXPECT_TRUE(ThePlayer().IsLocked() || Level()->GetDialogueTimer() > 0);
  // The start sound comes with the end of the arrival when it is cut short.
  Frames(1);
  // One more frame has to run before the sound is counted; the check allows exactly one, so
  // cutting the arrival short must not play it twice.
  EXPECT_EQ(SoundCount("data/sound/start.ogg"), 1);
}

TEST_F(PlayerRules, WalkStopsAFifthOfASecondAfterRelease) {
  StartLevel();
  Hold(kKeyRight);
  Frames(1);
  EXPECT_EQ(ThePlayer().GetState(), Player::kWalk);
  // Measured after the first walking frame, so the next ten are all full steps: 30 pixels, 3 a
  // frame.
  const int x0 = X();
  Frames(10);
  EXPECT_EQ(X() - x0, 30);
  Release(kKeyRight);
  // Still walking for 0.2 s after the frame that saw the release.
  int walking = 0;
  // The limit of 30 ends the loop if the walk never stops.
  while (ThePlayer().GetState() == Player::kWalk && walking < 30) {
    Frames(1);
    walking++;
  }
  // 0.2 s is 12 frames, and the frame that sees the release makes 13. One more is allowed for
  // rounding in the timer.
  EXPECT_GE(walking, 13);
  EXPECT_LE(walking, 14);
  EXPECT_EQ(ThePlayer().GetState(), Player::kIdle);
  const int stopped = X();
  Frames(5);
  EXPECT_EQ(X(), stopped);
}

TEST_F(PlayerRules, PressingAgainSoonKeepsTheWalkGoing) {
  const struct {
    int gapFrames;
    bool stopsInBetween;
  } cases[] = {{6, false}, {15, true}};
  // The two gaps lie on either side of the 12 frames that a walk goes on after release: 6 is too
  // short for it to stop, 15 is long enough.
  for (const auto& c : cases) {
    StartLevel();
    Hold(kKeyRight);
    Frames(5);
    Release(kKeyRight);
    bool stopped = false;
    for (int i = 0; i < c.gapFrames; i++) {
      Frames(1);
      // Remembers an idle frame anywhere in the gap, not just at its end.
      stopped = stopped || ThePlayer().GetState() == Player::kIdle;
    }
    Hold(kKeyRight);
    Frames(1);
    EXPECT_EQ(stopped, c.stopsInBetween) << c.gapFrames;
    EXPECT_EQ(ThePlayer().GetState(), Player::kWalk) << c.gapFrames;
    // Held on, the walk does not stop.
    Frames(30);
    EXPECT_EQ(ThePlayer().GetState(), Player::kWalk) << c.gapFrames;
    Release(kKeyRight);
    game.reset();
    platform.reset();
  }
}

TEST_F(PlayerRules, PressingLeftWhileWalkingRightTurnsAtOnce) {
  StartLevel();
  PlacePlayer(0, 1000);
  Hold(kKeyRight);
  Frames(5);
  EXPECT_FALSE(ThePlayer().IsFacingLeft());
  // Right is still held here, so the arrow pressed last decides.
  Hold(kKeyLeft);
  Frames(1);
  EXPECT_TRUE(ThePlayer().IsFacingLeft());
  EXPECT_EQ(ThePlayer().GetState(), Player::kWalk);
  const int x = X();
  Frames(1);
  EXPECT_EQ(X(), x - 3);
}

TEST_F(PlayerRules, PunchPushesSixPixelsAFrameAndAHitThree) {
  const struct {
    float hitTimer;
    int step;
    bool frozen;
  } cases[] = {{0, 6, false}, {2.0f, 3, true}};
  // A hit timer of 0 is a plain punch. With 2 s on it the push is half as fast and the player
  // freezes.
  for (const auto& c : cases) {
    StartLevel();
    PlacePlayer(0, 1000);
    Frames(1);
    ThePlayer().KnockBack(1);
    ThePlayer().SetHitTimer(c.hitTimer);
    const int x0 = X();
    Frames(1);
    EXPECT_EQ(X() - x0, c.step) << c.hitTimer;
    EXPECT_EQ(ThePlayer().GetState(), Player::kKnockedBack);
    // About 0.2 s of push: 12 or 13 frames of 1/60 s.
    Frames(20);
    const int pushed = X() - x0;
    // The first frame counts too, as x0 was read before it. A punch therefore moves 72 to 78
    // pixels and a hit 36 to 39; the remaining frames must add nothing.
    EXPECT_GE(pushed, 12 * c.step) << c.hitTimer;
    EXPECT_LE(pushed, 13 * c.step) << c.hitTimer;
    const StringId frozen("data/player/frozen_right.zlm");
    EXPECT_EQ(ThePlayer().GetBitmapStrip().GetStrip() == BitmapStripHandle(frozen, 1).GetStrip(),
              c.frozen)
        << c.hitTimer;
    // The knock-back pose lasts 0.9 s; a frozen player then still takes no input.
    Frames(40);
    // 61 frames have passed since the knock-back: more than the pose's 54 (0.9 s) but only half of
    // the hit timer's 120 (2 s), so only the punched player can walk again.
    Hold(kKeyLeft);
    Frames(1);
    EXPECT_EQ(ThePlayer().GetState() == Player::kWalk, !c.frozen) << c.hitTimer;
    Release(kKeyLeft);
    game.reset();
    platform.reset();
  }
}

TEST_F(PlayerRules, WallsRefuseTheMoveByFloor) {
  const struct {
    int floor;
    int x;
    int fromX;
    bool allowed;
  } cases[] = {
      {0, 160, 163, true},     {0, 157, 160, false},    {0, 6855, 6852, true},
      {0, 6858, 6855, false},  {0, 1736, 1733, false},  {0, 1735, 1732, true},
      {0, 1991, 1994, false},  {0, 2655, 2652, false},  {0, 3912, 3915, false},
      {1, 325, 328, true},     {1, 322, 325, false},    {1, 6692, 6689, true},
      {1, 6695, 6692, false},  {1, 3555, 3552, false},  {1, 1740, 1737, false},
      {1, 727, 724, false},    {1, 730, 733, true},     {1, 731, 728, false},
      {1, 732, 729, true},     {-1, 410, 413, true},    {-1, 407, 410, false},
      {-1, 6988, 6985, true},  {-1, 6991, 6988, false}, {-1, 2089, 2086, false},
      {-1, 5000, 5003, false}, {-1, 6520, 6523, true},
  };
  // Moves are 3 pixels, one walking step, and the start matters as well as the target. On floor 1
  // near 730, the step from 728 to 731 is refused, yet 729 to 732 and, coming back, 733 to 730 are
  // allowed.
  for (const auto& c : cases) {
    EXPECT_EQ(Player::IsWalkable(c.floor, c.x, c.fromX), c.allowed)
        << c.floor << " " << c.fromX << " -> " << c.x;
  }
}

TEST_F(PlayerRules, WalkIntoAWallKeepsXAndTheWalkAnimation) {
  StartLevel();
  // The next step right would be 1736, which the wall table refuses from 1733.
  PlacePlayer(0, 1733);
  Hold(kKeyRight);
  Frames(1);
  const float cel = ThePlayer().GetCelCounter();
  Frames(10);
  EXPECT_EQ(X(), 1733);
  EXPECT_EQ(ThePlayer().GetState(), Player::kWalk);
  // The counter must go on although x stands still: the wall stops the move, not the walk.
  EXPECT_GT(ThePlayer().GetCelCounter(), cel);
}

TEST_F(PlayerRules, AnimationTablePicksTheStripByFacingAndState) {
  StartLevel();
  const struct {
    bool left;
    int state;
    const char* strip;
  } cases[] = {
      {true, 0, "data/player/idle_left.zlm"},
      {false, 0, "data/player/idle_right.zlm"},
      {true, 1, "data/player/walk_left.zlm"},
      {false, 2, "data/player/fall_right.zlm"},
      {true, 3, "data/player/jump_left.zlm"},
      {false, 5, "data/player/leap_right.zlm"},
      {true, 18, "data/player/shoot_left.zlm"},
      {false, 18, "data/player/shoot_right.zlm"},
      {true, 4, nullptr},
      {false, 19, nullptr},
  };
  // The states are plain numbers here, so renumbering them without the table fails the test. Rows
  // with a null strip expect the id made from null, meaning no animation for that state.
  for (const auto& c : cases) {
    EXPECT_EQ(ThePlayer().FindAnimation(c.left, c.state), StringId(c.strip)) << c.state;
  }
}

// The poses: where the timed ones end and what follows them, a leap whose arrow is let go of,
// the climbing picture and the arrival's cels. Each case starts its own game and ends with
// the cel drawn, the pose and its picture; the player always draws at priority 5.
TEST_F(PlayerRules, PosesEndOnTheirCelsWithTheirPictures) {
  // Standing on the ground, facing right, with nothing near.
  auto standing = [this] {
    StartLevel();
    PlacePlayer(0, 1000);
    Frames(1);
  };
  // Standing (turned left first when asked), then in that pose at that cel for one frame with
  // the key held (0: none).
  auto pose = [this, standing](int state, float cel, int key, bool left = false) {
    // The returned function runs long after pose() has returned, so it copies standing and the
    // arguments; references to them would dangle.
    return [this, standing, state, cel, key, left] {
      standing();
      if (left) {
        // Left stays held after the turn, so the row that uses this enters its pose with the arrow
        // already down.
        Hold(kKeyLeft);
        Frames(1);
      }
      ThePlayer().SetState(state);
      ThePlayer().SetCelCounter(cel);
      if (key) {
        Hold(key);
      }
      Frames(1);
    };
  };
  const struct {
    const char* what;
    // The rows mix lambdas of different types, and std::function lets them share one array.
    std::function<void()> act;
    int state;
    // Poses advance 10 cels a second, 1/6 a frame: 4.8 becomes 4.97 and stays a jump, 4.9 becomes
    // 5.07 and ends it at cel 0. The leap that turns into a jump keeps counting, 20 frames giving
    // 20 / 6. The arrival runs at 7 cels a second, so half a second gives 3.5, and it holds at 128
    // * 7 / 60, just under 15.
    float cel;
    float tolerance;
    const char* strip;
  } cases[] = {
      {"jump short of cel 5", pose(Player::kJump, 4.8f, 0), Player::kJump, 4.8f + 1 / 6.0f, 0.01f,
       "data/player/jump_right.zlm"},
      {"jump at cel 5", pose(Player::kJump, 4.9f, 0), Player::kIdle, 0, 0.01f,
       "data/player/idle_right.zlm"},
      {"leap short of cel 7", pose(Player::kLeap, 6.8f, kKeyRight), Player::kLeap,
       6.8f + 1 / 6.0f, 0.01f, "data/player/leap_right.zlm"},
      {"leap at cel 7, Right held", pose(Player::kLeap, 6.9f, kKeyRight), Player::kWalk, 0, 0.01f,
       "data/player/walk_right.zlm"},
      {"leap at cel 7, no arrow", pose(Player::kLeap, 6.9f, 0), Player::kIdle, 0, 0.01f,
       "data/player/idle_right.zlm"},
      {"leap at cel 7 facing right, Left held", pose(Player::kLeap, 6.9f, kKeyLeft), Player::kIdle,
       0, 0.01f, "data/player/idle_right.zlm"},
      {"leap at cel 7 facing left, Left held", pose(Player::kLeap, 6.9f, kKeyLeft, true), Player::kWalk,
       0, 0.01f, "data/player/walk_left.zlm"},
      {"leap with its arrow let go goes on as a jump from its cel",
       [this, standing] {
         standing();
         ThePlayer().SetState(Player::kLeap);
         Hold(kKeyRight);
         Frames(1);
         Release(kKeyRight);
         Frames(19);
       },
       Player::kJump, 20 / 6.0f, 0.01f, "data/player/jump_right.zlm"},
      {"climbing",
       [this] {
         StartLevel();
         PlacePlayer(0, 860);
         Frames(1);
         Press(kKeyUp);
         Frames(3);
       },
       Player::kIdle, 2 / 3.0f, 0.01f, "data/player/climb.zlm"},
      {"arrival half a second into its cels",
       [this] {
         Start("-quickstart");
         Frames(150);
       },
       Player::kIdle, 3.5f, 0.12f, "data/player/appear.zlm"},
      {"arrival holding its last cel",
       [this] {
         Start("-quickstart");
         Frames(295);
       },
       Player::kIdle, 128 * 7 / 60.0f, 0.001f, "data/player/appear.zlm"},
  };
  for (const auto& c : cases) {
    c.act();
    // Taken only after act(), which creates the game this player belongs to, and not used after
    // the reset below.
    Player& player = ThePlayer();
    // Climbing and arriving are not states of their own: both rows expect kIdle, and only the
    // picture tells them apart from standing.
    EXPECT_EQ(player.GetState(), c.state) << c.what;
    EXPECT_NEAR(player.GetCel(), c.cel, c.tolerance) << c.what;
    EXPECT_EQ(StripName(player), c.strip) << c.what;
    EXPECT_EQ(player.GetPriority(), 5) << c.what;
    game.reset();
    platform.reset();
  }
}
