/*
 * Runs the player as a small state machine. Until the arrival phase ends, Update does nothing
 * else; after that each frame goes through hit timer, controls, animation and position in that
 * order, all meeting in state and celCounter. Jump and KnockBack change that state from outside,
 * and the animation step ends timed states by itself.
 */
#include "Player.h"

#include "Input.h"

namespace {

enum { kKeyEnter = 13, kKeyLeft = 37, kKeyRight = 39 };

struct AnimationRow {
  int state;
  const char* left;
  const char* right;
};

const AnimationRow kAnimationRows[] = {
    {Player::kIdle, "data/player/idle_left.zlm", "data/player/idle_right.zlm"},
    {Player::kWalk, "data/player/walk_left.zlm", "data/player/walk_right.zlm"},
    {Player::kKnockedBack, "data/player/fall_left.zlm", "data/player/fall_right.zlm"},
    {Player::kJump, "data/player/jump_left.zlm", "data/player/jump_right.zlm"},
    {Player::kLeap, "data/player/leap_left.zlm", "data/player/leap_right.zlm"},
    {Player::kShoot, "data/player/shoot_left.zlm", "data/player/shoot_right.zlm"},
};

// Stretches of x the player cannot enter on a floor, inclusive.
struct Stretch {
  int from;
  int to;
};

bool InAny(int x, const Stretch* stretches, int count) {
  for (int i = 0; i < count; i++) {
    if (x >= stretches[i].from && x <= stretches[i].to) {
      return true;
    }
  }
  return false;
}

// Both ends are blocked: on the ground 1735 is free and 1736 is not. IsWalkable passes the number
// of entries by hand, so it must change along with these tables.
const Stretch kGroundWalls[] = {{1736, 1991}, {2655, 2914}, {3608, 3912}};
const Stretch kUpperWalls[] = {{1736, 1991}, {3555, 3892}};
const Stretch kLowerWalls[] = {{2089, 2527}, {4383, 6519}};

// Pressed: down in this frame, up in the frame before.
bool Pressed(Input* input, int key) {
  // A null input reads as no key, so callers can pass on GetInstanceIfCreated's result unchecked.
  return input && input->WasKeyPressed(key);
}

bool Released(Input* input, int key) {
  return input && input->WasKeyReleased(key);
}

bool Held(Input* input, int key) {
  return input && input->IsKeyDown(key);
}

}  // namespace

Player::Player()
    : celCounter(0),
      facingLeft(false),
      locked(false),
      knockDirection(0),
      knockTimer(0),
      hasGun(false),
      appearTimer(5.0f),
      hitTimer(0),
      airborne(false),
      climbing(false),
      state(kIdle),
      tapDirection(0),
      tapTimer(0) {
  SetOrigin(96, 145);
  SetPosition(209, 392);
  SetBitmapStrip(BitmapStripHandle("data/player/appear.zlm", 1));
  SetPriority(5);
  for (const AnimationRow& row : kAnimationRows) {
    animations.Add(PlayerAnimation(true, row.state, StringId(row.left)));
  }
  for (const AnimationRow& row : kAnimationRows) {
    animations.Add(PlayerAnimation(false, row.state, StringId(row.right)));
  }
}

bool Player::Update(float deltaTime, int level) {
  Input* input = Input::GetInstanceIfCreated();
  if (appearTimer > 0) {
    appearTimer -= deltaTime;
    // The strip stands still for the first 2 s of the 5, then runs at 7 cels a second and stops
    // short of cel 15. Enter ends the phase early.
    if (appearTimer < 3.0f) {
      const float next = GetCel() + 7 * deltaTime;
      if (next < 15) {
        SetCel(next);
      }
    }
    if (appearTimer > 0 && !Pressed(input, kKeyEnter)) {
      return false;
    }
    appearTimer = 0;
    return true;
  }
  // Runs on below 0 to about -1, because the blasters wait for -1 while the controls return at 0.
  if (hitTimer > -1) {
    hitTimer -= deltaTime;
  }
  if (!locked && hitTimer <= 0) {
    UpdateControls(deltaTime);
  }
  UpdateAnimation(deltaTime);
  UpdatePosition(deltaTime, level);
  return false;
}

