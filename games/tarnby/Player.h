#ifndef TARNBY_PLAYER_H
#define TARNBY_PLAYER_H

#include "Array.h"
#include "Sprite.h"
#include "StringId.h"

// One row of the player's animation table: the strip of a state seen facing one way.
struct PlayerAnimation {
  bool facingLeft;
  int state;
  StringId strip;
  PlayerAnimation() : facingLeft(false), state(0) {}
  PlayerAnimation(bool facingLeft, int state, StringId strip)
      : facingLeft(facingLeft), state(state), strip(strip) {}
};

// The player character: the arrival phase, the arrow-key walk with its stop after release,
// jumps, knock-backs and the freeze after a hit, the animation picked by facing and state, and
// the horizontal move against the level's walls. The level owns it and handles its height
// (floors, falls, climbs), its camera origin, shots and floor changes.
class Player : public Sprite {
 public:
  enum State { kIdle = 0, kWalk = 1, kKnockedBack = 2, kJump = 3, kLeap = 5, kShoot = 18 };

  Player();

  // One frame; true exactly once, on the frame at which the arrival phase ends. level is the
  // floor the walls are taken from (1 upper, 0 ground, -1 lower).
  bool Update(float deltaTime, int level);
  // From idle a jump, from a walk a leap; nothing in other states.
  void Jump();
  bool IsJumping() const { return state == 3 || state == 4 || state == 5; }
  // Pushed in direction (-1 or +1) for 0.2 s, unless a knock-back runs already.
  void KnockBack(int direction);
  // The first table entry of that facing and state; the null id when none.
  StringId FindAnimation(bool facingLeft, int state) const;

  // Whether x is a place the player may move to on that floor, coming from fromX.
  static bool IsWalkable(int level, int x, int fromX);

  int GetState() const { return state; }
  void SetState(int value) { state = value; }
  float GetCelCounter() const { return celCounter; }
  void SetCelCounter(float value) { celCounter = value; }
  bool IsFacingLeft() const { return facingLeft; }
  bool IsLocked() const { return locked; }
  void SetLocked(bool on) { locked = on; }
  bool HasGun() const { return hasGun; }
  void SetHasGun(bool on) { hasGun = on; }
  float GetAppearTimer() const { return appearTimer; }
  float GetHitTimer() const { return hitTimer; }
  void SetHitTimer(float seconds) { hitTimer = seconds; }
  float GetKnockTimer() const { return knockTimer; }
  int GetKnockDirection() const { return knockDirection; }
  bool IsAirborne() const { return airborne; }
  void SetAirborne(bool on) { airborne = on; }
  bool IsClimbing() const { return climbing; }
  void SetClimbing(bool on) { climbing = on; }

 private:
  void UpdateControls(float deltaTime);
  void UpdateAnimation(float deltaTime);
  void UpdatePosition(float deltaTime, int level);

  float celCounter;
  bool facingLeft;
  bool locked;
  int knockDirection;
  float knockTimer;
  bool hasGun;
  float appearTimer;
  float hitTimer;
  bool airborne;
  bool climbing;
  int state;
  int tapDirection;
  float tapTimer;
  Array<PlayerAnimation> animations;
};

#endif
