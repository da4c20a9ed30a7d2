// The robots and missiles of the level: their start list, the missiles' flight and hits, the
// robots' punches and blasts, and the relays' switching off.
#include <cmath>

#include "GameState_Ingame.h"
#include "StandardLibrary.h"

namespace {

// The fields stand in the order in which AddRobots hands them to the Robot constructor. A
// punchDirection of 0 pushes the player away from the robot, while -1 or 1 pushes that way
// whichever side the player is on. level is the floor the player must be on for the robot to punch
// or blast.
struct RobotStart {
  float x;
  float y;
  int kind;
  float range;
  int punchDirection;
  int level;
  bool facingLeft;
};

const RobotStart kRobotStarts[] = {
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

// Measured in x from the missile's startX. At 400 px/s a robot's missile covers it in about 0.3 s,
// the player's at 300 px/s in about 0.4 s.
const float kMissileReach = 120;

// Runs from the back, since a removal shifts the later entries down and a forward loop would skip
// the one after it.
void RemoveDead(Array<Missile>& missiles) {
  for (int32_t i = missiles.GetCount() - 1; i >= 0; i--) {
    if (missiles.Get(i).dead) {
      missiles.RemoveAt(i);
    }
  }
}

}  // namespace

void GameState_Ingame::AddRobots() {
  for (const RobotStart& start : kRobotStarts) {
    robots.Add(Robot(start.x, start.y, start.kind, start.range, start.punchDirection, start.level,
                     start.facingLeft));
  }
}

// Starts 23 px ahead of x in the direction of flight: x 500 and direction -1 give 477. Flight
// distance is later measured from this point, not from x.
void GameState_Ingame::SpawnPlayerMissile(int x, int y, int direction) {
  const float startX = static_cast<float>(x + 23 * direction);
  playerMissiles.Add(Missile("data/player/missile_left.zlm", "data/player/missile_right.zlm",
                             startX, static_cast<float>(y - 5), direction, 0.5f));
}

void GameState_Ingame::SpawnRobotMissile(int x, int y, int direction) {
  const float startX = static_cast<float>(x + 10 * direction);
  robotMissiles.Add(Missile("data/bbot/missile_left.zlm", "data/bbot/missile_right.zlm", startX,
                            static_cast<float>(y - 8), direction, 0.1f));
}

// Goes by kind alone, so robots of that kind on all floors are switched off together.
void GameState_Ingame::SwitchOffRobots(int kind) {
  for (int32_t i = 0; i < robots.GetCount(); i++) {
    Robot& robot = robots.Get(i);
    if (robot.kind == kind) {
      robot.SwitchOff();
    }
  }
}

// A kill in the later steps leaves the missile in its array until the next call sweeps it out, so
// their index loops stay valid. Robots go last, so a missile they spawn first moves in the next
// frame.
void GameState_Ingame::UpdateMissilesAndRobots(float deltaTime, int viewX, int viewY) {
  RemoveDead(playerMissiles);
  RemoveDead(robotMissiles);
  UpdateRobotMissiles(deltaTime, viewX, viewY);
  UpdatePlayerMissiles(deltaTime, viewX, viewY);
  UpdateRobots(deltaTime, viewX, viewY);
}

void GameState_Ingame::UpdateRobotMissiles(float deltaTime, int viewX, int viewY) {
  const int playerX = static_cast<int>(player.GetX());
  for (int32_t i = 0; i < robotMissiles.GetCount(); i++) {
    Missile& missile = robotMissiles.Get(i);
    // The delay runs down even while the player is locked; only the flight below waits for the
    // lock to end.
    missile.delay -= deltaTime;
    if (missile.delay > 0 || missile.dead) {
      continue;
    }
    Sprite& sprite = missile.sprite;
    // The view goes into the origin, so the sprite's x stays a level coordinate that can be
    // compared with the player's.
    sprite.SetOrigin(static_cast<float>(100 + viewX), static_cast<float>(144 + viewY));
    if (!player.IsLocked()) {
      sprite.SetX(sprite.GetX() + missile.direction * deltaTime * 400);
      // The first moving frame makes the sprite visible, which also limits the sound to one play
      // per missile.
      if (!sprite.GetVisible()) {
        sprite.SetVisible(true);
        PlaySound("data/sound/blast.ogg", 1.0f);
      }
    }
    const float mx = sprite.GetX();
    if (std::fabs(mx - missile.startX) > kMissileReach) {
      missile.Kill();
    } else if (missile.IsFlying() && std::fabs(mx - playerX) < 40) {
      // Pushes the player away from the missile. A knock-back already running is left as it is,
      // but the hit timer is set to 2 s in either case, which keeps the controls off and halves
      // the push per frame.
      player.KnockBack(mx <= playerX ? 1 : -1);
      player.SetHitTimer(2.0f);
      missile.Kill();
    }
  }
}

void GameState_Ingame::UpdatePlayerMissiles(float deltaTime, int viewX, int viewY) {
  for (int32_t i = 0; i < playerMissiles.GetCount(); i++) {
    Missile& missile = playerMissiles.Get(i);
    missile.delay -= deltaTime;
    if (missile.delay > 0 || missile.dead) {
      continue;
    }
    Sprite& sprite = missile.sprite;
    sprite.SetOrigin(static_cast<float>(100 + viewX), static_cast<float>(144 + viewY));
    // A blocked missile stands still but stays in the tests below, because the shield robot has to
    // release or kill it there.
    if (!player.IsLocked() && !missile.blocked) {
      sprite.SetX(sprite.GetX() + missile.direction * deltaTime * 300);
      if (!sprite.GetVisible()) {
        sprite.SetVisible(true);
        PlaySound("data/sound/shoot.ogg", 1.0f);
      }
    }
    const float mx = sprite.GetX();
    const float my = sprite.GetY();
    if (std::fabs(mx - missile.startX) > kMissileReach) {
      missile.Kill();
      continue;
    }
    if (!missile.IsFlying()) {
      continue;
    }
    // A missile knocks down at most one robot, the nearest within 20 px, so array order decides
    // only ties. With the missile at 1910 and robots at 1900 and 1925, the distances are 10 and 15
    // and the first one falls.
    Robot* nearest = nullptr;
    float nearestDx = 0;
    // Whether a shield robot still stands at the missile it has stopped.
    bool held = false;
    for (int32_t j = 0; j < robots.GetCount(); j++) {
      Robot& robot = robots.Get(j);
      // The height test keeps other floors out: the start heights of two floors are at least 127
      // px apart (386 and 513), well over 80.
      if (robot.state == Robot::kKnockedDown || robot.state == Robot::kSwitchedOff ||
          std::fabs(robot.y - my) >= 80) {
        continue;
      }
      const float dx = std::fabs(robot.x - mx);
      if (robot.kind == Robot::kShield) {
        // A shield stops the missile at 40 px, twice the distance at which other robots are hit.
        // The shield on the missile's side lights up; at equal x neither does, yet the missile is
        // still blocked.
        if (dx < 40 && !missile.blocked) {
          PlaySound("data/sound/shield.ogg", 0.3f);
          Sprite* shield = nullptr;
          if (mx < robot.x) {
            shield = &robot.shieldLeft;
          } else if (mx > robot.x) {
            shield = &robot.shieldRight;
          }
          if (shield) {
            shield->SetVisible(true);
            shield->SetCel(0);
          }
          // A running timer is not restarted. After a fresh start at 1.0 the missile hangs until
          // both timers are below 0.85; if both already stand at 0.5, it is blocked and killed in
          // the same pass.
          if (robot.shieldLeftTimer <= 0) {
            robot.shieldLeftTimer = 1.0f;
          }
          if (robot.shieldRightTimer <= 0) {
            robot.shieldRightTimer = 1.0f;
          }
          missile.blocked = true;
        }
        if (dx < 40 && missile.blocked) {
          held = true;
          if (robot.shieldLeftTimer < 0.85f && robot.shieldRightTimer < 0.85f) {
            missile.Kill();
          }
        }
      } else if (dx < 20 && (!nearest || dx < nearestDx)) {
        nearest = &robot;
        nearestDx = dx;
      }
    }
    if (nearest) {
      nearest->state = Robot::kKnockedDown;
      nearest->timer = 2.0f;
      missile.Kill();
    }
    // A stopped missile never moves again: once no shield holds it (its robot was switched
    // off), it goes instead of hanging in the air for good.
    if (missile.blocked && !held) {
      missile.Kill();
    }
  }
}

void GameState_Ingame::UpdateRobots(float deltaTime, int viewX, int viewY) {
  const int playerX = static_cast<int>(player.GetX());
  for (int32_t i = 0; i < robots.GetCount(); i++) {
    Robot& robot = robots.Get(i);
    // While a line holds the player nothing begins: the hold puts the player back to standing
    // every frame, so a robot within reach would punch again each frame.
    if (player.IsLocked()) {
      continue;
    }
    robot.Update(deltaTime, viewX, viewY);
    // Robots on other floors have been updated by now but may not attack. A player who is being
    // knocked back is left alone too, so one punch also stops the robots later in this loop.
    if (player.GetState() == Player::kKnockedBack || robot.state == Robot::kKnockedDown ||
        robot.state == Robot::kSwitchedOff || robot.level != level) {
      continue;
    }
    const float dx = std::fabs(playerX - robot.x);
    const bool facesPlayer =
        (robot.x < playerX && !robot.facingLeft) || (robot.x > playerX && robot.facingLeft);
    // A missile hit sets the hit timer to 2.0, and a blast needs -1 or less, so blasters hold fire
    // for 3 s after it. A punch needs only 0, which is reached after 2 s.
    if (robot.kind == Robot::kBlaster && dx < 150 && !player.IsClimbing() &&
        player.GetHitTimer() <= -1 && robot.blastCooldown <= 0 && robot.state != Robot::kBlast &&
        facesPlayer) {
      robot.state = Robot::kBlast;
      robot.timer = 0.5f;
      SpawnRobotMissile(static_cast<int>(robot.x), static_cast<int>(robot.y + 15),
                        robot.facingLeft ? -1 : 1);
    }
    if (dx < 40 && !player.IsClimbing() && player.GetHitTimer() <= 0) {
      PlaySound("data/sound/punch.ogg", 1.0f);
      robot.state = Robot::kPunch;
      robot.timer = 0.35f;
      int direction = robot.punchDirection;
      // With 0 the side decides: a robot at 700 and the player at 680 give -1. A fixed direction
      // can push the player past the robot: with -1, a player at 1960 beside a robot at 1950 goes
      // left. The robot turns to face the push in both cases.
      if (direction == 0) {
        direction = playerX < robot.x ? -1 : 1;
        robot.facingLeft = direction < 0;
      } else {
        robot.facingLeft = direction < 0;
      }
      player.KnockBack(direction);
    }
  }
}