void Player::UpdateControls(float deltaTime) {
  Input* input = Input::GetInstanceIfCreated();
  // Releasing the arrow does not stop the walk at once: it goes on for 0.2 s unless a new walk
  // clears tapDirection (1 left, 2 right, 0 none). A leap becomes a jump on the spot.
  if (tapDirection != 0) {
    tapTimer += deltaTime;
    if (tapTimer > 0.2f) {
      if ((tapDirection == 1 && facingLeft) || (tapDirection == 2 && !facingLeft)) {
        if (state == kWalk) {
          state = kIdle;
        } else if (state == kLeap) {
          state = kJump;
        }
      }
      tapDirection = 0;
      tapTimer = 0;
    }
  }
  const bool leftHeld = Held(input, kKeyLeft);
  const bool rightHeld = Held(input, kKeyRight);
  // A held key starts a walk only with the other arrow up and no stop pending; a fresh press turns
  // the player at once. If both are pressed in one frame, the right-hand block runs last and wins.
  if (((state != kWalk && leftHeld && !rightHeld && tapDirection == 0) ||
       Pressed(input, kKeyLeft)) &&
      state != kKnockedBack && state != kShoot && !IsJumping()) {
    state = kWalk;
    tapDirection = 0;
    facingLeft = true;
  }
  if (((state != kWalk && rightHeld && !leftHeld && tapDirection == 0) ||
       Pressed(input, kKeyRight)) &&
      state != kKnockedBack && state != kShoot && !IsJumping()) {
    state = kWalk;
    tapDirection = 0;
    facingLeft = false;
  }
  if (Released(input, kKeyLeft) && facingLeft) {
    tapDirection = 1;
    tapTimer = 0;
  }
  if (Released(input, kKeyRight) && !facingLeft) {
    tapDirection = 2;
    tapTimer = 0;
  }
}

void Player::UpdateAnimation(float deltaTime) {
  switch (state) {
    case kWalk:
      celCounter += 10 * deltaTime;
      break;
    // The state lasts 0.9 s (9 cels at 10 a second), but the push covers only its first 0.2 s.
    case kKnockedBack:
      celCounter += 10 * deltaTime;
      if (celCounter >= 9) {
        state = kIdle;
        celCounter = 0;
      }
      break;
    case kJump:
      celCounter += 10 * deltaTime;
      if (celCounter >= 5) {
        state = kIdle;
        celCounter = 0;
      }
      break;
    case kLeap:
      celCounter += 10 * deltaTime;
      if (celCounter >= 7) {
        Input* input = Input::GetInstanceIfCreated();
        const bool arrowHeld = Held(input, facingLeft ? kKeyLeft : kKeyRight);
        state = arrowHeld ? kWalk : kIdle;
        celCounter = 0;
      }
      break;
    case kShoot:
      celCounter += 10 * deltaTime;
      if (celCounter >= 7) {
        state = kIdle;
        celCounter = 0;
      }
      break;
    default:
      break;
  }
  SetCel(celCounter);

  StringId strip = FindAnimation(facingLeft, state);
  // The frozen strip replaces that of the state, and the climbing strip replaces both.
  if (hitTimer > 0) {
    strip = StringId(facingLeft ? "data/player/frozen_left.zlm" : "data/player/frozen_right.zlm");
  }
  if (climbing) {
    strip = StringId("data/player/climb.zlm");
    celCounter += 20 * deltaTime;
  }
  SetBitmapStrip(BitmapStripHandle(strip, 1));
}

bool Player::IsWalkable(int level, int x, int fromX) {
  switch (level) {
    case 0:
      return x >= 160 && x <= 6855 && !InAny(x, kGroundWalls, 3);
    case 1:
      // 725 to 731 is a one-way barrier: it stops moves to the right only. Its 7 px exceed the
      // largest step of 6, so it cannot be skipped: 724 + 6 is 730, still inside.
      return x >= 325 && x <= 6692 && !InAny(x, kUpperWalls, 2) &&
             !(x > fromX && x >= 725 && x <= 731);
    case -1:
      return x >= 410 && x <= 6988 && !InAny(x, kLowerWalls, 2);
    default:
      return true;
  }
}

void Player::UpdatePosition(float deltaTime, int level) {
  const int x0 = static_cast<int>(GetX());
  int x = x0;
  if (state == kWalk || state == kLeap) {
    x += facingLeft ? -3 : 3;
  }
  if (state == kKnockedBack && knockTimer >= 0) {
    // Pixels per frame: 3 while frozen by a missile hit, 6 after a plain punch.
    x += (hitTimer > 0 ? 3 : 6) * knockDirection;
    knockTimer -= deltaTime;
  }
  // A refused step is dropped whole, not shortened: walking right from 1734 would give 1737,
  // inside a wall, so the player stays at 1734.
  if (!IsWalkable(level, x, x0) || climbing) {
    x = x0;
  }
  SetX(static_cast<float>(x));
}

void Player::Jump() {
  if (state == kIdle) {
    state = kJump;
  } else if (state == kWalk) {
    state = kLeap;
  } else {
    return;
  }
  celCounter = 0;
  // Outlasts the jump state; it is cleared only through SetAirborne.
  airborne = true;
}

void Player::KnockBack(int direction) {
  if (state == kKnockedBack) {
    return;
  }
  state = kKnockedBack;
  celCounter = 0;
  knockDirection = direction;
  knockTimer = 0.2f;
}

StringId Player::FindAnimation(bool left, int forState) const {
  for (int32_t i = 0; i < animations.GetCount(); i++) {
    const PlayerAnimation& animation = animations.Get(i);
    if (animation.facingLeft == left && animation.state == forState) {
      return animation.strip;
    }
  }
  // Reached for a state without a row, such as 4, which IsJumping also counts as a jump.
  return StringId();
}
