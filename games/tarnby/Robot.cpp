/*
 * Runs a robot's timers, shields and patrol for each frame, picks its pictures, and sets up and
 * kills missiles. Update first counts down the timers and lowers spent shields, then moves the
 * state on, then places the sprites, so the picture matches the state just reached. It leaves
 * kPunch, kBlast and kKnockedDown but does not enter them: whoever sets one of these must set
 * timer too, or the state ends on the next Update that no shield blocks.
 */
#include "Robot.h"

#include "Random.h"
#include "StandardLibrary.h"

namespace {

const char* const kKindFolders[3] = {"ybot", "bbot", "rbot"};

// Picture names by state, facing left then right.
const char* const kStatePictures[6][2] = {
    {"idle_left", "idle_right"},   {"walk_left", "walk_right"}, {"punch_left", "punch_right"},
    {"blast_left", "blast_right"}, {"fall_down", "fall_down"},  {"deactivated", "deactivated"},
};

}  // namespace

Robot::Robot()
    : state(kIdle),
      facingLeft(false),
      x(0),
      y(0),
      startX(0),
      kind(kOrdinary),
      range(0),
      speed(60),
      timer(0),
      waitTime(1.75f),
      animJitter(0),
      punchDirection(0),
      shieldLeftTimer(0),
      shieldRightTimer(0),
      blastCooldown(0),
      level(0) {}

Robot::Robot(float newX, float newY, int newKind, float newRange, int newPunchDirection,
             int newLevel, bool newFacingLeft)
    : state(kIdle),
      facingLeft(newFacingLeft),
      x(newX),
      y(newY),
      startX(newX),
      kind(newKind),
      range(newRange),
      speed(60),
      timer(0),
      waitTime(1.75f),
      animJitter(0),
      punchDirection(newPunchDirection),
      shieldLeftTimer(0),
      shieldRightTimer(0),
      blastCooldown(0),
      level(newLevel) {
  // One draw serves all four values; a second draw would shift the later numbers of the shared
  // generator. With r = 0.5 the speed is 62.5, the wait 2 s and the range 2.5 longer.
  const float r = StandardLibrary::GetRandom().RandomFloat();
  animJitter = r;
  body.SetCel(r);
  speed += 5 * r;
  waitTime += 0.5f * r;
  range += 5 * r;
  // Update takes a visible shield with a spent timer for one that has just run out and sets kWalk,
  // so both start hidden.
  shieldLeft.SetVisible(false);
  shieldRight.SetVisible(false);
  shieldLeft.SetBitmapStrip(BitmapStripHandle("data/rbot/shield_left.zlm", 1));
  shieldRight.SetBitmapStrip(BitmapStripHandle("data/rbot/shield_right.zlm", 1));
}

StringId Robot::GetPicture(int forState, bool left, int forKind) {
  static StringId table[36];
  static bool built = false;
  if (!built) {
    char name[64];
    for (int s = 0; s < 6; s++) {
      for (int right = 0; right < 2; right++) {
        for (int k = 0; k < 3; k++) {
          StandardLibrary::SNPrintf(name, sizeof(name), "data/%s/%s.zlm", kKindFolders[k],
                                    kStatePictures[s][right]);
          // For example blast, right, "bbot" is (3 * 2 + 1) * 3 + 1 = 22.
          table[(s * 2 + right) * 3 + k] = StringId(name);
        }
      }
    }
    built = true;
  }
  if (forState < 0 || forState > 5 || forKind < 0 || forKind > 2) {
    return StringId();
  }
  return table[(forState * 2 + (left ? 0 : 1)) * 3 + forKind];
}

void Robot::Update(float deltaTime, int viewX, int viewY) {
  if (blastCooldown > 0) {
    blastCooldown -= deltaTime;
  }
  if (shieldLeftTimer > 0) {
    shieldLeftTimer -= deltaTime;
    // The cel runs from 0 at a timer of 1 to 14 at zero, so a shield is meant to be raised with a
    // timer of 1.
    shieldLeft.SetCel((1 - shieldLeftTimer) * 14);
  }
  if (shieldRightTimer > 0) {
    shieldRightTimer -= deltaTime;
    shieldRight.SetCel((1 - shieldRightTimer) * 14);
  }
  // A switched-off robot stays off while a shield it raised before goes down.
  const bool off = state == kSwitchedOff;
  if (shieldLeftTimer <= 0 && shieldLeft.GetVisible()) {
    shieldLeft.SetVisible(false);
    if (!off) {
      state = kWalk;
    }
  }
  if (shieldRightTimer <= 0 && shieldRight.GetVisible()) {
    shieldRight.SetVisible(false);
    if (!off) {
      state = kWalk;
    }
  }
  if (shieldLeftTimer <= 0 && shieldRightTimer <= 0) {
    switch (state) {
      case kIdle:
        timer -= deltaTime;
        if (timer <= 0) {
          state = kWalk;
          // The timer starts at 0, so a new robot turns on its first unshielded Update: one built
          // facing left walks right first.
          facingLeft = !facingLeft;
        }
        break;
      case kWalk:
        if (!facingLeft) {
          // The limit is tested before the step, so x may pass it by up to one step.
          if (x < startX + range) {
            x += deltaTime * speed;
          } else {
            timer = waitTime;
            state = kIdle;
          }
        } else {
          if (x > startX - range) {
            x -= deltaTime * speed;
          } else {
            timer = waitTime;
            state = kIdle;
          }
        }
        break;
      case kPunch:
      case kKnockedDown:
        timer -= deltaTime;
        if (timer <= 0) {
          timer = 1.0f;
          state = kIdle;
        }
        break;
      case kBlast:
        timer -= deltaTime;
        if (timer <= 0) {
          // The cooldown outlasts the one second of idling below by half a second.
          blastCooldown = 1.5f;
          timer = 1.0f;
          state = kIdle;
        }
        break;
      default:
        break;
    }
  } else if (!off) {
    // A shielding robot stands still.
    state = kIdle;
  }
  body.SetCel(body.GetCel() + (animJitter + 5) * deltaTime);
  body.SetPosition(x, y);
  // The three sprites share one position; only the origins set the shields 6 to either side of the
  // body.
  body.SetOrigin(static_cast<float>(100 + viewX), static_cast<float>(138 + viewY));
  shieldLeft.SetPosition(x, y);
  shieldLeft.SetOrigin(static_cast<float>(94 + viewX), static_cast<float>(138 + viewY));
  shieldRight.SetPosition(x, y);
  shieldRight.SetOrigin(static_cast<float>(106 + viewX), static_cast<float>(138 + viewY));
  body.SetBitmapStrip(BitmapStripHandle(GetPicture(state, facingLeft, kind), 1));
}

// Each call takes another 2 off y, so call it once per robot; the picture follows at the next
// Update.
void Robot::SwitchOff() {
  state = kSwitchedOff;
  y -= 2;
}

Missile::Missile(const char* pictureLeft, const char* pictureRight, float newStartX, float y,
                 int newDirection, float newDelay)
    : direction(newDirection), dead(false), delay(newDelay), startX(newStartX), blocked(false) {
  sprite.SetOrigin(100, 144);
  sprite.SetBitmapStrip(BitmapStripHandle(newDirection < 0 ? pictureLeft : pictureRight, 1));
  sprite.SetPosition(newStartX, y);
  sprite.SetVisible(false);
}

void Missile::Kill() {
  dead = true;
  sprite.SetVisible(false);
}
